// The window itself, under a private Xvfb: keys typed with xdotool, the window's
// picture compared pixel for pixel with the same screen from the scripted
// driver's run, dialogs answered by mouse and keys, and closing.
#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <thread>

#include "tests/window/dialog_routine.h"
#include "tests/window/window_fixture.h"
#include "tools/record_program.h"

namespace taccard {
namespace {

using namespace std::chrono_literals;
using xtest::Child;

using xtest::kPatience;

// Adds nothing to the fixture but the suite's name. WindowDialogs derives from it in turn, so its
// tests reach the same window, app and x members.
class WindowOnScreen : public xtest::WindowFixture {};

// --- the program's screens -----------------------------------------------------------------

TEST_F(WindowOnScreen, MainMenuIsTheScriptedDriversScreen) {
    start_taccard();
    // An empty script presses no key, so the picture is of the first screen on which the program
    // waits for input.
    const Frame menu = program_screen("");
    expect_shows(menu, "menu");
    // Black on white, the cursor under the menu's input on row 7.
    EXPECT_EQ(menu.at(639, 399), 0xFFFFFFFFu);
    EXPECT_EQ(menu.at(8, 6 * 16 + 14), 0xFF000000u);
    EXPECT_EQ(menu.at(8, 6 * 16 + 13), 0xFFFFFFFFu);
}

TEST_F(WindowOnScreen, ChoiceOneShowsTheSearchPrompt) {
    start_taccard();
    // The menu is checked before the first key, so a failed start is told apart from lost input.
    expect_shows(program_screen(""), "menu");
    type("1");
    keys({"Return"});
    expect_shows(program_screen("1{ENTER}"), "search-prompt");
}

TEST_F(WindowOnScreen, TypedKeysReachTheLineInputWithTheirCodes) {
    start_taccard();
    expect_shows(program_screen(""), "menu");
    type("1");
    keys({"Return"});
    type("t-72");
    // These are xdotool's key names, and each has its counterpart at the same place in the script
    // below: BackSpace is {BS}, ctrl+a is {CTRL-A}, and the capital X stands for itself. Adding a
    // key here means adding its token there.
    keys({"BackSpace", "Tab", "X", "Escape", "ctrl+a", "Left", "F1", "Home"});
    type("k");
    expect_shows(program_screen("1{ENTER}t-72{BS}{TAB}X{ESC}{CTRL-A}{LEFT}{F1}{HOME}k"), "typed-search");
}

TEST_F(WindowOnScreen, SearchListsTheMatchingVehiclesRowByRow) {
    start_taccard();
    expect_shows(program_screen(""), "menu");
    type("1");
    keys({"Return"});
    type("t");
    keys({"Return"});
    expect_shows(program_screen("1{ENTER}t{ENTER}"), "first-row");
    // Neither x is followed by Enter: the list takes single keys, and two of them lead from the
    // first row to the third.
    type("xx");
    expect_shows(program_screen("1{ENTER}t{ENTER}xx"), "third-row");
}

TEST_F(WindowOnScreen, ChoiceTwoAndACalculation) {
    start_taccard();
    expect_shows(program_screen(""), "menu");
    type("2");
    keys({"Return"});
    expect_shows(program_screen("2{ENTER}"), "materials");
    type("8");
    keys({"Return"});
    type("100");
    keys({"Return"});
    type("45");
    keys({"Return"});
    // Each reference is played from the program's start, so the script repeats every key typed so
    // far and not just those since the last check.
    expect_shows(program_screen("2{ENTER}8{ENTER}100{ENTER}45{ENTER}"), "result");
}

TEST_F(WindowOnScreen, RestartKeepsTheWindow) {
    start_taccard();
    const Frame menu = program_screen("");
    expect_shows(menu, "menu");
    // Kept to compare after the restart: a window closed and opened again would show the same
    // menu, but under another id.
    const unsigned long first = window;
    type("2");
    keys({"Return"});
    type("8");
    keys({"Return"});
    type("100");
    keys({"Return"});
    type("45");
    keys({"Return"});
    expect_shows(program_screen("2{ENTER}8{ENTER}100{ENTER}45{ENTER}"), "result");
    type("r");
    const Frame restarted = program_screen("2{ENTER}8{ENTER}100{ENTER}45{ENTER}r");
    // Compares two reference pictures without looking at the window. The check after it then holds
    // the window to the same picture.
    EXPECT_EQ(restarted, menu) << "a restart leads to the main menu";
    expect_shows(restarted, "restarted");
    EXPECT_EQ(x->find_window("taccard"), first);
    // A wait of 0 ms only polls: an empty result means that the process is still running.
    EXPECT_FALSE(app.wait_for(0ms)) << "the program ended on a restart";
}

TEST_F(WindowOnScreen, ResizedWindowScalesByWholeFactorsOrDownAndKeepsTheAspect) {
    start_taccard();
    const Frame menu = program_screen("");
    expect_shows(menu, "menu");
    // From the top left corner the enlarged window lies wholly on the 1600x1200 screen.
    xdo({"windowmove", id(), "0", "0"});
    xdo({"windowsize", id(), "1400", "900"});
    const Frame big = program_screen("", 1400, 900);
    expect_shows(big, "scale-2");
    // At 1400x900 the largest whole factor that fits is 2, which gives 1280x800. The borders are
    // (1400 - 1280) / 2 = 60 and (900 - 800) / 2 = 50, so x 59 is the last border column and (60,
    // 50) the screen's first pixel.
    EXPECT_EQ(big.at(59, 450), 0xFF000000u);  // the border left of the screen
    EXPECT_EQ(big.at(60, 50), menu.at(0, 0));
    // 1000 / 640 would allow about 1.5 and 450 / 400 about 1.1, yet only whole factors count from
    // 1 up: the screen stays at 640x400 with borders of 180 and 25.
    xdo({"windowsize", id(), "1000", "450"});
    expect_shows(program_screen("", 1000, 450), "scale-1-centred");
    // Below 640x400 the factor need not be whole. The height is the tighter side here: 300 / 400 =
    // 0.75 makes the screen 480 wide, with 10 pixels left over on either side.
    xdo({"windowsize", id(), "500", "300"});
    expect_shows(program_screen("", 500, 300), "smaller-than-the-screen-scaled-down");
    xdo({"windowsize", id(), "640", "400"});
    expect_shows(menu, "back-to-640x400");
}

// The window manager's hints: the minimum size, and the class that taskbars,
// window rules and .desktop files match.
TEST_F(WindowOnScreen, MinimumSizeAndClassAreAskedOfTheWindowManager) {
    start_taccard();
    expect_shows(program_screen(""), "menu");
    const auto xprop = [&](const std::string& property) {
        const std::string out_path = outdir + "/xprop.out";
        Child c = Child::start({"xprop", "-id", id(), property}, {xvfb->env()}, out_path);
        EXPECT_TRUE(c.started()) << "xprop is missing (scripts/install-deps.sh installs x11-utils)";
        EXPECT_EQ(c.wait_for(kPatience), 0);
        std::ifstream in(out_path);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    };
    const std::string hints = xprop("WM_NORMAL_HINTS");
    EXPECT_NE(hints.find("program specified minimum size: 640 by 400\n"), std::string::npos) << hints;
    // The size and place the window was made with stay among the hints.
    EXPECT_NE(hints.find("user specified size: 640 by 400\n"), std::string::npos) << hints;
    EXPECT_EQ(xprop("WM_CLASS"), "WM_CLASS(STRING) = \"taccard\", \"Taccard\"\n");
}

// Where the screen lies in a picture of the edge check's window: its non-black
// pixels (the check's screen has no black). Found from the picture alone.
Rect screen_extent(const Frame& f) {
    // The minimums start past the far edges and the maximums before the near ones, so the first
    // non-black pixel sets all four. A wholly black picture leaves them as they are and gives a
    // negative width and height, which no window size equals.
    int x0 = f.width, y0 = f.height, x1 = -1, y1 = -1;
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x)
            if (f.at(x, y) != 0xFF000000u) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    // Both ends are inclusive, hence the + 1: columns 10 to 489 are 480 pixels wide.
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// A window manager may still make the window smaller than its minimum (Xvfb has
// none, so xdotool can): the whole screen shows, scaled down, never cut.
TEST_F(WindowOnScreen, SmallerThanTheScreenShowsAllOfItScaledDown) {
    start({DIALOG_DEMO_EXE, "edges"}, "taccard edge check");
    // The routine is recorded in this process with no keys, and its last screen is the reference
    // for the window at every size below.
    const RecordedRun run = record_script("", edge_check_routine);
    ASSERT_FALSE(run.screens.empty());
    const RecordedScreen& edges = run.screens.back();
    // Proves the reference before it is used: the same character has to fill the whole rim, or the
    // colour checks on the outermost pixels further down would meet gaps. The four corner cells
    // are covered by both loops.
    for (int c = 1; c <= 80; ++c) {
        ASSERT_EQ(edges.snapshot.screen.cell(1, c).ch, 0xDB) << "row 1, column " << c;
        ASSERT_EQ(edges.snapshot.screen.cell(25, c).ch, 0xDB) << "row 25, column " << c;
    }
    for (int r = 1; r <= 25; ++r) {
        ASSERT_EQ(edges.snapshot.screen.cell(r, 1).ch, 0xDB) << "row " << r << ", column 1";
        ASSERT_EQ(edges.snapshot.screen.cell(r, 80).ch, 0xDB) << "row " << r << ", column 80";
    }
    expect_shows(picture_of(edges), "full-size");
    xdo({"windowmove", id(), "0", "0"});
    // The first pair is written out to fix the element type of the list. The sizes cover an exact
    // 8:5 (400x250), the height as the tighter side (500x300, 1000x300), the width as the tighter
    // side (333x500), one pixel short both ways (639x399) and a strong reduction (160x100).
    for (const auto& [w, h] : {std::pair{400, 250}, {500, 300}, {333, 500}, {639, 399}, {1000, 300}, {160, 100}}) {
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        SCOPED_TRACE(size);
        xdo({"windowsize", id(), std::to_string(w), std::to_string(h)});
        // The shared scaled-down picture, pixel for pixel ...
        expect_shows(picture_of(edges, w, h), "scaled-down-" + size);
        // Captured anew, because the checks that follow measure the picture itself and owe nothing
        // to the shared scaling code behind the reference.
        const auto shown = x->capture(window);
        ASSERT_TRUE(shown) << x->error();
        ASSERT_EQ(shown->width, w);
        ASSERT_EQ(shown->height, h);
        // ... and, told from the picture alone: the screen fills the window's width
        // or height, keeps its 8:5 aspect, is centred, and its outermost pixels show
        // the first and last rows' and columns' colours, unmixed away from the corners.
        const Rect e = screen_extent(*shown);
        EXPECT_TRUE(e.w == w || e.h == h) << e.w << "x" << e.h;
        // Cross-multiplied to stay in whole numbers: 8:5 means w * 5 == h * 8. One pixel of height
        // weighs 8, so the bound allows for rounding to whole pixels. In 639x399 a screen of
        // 638x399 gives 3190 against 3192.
        EXPECT_LE(std::abs(e.w * 5 - e.h * 8), 8) << e.w << "x" << e.h;
        // The left and right margins may differ by one pixel, since an odd remainder cannot be
        // halved.
        EXPECT_LE(std::abs(e.x - (w - e.x - e.w)), 1) << "left " << e.x << ", width " << e.w;
        EXPECT_LE(std::abs(e.y - (h - e.y - e.h)), 1) << "top " << e.y << ", height " << e.h;
        // Leaves out one cell's width or height at each corner, where the colours of two edges
        // meet, and two pixels more for the blending of the scaling. At 400x250 that is 400 / 80 +
        // 2 = 7 columns and 250 / 25 + 2 = 12 rows.
        const int margin_x = e.w / 80 + 2, margin_y = e.h / 25 + 2;
        for (int x = e.x + margin_x; x < e.x + e.w - margin_x; ++x) {
            ASSERT_EQ(shown->at(x, e.y), kEdgeTop) << "top row, x " << x;
            ASSERT_EQ(shown->at(x, e.y + e.h - 1), kEdgeBottom) << "bottom row, x " << x;
        }
        for (int y = e.y + margin_y; y < e.y + e.h - margin_y; ++y) {
            ASSERT_EQ(shown->at(e.x, y), kEdgeLeft) << "left column, y " << y;
            ASSERT_EQ(shown->at(e.x + e.w - 1, y), kEdgeRight) << "right column, y " << y;
        }
    }
    xdo({"windowsize", id(), "640", "400"});
    expect_shows(picture_of(edges), "back-to-640x400");
}

// OpenGL draws into no viewport wider or taller than its limit (16384 pixels
// under Mesa): a window past it still shows the screen whole, as large as a
// window of the limit's size would, centred in the whole window.
TEST_F(WindowOnScreen, AWindowPastTheViewportLimitShowsTheScreenWholeAndCentred) {
    start_taccard();
    expect_shows(program_screen(""), "menu");
    xdo({"windowmove", id(), "0", "0"});
    xdo({"windowsize", id(), "20000", "800"});
    const Frame wide = program_screen("", 20000, 800);
    // The height allows a factor of 2, so the screen is 1280 wide and begins at (20000 - 1280) / 2
    // = 9360. Centred within the 16384 pixels of the limit it would begin at 7552, so the number
    // tells the two apart.
    EXPECT_EQ(place_screen(20000, 800).x, 9360);
    expect_shows(wide, "20000x800");
}

// --- taccard-xprobe --------------------------------------------------------------------------

// One line on standard error, after the tool's name.
void expect_one_line(const std::string& error, const std::string& part) {
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(error.rfind("taccard-xprobe: ", 0), 0u) << error;
    // The first newline has to be the last character. For an empty string both sides wrap to the
    // same value, so it is the prefix test above that catches a tool which said nothing.
    EXPECT_EQ(error.find('\n'), error.size() - 1) << "not one line: " << error;
    EXPECT_NE(error.find(part), std::string::npos) << error;
}

TEST_F(WindowOnScreen, ProbeCapturesAWindowPartlyOffTheScreenWhole) {
    start_taccard();
    const Frame menu = program_screen("");
    expect_shows(menu, "menu");
    const std::string shot = outdir + "/shot.ppm";
    // A window that cannot draw (stopped) lies partly off the screen: no picture,
    // and a line that says why.
    ASSERT_EQ(::kill(app.pid(), SIGSTOP), 0);
    // Only the window's top left 200x200 pixels stay on the 1600x1200 screen. The rest would have
    // to be drawn by the program, which is stopped.
    xdo({"windowmove", id(), "1400", "1000"});
    const Outcome stopped = run_tool({TACCARD_XPROBE_EXE, "capture", id(), shot});
    ::kill(app.pid(), SIGCONT);
    // The program was set running again before these checks, so a failed one does not leave it
    // stopped.
    EXPECT_EQ(stopped.code, 1);
    expect_one_line(stopped.error, "lies partly or wholly off the screen (640x400 at 1400,1000 on a 1600x1200 screen)");
    EXPECT_NE(stopped.error.find("did not draw the hidden part"), std::string::npos) << stopped.error;
    // A failed capture leaves no file behind, not even a partial one.
    EXPECT_FALSE(std::filesystem::exists(shot));
    // Drawing again, it is captured whole wherever it lies, as it is on the screen.
    for (const auto& [wx, wy] : {std::pair{"1400", "1000"}, {"-300", "-200"}, {"1700", "50"}}) {
        SCOPED_TRACE(std::string(wx) + "," + wy);
        // The three places put the window over the bottom right corner, over the top left corner
        // and wholly past the right edge (1700 on a screen 1600 wide).
        xdo({"windowmove", id(), wx, wy});
        const Outcome captured = run_tool({TACCARD_XPROBE_EXE, "capture", id(), shot});
        EXPECT_EQ(captured.code, 0) << captured.error;
        EXPECT_EQ(captured.error, "");
        const auto picture = read_ppm(shot);
        ASSERT_TRUE(picture);
        EXPECT_EQ(*picture, menu);
        // Removed so that the next pass cannot read this picture again if its own capture writes
        // nothing.
        std::filesystem::remove(shot);
    }
    expect_shows(menu, "off-screen-in-process");  // the tests' own client reads it the same way
    type("1");
    keys({"Return"});
    expect_shows(program_screen("1{ENTER}"), "off-screen-after-keys");
}

// At depth 16 each channel has 5 or 6 bits; read back, they are widened to 8,
// so the window compares with the reference pictures as at depth 24.
TEST_F(WindowOnScreen, ProbeReadsADepth16WindowInFullColour) {
    // Comes before the start, because the program has to connect to the new server and not to the
    // one it replaces.
    use_server({.depth = 16, .extra = {}});
    start_taccard();
    const Frame menu = program_screen("");
    expect_shows(menu, "menu-at-depth-16");
    const std::string shot = outdir + "/shot.ppm";
    const Outcome captured = run_tool({TACCARD_XPROBE_EXE, "capture", id(), shot});
    EXPECT_EQ(captured.code, 0) << captured.error;
    const auto picture = read_ppm(shot);
    ASSERT_TRUE(picture);
    // White has to come back as full 0xFF in each channel: a 5-bit 31 merely shifted up by three
    // would read 0xF8.
    EXPECT_EQ(picture->at(639, 399), 0xFFFFFFFFu);
    EXPECT_EQ(*picture, menu);
}

TEST_F(WindowOnScreen, ProbeSaysWhyItFailsInOneLine) {
    start_taccard();
    const Frame menu = program_screen("");
    expect_shows(menu, "menu");
    const std::string xprobe = TACCARD_XPROBE_EXE;
    const std::string small = outdir + "/small.ppm";
    // A readable picture of the wrong size, so that wait-match fails at the comparison and not at
    // reading its file.
    ASSERT_TRUE(write_ppm(small, Frame(4, 4)));
    const std::string nowhere = "0x1ffff0";  // no client's id
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string part;
    };
    // The expected codes follow one rule: 1 when the arguments were good but the window or the
    // output file failed the request, 2 when the arguments or the reference picture could not be
    // used at all. The short limits of 50 ms keep the cases that must time out quick.
    const std::vector<Case> cases = {
        {{"find", "no such window", "50"}, 1, "no viewable window named \"no such window\" within 50 ms"},
        {{"capture", nowhere, outdir + "/x.ppm"}, 1, "cannot capture the window: there is no window 0x1ffff0"},
        {{"capture", id(), outdir + "/no/folder.ppm"}, 1, "cannot write " + outdir + "/no/folder.ppm"},
        {{"wait-match", id(), small, "50"}, 1, "pixels differ"},
        {{"wait-match", nowhere, small, "50"}, 1, "there is no window 0x1ffff0"},
        {{"wait-match", id(), outdir + "/missing.ppm", "50"}, 2, "cannot read " + outdir + "/missing.ppm"},
        {{"wait-gone", id(), "50"}, 1, "is still there after 50 ms"},
        {{"close", nowhere}, 1, "cannot ask the window to close: there is no window 0x1ffff0"},
        {{"key-latency", id(), "0"}, 2, "COUNT must be"},
        {{"key-latency", nowhere, "1"}, 1, "there is no window 0x1ffff0"},
        {{"capture", "twelve", outdir + "/x.ppm"}, 2, "not a window id: \"twelve\""},
        {{"wait-gone", id(), "soon"}, 2, "not a whole number: \"soon\""},
        {{"snap", id()}, 2, "usage: taccard-xprobe find NAME"},
    };
    for (const Case& c : cases) {
        // Reads the second argument too, so each case in the table needs at least two.
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        std::vector<std::string> argv = c.args;
        argv.insert(argv.begin(), xprobe);
        const Outcome o = run_tool(argv);
        EXPECT_EQ(o.code, c.code) << o.error;
        expect_one_line(o.error, c.part);
    }
    const Outcome no_display =
        run_tool({xprobe, "capture", id(), outdir + "/x.ppm"}, {"DISPLAY=" + xtest::unused_display()});
    // A display that cannot be opened counts with the unusable arguments, not with the failed
    // captures. The text looked for ends at the opening quote because the unused display's name is
    // found at run time.
    EXPECT_EQ(no_display.code, 2);
    expect_one_line(no_display.error, "cannot open the X display \":");
    // A window that is not shown.
    xdo({"windowunmap", "--sync", id()});
    // With --sync xdotool returns only after the unmapping took effect. Otherwise the probe might
    // still find the window shown and capture it.
    const Outcome unmapped = run_tool({xprobe, "capture", id(), outdir + "/x.ppm"});
    EXPECT_EQ(unmapped.code, 1);
    expect_one_line(unmapped.error, "is not shown");
    xdo({"windowmap", "--sync", id()});
    // The same program, still running after all the failed calls, has to draw its menu again.
    expect_shows(menu, "mapped-again");
}

// --- closing ------------------------------------------------------------------------------

TEST_F(WindowOnScreen, ClosingDuringTheMenuInputEndsWithExitCode0) {
    start_taccard();
    expect_shows(program_screen(""), "menu");
    ASSERT_TRUE(x->request_close(window));
    expect_exit_zero("closed at the main menu");
}

TEST_F(WindowOnScreen, ClosingDuringTheSearchInputEndsWithExitCode0) {
    start_taccard();
    expect_shows(program_screen(""), "menu");
    type("1");
    keys({"Return"});
    type("abc");
    // No Enter follows abc, so the line input is still open when the close request arrives.
    expect_shows(program_screen("1{ENTER}abc"), "search-typed");
    ASSERT_TRUE(x->request_close(window));
    expect_exit_zero("closed during the search input");
}

TEST_F(WindowOnScreen, ClosingAtTheCalculatorsKeyWaitEndsWithExitCode0) {
    start_taccard();
    expect_shows(program_screen(""), "menu");
    type("2");
    keys({"Return"});
    type("8");
    keys({"Return"});
    type("100");
    keys({"Return"});
    type("45");
    keys({"Return"});
    expect_shows(program_screen("2{ENTER}8{ENTER}100{ENTER}45{ENTER}"), "result");
    // After a result the program waits for a single key and not for a line, which is a different
    // wait for the close to interrupt.
    ASSERT_TRUE(x->request_close(window));
    expect_exit_zero("closed at the key wait");
}

TEST_F(WindowOnScreen, TerminatingFromTheTerminalEndsLikeAClose) {
    start_taccard();
    expect_shows(program_screen(""), "menu");
    // The signal goes to the process and not through the X server, yet the same clean exit is
    // expected as after a close request.
    ASSERT_EQ(::kill(app.pid(), SIGTERM), 0);
    expect_exit_zero("SIGTERM at the main menu");
}

// The program's own error: material 21 does not exist.
TEST_F(WindowOnScreen, ProgramsErrorDialogAnsweredInTheWindow) {
    start_taccard();
    expect_shows(program_screen(""), "menu");
    const std::string script = "2{ENTER}21{ENTER}100{ENTER}45{ENTER}{YES}{YES}";
    const RecordedRun run = record_program(script);
    // Two dialogs and the final screen. The fixed count has to hold before the indexes 0 to 2 are
    // used below.
    ASSERT_EQ(run.screens.size(), 3u);
    ASSERT_TRUE(run.screens[0].dialog && run.screens[1].dialog);
    EXPECT_EQ(run.screens[0].dialog->caption, "Unhandled Error #9");
    type("2");
    keys({"Return"});
    type("21");
    keys({"Return"});
    type("100");
    keys({"Return"});
    type("45");
    keys({"Return"});
    expect_shows(picture_of(run.screens[0]), "first-dialog");
    // Enter stands for the script's first {YES} and the mouse click further down for the second,
    // so both ways of answering are covered in one run.
    keys({"Return"});
    expect_shows(picture_of(run.screens[1]), "second-dialog");
    click_button(*run.screens[1].dialog, DialogButton::Yes);
    // Checks the reference itself: the screen recorded in this process must have the same text as
    // the last one printed by the separate scripted program.
    EXPECT_EQ(screen_text(run.screens[2].snapshot.screen),
              xtest::scripted_last_screen(TACCARD_SCRIPT_EXE, script, outdir + "/script"));
    expect_shows(picture_of(run.screens[2]), "after-the-dialogs");
}

TEST_F(WindowOnScreen, NoInTheProgramsErrorDialogEndsTheRun) {
    start_taccard();
    expect_shows(program_screen(""), "menu");
    const RecordedRun run = record_program("2{ENTER}21{ENTER}100{ENTER}45{ENTER}{NO}");
    // at() throws on an empty recording, so the plain indexes below are reached only when a first
    // screen exists.
    ASSERT_TRUE(run.screens.at(0).dialog);
    type("2");
    keys({"Return"});
    type("21");
    keys({"Return"});
    type("100");
    keys({"Return"});
    type("45");
    keys({"Return"});
    expect_shows(picture_of(run.screens[0]), "dialog");
    click_button(*run.screens[0].dialog, DialogButton::No);
    expect_exit_zero("No in the dialog");
}

// --- dialogs ------------------------------------------------------------------------------

class WindowDialogs : public WindowOnScreen {
protected:
    void start_errors() { start({DIALOG_DEMO_EXE, "errors"}, "taccard dialog check"); }
    void start_critical() { start({DIALOG_DEMO_EXE, "critical"}, "taccard dialog check"); }

