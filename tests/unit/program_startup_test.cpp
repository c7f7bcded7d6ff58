/*
 * Runs start-up, restart and the key wait against a test console and inspects the program state
 * they leave. init_tables fills the tables from the data stream and sets the screen colours;
 * restart_program empties that state and then throws RestartRequest, so init_tables has to run
 * again before the tables are used. wait_for_key stores the key in the state, or leaves by
 * RestartRequest for R and by RunEnded for a close request. Both ways out are exceptions, which is
 * why the tests look at the state and the output afterwards.
 */
#include <gtest/gtest.h>

#include "app/program.h"
#include "tests/unit/test_console.h"

namespace taccard {
namespace {

using testing::TestConsole;

TEST(StartUp, TablesAfterInitTables) {
    TestConsole t;
    Program p(t.con);
    init_tables(p);
    const ProgramState& s = p.state();
    // Entry 0 holds 0, not the cosine of 0 degrees, which is 1.
    EXPECT_EQ(s.cosine_table.get(0), 0);
    EXPECT_EQ(s.cosine_table.get(45), 0.70710677f);
    // The table keeps the single-precision results, so 60 degrees is not exactly 0.5 and 90
    // degrees is not exactly 0.
    EXPECT_EQ(s.cosine_table.get(60), 0.49999997f);
    EXPECT_EQ(s.cosine_table.get(90), -4.371139E-08f);
    struct Entry {
        int i;
        float v;
    };
    for (const Entry e : {Entry{0, 0}, Entry{1, 0.25f}, Entry{13, 3.25f}, Entry{14, 3.54f}, Entry{16, 4.2f},
                          Entry{18, 5}, Entry{19, 5.54f}, Entry{20, 5.95f}, Entry{26, 10}, Entry{30, 14.1f},
                          Entry{31, 15.4f}, Entry{58, 160}, Entry{90, 2560}, Entry{104, 8610}, Entry{105, 9360},
                          Entry{106, 10200}, Entry{119, 31600}, Entry{120, 34400}})
        EXPECT_EQ(s.value_scale.get(static_cast<float>(e.i)), e.v) << "value_scale " << e.i;
    // From entry 14 on the scale must rise strictly; two equal neighbours would fail as well.
    for (int i = 15; i <= 120; ++i)
        EXPECT_LT(s.value_scale.get(static_cast<float>(i - 1)), s.value_scale.get(static_cast<float>(i))) << i;
    EXPECT_EQ(s.materials.material_name.get(1), "Loose dirt, Sand");
    EXPECT_EQ(s.materials.rha_factor.get(1), 0.002f);
    EXPECT_EQ(s.materials.material_name.get(8), "Hard steel (RHA)");
    EXPECT_EQ(s.materials.material_name.get(14), "Superdense");
    EXPECT_EQ(s.materials.rha_factor.get(14), 7);
    EXPECT_EQ(s.materials.spare_d.get(14), 14);
    // The data fills 14 materials; the remaining slots up to 20 keep their empty defaults.
    for (int i = 15; i <= 20; ++i) {
        EXPECT_EQ(s.materials.material_name.get(static_cast<float>(i)), "") << i;
        EXPECT_EQ(s.materials.rha_factor.get(static_cast<float>(i)), 0) << i;
    }
    // Start-up stops reading at offset 509, the start of the vehicle records, so the next read
    // gets the first vehicle.
    EXPECT_EQ(s.data_cursor.offset, 509u);
    EXPECT_EQ(t.con.pending_error(), 0);
    // The screen is black on white, blank, and palette entry 1 is white.
    EXPECT_EQ(t.con.screen().palette(1), 0xFFFFFFFFu);
    EXPECT_EQ(t.con.screen().cell(13, 40), (Cell{32, 0x10}));
}

TEST(StartUp, ARestartEmptiesEveryVariableAndTable) {
    TestConsole t;
    Program p(t.con);
    init_tables(p);
    // The reference stays usable after the restart because the state is cleared in place.
    ProgramState& s = p.state();
    s.search_text = "T-72";
    s.list_all = 1;
    s.load.vehicle_count = 141;
    s.card_file_number = 1;
    s.vehicles.search_match.set(3, 1);
    s.hit_location.set(2, "Turret");
    // The clearing is done by the time the exception arrives, so the checks below can follow
    // directly.
    EXPECT_THROW(p.restart_program(), RestartRequest);
    EXPECT_EQ(s.data_cursor.offset, 0u);
    EXPECT_EQ(s.search_text, "");
    EXPECT_EQ(s.list_all, 0);
    EXPECT_EQ(s.load.vehicle_count, 0);
    EXPECT_EQ(s.card_file_number, 0);
    EXPECT_EQ(s.hit_location.get(2), "");
    EXPECT_EQ(s.cosine_table.get(60), 0);
    EXPECT_EQ(s.vehicles.search_match.upper(), -1);  // released until start-up makes it again
    // The console's colours are the defaults again; the cells stay.
    EXPECT_EQ(t.con.screen().palette(1), 0xFF0000AAu);
    EXPECT_EQ(t.con.screen().cell(1, 1).attr, 0x10);
    // A second start-up must recreate the released table with zeros, without the 1 stored in entry
    // 3 earlier.
    init_tables(p);
    EXPECT_EQ(s.vehicles.search_match.get(3), 0);
    EXPECT_EQ(s.data_cursor.offset, 509u);
}

TEST(KeyWait, LetterKeysSetTheListPosition) {
    struct Case {
        const char* keys;
        float type_letter;
        float name_letter;
        float key_code;
        std::size_t key_length;
    };
    // A capital letter puts its own code in type_letter and sets name_letter back to 65, the code
    // of A. Other keys leave both alone; "@" and "[" are the codes just outside A to Z. The arrow
    // key arrives as two bytes and gives key code 0.
    const Case cases[] = {
        {"A", 65, 65, 65, 1}, {"Z", 90, 65, 90, 1}, {"a", 7, 9, 97, 1}, {"@", 7, 9, 64, 1},
        {"[", 7, 9, 91, 1},   {" ", 7, 9, 32, 1},   {"{UP}", 7, 9, 0, 2},
    };
    for (const auto& k : cases) {
        TestConsole t(k.keys);
        Program p(t.con);
        // 7 and 9 are no letter codes, so an untouched field can be told from one set to 65.
        p.state().type_letter = 7;
        p.state().name_letter = 9;
        p.wait_for_key();
        EXPECT_EQ(p.state().type_letter, k.type_letter) << k.keys;
        EXPECT_EQ(p.state().name_letter, k.name_letter) << k.keys;
        EXPECT_EQ(p.state().key_code, k.key_code) << k.keys;
        EXPECT_EQ(p.state().last_key.size(), k.key_length) << k.keys;
    }
}

TEST(KeyWait, RRestartsAndKeysTypedAheadStayQueued) {
    for (const char* key : {"r", "R"}) {
        TestConsole t;
        t.con.keys().push(Key{static_cast<std::uint8_t>(key[0]), 0});
        t.con.keys().push(Key{'2', 0});
        t.con.keys().push(Key{13, 0});
        Program p(t.con);
        EXPECT_THROW(p.wait_for_key(), RestartRequest) << key;
        // R lies between A and Z, yet no list position remains after the restart.
        EXPECT_EQ(p.state().type_letter, 0) << key;
        // Only the R is taken; the 2 and the Enter behind it wait for the restarted program.
        EXPECT_EQ(t.con.keys().size(), 2u) << key;
    }
}

TEST(KeyWait, ACloseRequestEndsTheWaitAndTheRun) {
    TestConsole t("{CLOSE}");
    Program p(t.con);
    EXPECT_THROW(p.wait_for_key(), RunEnded);
    // Finding the text at position 0 means that nothing was printed before the end marker.
    EXPECT_EQ(t.out.str().rfind("--- ended ---\n--- screen ---\n", 0), 0u) << t.out.str();
}

TEST(StartUp, AReadErrorShowsItsDialogAndYesGoesOn) {
    // A material section whose third item is a text where a number belongs.
    const std::string stream = "1,\"a\",\"x\",1,1,";
    // Every section starts at offset 0, so whichever is read begins at the first item of this
    // short stream.
    DataSections sections{0, 0, 0, 0};
    TestConsole t("{YES}{NO}");
    Program p(t.con, DataSource{stream, sections});
    // Yes lets init_tables carry on after the failed read until another error opens a second
    // dialog; No there ends the run.
    EXPECT_THROW(init_tables(p), RunEnded);
    const std::string out = t.out.str();
    EXPECT_NE(out.find("Unhandled Error #2\nLine: "), std::string::npos) << out;
    EXPECT_NE(out.find("Syntax error\nContinue?\nYes\n"), std::string::npos) << out;
    EXPECT_NE(out.find("No\n--- ended ---\n--- screen ---\n"), std::string::npos) << out;
}

}  // namespace
}  // namespace taccard
