#include "window/stop_signals.h"

#include <semaphore.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <ctime>
#include <system_error>
#include <thread>

#include "console/whole_file.h"

namespace taccard {

namespace {

using Clock = std::chrono::steady_clock;

volatile std::sig_atomic_t g_signalled = 0;
volatile std::sig_atomic_t g_at_once = 0;   // a second INT or TERM has come
volatile std::sig_atomic_t g_guarded = 0;   // the run has begun: a signal no longer ends the process itself
volatile std::sig_atomic_t g_wake_fd = -1;
sem_t g_signals;                            // one post a signal, for the watch thread

extern "C" void on_signal(int signal) {
    // The start has written nothing: it ends here, however long X keeps it waiting.
    if (!g_guarded) _exit(0);
    const int saved = errno;
    // A repeated hangup (the shell and the terminal both send one) is no second request.
    if (g_signalled && signal != SIGHUP) g_at_once = 1;
    g_signalled = 1;
    if (g_wake_fd >= 0) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto n = write(g_wake_fd, &one, sizeof one);
    }
    sem_post(&g_signals);
    errno = saved;
}

timespec monotonic(Clock::time_point t) {
    // steady_clock is CLOCK_MONOTONIC under glibc.
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
    return timespec{static_cast<std::time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
}

// Sleeps until the first signal, then until the bound or a second INT or TERM.
void watch() {
    while (sem_wait(&g_signals) != 0) {
    }
    const Clock::time_point deadline = Clock::now() + kStopBound;
    const timespec until = monotonic(deadline);
    while (!g_at_once) {
        if (sem_clockwait(&g_signals, CLOCK_MONOTONIC, &until) != 0 && errno == ETIMEDOUT) break;
    }
    end_process_at_once(0, g_at_once ? Clock::now() : deadline);
}

}  // namespace

void install_stop_signals() {
    sem_init(&g_signals, 0, 0);
    std::signal(SIGPIPE, SIG_IGN);
    struct sigaction sa {};
    sa.sa_handler = on_signal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;  // X and file calls go on; the loop's poll still wakes
    for (const int sig : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction old {};
        // A signal the process was started with ignored (nohup, a background job) stays ignored.
        if (sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
        sigaction(sig, &sa, nullptr);
    }
}

bool stop_signalled() { return g_signalled; }

void set_stop_wake_fd(int fd) { g_wake_fd = fd; }

bool guard_run(std::string& error) {
    try {
        std::thread(watch).detach();
    } catch (const std::system_error& e) {
        error = e.what();
        return false;
    }
    g_guarded = 1;
    return true;
}

void end_process_at_once(int status, Clock::time_point deadline) {
    constexpr auto kLettingGo = std::chrono::milliseconds(50);
    WholeFile::remove_unfinished_before_exit(std::max(deadline, Clock::now() + kLettingGo));
    // No exit handlers: the OpenGL driver's and Xlib's would talk to an X server that may not answer.
    _exit(status);
}

}  // namespace taccard