    // The routine's recorded screens for `script`; `index` picks one.
    static RecordedScreen recorded(const std::string& script, DialogCheck mode, std::size_t index) {
        // Every call plays the routine anew from its start. The lambda holds the mode because the
        // recorder passes its routine nothing but the console.
        const RecordedRun run = record_script(script, [mode](Console& c) { dialog_check_routine(c, mode); });
        // A function that returns a value cannot use ASSERT, so this only reports the failure, and
        // at() then throws in place of reading past the end.
        EXPECT_LT(index, run.screens.size());
        return run.screens.at(index);
    }
};

TEST_F(WindowDialogs, ErrorDialogOverTheScreenAnsweredByMouse) {
    start_errors();
    const RecordedScreen first = recorded("{YES}{NO}", DialogCheck::Errors, 0);
    ASSERT_TRUE(first.dialog);
    expect_shows(picture_of(first), "first-error");
    const DialogLayout layout = layout_dialog(*first.dialog);
    click_screen(layout.box.x + 4, layout.first_line_y);  // a click beside the buttons answers nothing
    // Had the click beside the buttons answered the first dialog, this one would fall on the
    // second and the check for it below would fail.
    click_button(*first.dialog, DialogButton::Yes);
    const RecordedScreen second = recorded("{YES}{NO}", DialogCheck::Errors, 1);
    ASSERT_TRUE(second.dialog);
    expect_shows(picture_of(second), "second-error");
    click_button(*second.dialog, DialogButton::No);
    expect_exit_zero("No by mouse");
}

// The calculator's three dialogs in a row, the pointer over the first one's Yes,
// where the second one's Yes will be too.
class WindowDialogsInARow : public WindowOnScreen {
protected:
    void SetUp() override {
        WindowOnScreen::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        start_taccard();
        expect_shows(program_screen(""), "menu");
        run = record_program("2{ENTER}14{ENTER}3E38{ENTER}1{ENTER}{YES}{YES}{YES}");
        ASSERT_EQ(run.screens.size(), 4u);
        ASSERT_TRUE(run.screens[0].dialog && run.screens[1].dialog);
        ASSERT_NE(picture_of(run.screens[0]), picture_of(run.screens[1]));
        type("2");
        keys({"Return"});
        type("14");
        keys({"Return"});
        type("3E38");
        keys({"Return"});
        type("1");
        keys({"Return"});
        expect_shows(picture_of(run.screens[0]), "first-dialog");
        const auto [sx, sy] = button_centre(*run.screens[0].dialog, DialogButton::Yes);
        ASSERT_EQ(button_centre(*run.screens[1].dialog, DialogButton::Yes), std::make_pair(sx, sy));
        const auto [wx, wy] = window_point(sx, sy);
        xdo({"mousemove", "--window", id(), std::to_string(wx), std::to_string(wy)});
    }

