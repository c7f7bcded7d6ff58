/*
 * Lets a program thread block for keys and dialog answers while a window thread draws, answers and
 * closes. run_dialog publishes a dialog and sleeps until answer or close_requested releases it.
 * One mutex guards the dialog, its answer and the closing flag, and changes are signalled to the
 * window through an eventfd.
 */
#include "window/host.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>

namespace taccard {

WindowHost::WindowHost() : wake_fd_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
    if (wake_fd_ < 0) throw std::runtime_error(std::string("cannot make an event descriptor: ") + std::strerror(errno));
}

WindowHost::~WindowHost() { close(wake_fd_); }

void WindowHost::wake() {
    // exchange returns the old value, so of several changes in a row only the first writes.
    if (wake_pending_.exchange(true)) return;
    const std::uint64_t one = 1;
    // Fails only when the counter is full, and then the descriptor is readable anyway.
    [[maybe_unused]] const auto n = write(wake_fd_, &one, sizeof one);
}

void WindowHost::take_wakeup() {
    wake_pending_.store(false);
    std::uint64_t count;
    [[maybe_unused]] const auto n = read(wake_fd_, &count, sizeof count);
}

void WindowHost::mark_ended() {
    {
        // The flag is atomic, yet set under the mutex: otherwise wait_until_ended could test it,
        // miss the notify and sleep out its timeout.
        std::lock_guard lock(mutex_);
        ended_.store(true);
    }
    ended_changed_.notify_all();
    wake();
}

bool WindowHost::wait_until_ended(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return ended_changed_.wait_for(lock, timeout, [this] { return ended_.load(); });
}

void WindowHost::await_key(Console& console) { console.keys().wait(); }

bool WindowHost::run_dialog(Dialog dialog) {
    std::unique_lock lock(mutex_);
    if (closing_) return false;
    dialog_ = std::move(dialog);
    answer_.reset();
    dialog_generation_.fetch_add(1);
    wake();
    // Waiting releases the mutex, which lets open_dialog and answer in.
    answered_.wait(lock, [this] { return answer_.has_value() || closing_; });
    // After a close without an answer, answer_ is empty and equals neither button, so the result
    // is false.
    const bool yes = answer_ == DialogButton::Yes || answer_ == DialogButton::Ok;
    dialog_.reset();
    answer_.reset();
    // With the first dialog open the count is 1, after it 2, with the second open 3; a click that
    // began at 1 is then refused.
    dialog_generation_.fetch_add(1);
    wake();
    return yes;
}

bool WindowHost::ask_continue(Console&, const std::string& caption, const std::string& text) {
    return run_dialog(make_dialog(Dialog::Kind::YesNo, caption, text));
}

void WindowHost::show_critical(Console&, const std::string& caption, const std::string& text) {
    run_dialog(make_dialog(Dialog::Kind::Ok, caption, text));
}

void WindowHost::pause(std::chrono::milliseconds duration) { std::this_thread::sleep_for(duration); }

void WindowHost::run_ended(Console&) { mark_ended(); }

std::optional<Dialog> WindowHost::open_dialog() const {
    std::lock_guard lock(mutex_);
    return dialog_;
}

bool WindowHost::answer(DialogButton button, std::optional<std::uint64_t> shown) {
    {
        std::lock_guard lock(mutex_);
        // An answered dialog stays open until the program thread wakes, so a second answer in that
        // gap is refused and the first stands.
        if (!dialog_ || answer_) return false;
        if (shown && *shown != dialog_generation_.load()) return false;
        const bool fits = dialog_->kind == Dialog::Kind::YesNo
                              ? button == DialogButton::Yes || button == DialogButton::No
                              : button == DialogButton::Ok;
        if (!fits) return false;
        answer_ = button;
    }
    answered_.notify_all();
    return true;
}

bool WindowHost::dialog_key_typed(unsigned char key) {
    Dialog::Kind kind;
    {
        std::lock_guard lock(mutex_);
        if (!dialog_) return false;
        kind = dialog_->kind;
    }
    // Called with the mutex released, because answer locks it again. A key without a meaning here
    // is still swallowed.
    if (const auto button = dialog_key(kind, key)) answer(*button);
    return true;
}

void WindowHost::close_requested(Console& console) {
    {
        std::lock_guard lock(mutex_);
        closing_ = true;
    }
    console.request_stop();
    answered_.notify_all();
}

}  // namespace taccard
