/*
 * Starts, watches and ends the processes a window test depends on, and reads what the system or
 * the driver reports about them. Both Child starters queue their descriptor changes and hand them
 * to spawn, which builds the arguments and environment and gives back a pid or -1. That pid is the
 * state the rest turns on: wait_for clears it once the process is reaped, and stop and the
 * destructor do nothing without it. Xvfb, run and scripted_last_screen are built on Child, so
 * leaving their scope also ends a process still running.
 */
#include "tests/window/x_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

extern char** environ;

namespace taccard::xtest {

bool on_path(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string dirs = path;
    std::size_t start = 0;
    // The test is <= so that an empty last entry still ends through the npos break. For
    // "/bin:/usr/bin" the first entry ends at 4, the next starts at 5 and runs to the end. Empty
    // entries are skipped, not taken as the current directory.
    while (start <= dirs.size()) {
        const std::size_t end = dirs.find(':', start);
        const std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!dir.empty() && ::access((dir + "/" + program).c_str(), X_OK) == 0) return true;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return false;
}

namespace {

std::vector<std::string> merged_environment(const std::vector<std::string>& extra) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        bool replaced = false;
        // A bare NAME has no '=', so find gives npos and substr the whole text. With extra
        // {"DISPLAY=:5", "LANG"} both inherited entries are dropped here, and only DISPLAY=:5 is
        // added below.
        for (const auto& x : extra)
            if (x.substr(0, x.find('=')) == name) replaced = true;
        if (!replaced) env.push_back(entry);
    }
    for (const auto& x : extra)
        if (x.find('=') != std::string::npos) env.push_back(x);
    return env;
}

// The result points into `strings` and ends with the null that exec-style calls need. The vector
// must outlive it and stay unchanged, which is why spawn keeps its own copies in locals.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> p;
    for (auto& s : strings) p.push_back(s.data());
    p.push_back(nullptr);
    return p;
}

// Every signal at its default and none blocked, whatever the tests were started with.
pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env,
            const posix_spawn_file_actions_t& actions) {
    std::vector<std::string> args = argv;
    std::vector<std::string> environment = merged_environment(env);
    auto arg_ptrs = pointers(args);
    auto env_ptrs = pointers(environment);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t all, none;
    sigfillset(&all);
    sigemptyset(&none);
    // Ignored signals and the signal mask both survive an exec, so without these two settings a
    // child could inherit a SIGTERM it ignores, and stop would have to wait for its SIGKILL.
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    pid_t pid = -1;
    // posix_spawnp returns an error number instead of setting errno. The pid is put back to -1 on
    // failure, which is what started() tests. `argv` must hold at least the program's name.
    if (posix_spawnp(&pid, args[0].c_str(), &actions, &attributes, arg_ptrs.data(), env_ptrs.data()) != 0) pid = -1;
    posix_spawnattr_destroy(&attributes);
    return pid;
}

}  // namespace

