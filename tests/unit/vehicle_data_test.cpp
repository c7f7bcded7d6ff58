// Checks the built-in vehicle data against everything the program and its users rely
// on: the item syntax of the stream, the record layouts, the statistics of the 141
// records, the three records given item by item, the facts about single vehicles and
// the limits that keep every listed vehicle's list row, screen card and card file
// within their fields. The stream is read by the small reader in data_items.h, not by
// the loader, so a slip in either one shows up against the other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/data_area.h"
#include "data_items.h"

namespace taccard::data_test {
namespace {

// Slots run from 1 to this number, and index slot - 1 is used in both Stream::vehicles and kNames.
// Raising it without a longer stream makes the reader run into the 12-item end record, and a
// kNames with too few entries would be filled up with null pointers.
constexpr int kRecords = 141;

// ---------------------------------------------------------------------------
// The stream, split once.

struct Stream {
    std::string_view bytes;
    // The records point into this vector: StreamItemsAndBytes looks up the address of an element
    // among the item pointers of the vehicles. It therefore has to be complete before the first
    // record is read and must not grow or be copied apart from the records afterwards.
    std::vector<Item> items;
    std::vector<VehicleView> vehicles;  // index 0 is slot 1
    VehicleView end_record;
    VehicleView further_record;
    std::size_t vehicle_first = 0, steps_first = 0, materials_first = 0;  // item indexes
    // Goes false as soon as one record cannot be read. The tests assert it before they touch
    // single slots, because the vector may then be shorter than kRecords and slot() would throw
    // instead of giving a readable failure.
    bool vehicles_ok = true;
};

// Built on the first call and kept until the program ends, so all tests share one split of the
// stream, and the references and pointers that slot(), the ordering test and others take from it
// stay valid. It is const, so no test can disturb the next one.
const Stream& stream() {
    static const Stream s = [] {
        Stream st;
        st.bytes = data_area();
        st.items = split_items(st.bytes);
        // The value scale fills items 0 to 106. The sections then add up as 107 + 8770 vehicle
        // items + 18 range steps + 75 material items = 8970, the total that StreamItemsAndBytes
        // expects.
        st.vehicle_first = 107;
        // A running position that read_vehicle moves forward. Records differ in length with their
        // number of weapons, so a record's start is known only once the one before it has been
        // read; the order of the reads below must stay slot order, end record, further record.
        std::size_t pos = st.vehicle_first;
        for (int slot = 1; slot <= kRecords; ++slot) {
            VehicleView v;
            v.slot = slot;
            // After a failed read the position no longer has to stand at the start of a record, so
            // going on would only pile up misread vehicles. The loop stops and leaves the flag for
            // the tests to report.
            if (!read_vehicle(st.items, pos, v)) {
                st.vehicles_ok = false;
                break;
            }
            st.vehicles.push_back(std::move(v));
        }
        if (st.vehicles_ok) {
            st.end_record.slot = kRecords + 1;
            // The one read that passes true. This record has 12 items and none of the weapon or
            // trailing items of a full one, as SectionsAndSpecialRecords checks item by item.
            st.vehicles_ok = read_vehicle(st.items, pos, st.end_record, true);
        }
        // Comes directly after the end record and has the full layout again. Although it belongs
        // to no slot it has to be read, since the position behind it is where the range steps
        // begin.
        if (st.vehicles_ok) st.vehicles_ok = read_vehicle(st.items, pos, st.further_record);
        st.steps_first = pos;
        // The range steps take 18 items, which puts the materials at index 8877 + 18 = 8895 and
        // leaves 75 items to the end of the stream.
        st.materials_first = pos + 18;
        // Returning the local moves the vectors or builds them in place, so the items keep their
        // addresses and the records' pointers into them hold. A copy here would leave the records
        // pointing at the destroyed original.
        return st;
    }();
    return s;
}

// Turns a slot number, which starts at 1, into an index. The bounds are checked: slot 0 becomes a
// huge index after the cast and throws, as does any slot beyond the last record read.
const VehicleView& slot(int i) { return stream().vehicles.at(static_cast<std::size_t>(i - 1)); }

// Builds the label for failure messages, for example: slot 29 "M1 - Abrams", weight 0. The second
// argument may be a field name or a whole statement, as the table of facts uses it.
std::string where(const VehicleView& v, const char* field) {
    return "slot " + std::to_string(v.slot) + " \"" + v.name + "\", " + field;
}

// ---------------------------------------------------------------------------
// The rules that turn stored items into what the list, the card and the card file
// show, written out independently of the program's own code.

float rating(float given) {
    // Halves first, so each threshold below stands for twice its number in stored units: a stored
    // 10 gives v = 5 and rates 7, while 9 gives 4.5 and rates 6.
    float v = given / 2.0f;
    // Has to come first, as the comparisons below would catch these values too. Each further 20
    // adds one: v = 20 gives 1 + 8 = 9, the same as the step from 15, v = 40 gives 10, and the
    // highest stored armour of 336 gives v = 168 and 8 + 8 = 16.
    if (v >= 20.0f) return std::floor(v / 20.0f) + 8.0f;
    if (v >= 15.0f) return 9;
    if (v >= 10.0f) return 8;
    if (v >= 5.0f) return 7;
    if (v >= 3.0f) return 6;
    if (v >= 2.0f) return 5;
    if (v >= 1.5f) return 4;
    if (v >= 1.0f) return 3;
    if (v >= 0.5f) return 2;
    // The lowest step that still counts; a stored 0.2 just reaches it. Everything below, including
    // the negative penetrations some weapons have, falls through to 0, so a rating is never
    // negative.
    if (v >= 0.1f) return 1;
    return 0;
}

// A weapon's range and its four penetration bands after the load rules, with the short band at
// index 0 and the extreme one at index 3.
struct Loaded {
    float range;
    float pen[4];
};

// Applies the load rules by weapon code to a copy, leaving the stored weapon as it was. Code "C"
// with 35, 32, 20, 11 becomes 42, 39, 27, 18, while code "x" keeps its numbers.
Loaded loaded(const WeaponView& w) {
    Loaded l{w.range, {w.pen[0], w.pen[1], w.pen[2], w.pen[3]}};
    // Rockets store eight times the range that is shown later: 3000 becomes 375, which the list
    // row prints in tens as 38.
    if (w.code == "R") l.range = l.range / 8.0f;
    // The comparison is exact, so just the small "x" is exempt. Capital "X" occurs as a code of
    // its own in the data and gets the 7 like the other codes.
    if (w.code != "x")
        for (float& p : l.pen) p += 7.0f;
    // A rocket penetrates the same at every distance, so the short band replaces the other three.
    // Stored 70, 0, 0, 0 ends as 77 in all four bands, whatever the file holds in the last three.
    if (w.code == "R") l.pen[1] = l.pen[2] = l.pen[3] = l.pen[0];
    return l;
}

// A range of 0 is how a stored record stays out of the vehicle list. The other list filters are
// checked against this one in ListedSet.
bool listed(const VehicleView& v) { return v.range_km > 0; }

// Serves deck and belly alike. A stored 0 means half the hull rear armour, and nearbyint rounds a
// half to the even number in the default rounding mode: 6 gives 3, 3 gives 1.5 and so 2, and 1
// gives 0.5 and so 0. std::round would turn that last case into 1 and break the fact for slot 141.
float loaded_deck(const VehicleView& v, float stored) {
    return stored == 0 ? std::nearbyint(v.armour[5] / 2.0f) : stored;
}
// A crew of 3 with 4 passengers is loaded as a crew of 4 with no passengers. loaded_passengers
// tests the same pair, and the two must change together or people would be counted twice or lost.
// Just one record, slot 132, has this combination.
float loaded_crew(const VehicleView& v) { return v.crew == 3 && v.passengers == 4 ? 4 : v.crew; }
float loaded_passengers(const VehicleView& v) {
    return v.crew == 3 && v.passengers == 4 ? 0 : v.passengers;
}
// Rounds down and then lifts to at least 1. Slot 28 has maintenance 5 and weight 33: 0.71 + 1.65 =
// 2.36, so 2. Slot 48 stores 0 for both and still ends at 1.
float derived_maintenance(const VehicleView& v) {
    float m = std::floor(v.maintenance / 7.0f + v.weight / 20.0f);
    return m < 1 ? 1 : m;
}
// The consumption worked out from use and road speed holds only when no range is stored. With a
// range, fuel divided by range replaces it: 590 / 250 * 10 is about 23.6. The road speed is a
// divisor, and FieldRangesReachTheirEnds keeps it at 60 or more.
float fuel_per_10km(const VehicleView& v) {
    float f = v.fuel_use / v.road * 5.0f;
    if (v.range_km > 0) f = v.fuel / v.range_km * 10.0f;
    return f;
}

// Unknown codes give an empty text, not an error. UCV is such a code, which is why the title of
// slot 130 stops after its drive word.
std::string long_type_name(const std::string& type) {
    static const std::map<std::string, std::string> names{
        {"MBT", "Main Battle Tank"},        {"SPG", "Self Propelled Gun"},
        {"SPA", "Self Propelled Artillery"}, {"APC", "Personal Carrier"},
        {"RCV", "Reconnaissance Vehicle"},  {"LCV", "Light Combat Vehicle"},
        {"IFV", "Infantry Fighting Vehicle"}, {"AGS", "Armored Gun System"},
        {"ATG", "Anti Tank Gun"},           {"HVT", "Hovertank"},
        {"HVC", "Hovercraft"},              {"TLT", "Tank"},
        {"SPD", "Attack Speeder"},          {"GRT", "Grav Tank"},
        {"ISS", "Support Sled"},            {"GTD", "Tank Destroyer"}};
    auto it = names.find(type);
    return it == names.end() ? "" : it->second;
}

// Joins name, drive word and type name. The size counts bytes, which equals characters here
// because the names use one byte per letter. "M2A3 Bradley Hellfire" gives 21 + 2 + 8 + 25 = 56;
// "MAN 7t" gives 6 + 2 + 8 = 16 with the blank after "Wheeled" kept.
std::string card_title(const VehicleView& v) {
    std::string t = v.name + ", ";
    char d = v.drive.empty() ? '\0' : v.drive[0];
    if (d == 'T') t += "Tracked ";
    if (d == 'W') t += "Wheeled ";
    if (d == 'G') t += "Antigrav ";
    if (d == 'H') t += "Hovercraft ";
    return t + long_type_name(v.type);
}

// Each person takes three columns. The first letter does not depend on the crew, so a crew of 0
// still shows " C ", and a crew of 6 shows no more than the five letters of a crew of 5.
std::string crew_letters(const VehicleView& v) {
    float crew = loaded_crew(v), pas = loaded_passengers(v);
    std::string s = " C ";
    if (crew > 1) s += " D ";
    if (crew > 2) s += " G ";
    if (crew > 3) s += " L ";
    if (crew > 4) s += " R ";
    // Passengers add a gap of three blanks and three columns each; without passengers there is no
    // gap either. Crew 2 with 10 passengers takes 6 + 3 + 30 = 39 columns.
    if (pas > 0) {
        s += "   ";
        for (int i = 1; i <= static_cast<int>(pas); ++i) s += " T ";
    }
    return s;
}

// One "#" field of a picture: rounded half away from zero, right-aligned, and led
// by "%" when it does not fit.
std::string field(float x, int places) {
    double r = std::round(static_cast<double>(x));
    char buf[32];
    // Small negative values round to minus zero, which would print as "-0" and take a column more.
    // The test on r replaces it with a plain 0.
    std::snprintf(buf, sizeof buf, "%.0f", r == 0 ? 0.0 : r);
    std::string s = buf;
    // The result is one longer than the digits and so wider than the field, which shifts
    // everything after it: 100 in two places gives "%100". EveryListedVehicleFitsItsFields looks
    // for the "%" and checks the row width to catch this.
    if (static_cast<int>(s.size()) > places) return "%" + s;
    return std::string(static_cast<std::size_t>(places) - s.size(), ' ') + s;
}

// The vehicle list row.
std::string list_row(const VehicleView& v) {
    // Cutting to 22 must come before the padding below, since names reach 26 characters and 22 -
    // size would otherwise wrap around to a huge unsigned count.
    std::string name = v.name.substr(0, 22);
    std::string row = " " + name + std::string(22 - name.size(), ' ') + v.type + " ";
    row += field(derived_maintenance(v), 2);
    // Rounds down before field() gets the value, because field() would round to the nearest: road
    // 110 / 28 = 3.93 has to show 3, not 4. The same speeds divided by 14 follow after the drive
    // letter, where 110 gives 7.
    row += field(std::floor(v.road / 28.0f), 3) + "/" + field(std::floor(v.off / 28.0f), 1);
    row += v.drive.substr(0, 1);
    row += field(std::floor(v.road / 14.0f), 3) + "/" + field(std::floor(v.off / 14.0f), 1);
    // Each side of the row rates the mean of turret and hull, not the mean of their ratings. For
    // slot 28 the front is (15 + 12) / 2 = 13.5, halved 6.75, rating 7. The array holds turret
    // front, side, rear and then hull front, side, rear.
    float front = rating((v.armour[0] + v.armour[3]) / 2.0f);
    // Side and rear have a single column each, so they stop at 9. The front has two columns and no
    // such cap, but shows at least 1 even where the rating is 0.
    float side = std::min(9.0f, rating((v.armour[1] + v.armour[4]) / 2.0f));
    float rear = std::min(9.0f, rating((v.armour[2] + v.armour[5]) / 2.0f));
    row += "  " + field(std::max(1.0f, front), 2) + " " + field(side, 1) + " " + field(rear, 1);
    row += field(v.fuel, 5) + " " + field(fuel_per_10km(v), 2);
    // Stands in for the first weapon of a record without weapons, of which the data has one. It is
    // a local of the whole function because w1 may refer to it until the row is finished.
    WeaponView none;
    const WeaponView& w1 = v.weapons.empty() ? none : v.weapons.front();
    Loaded l1 = v.weapons.empty() ? Loaded{0, {0, 0, 0, 0}} : loaded(w1);
    // The 7 is added here a second time, on top of the one from loaded(). Stored 35 becomes 42,
    // then 49, halved 24.5 and so rating 9. The rocket column further down rates the loaded value
    // as it is: 77 gives 38.5, which is 9 too.
    float at = rating(l1.pen[0] + (w1.code != "x" ? 7.0f : 0.0f));
    row += " " + field(at, 2) + "/" + field(l1.range / 10.0f, 2) + " " + field(loaded_crew(v), 1);
    // Only the last weapon decides about the rocket column; a rocket earlier in the record would
    // not show here. The column adds 13 characters, taking a row from 64 to 77.
    if (!v.weapons.empty() && v.weapons.back().code == "R") {
        Loaded lr = loaded(v.weapons.back());
        row += "  R" + field(rating(lr.pen[0]), 2) + " /" + field(lr.range / 10.0f, 2) + " x" +
               field(v.weapons.back().ammo, 2);
    }
    return row;
}

// Number text: a blank before zero and positive values, at most 7 significant
// digits, no zero before the point.
std::string number_text(float x) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(x));
    std::string s = buf;
    // The sign comes off first so that the leading zero is found in negative numbers as well:
    // -0.25 turns into "-.25", 0.5 into " .5", and 33 into " 33".
    bool neg = !s.empty() && s[0] == '-';
    if (neg) s.erase(0, 1);
    if (s.rfind("0.", 0) == 0) s.erase(0, 1);
    return (neg ? "-" : " ") + s;
}

