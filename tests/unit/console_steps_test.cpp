#include "console/steps.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "console/cp437.h"
#include "tests/unit/test_console.h"

namespace taccard {
namespace {

using testing::TestConsole;

std::string row_start(const TestConsole& t, int row, std::size_t n) { return t.row_bytes(row).substr(0, n); }

TEST(ScreenStep, ItemsMoveToANewLineWherePicturesAndRulesDoNot) {
    // From column 75 a 9-byte item starts a new row; an 8-place picture fills the
    // row to column 80 and wraps inside its text; a rule of 9 pieces fills the row and
    // goes on, one piece at a time, on the next.
    struct Case {
        const char* what;
        void (*write)(ScreenStep&);
        std::string row1_end;  // columns 75 to 80 of row 1
        std::string row2;      // the start of row 2
    } cases[] = {
        {"item", [](ScreenStep& s) { s.item("123456789"); }, "      ", "123456789"},
        {"picture", [](ScreenStep& s) { s.picture("########", {12345678.0f}); }, "123456", "78 "},
        {"rule", [](ScreenStep& s) { s.rule("=", 9); }, "======", "===   "},
        {"blanks then item", [](ScreenStep& s) { s.blanks(2).item("abcd"); }, "  abcd", "      "},
    };
    for (const Case& c : cases) {
        TestConsole t;
        ScreenStep step(t.con);
        step.at(1, 75);
        c.write(step);
        step.end(1);
        EXPECT_EQ(t.row_bytes(1).substr(74), c.row1_end) << c.what;
        EXPECT_EQ(row_start(t, 2, c.row2.size()), c.row2) << c.what;
    }
}

TEST(ScreenStep, BlanksBelowZeroAreNoneAndLineEndsEndTheRow) {
    TestConsole t;
    ScreenStep(t.con).at(3, 10).item("a").blanks(-3).item("b").blanks(2).item("c").line_end().item("d").end(1);
    EXPECT_EQ(t.row_bytes(3).substr(9, 5), "ab  c");
    EXPECT_EQ(row_start(t, 4, 2), "d ");
    EXPECT_EQ(t.con.screen().col(), 2);
}

TEST(ScreenStep, NumbersAnd16BitItemsCarryTheirBlank) {
    TestConsole t;
    ScreenStep(t.con).number(2.5f).number(-3).int16(41.5f).int16(-7).item("|").end(1);
    EXPECT_EQ(row_start(t, 1, 16), " 2.5 -3  42 -7 |");
}

TEST(ScreenStep, AFailureStopsTheStepAndItsHookNamesIt) {
    // at(26, 1) is outside the screen: error 5; nothing after it prints.
    TestConsole t("{YES}");
    ScreenStep(t.con).item("shown").at(26, 1).item("lost").line_end().end(812);
    EXPECT_EQ(row_start(t, 1, 9), "shown    ");
    EXPECT_NE(t.out.str().find("Unhandled Error #5\nLine: 812 (in main module)\nIllegal function call\n"),
              std::string::npos);
    EXPECT_EQ(t.con.pending_error(), 0);
}

TEST(ScreenStep, Cp437LiteralsPrintTheirBytes) {
    TestConsole t;
    ScreenStep(t.con).item("┌─┐"_cp437).end(1);
    EXPECT_EQ(t.row(1).substr(0, 9), "┌─┐");
    EXPECT_EQ(row_start(t, 1, 3), "\xDA\xC4\xBF");
}

TEST(StepEnds, AStepWithoutItsEndStopsTheProgramNamingWhereItWasBegun) {
#ifndef TACCARD_CHECK_STEP_ENDS
    GTEST_SKIP() << "this build does not check the ends of steps: only Debug and sanitizer builds do";
#else
    const auto begun_at = [](int line) {
        return "begun at [^ ]*console_steps_test\\.cpp:" + std::to_string(line) + " ";
    };
    const int screen_line = __LINE__ + 1;
    const auto screen_step_without_end = [] { TestConsole t; ScreenStep(t.con).item("lost").line_end(); };
    EXPECT_DEATH(screen_step_without_end(), "a screen step " + begun_at(screen_line) + ".*without its end\\(\\)");
    const int file_line = __LINE__ + 1;
    const auto file_step_without_end = [] { TestConsole t; FileStep(t.con, 1).text("lost").line_end(); };
    EXPECT_DEATH(file_step_without_end(), "a file step " + begun_at(file_line));
    // A restart, the end of the run and the end of a key script are thrown through
    // steps that never reach their end: no fault.
    EXPECT_EXIT(
        {
            try {
                TestConsole t;
                ScreenStep step(t.con);
                step.item("left");
                throw RestartRequest{};
            } catch (const RestartRequest&) {
            }
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
#endif
}

class FileStepTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("taccard-steps-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::create_directories(dir);
        path = (dir / "card.txt").string();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string contents() const {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static inline int counter = 0;
    std::filesystem::path dir;
    std::string path;
};

TEST_F(FileStepTest, TextsPlainBlankRunsPicturesRulesAndCrLf) {
    TestConsole t;
    t.con.set_cursor(1, 75);  // the screen's cursor has no say in a file's blank runs
    t.con.open_file(path, 1);
    FileStep(t.con, 1).text("│ "_cp437).blanks(10).picture("│#### "_cp437, {12.5f}).rule("─"_cp437, 3).blanks(-2).line_end().end(1);
    FileStep(t.con, 1).line_end().end(2);
    t.con.close_file(1);
    EXPECT_EQ(contents(), "\xB3 " + std::string(10, ' ') + "\xB3  13 \xC4\xC4\xC4\r\n\r\n");
    // After the file step, blank runs on the screen take the screen form again.
    EXPECT_EQ(t.con.space_string(10), "\r" + std::string(4, ' '));
}

TEST_F(FileStepTest, WritingToAFileThatIsNotOpenIsError52ForEachStep) {
    TestConsole t("{YES}{YES}");
    FileStep(t.con, 1).text("a").line_end().end(1001);
    FileStep(t.con, 1).line_end().end(1002);
    const std::string out = t.out.str();
    EXPECT_NE(out.find("Line: 1001 (in main module)\nBad file name or number\n"), std::string::npos);
    EXPECT_NE(out.find("Line: 1002 (in main module)\nBad file name or number\n"), std::string::npos);
}

}  // namespace
}  // namespace taccard