Child Child::start(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                   const std::string& output_path, const std::string& error_path) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // With an empty path no action is queued, and the child shares the tests' own descriptor.
    if (!output_path.empty()) {
        posix_spawn_file_actions_addopen(&actions, 1, output_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }
    if (!error_path.empty()) {
        posix_spawn_file_actions_addopen(&actions, 2, error_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }
    Child c;
    c.pid_ = spawn(argv, env, actions);
    posix_spawn_file_actions_destroy(&actions);
    return c;
}

Child Child::start_closed(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (const int fd : {0, 1, 2}) posix_spawn_file_actions_addclose(&actions, fd);
    Child c;
    c.pid_ = spawn(argv, env, actions);
    posix_spawn_file_actions_destroy(&actions);
    return c;
}

// The source gives up its pid, so that its destructor doesn't stop the process that now belongs
// here.
Child::Child(Child&& other) noexcept : pid_(other.pid_) { other.pid_ = -1; }

Child& Child::operator=(Child&& other) noexcept {
    if (this != &other) {
        // The process held so far is ended first; once its pid is overwritten nothing could reap
        // it. This can block for as long as stop does.
        stop();
        pid_ = other.pid_;
        other.pid_ = -1;
    }
    return *this;
}

Child::~Child() { stop(); }

std::optional<int> Child::wait_for(std::chrono::milliseconds timeout) {
    if (pid_ <= 0) return std::nullopt;
    const auto until = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        int status = 0;
        // WNOHANG makes waitpid return 0 while the child runs, so the loop can keep its deadline.
        // The check comes before the deadline test, so even a zero timeout notices a child that
        // has ended.
        const pid_t r = ::waitpid(pid_, &status, WNOHANG);
        if (r == pid_) {
            // After reaping, the system may give the number to another process, so it is forgotten
            // at once. A second wait_for then returns nothing.
            pid_ = -1;
            if (WIFEXITED(status)) return WEXITSTATUS(status);
            // A child ended by SIGKILL (9) gives 137.
            if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
            return -1;
        }
        if (r < 0) {
            pid_ = -1;
            return -1;
        }
        if (std::chrono::steady_clock::now() >= until) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void Child::stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    // This tests whether there is a result, not its value: an exit code of 0 also counts as ended.
    if (wait_for(std::chrono::seconds(5))) return;
    ::kill(pid_, SIGKILL);
    wait_for(std::chrono::seconds(5));
}

std::optional<pid_t> child_running(pid_t parent, const std::string& program, std::chrono::milliseconds timeout) {
    const std::string path = "/proc/" + std::to_string(parent) + "/task/" + std::to_string(parent) + "/children";
    const auto until = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        std::ifstream in(path);
        for (pid_t child = 0; in >> child;) {
            std::ifstream cmdline("/proc/" + std::to_string(child) + "/cmdline", std::ios::binary);
            std::string argv0;
            // The arguments in cmdline are separated by null bytes, so this reads argv[0] alone,
            // and `program` must be spelled exactly as it was started. A child that has forked but
            // not yet run its program still shows its parent's arguments, hence the repeated look.
            if (std::getline(cmdline, argv0, '\0') && argv0 == program) return child;
        }
        if (std::chrono::steady_clock::now() >= until) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

std::optional<std::string> status_field(const std::string& status_path, const std::string& name) {
    std::ifstream in(status_path);
    // The colon keeps a name from matching a longer field that starts with it. The value keeps the
    // white space that follows the colon.
    const std::string key = name + ":";
    for (std::string line; std::getline(in, line);)
        if (line.rfind(key, 0) == 0) return line.substr(key.size());
    return std::nullopt;
}

bool catches(pid_t pid, int signal) {
    const auto caught = status_field("/proc/" + std::to_string(pid) + "/status", "SigCgt");
    // The field is a hexadecimal mask with signal n at bit n - 1: SIGTERM (15) is bit 14, 0x4000.
    // stoull skips the leading white space.
    return caught && (std::stoull(*caught, nullptr, 16) >> (signal - 1)) & 1;
}

std::string unused_display() {
    for (int n = 4242;; ++n) {
        const std::string number = std::to_string(n);
        const bool taken = std::filesystem::exists("/tmp/.X11-unix/X" + number) ||
                           std::filesystem::exists("/tmp/.X" + number + "-lock");
        if (!taken) return ":" + number;
    }
}

int run(const std::vector<std::string>& argv, const std::vector<std::string>& env, std::chrono::milliseconds timeout) {
    Child c = Child::start(argv, env);
    if (!c.started()) return -1;
    const auto code = c.wait_for(timeout);
    // A timeout gives -1 too, and the destructor of `c` then stops the command.
    return code ? *code : -1;
}

Xvfb::Xvfb(const XvfbOptions& options) {
    int fds[2];
    if (::pipe(fds) != 0) return;
    // Xvfb picks a free display itself and writes its number to the pipe.
    std::vector<std::string> argv = {"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                                     std::to_string(options.width) + "x" + std::to_string(options.height) + "x" +
                                         std::to_string(options.depth),
                                     "-nolisten", "tcp"};
    argv.insert(argv.end(), options.extra.begin(), options.extra.end());
    // The child inherits the pipe's write end under the same number, as pipe() doesn't mark it
    // close-on-exec. Our copy is closed only after the start, so that the read below sees the end
    // of the pipe if the server exits.
    server_ = Child::start(argv, {}, "", "/dev/null");  // it reports each display it finds taken
    ::close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (server_.started() && std::chrono::steady_clock::now() < until) {
        // The short poll lets the loop return to its deadline while the server is silent.
        if (::poll(&p, 1, 100) > 0) {
            char buf[32];
            const ssize_t n = ::read(fds[0], buf, sizeof buf);
            if (n <= 0) break;
            number.append(buf, static_cast<std::size_t>(n));
            if (number.find('\n') != std::string::npos) break;
        }
    }
    ::close(fds[0]);
    while (!number.empty() && (number.back() == '\n' || number.back() == ' ')) number.pop_back();
    // With no number read, display_ stays empty and started() is false.
    if (!number.empty()) display_ = ":" + number;
}

Xvfb::~Xvfb() { server_.stop(); }

std::string scripted_last_screen(const std::string& driver, const std::string& script, const std::string& workdir) {
    std::filesystem::create_directories(workdir);
    const std::string script_path = workdir + "/script.keys";
    const std::string out_path = workdir + "/script.out";
    {
        // The inner scope closes the stream, so the whole script is on disk before the driver
        // opens it.
        std::ofstream s(script_path, std::ios::binary);
        s << script;
    }
    Child c = Child::start({driver, script_path}, {}, out_path);
    // An empty optional also compares unequal to 0, so a timeout takes this path as well.
    if (!c.started() || c.wait_for(std::chrono::seconds(30)) != 0) return "(the scripted driver failed)";
    std::ifstream in(out_path, std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(in)), {});
    // The last heading wins, and 4 is its length: in "---\nA\n---\nB\n" it is found at 6 and the
    // result is "B\n".
    const auto heading = all.rfind("---\n");
    return heading == std::string::npos ? std::string() : all.substr(heading + 4);
}

}  // namespace taccard::xtest