// Maps three known words and the empty text to full sentences and passes any other text on
// unchanged, so "Basic" appears in the summary as it is stored. An empty entry counts as no
// stabilisation.
std::string stabilisation_loaded(const std::string& s) {
    if (s == "Good") return "Good stabilisation, no negative DM for firing on the move.";
    if (s == "Fair") return "Fair stabilisation, -1 for firing on the move.";
    if (s == "Stab" || s.empty()) return "No stabilisation, -2 for firing on the move.";
    return s;
}

// Uses the loaded crew, passengers and maintenance but the stored weight, cargo and fuel. The
// exact lengths in FactsAboutSingleVehicles count every blank and full stop, so a change in
// wording shows there at once.
std::string summary(const VehicleView& v) {
    std::string s = "Fuel" + number_text(v.fuel) + " l " + v.fuel_types + ", ";
    // Weight 1 together with cargo 2 drops both the weight and the load sentence. Either value
    // alone does not, and the load is also left out when the cargo is 0.
    if (!(v.weight == 1 && v.cargo == 2)) {
        s += " Weight:" + number_text(v.weight) + " t.";
        if (v.cargo > 0) s += " Load:" + number_text(v.cargo) + " t.";
    }
    s += " Crew:" + number_text(loaded_crew(v)) + ".";
    if (loaded_passengers(v) > 0) s += " Passenger:" + number_text(loaded_passengers(v)) + ".";
    s += " Maintenance:" + number_text(derived_maintenance(v)) + ".";
    std::string stab = stabilisation_loaded(v.stab);
    if (!stab.empty()) s += " " + stab;
    if (!v.night_vision.empty()) s += " Night Vision : " + v.night_vision + ".";
    // Just the text "4" suppresses this sentence. An empty entry still prints " Radiation .", 12
    // characters that are part of the 155 expected for slot 141.
    if (v.radiation != "4") s += " Radiation " + v.radiation + ".";
    // The closing blank belongs to the text: it is counted in the expected lengths and can take
    // part in the line breaking.
    return s + " ";
}

// Lines of a boxed paragraph: break at the last blank in positions 2 to 70.
int paragraph_lines(const std::string& text) {
    std::vector<std::string> lines{text};
    // A text of exactly 70 characters stays on one line, and an empty text also counts as one.
    if (text.size() <= 70) return 1;
    while (lines.back().size() > 70) {
        // Has to be a copy, because the next steps shorten the stored line and then append to the
        // vector, which may move its elements.
        std::string last = lines.back();
        // Counts positions from 1, so position bp is index bp - 1. The search stops at 1 when
        // there is no blank, which splits off a single character; the rest still gets shorter with
        // every turn, so the loop ends for any text.
        std::size_t bp = 70;
        while (bp > 1 && last[bp - 1] != ' ') --bp;
        // The blank at the break stays at the end of the upper line, and the next one starts with
        // the character after it. Lines are seldom full for that reason: the 139 characters of
        // slot 28's summary need three lines, not two.
        lines.back() = last.substr(0, bp);
        lines.push_back(last.substr(bp));
    }
    return static_cast<int>(lines.size());
}

// Counts characters between blanks, with commas, hyphens and slashes as part of the run, since
// paragraph_lines breaks at blanks alone.
int longest_run_without_blank(std::string_view s) {
    int best = 0, run = 0;
    for (char c : s) {
        run = c == ' ' ? 0 : run + 1;
        best = std::max(best, run);
    }
    return best;
}

// Numeric value of the first three characters of a weapon name: blanks skipped,
// reading stops at the first character that is not part of a number.
float calibre(const std::string& name) {
    // Collects digits and at most one point from the first three characters. "175 mm HEAT" gives
    // 175, " 30 mm AC API" gives 30 because the leading blank is skipped, and "MAG MG" stops at
    // once.
    std::string digits;
    bool point = false;
    for (char c : name.substr(0, 3)) {
        if (c == ' ') continue;
        if (c >= '0' && c <= '9') digits += c;
        else if (c == '.' && !point) { point = true; digits += c; }
        else break;
    }
    // A name that starts with no number counts as 0, and so does a lone point, which is not left
    // to strtof.
    return digits.empty() || digits == "." ? 0.0f : std::strtof(digits.c_str(), nullptr);
}

// Makes bytes outside ASCII readable in failure messages, for example "K\x94nigstiger".
// NamesInSlotOrder passes both sides through it, so a mismatch prints as plain text.
std::string ascii(std::string_view s) {
    std::string out;
    for (char c : s) {
        // Plain char may be signed, and byte 0x94 would then be negative and pass the comparison
        // with 0x80 as if it were ASCII.
        auto u = static_cast<unsigned char>(c);
        if (u < 0x80) out += c;
        else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", u);
            out += buf;
        }
    }
    return out;
}

// The expected list, written out by hand and not taken from the ranges in the data, so that
// ListedSet has something to compare them with. It holds 30 + 1 + 12 + 14 = 57 slots, the number
// of rows the ordering test expects.
const std::vector<int> kListedSlots = [] {
    std::vector<int> s;
    for (int i = 20; i <= 49; ++i) s.push_back(i);
    s.push_back(54);
    for (int i = 59; i <= 70; ++i) s.push_back(i);
    s.insert(s.end(), {85, 86, 95, 96, 97, 98, 99, 100, 111, 130, 133, 137, 139, 141});
    return s;
}();

