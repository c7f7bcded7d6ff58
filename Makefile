# Two commands for a fresh Debian machine:
#   make run    installs what is missing, builds and starts the program
#   make test   installs what is missing, builds and runs every test
#               (a normal build and a sanitizer build)
JOBS ?= $(shell nproc)
BUILD ?= build
CMAKE_FLAGS ?= -DTACCARD_WERROR=ON

.PHONY: deps build run test test-normal test-sanitize bench clean

deps:
	./scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j$(JOBS)

run: build
	./$(BUILD)/taccard

test: deps
	$(MAKE) test-normal test-sanitize

test-normal:
	cmake -S . -B build-test $(CMAKE_FLAGS)
	cmake --build build-test -j$(JOBS)
	ctest --test-dir build-test --output-on-failure -j$(JOBS)

test-sanitize:
	cmake -S . -B build-asan $(CMAKE_FLAGS) -DTACCARD_SANITIZE=ON
	cmake --build build-asan -j$(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir build-asan --output-on-failure -j$(JOBS)

bench: build
	./bench/run.sh $(BUILD)

clean:
	rm -rf build build-test build-asan
