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
    // --- the program thread's side ----------------------------------------------------
    void await_key(Console& console) override;
    // Blocks until the window answers; a close request answers No.
    bool ask_continue(Console& console, const std::string& caption, const std::string& text) override;
    // Blocks until OK, or until a close request.
    void show_critical(Console& console, const std::string& caption, const std::string& text) override;
    void pause(std::chrono::milliseconds duration) override;
    void run_ended(Console& console) override;

    // Also called when the program thread ends for any other reason.
    void mark_ended() { ended_.store(true); }

    // --- the window thread's side ------------------------------------------------------
    std::optional<Dialog> open_dialog() const;
    // Grows whenever a dialog opens or closes.
    std::uint64_t dialog_generation() const { return dialog_generation_.load(); }
    // Answers the open dialog with a button of its own; false when that is not possible.
    bool answer(DialogButton button);
    // A key typed while a dialog is open; false when no dialog is open (the key is
    // then the program's).
    bool dialog_key_typed(unsigned char key);
    // The window was closed: the run ends at the end of the current step, at once
    // in a key wait, a line input or a dialog.
    void close_requested(Console& console);
    bool ended() const { return ended_.load(); }

private:
    bool run_dialog(Dialog dialog);

    mutable std::mutex mutex_;
    std::condition_variable answered_;
    std::optional<Dialog> dialog_;
    std::optional<DialogButton> answer_;
    bool closing_ = false;
    std::atomic<std::uint64_t> dialog_generation_{0};
    std::atomic<bool> ended_{false};
};

}  // namespace taccard
