// INT, TERM and HUP from the first moment of the process to its last, and
// SIGPIPE kept from killing it (a lost X server or a closed standard error makes
// the write fail instead, and the lost-display path runs).
//
// Until guard_run(), nothing has been written: a stop signal ends the process at
// once with 0, wherever the start waits (an X server that never answers). From
// then on it asks the run to end as a close does; if the process has not ended
// within kStopBound (a hung X server or file system), a watch thread removes any
// unfinished card file and ends it with 0. A second INT or TERM ends it at once.
#pragma once

#include <chrono>
#include <string>

namespace taccard {

inline constexpr auto kStopBound = std::chrono::seconds(2);

void install_stop_signals();
// A stop signal has come during the run.
bool stop_signalled();
// The window thread's wake descriptor, written by each signal; -1 for none.
void set_stop_wake_fd(int fd);
// Starts the watch thread; false, with the reason in `error`, when it cannot.
bool guard_run(std::string& error);

// Ends the process with `status` at once, without exit handlers: removes what
// card files are unfinished (the lock that guards them is waited for until
// `deadline` at most, and a little past it for a writer about to let go).
[[noreturn]] void end_process_at_once(int status, std::chrono::steady_clock::time_point deadline);

}  // namespace taccard
