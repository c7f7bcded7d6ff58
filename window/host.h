// The console host of the window: the program thread blocks here for keys and
// for dialog answers, and the window thread answers, closes and watches.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>

#include "console/console.h"
#include "window/frame.h"

namespace taccard {

class WindowHost : public ConsoleHost {
public:
    WindowHost();
    ~WindowHost() override;
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    // --- the program thread's side ----------------------------------------------------
    void await_key(Console& console) override;
    // Blocks until the window answers; a close request answers No.
    bool ask_continue(Console& console, const std::string& caption, const std::string& text) override;
    // Blocks until OK, or until a close request.
    void show_critical(Console& console, const std::string& caption, const std::string& text) override;
    void pause(std::chrono::milliseconds duration) override;
    void run_ended(Console& console) override;
    // Wakes the window thread to draw the change.
    void screen_changed() override { wake(); }

    // Also called when the program thread ends for any other reason.
    void mark_ended();

    // --- the window thread's side ------------------------------------------------------
    std::optional<Dialog> open_dialog() const;
    // Grows whenever a dialog opens or closes.
    std::uint64_t dialog_generation() const { return dialog_generation_.load(); }
    // Answers the open dialog with a button of its own; false when that is not
    // possible. With `shown`, only the dialog of that dialog_generation() is
    // answered: a click begun on one dialog must not answer the next.
    bool answer(DialogButton button, std::optional<std::uint64_t> shown = std::nullopt);
    // A key typed while a dialog is open; false when no dialog is open (the key is
    // then the program's).
    bool dialog_key_typed(unsigned char key);
    // The window was closed: the run ends at the end of the current step, at once
    // in a key wait, a line input or a dialog.
    void close_requested(Console& console);
    bool ended() const { return ended_.load(); }
    // Waits at most `timeout` for the run to end; true when it has.
    bool wait_until_ended(std::chrono::milliseconds timeout);

    // Readable (for poll) once something the window shows has changed: the
    // screen, a dialog, the end of the run. Many changes before the window looks
    // make one wakeup.
    int wake_fd() const { return wake_fd_; }
    // Empties wake_fd; the window reads what changed after this.
    void take_wakeup();

private:
    bool run_dialog(Dialog dialog);
    void wake();

    mutable std::mutex mutex_;
    std::condition_variable answered_;
    std::condition_variable ended_changed_;
    std::optional<Dialog> dialog_;
    std::optional<DialogButton> answer_;
    bool closing_ = false;
    std::atomic<std::uint64_t> dialog_generation_{0};
    std::atomic<bool> ended_{false};
    int wake_fd_ = -1;
    // Set by the first change after take_wakeup, so that later ones write nothing.
    std::atomic<bool> wake_pending_{false};
};

}  // namespace taccard
