// A key script run on the in-memory console, keeping what the window would show
// at each {SNAP}, at each dialog and at the end: the reference pictures of the
// window's tests and of taccard-render. Keys are handed over the way the scripted
// driver hands them over, one whenever the program looks for a key and none waits.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "console/script_host.h"
#include "console/window_frame.h"

namespace taccard {

struct RecordedScreen {
    enum class Why { Snap, Dialog, End, Ended } why = Why::End;
    ScreenSnapshot snapshot;
    std::optional<Dialog> dialog;
};

class RecordingHost : public ConsoleHost {
public:
    explicit RecordingHost(std::vector<ScriptToken> tokens) : tokens_(std::move(tokens)) {}

    void await_key(Console& console) override;
    bool ask_continue(Console& console, const std::string& caption, const std::string& text) override;
    void show_critical(Console& console, const std::string& caption, const std::string& text) override;
    void pause(std::chrono::milliseconds) override {}
    void run_ended(Console& console) override;

    const std::vector<RecordedScreen>& screens() const { return screens_; }

private:
    void keep(const Console& console, RecordedScreen::Why why, std::optional<Dialog> dialog = std::nullopt);

    std::vector<ScriptToken> tokens_;
    std::size_t next_ = 0;
    std::vector<RecordedScreen> screens_;
};

struct RecordedRun {
    std::vector<RecordedScreen> screens;
    int status = 0;  // 0 at the end of the script or of the run, 3 for an unanswered dialog
};

// Runs `routine` (the program, or a test's own routine) on a fresh console with
// the script's keys. Throws std::invalid_argument for a script that does not parse.
RecordedRun record_script(const std::string& script, const std::function<void(Console&)>& routine);

// The whole program under a script.
RecordedRun record_program(const std::string& script);

// The picture of a recorded screen, as a window of the given size shows it.
Frame picture_of(const RecordedScreen& screen, int window_width = kScreenWidth, int window_height = kScreenHeight);

}  // namespace taccard
