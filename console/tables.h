// Tables of the program: 0-based, bounds-checked on every access. A read outside
// the bounds raises error 9 and gives element 0; while an error is pending no
// element is stored.
#pragma once

#include <new>
#include <string>
#include <vector>

#include "console/console.h"

namespace taccard {

template <typename T>
class Table {
public:
    Table() = default;
    // A fixed table: made once with constant bounds.
    Table(Console& console, int upper) : console_(&console) { resize(upper); }

    // A sized table: made by start-up, released by a restart.
    void make(Console& console, int upper) {
        console_ = &console;
        resize(upper);
    }
    void release() { std::vector<T>().swap(items_); }
    int upper() const { return static_cast<int>(items_.size()) - 1; }

    // A reference into the table, good until the table is next changed.
    const T& get(float index) const {
        const long long i = Console::round_even(index);
        if (i < 0 || i > upper()) {
            if (console_) console_->raise_error(err::kSubscript);
            return items_.empty() ? kNothing : items_[0];
        }
        return items_[static_cast<std::size_t>(i)];
    }
    void set(float index, const T& value) {
        if (console_ && console_->error_pending()) return;
        const long long i = Console::round_even(index);
        if (i < 0 || i > upper()) {
            if (console_) console_->raise_error(err::kSubscript);
            return;
        }
        items_[static_cast<std::size_t>(i)] = value;
    }

private:
    void resize(int upper) {
        try {
            items_.assign(static_cast<std::size_t>(upper) + 1, T{});
        } catch (const std::bad_alloc&) {
            console_->critical_error("Critical Error #1", "Out of memory");
        }
    }

    static inline const T kNothing{};
    Console* console_ = nullptr;
    std::vector<T> items_;
};

// A two-dimensional table: first index 0..rows, second 0..cols.
template <typename T>
class Table2 {
public:
    void make(Console& console, int rows, int cols) {
        console_ = &console;
        cols_ = cols + 1;
        rows_ = rows + 1;
        try {
            items_.assign(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(cols_), T{});
        } catch (const std::bad_alloc&) {
            console.critical_error("Critical Error #1", "Out of memory");
        }
    }
    void release() {
        std::vector<T>().swap(items_);
        rows_ = cols_ = 0;
    }

    const T& get(float row, float col) const {
        const long long i = offset(row, col);
        if (i < 0) return items_.empty() ? kNothing : items_[0];
        return items_[static_cast<std::size_t>(i)];
    }
    void set(float row, float col, const T& value) {
        if (console_ && console_->error_pending()) return;
        const long long i = offset(row, col);
        if (i >= 0) items_[static_cast<std::size_t>(i)] = value;
    }

private:
    long long offset(float row, float col) const {
        const long long r = Console::round_even(row);
        const long long c = Console::round_even(col);
        if (r < 0 || r >= rows_ || c < 0 || c >= cols_) {
            if (console_) console_->raise_error(err::kSubscript);
            return -1;
        }
        return r * cols_ + c;
    }

    static inline const T kNothing{};
    Console* console_ = nullptr;
    long long rows_ = 0;
    long long cols_ = 0;
    std::vector<T> items_;
};

using NumberTable = Table<float>;
using TextTable = Table<std::string>;
using NumberTable2 = Table2<float>;
using TextTable2 = Table2<std::string>;

}  // namespace taccard
