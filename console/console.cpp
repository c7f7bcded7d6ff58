#include "console/console.h"

#include <cmath>
#include <csignal>

#include "console/cp437.h"
#include "console/number_text.h"

namespace taccard {

const char* error_message(int number) {
    switch (number) {
        case 2: return "Syntax error";
        case 4: return "Out of DATA";
        case 5: return "Illegal function call";
        case 6: return "Overflow";
        case 7: return "Out of memory";
        case 9: return "Subscript out of range";
        case 52: return "Bad file name or number";
        case 53: return "File not found";
        case 55: return "File already open";
        case 68: return "Device unavailable";
        case 70: return "Permission denied";
        case 75: return "Path/File access error";
        case 76: return "Path not found";
        default: return "Unprintable error";
    }
}

Console::Console(ConsoleHost& host) : host_(host) {
    // Past a file-size limit a write then fails with its error, as on a full disk,
    // instead of the signal ending the run.
    std::signal(SIGXFSZ, SIG_IGN);
}

Console::~Console() { close_all_files(); }

// --- screen --------------------------------------------------------------------------

void Console::set_palette_colour(float entry, std::uint32_t argb) {
    if (error_pending()) return;
    const long long e = round_even(entry);
    if (e < 0 || e > 255) return raise_error(err::kIllegalCall);
    if (e < 16) {
        std::lock_guard lock(screen_mutex_);
        screen_.set_palette(static_cast<int>(e), argb);
        touched();
    }
}

void Console::set_colours(float foreground, float background) {
    if (error_pending()) return;
    const long long fg = round_even(foreground);
    const long long bg = round_even(background);
    if (fg < 0 || fg > 31 || bg < 0 || bg > 15) return raise_error(err::kIllegalCall);
    std::lock_guard lock(screen_mutex_);
    screen_.set_colours(static_cast<int>(fg), static_cast<int>(bg));
}

void Console::clear_screen() {
    if (error_pending()) return;
    std::lock_guard lock(screen_mutex_);
    screen_.clear();
    touched();
}

void Console::set_cursor(float row, float col) {
    if (error_pending()) return;
    const long long r = round_even(row);
    const long long c = round_even(col);
    if (r < 1 || r > TextScreen::kRows || c < 1 || c > TextScreen::kCols) return raise_error(err::kIllegalCall);
    std::lock_guard lock(screen_mutex_);
    screen_.move_cursor(static_cast<int>(r), static_cast<int>(c));
    touched();
}

void Console::make_fit(std::string_view item) {
    if (error_pending()) return;
    std::lock_guard lock(screen_mutex_);
    const int row = screen_.row(), col = screen_.col();
    screen_.make_fit(item.size());
    // Its line end may have scrolled the screen, even if nothing is printed after it.
    if (screen_.row() != row || screen_.col() != col) touched();
}

void Console::print_text(std::string_view text, bool line_end) {
    if (error_pending()) return;
    std::lock_guard lock(screen_mutex_);
    screen_.print(text, line_end);
    touched();
}

std::string Console::space_string(float n) {
    if (error_pending()) return {};
    long long count = round_even(n);
    if (count < -32768 || count > 32767) {
        raise_error(err::kOutOfMemory);
        return {};
    }
    if (count < 0) count = 0;
    if (file_step_) return std::string(static_cast<std::size_t>(count), ' ');
    count %= TextScreen::kCols;
    const long long room = TextScreen::kCols + 1 - screen_.col();
    if (count > room) return "\r" + std::string(static_cast<std::size_t>(count - room), ' ');
    return std::string(static_cast<std::size_t>(count), ' ');
}

void Console::print_item(std::string_view text) {
    make_fit(text);
    print_text(text, false);
}

void Console::print_number_item(float value) { print_item(single_to_text(value) + " "); }

std::string Console::picture(std::string_view pic, std::span<const float> values) {
    std::string out;
    float position = 0;
    for (float v : values) position = format_picture_single(pic, v, position, out);
    return out;
}

// --- numbers as text -------------------------------------------------------------------

std::string Console::single_to_text(float value) {
    if (error_pending()) return {};
    return number_text(value);
}

std::string Console::int16_to_text(std::int16_t value) {
    if (error_pending()) return {};
    return int16_text(value);
}

float Console::format_picture_single(std::string_view pic, float value, float position, std::string& out) {
    if (error_pending()) return 0;
    const PictureStep step = format_picture(pic, value, static_cast<int>(round_even(position)), out);
    if (!step.ok) {
        raise_error(err::kIllegalCall);
        return 0;
    }
    return static_cast<float>(step.next_position);
}

// --- keys and line input ----------------------------------------------------------------

std::string Console::read_key() {
    if (error_pending()) return {};
    const auto key = keys_.pop();
    if (!key) return {};
    if (key->code != 0) return std::string(1, static_cast<char>(key->code));
    return std::string{'\0', static_cast<char>(key->scan)};
}

void Console::await_key() {
    if (keys_.size() > 0 || stop_requested()) return;
    host_.await_key(*this);
}

void Console::input_line(float& number) { input_entry(EntryTarget::Number, &number, nullptr); }

void Console::input_line(std::string& text) { input_entry(EntryTarget::Text, nullptr, &text); }

void Console::input_entry(EntryTarget target, float* number, std::string* text) {
    if (error_pending()) return;
    TextScreen start;
    {
        std::lock_guard lock(screen_mutex_);
        start = screen_;
        cursor_shown_ = true;
        touched();
    }
    std::string entry;
    EntryValue value = check_entry(entry, target);
    auto redraw = [&] {
        std::lock_guard lock(screen_mutex_);
        screen_ = start;
        screen_.print(entry, false);
        touched();
    };
    auto add = [&](char byte) {
        if (entry.size() >= 255) return;
        entry += byte;
        print_text(std::string_view(&byte, 1), false);
        EntryValue checked = check_entry(entry, target);
        if (checked.ok) {
            value = std::move(checked);
        } else {
            entry.pop_back();
            redraw();
        }
    };
    bool entered = false;
    while (!entered) {
        if (stop_requested()) break;
        const auto key = keys_.pop();
        if (!key) {
            host_.await_key(*this);
            continue;
        }
        if (key->code == 0) continue;  // keys without a character code do not edit
        switch (key->code) {
            case 13: entered = true; break;
            case 8:
                if (!entry.empty()) {
                    entry.pop_back();
                    value = check_entry(entry, target);
                    redraw();
                }
                break;
            case 9:
                for (std::size_t n = 8 - entry.size() % 8; n > 0; --n) add(' ');
                break;
            case 10: case 11: case 12: case 28: case 29: case 30: case 31: break;
            case 7: host_.pause(std::chrono::milliseconds(250)); break;
            default: add(static_cast<char>(key->code)); break;
        }
        host_.pause(std::chrono::milliseconds(10));
    }
    {
        std::lock_guard lock(screen_mutex_);
        cursor_shown_ = false;
        touched();
    }
    if (!entered) return;
    if (number) *number = value.number;
    if (text) *text = value.text;
    print_text("", true);
}

// --- the card file ---------------------------------------------------------------------

void Console::open_file(std::string_view name, float file_number) {
    if (error_pending()) return;
    const long long n = round_even(file_number);
    if (n < 1 || n >= static_cast<long long>(files_.size())) return raise_error(err::kBadFile);
    FileSlot& slot = files_[n];
    if (slot.file.is_open()) return raise_error(err::kFileOpen);
    // A zero byte would end the name early and open another file. The name's
    // bytes are code page 437 like every text; the file system's names are UTF-8.
    const int error = name.find('\0') != std::string_view::npos ? err::kFileNotFound
                                                                 : slot.file.open(cp437_to_utf8(name));
    slot.failed = error != 0;
    if (error != 0) raise_error(error);
}

void Console::print_to_file(float file_number, std::string_view text, bool line_end) {
    if (error_pending()) return;
    const long long n = round_even(file_number);
    if (n < 1 || n >= static_cast<long long>(files_.size())) return raise_error(err::kBadFile);
    FileSlot& slot = files_[n];
    if (slot.failed) return;
    if (!slot.file.is_open()) return raise_error(err::kBadFile);
    std::string bytes(text);
    if (line_end) bytes += "\r\n";
    if (const int error = slot.file.write(bytes); error != 0) {
        slot.failed = true;
        raise_error(error);
    }
}

bool Console::close_file(float file_number) {
    if (error_pending()) return false;
    const long long n = round_even(file_number);
    if (n < 1 || n >= static_cast<long long>(files_.size())) return false;
    FileSlot& slot = files_[n];
    slot.failed = false;
    if (!slot.file.is_open()) return false;
    if (const int error = slot.file.close(); error != 0) {
        raise_error(error);
        return false;
    }
    return true;
}

void Console::close_all_files() {
    for (FileSlot& slot : files_) {
        slot.file.discard();
        slot.failed = false;
    }
}

// --- text operations ----------------------------------------------------------------

std::string Console::upper_case(std::string_view text) {
    if (error_pending()) return {};
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string Console::left_part(std::string_view text, float n) {
    if (error_pending()) return {};
    const long long k = round_even(n);
    if (k <= 0) return {};
    return std::string(text.substr(0, static_cast<std::size_t>(k)));
}

std::string Console::right_part(std::string_view text, float n) {
    if (error_pending()) return {};
    const long long k = round_even(n);
    if (k <= 0) return {};
    if (static_cast<std::size_t>(k) >= text.size()) return std::string(text);
    return std::string(text.substr(text.size() - static_cast<std::size_t>(k)));
}

std::string Console::middle_part(std::string_view text, float start, float n) {
    if (error_pending()) return {};
    long long s = round_even(start);
    long long k = round_even(n);
    if (s < 1) {
        k = k + s - 1;
        s = 1;
    }
    if (k <= 0 || s > static_cast<long long>(text.size())) return {};
    return std::string(text.substr(static_cast<std::size_t>(s - 1), static_cast<std::size_t>(k)));
}

std::string Console::char_string(float code) {
    if (error_pending()) return {};
    const long long c = round_even(code);
    if (c < 0 || c > 255) {
        raise_error(err::kIllegalCall);
        return {};
    }
    return std::string(1, static_cast<char>(c));
}

float Console::first_char_code(std::string_view text) {
    if (error_pending()) return 0;
    if (text.empty()) {
        raise_error(err::kIllegalCall);
        return 0;
    }
    return static_cast<std::uint8_t>(text[0]);
}

float Console::text_to_number(std::string_view text) {
    if (error_pending()) return 0;
    return text_to_number_value(text);
}

double Console::square_root(double value) {
    if (error_pending()) return 0;
    if (value < 0) {
        raise_error(err::kIllegalCall);
        return 0;
    }
    return std::sqrt(value);
}

// --- conversions -----------------------------------------------------------------------

long long Console::round_even(float value) {
    if (!std::isfinite(value)) return value > 0 ? (1LL << 62) : -(1LL << 62);
    const double r = std::nearbyint(static_cast<double>(value));  // default rounding: ties to even
    if (r > 4e18) return 1LL << 62;
    if (r < -4e18) return -(1LL << 62);
    return static_cast<long long>(r);
}

std::int16_t Console::to_int16(double value) {
    if (error_pending()) return 0;
    if (!(value >= -32768.5 && value < 32767.5)) {
        raise_error(err::kOverflow);
        return 0;
    }
    return static_cast<std::int16_t>(std::nearbyint(value));  // default rounding: ties to even
}

// --- errors, steps and the run ----------------------------------------------------------

void Console::raise_error(int number) {
    if (pending_error_ == 0) pending_error_ = number;
}

void Console::statement_hook(int step) {
    file_step_ = false;
    if (stop_requested()) end_run();
    if (pending_error_ == 0) return;
    const std::string caption = "Unhandled Error #" + std::to_string(pending_error_);
    const std::string text = "Line: " + std::to_string(static_cast<unsigned>(step)) + " (in main module)\n" +
                             error_message(pending_error_) + "\nContinue?";
    touched();
    const bool yes = host_.ask_continue(*this, caption, text);
    touched();
    if (!yes) end_run();
    pending_error_ = 0;
}

void Console::request_stop() {
    stop_requested_.store(true);
    keys_.wake();
}

void Console::end_run_if_stopped() {
    if (stop_requested()) end_run();
}

void Console::reset_runtime_for_restart() {
    std::lock_guard lock(screen_mutex_);
    screen_.reset_colours();
    file_step_ = false;
    pending_error_ = 0;
}

void Console::end_run() {
    close_all_files();
    host_.run_ended(*this);
    throw RunEnded{};
}

void Console::critical_error(const char* caption, const char* message) {
    host_.show_critical(*this, caption, message);
    close_all_files();
    host_.run_ended(*this);
    throw RunEnded{};
}

ScreenSnapshot Console::snapshot() const {
    std::lock_guard lock(screen_mutex_);
    return ScreenSnapshot{screen_, cursor_shown_};
}

}  // namespace taccard
