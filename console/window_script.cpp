/*
 * Plays a parsed key script against an in-memory console and keeps copies of the screen along the
 * way. The host's callbacks share one position in the token list: a request for a key or for a
 * dialog's answer moves it on, and a script with nothing left to give ends the routine by an
 * exception. record_script turns that exception, or the run's own end, into a status and hands
 * back the screens, which picture_of can draw.
 */
#include "console/window_script.h"

#include <stdexcept>

#include "app/program.h"

namespace taccard {

void RecordingHost::keep(const Console& console, RecordedScreen::Why why, std::optional<Dialog> dialog) {
    screens_.push_back(RecordedScreen{why, console.snapshot(), std::move(dialog)});
}

void RecordingHost::await_key(Console& console) {
    // Snaps are taken on the way to the next key, so two snaps before a key keep two screens in
    // one call.
    while (next_ < tokens_.size()) {
        const ScriptToken token = tokens_[next_++];
        switch (token.kind) {
            case ScriptToken::Kind::Key:
                console.keys().push(token.key);
                return;
            case ScriptToken::Kind::Snap:
                keep(console, RecordedScreen::Why::Snap);
                break;
            case ScriptToken::Kind::Close:
                console.request_stop();
                return;
            // An answer met while no dialog is waiting is passed over.
            case ScriptToken::Kind::Yes:
            case ScriptToken::Kind::No:
                break;
        }
    }
    keep(console, RecordedScreen::Why::End);
    // Unwinds the whole routine up to record_script, since there is no key to return with.
    throw ScriptFinished{0};
}

bool RecordingHost::ask_continue(Console& console, const std::string& caption, const std::string& text) {
    keep(console, RecordedScreen::Why::Dialog, make_dialog(Dialog::Kind::YesNo, caption, text));
    // The answer has to be the very next token: a key or a snap standing there is not skipped, and
    // the run ends with status 3.
    if (next_ < tokens_.size()) {
        const auto kind = tokens_[next_].kind;
        if (kind == ScriptToken::Kind::Yes || kind == ScriptToken::Kind::No) {
            ++next_;
            return kind == ScriptToken::Kind::Yes;
        }
    }
    throw ScriptFinished{3};
}

void RecordingHost::show_critical(Console& console, const std::string& caption, const std::string& text) {
    keep(console, RecordedScreen::Why::Dialog, make_dialog(Dialog::Kind::Ok, caption, text));
}

void RecordingHost::run_ended(Console& console) { keep(console, RecordedScreen::Why::Ended); }

RecordedRun record_script(const std::string& script, const std::function<void(Console&)>& routine) {
    std::string error;
    auto tokens = parse_key_script(script, error);
    if (!tokens) throw std::invalid_argument(error);
    RecordingHost host(std::move(*tokens));
    RecordedRun run;
    {
        // The inner scope ends the console before the host it refers to. Exceptions other than
        // these two go on to the caller.
        Console console(host);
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

RecordedRun record_program(const std::string& script) {
    return record_script(script, [](Console& console) {
        Program program(console);
        program.main_program();
    });
}

Frame picture_of(const RecordedScreen& screen, int window_width, int window_height) {
    const Frame f = render_screen(screen.snapshot, true, screen.dialog ? &*screen.dialog : nullptr);
    if (window_width == kScreenWidth && window_height == kScreenHeight) return f;
    return render_window(f, window_width, window_height);
}

}  // namespace taccard