bool is_listed_slot(int i) {
    return std::find(kListedSlots.begin(), kListedSlots.end(), i) != kListedSlots.end();
}


// Position decides: entry 0 is slot 1. Some names occur twice, such as "Oriflamme" and "FV-510
// Warrior", so a name does not identify a slot. A hex escape in a literal swallows any hex digits
// that follow, so a special letter followed by a to f or a digit would need the literal split in
// two.
const char* const kNames[kRecords] = {
    "Heavy Grav Tank", "Trepida I Grav Tank", "Trepida II Grav Tank", "Intrepid-120 Grav Tank",
    "Pyrrhus Support Sled", "Oriflamme Assault Sled", "Oriflamme", "Oriflamme Cavalry Vehicle",
    "Oriflamme Grav Tank", "Oriflamme", "Mongoose", "Ferret", "Norris Grav Tank",
    "Astrin Grav APC", "Imperial Marine Grav APC", "Abomination", "Prairie Fire",
    "LRV-51 Pandina", "AC-8 (Aero-Char, 8ton)", "M107 SPA", "M110 SPA", "A41 Centurion Mk.I",
    "FV-4007 Centurion Mk.VII", "PzKw IV-H", "PzKw V Panther", "PzKw VI Tiger",
    "PzKw VIb K\x94nigstiger", "T-34-85", "M1 - Abrams", "M1A1 - Abrams",
    "M1A2 - Abrams (fiction)", "M1A2 SEP - Abrams", "M4A3E8 Sherman", "M26 Pershing",
    "M46 Patton", "M47 Patton", "M48A3", "M48A5", "M60A3", "Cadillac Gage Stingray",
    "M8 AGS - 1", "M8 AGS - 2", "M8 AGS - 3", "M2 Bradley", "M2A2 Bradley",
    "M2A3 Bradley Hellfire", "M3 Bradley", "AIFV", "M113-A3", "M1097 HHV (Heavy Hummer)",
    "HMMWV", "HMMWV Fire Support Vehicle", "M151 Jeep", "LAV-25", "LAV-75", "M109 A2-A3",
    "Sp\x84hpanzer Luchs", "Fuchs APC", "Sch\x81tzenpanzer Marder", "TH-301",
    "Jagdpanzer Kanone", "Leopard 1A4", "Leopard 2A1", "Leopard 2A4", "Leopard 2A5",
    "FV-4030 Challenger", "FV-4034 Challenger 2", "FV-4201 Chieftain",
    "Vickers MBT Mk. 4 Valiant", "FV-510 Warrior", "SK-105 K\x81rassier", "Saurer 4K 4FA-G1",
    "Saurer 4K 4FA-G2", "Leonidas APC", "EPC - Leclerc", "EBR-75", "ERC-90", "AMX-10RC",
    "AMX - 10P", "AMX-13", "AMX-30", "EE-T1 Osorio", "C-1 Ariete", "Pz-68", "T-54", "T-55",
    "T-62", "T-64", "T-72", "T-80", "T-90", "BMD - 1", "BMD - 2", "PT - 76", "BMP - 1",
    "BMP - 2", "BMP - 3", "BMP - 23 IFV", "BMP - 30 IFV", "BTR - 70", "TAB - 72", "TAB - 77",
    "Type 531", "BOV-M 4x4", "M-80", "BVP M80", "M-60P", "BTR - 80", "OT-62B", "OT-62C",
    "OT-64 SKOT", "OT-65", "OT-66", "BRDM-1", "BRDM-2", "BRDM-3", "BRDM-4", "OT-65 FUG",
    "M-77", "M-81", "M-84", "TR-85", "Dana (Vzor 77) 152 mm SPH", "M53-59 SPAA", "BV-206",
    "Foden 10-Ton Truck", "LWB Land Rover", "M151 1/4-ton Truck, Jeep",
    "M548 6-Ton Cargo Carrier", "MAN 7t", "YA 4442", "FV-103 Spartan", "AT-105 Saxon",
    "FV-432", "FV-510 Warrior", "FV-4333 Stormer", "FV-603 Saracen", "GAZ-46 MAV", "MT-LB",
    "PTS-M", "FAV"};

// Lists a map as quoted key and count pairs in key order, so that a failed comparison shows the
// whole distribution. Keys must convert to std::string.
template <typename Key>
std::string describe(const std::map<Key, int>& m) {
    std::string s;
    for (const auto& [k, n] : m) {
        if (!s.empty()) s += ", ";
        s += "\"" + ascii(std::string(k)) + "\" " + std::to_string(n);
    }
    return s;
}

// Applies f to each record and counts the equal results. Values that do not occur are missing from
// the map instead of standing there with 0, which matters when whole maps are compared.
std::map<std::string, int> count_texts(const std::function<std::string(const VehicleView&)>& f,
                                       bool listed_only = false) {
    std::map<std::string, int> m;
    for (const auto& v : stream().vehicles)
        if (!listed_only || listed(v)) ++m[f(v)];
    return m;
}

}  // namespace

// ---------------------------------------------------------------------------
// The stream as a whole: item syntax, counts, bytes and sections.

TEST(VehicleData, StreamItemsAndBytes) {
    const Stream& s = stream();
    // Fatal on purpose: the rest reads single slots and their items, which may not exist after a
    // failed split.
    ASSERT_TRUE(s.vehicles_ok) << "the vehicle section does not split into 141 records, the "
                                  "end record and the further record";
    ASSERT_EQ(s.vehicles.size(), static_cast<std::size_t>(kRecords));
    EXPECT_EQ(s.items.size(), 8970u);
    ASSERT_FALSE(s.bytes.empty());
    // Every item ends in a comma, the last one included, so the comma closes an item and does not
    // announce another.
    EXPECT_EQ(s.bytes.back(), ',') << "the last item is followed by a comma too";

    int texts = 0, numbers = 0;
    for (const Item& it : s.items) {
        (it.text ? texts : numbers)++;
        EXPECT_TRUE(it.well_formed) << "malformed item at byte " << it.offset << ": "
                                    << ascii(it.raw);
        if (!it.text) {
            // Numbers are written with digits, a point and a minus sign at most. Exponents, a plus
            // sign, blanks and quotes are ruled out, so a reader of the stream need not handle
            // them.
            EXPECT_EQ(it.raw.find_first_of("eEdD+ \""), std::string_view::npos)
                << "number item at byte " << it.offset << ": " << ascii(it.raw);
        }
    }
    // Together with the numbers below this makes 2592 + 6378 = 8970, so moving an item from one
    // kind to the other fails both counts even though the total stays.
    EXPECT_EQ(texts, 2592);
    EXPECT_EQ(numbers, 6378);

    // Control bytes and the only four letters outside ASCII.
    std::vector<std::pair<std::size_t, unsigned char>> high;
    for (std::size_t i = 0; i < s.bytes.size(); ++i) {
        // Without the cast, bytes from 0x80 up could be negative and would be reported as control
        // bytes.
        auto c = static_cast<unsigned char>(s.bytes[i]);
        EXPECT_FALSE(c < 32) << "control byte " << int(c) << " at " << i;
        if (c >= 0x80) high.emplace_back(i, c);
    }
    // The first number here is a slot, while the first number in high is a byte offset. The k-th
    // entries belong together because the stream stores the records in slot order and both lists
    // ascend.
    const std::vector<std::pair<int, unsigned char>> expected_high{
        {27, 0x94}, {57, 0x84}, {59, 0x81}, {71, 0x81}};
    ASSERT_EQ(high.size(), expected_high.size()) << "bytes outside ASCII";
    for (std::size_t k = 0; k < high.size(); ++k) {
        const VehicleView& v = slot(expected_high[k].first);
        // The name is the first item of a record. Its raw text includes the quotes, so the strict
        // comparison with the offset below keeps the opening quote out.
        const Item* name = v.items[0];
        EXPECT_TRUE(high[k].first > name->offset && high[k].first < name->offset + name->raw.size())
            << "byte " << high[k].first << " is not in the name of slot " << v.slot;
        EXPECT_EQ(high[k].second, expected_high[k].second) << where(v, "name");
    }

    // Negative items: 29, all among the penetrations of the 141 records.
    std::set<const Item*> pen_items;
    // Gathers the addresses of the penetration items, not their values, so that each negative item
    // can be traced to its exact place. The positions count within one vehicle's items. The end
    // record and the further record are not included, so a negative number there would fail.
    for (const auto& v : s.vehicles)
        for (int p : v.pen_item_positions) pen_items.insert(v.items[static_cast<std::size_t>(p)]);
    int negatives = 0;
    std::set<float> negative_values;
    for (const Item& it : s.items) {
        if (it.text || it.raw.empty() || it.raw[0] != '-') continue;
        ++negatives;
        negative_values.insert(number_of(it));
        EXPECT_TRUE(pen_items.count(&it)) << "negative item at byte " << it.offset
                                          << " is not a penetration of a stored record";
    }
    EXPECT_EQ(negatives, 29);
    // A set of the distinct values: the 29 items may repeat them, but -3 does not occur.
    EXPECT_EQ(negative_values, (std::set<float>{-6, -5, -4, -2, -1}));
}

