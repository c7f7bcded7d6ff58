#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>

#include "console/tables.h"
#include "tests/unit/child_process.h"
#include "tests/unit/test_console.h"

namespace taccard {
namespace {

using testing::TestConsole;

TEST(Errors, TheFirstErrorOfAStepWinsAndTheDialogComesAtItsEnd) {
    TestConsole t("{YES}");
    t.con.raise_error(9);
    t.con.raise_error(6);
    EXPECT_EQ(t.con.pending_error(), 9);
    t.con.statement_hook(42);
    EXPECT_EQ(t.out.str(),
              "--- dialog ---\nUnhandled Error #9\nLine: 42 (in main module)\nSubscript out of range\nContinue?\nYes\n");
    EXPECT_EQ(t.con.pending_error(), 0);
}

TEST(Errors, NoEndsTheRun) {
    TestConsole t("{NO}");
    t.con.raise_error(6);
    EXPECT_THROW(t.con.statement_hook(7), RunEnded);
    EXPECT_NE(t.out.str().find("Unhandled Error #6\nLine: 7 (in main module)\nOverflow\nContinue?\nNo\n"),
              std::string::npos);
}

TEST(Errors, AFailingItemStopsTheRestOfItsPrintStep) {
    // The first item shows, the second fails, neither its line end nor later items print;
    // after Yes the next step goes on on the same row.
    TestConsole t("{YES}");
    t.con.print_item("first ");
    t.con.print_item(t.con.int16_to_text(t.con.to_int16(40000)));
    t.con.print_item("lost");
    t.con.end_line();
    t.con.statement_hook(1);
    t.con.print_item("next");
    EXPECT_EQ(t.row(1).substr(0, 12), "first next  ");
    EXPECT_EQ(t.con.screen().row(), 1);
}

TEST(Errors, OperationsGiveNothingWhileAnErrorIsPending) {
    TestConsole t;
    t.con.raise_error(5);
    EXPECT_EQ(t.con.upper_case("abc"), "");
    EXPECT_EQ(t.con.left_part("abc", 2), "");
    EXPECT_EQ(t.con.first_char_code("a"), 0);
    EXPECT_EQ(t.con.read_key(), "");
    EXPECT_EQ(t.con.single_to_text(1), "");
    t.con.print_text("x", true);
    EXPECT_EQ(t.con.screen().col(), 1);
    EXPECT_EQ(t.con.screen().cell(1, 1).ch, ' ');
}

TEST(Conversions, RoundingToAnIndexAndTo16Bits) {
    EXPECT_EQ(Console::round_even(2.5f), 2);
    EXPECT_EQ(Console::round_even(3.5f), 4);
    EXPECT_EQ(Console::round_even(-2.5f), -2);
    EXPECT_EQ(Console::round_even(0.5f), 0);
    struct Case {
        float x;
        int expected;
        int error;
    };
    for (const Case k : {Case{1.5f, 2, 0}, Case{0.5f, 0, 0}, Case{-32768.5f, -32768, 0}, Case{32767.49f, 32767, 0},
                         Case{32767.5f, 0, 6}, Case{-32769, 0, 6}, Case{84, 84, 0}}) {
        TestConsole t;
        EXPECT_EQ(t.con.to_int16(k.x), k.expected) << k.x;
        EXPECT_EQ(t.con.pending_error(), k.error) << k.x;
    }
}

TEST(Tables, BadIndexRaisesError9GivesElement0AndStoresNothing) {
    TestConsole t("{YES}");
    NumberTable table(t.con, 3);
    table.set(0, 7);
    table.set(3, 4);
    EXPECT_EQ(table.get(2.5f), 0);  // 2.5 rounds to 2
    EXPECT_EQ(table.get(3), 4);
    EXPECT_EQ(t.con.pending_error(), 0);
    EXPECT_EQ(table.get(4), 7);
    EXPECT_EQ(t.con.pending_error(), 9);
    table.set(1, 5);  // nothing is stored while the error is pending
    t.con.statement_hook(1);
    EXPECT_EQ(table.get(1), 0);
    table.set(1, 5);
    EXPECT_EQ(table.get(1), 5);
}

TEST(TextOperations, PartsCodesAndNumbers) {
    TestConsole t;
    Console& c = t.con;
    EXPECT_EQ(c.upper_case("t-72 k\x94nig"), "T-72 K\x94NIG");
    EXPECT_EQ(c.left_part("abc", -1), "");
    EXPECT_EQ(c.left_part("abc", 5), "abc");
    EXPECT_EQ(c.right_part("abc", 2), "bc");
    EXPECT_EQ(c.right_part("abc", 9), "abc");
    EXPECT_EQ(c.middle_part("abcdef", 2, 3), "bcd");
    EXPECT_EQ(c.middle_part("abcdef", 0, 3), "ab");
    EXPECT_EQ(c.middle_part("abcdef", -1, 3), "a");
    EXPECT_EQ(c.middle_part("abcdef", 7, 3), "");
    EXPECT_EQ(c.middle_part("abcdef", 5, 9), "ef");
    EXPECT_EQ(c.char_string(65), "A");
    EXPECT_EQ(c.first_char_code(std::string("\0\x48", 2)), 0);
    EXPECT_EQ(c.first_char_code("\x94"), 0x94);
    EXPECT_TRUE(Console::strings_equal("Ab", "Ab"));
    EXPECT_TRUE(Console::strings_differ("Ab", "AB"));
    EXPECT_EQ(c.pending_error(), 0);
    EXPECT_EQ(c.char_string(256), "");
    EXPECT_EQ(c.pending_error(), 5);
    TestConsole u;
    EXPECT_EQ(u.con.first_char_code(""), 0);
    EXPECT_EQ(u.con.pending_error(), 5);
    TestConsole v;
    EXPECT_EQ(v.con.square_root(2.0), std::sqrt(2.0));
    EXPECT_EQ(v.con.square_root(-1.0), 0);
    EXPECT_EQ(v.con.pending_error(), 5);
}

class CardFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("taccard-files-" + std::to_string(::getpid()) + "-" +
                                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
        std::filesystem::remove_all(dir);
    }
    static std::string read(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::filesystem::path dir;
};

TEST_F(CardFile, TheFileTakesItsNameWhenItIsClosed) {
    const auto path = dir / "T-34-85 ASGQM.DOC";
    std::ofstream(path) << "earlier contents";
    TestConsole t;
    t.con.open_file(path.string(), 1);
    t.con.print_to_file(1, "\xC9\xCD", false);
    t.con.print_to_file(1, "x", true);
    // Until the close the name holds the earlier file, and the new one is written beside it.
    EXPECT_EQ(read(path), "earlier contents");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 2);
    EXPECT_TRUE(t.con.close_file(1));
    EXPECT_FALSE(t.con.close_file(1));  // closing a closed file is no error
    EXPECT_EQ(t.con.pending_error(), 0);
    EXPECT_EQ(read(path), "\xC9\xCDx\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
}

TEST_F(CardFile, AFailedOpenGivesItsCauseAndTheFileIsNotAttemptedFurther) {
    std::filesystem::create_directory(dir / "a folder ASGQM.DOC");
    struct Case {
        std::string name;
        int error;
    } cases[] = {
        {"no such folder/card.DOC", 76},
        {"a file/card.DOC", 76},  // a file where a folder should be
        {std::string("card\0name.DOC", 13), 53},
        {std::string(256, 'x'), 53},
        {"a folder ASGQM.DOC", 53},
    };
    std::ofstream(dir / "a file") << "x";
    for (const Case& c : cases) {
        TestConsole t("{YES}");
        t.con.open_file((dir / c.name).string(), 1);
        EXPECT_EQ(t.con.pending_error(), c.error) << c.name;
        t.con.statement_hook(1);
        // Its dialog is the file's only one: the writes that follow do nothing.
        t.con.print_to_file(1, "a", true);
        EXPECT_EQ(t.con.pending_error(), 0) << c.name;
        EXPECT_FALSE(t.con.close_file(1)) << c.name;
        // Once it is closed the number is free, and a write to it is error 52 again.
        t.con.print_to_file(1, "b", true);
        EXPECT_EQ(t.con.pending_error(), 52) << c.name;
    }
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(dir)) left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"a file", "a folder ASGQM.DOC"}));
}

