// A console host driven by a key script: the in-memory console of the tests and
// of the scripted driver. It never waits; keys are handed over one at a time,
// whenever the program looks for a key and none waits.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"

namespace taccard {

struct ScriptToken {
    enum class Kind { Key, Snap, Yes, No, Close } kind = Kind::Key;
    Key key{};
    bool operator==(const ScriptToken&) const = default;
};

// Parses a key script. A bad one (an unknown or unclosed token, bytes that are
// not UTF-8, a character code page 437 lacks) gives nothing, and `error` says
// what is wrong on one line, from "at byte offset N" (counted from 0).
std::optional<std::vector<ScriptToken>> parse_key_script(std::string_view script, std::string& error);

// Thrown when the script is over, or a dialog went unanswered: the run ends with `status`.
struct ScriptFinished {
    int status = 0;
};

// The screen as 25 lines of 80 characters in UTF-8, each ended by a line feed.
std::string screen_text(const TextScreen& screen);

class ScriptHost : public ConsoleHost {
public:
    ScriptHost(std::vector<ScriptToken> tokens, std::ostream& out) : tokens_(std::move(tokens)), out_(out) {}

    void await_key(Console& console) override;
    bool ask_continue(Console& console, const std::string& caption, const std::string& text) override;
    void show_critical(Console& console, const std::string& caption, const std::string& text) override;
    void pause(std::chrono::milliseconds) override {}
    void run_ended(Console& console) override;

    bool finished() const { return next_ >= tokens_.size(); }

protected:
    // What the run shows at each moment: the scripted driver prints it; a host
    // that keeps pictures instead overrides these.
    enum class Moment { Snap, ScriptEnd, Unanswered, Ended };
    virtual void show_screen(const Console& console, Moment moment);
    virtual void show_dialog(const Console& console, bool yes_no, const std::string& caption, const std::string& text);
    virtual void show_answer(const char* answer);

private:
    std::vector<ScriptToken> tokens_;
    std::size_t next_ = 0;
    std::ostream& out_;
};

}  // namespace taccard