TEST(VehicleData, SectionsAndSpecialRecords) {
    const Stream& s = stream();
    ASSERT_TRUE(s.vehicles_ok);
    // The byte offsets the program works with. The comparisons below set them against the places
    // the test's own reader reached, so the two have to agree on where each section starts.
    const DataSections& sec = data_sections();
    // Makes sure the index arithmetic below stays inside the items before any section start is
    // looked up.
    ASSERT_GE(s.items.size(), s.materials_first + 75);
    EXPECT_EQ(sec.value_scale, 0u);
    EXPECT_EQ(s.items[s.vehicle_first].offset, 509u) << "the value scale takes 509 bytes";
    EXPECT_EQ(sec.vehicle_records, s.items[s.vehicle_first].offset);
    EXPECT_EQ(sec.range_steps, s.items[s.steps_first].offset);
    EXPECT_EQ(sec.materials, s.items[s.materials_first].offset);
    // Made up of 8673 items in the 141 records, 12 in the end record and 85 in the further record.
    EXPECT_EQ(s.steps_first - s.vehicle_first, 8770u) << "items of the vehicle section";
    EXPECT_EQ(s.items.size() - s.materials_first, 75u);
    EXPECT_EQ(s.items[s.steps_first].raw, "0");
    // The text has a comma inside its quotes, so this also shows that such a comma does not split
    // an item. The value is compared without the quotes, unlike raw.
    EXPECT_EQ(s.items[s.materials_first + 1].value, "Loose dirt, Sand");
    // The vehicle text is kept at a fixed size (68,735 bytes), so the later
    // sections keep their offsets whatever the records say.
    EXPECT_EQ(sec.range_steps, 69244u);
    // The offset before it is 509 + 68,735 = 69,244, and the range steps take the next 73 bytes.
    EXPECT_EQ(sec.materials, 69317u);
    EXPECT_EQ(s.bytes.size(), 69714u);

    std::size_t record_items = 0;
    for (const auto& v : s.vehicles) {
        EXPECT_TRUE(v.layout_ok) << where(v, "items of the wrong kind for the record layout");
        // A record has 19 items before its weapons, 12 for each weapon and 18 after them. With
        // three weapons that is 37 + 36 = 73.
        EXPECT_EQ(v.item_count, 37u + 12u * static_cast<std::size_t>(v.weapon_count))
            << where(v, "item count");
        record_items += v.item_count;
    }
    // Follows from 141 * 37 + 288 * 12 = 5217 + 3456, with 288 being the number of weapons
    // TextDistributions counts.
    EXPECT_EQ(record_items, 8673u);

    // End record: exactly its 12 head items, as stored.
    const std::vector<std::string> end_items{"\"XXX\"", "\",MBT\"", "\"US\"", "0", "0", "0",
                                             "0",       "\"T6\"",   "0000",   "0", "0", "\"\""};
    // Fatal, because the loop below indexes the record's items by the positions of this list. The
    // comparison is on raw text, so "0000" and "0" are different.
    ASSERT_EQ(s.end_record.items.size(), end_items.size());
    for (std::size_t k = 0; k < end_items.size(); ++k)
        EXPECT_EQ(s.end_record.items[k]->raw, end_items[k]) << "end record item " << k + 1;
    EXPECT_TRUE(s.end_record.layout_ok);

    // Further record: a whole 4-weapon record that nothing reads.
    const VehicleView& f = s.further_record;
    EXPECT_EQ(f.name, "M1A1 - Abrams TEST");
    // 37 + 4 * 12, the item count of a full record with four weapons.
    EXPECT_EQ(f.item_count, 85u);
    EXPECT_EQ(f.weapon_count, 4);
    EXPECT_TRUE(f.layout_ok);
    for (const Item* it : f.items)
        for (char c : it->raw) EXPECT_LT(static_cast<unsigned char>(c), 0x80) << "further record";
    for (const auto& w : f.weapons)
        for (float p : w.pen) EXPECT_GE(p, 0) << "further record penetration";

    // The three edge-case items of the vehicle section.
    std::set<std::string_view> raws;
    // Collects the raw spelling of each item in the vehicle section, including the end and further
    // records. Numbers with leading zeros have to stay in the data as written; comparing values
    // would not notice "08" turning into "8".
    for (std::size_t k = s.vehicle_first; k < s.steps_first; ++k) raws.insert(s.items[k].raw);
    for (const char* r : {"0426", "0000", "08"}) EXPECT_TRUE(raws.count(r)) << r;
}

// ---------------------------------------------------------------------------
// Names, order and the three records given in full.

TEST(VehicleData, NamesInSlotOrder) {
    ASSERT_TRUE(stream().vehicles_ok);
    for (int i = 1; i <= kRecords; ++i)
        EXPECT_EQ(ascii(slot(i).name), ascii(kNames[i - 1])) << "slot " << i << " name";
}

TEST(VehicleData, FullRecordsItemByItem) {
    ASSERT_TRUE(stream().vehicles_ok);
    // One record spelled out as raw text: quotes, leading zeros and forms such as ".5" all have to
    // match, not just the values.
    struct Full {
        int slot;
        std::vector<std::string> items;  // raw items; "*" marks the description
        // Looked at only where the items hold a "*". Slot 99 spells out its description, so its 0
        // is not used.
        std::size_t description_length;
    };
    const std::vector<Full> full{
        {28,
         {"\"T-34-85\"", "\"MBT\"", "\"SU\"", "110", "90", "590", "130", "\"T4\"", "0250", "0",
          "0", "\"\"", "15", "12", "12", "12", "08", "06", "3",
          "\"85 mm APCR\"", "\"C\"", ".5", "250", "35", "32", "20", "11", "56", "4", "10", "250",
          "\"85 mm APBC\"", "\"C\"", ".5", "250", "28", "26", "21", "16", "56", "4", "10", "250",
          "\"PK MG\"", "\"x\"", "5", "125", "2", "2", "1", "0", ".4", "1", "2", "125",
          "33", ".5", "4", "0", "5", "100000", "0", "0", "0",
          "\"\"", "\"D,A\"", "\"Active IR\"", "\"4\"", "\"5\"", "\"6\"", "\"7\"", "*", "\"TUR\""},
         121},
        {99,
         {"\"BMP - 30 IFV\"", "\"IFV\"", "\"BU\"", "130", "85", "540", "221", "\"T3\"", "0575",
          "0", "0", "\"\"", "5", "05", "03", "6", "4", "3", "3",
          "\" 30 mm AC API    \"", "\"C\"", "5", "250", "5", "1", "-2", "-2", "500", "1", "3",
          "250",
          "\"PK MG\"", "\"x\"", "5", "125", "2", "2", "1", "0", "2000", "1", "2", "125",
          "\"AT-3 Sagger\"", "\"R\"", ".333", "3000", "70", "0", "0", "0", "4", "6", "5", "3000",
          "15.2", ".7", "3", "7", "5", "150000", "7", "0", "0",
          "\"\"", "\"D,A\"", "\"Active/Passive IR, Headlights\"", "\"Enclosed\"", "\"5\"",
          "\"6\"", "\"7\"",
          "\"Modified BMP-23 with the turret taken directly from the BMP-2.\"", "\"CIH\""},
         0},
        {141,
         {"\"FAV\"", "\"LCV\"", "\"US\"", "220", "70", "60", "20", "\"W2\"", "0320", "0", "0",
          "\"\"", "0", "0", "00", "1", "1", "1", "1",
          "\"MAG MG\"", "\"x\"", "10", "125", "2", "2", "1", "0", "999", ".4", "2", "125",
          ".75", ".08", "2", "0", "3", "15000", "0", "0", "0",
          "\"\"", "\"D,G,A\"", "\"Headlights\"", "\"\"", "\"5\"", "\"6\"", "\"7\"", "*",
          "\"VEH\""},
         425},
    };
    for (const Full& f : full) {
        const VehicleView& v = slot(f.slot);
        // Fatal, since the loop uses one index for both lists. The three records have 73, 73 and
        // 49 items, which is 37 plus 12 for each weapon.
        ASSERT_EQ(v.items.size(), f.items.size()) << where(v, "item count");
        for (std::size_t k = 0; k < f.items.size(); ++k) {
            if (f.items[k] == "*") {
                EXPECT_TRUE(v.items[k]->text) << where(v, "description");
                EXPECT_EQ(v.items[k]->value.size(), f.description_length)
                    << where(v, "description length");
                continue;
            }
            EXPECT_EQ(v.items[k]->raw, f.items[k]) << where(v, "item ") << k + 1;
        }
    }
    // The blank is one of the 121 characters checked above, so trimming the text would fail twice.
    EXPECT_EQ(slot(28).description.back(), ' ') << "slot 28's description ends in a blank";
}

// ---------------------------------------------------------------------------
// Statistics over the 141 records.

