// The card file's closing paragraphs: the vehicle summary, the breaking,
// justifying and framing of a text, and the boxes as they land in the file.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/card_file.h"
#include "app/card_paragraphs.h"
#include "tests/unit/card_file_io.h"
#include "tests/unit/card_fixture.h"

namespace taccard {
namespace {

using testing::CardFixture;
using testing::FixtureVehicle;
using testing::utf8_of;

// A framed line: its 69 text columns between "│ " and " │".
std::string framed(const std::string& text) {
    // Counts bytes, which works because CP437 has one byte per character; with two bytes of frame
    // on each side the line comes to 73. A wrong length is reported as a mistake in the test's own
    // expectation and does not stop the test.
    EXPECT_EQ(text.size(), 69u) << "a test's own line is not 69 characters: [" << text << "]";
    return std::string("│ "_cp437) + text + std::string(" │"_cp437);
}
// A last line: its text filled up with blanks to 69 columns.
std::string framed_last(std::string text) {
    text.resize(69, ' ');
    return framed(text);
}
std::string blanks(std::size_t n) { return std::string(n, ' '); }
std::string repeated(const std::string& piece, std::size_t times) {
    std::string s;
    for (std::size_t i = 0; i < times; ++i) s += piece;
    return s;
}

// The brackets make trailing blanks visible in a failure message, and the frame is turned from
// CP437 into UTF-8 so that it can be read there.
std::string shown(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += "\n  [" + utf8_of(l) + "]";
    return out;
}

// A pass goes from left to right and doubles each blank it meets, those added by earlier passes
// included, until the line has 70 characters. The two blanks of "abc def " grow to 4, 8, 16, 32
// and 64, and with the six letters that makes 70. The blank at the end counts as a gap like the
// other one.
TEST(Paragraph, JustifyDoublesBlanksFromTheLeftPassAfterPass) {
    struct Case {
        const char* what;
        std::string line, justified;
    } cases[] = {
        // 62 blanks to add: passes of 2, 4, 8, 16 and 32.
        {"eight characters", "abc def ", "abc" + blanks(32) + "def" + blanks(32)},
        {"seventy characters stay as they are", repeated("word ", 14), repeated("word ", 14)},
        // 60 characters with 10 blanks: one pass doubles all ten.
        {"one pass", repeated("abcde ", 10), repeated("abcde  ", 10)},
        // 66 characters with 11 blanks: the first four are doubled.
        {"the gaps on the left grow first", repeated("abcde ", 11),
         repeated("abcde  ", 4) + repeated("abcde ", 7)},
        {"a line without a blank is left as it is", std::string(30, 'x'), std::string(30, 'x')},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(justify_line(c.line), c.justified) << c.what;
        // Only a line with a blank can grow; the run of 30 x's stays at 30 and would fail the
        // length check.
        if (c.line.find(' ') != std::string::npos) {
            EXPECT_EQ(justify_line(c.line).size(), 70u) << c.what;
        }
    }
}

// Each line loses its last character before it is framed: the blank it was broken at, or on the
// final line whatever ends the text. The final line is filled with blanks instead of being
// justified. In the run of 300 Y four lines take 69 each, 276 together, and the 24 left over stand
// on the last line once its closing blank is cut.
TEST(Paragraph, BoxedLines) {
    // 13 times 5 characters plus 4; one more character makes it a full line of 70.
    const std::string words14 = repeated("word ", 13) + "word";  // 69 characters
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"a short text loses its last character and is filled to 69", "Short text.", {framed_last("Short text")}},
        {"a short text is not justified", "a b c d.", {framed_last("a b c d")}},
        {"70 characters are one line", words14 + ".", {framed(words14)}},
        {"70 characters ending in a blank fill the 69 columns exactly", words14 + " ", {framed(words14)}},
        {"a line broken at a blank in position 70 is not changed and loses that blank",
         words14 + " end.", {framed(words14), framed_last("end")}},
        {"two blanks at a break: the next line starts with a blank", words14 + "  next.",
         {framed(words14), framed_last(" next")}},
        {"the eight-character line: the words 32 blanks apart, 31 after the cut",
         "abc def " + std::string(65, 'X') + ".",
         {framed("abc" + blanks(32) + "def" + blanks(31)), framed_last(std::string(65, 'X'))}},
        {"the break goes back to the last blank before position 70",
         repeated("abcde ", 11) + "abcdefgh end.",
         {framed(repeated("abcde  ", 4) + repeated("abcde ", 6) + "abcde"), framed_last("abcdefgh end")}},
        // A run without a blank: 69 characters and a blank of the break's own, which the cut removes.
        {"a run of 70 without a blank", std::string(70, 'X') + " end.",
         {framed(std::string(69, 'X')), framed_last("X end")}},
        {"a run of 300 without a blank", std::string(300, 'Y') + " ",
         {framed(std::string(69, 'Y')), framed(std::string(69, 'Y')), framed(std::string(69, 'Y')),
          framed(std::string(69, 'Y')), framed_last(std::string(24, 'Y'))}},
        // Its first character a blank, the line is that blank alone, justified to blanks.
        {"a run after a leading blank", " " + std::string(100, 'Z') + " ",
         {framed(blanks(69)), framed(std::string(69, 'Z')), framed_last(std::string(31, 'Z'))}},
        {"a run of exactly 70 alone is one line", std::string(70, 'Q'), {framed(std::string(69, 'Q'))}},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> lines = boxed_paragraph_lines(c.text);
        EXPECT_EQ(lines, c.lines) << c.what << shown(lines);
        for (const std::string& l : lines) EXPECT_EQ(l.size(), 73u) << c.what;
    }
}

