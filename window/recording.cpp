/*
 * Runs a routine on a console fed by a key script and keeps a snapshot for each picture wanted.
 * record_script parses the script, runs the routine with a RecordingHost and hands out the kept
 * screens with an exit status. picture_of turns one of them into pixels afterwards, so nothing is
 * drawn during the run.
 */
#include "window/recording.h"

#include <stdexcept>

namespace taccard {

void RecordingHost::keep(const Console& console, RecordedScreen::Why why, std::optional<Dialog> dialog) {
    screens_.push_back(RecordedScreen{why, console.snapshot(), std::move(dialog)});
}

namespace {
// The recording host prints nothing.
std::ostream& no_output() {
    // A stream without a buffer discards what is written to it. Being static, it outlives every
    // host given the reference.
    static std::ostream sink(nullptr);
    return sink;
}
}  // namespace

RecordingHost::RecordingHost(std::vector<ScriptToken> tokens) : ScriptHost(std::move(tokens), no_output()) {}

void RecordingHost::show_screen(const Console& console, Moment moment) {
    switch (moment) {
        case Moment::Snap: keep(console, RecordedScreen::Why::Snap); break;
        case Moment::ScriptEnd: keep(console, RecordedScreen::Why::End); break;
        case Moment::Ended: keep(console, RecordedScreen::Why::Ended); break;
        case Moment::Unanswered: break;  // the dialog's own picture is already kept
    }
}

void RecordingHost::show_dialog(const Console& console, bool yes_no, const std::string& caption,
                                const std::string& text) {
    keep(console, RecordedScreen::Why::Dialog,
         make_dialog(yes_no ? Dialog::Kind::YesNo : Dialog::Kind::Ok, caption, text));
}

RecordedRun record_script(const std::string& script, const std::function<void(Console&)>& routine) {
    std::string error;
    auto tokens = parse_key_script(script, error);
    if (!tokens) throw std::invalid_argument(error);
    RecordingHost host(std::move(*tokens));
    RecordedRun run;
    {
        Console console(host);
        // A routine that simply returns leaves status 0, like RunEnded; ScriptFinished brings its
        // own status. Other exceptions pass on to the caller.
        try {
            routine(console);
        } catch (const RunEnded&) {
            run.status = 0;
        } catch (const ScriptFinished& finished) {
            run.status = finished.status;
        }
    }
    run.screens = host.screens();
    return run;
}

Frame picture_of(const RecordedScreen& screen, int window_width, int window_height) {
    // Blinking glyphs are always drawn, so a picture does not depend on the time.
    const Frame f = render_screen(screen.snapshot, true, screen.dialog ? &*screen.dialog : nullptr);
    if (window_width == kScreenWidth && window_height == kScreenHeight) return f;
    return render_window(f, window_width, window_height);
}

}  // namespace taccard
