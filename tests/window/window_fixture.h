// The window tests' fixture: a private Xvfb, the program or a check routine in
// its window, xdotool for keys and the mouse, and patient comparisons of the
// window's picture with the reference pictures of the same keys.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "tests/window/x_session.h"

namespace taccard::xtest {

using namespace std::chrono_literals;

inline constexpr auto kPatience = 30s;  // generous: the sanitizer build draws slowly

class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A fresh server in place of the one SetUp started, and the tests' client
    // connected to it unless `connect` is false.
    void use_server(const XvfbOptions& options, bool connect = true);
    void connect_client();

    void start(const std::vector<std::string>& argv, const std::string& title, std::vector<std::string> env = {});
    void start_taccard() { start({TACCARD_EXE}, "taccard"); }
    // Waits for the program's window and gives it the focus.
    void find_window(const std::string& title);

    std::string id() const { return std::to_string(window); }

    void xdo(std::vector<std::string> args);
    void type(const std::string& text) { xdo({"type", "--delay", "30", "--", text}); }
    void keys(std::vector<std::string> names);
    // The window pixel at the middle of a pixel of the 640x400 screen, wherever the window shows it.
    std::pair<int, int> window_point(int sx, int sy);
    // A left click at a point of the screen.
    void click_screen(int sx, int sy);
    void click_button(const Dialog& dialog, DialogButton which);
    // The middle of one of a dialog's buttons on the 640x400 screen.
    static std::pair<int, int> button_centre(const Dialog& dialog, DialogButton which);

    // The program's screen after a key script, as the window should show it; its
    // text must be the scripted driver's own last screen.
    Frame program_screen(const std::string& script, int width = kScreenWidth, int height = kScreenHeight);
    // Waits until the window shows exactly `expected`; keeps both pictures when it never does.
    void expect_shows(const Frame& expected, const std::string& what);
    void expect_exit_zero(const std::string& when);

    // A tool run to its end: its exit code and what it wrote to standard error.
    struct Outcome {
        int code = -1;
        std::string error;
    };
    Outcome run_tool(const std::vector<std::string>& argv, const std::vector<std::string>& env = {});

    std::string outdir;
    std::unique_ptr<Xvfb> xvfb;
    std::unique_ptr<XClient> x;
    Child app;
    unsigned long window = 0;
};

}  // namespace taccard::xtest