// Words of 1 to 12 letters, one blank apart, about `length` characters, ending in a blank.
std::string ordinary_text(std::size_t length) {
    std::string text;
    // The fixed seed gives the same words on each run, so a failure can be repeated. Unsigned
    // multiplication wraps round by definition, so the overflow is harmless.
    unsigned seed = 12345;
    // A word adds at most 12 letters and a blank, so a request for 20000 gives between 20000 and
    // 20012 characters.
    while (text.size() < length) {
        seed = seed * 1103515245u + 12345u;
        // The length comes from the upper bits because the low bits of such a generator repeat
        // after short periods; a remainder of 0 to 11 becomes 1 to 12 letters.
        const std::size_t letters = 1 + (seed >> 16) % 12;
        for (std::size_t i = 0; i < letters; ++i) text += static_cast<char>('a' + (seed >> (i % 16)) % 26);
        text += ' ';
    }
    return text;
}

// Reading with >> skips runs of blanks of whatever width, so a justified text and its original
// give the same list.
std::vector<std::string> words_of(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

TEST(Paragraph, ATextOf20000CharactersIsBoxedWholeWithItsWordsInOrder) {
    const std::string text = ordinary_text(20000);
    ASSERT_GE(text.size(), 20000u);
    // These are the lines before justifying and cutting, so joined they can be compared with the
    // text itself. The two are equal because no word exceeds 12 letters: a blank is found within
    // each 70 characters, and the break need not add one of its own as it does in a long run.
    const std::vector<std::string> broken = wrap_paragraph(text);
    std::string joined;
    for (std::size_t i = 0; i < broken.size(); ++i) {
        EXPECT_LE(broken[i].size(), 70u) << "line " << i;
        // The last line ends where the text ends, so only the lines before it must end in the
        // blank they were broken at.
        if (i + 1 < broken.size()) {
            EXPECT_EQ(broken[i].back(), ' ') << "line " << i;
        }
        joined += broken[i];
    }
    EXPECT_EQ(joined, text);

    const std::vector<std::string> lines = boxed_paragraph_lines(text);
    // At most 70 characters go on a line, so 20000 of them need at least 286 lines.
    EXPECT_GT(lines.size(), 101u);
    EXPECT_EQ(lines.size(), broken.size());
    const std::string left = std::string("│ "_cp437), right = std::string(" │"_cp437);
    std::string content;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ASSERT_EQ(lines[i].size(), 73u) << "line " << i;
        EXPECT_EQ(lines[i].substr(0, 2), left) << "line " << i;
        EXPECT_EQ(lines[i].substr(71), right) << "line " << i;
        // The added blank stands for the one cut off at the line's end; without it the last word
        // of a line would run into the first word of the next.
        content += lines[i].substr(2, 69) + " ";
    }
    EXPECT_EQ(words_of(content), words_of(text));
}

// The summary's fields of the fixture vehicle; the defaults are a T-34-85's.
struct Summary {
    float fuel = 590;
    std::string fuel_types = "D,A";
    float weight = 33, load = 0.5f, crew = 4, passengers = 0, maintenance = 2;
    // Radiation starts as "4" because that value leaves its item out of the summary, while an
    // empty string would still write one.
    std::string stabilisation, night_vision, radiation = "4", description;
};

