// A console on a key script, for tests: what the host prints lands in `out`.
#pragma once

#include <functional>
#include <sstream>
#include <string>

#include "console/console.h"
#include "console/script_host.h"

namespace taccard::testing {

inline std::vector<ScriptToken> tokens_of(std::string_view script) {
    std::string error;
    auto tokens = parse_key_script(script, error);
    if (!tokens) throw std::runtime_error(error);
    return *tokens;
}

// The scripted host, with a hook that runs after each dialog has been answered.
struct TestHost : ScriptHost {
    using ScriptHost::ScriptHost;
    bool ask_continue(Console& console, const std::string& caption, const std::string& text) override {
        const bool yes = ScriptHost::ask_continue(console, caption, text);
        if (after_dialog) after_dialog(console);
        return yes;
    }
    std::function<void(Console&)> after_dialog;
};

struct TestConsole {
    explicit TestConsole(std::string_view script = "") : host(tokens_of(script), out), con(host) {}
    // The text of one screen row, as UTF-8.
    std::string row(int r) const {
        const std::string all = screen_text(con.screen());
        std::size_t start = 0;
        for (int i = 1; i < r; ++i) start = all.find('\n', start) + 1;
        return all.substr(start, all.find('\n', start) - start);
    }
    std::string row_bytes(int r) const {
        std::string s;
        for (int c = 1; c <= TextScreen::kCols; ++c) s += static_cast<char>(con.screen().cell(r, c).ch);
        return s;
    }
    std::ostringstream out;
    TestHost host;
    Console con;
};

}  // namespace taccard::testing
