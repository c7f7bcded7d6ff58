// The console runtime as the program sees it: the text screen, the keys, line
// input, the card file, the text operations, and the end of every step with its
// error dialog. One Console serves the window, the tests and the scripted driver;
// what differs between them is its ConsoleHost.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <span>
#include <string>
#include <string_view>

#include "console/entry_check.h"
#include "console/errors.h"
#include "console/key_queue.h"
#include "console/text_screen.h"
#include "console/whole_file.h"

namespace taccard {

class Console;

// What a front end provides: waiting, dialogs and pauses.
class ConsoleHost {
public:
    virtual ~ConsoleHost() = default;
    // The program looks for a key and none waits. Returns once a key waits or a
    // close has been requested (it may also return with neither).
    virtual void await_key(Console& console) = 0;
    // The numbered error dialog; true for Yes, false for No.
    virtual bool ask_continue(Console& console, const std::string& caption, const std::string& text) = 0;
    // A dialog with OK only, before the run ends.
    virtual void show_critical(Console& console, const std::string& caption, const std::string& text) = 0;
    // Waits the given time (line input's key pace, the bell); a test host waits not at all.
    virtual void pause(std::chrono::milliseconds duration) = 0;
    // The run is about to end (files are already closed).
    virtual void run_ended(Console&) {}
    // The screen, the cursor or a dialog changed (generation() has grown). Called on
    // the program thread, sometimes with the screen locked: a front end only wakes
    // its own thread here and reads the screen there.
    virtual void screen_changed() {}
};

// Thrown by restart_program's runtime side to abandon every active routine.
struct RestartRequest {};
// Thrown by end_run: no further step runs.
struct RunEnded {};

// Everything the window needs to draw one frame.
struct ScreenSnapshot {
    TextScreen screen;
    bool cursor_shown = false;
};

class Console {
public:
    explicit Console(ConsoleHost& host);
    ~Console();
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    ConsoleHost& host() { return host_; }
    KeyQueue& keys() { return keys_; }

    // --- screen ---------------------------------------------------------------
    void set_palette_colour(float entry, std::uint32_t argb);
    void set_colours(float foreground, float background);
    void clear_screen();
    void set_cursor(float row, float col);
    void make_fit(std::string_view item);
    void print_text(std::string_view text, bool line_end);
    std::string space_string(float n);

    // Print-step helpers: a text item, a number item (number text and a blank).
    void print_item(std::string_view text);
    void print_number_item(float value);
    void end_line() { print_text("", true); }
    // The output text of a picture filled with the values in order.
    std::string picture(std::string_view pic, std::span<const float> values);
    std::string picture(std::string_view pic, std::initializer_list<float> values) {
        return picture(pic, std::span<const float>(values.begin(), values.size()));
    }

    // --- numbers as text ------------------------------------------------------------
    std::string single_to_text(float value);
    std::string int16_to_text(std::int16_t value);
    float format_picture_single(std::string_view pic, float value, float position, std::string& out);

    // --- keys and line input ----------------------------------------------------------
    // One key without waiting: empty, one byte, or a zero byte and the scan code.
    std::string read_key();
    // Blocks (through the host) until a key waits or a close is requested.
    void await_key();
    void input_line(float& number);
    void input_line(std::string& text);

    // --- the card file -----------------------------------------------------------------
    // A file is written whole or not at all (see WholeFile): it takes its name
    // only when it is closed. Once its open or a write has failed and raised its
    // error, the rest of its writes do nothing, so that one failure gives one dialog.
    void open_file(std::string_view name, float file_number);
    void print_to_file(float file_number, std::string_view text, bool line_end);
    // True when the file now stands whole under its name; false when it failed
    // (a failure of the close itself raises its error) or was not open.
    bool close_file(float file_number);
    // A restart and the end of the run: files not yet closed leave nothing behind.
    void close_all_files();
    // While a file step runs, runs of blanks are plain blanks.
    void begin_file_step() { file_step_ = true; }

    // --- text operations ---------------------------------------------------------------
    std::string upper_case(std::string_view text);
    std::string left_part(std::string_view text, float n);
    std::string right_part(std::string_view text, float n);
    std::string middle_part(std::string_view text, float start, float n);
    std::string char_string(float code);
    float first_char_code(std::string_view text);
    float text_to_number(std::string_view text);
    static bool strings_equal(std::string_view a, std::string_view b) { return a == b; }
    static bool strings_differ(std::string_view a, std::string_view b) { return a != b; }
    double square_root(double value);

    // --- conversions -----------------------------------------------------------------
    // Nearest integer, ties to even (positions, counts, codes, indexes).
    static long long round_even(float value);
    // The 16-bit integer nearest to the value; error 6 and 0 outside -32768.5 <= x < 32767.5.
    // A single widens to a double exactly, so one form serves both.
    std::int16_t to_int16(double value);

    // --- errors, steps and the run ---------------------------------------------------------
    void raise_error(int number);
    int pending_error() const { return pending_error_; }
    bool error_pending() const { return pending_error_ != 0; }
    void statement_hook(int step);
    void request_stop();
    bool stop_requested() const { return stop_requested_.load(); }
    void reset_runtime_for_restart();
    [[noreturn]] void end_run();
    [[noreturn]] void critical_error(const char* caption, const char* message);
    // Input steps: end the run when input stopped for a close request.
    void end_run_if_stopped();

    // --- what the front ends read -------------------------------------------------------
    ScreenSnapshot snapshot() const;
    // Grows whenever the screen, the cursor's visibility or a dialog changes.
    std::uint64_t generation() const { return generation_.load(); }
    // The screen itself, for the program thread and the tests only.
    const TextScreen& screen() const { return screen_; }

private:
    void touched() {
        generation_.fetch_add(1);
        host_.screen_changed();
    }
    void input_entry(EntryTarget target, float* number, std::string* text);

    ConsoleHost& host_;
    mutable std::mutex screen_mutex_;
    TextScreen screen_;
    bool cursor_shown_ = false;
    KeyQueue keys_;
    struct FileSlot {
        WholeFile file;
        bool failed = false;  // its failure has been raised; the rest of it is not attempted
    };
    std::array<FileSlot, 256> files_;  // by file number
    bool file_step_ = false;
    int pending_error_ = 0;
    std::atomic<bool> stop_requested_{false};
    std::atomic<std::uint64_t> generation_{0};
};

}  // namespace taccard