// To be called once the fixture is built: its constructor has already put a crew and passengers in
// slot 1, and these values replace them.
void put_summary(ProgramState& s, const Summary& m) {
    VehicleTables& t = s.vehicles;
    t.fuel_capacity.set(1, m.fuel);
    t.fuel_types.set(1, m.fuel_types);
    t.weight.set(1, m.weight);
    t.cargo_load.set(1, m.load);
    t.crew.set(1, m.crew);
    t.passengers.set(1, m.passengers);
    t.maintenance.set(1, m.maintenance);
    t.stabilisation.set(1, m.stabilisation);
    t.night_vision.set(1, m.night_vision);
    t.radiation.set(1, m.radiation);
    t.description.set(1, m.description);
}

// Each call builds a new fixture, so nothing of an earlier case remains in the tables, and each
// text is checked for a pending error.
std::string summary_of(const Summary& m) {
    CardFixture f;
    put_summary(f.s(), m);
    const std::string text = vehicle_summary_text(f.p);
    EXPECT_EQ(f.t.con.pending_error(), 0);
    return text;
}

// Crew and maintenance are written even when 0, passengers only when there are some, and a load
// only above 0. Weight and load drop out together for weight 1 with load 2, but weight 1 with load
// 3, or load 2 with weight 5, keeps both. Radiation is compared as a whole string, so "44" is
// written although it contains "4". A fraction prints without its leading zero, 0.5 as .5. The
// text ends in a blank, which the box later cuts.
TEST(Summary, ItsPieces) {
    using Change = std::function<void(Summary&)>;
    struct Case {
        const char* what;
        Change change;
        std::string text;
    } cases[] = {
        {"weight and load", [](Summary&) {}, "Fuel 590 l D,A,  Weight: 33 t. Load: .5 t. Crew: 4. Maintenance: 2. "},
        {"weight 1 with load 2 leaves both out",
         [](Summary& m) {
             m.weight = 1;
             m.load = 2;
         },
         "Fuel 590 l D,A,  Crew: 4. Maintenance: 2. "},
        {"weight 1 with load 3",
         [](Summary& m) {
             m.weight = 1;
             m.load = 3;
         },
         "Fuel 590 l D,A,  Weight: 1 t. Load: 3 t. Crew: 4. Maintenance: 2. "},
        {"load 2 with weight 5",
         [](Summary& m) {
             m.weight = 5;
             m.load = 2;
         },
         "Fuel 590 l D,A,  Weight: 5 t. Load: 2 t. Crew: 4. Maintenance: 2. "},
        {"weight 1 with no load",
         [](Summary& m) {
             m.weight = 1;
             m.load = 0;
         },
         "Fuel 590 l D,A,  Weight: 1 t. Crew: 4. Maintenance: 2. "},
        {"load 0: no load item", [](Summary& m) { m.load = 0; },
         "Fuel 590 l D,A,  Weight: 33 t. Crew: 4. Maintenance: 2. "},
        {"a negative load: no load item", [](Summary& m) { m.load = -1; },
         "Fuel 590 l D,A,  Weight: 33 t. Crew: 4. Maintenance: 2. "},
        {"passengers", [](Summary& m) { m.passengers = 6; },
         "Fuel 590 l D,A,  Weight: 33 t. Load: .5 t. Crew: 4. Passenger: 6. Maintenance: 2. "},
        {"radiation \"4\" writes nothing", [](Summary& m) { m.radiation = "4"; },
         "Fuel 590 l D,A,  Weight: 33 t. Load: .5 t. Crew: 4. Maintenance: 2. "},
        {"an empty radiation", [](Summary& m) { m.radiation = ""; },
         "Fuel 590 l D,A,  Weight: 33 t. Load: .5 t. Crew: 4. Maintenance: 2. Radiation . "},
        {"radiation \"44\" is not \"4\"", [](Summary& m) { m.radiation = "44"; },
         "Fuel 590 l D,A,  Weight: 33 t. Load: .5 t. Crew: 4. Maintenance: 2. Radiation 44. "},
        {"stabilisation and night vision",
         [](Summary& m) {
             m.stabilisation = "No stabilisation, -2 for firing on the move.";
             m.night_vision = "Active IR";
         },
         "Fuel 590 l D,A,  Weight: 33 t. Load: .5 t. Crew: 4. Maintenance: 2. No stabilisation, -2 for firing on "
         "the move. Night Vision : Active IR. "},
        {"no crew, no maintenance",
         [](Summary& m) {
             m.crew = 0;
             m.maintenance = 0;
         },
         "Fuel 590 l D,A,  Weight: 33 t. Load: .5 t. Crew: 0. Maintenance: 0. "},
    };
    for (const Case& c : cases) {
        Summary m;
        // The case starts from the defaults, so its function names only the fields that differ.
        c.change(m);
        EXPECT_EQ(summary_of(m), c.text) << c.what;
    }
}

