// The card file of every vehicle the list shows, written both after the screen
// card and straight from the list, held against the file's line rules.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/program.h"
#include "tests/unit/card_file_io.h"
#include "tests/unit/test_console.h"

namespace taccard {
namespace {

using testing::TempFolder;
using testing::TestConsole;

struct Written {
    std::string file_name;  // empty when no card file was written
    std::string bytes;
    std::string title;
    std::string layout;
};

// The whole program on a key script: the full list, `skip` rows passed by with
// "1", then `keys` at the row reached. The card file lands in the working directory.
Written run_list(const TempFolder& dir, int skip, const std::string& keys) {
    for (const auto& e : std::filesystem::directory_iterator(dir.path)) std::filesystem::remove(e.path());
    TestConsole t("1{ENTER}{ENTER}" + std::string(static_cast<std::size_t>(skip), '1') + keys);
    Program p(t.con);
    try {
        p.main_program();
    } catch (const ScriptFinished& finished) {
        EXPECT_EQ(finished.status, 0) << t.out.str();
    }
    EXPECT_EQ(t.out.str().find("--- dialog ---"), std::string::npos) << "row " << skip + 1;
    Written w;
    const std::vector<std::string> files = dir.entries();
    if (files.empty()) return w;
    EXPECT_EQ(files.size(), 1u);
    const ProgramState& s = p.state();
    w.file_name = files[0];
    w.bytes = testing::read_bytes(dir.path / w.file_name);
    w.title = s.card.context.card_title;
    w.layout = s.vehicles.card_layout.get(s.record_index);
    // The file system's names are UTF-8: "Königstiger" keeps its letter.
    EXPECT_EQ(w.file_name, cp437_to_utf8(s.vehicles.name.get(s.record_index) + " ASGQM.DOC"));
    return w;
}

struct Plan {
    std::size_t lines;
    std::set<std::size_t> short_lines;  // the plan lines of the 17 art bytes alone, from 1
};

Plan plan_of(const std::string& layout) {
    if (layout == "CIH") return {18, {13, 14, 15}};
    if (layout == "VEH") return {15, {}};
    return {19, {1, 2, 15, 16}};
}

void check_card_file(const Written& w) {
    const std::string& name = w.file_name;
    EXPECT_EQ(w.bytes.find('%'), std::string::npos) << name << ": a field overflows";
    const testing::CrLfLines file = testing::split_crlf(w.bytes);
    EXPECT_EQ(file.fault, "") << name;
    const std::vector<std::string>& lines = file.lines;
    const Plan plan = plan_of(w.layout);
    const std::size_t weapon_table = 3 + plan.lines;  // its empty first line, from 0
    ASSERT_GT(lines.size(), weapon_table + 2) << name;
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(lines[i].size(), w.title.size() + 4) << name << ", title line " << i + 1;
    EXPECT_EQ(lines[1], std::string("│ "_cp437) + w.title + std::string(" │"_cp437)) << name;
    for (std::size_t k = 1; k <= plan.lines; ++k)
        EXPECT_EQ(lines[2 + k].size(), plan.short_lines.count(k) ? 17u : 73u)
            << name << " (" << w.layout << "), plan line " << k << ": " << testing::utf8_of(lines[2 + k]);
    EXPECT_EQ(lines[weapon_table], "") << name;
    EXPECT_EQ(lines[weapon_table + 1], "  ┌─────┬─────┐"_cp437) << name;
    for (std::size_t i = weapon_table + 2; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].size(), 73u) << name << ", line " << i + 1 << ": " << testing::utf8_of(lines[i]);
    EXPECT_EQ(lines.back(), "└───────────────────────────────────────────────────────────────────────┘"_cp437) << name;
}

TEST(CardFileAllVehicles, EveryListedVehicleBothWays) {
    TempFolder dir("all-vehicles");
    testing::InFolder here(dir.path);
    std::set<std::string> layouts;
    int listed = 0;
    for (;; ++listed) {
        const Written from_list = run_list(dir, listed, "p");
        if (from_list.file_name.empty()) break;
        check_card_file(from_list);
        layouts.insert(from_list.layout);
        const Written after_screen = run_list(dir, listed, " x");
        EXPECT_EQ(after_screen.file_name, from_list.file_name) << "row " << listed + 1;
        EXPECT_TRUE(after_screen.bytes == from_list.bytes)
            << from_list.file_name << ": the file after the screen card differs from the one written with p";
        ASSERT_LT(listed, 200) << "the list does not end";
    }
    EXPECT_EQ(listed, 57);
    EXPECT_EQ(layouts, (std::set<std::string>{"CIH", "TUR", "VEH"}));
}

}  // namespace
}  // namespace taccard
