// taccard-xprobe: looks at the taccard window from outside, for the benchmark
// and for anyone checking the window by hand.
//   find NAME [TIMEOUT_MS]                 print the window's id once it is viewable
//   capture WINDOW OUT.ppm                 write the window's picture
//   wait-match WINDOW REF.ppm TIMEOUT_MS [SINCE_NS]
//                                          wait until the window shows exactly REF;
//                                          print the milliseconds taken (since the
//                                          CLOCK_REALTIME nanoseconds SINCE_NS if given)
//   close WINDOW                           ask the window to close, as a window manager does
//   wait-gone WINDOW TIMEOUT_MS            wait until the window no longer exists
//   key-latency WINDOW COUNT               send COUNT keys, "1" and BackSpace in turn (at a
//                                          line input each one changes the screen), time each
//                                          until the window's picture changes and print the
//                                          median, the fastest and the slowest in milliseconds
// Every failure says why in one line on standard error: exit status 1 for a
// failed look at the window, 2 for wrong arguments or no display.
#include <time.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tools/window_xclient.h"

namespace {

long long realtime_ns() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

// One line on standard error, and the exit status to give.
[[gnu::format(printf, 2, 3)]] int fail(int status, const char* format, ...) {
    std::fputs("taccard-xprobe: ", stderr);
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fputc('\n', stderr);
    return status;
}

int usage() {
    return fail(2,
                "usage: taccard-xprobe find NAME [TIMEOUT_MS] | capture WINDOW OUT.ppm | wait-match WINDOW REF.ppm "
                "TIMEOUT_MS [SINCE_NS] | close WINDOW | wait-gone WINDOW TIMEOUT_MS | key-latency WINDOW COUNT");
}

// A whole non-negative number, decimal or 0x hexadecimal, and nothing after it.
std::optional<unsigned long long> number(const char* text) {
    if (!*text || *text == '-' || *text == '+') return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const unsigned long long n = std::strtoull(text, &end, 0);
    if (errno || *end) return std::nullopt;
    return n;
}

int key_latency(taccard::XClient& x, unsigned long window, int count) {
    using clock = std::chrono::steady_clock;
    std::vector<double> ms;
    for (int i = 0; i < count; ++i) {
        const auto before = x.capture(window);
        if (!before) return fail(1, "cannot capture the window: %s", x.error().c_str());
        const auto sent = clock::now();
        if (!x.send_key(window, i % 2 == 0 ? "1" : "BackSpace"))
            return fail(1, "cannot send a key: %s", x.error().c_str());
        for (;;) {
            const auto shown = x.capture(window);
            if (!shown) return fail(1, "cannot capture the window: %s", x.error().c_str());
            if (*shown != *before) break;
            if (clock::now() - sent > std::chrono::seconds(5)) return fail(1, "key %d changed nothing in 5 s", i + 1);
        }
        ms.push_back(std::chrono::duration<double, std::milli>(clock::now() - sent).count());
        // Lets the program take the key fully (a line input keeps a pace between keys).
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
    }
    std::sort(ms.begin(), ms.end());
    const std::size_t n = ms.size();
    const double median = n % 2 ? ms[n / 2] : (ms[n / 2 - 1] + ms[n / 2]) / 2;
    std::printf("%.2f %.2f %.2f\n", median, ms.front(), ms.back());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return usage();
    const long long started = realtime_ns();
    const std::string cmd = argv[1];
    const bool known = (cmd == "find" && argc <= 4) || (cmd == "capture" && argc == 4) ||
                       (cmd == "wait-match" && (argc == 5 || argc == 6)) || (cmd == "close" && argc == 3) ||
                       (cmd == "wait-gone" && argc == 4) || (cmd == "key-latency" && argc == 4);
    if (!known) return usage();
    // The numbers after the window: a timeout, SINCE_NS or COUNT.
    std::vector<unsigned long long> numbers;
    const int first_number = cmd == "capture" ? argc : cmd == "wait-match" ? 4 : 3;
    for (int i = first_number; i < argc; ++i) {
        const auto n = number(argv[i]);
        if (!n) return fail(2, "not a whole number: \"%s\"", argv[i]);
        numbers.push_back(*n);
    }
    unsigned long window = 0;
    if (cmd != "find") {
        const auto id = number(argv[2]);
        if (!id || *id == 0 || *id > 0xFFFFFFFFull) return fail(2, "not a window id: \"%s\"", argv[2]);
        window = static_cast<unsigned long>(*id);
    }

    taccard::XClient x;
    if (!x.connected()) return fail(2, "%s", x.error().c_str());
    if (cmd == "find") {
        const auto timeout = std::chrono::milliseconds(numbers.empty() ? 0 : numbers[0]);
        const auto w = x.wait_for_window(argv[2], timeout);
        if (!w) return fail(1, "%s", x.error().c_str());
        std::printf("%lu\n", *w);
        return 0;
    }
    if (cmd == "capture") {
        const auto f = x.capture(window);
        if (!f) return fail(1, "cannot capture the window: %s", x.error().c_str());
        if (!taccard::write_ppm(argv[3], *f)) return fail(1, "cannot write %s: %s", argv[3], std::strerror(errno));
        return 0;
    }
    if (cmd == "wait-match") {
        const auto ref = taccard::read_ppm(argv[3]);
        if (!ref) return fail(2, "cannot read %s as a binary PPM picture", argv[3]);
        const long long since = numbers.size() == 2 ? static_cast<long long>(numbers[1]) : started;
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(numbers[0]);
        std::optional<taccard::Frame> last;
        for (;;) {
            last = x.capture(window);
            if (last && *last == *ref) {
                std::printf("%.1f\n", static_cast<double>(realtime_ns() - since) / 1e6);
                return 0;
            }
            if (std::chrono::steady_clock::now() >= until) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        if (!last) return fail(1, "cannot capture the window: %s", x.error().c_str());
        const auto d = taccard::compare_frames(*last, *ref);
        return fail(1, "%zu pixels differ, the first at %d,%d", d.pixels, d.x, d.y);
    }
    if (cmd == "close") {
        if (!x.request_close(window)) return fail(1, "cannot ask the window to close: %s", x.error().c_str());
        return 0;
    }
    if (cmd == "key-latency") {
        if (numbers[0] == 0 || numbers[0] > 100000) return fail(2, "COUNT must be 1 to 100000, not %s", argv[3]);
        return key_latency(x, window, static_cast<int>(numbers[0]));
    }
    // wait-gone
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(numbers[0]);
    while (x.exists(window)) {
        if (std::chrono::steady_clock::now() >= until)
            return fail(1, "window 0x%lx is still there after %llu ms", window, numbers[0]);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return 0;
}
