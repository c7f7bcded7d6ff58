/*
 * Checks how text, cursor moves, colours and blank runs change the 25-row, 80-column screen. Much
 * of it turns on the held cursor: after a glyph in column 80 the cursor stays there with a wrap
 * pending, and what comes next decides whether a new row begins. Rows 1 to 24 scroll, while row 25
 * stands apart. Errors stay pending on a console until a step ends, so cases that may raise one
 * each get a fresh console.
 */
#include <gtest/gtest.h>

#include "tests/unit/test_console.h"

namespace taccard {
namespace {

using testing::TestConsole;

// Rows are compared over their full width, so stray glyphs after the text fail too. A text longer
// than n would be cut.
std::string blanks_to(std::string s, std::size_t n = 80) {
    s.resize(n, ' ');
    return s;
}

TEST(ScreenPrint, FullRowWithLineEndAdvancesOneRow) {
    TestConsole t;
    const std::string eighty(80, 'x');
    // The line end uses up the pending wrap instead of adding to it; otherwise the cursor would be
    // on row 3.
    t.con.print_text(eighty, true);
    EXPECT_EQ(t.con.screen().row(), 2);
    EXPECT_EQ(t.con.screen().col(), 1);
    EXPECT_FALSE(t.con.screen().wrap_pending());
}

TEST(ScreenPrint, FullRowWithoutLineEndHoldsTheCursor) {
    TestConsole t;
    t.con.print_text(std::string(80, 'x'), false);
    EXPECT_EQ(t.con.screen().row(), 1);
    EXPECT_EQ(t.con.screen().col(), 80);
    EXPECT_TRUE(t.con.screen().wrap_pending());
    // The step's line end then goes to the next row, with no empty row between.
    t.con.end_line();
    EXPECT_EQ(t.con.screen().row(), 2);
    EXPECT_EQ(t.con.screen().col(), 1);
    EXPECT_FALSE(t.con.screen().wrap_pending());
    // The empty text without a line end changes nothing while the cursor is held.
    t.con.print_text(std::string(80, 'y'), false);
    t.con.print_text("", false);
    EXPECT_TRUE(t.con.screen().wrap_pending());
    EXPECT_EQ(t.con.screen().row(), 2);
    // A non-empty text first ends the held row.
    t.con.print_text("z", false);
    EXPECT_EQ(t.row(3), blanks_to("z"));
}

TEST(ScreenPrint, SetCursorAndClearLeaveTheHeldCursorAsTheySay) {
    TestConsole t;
    t.con.print_text(std::string(80, 'x'), false);
    // Placing the cursor drops the pending wrap, so the "a" lands on row 4 and not on row 5.
    t.con.set_cursor(4, 1);
    t.con.print_text("a", false);
    EXPECT_EQ(t.row(4), blanks_to("a"));

    TestConsole u;
    u.con.print_text(std::string(80, 'x'), false);
    u.con.clear_screen();  // keeps the held cursor, so the next glyph starts a new row
    u.con.print_text("b", false);
    EXPECT_EQ(u.row(1), blanks_to(""));
    EXPECT_EQ(u.row(2), blanks_to("b"));
}

TEST(ScreenPrint, LineEndOnRows24And25ScrollsOnlyTheRegion) {
    // A line end on row 25 acts as one on row 24: rows 1 to 24 move up, and the cursor goes to row
    // 24, not back to 25.
    for (int start_row : {24, 25}) {
        TestConsole t;
        for (int r = 1; r <= 25; ++r) {
            t.con.set_cursor(static_cast<float>(r), 1);
            // Printed without a line end, so that filling rows 24 and 25 does not itself scroll.
            t.con.print_text(std::to_string(r), false);
        }
        t.con.set_cursor(static_cast<float>(start_row), 5);
        t.con.end_line();
        SCOPED_TRACE(start_row);
        EXPECT_EQ(t.row(1), blanks_to("2"));
        EXPECT_EQ(t.row(23), blanks_to("24"));
        EXPECT_EQ(t.row(24), blanks_to(""));
        EXPECT_EQ(t.row(25), blanks_to("25"));
        EXPECT_EQ(t.con.screen().row(), 24);
        EXPECT_EQ(t.con.screen().col(), 1);
    }
}

TEST(ScreenPrint, Row25TakesAFullRowWithoutScrolling) {
    TestConsole t;
    t.con.set_cursor(1, 1);
    t.con.print_text("top", false);
    t.con.set_cursor(25, 1);
    // The 80th glyph only leaves the wrap pending, so nothing moves yet and "top" keeps its row.
    t.con.print_text(std::string(80, 'q'), false);
    EXPECT_EQ(t.row(1), blanks_to("top"));
    EXPECT_EQ(t.row(25), std::string(80, 'q'));
}

TEST(ScreenPrint, LongTextWrapsAndCarriageReturnEndsTheLine) {
    TestConsole t;
    t.con.print_text(std::string(85, 'w'), true);
    EXPECT_EQ(t.row(1), std::string(80, 'w'));
    EXPECT_EQ(t.row(2), blanks_to("wwwww"));
    EXPECT_EQ(t.con.screen().row(), 3);
    // The carriage return also moves down a row; it does not go back to overwrite "ab".
    t.con.print_text("ab\rcd", false);
    EXPECT_EQ(t.row(3), blanks_to("ab"));
    EXPECT_EQ(t.row(4), blanks_to("cd"));
}

TEST(ScreenPrint, ControlBytesAreSilentOrDrawnAsGlyphs) {
    TestConsole t;
    // The literal is split before the b because \x1f followed by b would be read as one longer hex
    // escape. Bytes 7, 9, 11, 12, 28 and 31 take no cell, while 1, 8 and 27 are drawn, so the row
    // holds 5 glyphs and 75 blanks.
    t.con.print_text(std::string("a\x07\x09\x0b\x0c\x1c\x1f" "b\x01\x08\x1b", 11), false);
    EXPECT_EQ(t.row(1), "ab\u263A\u25D8\u2190" + std::string(75, ' '));
}

TEST(ScreenPrint, CellsTakeTheCurrentColours) {
    TestConsole t;
    t.con.set_palette_colour(1, 0xFFFFFFFF);
    t.con.set_colours(0, 1);
    t.con.clear_screen();
    t.con.print_text("x", false);
    // The attribute has the background in its high half and the foreground in its low half:
    // colours 0 on 1 give 0x10. Clearing paints the blanks with it too, as the far corner shows.
    EXPECT_EQ(t.con.screen().cell(1, 1).attr, 0x10);
    EXPECT_EQ(t.con.screen().cell(25, 80).attr, 0x10);
    EXPECT_EQ(t.con.screen().palette(1), 0xFFFFFFFFu);
    t.con.set_colours(17, 9);  // foreground above 15 blinks; background taken modulo 8
    t.con.print_text("y", false);
    // 17 is 16 + 1: blink sets 0x80 and the foreground is 1. Background 9 modulo 8 is 1, giving
    // 0x10, so the sum is 0x91.
    EXPECT_EQ(t.con.screen().cell(1, 2).attr, 0x91);
}

TEST(ScreenPrint, OutOfRangeArgumentsRaiseError5AndChangeNothing) {
    struct Case {
        const char* what;
        void (*call)(Console&);
    };
    const Case cases[] = {
        {"row 26", [](Console& c) { c.set_cursor(26, 1); }},
        {"row 0", [](Console& c) { c.set_cursor(0, 1); }},
        {"column 81", [](Console& c) { c.set_cursor(1, 81); }},
        {"foreground 32", [](Console& c) { c.set_colours(32, 1); }},
        {"background 16", [](Console& c) { c.set_colours(0, 16); }},
        {"palette entry 256", [](Console& c) { c.set_palette_colour(256, 0); }},
    };
    for (const auto& k : cases) {
        TestConsole t;
        // A copy, since a reference would compare the screen with itself after the call.
        const TextScreen before = t.con.screen();
        k.call(t.con);
        EXPECT_EQ(t.con.pending_error(), 5) << k.what;
        EXPECT_TRUE(t.con.screen() == before) << k.what;
    }
}

TEST(MakeFit, MovesOnlyAnItemThatWouldRunPastColumn80) {
    struct Case {
        int col;
        std::size_t length;
        int row_after;
    };
    // An item fits when column + length - 1 is at most 80: from column 70, 11 bytes end at 80 and
    // 12 would end at 81. The 100 bytes at column 1 stay, as a new row would give them no more
    // room.
    for (const Case k : {Case{70, 11, 1}, Case{70, 12, 2}, Case{1, 100, 1}, Case{80, 1, 1}, Case{80, 2, 2}}) {
        TestConsole t;
        t.con.set_cursor(1, static_cast<float>(k.col));
        t.con.make_fit(std::string(k.length, 'm'));
        EXPECT_EQ(t.con.screen().row(), k.row_after) << "column " << k.col << ", length " << k.length;
    }
    TestConsole held;
    held.con.print_text(std::string(80, 'x'), false);
    // With a wrap pending the next glyph starts a new row anyway, so moving here as well is not
    // needed.
    held.con.make_fit("abc");
    EXPECT_EQ(held.con.screen().row(), 1);
    EXPECT_TRUE(held.con.screen().wrap_pending());
}

TEST(SpaceString, ScreenAndFileForms) {
    struct Case {
        int col;
        float n;
        bool file;
        std::string expected;
    };
    // On the screen, a run that would pass column 80 becomes a carriage return and the blanks left
    // for the next row: 75 + 10 = 85, so 4 blanks lead to column 5. Six blanks from column 75 end
    // exactly at 80 and stay plain. The file form ignores both the column and the modulo.
    const Case cases[] = {
        {1, -3, false, ""},
        {1, 5, false, "     "},
        {75, 10, false, "\r    "},
        {75, 6, false, "      "},
        {75, 75, true, std::string(75, ' ')},
        {1, 85, false, "     "},  // taken modulo 80
        {1, 200, true, std::string(200, ' ')},
    };
    for (const auto& k : cases) {
        TestConsole t;
        t.con.set_cursor(1, static_cast<float>(k.col));
        if (k.file) t.con.begin_file_step();
        EXPECT_EQ(t.con.space_string(k.n), k.expected) << "column " << k.col << ", n " << k.n;
    }
    TestConsole t;
    // The range is checked before the modulo, or 32768 would quietly become a short run.
    EXPECT_EQ(t.con.space_string(32768), "");
    EXPECT_EQ(t.con.pending_error(), 7);
}

TEST(SpaceString, TheFileFormEndsWithTheStep) {
    TestConsole t;
    t.con.set_cursor(1, 75);
    t.con.begin_file_step();
    // The end of the step switches the file form off; if it stayed on, the next run would be ten
    // plain blanks.
    t.con.statement_hook(1);
    EXPECT_EQ(t.con.space_string(10), "\r    ");
}

}  // namespace
}  // namespace taccard
