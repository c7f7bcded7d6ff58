// Reading items of the built-in data stream at the read position.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/tables.h"

namespace taccard {

// The read position: the byte offset of the next item to be read.
struct DataCursor {
    std::size_t offset = 0;
};

// Reads items for the program: failures are runtime errors raised on the console,
// and while an error is pending a read does nothing at all.
class DataReader {
public:
    DataReader(Console& console, std::string_view stream, DataCursor& cursor)
        : console_(console), stream_(stream), cursor_(cursor) {}

    std::string_view stream() const { return stream_; }
    void move_to(std::size_t offset) { cursor_.offset = offset; }

    void read_string(std::string& target);
    void read_string(TextTable& table, float index);
    void read_string(TextTable2& table, float row, float col);
    void read_number(float& target);
    void read_number(NumberTable& table, float index);
    void read_number(NumberTable2& table, float row, float col);

private:
    // Both give the value to store; false when nothing may be stored.
    bool next_string(std::string& value);
    bool next_number(float& value);

    Console& console_;
    std::string_view stream_;
    DataCursor& cursor_;
};

}  // namespace taccard
