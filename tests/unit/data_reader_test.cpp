/*
 * Runs single reads of text and number items over short streams and checks three results together:
 * the value stored, the cursor offset and the pending error of the console. A successful read
 * moves the cursor past the item and its comma; a failed one leaves an error pending on the
 * console that the reader shares. While that error is pending, later reads change neither their
 * target nor the cursor, so each table case gets a fresh console, cursor and reader.
 */
#include <gtest/gtest.h>

#include "data/data_reader.h"
#include "tests/unit/test_console.h"

namespace taccard {
namespace {

using testing::TestConsole;

// Members are built in the order declared, so the reader must stay last: its constructor takes the
// console inside t and the cursor.
struct Read {
    explicit Read(std::string_view stream) : r(t.con, stream, cursor) {}
    TestConsole t;
    DataCursor cursor;
    DataReader r;
};

TEST(DataReader, TextItems) {
    struct Case {
        const char* stream;
        std::string value;
        std::size_t cursor_after;
    };
    // The cursor ends behind the comma: ",MBT" in quotes is four bytes plus two quotes plus the
    // separator, so 7.
    const Case cases[] = {
        {"\"\",", "", 3},
        {"\",MBT\",", ",MBT", 7},
        {"\" 30 mm AC API    \",", " 30 mm AC API    ", 20},
        {"\"Loose dirt, Sand\",.002,", "Loose dirt, Sand", 19},
        {"plain text ,", "plain text ", 12},
        {"ab\"c,", "ab\"c", 5},         // a quote inside an unquoted item is a plain byte
        {"\"last\"", "last", 6},        // the end of the stream ends the item
    };
    for (const auto& k : cases) {
        Read x(k.stream);
        // The old value shows that an empty item overwrites its target.
        std::string v = "old";
        x.r.read_string(v);
        EXPECT_EQ(v, k.value) << k.stream;
        EXPECT_EQ(x.cursor.offset, k.cursor_after) << k.stream;
        EXPECT_EQ(x.t.con.pending_error(), 0) << k.stream;
    }
}

TEST(DataReader, NumberItems) {
    struct Case {
        const char* stream;
        float value;
    };
    // Leading zeros stay decimal (08 is 8), an empty item or a lone point reads as 0, and 1E-400
    // becomes 0 without an error.
    const Case cases[] = {
        {"0426,", 426}, {"0000,", 0}, {"08,", 8}, {".002,", 0.002f}, {"-2,", -2}, {",", 0}, {".,", 0},
        {"3.54,", 3.54f}, {"34400,", 34400}, {"1E3,", 1000}, {"2.5d1,", 25}, {"+7,", 7}, {"&H1F,", 31},
        {"&o17,", 15}, {"1E-400,", 0},
    };
    for (const auto& k : cases) {
        Read x(k.stream);
        float v = 99;
        x.r.read_number(v);
        EXPECT_EQ(v, k.value) << k.stream;
        EXPECT_EQ(x.t.con.pending_error(), 0) << k.stream;
        EXPECT_EQ(x.cursor.offset, std::string_view(k.stream).size()) << k.stream;
    }
    Read exact(".002,");
    float v = 0;
    exact.r.read_number(v);
    EXPECT_EQ(static_cast<double>(v), 0.0020000000949949026);
}

TEST(DataReader, FailuresLeaveTheCursorWhereTheySay) {
    struct Case {
        const char* stream;
        std::size_t start;
        bool text;
        int error;
        std::size_t cursor_after;
    };
    // Error 2 is bad number syntax or a stray byte after a closing quote, 6 a number too large for
    // a single, 4 a read at the end of the stream.
    const Case cases[] = {
        {"\"MBT\",1,", 0, false, 2, 0},      // a number read on a text item neither skips nor consumes it
        {"1 2,", 0, false, 2, 0},            // a blank in a number item
        {"--1,", 0, false, 2, 0},
        {"1.2.3,", 0, false, 2, 0},
        {"4E38,", 0, false, 6, 0},
        {"1E309,", 0, false, 6, 0},
        {"1,", 2, false, 4, 2},              // at the end of the stream
        {"1,", 2, true, 4, 2},
        {"\"ab\"c,", 0, true, 4, 4},         // a byte after the closing quote: the cursor stays on it
    };
    for (const auto& k : cases) {
        Read x(k.stream);
        x.cursor.offset = k.start;
        float n = 99;
        std::string s = "old";
        if (k.text) {
            x.r.read_string(s);
        } else {
            x.r.read_number(n);
        }
        EXPECT_EQ(x.t.con.pending_error(), k.error) << k.stream;
        EXPECT_EQ(x.cursor.offset, k.cursor_after) << k.stream;
        EXPECT_EQ(s, k.text ? "" : "old") << k.stream;
        // A failed read still clears its own target, to 0 or to the empty string.
        EXPECT_EQ(n, k.text ? 99 : 0) << k.stream;
    }
}

TEST(DataReader, ReadsAfterAFailureInTheSameStepDoNothing) {
    Read x("\"T\",5,6,");
    NumberTable table(x.t.con, 3);
    // Distinct values in the later targets reveal a read that clears them although an error is
    // already pending.
    table.set(2, 42);
    float plain = 7;
    x.r.read_number(table, 1);  // fails on the text item
    x.r.read_number(table, 2);
    x.r.read_number(plain);
    EXPECT_EQ(x.t.con.pending_error(), 2);
    EXPECT_EQ(x.cursor.offset, 0u);
    EXPECT_EQ(plain, 7);
    EXPECT_EQ(table.get(2), 42);
}

}  // namespace
}  // namespace taccard
