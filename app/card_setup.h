// The card set-up: the values a TAC card shows, worked out from the vehicle's
// record, shared by the screen card and the card file.
#pragma once

#include <array>
#include <string_view>

#include "app/block.h"

namespace taccard {

// The three ways a card shows a vehicle's armour, named by its card layout code.
enum class ArmorLayout { Turret, Superstructure, Hull };

// "TUR", "CIH", else Hull: a code the hit tables do not know promises no turret to hit.
ArmorLayout hit_table_layout(std::string_view card_layout);
// "CIH", "VEH", else Turret: a code the drawings do not know is drawn as the common tank.
ArmorLayout drawing_layout(std::string_view card_layout);
// False for "VEH" alone: only a layout known to lack a turret loses the turret headings.
bool shows_turret_headings(std::string_view card_layout);

struct DriveKind {
    std::string_view first_character;
    std::string_view adjective;  // appended to the card title
    std::string_view mobility_word;
};

inline constexpr std::array<DriveKind, 4> kDriveKinds{{
    {"T", "Tracked ", "Treads"},
    {"W", "Wheeled ", "Wheels"},
    {"G", "Antigrav ", "A-Grav"},
    {"H", "Hovercraft ", "Plenum"},
}};

struct VehicleTypeName {
    std::string_view type_code;
    std::string_view long_name;
};

// Tested in this order, every match replacing the one before: "APC" stands twice
// and its second name wins.
inline constexpr std::array<VehicleTypeName, 17> kVehicleTypeNames{{
    {"MBT", "Main Battle Tank"},
    {"SPG", "Self Propelled Gun"},
    {"SPA", "Self Propelled Artillery"},
    {"APC", "Armored Personnel Carrier"},
    {"RCV", "Reconnaissance Vehicle"},
    {"LCV", "Light Combat Vehicle"},
    {"IFV", "Infantry Fighting Vehicle"},
    {"AGS", "Armored Gun System"},
    {"ATG", "Anti Tank Gun"},
    {"HVT", "Hovertank"},
    {"HVC", "Hovercraft"},
    {"TLT", "Tank"},
    {"APC", "Personal Carrier"},
    {"SPD", "Attack Speeder"},
    {"GRT", "Grav Tank"},
    {"ISS", "Support Sled"},
    {"GTD", "Tank Destroyer"},
}};

// The crew tokens: the commander always, then one more position for each further crew member.
struct CrewPosition {
    float crew_above;
    std::string_view token;
};
inline constexpr std::array<CrewPosition, 4> kCrewPositions{{
    {1, " D "}, {2, " G "}, {3, " L "}, {4, " R "},
}};
inline constexpr std::string_view kCommanderToken = " C ";
inline constexpr std::string_view kPassengerGap = "   ";
inline constexpr std::string_view kPassengerToken = " T ";

// The steps of the card set-up, each on the record at `record_index` and the card's values.
void make_card_file_name(Program& program);
void decode_drive_code(Program& program);
void vehicle_type_name(Program& program);
void build_crew_letters(Program& program);
// The screen card caps the ratings at 99; the card file raises them to at least 1.
enum class RatingForm { ScreenCard, CardFile };
void compute_deck_belly_ratings(Program& program, RatingForm form);
void compute_speed_values(Program& program);

// The six side ratings, each at least 1.
void compute_side_ratings(Program& program);
// The three range modifiers from the fire control bonus.
void compute_range_modifiers(Program& program);
// Rows 1 to 6 of the five hit-location columns, by the record's card layout.
void load_hit_tables(Program& program);

}  // namespace taccard
