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
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

int usage() {
    std::fprintf(stderr,
                 "usage: taccard-xprobe find NAME [TIMEOUT_MS] | capture WINDOW OUT.ppm |\n"
                 "       wait-match WINDOW REF.ppm TIMEOUT_MS [SINCE_NS] | close WINDOW |\n"
                 "       wait-gone WINDOW TIMEOUT_MS | key-latency WINDOW COUNT\n");
    return 2;
}

int key_latency(taccard::XClient& x, unsigned long window, int count) {
    using clock = std::chrono::steady_clock;
    std::vector<double> ms;
    for (int i = 0; i < count; ++i) {
        const auto before = x.capture(window);
        if (!before) return 1;
        const auto sent = clock::now();
        if (!x.send_key(window, i % 2 == 0 ? "1" : "BackSpace")) {
            std::fprintf(stderr, "taccard-xprobe: cannot send a key\n");
            return 1;
        }
        for (;;) {
            const auto shown = x.capture(window);
            if (!shown) return 1;
            if (*shown != *before) break;
            if (clock::now() - sent > std::chrono::seconds(5)) {
                std::fprintf(stderr, "taccard-xprobe: key %d changed nothing in 5 s\n", i + 1);
                return 1;
            }
        }
        ms.push_back(std::chrono::duration<double, std::milli>(clock::now() - sent).count());
        // Lets the program take the key fully (a line input keeps a pace between keys).
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
    }
    if (ms.empty()) return usage();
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
    taccard::XClient x;
    if (!x.connected()) {
        std::fprintf(stderr, "taccard-xprobe: cannot open the display\n");
        return 2;
    }
    const std::string cmd = argv[1];
    if (cmd == "find") {
        const long timeout = argc > 3 ? std::atol(argv[3]) : 0;
        const auto w = x.wait_for_window(argv[2], std::chrono::milliseconds(timeout));
        if (!w) return 1;
        std::printf("%lu\n", *w);
        return 0;
    }
    const unsigned long window = std::strtoul(argv[2], nullptr, 0);
    if (cmd == "capture" && argc == 4) {
        const auto f = x.capture(window);
        if (!f) return 1;
        return taccard::write_ppm(argv[3], *f) ? 0 : 1;
    }
    if (cmd == "wait-match" && (argc == 5 || argc == 6)) {
        const auto ref = taccard::read_ppm(argv[3]);
        if (!ref) {
            std::fprintf(stderr, "taccard-xprobe: cannot read %s\n", argv[3]);
            return 2;
        }
        const long long since = argc == 6 ? std::atoll(argv[5]) : started;
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::atol(argv[4]));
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
        if (last) {
            const auto d = taccard::compare_frames(*last, *ref);
            std::fprintf(stderr, "taccard-xprobe: %zu pixels differ, the first at %d,%d\n", d.pixels, d.x, d.y);
        }
        return 1;
    }
    if (cmd == "close" && argc == 3) return x.request_close(window) ? 0 : 1;
    if (cmd == "key-latency" && argc == 4) return key_latency(x, window, std::atoi(argv[3]));
    if (cmd == "wait-gone" && argc == 4) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::atol(argv[3]));
        while (x.exists(window)) {
            if (std::chrono::steady_clock::now() >= until) return 1;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return 0;
    }
    return usage();
}
