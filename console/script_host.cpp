#include "console/script_host.h"

#include <map>

#include "console/cp437.h"

namespace taccard {

namespace {

const std::map<std::string, ScriptToken, std::less<>>& named_tokens() {
    static const auto* names = [] {
        auto* m = new std::map<std::string, ScriptToken, std::less<>>;
        using K = ScriptToken::Kind;
        auto key = [](std::uint8_t code, std::uint8_t scan = 0) { return ScriptToken{K::Key, Key{code, scan}}; };
        (*m)["ENTER"] = key(13);
        (*m)["BS"] = key(8);
        (*m)["TAB"] = key(9);
        (*m)["ESC"] = key(27);
        (*m)["LBRACE"] = key('{');
        for (int c = 0; c < 26; ++c) (*m)[std::string("CTRL-") + static_cast<char>('A' + c)] = key(c + 1);
        (*m)["UP"] = key(0, scan::kUp);
        (*m)["DOWN"] = key(0, scan::kDown);
        (*m)["LEFT"] = key(0, scan::kLeft);
        (*m)["RIGHT"] = key(0, scan::kRight);
        (*m)["HOME"] = key(0, scan::kHome);
        (*m)["END"] = key(0, scan::kEnd);
        (*m)["PGUP"] = key(0, scan::kPgUp);
        (*m)["PGDN"] = key(0, scan::kPgDn);
        (*m)["INS"] = key(0, scan::kIns);
        (*m)["DEL"] = key(0, scan::kDel);
        for (int f = 1; f <= 10; ++f) (*m)["F" + std::to_string(f)] = key(0, static_cast<std::uint8_t>(scan::kF1 + f - 1));
        (*m)["F11"] = key(0, scan::kF11);
        (*m)["F12"] = key(0, scan::kF12);
        (*m)["SNAP"] = ScriptToken{K::Snap, {}};
        (*m)["YES"] = ScriptToken{K::Yes, {}};
        (*m)["NO"] = ScriptToken{K::No, {}};
        (*m)["CLOSE"] = ScriptToken{K::Close, {}};
        return m;
    }();
    return *names;
}

}  // namespace

std::optional<std::vector<ScriptToken>> parse_key_script(std::string_view script, std::string& error) {
    std::vector<ScriptToken> tokens;
    std::size_t i = 0;
    while (i < script.size()) {
        const char c = script[i];
        if (c == '\n' || c == '\r') {
            ++i;
            continue;
        }
        if (c == '{') {
            const std::size_t close = script.find('}', i + 1);
            const std::string_view name =
                close == std::string_view::npos ? script.substr(i) : script.substr(i + 1, close - i - 1);
            const auto found = close == std::string_view::npos ? named_tokens().end() : named_tokens().find(name);
            if (found == named_tokens().end()) {
                error = "unknown token {" + std::string(name) + (close == std::string_view::npos ? "" : "}");
                return std::nullopt;
            }
            tokens.push_back(found->second);
            i = close + 1;
            continue;
        }
        const Utf8Char u = decode_utf8(script, i);
        const std::size_t length = u.length == 0 ? 1 : u.length;
        const auto byte = u.length == 0 ? std::nullopt : unicode_to_cp437(u.code);
        if (!byte) {
            error = "no key types \"" + std::string(script.substr(i, length)) + "\"";
            return std::nullopt;
        }
        tokens.push_back(ScriptToken{ScriptToken::Kind::Key, Key{*byte, 0}});
        i += length;
    }
    return tokens;
}

std::string screen_text(const TextScreen& screen) {
    std::string out;
    out.reserve(TextScreen::kRows * (TextScreen::kCols * 3 + 1));
    for (int r = 1; r <= TextScreen::kRows; ++r) {
        for (int c = 1; c <= TextScreen::kCols; ++c) append_utf8(out, cp437_to_unicode(screen.cell(r, c).ch));
        out += '\n';
    }
    return out;
}

void ScriptHost::show_screen(const Console& console, Moment moment) {
    static constexpr const char* kHeadings[] = {"--- screen ---", "--- screen ---", "--- unanswered ---",
                                                "--- ended ---"};
    out_ << kHeadings[static_cast<int>(moment)] << '\n' << screen_text(console.snapshot().screen);
    out_.flush();
}

void ScriptHost::show_dialog(const Console&, bool, const std::string& caption, const std::string& text) {
    out_ << "--- dialog ---\n" << caption << '\n' << text << '\n';
}

void ScriptHost::show_answer(const char* answer) { out_ << answer << '\n'; }

void ScriptHost::await_key(Console& console) {
    while (next_ < tokens_.size()) {
        const ScriptToken token = tokens_[next_++];
        switch (token.kind) {
            case ScriptToken::Kind::Key:
                console.keys().push(token.key);
                return;
            case ScriptToken::Kind::Snap:
                show_screen(console, Moment::Snap);
                break;
            case ScriptToken::Kind::Close:
                console.request_stop();
                return;
            case ScriptToken::Kind::Yes:
            case ScriptToken::Kind::No:
                break;  // no dialog is open: nothing to answer
        }
    }
    show_screen(console, Moment::ScriptEnd);
    throw ScriptFinished{0};
}

bool ScriptHost::ask_continue(Console& console, const std::string& caption, const std::string& text) {
    show_dialog(console, true, caption, text);
    if (next_ < tokens_.size()) {
        const auto kind = tokens_[next_].kind;
        if (kind == ScriptToken::Kind::Yes || kind == ScriptToken::Kind::No) {
            ++next_;
            const bool yes = kind == ScriptToken::Kind::Yes;
            show_answer(yes ? "Yes" : "No");
            return yes;
        }
    }
    show_screen(console, Moment::Unanswered);
    throw ScriptFinished{3};
}

void ScriptHost::show_critical(Console& console, const std::string& caption, const std::string& text) {
    show_dialog(console, false, caption, text);
    show_answer("OK");
}

void ScriptHost::run_ended(Console& console) { show_screen(console, Moment::Ended); }

}  // namespace taccard
