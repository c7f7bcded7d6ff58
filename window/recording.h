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
#include "window/frame.h"

namespace taccard {

struct RecordedScreen {
    enum class Why { Snap, Dialog, End, Ended } why = Why::End;
    ScreenSnapshot snapshot;
    std::optional<Dialog> dialog;
};

class RecordingHost : public ScriptHost {
public:
    explicit RecordingHost(std::vector<ScriptToken> tokens);

    const std::vector<RecordedScreen>& screens() const { return screens_; }

protected:
    void show_screen(const Console& console, Moment moment) override;
    void show_dialog(const Console& console, bool yes_no, const std::string& caption, const std::string& text) override;
    void show_answer(const char*) override {}

private:
    void keep(const Console& console, RecordedScreen::Why why, std::optional<Dialog> dialog = std::nullopt);

    std::vector<RecordedScreen> screens_;
};

struct RecordedRun {
    std::vector<RecordedScreen> screens;
    int status = 0;  // 0 at the end of the script or of the run, 3 for an unanswered dialog
};

// Runs `routine` (the program, or a test's own routine) on a fresh console with
// the script's keys. Throws std::invalid_argument for a script that does not parse.
RecordedRun record_script(const std::string& script, const std::function<void(Console&)>& routine);

// The picture of a recorded screen, as a window of the given size shows it.
Frame picture_of(const RecordedScreen& screen, int window_width = kScreenWidth, int window_height = kScreenHeight);

}  // namespace taccard
