/*
 * Checks how a screen of 80 by 25 character cells becomes pixels, and how those pixels are fitted
 * into a window. The picture tests build a ScreenSnapshot, write cells into it and compare what
 * render_screen() returns with glyph bitmaps in the expected colours. The placement tests fix the
 * arithmetic of place_screen() and then use its result to find the picture inside the output of
 * render_window(). The rest covers the dialog's layout, drawing and keys, and the PPM and
 * comparison helpers for frames.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "window/frame.h"

namespace taccard {
namespace {

// Pixels are 0xAARRGGBB with full alpha. Grey is what attribute colour 7 gives in the start-of-run
// palette.
constexpr std::uint32_t kBlack = 0xFF000000, kWhite = 0xFFFFFFFF, kGrey = 0xFFAAAAAA;

// The program's own screen: palette entry 1 made white, black on it.
ScreenSnapshot black_on_white() {
    ScreenSnapshot s;
    s.screen.set_palette(1, 0xFFFFFFFF);
    s.screen.set_colours(0, 1);
    // Clearing comes after the colours are set, so that every blank cell takes black on entry 1;
    // the tests count on untouched cells being white.
    s.screen.clear();
    return s;
}

// Writes the cell directly, so neither the cursor nor the current colours play a part. Row and
// column count from 1. The attribute's low four bits are the foreground, the next three the
// background and the top bit is blinking: 0x4E is colour 14 on colour 4.
void put(ScreenSnapshot& s, int row, int col, std::uint8_t ch, std::uint8_t attr) { s.screen.cell(row, col) = Cell{ch, attr}; }

// The pixels of one cell, compared with a glyph in two colours.
void expect_cell(const Frame& f, int row, int col, const Glyph& g, std::uint32_t fg, std::uint32_t bg) {
    // A cell is 8 pixels wide and 16 high and counts from 1, so cell 3,5 starts at pixel x 32, y
    // 32. A failed ASSERT leaves only this helper, after the first wrong pixel; the calling test
    // goes on.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(f.at((col - 1) * 8 + x, (row - 1) * 16 + y), (g[y] & (0x80 >> x)) ? fg : bg)
                << "cell " << row << "," << col << " pixel " << x << "," << y;
}

TEST(ScreenPicture, StartOfRunScreenIsBlackAndTextIsLightGrey) {
    ScreenSnapshot s;
    put(s, 1, 1, 'A', 0x07);
    const Frame f = render_screen(s, true, nullptr);
    ASSERT_EQ(f.width, 640);
    ASSERT_EQ(f.height, 400);
    expect_cell(f, 1, 1, kGlyphs['A'], kGrey, kBlack);
    // The last pixel of 80 * 8 by 25 * 16, in a cell that was never written.
    EXPECT_EQ(f.at(639, 399), kBlack);
}

TEST(ScreenPicture, CellsLieOnTheirRowAndColumnInTheirAttributesColours) {
    ScreenSnapshot s = black_on_white();
    put(s, 3, 5, 0xDB, 0x10);      // full block, black on white
    put(s, 25, 80, 'x', 0x1C);     // light red on white, the last cell
    put(s, 12, 40, 0xC9, 0x4E);    // yellow on red
    const Frame f = render_screen(s, true, nullptr);
    expect_cell(f, 3, 5, kGlyphs[0xDB], kBlack, kWhite);
    // The four neighbours must stay blank: a full block drawn one pixel off would show up in one
    // of them.
    expect_cell(f, 3, 4, kGlyphs[' '], kBlack, kWhite);
    expect_cell(f, 3, 6, kGlyphs[' '], kBlack, kWhite);
    expect_cell(f, 2, 5, kGlyphs[' '], kBlack, kWhite);
    expect_cell(f, 4, 5, kGlyphs[' '], kBlack, kWhite);
    expect_cell(f, 25, 80, kGlyphs['x'], 0xFFFF5555, kWhite);
    expect_cell(f, 12, 40, kGlyphs[0xC9], 0xFFFFFF55, 0xFFAA0000);
}

TEST(ScreenPicture, PaletteChangesColourTheWholeScreenAndAlphaIsIgnored) {
    ScreenSnapshot s = black_on_white();
    // Set after the clear on purpose: cells hold palette numbers, not colours, so what is already
    // on the screen has to change too.
    s.screen.set_palette(1, 0x00123456);  // a transparent entry still shows its colour
    put(s, 2, 2, 'Q', 0x10);
    const Frame f = render_screen(s, true, nullptr);
    expect_cell(f, 2, 2, kGlyphs['Q'], kBlack, 0xFF123456);
    // This pixel lies in cell 19,76, which nothing has written since the clear.
    EXPECT_EQ(f.at(600, 300), 0xFF123456u);
}

TEST(ScreenPicture, CursorIsAnUnderlineInTheCellsForegroundOnlyWhenShown) {
    ScreenSnapshot s = black_on_white();
    // The cursor is placed on its own, as put() doesn't move it.
    s.screen.move_cursor(7, 2);
    put(s, 7, 2, 'a', 0x10);
    Glyph underlined = kGlyphs['a'];
    // The cursor fills the two lowest pixel rows across the cell's whole width; the rest of the
    // glyph stays visible above it.
    underlined[14] = underlined[15] = 0xFF;

    s.cursor_shown = false;
    expect_cell(render_screen(s, true, nullptr), 7, 2, kGlyphs['a'], kBlack, kWhite);
    s.cursor_shown = true;
    const Frame f = render_screen(s, true, nullptr);
    expect_cell(f, 7, 2, underlined, kBlack, kWhite);
    expect_cell(f, 7, 3, kGlyphs[' '], kBlack, kWhite);
    expect_cell(f, 7, 1, kGlyphs[' '], kBlack, kWhite);
}

TEST(ScreenPicture, BlinkingGlyphsHideInTheirOffPhaseAndOthersStay) {
    ScreenSnapshot s = black_on_white();
    put(s, 1, 1, 'B', 0x90);  // foreground 16: blinking black on white
    put(s, 1, 2, 'C', 0x10);
    EXPECT_TRUE(has_blinking(s.screen));
    // The second argument is the blink phase: true shows blinking glyphs, false hides them.
    expect_cell(render_screen(s, true, nullptr), 1, 1, kGlyphs['B'], kBlack, kWhite);
    const Frame off = render_screen(s, false, nullptr);
    // In the off phase the cell keeps its background, so it must look like a space and not like a
    // black hole.
    expect_cell(off, 1, 1, kGlyphs[' '], kBlack, kWhite);
    expect_cell(off, 1, 2, kGlyphs['C'], kBlack, kWhite);
    EXPECT_FALSE(has_blinking(black_on_white().screen));
}

TEST(Placement, WholeScalesCentredAndScaledDownBelowTheScreen) {
    struct Case {
        int w, h;
        Placement expected;
    };
    // From 640x400 up the scale is the smaller of w / 640 and h / 400, rounded down: 1279x800
    // gives 1, not 2, and the spare 639 pixels put x at 319. Below that the picture fills the
    // tighter direction and the other side is rounded to the nearest pixel: at 639x400 the height
    // is 639 * 5 / 8 = 399.375, so 399. The 1x1 case shows that neither side falls to zero.
    const Case cases[] = {
        {640, 400, {0, 0, 640, 400}},      {1280, 800, {0, 0, 1280, 800}},
        {1279, 800, {319, 200, 640, 400}}, {1400, 900, {60, 50, 1280, 800}},
        {1920, 1080, {320, 140, 1280, 800}}, {1920, 1200, {0, 0, 1920, 1200}},
        {2000, 500, {680, 50, 640, 400}},  // the height decides: aspect kept
        // Smaller than the screen in either direction: the largest 8:5 picture that fits.
        {500, 300, {10, 0, 480, 300}},     {320, 200, {0, 0, 320, 200}},
        {639, 400, {0, 0, 639, 399}},      {640, 399, {1, 0, 638, 399}},
        {400, 900, {0, 325, 400, 250}},    {1000, 300, {260, 0, 480, 300}},
        {1, 1, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        const Placement p = place_screen(c.w, c.h);
        EXPECT_EQ(p.x, c.expected.x) << c.w << "x" << c.h;
        EXPECT_EQ(p.y, c.expected.y) << c.w << "x" << c.h;
        EXPECT_EQ(p.width, c.expected.width) << c.w << "x" << c.h;
        EXPECT_EQ(p.height, c.expected.height) << c.w << "x" << c.h;
    }
}

// Past OpenGL's viewport limit the picture is placed as in a window of the
// limit's size, and centred in the whole window: never wider than the limit.
TEST(Placement, PastTheViewportLimitAsInAWindowOfTheLimitCentred) {
    struct Case {
        int w, h, max_w, max_h;
        Placement expected;
    };
    // The size comes from the window cut to the limit, the position from the whole window. For
    // 30000x20000 the cut width gives 16384 / 640 = 25 whole times, so 16000x10000, and x is
    // (30000 - 16000) / 2 = 7000. With a limit of 500 the height is 312.5, rounded to 313, and y
    // is (1000 - 313) / 2 = 343, rounded down.
    const Case cases[] = {
        {20000, 800, 16384, 16384, {9360, 0, 1280, 800}},       // the height decides, as without the limit
        {16384, 800, 16384, 16384, {7552, 0, 1280, 800}},
        {30000, 20000, 16384, 16384, {7000, 5000, 16000, 10000}},  // 25 times, not 46
        {2000, 1000, 500, 16384, {750, 343, 500, 313}},          // scaled down to the limit's width
        {1280, 800, 1280, 800, {0, 0, 1280, 800}},
    };
    for (const Case& c : cases) {
        const Placement p = place_screen(c.w, c.h, c.max_w, c.max_h);
        EXPECT_EQ(p.x, c.expected.x) << c.w << "x" << c.h;
        EXPECT_EQ(p.y, c.expected.y) << c.w << "x" << c.h;
        EXPECT_EQ(p.width, c.expected.width) << c.w << "x" << c.h;
        EXPECT_EQ(p.height, c.expected.height) << c.w << "x" << c.h;
    }
}

TEST(Placement, WindowPictureScalesEveryPixelIntoASquareBlock) {
    ScreenSnapshot s = black_on_white();
    put(s, 1, 1, 0xDB, 0x10);
    put(s, 25, 80, 0xDB, 0x1C);
    const Frame screen = render_screen(s, true, nullptr);
    // Here the scale is 2 and the 1280x800 picture starts at 60,50, the numbers used by the checks
    // below.
    const Frame w = render_window(screen, 1400, 900);
    ASSERT_EQ(w.width, 1400);
    ASSERT_EQ(w.height, 900);
    // Both steps are odd, so the samples fall on either half of the doubled pixels while checking
    // far fewer than all 1,260,000.
    for (int y = 0; y < 900; y += 7)
        for (int x = 0; x < 1400; x += 3) {
            const bool inside = x >= 60 && x < 1340 && y >= 50 && y < 850;
            ASSERT_EQ(w.at(x, y), inside ? screen.at((x - 60) / 2, (y - 50) / 2) : kBlack) << x << "," << y;
        }
    EXPECT_EQ(w.at(60, 50), kBlack);       // the block of cell 1,1
    EXPECT_EQ(w.at(60 + 15, 50 + 31), kBlack);
    EXPECT_EQ(w.at(60 + 16, 50), kWhite);  // cell 1,2 is blank
    // The picture's last pixel: 60 + 1280 - 1 and 50 + 800 - 1.
    EXPECT_EQ(w.at(1339, 849), 0xFFFF5555u);
    EXPECT_EQ(w.at(1340, 849), kBlack);    // the border
    // A window pixel maps back to the screen pixel it shows, and the middle of a
    // screen pixel lies on it.
    const Placement p = place_screen(1400, 900);
    // The right edge is exclusive: the picture covers x 60 to 1339.
    EXPECT_FALSE(p.contains(59, 50));
    EXPECT_FALSE(p.contains(1340, 50));
    EXPECT_EQ(p.screen_x(61), 0);
    // (849 - 50) / 2 is 399, the last screen row.
    EXPECT_EQ(p.screen_y(849), 399);
    // Screen pixel 3 covers window pixels 66 and 67. The middle is 60 + 3 * 2 + 1, so mapping it
    // back can't land on a neighbour.
    EXPECT_EQ(p.window_x(3), 60 + 7);
    EXPECT_EQ(p.screen_x(p.window_x(3)), 3);
}

// Every row and every column of the screen framed in blocks of four colours.
ScreenSnapshot framed_screen() {
    ScreenSnapshot s = black_on_white();
    // Entries 2 to 5 colour the top, bottom, left and right edges; attributes 0x12 to 0x15 below
    // pick them as foregrounds over the white entry 1.
    s.screen.set_palette(2, 0xFF0000FF);
    s.screen.set_palette(3, 0xFFFF0000);
    s.screen.set_palette(4, 0xFF00C000);
    s.screen.set_palette(5, 0xFFFF00FF);
    for (int c = 1; c <= 80; ++c) {
        put(s, 1, c, 0xDB, 0x12);
        put(s, 25, c, 0xDB, 0x13);
    }
    // Rows 1 and 25 are left to the loop above, so the corners belong to the top and bottom edges.
    for (int r = 2; r <= 24; ++r) {
        put(s, r, 1, 0xDB, 0x14);
        put(s, r, 80, 0xDB, 0x15);
    }
    return s;
}

TEST(Placement, SmallerWindowShowsTheWholeScreenScaledDownNeverCut) {
    const Frame screen = render_screen(framed_screen(), true, nullptr);
    // Each size is below 640x400 in at least one direction, some by a single pixel. Their shapes
    // leave borders at the sides, above and below, or none.
    for (const auto& [ww, wh] : {std::pair{500, 300}, {400, 250}, {333, 500}, {639, 400}, {640, 399}, {200, 125},
                                 {1000, 300}, {250, 700}}) {
        SCOPED_TRACE(std::to_string(ww) + "x" + std::to_string(wh));
        const Frame w = render_window(screen, ww, wh);
        ASSERT_EQ(w.width, ww);
        ASSERT_EQ(w.height, wh);
        // Worked out separately from the rendering, so the picture has to lie where place_screen()
        // says it does.
        const Placement p = place_screen(ww, wh);
        // Black around the picture, and its outermost pixels show the four edges'
        // colours unmixed, clear of the corners where two edges meet.
        for (int y = 0; y < wh; ++y)
            for (int x = 0; x < ww; ++x) {
                if (!p.contains(x, y)) {
                    ASSERT_EQ(w.at(x, y), kBlack) << x << "," << y;
                }
            }
        // Margin that keeps the edge checks off the corners: one scaled-down cell and two pixels
        // for rounding and mixing. At 500x300 the picture is 480x300, so a cell is 6 by 12 and the
        // margins are 8 and 14.
        const int cell_w = p.width / 80 + 2, cell_h = p.height / 25 + 2;
        for (int x = p.x + cell_w; x < p.x + p.width - cell_w; ++x) {
            ASSERT_EQ(w.at(x, p.y), 0xFF0000FFu) << "top, x " << x;
            ASSERT_EQ(w.at(x, p.y + p.height - 1), 0xFFFF0000u) << "bottom, x " << x;
        }
        for (int y = p.y + cell_h; y < p.y + p.height - cell_h; ++y) {
            ASSERT_EQ(w.at(p.x, y), 0xFF00C000u) << "left, y " << y;
            ASSERT_EQ(w.at(p.x + p.width - 1, y), 0xFFFF00FFu) << "right, y " << y;
        }
        // Averaging keeps the screen's overall colour: nothing dropped, nothing cut.
        auto mean_red = [](const Frame& f, int x0, int y0, int fw, int fh) {
            // Red channel only, summed over the given rectangle so that the black border is left
            // out.
            double sum = 0;
            for (int y = y0; y < y0 + fh; ++y)
                for (int x = x0; x < x0 + fw; ++x) sum += (f.at(x, y) >> 16) & 0xFF;
            return sum / (double(fw) * fh);
        };
        // The tolerance is one step on the 0 to 255 scale, which leaves room for rounding in each
        // pixel.
        EXPECT_NEAR(mean_red(w, p.x, p.y, p.width, p.height), mean_red(screen, 0, 0, 640, 400), 1.0);
    }
}

TEST(Placement, HalfSizeIsTheMeanOfEachTwoByTwoBlock) {
    ScreenSnapshot s = framed_screen();
    // Letters give many blocks that mix black and white; the frame and the blank middle alone
    // would mostly test flat colour.
    for (int c = 2; c <= 79; ++c) put(s, 12, c, static_cast<std::uint8_t>('A' + c % 26), 0x10);
    const Frame screen = render_screen(s, true, nullptr);
    const Frame half = scale_down(screen, 320, 200);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            // Alpha starts out full and takes no part in the averaging.
            std::uint32_t expected = 0xFF000000;
            for (int shift : {16, 8, 0}) {
                unsigned sum = 0;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx) sum += (screen.at(2 * x + dx, 2 * y + dy) >> shift) & 0xFF;
                // Adding 2 before dividing rounds to the nearest value: two white and two black
                // pixels sum to 510, and 512 / 4 is 128 where plain division would give 127.
                expected |= ((sum + 2) / 4) << shift;
            }
            ASSERT_EQ(half.at(x, y), expected) << x << "," << y;
        }
    // 320x200 has the screen's own 8:5 shape, so there is no border and the whole window must
    // equal the scaled picture.
    EXPECT_EQ(render_window(screen, 320, 200), half);
}

Dialog error_dialog() {
    return make_dialog(Dialog::Kind::YesNo, "Unhandled Error #6", "Line: 1302 (in main module)\nOverflow\nContinue?");
}

TEST(DialogPicture, TextSplitsIntoItsThreeLines) {
    const Dialog d = error_dialog();
    ASSERT_EQ(d.lines.size(), 3u);
    EXPECT_EQ(d.lines[0], "Line: 1302 (in main module)");
    EXPECT_EQ(d.lines[1], "Overflow");
    EXPECT_EQ(d.lines[2], "Continue?");
}

TEST(DialogPicture, LayoutIsCentredWithButtonsInsideTheBox) {
    const DialogLayout l = layout_dialog(error_dialog());
    // Exact centring without a division: the space left of the box equals the space right of it.
    EXPECT_EQ(l.box.x * 2 + l.box.w, 640);
    // An odd box height can't be centred exactly in 400 rows, so one pixel of difference is
    // allowed.
    EXPECT_LE(std::abs(l.box.y * 2 + l.box.h - 400), 1);
    // The first line has 27 characters of 8 pixels, so the box must be at least 216 wide.
    EXPECT_GE(l.box.w, 27 * 8);  // the widest line fits
    ASSERT_EQ(l.buttons.size(), 2u);
    EXPECT_EQ(l.buttons[0].which, DialogButton::Yes);
    EXPECT_EQ(l.buttons[1].which, DialogButton::No);
    for (const auto& b : l.buttons) {
        EXPECT_TRUE(l.box.contains(b.rect.x, b.rect.y));
        // A rectangle's last pixel is at x + w - 1; the far edge itself lies outside, which the
        // button checks below rely on as well.
        EXPECT_TRUE(l.box.contains(b.rect.x + b.rect.w - 1, b.rect.y + b.rect.h - 1));
        EXPECT_GE(b.rect.y, l.first_line_y + 3 * 16);  // below the text
    }
    EXPECT_LT(l.buttons[0].rect.x + l.buttons[0].rect.w, l.buttons[1].rect.x);
    const auto& yes = l.buttons[0].rect;
    EXPECT_EQ(button_at(l, yes.x, yes.y), DialogButton::Yes);
    EXPECT_EQ(button_at(l, yes.x + yes.w - 1, yes.y + yes.h - 1), DialogButton::Yes);
    // One pixel past the button's right edge must already miss.
    EXPECT_EQ(button_at(l, yes.x + yes.w, yes.y), DialogButton::None);
    EXPECT_EQ(button_at(l, l.buttons[1].rect.x + 5, l.buttons[1].rect.y + 5), DialogButton::No);
    EXPECT_EQ(button_at(l, l.box.x + 2, l.box.y + 2), DialogButton::None);

    const DialogLayout ok = layout_dialog(make_dialog(Dialog::Kind::Ok, "Critical Error #1", "Out of memory"));
    ASSERT_EQ(ok.buttons.size(), 1u);
    EXPECT_EQ(ok.buttons[0].which, DialogButton::Ok);
    EXPECT_EQ(ok.buttons[0].rect.x * 2 + ok.buttons[0].rect.w, 640);
}

TEST(DialogPicture, DrawsOverTheScreenAndLeavesTheRestAsItWas) {
    ScreenSnapshot s = black_on_white();
    // A black bar across row 12 gives the part outside the dialog both colours, so that damage to
    // either can be seen.
    for (int c = 1; c <= 80; ++c) put(s, 12, c, 0xDB, 0x10);
    const Dialog d = error_dialog();
    const Frame plain = render_screen(s, true, nullptr);
    const Frame over = render_screen(s, true, &d);
    const DialogLayout l = layout_dialog(d);
    EXPECT_EQ(over.at(l.title.x + 1, l.title.y + 1), 0xFF0000AAu);  // the caption bar
    EXPECT_EQ(over.at(l.box.x, l.box.y), kBlack);                   // the frame
    EXPECT_EQ(over.at(l.box.x + 3, l.first_line_y + 20), kGrey);    // the body
    // The caption's and the lines' glyphs are there: the first line's "L" at its place.
    const Glyph& L = kGlyphs['L'];
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(over.at(l.text_x + x, l.first_line_y + y), (L[y] & (0x80 >> x)) ? kBlack : kGrey);
    // Outside the box and its shadow the screen is untouched.
    for (int y = 0; y < 400; y += 5)
        for (int x = 0; x < 640; x += 5) {
            // The shadow reaches 6 pixels past the right and bottom edges and not at all past the
            // left and top, where even the pixel next to the box must be unchanged.
            const bool covered = x >= l.box.x && x < l.box.x + l.box.w + 6 && y >= l.box.y && y < l.box.y + l.box.h + 6;
            if (!covered) {
                ASSERT_EQ(over.at(x, y), plain.at(x, y)) << x << "," << y;
            }
        }
    EXPECT_NE(over, plain);
}

TEST(DialogKeys, YesNoAndOk) {
    using K = Dialog::Kind;
    // Enter stands for Yes and Esc for No, and letters count in either case.
    for (int k : {int('y'), int('Y'), 13}) EXPECT_EQ(dialog_key(K::YesNo, static_cast<unsigned char>(k)), DialogButton::Yes) << k;
    for (int k : {int('n'), int('N'), 27}) EXPECT_EQ(dialog_key(K::YesNo, static_cast<unsigned char>(k)), DialogButton::No) << k;
    // An unmatched key gives no button at all. Space and "o" are in this list because they answer
    // only the Ok dialog.
    for (int k : {int('x'), int(' '), int('o'), 9}) EXPECT_FALSE(dialog_key(K::YesNo, static_cast<unsigned char>(k))) << k;
    for (int k : {13, 27, int(' '), int('o'), int('O')}) EXPECT_EQ(dialog_key(K::Ok, static_cast<unsigned char>(k)), DialogButton::Ok) << k;
    for (int k : {'y', 'n', 'x'}) EXPECT_FALSE(dialog_key(K::Ok, static_cast<unsigned char>(k))) << k;
}

TEST(Ppm, WritesAndReadsBackExactly) {
    Frame f(3, 2);
    // Row by row, three pixels each. All have full alpha because PPM stores only red, green and
    // blue, so any other alpha couldn't come back equal.
    f.pixels = {0xFF010203, 0xFFFFFFFF, 0xFF000000, 0xFFAA5500, 0xFF123456, 0xFFFEDCBA};
    const std::string path = (std::filesystem::temp_directory_path() / "taccard_frame_test.ppm").string();
    ASSERT_TRUE(write_ppm(path, f));
    const auto back = read_ppm(path);
    // Removed before the result is checked, so a failed read doesn't leave the file behind.
    std::remove(path.c_str());
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, f);
    // The header is 3 + 4 + 4 = 11 bytes; the pixel data starts right after it, red first.
    EXPECT_EQ(to_ppm(f).substr(0, 11), "P6\n3 2\n255\n");
    EXPECT_EQ(to_ppm(f).substr(11, 3), std::string("\x01\x02\x03", 3));
}

TEST(Compare, CountsDifferencesAndFindsTheFirst) {
    Frame a(4, 4, kWhite), b(4, 4, kWhite);
    EXPECT_EQ(compare_frames(a, b).pixels, 0u);
    b.at(2, 1) = kBlack;
    b.at(0, 3) = kBlack;
    const auto d = compare_frames(a, b);
    EXPECT_EQ(d.pixels, 2u);
    EXPECT_EQ(d.x, 2);
    // First means in reading order: 2,1 comes before 0,3 because its row is higher up, although
    // its x is larger.
    EXPECT_EQ(d.y, 1);
    // Frames of unequal size count as wholly different: 20 is the area of the 4 by 5 frame, not
    // the 16 of the other.
    EXPECT_EQ(compare_frames(a, Frame(4, 5)).pixels, 20u);
}

}  // namespace
}  // namespace taccard
