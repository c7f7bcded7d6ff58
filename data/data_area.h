// The built-in data stream: every item of game data, carried inside the program.
#pragma once

#include <cstddef>
#include <string_view>

namespace taccard {

// Byte offsets of the four sections, in stream order.
struct DataSections {
    std::size_t value_scale;
    std::size_t vehicle_records;
    std::size_t range_steps;
    std::size_t materials;
};

// The whole stream: code page 437 bytes, every item followed by a comma.
std::string_view data_area();

const DataSections& data_sections();

}  // namespace taccard
