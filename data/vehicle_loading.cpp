/*
 * Turns the vehicle section of the data stream into filled table slots, one record for each pass
 * of the loop. A pass reads the record's head, and unless that is the end record goes on to
 * armour, weapons and tail, then adjusts the stored values and tests the name against the search
 * text. Later steps work on what earlier ones put in the tables, so their order matters for the
 * rules as well as for the stream. The counters and the record index belong to the caller and keep
 * their last values after the load.
 */
#include "data/vehicle_loading.h"

#include <cmath>

#include "console/steps.h"

namespace taccard {

namespace {

// Offsets added to first_step for the console's hook. Their order fixes the numbers, so a step put
// in the middle shifts those after it.
enum Step : int {
    kStepSection, kStepLoop, kStepHead, kStepEndRecord, kStepName, kStepArmor, kStepCount,
    kStepWeaponLoop, kStepWeaponHead, kStepWeaponName, kStepRocketRange, kStepPenetrations, kStepBonus,
    kStepAddBonus, kStepRocketPens, kStepWeaponTail, kStepTailNumbers, kStepDeck, kStepBelly, kStepTailTexts,
    kStepSpartan, kStepStabilisation, kStepMaintenance, kStepFuelUse, kStepFuelRange, kStepUpperName,
    kStepSearch, kStepFinish,
};

// Gives null for a text it does not know, and the caller then leaves the stored text as it is. An
// empty text counts as no stabilisation.
const char* stabilisation_sentence(const std::string& stored) {
    if (stored == "Good") return "Good stabilisation, no negative DM for firing on the move.";
    if (stored == "Fair") return "Fair stabilisation, -1 for firing on the move.";
    if (stored == "Stab" || stored.empty()) return "No stabilisation, -2 for firing on the move.";
    return nullptr;
}

// The steps of one record, in the order they run.
class RecordLoader {
public:
    // Keeps references only, so the VehicleLoad must outlive the loader.
    explicit RecordLoader(const VehicleLoad& load) : l(load), con(load.con), r(load.reader), t(load.t), v(load.v) {}

    void read_vehicle_head(float i);
    void end_record(float i);
    void read_armor_and_weapons(float i);
    void read_weapon(float i, float j);
    void read_vehicle_tail(float i);
    void apply_load_rules(float i);
    void matches_search(float i);
    void finish_vehicle_record();

private:
    void hook(Step step) { con.statement_hook(l.first_step + step); }

