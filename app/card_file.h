// The card file: the TAC card written as a 73-column code page 437 text file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/block.h"

namespace taccard {

// The title box and the armour plan with its speed and crew boxes.
void write_armor_plan(Program& program);
// The deck and belly box with the weapon table, then the damage table.
void write_weapon_table(Program& program);
void write_damage_table(Program& program);
// The summary paragraph, the description's paragraph, the closing of the file and the restart.
[[noreturn]] void write_paragraphs_and_close(Program& program);

// The summary of the vehicle at `record_index`: fuel, weight, load, crew,
// passengers, maintenance, stabilisation, night vision and radiation.
std::string vehicle_summary_text(Program& program);

// The boxed paragraph, as plain functions on texts. A paragraph's lines are at
// most 70 characters; every line but the last ends in the blank it was broken at.
inline constexpr std::size_t kBoxWidth = 71;
inline constexpr std::size_t kBoxTextWidth = 69;
inline constexpr std::size_t kJustifyWidth = 70;

std::vector<std::string> wrap_paragraph(std::string_view text);
// Fills a broken line to 70 characters by doubling its blanks from the left, pass
// after pass; a line without a blank stays as it is.
std::string justify_line(std::string_view line);
// The framed line: its last character cut off, the last line filled up to 69.
std::string framed_paragraph_line(std::string_view line, bool last);
// Every framed line of the paragraph, between the top and the bottom rule.
std::vector<std::string> boxed_paragraph_lines(std::string_view text);

}  // namespace taccard
