/*
 * Checks the recorder that supplies the window tests with their reference pictures, without
 * opening a window. Scripts are played through it in this process, and the resulting screens are
 * compared with the scripted driver's printed output, with single cells, and with the dialogs
 * expected over them. A fault in the recorder would show up in the window tests as a wrong window,
 * so these tests tell the two apart.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/program.h"
#include "tests/window/dialog_routine.h"
#include "tools/record_program.h"

namespace taccard {
namespace {

// The scripted driver's last screen for a script, run in this process.
std::string driver_last_screen(const std::string& script) {
    std::string error;
    auto tokens = parse_key_script(script, error);
    EXPECT_TRUE(tokens) << error;
    std::ostringstream out;
    ScriptHost host(std::move(*tokens), out);
    {
        // The program and its console live in this inner block, so both are gone before the output
        // is read.
        Console console(host);
        Program program(console);
        try {
            // A run may end by returning or by either exception, and all three count as a normal
            // end here.
            program.main_program();
        } catch (const RunEnded&) {
        } catch (const ScriptFinished&) {
        }
    }
    const std::string all = out.str();
    // The last heading line ends in "---" and a newline, and the screen's text begins 4 characters
    // after that match. With no heading the result is empty.
    const auto heading = all.rfind("---\n");
    return heading == std::string::npos ? std::string() : all.substr(heading + 4);
}

TEST(RecordedScript, LastScreenIsTheScriptedDriversLastScreen) {
    for (const std::string script : {"", "1{ENTER}", "1{ENTER}t-72{BS}{TAB}x{ESC}{CTRL-A}{LEFT}{F1}", "2{ENTER}",
                                     "2{ENTER}r", "2{ENTER}R2{ENTER}"}) {
        const RecordedRun run = record_program(script);
        ASSERT_FALSE(run.screens.empty()) << script;
        EXPECT_EQ(run.status, 0) << script;
        EXPECT_EQ(screen_text(run.screens.back().snapshot.screen), driver_last_screen(script)) << script;
    }
}

TEST(RecordedScript, SnapsAreKeptInOrderWithTheCursor) {
    const RecordedRun run = record_program("1{ENTER}{SNAP}x{SNAP}");
    ASSERT_EQ(run.screens.size(), 3u);
    EXPECT_EQ(run.screens[0].why, RecordedScreen::Why::Snap);
    EXPECT_EQ(run.screens[1].why, RecordedScreen::Why::Snap);
    EXPECT_EQ(run.screens[2].why, RecordedScreen::Why::End);
    const TextScreen& before = run.screens[0].snapshot.screen;
    const TextScreen& after = run.screens[1].snapshot.screen;
    EXPECT_EQ(before.cell(12, 2).ch, 'V');  // the search prompt's row
    // Column 38 is where the input begins: blank at the first snap, x at the second, with the
    // cursor moved on to column 39.
    EXPECT_EQ(before.cell(12, 38).ch, ' ');
    EXPECT_EQ(after.cell(12, 38).ch, 'x');
    EXPECT_EQ(after.cell(12, 38).attr, 0x10);
    EXPECT_EQ(after.col(), 39);
    EXPECT_TRUE(run.screens[0].snapshot.cursor_shown);  // a line input waits
    EXPECT_EQ(before.palette(1), 0xFFFFFFFFu);
}

TEST(RecordedScript, DialogsAreKeptOverTheirScreen) {
    const RecordedRun run = record_script("{YES}{NO}", [](Console& c) { dialog_check_routine(c, DialogCheck::Errors); });
    EXPECT_EQ(run.status, 0);
    ASSERT_EQ(run.screens.size(), 3u);
    ASSERT_TRUE(run.screens[0].dialog);
    EXPECT_EQ(run.screens[0].dialog->caption, "Unhandled Error #5");
    EXPECT_EQ(run.screens[0].dialog->lines,
              (std::vector<std::string>{"Line: 17 (in main module)", "Illegal function call", "Continue?"}));
    EXPECT_EQ(run.screens[0].snapshot.screen.cell(2, 2).ch, ' ');
    ASSERT_TRUE(run.screens[1].dialog);
    EXPECT_EQ(run.screens[1].dialog->caption, "Unhandled Error #6");
    EXPECT_EQ(run.screens[1].snapshot.screen.cell(2, 2).ch, 'c');  // " continued" came after Yes
    EXPECT_EQ(run.screens[2].why, RecordedScreen::Why::Ended);     // No ended the run
    EXPECT_FALSE(run.screens[2].dialog);

    const RecordedRun unanswered = record_script("", [](Console& c) { dialog_check_routine(c, DialogCheck::Errors); });
    // The script runs out while a dialog still wants an answer, which gives status 3 where an
    // answered run gives 0.
    EXPECT_EQ(unanswered.status, 3);
}

TEST(RecordedScript, CriticalDialogHasOkOnly) {
    const RecordedRun run = record_script("", [](Console& c) { dialog_check_routine(c, DialogCheck::Critical); });
    // The dialog and the end of the run: the critical error ends it even though the script holds
    // no answer.
    ASSERT_EQ(run.screens.size(), 2u);
    ASSERT_TRUE(run.screens[0].dialog);
    EXPECT_EQ(run.screens[0].dialog->kind, Dialog::Kind::Ok);
    EXPECT_EQ(run.screens[0].dialog->caption, "Critical Error #1");
    EXPECT_EQ(run.screens[0].dialog->lines, std::vector<std::string>{"Out of memory"});
    EXPECT_EQ(run.screens[1].why, RecordedScreen::Why::Ended);
}

TEST(RecordedScript, PictureAtAWindowSizeIsTheScaledScreen) {
    const RecordedRun run = record_program("");
    const RecordedScreen& menu = run.screens.back();
    const Frame screen = picture_of(menu);
    EXPECT_EQ(screen, render_screen(menu.snapshot, true, nullptr));
    // Scaling is applied to the finished 640x400 picture, so both ways must agree on every pixel.
    EXPECT_EQ(picture_of(menu, 1400, 900), render_window(screen, 1400, 900));
}

TEST(RecordedScript, ABrokenScriptIsRefused) {
    EXPECT_THROW(record_program("{NOSUCHKEY}"), std::invalid_argument);
}

}  // namespace
}  // namespace taccard