    const VehicleLoad& l;
    Console& con;
    DataReader& r;
    VehicleTables& t;
    VehicleLoadState& v;
};

void RecordLoader::read_vehicle_head(float i) {
    r.read_string(t.name, i);
    r.read_string(t.type_code, i);
    r.read_string(t.nation_code, i);
    r.read_number(t.road_move, i);
    r.read_number(t.offroad_move, i);
    r.read_number(t.fuel_capacity, i);
    r.read_number(t.fuel_use, i);
    r.read_string(t.drive_code, i);
    r.read_number(t.range_km, i);
    r.read_number(t.spare_number_1, i);
    r.read_number(t.spare_number_2, i);
    r.read_string(t.spare_text, i);
    hook(kStepHead);
}

// The end record: the count is the slot before it, and the loop ends.
void RecordLoader::end_record(float i) {
    v.vehicle_count = i - 1;
    // Moves the caller's loop index to the last slot, so that the loop's own increment takes it
    // past the bound. With the end record in slot 5 the count is 4.
    l.record_index = l.capacity;
    ScreenStep(con).number(v.vehicle_count).line_end().end(l.first_step + kStepEndRecord);
}

void RecordLoader::read_armor_and_weapons(float i) {
    print_line_step(con, t.name.get(i), l.first_step + kStepName);
    r.read_number(t.turret_armor_front, i);
    r.read_number(t.turret_armor_side, i);
    r.read_number(t.turret_armor_rear, i);
    r.read_number(t.hull_armor_front, i);
    r.read_number(t.hull_armor_side, i);
    r.read_number(t.hull_armor_rear, i);
    hook(kStepArmor);
    r.read_number(t.weapon_count, i);
    hook(kStepCount);
    // A vehicle without weapons has no weapon items in the stream; the tail follows at once.
    if (t.weapon_count.get(i) == 0) return;
    const float weapons = t.weapon_count.get(i);  // the loop's bound is taken when it starts
    hook(kStepWeaponLoop);
    // The index is shared state, not a local: after two weapons it is left at 3.
    for (v.weapon_index = 1; v.weapon_index <= weapons; v.weapon_index += 1) read_weapon(i, v.weapon_index);
}

void RecordLoader::read_weapon(float i, float j) {
    r.read_string(t.weapon_name, i, j);
    r.read_string(t.weapon_code, i, j);
    r.read_number(t.rate_of_fire, i, j);
    r.read_number(t.weapon_range, i, j);
    hook(kStepWeaponHead);
    print_line_step(con, t.weapon_name.get(i, j), l.first_step + kStepWeaponName);
    // Weapons with code R have their range divided by 8, so a stored 40 becomes 5.
    if (t.weapon_code.get(i, j) == "R") t.weapon_range.set(i, j, t.weapon_range.get(i, j) / 8);
    hook(kStepRocketRange);
    r.read_number(t.penetration_short, i, j);
    r.read_number(t.penetration_medium, i, j);
    r.read_number(t.penetration_long, i, j);
    r.read_number(t.penetration_extreme, i, j);
    r.read_number(t.ammo, i, j);
    hook(kStepPenetrations);
    // Set anew for each weapon, or the 7 of one weapon would carry over to a following one with
    // code x.
    v.pen_bonus = 0;
    if (t.weapon_code.get(i, j) != "x") v.pen_bonus = 7;
    hook(kStepBonus);
    for (NumberTable2* pen : {&t.penetration_short, &t.penetration_medium, &t.penetration_long,
                              &t.penetration_extreme}) {
        pen->set(i, j, pen->get(i, j) + v.pen_bonus);
        hook(kStepAddBonus);
    }
    // Runs after the bonus, so the copies include it: a short value of 20 becomes 27, and all four
    // ranges then hold 27. The other three stored values were still read above because they take
    // up places in the stream.
    if (t.weapon_code.get(i, j) == "R") {
        const float shortest = t.penetration_short.get(i, j);
        t.penetration_medium.set(i, j, shortest);
        t.penetration_long.set(i, j, shortest);
        t.penetration_extreme.set(i, j, shortest);
    }
    hook(kStepRocketPens);
    r.read_number(t.blast_value, i, j);
    r.read_number(t.blast_radius, i, j);
    r.read_number(t.spare_range, i, j);
    hook(kStepWeaponTail);
}

void RecordLoader::read_vehicle_tail(float i) {
    r.read_number(t.weight, i);
    r.read_number(t.cargo_load, i);
    r.read_number(t.crew, i);
    r.read_number(t.passengers, i);
    r.read_number(t.maintenance, i);
    r.read_number(t.price, i);
    r.read_number(t.spare_number_3, i);
    r.read_number(t.deck_armor, i);
    r.read_number(t.belly_armor, i);
    hook(kStepTailNumbers);
    // A stored 0 stands for no value of its own, and half the rear hull armour is used. This needs
    // the armour read earlier in the same pass.
    if (t.deck_armor.get(i) == 0) t.deck_armor.set(i, con.to_int16(t.hull_armor_rear.get(i) / 2));
    hook(kStepDeck);
    if (t.belly_armor.get(i) == 0) t.belly_armor.set(i, con.to_int16(t.hull_armor_rear.get(i) / 2));
    hook(kStepBelly);
    r.read_string(t.stabilisation, i);
    r.read_string(t.fuel_types, i);
    r.read_string(t.night_vision, i);
    r.read_string(t.radiation, i);
    r.read_string(t.feature_5, i);
    r.read_string(t.fire_control, i);
    r.read_string(t.feature_7, i);
    r.read_string(t.description, i);
    r.read_string(t.card_layout, i);
    hook(kStepTailTexts);
}

void RecordLoader::apply_load_rules(float i) {
    // A crew of 3 with 4 passengers is stored as a crew of 4 with none; other combinations stay as
    // read.
    if (t.crew.get(i) == 3 && t.passengers.get(i) == 4) {
        t.crew.set(i, 4);
        t.passengers.set(i, 0);
    }
    hook(kStepSpartan);
    if (const char* sentence = stabilisation_sentence(t.stabilisation.get(i))) t.stabilisation.set(i, sentence);
    hook(kStepStabilisation);
    // A stored maintenance of 21 and a weight of 50 give 3 + 2.5, rounded down to 5. The result
    // overwrites the stored figure, so this may run only once for a record.
    v.derived_maintenance = std::floor(t.maintenance.get(i) / 7 + t.weight.get(i) / 20);
    // Light vehicles with a low figure would round down to 0; the least is 1.
    if (v.derived_maintenance < 1) v.derived_maintenance = 1;
    t.maintenance.set(i, v.derived_maintenance);
    hook(kStepMaintenance);
    // A first figure from use and road movement: 40 / 20 * 5 = 10.
    t.fuel_per_10km.set(i, t.fuel_use.get(i) / t.road_move.get(i) * 5);
    hook(kStepFuelUse);
    // A known range takes precedence and replaces that figure: a capacity of 500 over 400 km gives
    // 12.5.
    if (t.range_km.get(i) > 0) t.fuel_per_10km.set(i, t.fuel_capacity.get(i) / t.range_km.get(i) * 10);
    hook(kStepFuelRange);
}

// Only the name is put in upper case; the search text is compared as it was given.
void RecordLoader::matches_search(float i) {
    v.upper_name = con.upper_case(t.name.get(i));
    v.upper_name_length = static_cast<float>(v.upper_name.size());
    hook(kStepUpperName);
    const float text_length = static_cast<float>(l.search_text.size());
    // Tries each starting position, counted from 1: in T-72 the text 72 is found at position 3.
    // The loop does not stop at a match, so the hook runs once for each character of the name.
    for (v.inner_index = 1; v.inner_index <= v.upper_name_length; v.inner_index += 1) {
        if (con.middle_part(v.upper_name, v.inner_index, text_length) == l.search_text) t.search_match.set(i, 1);
        hook(kStepSearch);
    }
}

void RecordLoader::finish_vehicle_record() {
    // While the count is 0 no end record has been met, and the full capacity stands in for it.
    // This happens already after the first record; an end record in a later slot overwrites it
    // with the true number.
    if (v.vehicle_count == 0) v.vehicle_count = l.capacity;
    hook(kStepFinish);
}

}  // namespace

void load_vehicle_database(const VehicleLoad& l) {
    RecordLoader records(l);
    l.reader.move_to(l.section);
    l.con.statement_hook(l.first_step + kStepSection);
    const float last_record = l.capacity;  // the loop's bound is taken when it starts
    for (l.record_index = 1; l.record_index <= last_record; l.record_index += 1) {
        const float i = l.record_index;
        l.con.statement_hook(l.first_step + kStepLoop);
        records.read_vehicle_head(i);
        // The end record carries a full head like the others, which has been read by now; only its
        // name tells it apart.
        if (l.t.name.get(i) == "XXX") {
            records.end_record(i);
        } else {
            records.read_armor_and_weapons(i);
            records.read_vehicle_tail(i);
            records.apply_load_rules(i);
            records.matches_search(i);
        }
        records.finish_vehicle_record();
    }
}

}  // namespace taccard
