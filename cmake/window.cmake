# The window front end: the `taccard` program, its glyph table, its tools and
# its tests. Included from the top CMakeLists.txt when TACCARD_WINDOW is ON.

find_package(OpenGL REQUIRED)
find_package(GLUT REQUIRED)
find_package(GLEW REQUIRED)
find_package(X11 REQUIRED)

set(TACCARD_UNIFONT_HEX /usr/share/unifont/unifont.hex CACHE FILEPATH "GNU Unifont glyphs as a hex file")
if(NOT EXISTS ${TACCARD_UNIFONT_HEX})
  message(FATAL_ERROR "No Unifont at ${TACCARD_UNIFONT_HEX}: install the unifont package "
                      "(scripts/install-deps.sh) or set TACCARD_UNIFONT_HEX")
endif()

# --- the glyph table, made at build time ------------------------------------------------
add_executable(make_glyphs tools/make_glyphs.cpp)
target_link_libraries(make_glyphs PRIVATE taccard_console)
set(WINDOW_GLYPHS_CPP ${CMAKE_BINARY_DIR}/generated/window_glyphs.cpp)
add_custom_command(
  OUTPUT ${WINDOW_GLYPHS_CPP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND make_glyphs ${TACCARD_UNIFONT_HEX} ${WINDOW_GLYPHS_CPP}
  DEPENDS make_glyphs ${TACCARD_UNIFONT_HEX}
  COMMENT "Building the code page 437 glyphs from Unifont")

# --- what the window draws, without OpenGL: also the tests' reference renderer -------------
add_library(taccard_window STATIC
  console/window_frame.cpp
  console/window_host.cpp
  console/window_keys.cpp
  console/window_platform.cpp
  console/window_script.cpp
  ${WINDOW_GLYPHS_CPP})
target_link_libraries(taccard_window PUBLIC taccard_app)
# freeglut's key constants only; the library itself calls no GLUT function.
target_include_directories(taccard_window PRIVATE ${GLUT_INCLUDE_DIR})

# --- the window itself ----------------------------------------------------------------------
add_library(taccard_window_gl STATIC console/window_app.cpp)
target_link_libraries(taccard_window_gl PUBLIC taccard_window GLEW::GLEW GLUT::GLUT OpenGL::GL)

add_executable(taccard app/main_window.cpp)
target_link_libraries(taccard PRIVATE taccard_window_gl)

# --- tools: the reference renderer and the outside look at the window -------------------------
add_executable(taccard-render tools/taccard_render.cpp)
target_link_libraries(taccard-render PRIVATE taccard_window)

add_library(taccard_xclient STATIC tools/window_xclient.cpp)
target_link_libraries(taccard_xclient PUBLIC taccard_window X11::X11)
add_executable(taccard-xprobe tools/taccard_xprobe.cpp)
target_link_libraries(taccard-xprobe PRIVATE taccard_xclient)

# --- tests ----------------------------------------------------------------------------------
enable_testing()
find_package(GTest REQUIRED)
include(GoogleTest)

# Without a display: glyphs, pictures, keys, the host's waiting, the reference runs.
add_executable(taccard_window_tests
  tests/window/glyphs_test.cpp
  tests/window/frame_test.cpp
  tests/window/keys_test.cpp
  tests/window/host_test.cpp
  tests/window/script_test.cpp
  tests/window/platform_test.cpp
  tests/window/dialog_routine.cpp)
target_link_libraries(taccard_window_tests PRIVATE taccard_window GTest::gtest GTest::gtest_main)
target_include_directories(taccard_window_tests PRIVATE ${GLUT_INCLUDE_DIR})
target_compile_definitions(taccard_window_tests PRIVATE TACCARD_UNIFONT_HEX="${TACCARD_UNIFONT_HEX}")
gtest_discover_tests(taccard_window_tests TEST_PREFIX "window." DISCOVERY_TIMEOUT 60)

# The real window under a private Xvfb.
add_executable(window_dialog_demo tests/window/dialog_demo.cpp tests/window/dialog_routine.cpp)
target_link_libraries(window_dialog_demo PRIVATE taccard_window_gl)

add_executable(taccard_window_screen_tests
  tests/window/on_screen_test.cpp
  tests/window/x_session.cpp
  tests/window/dialog_routine.cpp)
target_link_libraries(taccard_window_screen_tests PRIVATE taccard_xclient GTest::gtest GTest::gtest_main)
target_compile_definitions(taccard_window_screen_tests PRIVATE
  TACCARD_EXE="$<TARGET_FILE:taccard>"
  TACCARD_SCRIPT_EXE="$<TARGET_FILE:taccard-script>"
  DIALOG_DEMO_EXE="$<TARGET_FILE:window_dialog_demo>"
  TACCARD_WINDOW_TEST_DIR="${CMAKE_BINARY_DIR}/window-test-output")
add_dependencies(taccard_window_screen_tests taccard taccard-script window_dialog_demo)
# Mesa and the X libraries keep some memory to the end; the program's own leaks still count.
gtest_discover_tests(taccard_window_screen_tests TEST_PREFIX "window." DISCOVERY_TIMEOUT 60
  PROPERTIES TIMEOUT 180 LABELS xvfb
             ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_LIST_DIR}/../tests/window/lsan.supp")
