/*
 * Takes comma-separated items off a byte stream, one per call, starting at a cursor the caller
 * owns. The public reads fetch through next_string or next_number and store only when these return
 * true. A read that finds an error already pending changes neither target nor cursor, while the
 * read that raises the error still stores an empty text or 0.
 */
#include "data/data_reader.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace taccard {

void DataReader::read_string(std::string& target) {
    std::string v;
    if (next_string(v)) target = std::move(v);
}
void DataReader::read_string(TextTable& table, float index) {
    std::string v;
    if (next_string(v)) table.set(index, v);
}
void DataReader::read_string(TextTable2& table, float row, float col) {
    std::string v;
    if (next_string(v)) table.set(row, col, v);
}
void DataReader::read_number(float& target) {
    float v = 0;
    if (next_number(v)) target = v;
}
void DataReader::read_number(NumberTable& table, float index) {
    float v = 0;
    if (next_number(v)) table.set(index, v);
}
void DataReader::read_number(NumberTable2& table, float row, float col) {
    float v = 0;
    if (next_number(v)) table.set(row, col, v);
}

// Returns false only for an error that was pending on entry; its own failures return true with an
// empty value, so the target is cleared.
bool DataReader::next_string(std::string& value) {
    if (console_.error_pending()) return false;
    std::size_t pos = cursor_.offset;
    if (pos >= stream_.size()) {
        console_.raise_error(err::kOutOfData);
        value.clear();
        return true;
    }
    // Commas inside quotes belong to the text: from "A,B",C the first read gives A,B and leaves
    // the cursor on C.
    enum class State { Outside, Inside, AfterQuote } state = State::Outside;
    value.clear();
    for (; pos < stream_.size(); ++pos) {
        const char b = stream_[pos];
        if (b == ',' && state != State::Inside) {
            ++pos;
            break;
        }
        if (state == State::AfterQuote) {
            // Anything but the comma after a closing quote spoils the item.
            console_.raise_error(err::kOutOfData);
            value.clear();
            // The cursor stops on the offending character, not behind the item's comma.
            cursor_.offset = pos;
            return true;
        }
        // A quote opens a quoted item only as its first character; later in a plain item, as in
        // 5", it is kept as text.
        if (b == '"' && state == State::Outside && value.empty()) {
            state = State::Inside;
        } else if (b == '"' && state == State::Inside) {
            state = State::AfterQuote;
        } else {
            value += b;
        }
    }
    // Without a closing comma this is the stream's size, which makes the next read raise
    // kOutOfData.
    cursor_.offset = pos;
    return true;
}

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Parses one number item; returns the error number, or 0 with the value.
int parse_number_item(std::string_view item, double& value) {
    value = 0;
    // Hexadecimal and octal items: &H1F gives 1 * 16 + 15 = 31 and &O17 gives 15. A prefix with no
    // digits after it gives 0.
    if (item.size() >= 2 && item[0] == '&' && (item[1] == 'H' || item[1] == 'h' || item[1] == 'O' || item[1] == 'o')) {
        const int base = (item[1] == 'H' || item[1] == 'h') ? 16 : 8;
        double v = 0;
        for (std::size_t i = 2; i < item.size(); ++i) {
            const char c = item[i];
            int d;
            if (is_digit(c)) d = c - '0';
            else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
            else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
            else return err::kSyntax;
            // Refuses 8 and 9 in an octal item, which the digit test above lets through.
            if (d >= base) return err::kSyntax;
            v = v * base + d;
        }
        value = v;
        return 0;
    }
    std::size_t i = 0;
    std::string normal;  // the item in a form strtod reads
    if (i < item.size() && (item[i] == '-' || item[i] == '+')) normal += item[i++];
    bool point = false;
    int digits = 0;
    int significant = 0;
    for (; i < item.size(); ++i) {
        const char c = item[i];
        if (is_digit(c)) {
            ++digits;
            // Leading zeros do not count: 0.050 has two significant digits, the 5 and the last 0.
            if (significant > 0 || c != '0') ++significant;
            normal += c;
        } else if (c == '.' && !point) {
            point = true;
            normal += c;
        } else {
            break;
        }
    }
    std::string exponent;
    // D marks an exponent just as E does, and strtod is given an e for both: 1.5D2 becomes 1.5e2,
    // which is 150.
    if (i < item.size() && (item[i] == 'E' || item[i] == 'e' || item[i] == 'D' || item[i] == 'd')) {
        ++i;
        if (i < item.size() && (item[i] == '-' || item[i] == '+')) exponent += item[i++];
        std::size_t exp_digits = 0;
        for (; i < item.size() && is_digit(item[i]); ++i, ++exp_digits) exponent += item[i];
        if (exp_digits > 18) return err::kOverflow;
    }
    // Anything left over is a syntax error, be it a second point, a letter or a trailing space.
    if (i != item.size()) return err::kSyntax;
    // An empty item, a lone sign or a lone point counts as 0, not as an error.
    if (digits == 0) return 0;
    if (significant > 256) return err::kOverflow;
    // An exponent without digits is dropped, so 1E+ reads as 1.
    if (!exponent.empty() && exponent != "-" && exponent != "+") normal += "e" + exponent;
    errno = 0;
    const double v = std::strtod(normal.c_str(), nullptr);
    // The bound is the largest single-precision value, checked here because next_number narrows
    // the result to float.
    if (!std::isfinite(v) || std::fabs(v) > 3.402823466e38) return err::kOverflow;
    value = v;  // strtod reads a tiny value as 0, as it must be
    return 0;
}

}  // namespace

bool DataReader::next_number(float& value) {
    if (console_.error_pending()) return false;
    const std::size_t start = cursor_.offset;
    if (start >= stream_.size()) {
        console_.raise_error(err::kOutOfData);
        value = 0;
        return true;
    }
    std::size_t end = stream_.find(',', start);
    if (end == std::string_view::npos) end = stream_.size();
    double v = 0;
    const int error = parse_number_item(stream_.substr(start, end - start), v);
    if (error != 0) {
        // The cursor has not moved, so a read after the error is cleared meets the same item
        // again.
        console_.raise_error(error);
        value = 0;
        return true;
    }
    value = static_cast<float>(v);
    cursor_.offset = end < stream_.size() ? end + 1 : end;
    return true;
}

}  // namespace taccard
