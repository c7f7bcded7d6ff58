// A card file that cannot be written: the error of the opening or of the write,
// one dialog for every later write step, and still the key wait and the restart
// with the one line on the screen.
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/card_file.h"
#include "tests/unit/card_file_io.h"
#include "tests/unit/card_fixture.h"

namespace taccard {
namespace {

using testing::CardFixture;
using testing::FixtureVehicle;
using testing::InFolder;
using testing::TempFolder;

// Enough answers for every dialog of a card; the ones left over are passed by
// at the key wait, where the screen is printed before the key that restarts.
std::string yes_to_all() {
    std::string keys;
    for (int i = 0; i < 1000; ++i) keys += "{YES}";
    return keys + "{SNAP}x";
}

// A one-weapon hull vehicle with a description, so that every section is written.
FixtureVehicle vehicle(const std::string& name = "Test tank") {
    FixtureVehicle v;
    v.name = name;
    v.layout = "VEH";
    return v;
}

struct CardRun {
    std::vector<int> errors;     // the error of each dialog, in order
    std::vector<std::string> screen;  // the 25 rows at the key wait
    bool restarted = false;
    std::string fault;           // what went wrong with the run itself
};

// Writes the card file of `v` in the working directory, answering Yes to every dialog.
CardRun write_card(const FixtureVehicle& v, const std::string& keys = yes_to_all()) {
    CardFixture f(v, keys);
    f.s().vehicles.description.set(1, "A test vehicle of the card file.");
    CardRun run;
    if (open_vehicle_card(f.p) != Block::CardFile) run.fault = "the card did not go to the card file";
    try {
        write_card_file(f.p);
    } catch (const RestartRequest&) {
        run.restarted = true;
    } catch (const ScriptFinished& finished) {
        run.fault = "the script finished with status " + std::to_string(finished.status);
    } catch (const RunEnded&) {
        run.fault = "the run ended";
    }
    std::istringstream out(f.t.out.str());
    std::string line;
    while (std::getline(out, line)) {
        if (line == "--- dialog ---") {
            std::string caption;
            std::getline(out, caption);
            const std::string prefix = "Unhandled Error #";
            run.errors.push_back(caption.rfind(prefix, 0) == 0 ? std::stoi(caption.substr(prefix.size())) : -1);
        } else if (line == "--- screen ---") {
            run.screen.clear();
            for (int r = 0; r < 25 && std::getline(out, line); ++r) run.screen.push_back(line);
        }
    }
    return run;
}

// How many times each error was reported.
std::map<int, int> tally(const std::vector<int>& errors) {
    std::map<int, int> t;
    for (int e : errors) ++t[e];
    return t;
}

// The number of lines of the card file when it can be written.
std::size_t lines_of_a_good_file(const FixtureVehicle& v) {
    TempFolder good("good");
    InFolder here(good.path);
    const CardRun run = write_card(v, "x");
    EXPECT_TRUE(run.restarted) << run.fault;
    EXPECT_TRUE(run.errors.empty());
    const auto file = testing::split_crlf(testing::read_bytes(good.path / (v.name + " ASGQM.DOC")));
    EXPECT_EQ(file.fault, "");
    return file.lines.size();
}

// The screen at the key wait: the one line that names the file, nothing else.
void expect_only_the_written_line(const CardRun& run, const std::string& file_name) {
    ASSERT_EQ(run.screen.size(), 25u) << "no screen at the key wait";
    std::string line = " Written to HD as " + file_name;
    line.resize(80, ' ');
    EXPECT_EQ(run.screen[0], line);
    for (std::size_t r = 1; r < 25; ++r) EXPECT_EQ(run.screen[r], std::string(80, ' ')) << "row " << r + 1;
}

// Every write step after the failed open reports 52 in a dialog of its own: at
// least one per line of the file, each answered, and then the key wait and the restart.
void expect_open_failure(const CardRun& run, int open_error, std::size_t good_lines, const std::string& file_name) {
    EXPECT_TRUE(run.restarted) << run.fault;
    ASSERT_FALSE(run.errors.empty());
    EXPECT_EQ(run.errors[0], open_error);
    const auto t = tally(run.errors);
    EXPECT_EQ(t.size(), 2u) << "only the opening's error and 52";
    EXPECT_EQ(t.count(52) ? t.at(52) : 0, static_cast<int>(run.errors.size()) - 1);
    EXPECT_GE(run.errors.size() - 1, good_lines);
    expect_only_the_written_line(run, file_name);
}

TEST(CardFileFailures, ANameIntoAMissingFolderIsPathNotFound) {
    const std::size_t good_lines = lines_of_a_good_file(vehicle());
    TempFolder dir("missing");
    InFolder here(dir.path);
    const CardRun run = write_card(vehicle("No/Such"));
    expect_open_failure(run, 76, good_lines, "No/Such ASGQM.DOC");
    EXPECT_TRUE(dir.entries().empty()) << "nothing was created";
}

TEST(CardFileFailures, NoAtTheOpeningsDialogEndsTheRun) {
    TempFolder dir("missing-no");
    InFolder here(dir.path);
    const CardRun run = write_card(vehicle("No/Such"), "{NO}");
    EXPECT_EQ(run.fault, "the run ended");
    EXPECT_EQ(run.errors, std::vector<int>{76});
}

TEST(CardFileFailures, AFolderThatCannotBeWrittenIsPermissionDenied) {
    const std::size_t good_lines = lines_of_a_good_file(vehicle());
    TempFolder dir("read-only");
    std::filesystem::permissions(dir.path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                                               std::filesystem::perms::group_read | std::filesystem::perms::group_exec |
                                               std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
    InFolder here(dir.path);
    if (::geteuid() != 0) {
        expect_open_failure(write_card(vehicle()), 70, good_lines, "Test tank ASGQM.DOC");
        EXPECT_TRUE(dir.entries().empty());
        return;
    }
    // Root writes into any folder: the card is written by a child that has become
    // an unprivileged user, and it hands back the error numbers and the screen.
    constexpr int kCannotDrop = 200, kCannotReach = 201;
    int channel[2];
    ASSERT_EQ(::pipe(channel), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(channel[0]);
        constexpr uid_t kNobody = 65534;
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0 || ::geteuid() == 0)
            ::_exit(kCannotDrop);
        if (::access(dir.path.c_str(), X_OK) != 0) ::_exit(kCannotReach);
        const CardRun run = write_card(vehicle());
        std::string report = run.restarted ? "restarted\n" : "not restarted: " + run.fault + "\n";
        for (int e : run.errors) report += std::to_string(e) + " ";
        report += "\n";
        for (const std::string& row : run.screen) report += row + "\n";
        for (std::size_t done = 0; done < report.size();) {
            const ssize_t w = ::write(channel[1], report.data() + done, report.size() - done);
            if (w <= 0) ::_exit(1);
            done += static_cast<std::size_t>(w);
        }
        ::_exit(0);
    }
    ::close(channel[1]);
    std::string report;
    char buffer[4096];
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;) report.append(buffer, got);
    ::close(channel[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << WTERMSIG(status);
    if (WEXITSTATUS(status) == kCannotDrop) GTEST_SKIP() << "root here cannot become an unprivileged user";
    if (WEXITSTATUS(status) == kCannotReach) GTEST_SKIP() << "an unprivileged user cannot reach " << dir.path;
    ASSERT_EQ(WEXITSTATUS(status), 0);
    std::istringstream in(report);
    CardRun run;
    std::string line;
    std::getline(in, line);
    run.restarted = line == "restarted";
    run.fault = line;
    std::getline(in, line);
    std::istringstream numbers(line);
    for (int e; numbers >> e;) run.errors.push_back(e);
    while (std::getline(in, line)) run.screen.push_back(line);
    expect_open_failure(run, 70, good_lines, "Test tank ASGQM.DOC");
    EXPECT_TRUE(dir.entries().empty());
}

TEST(CardFileFailures, AFullDiskIsPathFileAccessErrorForEveryWriteStep) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "this machine has no /dev/full";
    const std::size_t good_lines = lines_of_a_good_file(vehicle());
    // The same write steps fail whether the file is not open or the disk is full.
    std::size_t steps_after_a_failed_open = 0;
    {
        TempFolder dir("missing-count");
        InFolder here(dir.path);
        steps_after_a_failed_open = write_card(vehicle("No/Such")).errors.size() - 1;
    }
    TempFolder dir("full");
    std::filesystem::create_symlink("/dev/full", dir.path / "Test tank ASGQM.DOC");
    InFolder here(dir.path);
    const CardRun run = write_card(vehicle());
    EXPECT_TRUE(run.restarted) << run.fault;
    const auto t = tally(run.errors);
    EXPECT_EQ(t.size(), 1u) << "75 alone";
    EXPECT_EQ(t.count(75) ? t.at(75) : 0, static_cast<int>(run.errors.size()));
    EXPECT_GE(run.errors.size(), good_lines);
    EXPECT_EQ(run.errors.size(), steps_after_a_failed_open);
    expect_only_the_written_line(run, "Test tank ASGQM.DOC");
}

}  // namespace
}  // namespace taccard
