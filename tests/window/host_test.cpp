/*
 * Exercises the handover between the program's thread, which blocks inside dialogs and key waits,
 * and the window's thread, which answers them. Calls that block run through std::async as the
 * program side, while the test body plays the window: it looks for an open dialog, answers it,
 * types keys or closes. Both sides share one WindowHost and the Console built on it. The last
 * tests cover the wake descriptor, which tells the sleeping window that there is something to
 * draw.
 */
#include <gtest/gtest.h>
#include <poll.h>

#include <chrono>
#include <functional>
#include <future>
#include <thread>

#include "window/host.h"

namespace taccard {
namespace {

using namespace std::chrono_literals;

// True when the host's wake descriptor is readable within `timeout`.
bool woken(const WindowHost& host, std::chrono::milliseconds timeout = 0ms) {
    // A zero timeout only looks and returns at once. Polling doesn't read the descriptor, so it
    // stays readable until take_wakeup().
    pollfd fd{host.wake_fd(), POLLIN, 0};
    return poll(&fd, 1, static_cast<int>(timeout.count())) == 1;
}

// Waits (briefly) until the window side sees a dialog open.
bool dialog_opens(const WindowHost& host) {
    // The other thread opens the dialog in its own time, so this tries about once a millisecond,
    // for two seconds or a little more, before giving up.
    for (int i = 0; i < 2000; ++i) {
        if (host.open_dialog()) return true;
        std::this_thread::sleep_for(1ms);
    }
    return false;
}

class WindowHostTest : public ::testing::Test {
protected:
    WindowHost host;
    // Declared after the host because it is built from it: members are constructed in this order
    // and destroyed in reverse.
    Console console{host};

