# Shorthands for the scripts; on a fresh machine use the scripts themselves
# (make may not be installed yet):
#   make run    = bash scripts/run.sh    installs what is missing, builds and starts the program
#   make test   = bash scripts/test.sh   installs what is missing, builds and runs every test
#               (a normal build and a sanitizer build)
JOBS ?= $(shell nproc)
BUILD ?= build
CMAKE_FLAGS ?= -DTACCARD_WERROR=ON

.PHONY: deps build run test bench clean

deps:
	bash scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j$(JOBS)

run:
	bash scripts/run.sh

test:
	bash scripts/test.sh

bench: build
	./bench/run.sh $(BUILD)

clean:
	rm -rf build build-test build-asan
