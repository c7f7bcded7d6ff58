/*
 * Gives a test its own X server and output directory, starts a program there, sends it input
 * through xdotool and compares captured pictures of its window. SetUp brings up the server and the
 * client; start launches the program, and find_window stores the window number that later input,
 * captures and the exit check use, so it must succeed first. Points are given in screen pixels and
 * go through window_point before a click. A failed ASSERT_ ends just the helper it stands in, so
 * the long waits look at HasFatalFailure before they begin.
 */
#include "tests/window/window_fixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>

#include "tools/record_program.h"

namespace taccard::xtest {

void WindowFixture::SetUp() {
    if (!on_path("Xvfb"))
        GTEST_SKIP() << "Xvfb is not installed, so the window cannot be tested here "
                        "(scripts/install-deps.sh installs xvfb)";
    ASSERT_TRUE(on_path("xdotool")) << "xdotool is missing (scripts/install-deps.sh installs it)";
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    outdir = std::string(TACCARD_WINDOW_TEST_DIR) + "/" + info->test_suite_name() + "." + info->name();
    std::filesystem::remove_all(outdir);
    std::filesystem::create_directories(outdir);
    use_server({});
}

// Runs after a skipped or failed SetUp too: stop does nothing without a child, and the pointers
// may be null. The program goes first, then the client, then the server both were connected to.
void WindowFixture::TearDown() {
    app.stop();
    x.reset();
    xvfb.reset();
}

void WindowFixture::use_server(const XvfbOptions& options, bool connect) {
    app.stop();
    x.reset();
    // Without this reset the new server would be constructed while the old one still ran, since
    // the assignment below releases the old one last.
    xvfb.reset();
    xvfb = std::make_unique<Xvfb>(options);
    ASSERT_TRUE(xvfb->started()) << "Xvfb did not start";
    if (connect) connect_client();
}

void WindowFixture::connect_client() {
    x = std::make_unique<XClient>(xvfb->display());
    ASSERT_TRUE(x->connected()) << "cannot connect to " << xvfb->display();
}

void WindowFixture::start(const std::vector<std::string>& argv, const std::string& title,
                          std::vector<std::string> env) {
    // This DISPLAY entry takes the place of an inherited one, so the program opens on the private
    // server and not on the desktop the tests were started from.
    env.push_back(xvfb->env());
    app = Child::start(argv, env);
    ASSERT_TRUE(app.started()) << "cannot start " << argv[0];
    find_window(title);
}

void WindowFixture::find_window(const std::string& title) {
    if (!x) connect_client();
    const auto w = x->wait_for_window(title, kPatience);
    ASSERT_TRUE(w) << "no window \"" << title << "\" appeared";
    window = *w;
    // Keys sent without a window go to whichever has the focus, and no window manager is started
    // here to assign it. With --sync, xdotool returns once the focus has moved.
    xdo({"windowfocus", "--sync", id()});
}

void WindowFixture::xdo(std::vector<std::string> args) {
    args.insert(args.begin(), "xdotool");
    // After the insert, args[1] is the xdotool command, so callers must pass at least one
    // argument. A start failure or a timeout gives -1 and fails here too.
    ASSERT_EQ(run(args, {xvfb->env()}), 0) << "xdotool " << args[1] << " failed";
}

void WindowFixture::keys(std::vector<std::string> names) {
    // xdo puts the program name in front, so keys({"F1"}) runs "xdotool key --delay 30 F1".
    names.insert(names.begin(), {"key", "--delay", "30"});
    xdo(names);
}

std::pair<int, int> WindowFixture::window_point(int sx, int sy) {
    const auto size = x->size(window);
    EXPECT_TRUE(size) << x->error();
    // ASSERT_ needs a void function, so the failure is recorded above and the caller still gets a
    // point.
    if (!size) return {0, 0};
    const Placement p = place_screen(size->first, size->second);
    return {p.window_x(sx), p.window_y(sy)};
}

void WindowFixture::click_screen(int sx, int sy) {
    const auto [wx, wy] = window_point(sx, sy);
    // The click below names no position and lands where the pointer is, so the move must come
    // first.
    xdo({"mousemove", "--window", id(), std::to_string(wx), std::to_string(wy)});
    xdo({"click", "1"});
}

std::pair<int, int> WindowFixture::button_centre(const Dialog& dialog, DialogButton which) {
    for (const auto& b : layout_dialog(dialog).buttons)
        if (b.which == which) return {b.rect.x + b.rect.w / 2, b.rect.y + b.rect.h / 2};
    ADD_FAILURE() << "the dialog has no such button";
    return {0, 0};
}

void WindowFixture::click_button(const Dialog& dialog, DialogButton which) {
    const auto [sx, sy] = button_centre(dialog, which);
    click_screen(sx, sy);
}

Frame WindowFixture::program_screen(const std::string& script, int width, int height) {
    const RecordedRun run = record_program(script);
    // If the driver fails, its result is a sentence in parentheses, which cannot pass for a screen
    // and fails this comparison.
    EXPECT_EQ(screen_text(run.screens.back().snapshot.screen),
              scripted_last_screen(TACCARD_SCRIPT_EXE, script, outdir + "/script"))
        << "the reference run is not the scripted driver's run";
    return picture_of(run.screens.back(), width, height);
}

void WindowFixture::expect_shows(const Frame& expected, const std::string& what) {
    if (HasFatalFailure()) return;  // one failure is enough: do not wait again
    const auto until = std::chrono::steady_clock::now() + kPatience;
    std::optional<Frame> shown;
    while (std::chrono::steady_clock::now() < until) {
        // Drawing happens in another process, so a mismatch may just be early; the last capture is
        // kept for the report.
        shown = x->capture(window);
        if (shown && *shown == expected) return;
        std::this_thread::sleep_for(20ms);
    }
    const std::string base = outdir + "/" + what;
    write_ppm(base + ".expected.ppm", expected);
    if (!shown) FAIL() << what << ": the window could not be captured";
    write_ppm(base + ".shown.ppm", *shown);
    const auto d = compare_frames(*shown, expected);
    FAIL() << what << ": " << d.pixels << " pixels differ, the first at " << d.x << "," << d.y << " (window "
           << shown->width << "x" << shown->height << "); pictures in " << outdir;
}

void WindowFixture::expect_exit_zero(const std::string& when) {
    if (HasFatalFailure()) return;
    // A program killed by a signal gives 128 plus its number: a segmentation fault, signal 11,
    // reads as 139 and fails the check for 0.
    const auto code = app.wait_for(kPatience);
    ASSERT_TRUE(code) << when << ": the program did not end";
    EXPECT_EQ(*code, 0) << when;
    EXPECT_FALSE(x->exists(window)) << when << ": the window is still there";
}

WindowFixture::Outcome WindowFixture::run_tool(const std::vector<std::string>& argv,
                                               const std::vector<std::string>& env) {
    const std::string out_path = outdir + "/tool.out", err_path = outdir + "/tool.err";
    // An environment from the caller replaces the DISPLAY entry instead of adding to it, so a
    // caller that passes one must name the display itself.
    Child c = Child::start(argv, env.empty() ? std::vector<std::string>{xvfb->env()} : env, out_path, err_path);
    Outcome o;
    if (!c.started()) return o;
    o.code = c.wait_for(kPatience).value_or(-1);
    std::ifstream in(err_path, std::ios::binary);
    o.error.assign(std::istreambuf_iterator<char>(in), {});
    return o;
}

}  // namespace taccard::xtest