TEST(VehicleData, TextDistributions) {
    ASSERT_TRUE(stream().vehicles_ok);
    using Field = std::function<std::string(const VehicleView&)>;
    struct Case {
        const char* what;
        Field field;
        bool listed_only;
        // The complete distribution: a value that is missing here fails the case even if a single
        // record holds it.
        std::map<std::string, int> expected;
    };
    const std::vector<Case> cases{
        {"type_code", [](const VehicleView& v) { return v.type; }, false,
         {{"MBT", 43}, {"APC", 26}, {"LCV", 25}, {"IFV", 14}, {"UCV", 9}, {"GRT", 6}, {"SPA", 4},
          {"ISS", 3}, {"RCV", 3}, {"SPD", 2}, {"TLT", 2}, {"SPG", 2}, {"GTD", 1}, {"HVT", 1}}},
        {"type_code of listed", [](const VehicleView& v) { return v.type; }, true,
         {{"MBT", 29}, {"IFV", 10}, {"APC", 8}, {"LCV", 5}, {"SPA", 2}, {"RCV", 1}, {"SPG", 1},
          {"UCV", 1}}},
        {"card_layout", [](const VehicleView& v) { return v.layout; }, false,
         {{"TUR", 75}, {"CIH", 33}, {"VEH", 33}}},
        {"card_layout of listed", [](const VehicleView& v) { return v.layout; }, true,
         {{"TUR", 36}, {"CIH", 16}, {"VEH", 5}}},
        {"stabilisation", [](const VehicleView& v) { return v.stab; }, false,
         {{"", 60}, {"Stab", 28}, {"Good", 22}, {"Basic", 17}, {"Fair", 10}, {"Advanced", 2},
          {"No", 1}, {"Full", 1}}},
        {"feature_5", [](const VehicleView& v) { return v.feature5; }, false,
         {{"5", 89}, {"FREE", 33}, {"", 16}, {"MBT", 1}, {"FCS", 1}, {"+2", 1}}},
        {"fire_control", [](const VehicleView& v) { return v.fire_control; }, false,
         {{"6", 83}, {"FREE", 33}, {"", 17}, {"+1", 3}, {"+4", 2}, {"+3", 2}, {"+2", 1}}},
        {"feature_7", [](const VehicleView& v) { return v.feature7; }, false,
         {{"7", 140}, {"+1", 1}}},
        {"weapon_count", [](const VehicleView& v) { return std::to_string(v.weapon_count); },
         false, {{"0", 1}, {"1", 44}, {"2", 50}, {"3", 41}, {"4", 4}, {"5", 1}}},
        {"weapon_count of listed",
         [](const VehicleView& v) { return std::to_string(v.weapon_count); }, true,
         {{"1", 9}, {"2", 14}, {"3", 30}, {"4", 3}, {"5", 1}}},
        {"drive kind", [](const VehicleView& v) { return v.drive == "Grav" ? v.drive : v.drive.substr(0, 1); },
         false, {{"Grav", 16}, {"T", 90}, {"W", 35}}},
    };
    for (const Case& c : cases) {
        // A separate copy for each case, because looking up a missing key with [] adds it with a
        // count of 0.
        auto got = count_texts(c.field, c.listed_only);
        // Compared as std::string because == on two char pointers would compare addresses, not
        // text.
        if (std::string(c.what) == "drive kind") {
            // Only the Grav count is fixed; tracked and wheeled share the rest.
            EXPECT_EQ(got["Grav"], 16) << c.what;
            // Three kinds and no more: Grav, T and W. A drive code with another first letter would
            // raise the number.
            EXPECT_EQ(got.size(), 3u) << c.what << ": " << describe(got);
            EXPECT_EQ(got["T"] + got["W"], kRecords - 16) << c.what;
            continue;
        }
        EXPECT_EQ(got, c.expected) << c.what << ": " << describe(got);
    }

    // Distributions given by their leading values, with the rest spread thinly.
    struct Partial {
        const char* what;
        Field field;
        std::map<std::string, int> leading;
        int rest_records;
        int rest_values;  // distinct values among the rest, or -1 when not fixed
    };
    const std::vector<Partial> partial{
        {"nation_code", [](const VehicleView& v) { return v.nation; },
         {{"US", 32}, {"SU", 24}, {"GB", 16}, {"X", 16}, {"D", 10}}, 43, -1},
        {"fuel_types", [](const VehicleView& v) { return v.fuel_types; },
         {{"D,A", 65}, {"Fuel", 28}, {"G,A", 11}, {"D,G,A", 9}}, 28, 11},
        {"radiation", [](const VehicleView& v) { return v.radiation; },
         {{"Shielded", 44}, {"RAD shield", 30}, {"", 22}, {"Enclosed", 17}, {"4", 15}, {"Open", 6}},
         7, -1},
    };
    for (const Partial& p : partial) {
        auto got = count_texts(p.field);
        // Starts at the highest possible count and ends as the smallest listed one, 10 for the
        // nations. Each value outside the list must stay strictly below it, or it would belong
        // among the leading ones.
        int smallest = kRecords;
        for (const auto& [k, n] : p.leading) {
            EXPECT_EQ(got[k], n) << p.what << " \"" << k << "\"";
            smallest = std::min(smallest, n);
        }
        // Walks through what the list above does not name. A leading value that was missing from
        // the data has been added with 0 by the lookup and is skipped here, so it cannot count as
        // a rare value.
        int rest = 0, values = 0;
        for (const auto& [k, n] : got) {
            if (p.leading.count(k)) continue;
            rest += n;
            ++values;
            EXPECT_LT(n, smallest) << p.what << " \"" << ascii(k) << "\" outnumbers a leading value";
        }
        EXPECT_EQ(rest, p.rest_records) << p.what << ": " << describe(got);
        if (p.rest_values >= 0) { EXPECT_EQ(values, p.rest_values) << p.what << ": " << describe(got); }
    }
    for (const auto& v : stream().vehicles) {
        EXPECT_TRUE(v.nation.size() == 1 || v.nation.size() == 2) << where(v, "nation_code");
        for (char c : v.nation) EXPECT_TRUE(c >= 'A' && c <= 'Z') << where(v, "nation_code");
    }

    auto nv = count_texts([](const VehicleView& v) { return v.night_vision; });
    EXPECT_EQ(nv[""], 4) << "night_vision empty";
    for (const char* s : {"Nightvision", "Headlights", "Passive IR/thermal"})
        EXPECT_GT(nv[s], 0) << "night_vision \"" << s << "\"";

    // Descriptions: 43 of only "8", 25 of three characters, no other under 10.
    int eights = 0, threes = 0, short_other = 0;
    // 43 + 25 = 68 records have a description too short for the vehicle list, which asks for at
    // least 10 characters. The other 73 reach that length.
    for (const auto& v : stream().vehicles) {
        if (v.description == "8") ++eights;
        else if (v.description.size() == 3) ++threes;
        else if (v.description.size() < 10) ++short_other;
    }
    EXPECT_EQ(eights, 43);
    EXPECT_EQ(threes, 25);
    EXPECT_EQ(short_other, 0);

    // Weapons.
    std::map<std::string, int> codes;
    // The weapon total agrees with the distribution of weapon_count: 44 * 1 + 50 * 2 + 41 * 3 + 4
    // * 4 + 1 * 5 = 288.
    int weapons = 0, equal_spare = 0, blank_ends = 0;
    for (const auto& v : stream().vehicles)
        for (const auto& w : v.weapons) {
            ++weapons;
            ++codes[w.code];
            if (w.spare_range == w.range) ++equal_spare;
            // These blanks are part of the stored name, as in slot 99's " 30 mm AC API    ". Code
            // that reads the names has to expect them.
            if (!w.name.empty() && (w.name.front() == ' ' || w.name.back() == ' ')) ++blank_ends;
        }
    EXPECT_EQ(weapons, 288);
    EXPECT_EQ(codes, (std::map<std::string, int>{
                         {"x", 145}, {"C", 66}, {"P", 49}, {"R", 20}, {"X", 5}, {"E", 3}}))
        << describe(codes);
    EXPECT_EQ(equal_spare, 208) << "weapons whose spare_range equals weapon_range";
    EXPECT_EQ(blank_ends, 15) << "weapon names that start or end with a blank";

    int deck0 = 0, belly0 = 0;
    for (const auto& v : stream().vehicles) {
        deck0 += v.deck == 0;
        belly0 += v.belly == 0;
    }
    // These are the records where loaded_deck replaces the stored 0 by half the hull rear armour;
    // the belly below has the same number.
    EXPECT_EQ(deck0, 116);
    EXPECT_EQ(belly0, 116);
}