Summary worked_example() {
    Summary m;
    m.fuel = 1900;
    m.fuel_types = "D,G,AvG,A";
    m.weight = 63;
    m.load = 0.7f;
    m.crew = 4;
    m.passengers = 0;
    m.maintenance = 5;
    m.stabilisation = "Good stabilisation, no negative DM for firing on the move.";
    m.night_vision = "Passive IR/thermal";
    m.radiation = "Shielded";
    return m;
}

TEST(Summary, TheWorkedSummaryAndItsBox) {
    const std::string text = summary_of(worked_example());
    EXPECT_EQ(text,
              "Fuel 1900 l D,G,AvG,A,  Weight: 63 t. Load: .7 t. Crew: 4. Maintenance: 5. Good stabilisation, no "
              "negative DM for firing on the move. Night Vision : Passive IR/thermal. Radiation Shielded. ");
    // 59 + 69 + 61: the three broken lines add up to the whole text, so breaking loses nothing.
    // The last keeps 60 characters once its closing blank is cut, and nine blanks fill it to 69.
    EXPECT_EQ(text.size(), 189u);
    // Broken after 59 characters, whose 11 blanks go to the first 11 of its 13 blanks;
    // then after 69, whose one blank goes after "Maintenance:"; the last line is 61.
    const std::vector<std::string> expected = {
        framed("Fuel  1900  l  D,G,AvG,A,    Weight:  63  t.  Load:  .7  t.  Crew: 4."),
        framed("Maintenance:  5. Good stabilisation, no negative DM for firing on the"),
        framed("move. Night Vision : Passive IR/thermal. Radiation Shielded." + blanks(9)),
    };
    const std::vector<std::string> lines = boxed_paragraph_lines(text);
    EXPECT_EQ(lines, expected) << shown(lines);
}

// The paragraphs written to the card file, then the closing, the key wait and the restart.
std::vector<std::string> closing_of(const Summary& m) {
    // The one scripted key is for the wait that follows the closing of the file.
    testing::OpenCardFile c({}, "x");
    put_summary(c.card.s(), m);
    // The function leaves by throwing RestartRequest, so the state is checked and the lines are
    // collected only after the throw has been caught.
    EXPECT_THROW(write_paragraphs_and_close(c.card.p), RestartRequest);
    EXPECT_TRUE(c.card.t.host.finished()) << "the key wait took its key";
    EXPECT_EQ(c.card.t.out.str(), "") << "no dialog";
    EXPECT_EQ(c.card.s().card_file_number, 0) << "the restart clears the state";
    return c.lines();
}

TEST(CardFileParagraphs, TheSummaryBoxAndTheDescriptionBoxFromSixCharacters) {
    // Two corners and 71 strokes make 73 characters, the width of a framed line.
    const std::string top = std::string("┌"_cp437) + repeated(std::string("─"_cp437), 71) + std::string("┐"_cp437);
    const std::string bottom = std::string("└"_cp437) + repeated(std::string("─"_cp437), 71) + std::string("┘"_cp437);
    const std::vector<std::string> summary_box = {
        top,
        framed("Fuel  1900  l  D,G,AvG,A,    Weight:  63  t.  Load:  .7  t.  Crew: 4."),
        framed("Maintenance:  5. Good stabilisation, no negative DM for firing on the"),
        framed("move. Night Vision : Passive IR/thermal. Radiation Shielded." + blanks(9)),
        bottom,
    };
    struct Case {
        const char* what;
        std::string description;
        // Empty where no box is expected. The length is judged before the last character is cut:
        // "Lights" has six and gets a box reading "Light", while "Light" itself gets none.
        std::vector<std::string> description_box;
    } cases[] = {
        {"no description", "", {}},
        {"5 characters get no box", "Light", {}},
        {"6 characters get a box of one line", "Lights", {top, framed_last("Light"), bottom}},
        {"a description of two lines", repeated("word ", 14) + "end.",
         {top, framed(repeated("word ", 13) + "word"), framed_last("end"), bottom}},
    };
    for (const Case& c : cases) {
        Summary m = worked_example();
        m.description = c.description;
        std::vector<std::string> expected = summary_box;
        // The description's box follows the summary's directly. Whole vectors are compared, so an
        // extra line between or after the boxes would fail the test.
        expected.insert(expected.end(), c.description_box.begin(), c.description_box.end());
        const std::vector<std::string> lines = closing_of(m);
        EXPECT_EQ(lines, expected) << c.what << shown(lines);
    }
}

}  // namespace
}  // namespace taccard