    std::future<bool> ask() {
        // The async policy is needed: a deferred call would start only at get(), and the dialog
        // would never open. The future's destructor waits for the thread, so every dialog has to
        // be answered or closed before a test ends.
        return std::async(std::launch::async, [this] {
            return host.ask_continue(console, "Unhandled Error #5", "Line: 7 (in main module)\nIllegal function call\nContinue?");
        });
    }
};

TEST_F(WindowHostTest, ErrorDialogWaitsForTheWindowsAnswer) {
    const auto before = host.dialog_generation();
    auto yes = ask();
    ASSERT_TRUE(dialog_opens(host));
    EXPECT_EQ(yes.wait_for(50ms), std::future_status::timeout);  // the program thread waits
    const auto d = host.open_dialog();
    EXPECT_EQ(d->kind, Dialog::Kind::YesNo);
    EXPECT_EQ(d->caption, "Unhandled Error #5");
    ASSERT_EQ(d->lines.size(), 3u);
    EXPECT_EQ(d->lines[1], "Illegal function call");
    EXPECT_GT(host.dialog_generation(), before);
    // A refused answer leaves the dialog open, as the accepted Yes on the next line shows.
    EXPECT_FALSE(host.answer(DialogButton::Ok));  // not a button of this dialog
    EXPECT_TRUE(host.answer(DialogButton::Yes));
    EXPECT_TRUE(yes.get());
    // Once the asking thread has its answer, the dialog must already be gone.
    EXPECT_FALSE(host.open_dialog());

    auto no = ask();
    ASSERT_TRUE(dialog_opens(host));
    EXPECT_TRUE(host.answer(DialogButton::No));
    EXPECT_FALSE(no.get());
    EXPECT_FALSE(host.answer(DialogButton::Yes));  // nothing open any more
}

TEST_F(WindowHostTest, KeysAnswerTheDialogAndOthersAreSwallowed) {
    // The result tells who owns the key: false passes it on to the program, true means the dialog
    // took it, whether or not it was an answer.
    EXPECT_FALSE(host.dialog_key_typed('y'));  // no dialog: the key is the program's
    auto a = ask();
    ASSERT_TRUE(dialog_opens(host));
    EXPECT_TRUE(host.dialog_key_typed('x'));
    EXPECT_TRUE(host.dialog_key_typed('o'));
    EXPECT_EQ(a.wait_for(30ms), std::future_status::timeout);
    EXPECT_TRUE(host.dialog_key_typed(13));
    EXPECT_TRUE(a.get());
    // None of the swallowed keys may turn up later as program input.
    EXPECT_EQ(console.keys().size(), 0u);

    auto b = ask();
    ASSERT_TRUE(dialog_opens(host));
    EXPECT_TRUE(host.dialog_key_typed(27));
    EXPECT_FALSE(b.get());
}

// A click is answered with the dialog it was begun on: once that dialog has
// been answered by a key and the next one is open, the click answers nothing.
TEST_F(WindowHostTest, AnAnswerForAnEarlierDialogAnswersNoOther) {
    auto first = ask();
    ASSERT_TRUE(dialog_opens(host));
    // The generation identifies the dialog, as a window would note it when the mouse button goes
    // down.
    const auto pressed_on = host.dialog_generation();
    EXPECT_TRUE(host.dialog_key_typed('y'));
    EXPECT_FALSE(host.answer(DialogButton::Yes, pressed_on));  // answered already
    EXPECT_TRUE(first.get());
    auto second = ask();
    ASSERT_TRUE(dialog_opens(host));
    // The second dialog has a Yes button too, so only the outdated generation can make this answer
    // fail.
    EXPECT_FALSE(host.answer(DialogButton::Yes, pressed_on));
    EXPECT_EQ(second.wait_for(50ms), std::future_status::timeout);
    // With the current generation the same call is accepted.
    EXPECT_TRUE(host.answer(DialogButton::No, host.dialog_generation()));
    EXPECT_FALSE(second.get());
}

TEST_F(WindowHostTest, ClosingDuringADialogAnswersNoAndStopsTheRun) {
    auto a = ask();
    ASSERT_TRUE(dialog_opens(host));
    // Closing releases the blocked thread itself; nobody calls answer() here.
    host.close_requested(console);
    EXPECT_EQ(a.wait_for(2s), std::future_status::ready);
    EXPECT_FALSE(a.get());
    EXPECT_TRUE(console.stop_requested());
    // After the close no dialog waits at all.
    auto b = ask();
    EXPECT_EQ(b.wait_for(2s), std::future_status::ready);
    EXPECT_FALSE(b.get());
}

TEST_F(WindowHostTest, CriticalDialogWaitsForOk) {
    auto done = std::async(std::launch::async, [this] { host.show_critical(console, "Critical Error #1", "Out of memory"); });
    ASSERT_TRUE(dialog_opens(host));
    EXPECT_EQ(host.open_dialog()->kind, Dialog::Kind::Ok);
    // True only says that the key was swallowed; the wait below shows that the dialog is still
    // open.
    EXPECT_TRUE(host.dialog_key_typed('y'));  // not an answer here
    EXPECT_EQ(done.wait_for(30ms), std::future_status::timeout);
    EXPECT_FALSE(host.answer(DialogButton::Yes));
    EXPECT_TRUE(host.answer(DialogButton::Ok));
    EXPECT_EQ(done.wait_for(2s), std::future_status::ready);
}

TEST_F(WindowHostTest, KeyWaitBlocksUntilAKeyOrAClose) {
    auto waited = std::async(std::launch::async, [this] { console.await_key(); });
    EXPECT_EQ(waited.wait_for(50ms), std::future_status::timeout);
    console.keys().push(Key{'a', 0});
    EXPECT_EQ(waited.wait_for(2s), std::future_status::ready);
    // await_key() only waits. The key stays queued until read_key() takes it.
    EXPECT_EQ(console.read_key(), "a");

    auto again = std::async(std::launch::async, [this] { console.await_key(); });
    EXPECT_EQ(again.wait_for(50ms), std::future_status::timeout);
    host.close_requested(console);
    // The wait ends here with no key in the queue, so a caller must look for a stop before it
    // takes one.
    EXPECT_EQ(again.wait_for(2s), std::future_status::ready);
}

TEST_F(WindowHostTest, LineInputEndsAtOnceWhenTheWindowCloses) {
    auto input = std::async(std::launch::async, [this] {
        std::string text = "unchanged";
        console.input_line(text);
        return text;
    });
    // A character alone doesn't finish the input; that takes Enter or a close.
    console.keys().push(Key{'a', 0});
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(input.wait_for(0ms), std::future_status::timeout);
    host.close_requested(console);
    // An ASSERT, because get() on an input that never ended would block the test for good.
    ASSERT_EQ(input.wait_for(2s), std::future_status::ready);
    EXPECT_EQ(input.get(), "unchanged");  // no Enter: the target keeps its value
    EXPECT_TRUE(console.stop_requested());
}

TEST_F(WindowHostTest, RunEndedIsSeenByTheWindow) {
    EXPECT_FALSE(host.ended());
    // The run ends by exception, and the host has been told by the time it is caught.
    EXPECT_THROW(console.end_run(), RunEnded);
    EXPECT_TRUE(host.ended());
}

// The window sleeps until the descriptor is readable, so every change it must
// draw has to make it readable, and taking the wakeup must make it quiet again.
TEST_F(WindowHostTest, EveryChangeTheWindowShowsWakesItOnce) {
    EXPECT_FALSE(woken(host));
    struct Case {
        const char* what;
        std::function<void(Console&)> change;
    };
    const Case cases[] = {
        {"print", [](Console& c) { c.print_text("x", false); }},
        {"clear", [](Console& c) { c.clear_screen(); }},
        {"cursor move", [](Console& c) { c.set_cursor(3, 4); }},
        {"palette", [](Console& c) { c.set_palette_colour(1, 0xFFFFFFFF); }},
        {"many prints", [](Console& c) {
             // A hundred changes before the window gets to look must still be cleared by a single
             // take_wakeup().
             for (int i = 0; i < 100; ++i) c.print_text("y", true);
         }},
    };
    for (const auto& c : cases) {
        // Two signals have to agree: the generation says that the picture changed, the descriptor
        // that the window should wake.
        const auto before = console.generation();
        c.change(console);
        EXPECT_GT(console.generation(), before) << c.what;
        EXPECT_TRUE(woken(host)) << c.what;
        host.take_wakeup();
        EXPECT_FALSE(woken(host)) << c.what << ": still readable after the wakeup was taken";
    }
    // Keys alone change nothing on the screen.
    console.keys().push(Key{'a', 0});
    // A key becomes visible only when something like a line input shows it.
    EXPECT_FALSE(woken(host));
}

TEST_F(WindowHostTest, DialogsAndTheEndOfTheRunWakeTheWindow) {
    auto a = ask();
    // The wakeup is awaited before open_dialog() is looked at, so opening alone must have caused
    // it.
    ASSERT_TRUE(woken(host, 2000ms));  // opened
    host.take_wakeup();
    ASSERT_TRUE(dialog_opens(host));
    // Looking at the open dialog must not count as a change.
    EXPECT_FALSE(woken(host));
    EXPECT_TRUE(host.answer(DialogButton::Yes));
    EXPECT_TRUE(a.get());
    // No timeout is given: the wakeup for the closing must be there as soon as the asking thread
    // has returned.
    EXPECT_TRUE(woken(host));  // closed
    host.take_wakeup();

    EXPECT_THROW(console.end_run(), RunEnded);
    EXPECT_TRUE(woken(host));
}

TEST_F(WindowHostTest, ALineInputWakesTheWindowForEveryKeyItShows) {
    auto input = std::async(std::launch::async, [this] {
        std::string text;
        console.input_line(text);
        return text;
    });
    ASSERT_TRUE(woken(host, 2000ms));  // the cursor appears
    // Each key changes the line: "1" appears, Backspace removes it, "2" appears.
    for (const std::uint8_t k : {'1', '\b', '2'}) {
        // The previous wakeup is taken first; otherwise it would pass for the one this key has to
        // cause.
        host.take_wakeup();
        EXPECT_FALSE(woken(host, 30ms)) << "woken while nothing changed";
        console.keys().push(Key{k, 0});
        EXPECT_TRUE(woken(host, 2000ms)) << "key " << int(k);
    }
    console.keys().push(Key{13, 0});
    // Backspace erased the "1", so only the "2" is left when Enter ends the input.
    EXPECT_EQ(input.get(), "2");
}

}  // namespace
}  // namespace taccard
