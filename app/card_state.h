// The values of one TAC card: worked out when the card is opened and while its
// screen card and its card file are drawn. A restart clears them all.
#pragma once

#include <array>
#include <string>

namespace taccard {

struct ArmorRatings {
    float turret_front = 0, turret_side = 0, turret_rear = 0;
    float hull_front = 0, hull_side = 0, hull_rear = 0;
    float deck_rating = 0, belly_rating = 0;
};

struct RangeModifiers {
    float medium_modifier = 0, long_modifier = 0, extreme_modifier = 0;
};

// What the card set-up works out from the record.
struct CardContext {
    std::string card_file_name;
    std::string card_title;
    std::string mobility_word;
    std::string drive_letter;
    float suspension_rating = 0;
    float card_crew = 0;
    float card_passengers = 0;
    std::string type_long_name;
    std::string crew_letters;
    float passenger_index = 0;
    float speed_t_road = 0, speed_t_offroad = 0, speed_c_road = 0, speed_c_offroad = 0;
    ArmorRatings ratings;
    RangeModifiers modifiers;
    float fire_control_bonus = 0;
    // Where the screen card's diagram and hit-location box stand.
    float kDiagramRow = 0, kDiagramColumn = 0, kHitBoxRow = 0, kHitBoxColumn = 0;
};

// The working values of a weapon row, on the screen and in the file.
struct WeaponRowState {
    float weapon_index = 0;
    float last_weapon_index = 0;
    std::string weapon_cell_name;
    float band_base = 0;
    float band_pen_short = 0, band_pen_medium = 0, band_pen_long = 0, band_pen_extreme = 0;
    float band_distance = 0;
    float band_penetration = 0;
    float blast_check = 0;
    float blast_radius_shown = 0;
    float rof_shown = 0;
    float calibre_mm = 0;
    std::string calibre_class;
};

// The screen card's own values and those of the card file's boxes and tables.
struct CardDrawingState {
    float kSpeedBoxColumn = 0;
    float kScreenWeaponNameWidth = 0;
    float kScreenDamageColumnWidth = 0;
    float kFileWeaponNameWidth = 0;
    float kHitLocLabelWidth = 0;
    float kFileDamageColumnWidth = 0;
    std::array<std::string, 4> damage_headers;
    float damage_row = 0;
    float hit_row = 0;
    float speed_box_gap = 0;
    float crew_box_gap = 0;
};

// A side rating split into its tens digit and the rest.
struct TensUnits {
    float tens = 0, units = 0;
};

// The screen armour diagram's split of the side ratings.
struct DiagramState {
    TensUnits turret_side, hull_side;
};

// The text being boxed; its lines are worked out by plain functions on texts.
struct ParagraphState {
    std::string paragraph_text;
};

struct CardState {
    CardContext context;
    WeaponRowState weapon;
    CardDrawingState drawing;
    DiagramState diagram;
    ParagraphState paragraph;
};

}  // namespace taccard
