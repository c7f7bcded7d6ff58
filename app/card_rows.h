// What the fixed layouts of the card are made of: rows of a literal and the
// values that fill its fields, read from the program state when the row is drawn.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "app/program_state.h"
#include "console/steps.h"

namespace taccard {

using CardValue = float (*)(const ProgramState&);
using CardTest = bool (*)(const ProgramState&);

// The values of a row's fields, in their order; a row without fields has none.
struct CardValues {
    std::array<CardValue, 4> fields{};

    constexpr std::size_t size() const {
        std::size_t n = 0;
        while (n < fields.size() && fields[n]) ++n;
        return n;
    }
    std::array<float, 4> read(const ProgramState& s) const {
        std::array<float, 4> v{};
        for (std::size_t i = 0; i < size(); ++i) v[i] = fields[i](s);
        return v;
    }
};

// A fixed row of a card: its literal, the values of its fields in their order
// and, for a row that is drawn only sometimes, its condition.
struct CardRow {
    std::string_view text;
    CardValues values = {};
    CardTest when = nullptr;  // none: always drawn

    bool drawn(const ProgramState& s) const { return !when || when(s); }
};

// A literal without fields is printed as an item; one with fields as a picture.
inline ScreenStep& print_literal(ScreenStep& step, const ProgramState& s, std::string_view text,
                                 const CardValues& values) {
    if (values.size() == 0) return step.item(text);
    const auto v = values.read(s);
    return step.picture(text, std::span<const float>(v.data(), values.size()));
}

inline FileStep& write_literal(FileStep& step, const ProgramState& s, std::string_view text,
                               const CardValues& values) {
    if (values.size() == 0) return step.text(text);
    const auto v = values.read(s);
    return step.picture(text, std::span<const float>(v.data(), values.size()));
}

inline ScreenStep& print_row(ScreenStep& step, const ProgramState& s, const CardRow& row) {
    return print_literal(step, s, row.text, row.values);
}
inline FileStep& write_row(FileStep& step, const ProgramState& s, const CardRow& row) {
    return write_literal(step, s, row.text, row.values);
}

// The card's values that more than one layout shows.
namespace card_value {
inline constexpr CardValue hull_front = [](const ProgramState& s) { return s.card.context.ratings.hull_front; };
inline constexpr CardValue hull_side = [](const ProgramState& s) { return s.card.context.ratings.hull_side; };
inline constexpr CardValue hull_rear = [](const ProgramState& s) { return s.card.context.ratings.hull_rear; };
inline constexpr CardValue turret_front = [](const ProgramState& s) { return s.card.context.ratings.turret_front; };
inline constexpr CardValue turret_side = [](const ProgramState& s) { return s.card.context.ratings.turret_side; };
inline constexpr CardValue turret_rear = [](const ProgramState& s) { return s.card.context.ratings.turret_rear; };
inline constexpr CardValue deck_rating = [](const ProgramState& s) { return s.card.context.ratings.deck_rating; };
inline constexpr CardValue belly_rating = [](const ProgramState& s) { return s.card.context.ratings.belly_rating; };
inline constexpr CardValue road_half = [](const ProgramState& s) {
    return s.vehicles.road_move.get(s.record_index) / 2;
};
inline constexpr CardValue offroad_half = [](const ProgramState& s) {
    return s.vehicles.offroad_move.get(s.record_index) / 2;
};
inline constexpr CardValue speed_t_road = [](const ProgramState& s) { return s.card.context.speed_t_road; };
inline constexpr CardValue speed_t_offroad = [](const ProgramState& s) { return s.card.context.speed_t_offroad; };
inline constexpr CardValue speed_c_road = [](const ProgramState& s) { return s.card.context.speed_c_road; };
inline constexpr CardValue speed_c_offroad = [](const ProgramState& s) { return s.card.context.speed_c_offroad; };
inline constexpr CardValue medium_modifier = [](const ProgramState& s) {
    return s.card.context.modifiers.medium_modifier;
};
inline constexpr CardValue long_modifier = [](const ProgramState& s) { return s.card.context.modifiers.long_modifier; };
inline constexpr CardValue extreme_modifier = [](const ProgramState& s) {
    return s.card.context.modifiers.extreme_modifier;
};
}  // namespace card_value

}  // namespace taccard