    RecordedRun run;
};

// A mouse press on the first dialog's Yes, the dialog answered by a key, and the
// release over the second dialog's Yes: the click was not made on the second.
TEST_F(WindowDialogsInARow, AClickBegunOnOneDialogDoesNotAnswerTheNext) {
    xdo({"mousedown", "1"});
    type("y");
    expect_shows(picture_of(run.screens[1]), "second-dialog");
    xdo({"mouseup", "1"});
    std::this_thread::sleep_for(300ms);
    expect_shows(picture_of(run.screens[1]), "second-dialog-after-the-release");
    click_button(*run.screens[1].dialog, DialogButton::Yes);  // a whole click on it answers it
    expect_shows(picture_of(run.screens[2]), "third-dialog");
    keys({"Return"});
    expect_shows(picture_of(run.screens[3]), "the-result");
}

// A key that answers the first dialog and a whole click on Yes reach the window
// in one batch (taccard is held while they are sent): the click was made on the
// first dialog, which the key has answered, so the second stays unanswered.
TEST_F(WindowDialogsInARow, AClickAfterAKeyInOneBatchBelongsToTheDialogOnScreen) {
    ASSERT_EQ(::kill(app.pid(), SIGSTOP), 0);
    xdo({"key", "y", "click", "1"});
    ASSERT_EQ(::kill(app.pid(), SIGCONT), 0);
    expect_shows(picture_of(run.screens[1]), "second-dialog");
    std::this_thread::sleep_for(300ms);
    expect_shows(picture_of(run.screens[1]), "second-dialog-still-unanswered");
    keys({"Return"});
    expect_shows(picture_of(run.screens[2]), "third-dialog");
}

TEST_F(WindowDialogs, KeysAnswerAndDoNotReachTheProgram) {
    start_errors();
    expect_shows(picture_of(recorded("{YES}{YES}", DialogCheck::Errors, 0)), "first-error");
    type("x");  // not an answer, and not queued for the program either
    type("Y");
    expect_shows(picture_of(recorded("{YES}{YES}", DialogCheck::Errors, 1)), "second-error");
    keys({"Return"});
    type("q");
    // Had the earlier x been queued, the line input would have received it before the q and the
    // picture would differ from the recorded one.
    expect_shows(picture_of(recorded("{YES}{YES}q", DialogCheck::Errors, 2)), "line-input-after-yes");
    ASSERT_TRUE(x->request_close(window));
    expect_exit_zero("closed at the line input");
}

TEST_F(WindowDialogs, EscapeAnswersNoAndEndsTheRun) {
    start_errors();
    expect_shows(picture_of(recorded("{NO}", DialogCheck::Errors, 0)), "first-error");
    keys({"Escape"});
    expect_exit_zero("Esc in the error dialog");
}

TEST_F(WindowDialogs, ClosingDuringADialogEndsWithExitCode0) {
    start_errors();
    expect_shows(picture_of(recorded("{NO}", DialogCheck::Errors, 0)), "first-error");
    ASSERT_TRUE(x->request_close(window));
    expect_exit_zero("closed during the dialog");
}

TEST_F(WindowDialogs, CriticalDialogHasOkOnly) {
    start_critical();
    // The script is empty because the dialog is recorded as it appears, before any answer is
    // needed.
    const RecordedScreen critical = recorded("", DialogCheck::Critical, 0);
    ASSERT_TRUE(critical.dialog);
    expect_shows(picture_of(critical), "critical");
    type("y");  // Yes is no answer to it
    // Without the pause the check below could pass before the y had been handled.
    std::this_thread::sleep_for(200ms);
    expect_shows(picture_of(critical), "critical-still");
    click_button(*critical.dialog, DialogButton::Ok);
    expect_exit_zero("OK in the critical dialog");
}

// --- blinking -------------------------------------------------------------------------------

// The window sleeps while nothing changes; only a timer of its own shows the
// blink phases, and the screen changes only at them.
TEST_F(WindowOnScreen, BlinkingTextShowsBothPhasesInTurn) {
    start({DIALOG_DEMO_EXE, "blink"}, "taccard blink check");
    const RecordedRun run = record_script("", blink_check_routine);
    ASSERT_FALSE(run.screens.empty());
    const ScreenSnapshot& shown = run.screens.back().snapshot;
    ASSERT_TRUE(has_blinking(shown.screen));
    const Frame on = render_screen(shown, true, nullptr);
    const Frame off = render_screen(shown, false, nullptr);
    // With equal phases the loop below would pass on a window that never blinks.
    ASSERT_NE(on, off);
    // Each check has to find the phase opposite to the one before, so three rounds need the window
    // to keep changing by itself, with no key or other event to wake it.
    for (int i = 0; i < 3; ++i) {
        expect_shows(on, "blink-on");
        expect_shows(off, "blink-off");
    }
    type("ab");  // a change between the phases is drawn too
    // Recorded anew with the same keys, as the earlier pictures lack the typed text. Both phases
    // are checked again to show that the blinking goes on after a key.
    const RecordedRun typed = record_script("ab", blink_check_routine);
    expect_shows(render_screen(typed.screens.back().snapshot, true, nullptr), "typed-blink-on");
    expect_shows(render_screen(typed.screens.back().snapshot, false, nullptr), "typed-blink-off");
    ASSERT_TRUE(x->request_close(window));
    expect_exit_zero("closed while blinking");
}

}  // namespace
}  // namespace taccard