TEST_F(CardFile, AFileNotClosedLeavesNothingBehind) {
    // A restart, the end of the run and the console's own end close every file this way.
    const auto path = dir / "card.DOC";
    std::ofstream(path) << "earlier contents";
    {
        TestConsole t;
        t.con.open_file(path.string(), 1);
        t.con.print_to_file(1, "new", true);
        t.con.close_all_files();
        t.con.open_file((dir / "other.DOC").string(), 1);
        t.con.print_to_file(1, "new", true);
    }
    EXPECT_EQ(read(path), "earlier contents");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
}

// A process that must end at once (its display lost) does not wait for the
// program's thread: what that thread has not finished goes, and it begins and
// names nothing after. Run in a child, which ends with that thread held.
TEST_F(CardFile, AnEndAtOnceRemovesTheUnfinishedFileAndLetsNoOtherBegin) {
    const auto listing = [&] {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        std::string text;
        for (const auto& n : names) text += (n.rfind(".taccard-", 0) == 0 ? std::string(".taccard-*") : n) + ";";
        return text;
    };
    const auto path = dir / "card.DOC";
    std::ofstream(path) << "earlier contents";
    const testing::ChildResult child = testing::run_in_child({}, [&] {
        // The threads below stay blocked on the sweep's lock until the child ends, so
        // what they use must outlive the body: the console is never destroyed, as the
        // program's is not when its process ends at once.
        TestConsole& t = *new TestConsole;
        t.con.open_file((dir / "whole.DOC").string(), 1);
        t.con.print_to_file(1, "whole", true);
        t.con.close_file(1);
        t.con.open_file(path.string(), 1);
        t.con.print_to_file(1, "new", true);
        std::string report = listing() + "|";
        const auto soon = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        std::thread([&] { report += WholeFile::remove_unfinished_before_exit(soon) ? "swept|" : "not swept|"; })
            .join();
        report += listing() + "|";
        // The program's thread goes on: its close cannot name the file, nor a new open begin one.
        std::thread([&t] { t.con.close_file(1); }).detach();
        const std::string later = (dir / "later.DOC").string();
        std::thread([later] { WholeFile().open(later); }).detach();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return report + listing() + "|" + read(path);
    });
    EXPECT_EQ(child.report,
              ".taccard-*;card.DOC;whole.DOC;|swept|card.DOC;whole.DOC;|card.DOC;whole.DOC;|earlier contents");
    EXPECT_EQ(read(dir / "whole.DOC"), "whole\r\n");
}

