/*
 * Drives the console's keyboard side and checks what reaches the program: single keys, parsed key
 * scripts and whole line entries. Keys are either pushed straight into the queue or written as
 * script text, which the test host feeds in while an entry waits. An entry is echoed on the screen
 * as it grows, so several tests check the cursor or the rows as well as the value. Tests build
 * their own consoles, because keys, cursor and a stop request stay with the console.
 */
#include <gtest/gtest.h>

#include "tests/unit/test_console.h"

namespace taccard {
namespace {

using testing::TestConsole;

TEST(KeyQueue, HoldsFifteenKeysAndDropsTheSixteenth) {
    KeyQueue q;
    for (int i = 0; i < 15; ++i) EXPECT_TRUE(q.push(Key{static_cast<std::uint8_t>('a' + i), 0}));
    EXPECT_FALSE(q.push(Key{'z', 0}));
    EXPECT_EQ(q.size(), 15u);
    // The refused push must leave the queue as it was: the pops give 'a' to 'o' in the order
    // pushed, then an empty optional.
    for (int i = 0; i < 15; ++i) EXPECT_EQ(q.pop()->code, 'a' + i);
    EXPECT_FALSE(q.pop().has_value());
}

TEST(ReadKey, NeverWaitsAndGivesScanCodesForKeysWithoutACharacter) {
    TestConsole t;
    EXPECT_EQ(t.con.read_key(), "");
    t.con.keys().push(Key{0, scan::kUp});
    t.con.keys().push(Key{'q', 0});
    t.con.keys().push(Key{0, scan::kF12});
    // A key without a character reads as two bytes, zero and then its scan code. The length 2 is
    // needed here, since a string built from the bare literal would end at the zero.
    EXPECT_EQ(t.con.read_key(), std::string("\0\x48", 2));
    EXPECT_EQ(t.con.read_key(), "q");
    EXPECT_EQ(t.con.read_key(), std::string("\0\x86", 2));
}

TEST(KeyScript, NamedKeysAndLettersOfCodePage437) {
    using K = ScriptToken::Kind;
    // The line break after the ö gives no token: the expected list goes from 0x94 straight to
    // Snap. A literal brace has to be written {LBRACE}.
    const auto tokens = testing::tokens_of("a{ENTER}{BS}{TAB}{ESC}{CTRL-A}{CTRL-Z}{UP}{F1}{F10}{F11}{DEL}{LBRACE}ö\n{SNAP}{YES}{NO}{CLOSE}");
    const std::vector<ScriptToken> expected = {
        {K::Key, {'a', 0}}, {K::Key, {13, 0}}, {K::Key, {8, 0}}, {K::Key, {9, 0}}, {K::Key, {27, 0}},
        {K::Key, {1, 0}}, {K::Key, {26, 0}}, {K::Key, {0, 72}}, {K::Key, {0, 59}}, {K::Key, {0, 68}},
        {K::Key, {0, 133}}, {K::Key, {0, 83}}, {K::Key, {'{', 0}}, {K::Key, {0x94, 0}},
        {K::Snap, {}}, {K::Yes, {}}, {K::No, {}}, {K::Close, {}},
    };
    EXPECT_EQ(tokens, expected);
    std::string error;
    // An unknown name fails the whole script, including the valid "ab" before it, and the message
    // quotes the name.
    EXPECT_FALSE(parse_key_script("ab{PAUSE}", error).has_value());
    EXPECT_NE(error.find("{PAUSE}"), std::string::npos);
}

// Runs one line input on a fresh console at row 1, column 3.
struct Entry {
    explicit Entry(std::string_view keys) : t(keys) {
        // Starting off column 1 shows that Tab counts from the start of the entry: "abc" gets 5
        // blanks to reach 8 bytes, where stops counted from the screen's edge would give 3.
        t.con.set_cursor(1, 3);
    }
    TestConsole t;
};

TEST(LineInput, TextEditingKeys) {
    struct Case {
        const char* keys;
        std::string value;
    };
    const Case cases[] = {
        {"abc{ENTER}", "abc"},
        {"  a b  {ENTER}", "  a b  "},
        {"abc{TAB}{ENTER}", "abc     "},
        {"abcdefgh{TAB}{ENTER}", "abcdefgh        "},
        {"ab{BS}c{ENTER}", "ac"},
        {"{BS}{BS}x{ENTER}", "x"},
        {"a{UP}{F1}b{ENTER}", "ab"},                   // keys without a character are ignored
        {"a{CTRL-J}{CTRL-K}{CTRL-L}b{ENTER}", "ab"},   // bytes 10 to 12 are ignored
        {"a{CTRL-G}b{ENTER}", "ab"},                   // the bell pauses and adds nothing
        {"a{ESC}{CTRL-A}{ENTER}", "a\x1b\x01"},
        {"a,b{ENTER}", "ab"},                          // a comma outside quotes is refused
        {"\"a,b\"{ENTER}", "a,b"},
        {"{ENTER}", ""},
    };
    for (const auto& k : cases) {
        Entry e(k.keys);
        // The old text must go even when Enter comes first, so the target starts non-empty.
        std::string value = "old";
        e.t.con.input_line(value);
        EXPECT_EQ(value, k.value) << k.keys;
        EXPECT_EQ(e.t.con.screen().row(), 2) << k.keys;
        EXPECT_EQ(e.t.con.screen().col(), 1) << k.keys;
    }
}

TEST(LineInput, TheEntryStopsAt255Bytes) {
    // The 45 keys past the limit are dropped, but Enter still ends the entry.
    Entry e(std::string(300, 'k') + "{ENTER}");
    std::string value;
    e.t.con.input_line(value);
    EXPECT_EQ(value, std::string(255, 'k'));
}

TEST(LineInput, RemovingAByteRedrawsFromTheStartingState) {
    // The echo of a long entry scrolls; after Backspace the screen is the starting
    // state with the shorter entry printed again.
    TestConsole t(std::string(90, 'e') + "{BS}" + "{ENTER}");
    t.con.set_cursor(24, 1);
    t.con.print_text("prompt", false);
    t.con.set_cursor(1, 1);
    t.con.print_text("top row", false);
    t.con.set_cursor(24, 7);
    std::string value;
    // Row 24 has room for 74 bytes after the prompt, so the remaining 89 split into 74 and 15.
    // Printing them again without first restoring the starting screen would scroll once more and
    // leave the prompt above row 22.
    t.con.input_line(value);
    EXPECT_EQ(value.size(), 89u);
    // One scroll from the echo of the 75th byte on row 24, then the line end of Enter.
    EXPECT_EQ(t.row(22), "prompt" + std::string(74, 'e'));
    EXPECT_EQ(t.row(23), std::string(15, 'e') + std::string(65, ' '));
}

TEST(LineInput, NumberTargetTakesTheLastAcceptedEntry) {
    struct Case {
        const char* keys;
        float value;
    };
    // A refused key leaves the number typed so far: "05" stays 0 and "1 2" becomes 12. Enter alone
    // stores 0 over the 99.
    const Case cases[] = {
        {"2{ENTER}", 2}, {"2.0{ENTER}", 2}, {"05{ENTER}", 0}, {"+1{ENTER}", 1}, {"-.5{ENTER}", -0.5f},
        {"1 2{ENTER}", 12}, {"{ENTER}", 0}, {"1E5{ENTER}", 100000},
    };
    for (const auto& k : cases) {
        Entry e(k.keys);
        float value = 99;
        e.t.con.input_line(value);
        EXPECT_EQ(value, k.value) << k.keys;
    }
}

TEST(LineInput, ACloseRequestEndsTheEntryAtOnce) {
    Entry e("ab{CLOSE}cd{ENTER}");
    std::string value = "kept";
    // The entry returns normally and leaves its target alone, dropping the "ab" already typed. The
    // run ends only when the caller asks with end_run_if_stopped().
    e.t.con.input_line(value);
    EXPECT_TRUE(e.t.con.stop_requested());
    EXPECT_EQ(value, "kept");
    EXPECT_THROW(e.t.con.end_run_if_stopped(), RunEnded);
}

TEST(LineInput, ShowsTheCursorOnlyWhileTheEntryLasts) {
    struct Host : ScriptHost {
        using ScriptHost::ScriptHost;
        // Looks at the console while the entry waits for a key, then hands over to the script
        // host, which still has to supply the keys.
        void await_key(Console& c) override {
            seen_during = c.snapshot().cursor_shown;
            ScriptHost::await_key(c);
        }
        bool seen_during = false;
    };
    std::ostringstream out;
    Host host(testing::tokens_of("x{ENTER}"), out);
    Console con(host);
    EXPECT_FALSE(con.snapshot().cursor_shown);
    std::string value;
    con.input_line(value);
    EXPECT_TRUE(host.seen_during);
    EXPECT_FALSE(con.snapshot().cursor_shown);
}

}  // namespace
}  // namespace taccard
