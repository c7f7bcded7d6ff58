// A piece of a test run in a child process, so that what it changes of its
// process (a file-size limit, the user it runs as) leaves the test alone.
#pragma once

#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace taccard::testing {

struct ChildLimits {
    bool unprivileged = false;  // become user nobody (65534) first
    long size_limit = -1;       // the bytes a file may grow to; none when negative
};

struct ChildResult {
    bool dropped = true;  // false: the child could not become nobody, and the body did not run
    std::string report;   // what the body returned
};

inline ChildResult run_in_child(const ChildLimits& limits, const std::function<std::string()>& body) {
    constexpr int kCannotDrop = 200;
    int channel[2];
    if (::pipe(channel) != 0) throw std::runtime_error("no pipe for the child");
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("no child process");
    if (child == 0) {
        ::close(channel[0]);
        constexpr uid_t kNobody = 65534;
        if (limits.unprivileged &&
            (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0 || ::geteuid() == 0))
            ::_exit(kCannotDrop);
        if (limits.size_limit >= 0) {
            const rlimit limit{static_cast<rlim_t>(limits.size_limit), static_cast<rlim_t>(limits.size_limit)};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(1);
        }
        const std::string report = body();
        for (std::size_t done = 0; done < report.size();) {
            const ssize_t w = ::write(channel[1], report.data() + done, report.size() - done);
            if (w <= 0) ::_exit(1);
            done += static_cast<std::size_t>(w);
        }
        ::_exit(0);
    }
    ::close(channel[1]);
    ChildResult result;
    char buffer[4096];
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;) result.report.append(buffer, got);
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) throw std::runtime_error("the child ended by signal " + std::to_string(WTERMSIG(status)));
    if (WEXITSTATUS(status) == kCannotDrop) return {false, {}};
    if (WEXITSTATUS(status) != 0) throw std::runtime_error("the child failed with " + std::to_string(WEXITSTATUS(status)));
    return result;
}

}  // namespace taccard::testing
