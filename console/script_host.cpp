#include "console/script_host.h"

#include <cstdio>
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

void append_hex(std::string& out, unsigned char b) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    out += kHex[b >> 4];
    out += kHex[b & 15];
}

// A piece of a script as one printable line: characters from a space up as
// they are, anything else (a control, a byte that is not UTF-8) as \xNN.
// At most `limit` characters, "..." marking a cut.
std::string shown(std::string_view text, std::size_t limit) {
    std::string out;
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++count) {
        if (count == limit) return out + "...";
        const Utf8Char u = decode_utf8(text, i);
        const std::size_t length = u.length == 0 ? 1 : u.length;
        if (u.length != 0 && u.code >= 0x20 && u.code != 0x7F && !(u.code >= 0x80 && u.code < 0xA0)) {
            out.append(text.substr(i, length));
        } else {
            for (std::size_t k = i; k < i + length; ++k) {
                out += "\\x";
                append_hex(out, static_cast<unsigned char>(text[k]));
            }
        }
        i += length;
    }
    return out;
}

// The bytes of a sequence that is not UTF-8, as hex: its first byte and the
// continuation bytes that follow it, at most four bytes in all.
std::string hex_bytes(std::string_view script, std::size_t at) {
    std::string out;
    for (std::size_t i = at; i < script.size() && i < at + 4; ++i) {
        const auto b = static_cast<unsigned char>(script[i]);
        if (i > at && (b & 0xC0) != 0x80) break;
        if (i > at) out += ' ';
        append_hex(out, b);
    }
    return out;
}

// No token name is longer than this; more of a bad one would not help the reader.
constexpr std::size_t kShownTokenLength = 16;

}  // namespace

std::optional<std::vector<ScriptToken>> parse_key_script(std::string_view script, std::string& error) {
    std::vector<ScriptToken> tokens;
    const auto refuse = [&](std::size_t at, const std::string& what) {
        error = "at byte offset " + std::to_string(at) + ": " + what;
        return std::nullopt;
    };
    std::size_t i = 0;
    while (i < script.size()) {
        const char c = script[i];
        if (c == '\n' || c == '\r') {
            ++i;
            continue;
        }
        if (c == '{') {
            // A token ends at the first "}"; a line break, another "{" or the end of the script before it
            // leaves it unclosed.
            const std::size_t end = script.find_first_of("}{\r\n", i + 1);
            if (end == std::string_view::npos || script[end] != '}')
                return refuse(i, "unclosed token " + shown(script.substr(i, end - i), kShownTokenLength + 1));
            const std::string_view name = script.substr(i + 1, end - i - 1);
            const auto found = named_tokens().find(name);
            if (found == named_tokens().end())
                return refuse(i, "unknown token {" + shown(name, kShownTokenLength) + "}");
            tokens.push_back(found->second);
            i = end + 1;
            continue;
        }
        const Utf8Char u = decode_utf8(script, i);
        if (u.length == 0) return refuse(i, "not UTF-8: " + hex_bytes(script, i));
        const auto byte = unicode_to_cp437(u.code);
        if (!byte) {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(u.code));
            return refuse(i, "code page 437 has no \"" + shown(script.substr(i, u.length), 1) + "\" (" + code + ")");
        }
        tokens.push_back(ScriptToken{ScriptToken::Kind::Key, Key{*byte, 0}});
        i += u.length;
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
    // The end of the run and an unanswered dialog say so on a line of their own
    // before the screen, which then prints as a {SNAP} prints it.
    if (moment == Moment::Unanswered) out_ << "--- unanswered ---\n";
    if (moment == Moment::Ended) out_ << "--- ended ---\n";
    out_ << "--- screen ---\n" << screen_text(console.snapshot().screen);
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