TEST(VehicleData, FieldRangesReachTheirEnds) {
    ASSERT_TRUE(stream().vehicles_ok);
    using Get = std::function<float(const VehicleView&)>;
    struct Range {
        const char* field;
        Get get;
        // Both ends have to be reached by at least one record, not merely respected. Changing the
        // vehicle that holds an extreme therefore means changing the table as well.
        float min, max;
    };
    const std::vector<Range> ranges{
        {"name length", [](const VehicleView& v) { return float(v.name.size()); }, 3, 26},
        {"road_move", [](const VehicleView& v) { return v.road; }, 60, 6660},
        {"offroad_move", [](const VehicleView& v) { return v.off; }, 10, 570},
        {"fuel_capacity", [](const VehicleView& v) { return v.fuel; }, 0, 55500},
        {"fuel_use", [](const VehicleView& v) { return v.fuel_use; }, 0, 2724},
        {"range_km", [](const VehicleView& v) { return v.range_km; }, 0, 720},
        {"spare_number_1", [](const VehicleView& v) { return v.spare1; }, 0, 0},
        {"spare_number_2", [](const VehicleView& v) { return v.spare2; }, 0, 0},
        {"turret front", [](const VehicleView& v) { return v.armour[0]; }, 0, 336},
        {"turret side", [](const VehicleView& v) { return v.armour[1]; }, 0, 192},
        {"turret rear", [](const VehicleView& v) { return v.armour[2]; }, 0, 168},
        {"hull front", [](const VehicleView& v) { return v.armour[3]; }, 1, 336},
        {"hull side", [](const VehicleView& v) { return v.armour[4]; }, 1, 192},
        {"hull rear", [](const VehicleView& v) { return v.armour[5]; }, 1, 168},
        {"weight", [](const VehicleView& v) { return v.weight; }, 0, 1291},
        {"cargo_load", [](const VehicleView& v) { return v.cargo; }, 0, 10},
        {"crew", [](const VehicleView& v) { return v.crew; }, 0, 6},
        {"passengers", [](const VehicleView& v) { return v.passengers; }, 0, 18},
        {"maintenance", [](const VehicleView& v) { return v.maintenance; }, 0, 113},
        {"price", [](const VehicleView& v) { return v.price; }, 0, 6460000},
        {"spare_number_3", [](const VehicleView& v) { return v.spare3; }, 0, 7},
        {"deck_armor", [](const VehicleView& v) { return v.deck; }, 0, 252},
        {"belly_armor", [](const VehicleView& v) { return v.belly; }, 0, 252},
        {"description length", [](const VehicleView& v) { return float(v.description.size()); },
         1, 963},
    };
    for (const Range& r : ranges) {
        // Starting from the infinities lets the first record set both ends, whatever its value.
        float lo = INFINITY, hi = -INFINITY;
        for (const auto& v : stream().vehicles) {
            float x = r.get(v);
            lo = std::min(lo, x);
            hi = std::max(hi, x);
            EXPECT_TRUE(x >= r.min && x <= r.max) << where(v, r.field) << " = " << x;
        }
        EXPECT_EQ(lo, r.min) << r.field << " lowest value";
        EXPECT_EQ(hi, r.max) << r.field << " highest value";
    }

    using WGet = std::function<float(const WeaponView&)>;
    struct WRange {
        const char* field;
        WGet get;
        float min, max;
    };
    // The order of the rows matters: the check after the loop picks the two penetration rows by
    // their indexes 2 and 3 and the name length as the last row. A new row belongs between ammo
    // and the weapon name length.
    const std::vector<WRange> wranges{
        {"rate_of_fire", [](const WeaponView& w) { return w.rate_of_fire; }, 0.14257f, 135},
        {"weapon_range", [](const WeaponView& w) { return w.range; }, 100, 36000},
        {"penetration", [](const WeaponView& w) { return std::min({w.pen[0], w.pen[1], w.pen[2], w.pen[3]}); }, -6, 545},
        {"penetration", [](const WeaponView& w) { return std::max({w.pen[0], w.pen[1], w.pen[2], w.pen[3]}); }, -6, 545},
        {"ammo", [](const WeaponView& w) { return w.ammo; }, 0, 999999},
        {"blast_value", [](const WeaponView& w) { return w.blast; }, 0, 158},
        {"blast_radius", [](const WeaponView& w) { return w.radius; }, 0, 100},
        {"weapon name length", [](const WeaponView& w) { return float(w.name.size()); }, 3, 22},
    };
    for (std::size_t k = 0; k < wranges.size(); ++k) {
        const WRange& r = wranges[k];
        float lo = INFINITY, hi = -INFINITY;
        for (const auto& v : stream().vehicles)
            for (std::size_t j = 0; j < v.weapons.size(); ++j) {
                float x = r.get(v.weapons[j]);
                lo = std::min(lo, x);
                hi = std::max(hi, x);
                EXPECT_TRUE(x >= r.min && x <= r.max)
                    << where(v, r.field) << " of weapon " << j + 1 << " = " << x;
            }
        // Penetration is checked by its lowest and its highest band; weapon names
        // have only an upper bound.
        bool pen_min_row = k == 2, pen_max_row = k == 3, name_row = k + 1 == wranges.size();
        if (!pen_max_row && !name_row) { EXPECT_EQ(lo, r.min) << r.field << " lowest value"; }
        if (!pen_min_row) { EXPECT_EQ(hi, r.max) << r.field << " highest value"; }
    }

    // Whole numbers and fixed texts.
    std::set<float> spare3;
    for (const auto& v : stream().vehicles) {
        EXPECT_EQ(v.spare_text, "") << where(v, "spare_text");
        EXPECT_EQ(v.crew, std::floor(v.crew)) << where(v, "crew");
        EXPECT_EQ(v.passengers, std::floor(v.passengers)) << where(v, "passengers");
        spare3.insert(v.spare3);
        // One zero among the three turret values is enough to count as turretless, and then the
        // other two must be zero as well, so a single zero plate on a turret is refused.
        bool turretless = v.armour[0] == 0 || v.armour[1] == 0 || v.armour[2] == 0;
        if (turretless) {
            EXPECT_TRUE(v.armour[0] == 0 && v.armour[1] == 0 && v.armour[2] == 0)
                << where(v, "turret armour is all zero or none is");
        }
        for (const auto& w : v.weapons) EXPECT_GE(w.blast, 0) << where(v, "blast_value");
    }
    EXPECT_EQ(spare3, (std::set<float>{0, 1, 2, 4, 7})) << "spare_number_3 values";

    // The stored zeros that the load rules lift to 1 belong to two vehicles only.
    for (const auto& v : stream().vehicles) {
        bool empty_record = v.slot == 48 || v.slot == 69;
        // Compares two truth values, so it works both ways: these two slots must store 0 and no
        // other slot may.
        EXPECT_EQ(v.weight == 0, empty_record) << where(v, "weight 0");
        EXPECT_EQ(v.maintenance == 0, empty_record) << where(v, "maintenance 0");
        EXPECT_EQ(v.crew == 0, v.slot == 48) << where(v, "crew 0");
    }

    // Drive codes: "T2" to "T60", "W2" to "W6" or "Grav" (slots 1 to 19 only).
    std::set<int> tracked, wheeled;
    for (const auto& v : stream().vehicles) {
        if (v.drive == "Grav") {
            EXPECT_LE(v.slot, 19) << where(v, "drive_code Grav");
            continue;
        }
        // Fatal, because the text after the first letter is used next. An empty one would pass the
        // test for digits, and its first character would then be examined.
        ASSERT_GE(v.drive.size(), 2u) << where(v, "drive_code");
        std::string num = v.drive.substr(1);
        bool digits = std::all_of(num.begin(), num.end(), [](char c) { return c >= '0' && c <= '9'; });
        // Settles that the rest is a number without a leading zero before std::stoi reads it, as
        // stoi throws on text that has no digits.
        ASSERT_TRUE(digits && num[0] != '0') << where(v, "drive_code") << " " << v.drive;
        int n = std::stoi(num);
        if (v.drive[0] == 'T') {
            EXPECT_TRUE(n >= 2 && n <= 60) << where(v, "drive_code") << " " << v.drive;
            tracked.insert(n);
        } else if (v.drive[0] == 'W') {
            EXPECT_TRUE(n >= 2 && n <= 6) << where(v, "drive_code") << " " << v.drive;
            wheeled.insert(n);
        } else {
            ADD_FAILURE() << where(v, "drive_code") << " " << v.drive;
        }
    }
    EXPECT_EQ(*tracked.begin(), 2);
    EXPECT_EQ(*tracked.rbegin(), 60);
    EXPECT_EQ(*wheeled.begin(), 2);
    EXPECT_EQ(*wheeled.rbegin(), 6);
    int sci_fi_grav = 0;
    // Adds 1 for each Grav drive. TextDistributions finds 16 in the whole data, so all of them
    // stand in these slots.
    for (int i = 1; i <= 19; ++i) sci_fi_grav += slot(i).drive == "Grav";
    EXPECT_EQ(sci_fi_grav, 16) << "slots 1 to 19 drive Grav but three";
}

// ---------------------------------------------------------------------------
// Which vehicles the list shows, and what every listed vehicle must fit.

TEST(VehicleData, ListedSet) {
    ASSERT_TRUE(stream().vehicles_ok);
    // The listed vehicles whose last weapon has code R and whose list rows therefore carry the
    // rocket column. Unlisted vehicles with such a weapon are not held against this set.
    const std::set<int> rocket_last{44, 45, 46, 47, 59, 95, 96, 97, 98, 99};
    std::map<int, int> unlisted_weapons;
    std::map<std::string, int> unlisted_types, unlisted_layouts;
    for (const auto& v : stream().vehicles) {
        bool want = is_listed_slot(v.slot);
        EXPECT_EQ(listed(v), want) << where(v, "range_km") << " = " << v.range_km;
        // The remaining conditions for a row in the list, as
        // ListOrderStartsWithTheSaxonAndEndsWithTheMan applies them. Each vehicle with a range has
        // to pass them all, so none drops out of the list unnoticed.
        bool passes = !v.type.empty() && v.type[0] >= 'A' && v.type[0] <= 'Z' && !v.name.empty() &&
                      v.name[0] >= 'A' && v.name[0] <= 'Z' && !v.drive.empty() &&
                      v.drive[0] != 'G' && v.drive[0] != 'H' && v.description.size() >= 10;
        if (want) {
            EXPECT_TRUE(passes) << where(v, "list filters (type, name, drive, description)");
        } else {
            // The unlisted records are tallied apart. Each of these tallies sums to 84, which is
            // 141 - 57, and is the full distribution minus that of the listed vehicles: 44 - 9 =
            // 35 with one weapon, for example.
            ++unlisted_weapons[v.weapon_count];
            ++unlisted_types[v.type];
            ++unlisted_layouts[v.layout];
            if (v.drive == "Grav" || v.description.size() < 10) {
                EXPECT_FALSE(listed(v)) << where(v, "Grav or short description");
            }
        }
        bool last_r = !v.weapons.empty() && v.weapons.back().code == "R";
        if (want) { EXPECT_EQ(last_r, rocket_last.count(v.slot) == 1) << where(v, "last weapon code"); }
        int w = v.weapon_count;
        // These are the listed ones. The data has a fourth record with four weapons, which is not
        // listed, hence the condition on want below; the single record with five weapons needs
        // none.
        bool many = v.slot == 29 || v.slot == 30 || v.slot == 60;
        EXPECT_EQ(w == 4 && want, many) << where(v, "four weapons");
        EXPECT_EQ(w == 5, v.slot == 32) << where(v, "five weapons");
    }
    EXPECT_EQ(unlisted_weapons,
              (std::map<int, int>{{0, 1}, {1, 35}, {2, 36}, {3, 11}, {4, 1}}));
    EXPECT_EQ(unlisted_layouts, (std::map<std::string, int>{{"TUR", 39}, {"CIH", 17}, {"VEH", 28}}));
    // The unlisted count has to equal the count over all records, so a single listed vehicle of
    // one of these types fails.
    for (const char* t : {"GRT", "ISS", "SPD", "TLT", "GTD", "HVT"})
        EXPECT_EQ(unlisted_types[t], count_texts([](const VehicleView& v) { return v.type; })[t])
            << "every " << t << " is unlisted";
}

