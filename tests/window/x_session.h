// What the window tests need around the program: a private Xvfb display, child
// processes, xdotool, and patient comparisons with reference pictures.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "window/frame.h"
#include "tools/window_xclient.h"

namespace taccard::xtest {

// True when `program` is found on PATH.
bool on_path(const std::string& program);

class Child {
public:
    Child() = default;
    // Starts `argv` with the extra environment entries ("NAME=value", or "NAME"
    // alone to leave NAME out); its output goes to `output_path` and its error
    // output to `error_path` when given. It starts with every signal at its
    // default and none blocked, whatever the tests were started with.
    static Child start(const std::vector<std::string>& argv, const std::vector<std::string>& env = {},
                       const std::string& output_path = "", const std::string& error_path = "");
    // As start, but with descriptors 0, 1 and 2 closed, as some launchers and
    // daemons leave a program they start.
    static Child start_closed(const std::vector<std::string>& argv, const std::vector<std::string>& env = {});
    Child(Child&& other) noexcept;
    Child& operator=(Child&& other) noexcept;
    ~Child();

    pid_t pid() const { return pid_; }
    bool started() const { return pid_ > 0; }
    // The exit code (128 + the signal for a killed child), or nothing at the timeout.
    std::optional<int> wait_for(std::chrono::milliseconds timeout);
    void stop();  // SIGTERM, then SIGKILL, and reap

private:
    pid_t pid_ = -1;
};

// The child process of `parent` that runs `program` (the program that strace
// runs, say), once there is one.
std::optional<pid_t> child_running(pid_t parent, const std::string& program, std::chrono::milliseconds timeout);

// A field of a /proc status file ("SigCgt", "TracerPid", "Uid"): the text after
// its colon, or nothing when the file or the field is missing.
std::optional<std::string> status_field(const std::string& status_path, const std::string& name);

// True once the process has a handler of its own for `signal` (/proc's SigCgt).
bool catches(pid_t pid, int signal);

// A free display number: no X server has its socket or its lock file there.
std::string unused_display();

// Runs a command to its end; gives its exit code.
int run(const std::vector<std::string>& argv, const std::vector<std::string>& env = {},
        std::chrono::milliseconds timeout = std::chrono::seconds(20));

struct XvfbOptions {
    int width = 1600;
    int height = 1200;
    int depth = 24;
    std::vector<std::string> extra;  // further arguments, such as "-extension", "GLX"
};

class Xvfb {
public:
    // Starts a server on a free display; `started()` tells whether it came up.
    // Like any X server started without -noreset, it resets whenever its last
    // client leaves.
    explicit Xvfb(const XvfbOptions& options = {});
    ~Xvfb();
    bool started() const { return !display_.empty(); }
    const std::string& display() const { return display_; }
    std::string env() const { return "DISPLAY=" + display_; }
    pid_t pid() const { return server_.pid(); }

private:
    Child server_;
    std::string display_;
};

// The scripted driver's output for a key script: its last screen's 25 lines.
std::string scripted_last_screen(const std::string& driver, const std::string& script, const std::string& workdir);

}  // namespace taccard::xtest
