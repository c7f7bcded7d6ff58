// The fates of a card file: written whole, or not at all with one dialog for its
// failure; then the key wait and the restart, or the end of the run. Whatever
// happens, the name holds the new whole file or what it held before, and
// nothing else is left in the folder.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/card_file.h"
#include "tests/unit/card_file_io.h"
#include "tests/unit/card_fixture.h"
#include "tests/unit/child_process.h"

namespace taccard {
namespace {

using testing::CardFixture;
using testing::FixtureVehicle;
using testing::InFolder;
using testing::TempFolder;
namespace fs = std::filesystem;

const std::string kEarlier = "an earlier card file of that name\r\n";

enum class Folder {
    Empty,
    Earlier,          // holds an earlier file of the card's name
    ReadOnly,         // cannot be written
    ReadOnlyEarlier,  // can be written, but holds a read-only earlier file of the card's name
};

// What the card's name holds; Unchecked in a fate where it does not matter.
enum class Under { Unchecked, Nothing, Earlier, NewFile, Other };

std::ostream& operator<<(std::ostream& out, Under under) {
    constexpr const char* kNames[] = {"unchecked", "nothing", "the earlier file", "the new whole file", "other bytes"};
    return out << kNames[static_cast<int>(under)];
}

struct Fate {
    const char* what;
    std::string name;        // the vehicle's name
    Folder folder;
    long size_limit;         // bytes a file may grow to; none when negative
    float blast;             // a negative blast value is error 5 in the weapon row: not the file's
    std::string answers;     // one per dialog
    bool close_at_dialog;    // the window is closed as the dialog is answered
    std::vector<int> dialogs;
    std::string row1;        // row 1 at the key wait; empty when the run ends first
    Under at_dialog;         // under the name while the first dialog is up
    Under after;
};

const std::string kName = "Test tank";

const Fate kFates[] = {
    {"written whole", kName, Folder::Empty, -1, 0, "", false, {}, " Written to HD as Test tank ASGQM.DOC",
     Under::Unchecked, Under::NewFile},
    {"replacing an earlier file", kName, Folder::Earlier, -1, 0, "", false, {}, " Written to HD as Test tank ASGQM.DOC",
     Under::Unchecked, Under::NewFile},
    {"written whole past an error not its own, which keeps its dialog", kName, Folder::Empty, -1, -2, "{YES}", false,
     {5}, " Written to HD as Test tank ASGQM.DOC", Under::Nothing, Under::NewFile},
    {"open: a missing folder", "No/Such", Folder::Empty, -1, 0, "{YES}", false, {76},
     " Not written to HD: No/Such ASGQM.DOC", Under::Nothing, Under::Nothing},
    {"open: a folder that cannot be written", kName, Folder::ReadOnly, -1, 0, "{YES}", false, {70},
     " Not written to HD: Test tank ASGQM.DOC", Under::Nothing, Under::Nothing},
    {"open: a read-only earlier file", kName, Folder::ReadOnlyEarlier, -1, 0, "{YES}", false, {70},
     " Not written to HD: Test tank ASGQM.DOC", Under::Earlier, Under::Earlier},
    {"open: a zero byte in the name", std::string("Test\0tank", 9), Folder::Empty, -1, 0, "{YES}", false, {53},
     " Not written to HD: Test tank ASGQM.DOC", Under::Nothing, Under::Nothing},
    {"open fails, and an error not the file's still has its dialog", kName, Folder::ReadOnly, -1, -2, "{YES}{YES}",
     false, {70, 5}, " Not written to HD: Test tank ASGQM.DOC", Under::Nothing, Under::Nothing},
    {"write: a size limit at the first line", kName, Folder::Earlier, 0, 0, "{YES}", false, {75},
     " Not written to HD: Test tank ASGQM.DOC", Under::Earlier, Under::Earlier},
    {"write: a size limit in the middle", kName, Folder::Earlier, 2048, 0, "{YES}", false, {75},
     " Not written to HD: Test tank ASGQM.DOC", Under::Earlier, Under::Earlier},
    {"the window closed during the writing", kName, Folder::Earlier, -1, -2, "{YES}", true, {5}, "", Under::Earlier,
     Under::Earlier},
    {"No during the writing", kName, Folder::Earlier, -1, -2, "{NO}", false, {5}, "", Under::Earlier, Under::Earlier},
    {"No at the open's dialog", "No/Such", Folder::Empty, -1, 0, "{NO}", false, {76}, "", Under::Nothing,
     Under::Nothing},
};

FixtureVehicle vehicle(const Fate& fate) {
    FixtureVehicle v;
    v.name = fate.name;
    v.weapons[0].blast = fate.blast;
    return v;
}

std::string file_name(const Fate& fate) { return fate.name + " ASGQM.DOC"; }

Under under_name(const fs::path& dir, const Fate& fate, const std::string& new_file) {
    const fs::path path = dir / file_name(fate);
    if (!fs::exists(fs::symlink_status(path))) return Under::Nothing;
    const std::string bytes = testing::read_bytes(path);
    if (bytes == kEarlier) return Under::Earlier;
    return bytes == new_file ? Under::NewFile : Under::Other;
}

struct CardRun {
    bool restarted = false;
    std::string fault;                // how the run ended when it did not restart
    std::vector<int> dialogs;         // the error of each dialog, in order
    Under at_dialog = Under::Unchecked;
    std::vector<std::string> screen;  // the 25 rows last shown
};

// The card of the fate's vehicle written with "p" in the working directory.
CardRun write_card(const Fate& fate, const std::string& new_file) {
    CardFixture f(vehicle(fate), fate.answers + "{SNAP}x");
    f.s().vehicles.description.set(1, "A test vehicle of the card file.");
    f.s().last_key = "p";
    CardRun run;
    f.t.host.after_dialog = [&](Console& con) {
        if (run.at_dialog == Under::Unchecked) run.at_dialog = under_name(fs::current_path(), fate, new_file);
        if (fate.close_at_dialog) con.request_stop();
    };
    try {
        if (open_vehicle_card(f.p) != Block::CardFile) throw std::runtime_error("the card did not go to the card file");
        write_card_file(f.p);
    } catch (const RestartRequest&) {
        run.restarted = true;
    } catch (const ScriptFinished& finished) {
        run.fault = "the script finished with status " + std::to_string(finished.status);
    } catch (const RunEnded&) {
        run.fault = "the run ended";
    }
    std::istringstream out(f.t.out.str());
    for (std::string line; std::getline(out, line);) {
        if (line == "--- dialog ---") {
            std::getline(out, line);
            const std::string prefix = "Unhandled Error #";
            run.dialogs.push_back(line.rfind(prefix, 0) == 0 ? std::stoi(line.substr(prefix.size())) : -1);
        } else if (line == "--- screen ---") {
            run.screen.clear();
            for (int r = 0; r < 25 && std::getline(out, line); ++r) run.screen.push_back(line);
        }
    }
    return run;
}

std::string report_of(const CardRun& run) {
    std::string report = (run.restarted ? "restarted" : "ended: " + run.fault) + "\n";
    for (const int e : run.dialogs) report += std::to_string(e) + " ";
    report += "\n" + std::to_string(static_cast<int>(run.at_dialog)) + "\n";
    for (const std::string& row : run.screen) report += row + "\n";
    return report;
}

CardRun run_of(const std::string& report) {
    std::istringstream in(report);
    CardRun run;
    std::string line;
    std::getline(in, line);
    run.restarted = line == "restarted";
    run.fault = line;
    std::getline(in, line);
    std::istringstream numbers(line);
    for (int e; numbers >> e;) run.dialogs.push_back(e);
    std::getline(in, line);
    run.at_dialog = static_cast<Under>(std::stoi(line));
    while (std::getline(in, line)) run.screen.push_back(line);
    return run;
}

// The run of a fate in a child process, which may take a file-size limit or, as
// root, become an unprivileged user without touching the test itself; nothing
// when it could not become one.
std::optional<CardRun> write_card_in_child(const Fate& fate, const fs::path& dir, bool unprivileged,
                                           const std::string& new_file) {
    const testing::ChildResult child = testing::run_in_child({unprivileged, fate.size_limit}, [&] {
        InFolder here(dir);
        return report_of(write_card(fate, new_file));
    });
    if (!child.dropped) return std::nullopt;
    return run_of(child.report);
}

// The whole card file of the fate's vehicle, written where nothing stands in its way.
std::string whole_file(const Fate& fate) {
    Fate clean = fate;
    clean.name = kName;
    clean.folder = Folder::Empty;
    clean.size_limit = -1;
    clean.close_at_dialog = false;
    clean.answers.clear();
    for (std::size_t i = 0; i < fate.dialogs.size(); ++i) clean.answers += fate.dialogs[i] == 5 ? "{YES}" : "";
    TempFolder dir("whole");
    InFolder here(dir.path);
    const CardRun run = write_card(clean, "");
    EXPECT_TRUE(run.restarted) << run.fault;
    const std::string bytes = testing::read_bytes(dir.path / file_name(clean));
    // Whole: from the title box's first rule to the last box's closing rule.
    EXPECT_EQ(bytes.rfind("\xDA\xC4", 0), 0u);
    const std::string last = "\xC0" + std::string(71, '\xC4') + "\xD9\r\n";
    EXPECT_EQ(bytes.substr(bytes.size() - last.size()), last);
    return bytes;
}

std::string padded(std::string row) {
    row.resize(80, ' ');
    return row;
}

TEST(CardFileFates, WrittenWholeOrNotAtAllWithOneDialog) {
    const bool root = ::geteuid() == 0;
    std::string unchecked;
    for (const Fate& fate : kFates) {
        SCOPED_TRACE(fate.what);
        const std::string new_file = whole_file(fate);
        TempFolder dir("fate");
        const fs::path name = dir.path / file_name(fate);
        if (fate.folder == Folder::Earlier || fate.folder == Folder::ReadOnlyEarlier)
            std::ofstream(name, std::ios::binary) << kEarlier;
        if (fate.folder == Folder::ReadOnlyEarlier) {
            fs::permissions(name, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
            fs::permissions(dir.path, fs::perms::all);  // an unprivileged user may write in the folder
        }
        if (fate.folder == Folder::ReadOnly)
            fs::permissions(dir.path, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                          fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
        // Root may write any file: what is refused to a user is tried as one.
        const bool unprivileged = root && (fate.folder == Folder::ReadOnly || fate.folder == Folder::ReadOnlyEarlier);
        const std::optional<CardRun> child = write_card_in_child(fate, dir.path, unprivileged, new_file);
        if (!child) {
            unchecked += std::string(" \"") + fate.what + "\"";
            continue;
        }
        const CardRun& run = *child;

        EXPECT_EQ(run.dialogs, fate.dialogs);
        if (fate.row1.empty()) {
            EXPECT_FALSE(run.restarted) << "the run goes on after it should have ended";
        } else {
            EXPECT_TRUE(run.restarted) << run.fault;
            ASSERT_EQ(run.screen.size(), 25u) << "no screen at the key wait";
            EXPECT_EQ(run.screen[0], padded(fate.row1));
            for (std::size_t r = 1; r < 25; ++r) EXPECT_EQ(run.screen[r], padded("")) << "row " << r + 1;
        }
        if (fate.at_dialog != Under::Unchecked) {
            EXPECT_EQ(run.at_dialog, fate.at_dialog) << "while the dialog was up";
        }
        EXPECT_EQ(under_name(dir.path, fate, new_file), fate.after);
        std::vector<std::string> expected_entries;
        if (fate.after != Under::Nothing) expected_entries.push_back(file_name(fate));
        EXPECT_EQ(dir.entries(), expected_entries) << "the folder holds only the card's name";
    }
    if (!unchecked.empty()) GTEST_SKIP() << "root here cannot become an unprivileged user, so these were not tried:" << unchecked;
}

}  // namespace
}  // namespace taccard