TEST(VehicleData, EveryListedVehicleFitsItsFields) {
    ASSERT_TRUE(stream().vehicles_ok);
    int titles_at_56 = 0, veh_crew_45 = 0;
    std::size_t longest_crew = 0;
    for (const auto& v : stream().vehicles) {
        if (!listed(v)) continue;
        EXPECT_GE(v.weapon_count, 1) << where(v, "weapon_count");
        std::string title = card_title(v);
        EXPECT_LE(title.size(), 56u) << where(v, "card title") << ": " << ascii(title);
        // Counts the titles that use the limit fully. The check after the loop wants at least one,
        // so the limit of 56 is known to be reached and not just respected.
        titles_at_56 += title.size() == 56;
        std::string crew = crew_letters(v);
        EXPECT_LE(crew.size(), 45u) << where(v, "crew letters");
        longest_crew = std::max(longest_crew, crew.size());
        if (crew.size() == 45) {
            EXPECT_EQ(v.layout, "VEH") << where(v, "the longest crew letters are on a Hull card");
            ++veh_crew_45;
        }
        EXPECT_FALSE(v.fuel_types.empty()) << where(v, "fuel_types");
        // These are the characters that Windows does not allow in file names.
        EXPECT_EQ(v.name.find_first_of("\\/:*?\"<>|"), std::string::npos) << where(v, "name");

        // List row: no field widens, so the row is 64 columns or 77 with rockets.
        std::string row = list_row(v);
        bool rockets = v.weapons.back().code == "R";
        // field() puts "%" in front of a number that is too wide. The check on the width below
        // would miss two errors that cancel out; this one names the cause.
        EXPECT_EQ(row.find('%'), std::string::npos) << where(v, "list row") << ": " << ascii(row);
        EXPECT_EQ(row.size(), rockets ? 77u : 64u) << where(v, "list row width");
        // The list shows this speed divided by 14 in a single column, and 140 would give 10.
        EXPECT_LT(v.off, 140) << where(v, "offroad_move");

        // Screen card: speed box, band distances, penetrations and blast in their places.
        EXPECT_LT(v.road / 2.0f, 999.5f) << where(v, "speed box road");
        // The limits end in .5 because the number is rounded to a whole one before it is shown:
        // 999.5 becomes 1000 and needs a fourth digit, while anything below still ends at 999.
        EXPECT_LT(v.off / 2.0f, 999.5f) << where(v, "speed box off-road");
        EXPECT_LT(v.road / 13.0f, 99.5f) << where(v, "speed box T road");
        EXPECT_LT(static_cast<float>(v.off / 12.22), 99.5f) << where(v, "speed box T off-road");
        EXPECT_LT(std::floor(v.road / 25.0f), 99.5f) << where(v, "speed box C road");
        for (std::size_t j = 0; j < v.weapons.size(); ++j) {
            const WeaponView& w = v.weapons[j];
            Loaded l = loaded(w);
            // The short band is a twentieth of the range and each further band doubles it, so the
            // extreme one is eight times the short one: a loaded range of 400 gives 20, 40, 80 and
            // 160. Rockets are measured after their division by 8.
            EXPECT_LT(l.range / 2.0f / 10.0f * 8.0f, 1000.0f)
                << where(v, "extreme band distance") << " of weapon " << j + 1;
            for (float p : l.pen) EXPECT_LT(rating(p), 999.5f) << where(v, "band penetration");
            EXPECT_LT(w.blast, 999.5f) << where(v, "blast value");
            // The card shows half the stored radius, for example 15 for 30.
            EXPECT_LT(w.radius / 2.0f, 999.5f) << where(v, "blast radius");
        }
        // Screen diagram and card file plan.
        float hs = rating(v.armour[4]), hr = rating(v.armour[5]);
        if (v.layout == "TUR") { EXPECT_LT(hs, 100) << where(v, "Turret hull side rating"); }
        if (v.layout == "VEH") {
            // Nine is the highest rating that fits in one digit.
            EXPECT_LE(hs, 9) << where(v, "Hull card hull side rating");
            EXPECT_LE(hr, 9) << where(v, "Hull card hull rear rating");
        }
        // The number behind the drive letter is rated like armour: T6 gives 3 and so rating 6, and
        // T60 gives 30, which is 1 + 8 = 9.
        float suspension = std::strtof(v.drive.substr(1).c_str(), nullptr);
        if (v.layout == "CIH") { EXPECT_LE(rating(suspension), 9) << where(v, "suspension rating"); }
        EXPECT_LE(rating(suspension), 99) << where(v, "suspension rating");
        EXPECT_LT(2.0f * fuel_per_10km(v), 999.5f) << where(v, "card file fuel row");
        for (int k = 0; k < 6; ++k) EXPECT_LT(rating(v.armour[k]), 99.5f) << where(v, "side rating");
        EXPECT_LT(rating(loaded_deck(v, v.deck)), 999.5f) << where(v, "deck rating");
        // The belly goes through loaded_deck as well, so a stored 0 here also becomes half the
        // hull rear armour, not half the deck.
        EXPECT_LT(rating(loaded_deck(v, v.belly)), 999.5f) << where(v, "belly rating");

        // Summary and description boxes.
        int summary_lines = paragraph_lines(summary(v));
        EXPECT_TRUE(summary_lines >= 2 && summary_lines <= 4)
            << where(v, "summary lines") << " = " << summary_lines << ": " << ascii(summary(v));
        EXPECT_GE(v.description.size(), 10u) << where(v, "description");
    }
    EXPECT_GE(titles_at_56, 1) << "the longest listed card title has 56 characters";
    EXPECT_EQ(longest_crew, 45u);
    EXPECT_GE(veh_crew_45, 1);
}

TEST(VehicleData, TextsWrapAndBreak) {
    const Stream& s = stream();
    ASSERT_TRUE(s.vehicles_ok);
    for (const Item& it : s.items)
        if (it.text) {
            // Runs this short mean that paragraph_lines finds a blank in the upper part of its 70
            // columns and never has to cut a word.
            EXPECT_LE(longest_run_without_blank(it.value), 20)
                << "text at byte " << it.offset << ": " << ascii(it.value);
        }
    int most = 0;
    const VehicleView* longest = nullptr;
    for (const auto& v : s.vehicles) {
        int lines = paragraph_lines(v.description);
        // Keeps the first of several equally long descriptions. The pointer refers to the shared
        // stream and stays valid after the loop.
        if (!longest || v.description.size() > longest->description.size()) longest = &v;
        most = std::max(most, lines);
    }
    EXPECT_EQ(most, 15) << "no description needs more than 15 lines";
    ASSERT_NE(longest, nullptr);
    EXPECT_EQ(paragraph_lines(longest->description), 15) << where(*longest, "longest description");
    // No weapon would need the raw blast cell of the card file.
    for (const auto& v : s.vehicles)
        for (const auto& w : v.weapons)
            EXPECT_FALSE(w.code == "C" && w.blast > 0.125f && calibre(w.name.substr(0, 16)) >= 280)
                << where(v, "weapon ") << ascii(w.name) << " takes the raw blast path";
}

// ---------------------------------------------------------------------------
// Facts about single vehicles, each a constraint on its stored items.

