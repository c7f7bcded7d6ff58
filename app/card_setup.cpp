/*
 * Prepares a vehicle's card: open_vehicle_card works out the title, hit locations, deck and belly
 * ratings, crew letters and speeds for the vehicle at record_index, then returns the block to run
 * next. Results pass through the program state, mostly card.context, where later steps and the
 * card's rows read them. Order therefore matters: the title grows by appending, and the hit tables
 * need the mobility word that the drive code yields. The side ratings and range modifiers are
 * separate entry points which open_vehicle_card does not call.
 */
#include "app/card_setup.h"

#include <cmath>

#include "app/armor_rating.h"
#include "app/program.h"
#include "app/step_numbers.h"

namespace taccard {

namespace {

// Each group starts at a fixed offset, so a step added to one leaves the numbers of the next
// unchanged. The groups must not run into each other: the first has to end before offset 40, the
// side ratings before 50 and the modifiers before 60.
enum Step : int {
    kStepFileName = steps::kCardSetup.first, kStepClear, kStepLayoutConstants, kStepTitleName, kStepDriveKind,
    kStepDriveLetter, kStepSuspension, kStepCrew, kStepHitTables, kStepTypeClear, kStepTypeTest, kStepTitleType,
    kStepDeck, kStepDeckLimit, kStepBelly, kStepBellyLimit, kStepCrewCommander, kStepCrewPosition,
    kStepPassengerGap, kStepPassenger, kStepSpeedT, kStepSpeedC, kStepCardPath,
    kStepSideRating = steps::kCardSetup.first + 40, kStepSideFloor,
    kStepModifiersStart = steps::kCardSetup.first + 50, kStepBonusPlus, kStepBonusMbt, kStepModifiersAdd,
    kStepModifiersCap,
    kStepHitLayout = steps::kCardSetup.first + 60, kStepHitRow, kStepHitEnd,
};
// Guards only the end of the range; two groups that overlap would still compile, since enumerators
// may share a value.
static_assert(kStepHitEnd <= steps::kCardSetup.last);

// A hit-location cell: a text of its own, or one worked out from the vehicle.
struct HitCell {
    enum Kind { Text, Mobility, FirstWeapon, LastWeapon, LoaderCell, TroopsCell } kind = Text;
    std::string_view text = {};  // the text itself, or the troops cell's text without passengers
};
constexpr HitCell txt(std::string_view text) { return {HitCell::Text, text}; }
constexpr HitCell troops(std::string_view without_passengers) { return {HitCell::TroopsCell, without_passengers}; }
constexpr HitCell kMobility{HitCell::Mobility}, kFirstWeapon{HitCell::FirstWeapon};
constexpr HitCell kLastWeapon{HitCell::LastWeapon}, kLoader{HitCell::LoaderCell};

// Rows 1 to 6; columns hit location, minor body, major body, minor turret, major turret.
using HitLayout = std::array<std::array<HitCell, 5>, 6>;

constexpr HitLayout kTurretHits{{
    {kMobility, txt("Driver"), txt("Engine"), txt("Commander"), txt("Ldr/Cmdr")},
    {txt("Body"), kLoader, txt("Engine"), kLoader, txt("Gnr/Cmdr")},
    {txt("Body"), troops("Gunner"), txt("Fuel"), txt("Sight Vision"), kFirstWeapon},
    {txt("Body"), troops("Commander"), txt("Fuel"), txt("Traverse"), kFirstWeapon},
    {txt("Turret"), txt("Radio"), txt("Ammo"), kLastWeapon, txt("Ammo")},
    {txt("Turret"), txt("Major Body"), txt("Ammo"), txt("Major Turret"), txt("Minor Body")},
}};

constexpr HitLayout kSuperstructureHits{{
    {kMobility, txt("Driver"), txt("Engine"), kLoader, kFirstWeapon},
    {txt("Body"), kLoader, txt("Engine"), txt("Sight/Vision"), kFirstWeapon},
    {txt("Body"), troops("Crewmember"), txt("Fuel"), txt("Sight Vision"), kFirstWeapon},
    {txt("Body"), troops("Crewmember"), txt("Fuel"), txt("Traverse"), kFirstWeapon},
    {txt("Body"), txt("Radio"), txt("Ammo"), kLastWeapon, txt("Major Body")},
    {txt("Turret"), txt("Major Body"), txt("Ammo"), txt("Major Turret"), txt("Minor Body")},
}};

// In rows 3 and 4 both turret columns read "No" above "Turret"; the leading blanks belong to the
// text and place the words in the column. The first weapon sits under major body in row 6, because
// the turret columns carry no hits here.
constexpr HitLayout kHullHits{{
    {kMobility, txt("Driver"), txt("Engine"), txt(""), txt("")},
    {txt("Body"), txt("Gunner"), txt("Engine"), txt(""), txt("")},
    {txt("Body"), troops("Loader"), txt("Fuel"), txt("     No"), txt("     No")},
    {txt("Body"), troops("Commander"), txt("Fuel"), txt("   Turret"), txt("   Turret")},
    {txt("Body"), txt("Radio"), txt("Ammunition"), txt(""), txt("")},
    {txt("Miss"), txt("Major Body"), kFirstWeapon, txt(""), txt("")},
}};

const HitLayout& hit_table(ArmorLayout layout) {
    switch (layout) {
        case ArmorLayout::Turret: return kTurretHits;
        case ArmorLayout::Superstructure: return kSuperstructureHits;
        case ArmorLayout::Hull: break;
    }
    return kHullHits;
}

// Turns a layout cell into the text for the current vehicle. Weapon names are cut to
// kHitTableNameWidth, while fixed texts are passed on at full length.
std::string hit_cell_text(Program& program, const HitCell& cell) {
    ProgramState& s = program.state();
    Console& con = program.console();
    const VehicleTables& t = s.vehicles;
    const float i = s.record_index;
    switch (cell.kind) {
        case HitCell::Text: return std::string(cell.text);
        case HitCell::Mobility: return s.card.context.mobility_word;
        case HitCell::FirstWeapon: return con.left_part(t.weapon_name.get(i, 1), s.kHitTableNameWidth);
        case HitCell::LastWeapon:
            // Weapons count from 1, so the weapon count is also the index of the last one; a
            // vehicle with a single weapon shows the same name here as in the first-weapon cells.
            return con.left_part(t.weapon_name.get(i, t.weapon_count.get(i)), s.kHitTableNameWidth);
        // A crew of 3 gives "Autoloader", a crew of 4 "Loader".
        case HitCell::LoaderCell: return t.crew.get(i) < 4 ? "Autoloader" : "Loader";
        // The text is "2 Troops" for whatever number of passengers is carried; only a count of
        // exactly 0 brings back the crew member named in the layout.
        case HitCell::TroopsCell: return t.passengers.get(i) == 0 ? std::string(cell.text) : "2 Troops";
    }
    return {};
}

}  // namespace

// A code other than "TUR" and "CIH" falls back to the hull table, whereas drawing_layout falls
// back to the turret. The two agree on "TUR", "CIH" and "VEH", so a new code has to be considered
// in both.
ArmorLayout hit_table_layout(std::string_view card_layout) {
    if (card_layout == "TUR") return ArmorLayout::Turret;
    if (card_layout == "CIH") return ArmorLayout::Superstructure;
    return ArmorLayout::Hull;
}

ArmorLayout drawing_layout(std::string_view card_layout) {
    if (card_layout == "CIH") return ArmorLayout::Superstructure;
    if (card_layout == "VEH") return ArmorLayout::Hull;
    return ArmorLayout::Turret;
}

bool shows_turret_headings(std::string_view card_layout) { return card_layout != "VEH"; }

void make_card_file_name(Program& program) {
    ProgramState& s = program.state();
    s.card.context.card_file_name = s.vehicles.name.get(s.record_index) + s.kCardFileSuffix + ".DOC";
    program.console().statement_hook(kStepFileName);
}

// Appends to card_title, so the vehicle's name must already be in it. The first character of the
// code selects the drive kind and the rest is a number: "X12" gives the letter "X" and a
// suspension of 12 divided by kArmorScale.
void decode_drive_code(Program& program) {
    ProgramState& s = program.state();
    Console& con = program.console();
    CardContext& c = s.card.context;
    const std::string drive = s.vehicles.drive_code.get(s.record_index);
    for (const DriveKind& kind : kDriveKinds) {
        if (con.left_part(drive, 1) == kind.first_character) {
            c.card_title += kind.adjective;
            c.mobility_word = kind.mobility_word;
        }
    }
    con.statement_hook(kStepDriveKind);
    c.drive_letter = con.left_part(drive, 1);
    con.statement_hook(kStepDriveLetter);
    c.suspension_rating =
        con.text_to_number(con.right_part(drive, static_cast<float>(drive.size()) - 1)) / s.kArmorScale;
    con.statement_hook(kStepSuspension);
}

// The loop has no early exit, so the type-test hook runs once per entry of the name table. A type
// that matches no entry leaves the long name empty and adds nothing to the title.
void vehicle_type_name(Program& program) {
    ProgramState& s = program.state();
    Console& con = program.console();
    CardContext& c = s.card.context;
    c.type_long_name.clear();
    con.statement_hook(kStepTypeClear);
    const std::string type = s.vehicles.type_code.get(s.record_index);
    for (const VehicleTypeName& entry : kVehicleTypeNames) {
        if (type == entry.type_code) c.type_long_name = entry.long_name;
        con.statement_hook(kStepTypeTest);
    }
    c.card_title += c.type_long_name;
    con.statement_hook(kStepTitleType);
}

void build_crew_letters(Program& program) {
    ProgramState& s = program.state();
    Console& con = program.console();
    CardContext& c = s.card.context;
    c.crew_letters = kCommanderToken;
    con.statement_hook(kStepCrewCommander);
    // Every position whose threshold lies below the crew size adds its token, in table order after
    // the commander's. The comparison is strict: a threshold of 3 needs a crew of at least 4.
    for (const CrewPosition& position : kCrewPositions) {
        if (c.card_crew > position.crew_above) c.crew_letters += position.token;
        con.statement_hook(kStepCrewPosition);
    }
    if (c.card_passengers > 0) {
        c.crew_letters += kPassengerGap;
        con.statement_hook(kStepPassengerGap);
        const float last = c.card_passengers;  // the loop's bound is taken when it starts
        for (c.passenger_index = 1; c.passenger_index <= last; c.passenger_index += 1) {
            c.crew_letters += kPassengerToken;
            con.statement_hook(kStepPassenger);
        }
    }
}

void compute_deck_belly_ratings(Program& program, RatingForm form) {
    ProgramState& s = program.state();
    Console& con = program.console();
    ArmorRatings& r = s.card.context.ratings;
    // The two forms limit opposite ends. The card file raises 0.4 to 1 but keeps 120; the screen
    // card lowers 120 to 99 but keeps 0.4. Both write to the same context fields, so the form
    // computed last is the one that a later reader sees.
    const auto limit = [&](float& rating) {
        if (form == RatingForm::CardFile) {
            if (rating < 1) rating = 1;
        } else if (rating > 99) {
            rating = 99;
        }
    };
    r.deck_rating = card_rating(s, s.vehicles.deck_armor.get(s.record_index));
    con.statement_hook(kStepDeck);
    limit(r.deck_rating);
    con.statement_hook(kStepDeckLimit);
    r.belly_rating = card_rating(s, s.vehicles.belly_armor.get(s.record_index));
    con.statement_hook(kStepBelly);
    limit(r.belly_rating);
    con.statement_hook(kStepBellyLimit);
}

void compute_speed_values(Program& program) {
    ProgramState& s = program.state();
    CardContext& c = s.card.context;
    const float road = s.vehicles.road_move.get(s.record_index);
    const float offroad = s.vehicles.offroad_move.get(s.record_index);
    c.speed_t_road = road / 13;
    // The division runs in double and is narrowed once at the end; a single-precision divisor
    // could change the last digits. The road value above is divided in single precision
    // throughout.
    c.speed_t_offroad = static_cast<float>(static_cast<double>(offroad) / 12.22);
    program.console().statement_hook(kStepSpeedT);
    // Only whole steps of 25 count: a move of 60 gives 2 and one of 24 gives 0.
    c.speed_c_road = std::floor(road / 25);
    c.speed_c_offroad = std::floor(offroad / 25);
    program.console().statement_hook(kStepSpeedC);
}

void compute_side_ratings(Program& program) {
    ProgramState& s = program.state();
    const VehicleTables& t = s.vehicles;
    const float i = s.record_index;
    ArmorRatings& r = s.card.context.ratings;
    // Pairs a rating's field with its armour table, so that one loop handles the six sides; a pair
    // matched wrongly would still compile.
    struct Side {
        float ArmorRatings::*rating;
        const NumberTable* armor;
    };
    const Side sides[] = {
        {&ArmorRatings::turret_front, &t.turret_armor_front}, {&ArmorRatings::turret_side, &t.turret_armor_side},
        {&ArmorRatings::turret_rear, &t.turret_armor_rear},   {&ArmorRatings::hull_front, &t.hull_armor_front},
        {&ArmorRatings::hull_side, &t.hull_armor_side},       {&ArmorRatings::hull_rear, &t.hull_armor_rear},
    };
    for (const Side& side : sides) {
        r.*side.rating = card_rating(s, side.armor->get(i));
        program.console().statement_hook(kStepSideRating);
        // Not a general minimum of 1: 0.3 becomes 1, but 0.5 stays 0.5. The bound is a float
        // literal because the rating is a float; a double 0.3 is slightly smaller than the float
        // nearest to it and would miss that case.
        if (r.*side.rating <= 0.3f) r.*side.rating = 1;
        program.console().statement_hook(kStepSideFloor);
    }
}

// Adds the fire control bonus to -1, -2 and -3 and caps the results at 0. With "+2" they become 1,
// 0 and -1, then 0, 0 and -1; with the MBT bonus of 3 all end at 0.
void compute_range_modifiers(Program& program) {
    ProgramState& s = program.state();
    Console& con = program.console();
    CardContext& c = s.card.context;
    RangeModifiers& m = c.modifiers;
    const std::string fire_control = s.vehicles.fire_control.get(s.record_index);
    m.medium_modifier = -1;
    m.long_modifier = -2;
    m.extreme_modifier = -3;
    c.fire_control_bonus = 0;
    con.statement_hook(kStepModifiersStart);
    if (con.left_part(fire_control, 1) == "+") c.fire_control_bonus = con.text_to_number(con.right_part(fire_control, 1));
    con.statement_hook(kStepBonusPlus);
    // The MBT bonus is only a fallback: a type "MBT" vehicle with "+2" keeps 2. Either the fire
    // control text or the type code can grant it.
    if (c.fire_control_bonus == 0 && (fire_control == "MBT" || s.vehicles.type_code.get(s.record_index) == "MBT"))
        c.fire_control_bonus = 3;
    con.statement_hook(kStepBonusMbt);
    for (float* modifier : {&m.medium_modifier, &m.long_modifier, &m.extreme_modifier}) {
        *modifier += c.fire_control_bonus;
        con.statement_hook(kStepModifiersAdd);
    }
    for (float* modifier : {&m.medium_modifier, &m.long_modifier, &m.extreme_modifier}) {
        if (*modifier > 0) *modifier = 0;
        con.statement_hook(kStepModifiersCap);
    }
}

// Fills the shared hit tables that the damage table prints, replacing the previous vehicle's
// texts.
void load_hit_tables(Program& program) {
    ProgramState& s = program.state();
    Console& con = program.console();
    const HitLayout& table = hit_table(hit_table_layout(s.vehicles.card_layout.get(s.record_index)));
    con.statement_hook(kStepHitLayout);
    // The order must match the columns of HitLayout.
    TextTable* columns[] = {&s.hit_location, &s.minor_body, &s.major_body, &s.minor_turret, &s.major_turret};
    for (std::size_t row = 0; row < table.size(); ++row) {
        // The text tables are keyed by row number 1 to 6, the layout array by 0 to 5.
        const float die = static_cast<float>(row + 1);
        for (std::size_t col = 0; col < 5; ++col) columns[col]->set(die, hit_cell_text(program, table[row][col]));
        con.statement_hook(kStepHitRow);
    }
}

Block open_vehicle_card(Program& program) {
    ProgramState& s = program.state();
    Console& con = program.console();
    CardContext& c = s.card.context;
    const float i = s.record_index;

    make_card_file_name(program);
    con.clear_screen();
    con.statement_hook(kStepClear);
    c.kDiagramRow = 4;
    c.kDiagramColumn = 67;
    c.kHitBoxColumn = 68;
    c.kHitBoxRow = 18;
    con.statement_hook(kStepLayoutConstants);
    // Assigns rather than appends, which drops the previous vehicle's title. The drive adjective
    // and the long type name follow in that order.
    c.card_title = s.vehicles.name.get(i) + ", ";
    con.statement_hook(kStepTitleName);
    decode_drive_code(program);
    // build_crew_letters reads these two copies, not the vehicle tables, so they must be set
    // before it runs.
    c.card_crew = s.vehicles.crew.get(i);
    c.card_passengers = s.vehicles.passengers.get(i);
    con.statement_hook(kStepCrew);
    // After the drive code: row 1 of the hit locations is the mobility word.
    load_hit_tables(program);
    con.statement_hook(kStepHitTables);
    vehicle_type_name(program);
    compute_deck_belly_ratings(program, RatingForm::ScreenCard);
    build_crew_letters(program);
    compute_speed_values(program);
    // The key pressed last picks the path: "P" in either case goes straight to the card file, any
    // other key to the screen card. The preparation above is the same for both, including the
    // screen form of the deck and belly limits.
    const bool file_only = s.last_key == "P" || s.last_key == "p";
    con.statement_hook(kStepCardPath);
    return file_only ? Block::CardFile : Block::ScreenCard;
}

}  // namespace taccard
