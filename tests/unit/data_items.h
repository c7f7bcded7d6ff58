// A small, independent reader of the built-in data for the data tests: it splits
// the stream into items on its own terms and maps the vehicle section onto the
// record layouts, so the tests check the stored text rather than the loader.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace taccard::data_test {

struct Item {
    std::size_t offset = 0;   // first byte of the item in the stream
    std::string_view raw;     // the item as written, without its comma
    bool text = false;        // written between double quotes
    std::string_view value;   // for a text: the bytes between the quotes
    bool well_formed = true;  // quote syntax (texts) or number syntax (numbers)
};

// Number syntax of the stored data: optional "-", digits, optional "." and digits,
// at least one digit; no exponent, no "+", no blank, no "5." and no "-0".
inline bool stored_number_ok(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && s[i] == '-') ++i;
    std::size_t int_digits = 0, frac_digits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') { ++i; ++int_digits; }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') { ++i; ++frac_digits; }
        if (frac_digits == 0) return false;
    }
    if (i != s.size() || int_digits + frac_digits == 0) return false;
    if (s[0] == '-' && std::strtod(std::string(s).c_str(), nullptr) == 0.0) return false;
    return true;
}

// Items end at a comma outside quotes. A quoted item must be followed directly by
// its comma; a double quote anywhere else makes the item malformed.
inline std::vector<Item> split_items(std::string_view s) {
    std::vector<Item> items;
    std::size_t i = 0;
    while (i < s.size()) {
        Item it;
        it.offset = i;
        if (s[i] == '"') {
            it.text = true;
            std::size_t close = s.find('"', i + 1);
            if (close == std::string_view::npos) {
                it.well_formed = false;
                it.raw = s.substr(i);
                items.push_back(it);
                break;
            }
            it.value = s.substr(i + 1, close - i - 1);
            std::size_t comma = s.find(',', close + 1);
            if (comma == std::string_view::npos) comma = s.size();
            if (comma != close + 1) it.well_formed = false;
            it.raw = s.substr(i, comma - i);
            i = comma + 1;
        } else {
            std::size_t comma = s.find(',', i);
            if (comma == std::string_view::npos) comma = s.size();
            it.raw = s.substr(i, comma - i);
            it.value = it.raw;
            it.well_formed = stored_number_ok(it.raw);
            i = comma + 1;
        }
        items.push_back(it);
    }
    return items;
}

// A number item as the loader rounds it: nearest double, then nearest single.
inline float number_of(const Item& it) {
    return static_cast<float>(std::strtod(std::string(it.raw).c_str(), nullptr));
}

struct WeaponView {
    const Item* item[12] = {};
    std::string name, code;
    float rate_of_fire = 0, range = 0, pen[4] = {}, ammo = 0, blast = 0, radius = 0, spare_range = 0;
};

struct VehicleView {
    int slot = 0;
    std::size_t first_item = 0;  // index into the stream's items
    std::size_t item_count = 0;
    bool layout_ok = true;       // every item has the kind its place asks for
    // head
    std::string name, type, nation, drive, spare_text;
    float road = 0, off = 0, fuel = 0, fuel_use = 0, range_km = 0, spare1 = 0, spare2 = 0;
    float armour[6] = {};  // turret F S R, hull F S R
    int weapon_count = 0;
    std::vector<WeaponView> weapons;
    // tail
    float weight = 0, cargo = 0, crew = 0, passengers = 0, maintenance = 0, price = 0, spare3 = 0,
          deck = 0, belly = 0;
    std::string stab, fuel_types, night_vision, radiation, feature5, fire_control, feature7,
        description, layout;
    std::vector<const Item*> items;  // all items of the record, in order
    std::vector<int> pen_item_positions;  // indexes into items of the penetration numbers
};

// Reads one VehicleRecord starting at items[pos]; returns false when the items run out.
// A full record is read; `head_only` stops after the 12 head items (the end record).
inline bool read_vehicle(const std::vector<Item>& items, std::size_t& pos, VehicleView& v,
                         bool head_only = false) {
    v.first_item = pos;
    auto take = [&](bool want_text) -> const Item* {
        if (pos >= items.size()) return nullptr;
        const Item* it = &items[pos++];
        if (it->text != want_text) v.layout_ok = false;
        v.items.push_back(it);
        return it;
    };
    auto text = [&](std::string& out) {
        const Item* it = take(true);
        if (!it) return false;
        out = std::string(it->value);
        return true;
    };
    auto num = [&](float& out) {
        const Item* it = take(false);
        if (!it) return false;
        out = number_of(*it);
        return true;
    };
    if (!text(v.name) || !text(v.type) || !text(v.nation) || !num(v.road) || !num(v.off) ||
        !num(v.fuel) || !num(v.fuel_use) || !text(v.drive) || !num(v.range_km) || !num(v.spare1) ||
        !num(v.spare2) || !text(v.spare_text))
        return false;
    if (head_only) {
        v.item_count = pos - v.first_item;
        return true;
    }
    for (float& a : v.armour)
        if (!num(a)) return false;
    float count = 0;
    if (!num(count)) return false;
    v.weapon_count = static_cast<int>(count);
    if (v.weapon_count < 0 || v.weapon_count > 10 || count != static_cast<float>(v.weapon_count))
        return false;
    for (int j = 0; j < v.weapon_count; ++j) {
        WeaponView w;
        std::size_t start = v.items.size();
        if (!text(w.name) || !text(w.code) || !num(w.rate_of_fire) || !num(w.range)) return false;
        for (float& p : w.pen) {
            v.pen_item_positions.push_back(static_cast<int>(v.items.size()));
            if (!num(p)) return false;
        }
        if (!num(w.ammo) || !num(w.blast) || !num(w.radius) || !num(w.spare_range)) return false;
        for (int k = 0; k < 12; ++k) w.item[k] = v.items[start + k];
        v.weapons.push_back(w);
    }
    if (!num(v.weight) || !num(v.cargo) || !num(v.crew) || !num(v.passengers) ||
        !num(v.maintenance) || !num(v.price) || !num(v.spare3) || !num(v.deck) || !num(v.belly))
        return false;
    if (!text(v.stab) || !text(v.fuel_types) || !text(v.night_vision) || !text(v.radiation) ||
        !text(v.feature5) || !text(v.fire_control) || !text(v.feature7) || !text(v.description) ||
        !text(v.layout))
        return false;
    v.item_count = pos - v.first_item;
    return true;
}

}  // namespace taccard::data_test