TEST(VehicleData, FactsAboutSingleVehicles) {
    ASSERT_TRUE(stream().vehicles_ok);
    using Check = std::function<bool(const VehicleView&)>;
    // The upper end is excluded, so neighbouring steps of a rating can be written with the same
    // number: 20 to 40 and 40 to 60 do not overlap.
    auto in = [](float x, float lo, float hi) { return x >= lo && x < hi; };
    // The return type is written out to hand back a reference to the stored weapon; left to
    // deduction, the lambda would return a copy. The vehicle must have at least one weapon.
    auto last = [](const VehicleView& v) -> const WeaponView& { return v.weapons.back(); };
    struct Fact {
        int slot;
        const char* what;
        Check holds;
    };
    // Each entry stands alone, and a slot may have several, so a failure names the one statement
    // that broke. Lambdas that use in or last capture them by value, as they are kept in
    // std::function objects.
    const std::vector<Fact> facts{
        {19, "name holds a comma", [](const VehicleView& v) { return v.name.find(',') != std::string::npos; }},
        {22, "type is neither APC nor UCV", [](const VehicleView& v) { return v.type != "APC" && v.type != "UCV"; }},
        {23, "type is neither IFV nor SPA", [](const VehicleView& v) { return v.type != "IFV" && v.type != "SPA"; }},
        {28, "loads deck and belly 3", [](const VehicleView& v) { return loaded_deck(v, v.deck) == 3 && loaded_deck(v, v.belly) == 3; }},
        {28, "maintenance 2, fuel 23.599998 per 10 km", [](const VehicleView& v) { return derived_maintenance(v) == 2 && fuel_per_10km(v) == 590.0f / 250.0f * 10.0f; }},
        // M1 - Abrams: its list row and its card.
        {29, "four weapons", [](const VehicleView& v) { return v.weapon_count == 4; }},
        {29, "MBT, Turret card, drive T6", [](const VehicleView& v) { return v.type == "MBT" && v.layout == "TUR" && v.drive == "T6"; }},
        {29, "road 150, off-road 130", [](const VehicleView& v) { return v.road == 150 && v.off == 130; }},
        {29, "maintenance shows 4", [=](const VehicleView& v) { return in(v.maintenance / 7.0f + v.weight / 20.0f, 4, 5); }},
        {29, "fuel 1900, range 418 to 426", [](const VehicleView& v) { return v.fuel == 1900 && v.range_km >= 418 && v.range_km <= 426; }},
        {29, "crew 4, no passengers, fire control 6", [](const VehicleView& v) { return v.crew == 4 && v.passengers == 0 && v.fire_control == "6"; }},
        {29, "side ratings 10 9 7 12 7 7", [](const VehicleView& v) {
             const float want[6] = {10, 9, 7, 12, 7, 7};
             for (int k = 0; k < 6; ++k) if (rating(v.armour[k]) != want[k]) return false;
             return true; }},
        {29, "list ratings 11 8 7", [=](const VehicleView& v) {
             // Limits on the sums of turret and hull that give the three ratings. For the front,
             // 240 to 320 is a mean of 120 to 160, halved 60 to 80, and so 3 + 8 = 11; the other
             // two pairs give 8 and 7 in the same way.
             return in(v.armour[0] + v.armour[3], 240, 320) && in(v.armour[1] + v.armour[4], 40, 60) &&
                    in(v.armour[2] + v.armour[5], 20, 40); }},
        {29, "deck and belly rate 6", [](const VehicleView& v) { return rating(loaded_deck(v, v.deck)) == 6 && rating(loaded_deck(v, v.belly)) == 6; }},
        {29, "first weapon 105 mm APFSDSDU, At 10, SR 50", [=](const VehicleView& v) {
             const WeaponView& w = v.weapons.front();
             // The 7 is added twice for this code, so 66 to 106 becomes 80 to 120, halved 40 to
             // 60, which rates 10. A range of 495 to 505 shows as 50 when divided by 10 and
             // rounded.
             return w.name == "105 mm APFSDSDU" && w.code != "x" && w.code != "R" && in(w.pen[0], 66, 106) && in(w.range, 495, 505); }},
        {29, "last weapon MAG MG, not a rocket", [=](const VehicleView& v) { return last(v).name == "MAG MG" && last(v).code != "R"; }},
        {29, "list row", [](const VehicleView& v) { return list_row(v) == " M1 - Abrams           MBT  4  5/4T 10/9  11 8 7 1900 45 10/50 4"; }},
        {30, "four weapons", [](const VehicleView& v) { return v.weapon_count == 4; }},
        {31, "type is neither IFV nor SPA", [](const VehicleView& v) { return v.type != "IFV" && v.type != "SPA"; }},
        {32, "five weapons", [](const VehicleView& v) { return v.weapon_count == 5; }},
        {40, "type is not IFV", [](const VehicleView& v) { return v.type != "IFV"; }},
        {41, "type is not AGS", [](const VehicleView& v) { return v.type != "AGS"; }},
        {42, "type is not AGS", [](const VehicleView& v) { return v.type != "AGS"; }},
        {43, "type is not AGS", [](const VehicleView& v) { return v.type != "AGS"; }},
        // M2 Bradley: its 77-column row and its card.
        {44, "IFV, Superstructure card, fire control 6", [](const VehicleView& v) { return v.type == "IFV" && v.layout == "CIH" && v.fire_control == "6"; }},
        {44, "crew 3, 6 passengers", [](const VehicleView& v) { return v.crew == 3 && v.passengers == 6; }},
        {44, "two or three weapons", [](const VehicleView& v) { return v.weapon_count == 2 || v.weapon_count == 3; }},
        {44, "first weapon 25 mm APFSDSDU, short 13, code not x", [](const VehicleView& v) {
             const WeaponView& w = v.weapons.front();
             return w.name == "25 mm APFSDSDU" && w.pen[0] == 13 && w.code != "x"; }},
        {44, "last weapon TOW, code R, short 193 to 232, range 3480 to 3559, ammo 7", [=](const VehicleView& v) {
             const WeaponView& w = last(v);
             // With 7 added, 193 to 233 becomes 200 to 240, halved 100 to 120, which rates 13. The
             // range divided by 8 and by 10 lies between 43.5 and 44.5 and shows as 44.
             return w.name == "TOW" && w.code == "R" && in(w.pen[0], 193, 233) && in(w.range, 3480, 3560) && w.ammo == 7; }},
        {44, "rocket column", [](const VehicleView& v) { std::string r = list_row(v); return r.size() == 77 && r.substr(64) == "  R13 /44 x 7" && r.substr(56, 3) == "  8"; }},
        {45, "last weapon R, 1 to 3 weapons", [=](const VehicleView& v) { return last(v).code == "R" && v.weapon_count <= 3; }},
        {46, "IFV: title of 56", [](const VehicleView& v) { return v.type == "IFV" && card_title(v).size() == 56; }},
        {46, "last weapon R, 1 to 3 weapons", [=](const VehicleView& v) { return last(v).code == "R" && v.weapon_count <= 3; }},
        {47, "last weapon R, 1 to 3 weapons", [=](const VehicleView& v) { return last(v).code == "R" && v.weapon_count <= 3; }},
        {48, "crew 0, passengers 0, weight 0, maintenance 0", [](const VehicleView& v) { return v.crew == 0 && v.passengers == 0 && v.weight == 0 && v.maintenance == 0; }},
        {48, "loaded maintenance 1, crew letters \" C \"", [](const VehicleView& v) { return derived_maintenance(v) == 1 && crew_letters(v) == " C "; }},
        {48, "type is neither APC nor UCV", [](const VehicleView& v) { return v.type != "APC" && v.type != "UCV"; }},
        {59, "IFV: title of 56, last weapon R", [=](const VehicleView& v) { return v.type == "IFV" && card_title(v).size() == 56 && last(v).code == "R" && v.weapon_count <= 3; }},
        {60, "four weapons", [](const VehicleView& v) { return v.weapon_count == 4; }},
        {65, "fire control +2", [](const VehicleView& v) { return v.fire_control == "+2"; }},
        {69, "weight 0, maintenance 0", [](const VehicleView& v) { return v.weight == 0 && v.maintenance == 0 && derived_maintenance(v) == 1; }},
        {69, "type not IFV, SPA, RCV or UCV", [](const VehicleView& v) { return v.type != "IFV" && v.type != "SPA" && v.type != "RCV" && v.type != "UCV"; }},
        {85, "MBT with fire control +1", [](const VehicleView& v) { return v.type == "MBT" && v.fire_control == "+1"; }},
        {89, "not listed", [](const VehicleView& v) { return !listed(v); }},
        {95, "last weapon R, 1 to 3 weapons", [=](const VehicleView& v) { return last(v).code == "R" && v.weapon_count <= 3; }},
        {96, "last weapon R, 1 to 3 weapons", [=](const VehicleView& v) { return last(v).code == "R" && v.weapon_count <= 3; }},
        {97, "last weapon R, 1 to 3 weapons", [=](const VehicleView& v) { return last(v).code == "R" && v.weapon_count <= 3; }},
        {98, "last weapon R, 1 to 3 weapons", [=](const VehicleView& v) { return last(v).code == "R" && v.weapon_count <= 3; }},
        {99, "maintenance 1, fuel 9.391304 per 10 km, deck and belly 2", [](const VehicleView& v) {
             // Exact float comparison works because the expected value is calculated with the same
             // operations in the same order as in fuel_per_10km.
             return derived_maintenance(v) == 1 && fuel_per_10km(v) == 540.0f / 575.0f * 10.0f &&
                    loaded_deck(v, v.deck) == 2 && loaded_deck(v, v.belly) == 2; }},
        {128, "name holds a slash, not listed", [](const VehicleView& v) { return v.name.find('/') != std::string::npos && !listed(v); }},
        {130, "UCV, wheeled, title of 16", [](const VehicleView& v) { return v.type == "UCV" && v.drive[0] == 'W' && card_title(v) == "MAN 7t, Wheeled "; }},
        {132, "crew 3 with 4 passengers, loads as 4 and 0", [](const VehicleView& v) { return v.crew == 3 && v.passengers == 4 && loaded_crew(v) == 4 && loaded_passengers(v) == 0; }},
        {133, "APC, wheeled, crew 2, 10 passengers", [](const VehicleView& v) { return v.type == "APC" && v.drive[0] == 'W' && v.crew == 2 && v.passengers == 10; }},
        {133, "title and crew letters", [](const VehicleView& v) { return card_title(v) == "AT-105 Saxon, Wheeled Personal Carrier" && crew_letters(v).size() == 39; }},
        {135, "same name as slot 70", [](const VehicleView& v) { return v.name == slot(70).name; }},
        {141, "maintenance 1, fuel 1.875 per 10 km, deck and belly 0", [](const VehicleView& v) {
             // 1.875 has an exact binary form, so it can stand as a literal. Deck and belly are 0
             // because the hull rear of 1 halves to 0.5, which rounds to the even 0.
             return derived_maintenance(v) == 1 && fuel_per_10km(v) == 1.875f && loaded_deck(v, v.deck) == 0 && loaded_deck(v, v.belly) == 0; }},
    };
    for (const Fact& f : facts) EXPECT_TRUE(f.holds(slot(f.slot))) << where(slot(f.slot), f.what);

    // The list rows of the three records given in full.
    EXPECT_EQ(list_row(slot(28)), " T-34-85               MBT  2  3/3T  7/6   7 7 6  590 24  9/25 4");
    // Road 130 and off-road 85 give 4/3 and 9/6. The front is (5 + 6) / 2 = 5.5, halved 2.75,
    // rating 5. The first weapon has 5 + 7 + 7 = 19, halved 9.5, rating 7, and the Sagger's 375
    // shows as 38.
    EXPECT_EQ(list_row(slot(99)), " BMP - 30 IFV          IFV  1  4/3T  9/6   5 5 4  540  9  7/25 3  R 9 /38 x 4");
    EXPECT_EQ(list_row(slot(141)), " FAV                   LCV  1  7/2W 15/5   1 1 1   60  2  3/13 2");
    EXPECT_EQ(card_title(slot(99)).size(), 47u);
    EXPECT_EQ(crew_letters(slot(99)).size(), 33u);
    EXPECT_EQ(paragraph_lines(summary(slot(28))), 3);
    EXPECT_EQ(summary(slot(28)).size(), 139u);
    // The seven passengers add a sentence that the other two summaries do not have.
    EXPECT_EQ(summary(slot(99)).size(), 195u);
    EXPECT_EQ(summary(slot(141)).size(), 155u);

    // Facts held by exactly one record, or by at least one.
    int spartan = 0, plus1 = 0, heat175 = 0, t60 = 0;
    for (const auto& v : stream().vehicles) {
        spartan += v.crew == 3 && v.passengers == 4;
        plus1 += v.feature7 == "+1";
        t60 += v.drive == "T60";
        for (const auto& w : v.weapons) heat175 += w.name == "175 mm HEAT";
        if (v.passengers == 18) { EXPECT_FALSE(listed(v)) << where(v, "18 passengers"); }
        // The extremes that FieldRangesReachTheirEnds allows would not fit on a card: half of 6660
        // is 3330, beyond the three digits of the speed box. They may exist only in records that
        // are not listed.
        if (v.road == 6660) { EXPECT_FALSE(listed(v)) << where(v, "road 6660"); }
        if (v.fuel == 55500) { EXPECT_FALSE(listed(v)) << where(v, "fuel 55500"); }
        for (const auto& w : v.weapons)
            if (w.range == 36000) { EXPECT_FALSE(listed(v)) << where(v, "range 36000"); }
    }
    EXPECT_EQ(spartan, 1) << "crew 3 with 4 passengers";
    EXPECT_EQ(plus1, 1) << "feature_7 +1";
    EXPECT_GE(heat175, 1) << "a weapon named 175 mm HEAT";
    EXPECT_GE(t60, 1) << "a drive code T60";
}

// The list order: type initial, then name initial, then slot.
TEST(VehicleData, ListOrderStartsWithTheSaxonAndEndsWithTheMan) {
    ASSERT_TRUE(stream().vehicles_ok);
    std::vector<const VehicleView*> order;
    // Compares initials only: vehicles with the same two initials stay in slot order, because the
    // innermost loop runs through the records as stored. Sorting by full type or name would give
    // another order.
    for (char t = 'A'; t <= 'Z'; ++t)
        for (char n = 'A'; n <= 'Z'; ++n)
            for (const auto& v : stream().vehicles)
                if (listed(v) && v.type[0] == t && v.name[0] == n && v.description.size() >= 10 &&
                    v.drive[0] != 'G' && v.drive[0] != 'H')
                    order.push_back(&v);
    // The same 57 as in kListedSlots. Fatal, as the first and last entries are read next.
    ASSERT_EQ(order.size(), 57u);
    EXPECT_EQ(order.front()->name, "AT-105 Saxon");
    EXPECT_EQ(order.back()->name, "MAN 7t");
    // Row counts by type initial, in list order, adding up to 57. A letter may cover several
    // types: the three under S are two SPA and one SPG.
    const std::vector<std::pair<char, int>> blocks{{'A', 8}, {'I', 10}, {'L', 5}, {'M', 29},
                                                   {'R', 1}, {'S', 3},  {'U', 1}};
    // Runs on across the blocks and is not reset, so each block is checked exactly where the
    // previous one ended.
    std::size_t row = 0;
    for (const auto& [initial, n] : blocks)
        for (int k = 0; k < n; ++k, ++row)
            EXPECT_EQ(order.at(row)->type[0], initial) << "list row " << row + 1 << ": " << order[row]->name;
}

}  // namespace taccard::data_test
