// The card file's paragraphs: the vehicle's summary, and the boxing of a text as
// a justified paragraph in a 73-column box, as plain functions on texts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace taccard {

class Program;

// The summary of the vehicle at `record_index`: fuel, weight, load, crew,
// passengers, maintenance, stabilisation, night vision and radiation.
std::string vehicle_summary_text(Program& program);

// A paragraph's lines are at most 70 characters; every line but the last ends in
// the blank it was broken at.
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