// A writer stuck in the file system (here: holding the lock past the end's bound)
// does not hold up an end at once: it gives up at its deadline without the sweep.
TEST_F(CardFile, AnEndAtOnceGivesUpAtItsDeadlineWhileAWriterHoldsTheFiles) {
    const testing::ChildResult child = testing::run_in_child({}, [&] {
        TestConsole& t = *new TestConsole;  // outlives the body: the sweep's lock is never given back
        t.con.open_file((dir / "card.DOC").string(), 1);
        t.con.print_to_file(1, "new", true);
        std::thread([] {
            WholeFile::remove_unfinished_before_exit(std::chrono::steady_clock::now() + std::chrono::seconds(1));
        }).join();
        // The lock is held now, as by a writer that never comes back.
        const auto start = std::chrono::steady_clock::now();
        const bool swept =
            WholeFile::remove_unfinished_before_exit(start + std::chrono::milliseconds(200));
        const auto waited = std::chrono::steady_clock::now() - start;
        return std::string(swept ? "swept" : "gave up") + (waited < std::chrono::seconds(1) ? " in time" : " late");
    });
    EXPECT_EQ(child.report, "gave up in time");
}

// A card file written over an earlier one takes the earlier file's permission
// bits, whatever the umask gives a new file; set-id bits do not carry over. A new
// file gets 0666 less the umask.
TEST_F(CardFile, AFileWrittenOverAnEarlierOneKeepsItsPermissionBits) {
    struct Case {
        int earlier;  // the earlier file's mode; none when negative
        mode_t after;
    };
    const Case cases[] = {{-1, 0640},   {0600, 0600}, {0640, 0640}, {0644, 0644}, {0660, 0660},
                          {0666, 0666}, {0604, 0604}, {0755, 0755}, {04755, 0755}, {02664, 0664}};
    const mode_t mask = ::umask(027);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.earlier);
        const auto path = dir / "card.DOC";
        std::filesystem::remove(path);
        if (c.earlier >= 0) {
            std::ofstream(path) << "earlier";
            ASSERT_EQ(::chmod(path.c_str(), static_cast<mode_t>(c.earlier)), 0);
        }
        TestConsole t;
        t.con.open_file(path.string(), 1);
        t.con.print_to_file(1, "new", true);
        EXPECT_TRUE(t.con.close_file(1));
        EXPECT_EQ(read(path), "new\r\n");
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.after);
    }
    ::umask(mask);
}

TEST_F(CardFile, FileNumberErrors) {
    TestConsole t;
    t.con.open_file((dir / "a.DOC").string(), 0);
    EXPECT_EQ(t.con.pending_error(), 52);
    TestConsole u;
    u.con.open_file((dir / "a.DOC").string(), 1);
    u.con.open_file((dir / "b.DOC").string(), 1);
    EXPECT_EQ(u.con.pending_error(), 55);
}

TEST_F(CardFile, AReadOnlyFolderIsPermissionDenied) {
    std::filesystem::permissions(dir, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                                          std::filesystem::perms::group_read | std::filesystem::perms::group_exec |
                                          std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
    const auto open_card = [&] {
        TestConsole t;
        t.con.open_file((dir / "card.DOC").string(), 1);
        return t.con.pending_error();
    };
    if (::geteuid() != 0) {
        EXPECT_EQ(open_card(), 70);
        return;
    }
    // Root writes into any folder, so the open is tried by a child that has become
    // an unprivileged user ("nobody"); it hands back the error number.
    const testing::ChildResult child = testing::run_in_child({true}, [&] {
        struct stat folder{};
        if (::stat(dir.c_str(), &folder) != 0 || ::access(dir.c_str(), X_OK) != 0) return std::string("cannot reach");
        return std::to_string(open_card());
    });
    if (!child.dropped) GTEST_SKIP() << "root here cannot become an unprivileged user";
    if (child.report == "cannot reach") GTEST_SKIP() << "an unprivileged user cannot reach " << dir;
    EXPECT_EQ(child.report, "70");
}

}  // namespace
}  // namespace taccard
