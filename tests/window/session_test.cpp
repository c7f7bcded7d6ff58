// The window program through a desktop session: its start as an X server's only
// client, a display without OpenGL, the stop signals from the first moment on,
// with a server that never answers and with one that is frozen, a card file
// caught by a hangup or by the X server going away, and a start with the
// standard streams closed.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <thread>

#include "tests/window/window_fixture.h"

namespace taccard {
namespace {

using namespace std::chrono_literals;
using xtest::Child;
using xtest::kPatience;

std::string read_all(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

std::set<std::string> entries(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.insert(e.path().filename().string());
    return names;
}

// The exit code of a child that ends within `limit`; past it the child is killed
// and reaped, so that a run that hangs fails the case instead of the test's time.
std::optional<int> ends_within(Child& child, std::chrono::milliseconds limit) {
    if (const auto code = child.wait_for(limit)) return code;
    ::kill(child.pid(), SIGKILL);
    child.wait_for(kPatience);
    return std::nullopt;
}

// True once /proc gives the process's state as stopped (T).
bool stopped(pid_t pid) {
    const std::string stat = read_all("/proc/" + std::to_string(pid) + "/stat");
    const auto paren = stat.rfind(')');
    return paren != std::string::npos && stat.size() > paren + 2 && stat[paren + 2] == 'T';
}

// True once every thread of the process has a tracer (/proc's TracerPid).
bool traced(pid_t pid, std::chrono::milliseconds timeout) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    const auto until = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        bool all = true;
        std::error_code e;
        for (const auto& task : std::filesystem::directory_iterator(tasks, e)) {
            const auto tracer = xtest::status_field(task.path() / "status", "TracerPid");
            if (!tracer || std::stol(*tracer) == 0) all = false;
        }
        if (all && !e) return true;
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(1ms);
    }
}

// Lets a stopped X server go on at the end of a case, whatever became of it, so
// that the clients and the teardown are not left waiting for it.
struct Resumed {
    pid_t pid;
    ~Resumed() { ::kill(pid, SIGCONT); }
};

// A listening socket where an X server's would be, with a lock file that keeps
// any Xvfb off the number, that accepts a client and never answers it.
class SilentServer {
public:
    SilentServer() {
        std::filesystem::create_directories("/tmp/.X11-unix");
        display_ = xtest::unused_display();
        const std::string number = display_.substr(1);
        lock_ = "/tmp/.X" + number + "-lock";
        path_ = "/tmp/.X11-unix/X" + number;
        const int lock = ::open(lock_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0444);
        if (lock < 0) {
            lock_.clear();
            return;
        }
        char pid[16];
        const int n = std::snprintf(pid, sizeof pid, "%10d\n", static_cast<int>(::getpid()));
        const bool locked = ::write(lock, pid, static_cast<std::size_t>(n)) == n;
        ::close(lock);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path_.c_str(), sizeof address.sun_path - 1);
        listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (!locked || listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 4) != 0) {
            if (listener_ >= 0) ::close(listener_);
            listener_ = -1;
        }
    }
    ~SilentServer() {
        if (client_ >= 0) ::close(client_);
        if (listener_ >= 0) {
            ::close(listener_);
            ::unlink(path_.c_str());
        }
        if (!lock_.empty()) ::unlink(lock_.c_str());
    }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    bool listening() const { return listener_ >= 0; }
    const std::string& display() const { return display_; }

    // Accepts a client and reads the first byte of its connection set-up, its
    // byte order ('l' or 'B'): nothing once `timeout` has passed.
    std::optional<char> accept_setup(std::chrono::milliseconds timeout) {
        const auto until = std::chrono::steady_clock::now() + timeout;
        const auto left = [&] {
            const auto ms =
                std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            return static_cast<int>(std::max<long long>(ms.count(), 0));
        };
        pollfd p{listener_, POLLIN, 0};
        if (::poll(&p, 1, left()) <= 0) return std::nullopt;
        client_ = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client_ < 0) return std::nullopt;
        p = {client_, POLLIN, 0};
        char order = 0;
        if (::poll(&p, 1, left()) <= 0 || ::read(client_, &order, 1) != 1) return std::nullopt;
        return order;
    }

private:
    std::string display_, path_, lock_;
    int listener_ = -1;
    int client_ = -1;
};

class WindowSession : public xtest::WindowFixture {
protected:
    // The program alone in a folder of its own: card files land beside it, so
    // whatever it leaves behind is seen there.
    std::string private_taccard() {
        bin = outdir + "/bin";
        std::filesystem::create_directories(bin);
        std::filesystem::copy_file(TACCARD_EXE, bin + "/taccard");
        return bin + "/taccard";
    }
    std::string stderr_path() const { return outdir + "/taccard.err"; }

    std::string bin;
};

// --- the start -------------------------------------------------------------------------

// Which X connections a trace of connect and close shows, in order: the fault is a
// new connection made after every earlier one was closed, for in between an X
// server with no other client resets and refuses connections.
struct XConnections {
    int made = 0;
    bool remade_after_all_closed = false;
};
XConnections x_connections(const std::string& trace) {
    // strace's lines: connect(4, {sa_family=AF_UNIX, sun_path=@"/tmp/.X11-unix/X7"}, 21) = 0 and close(4) = 0
    const auto succeeded = [](const std::string& line) {
        return line.size() >= 4 && line.compare(line.size() - 4, 4, " = 0") == 0;
    };
    XConnections c;
    std::set<int> open;
    std::istringstream lines(trace);
    for (std::string line; std::getline(lines, line);) {
        if (!succeeded(line)) continue;
        if (line.rfind("connect(", 0) == 0 && line.find("/tmp/.X11-unix/X") != std::string::npos) {
            if (c.made > 0 && open.empty()) c.remade_after_all_closed = true;
            ++c.made;
            open.insert(std::stoi(line.substr(8)));
        } else if (line.rfind("close(", 0) == 0) {
            open.erase(std::stoi(line.substr(6)));
        }
    }
    return c;
}

TEST_F(WindowSession, TheStartHoldsAnXConnectionFromItsFirstToItsWindow) {
    ASSERT_TRUE(xtest::on_path("strace")) << "strace is missing (scripts/install-deps.sh installs it)";
    const std::string trace_path = outdir + "/connections.trace";
    // The main thread alone makes every X call of the start. Leak checking cannot run under a tracer.
    start({"strace", "-o", trace_path, "-e", "trace=connect,close", TACCARD_EXE}, "taccard",
          {"ASAN_OPTIONS=detect_leaks=0"});
    expect_shows(program_screen(""), "menu");
    ASSERT_TRUE(x->request_close(window));
    expect_exit_zero("closed after the start under strace");
    const std::string trace = read_all(trace_path);
    const XConnections c = x_connections(trace);
    EXPECT_GE(c.made, 1) << trace;
    EXPECT_FALSE(c.remade_after_all_closed) << "the start let go of the X server before connecting again:\n" << trace;
}

TEST_F(WindowSession, TenStartsAsTheServersOnlyClientEachShowTheMenu) {
    const Frame menu = program_screen("");
    for (int i = 1; i <= 10; ++i) {
        SCOPED_TRACE("start " + std::to_string(i));
        use_server({}, false);  // a new server, as xvfb-run starts one, with taccard its first client
        app = Child::start({TACCARD_EXE}, {xvfb->env()}, "", stderr_path());
        ASSERT_TRUE(app.started());
        // A start refused by a resetting server ends within a few milliseconds;
        // no other client may connect before then and keep the server up.
        const auto early = app.wait_for(500ms);
        ASSERT_FALSE(early) << "taccard ended with " << *early << ": " << read_all(stderr_path());
        find_window("taccard");
        expect_shows(menu, "menu-" + std::to_string(i));
        ASSERT_TRUE(x->request_close(window));
        expect_exit_zero("closed after the start");
        if (HasFatalFailure()) return;
    }
}

TEST_F(WindowSession, ADisplayWithoutGlxGetsTaccardsOwnLine) {
    use_server({.extra = {"-extension", "GLX"}});
    const Outcome o = run_tool({TACCARD_EXE});
    EXPECT_EQ(o.code, 1);
    EXPECT_EQ(o.error, "taccard: the X display \"" + xvfb->display() +
                           "\" has no OpenGL (its GLX extension is missing); taccard draws its window with OpenGL "
                           "through GLX\n");
}

// --- signals ---------------------------------------------------------------------------

TEST_F(WindowSession, StopSignalsEndTheRunWithExitCode0FromTheFirstMoment) {
    const std::string exe = private_taccard();
    const std::set<std::string> before = entries(bin);
    const Frame menu = program_screen("");
    struct Case {
        int signal;
        const char* name;
        bool at_window;  // else as soon as the process has its handler, before any X call
    };
    const Case cases[] = {{SIGTERM, "TERM", false}, {SIGINT, "INT", false}, {SIGHUP, "HUP", false},
                          {SIGTERM, "TERM", true},  {SIGINT, "INT", true},  {SIGHUP, "HUP", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("SIG") + c.name + (c.at_window ? " once the window is found" : " at the start"));
        app = Child::start({exe}, {xvfb->env()}, "", stderr_path());
        ASSERT_TRUE(app.started());
        if (c.at_window) {
            find_window("taccard");
        } else {
            const auto until = std::chrono::steady_clock::now() + kPatience;
            while (!xtest::catches(app.pid(), c.signal) && std::chrono::steady_clock::now() < until)
                std::this_thread::yield();
            ASSERT_TRUE(xtest::catches(app.pid(), c.signal)) << "taccard never caught the signal";
        }
        ASSERT_EQ(::kill(app.pid(), c.signal), 0);
        const auto code = app.wait_for(kPatience);
        ASSERT_TRUE(code) << "taccard did not end";
        EXPECT_EQ(*code, 0);
        EXPECT_EQ(read_all(stderr_path()), "");
        if (c.at_window) {
            EXPECT_FALSE(x->exists(window)) << "the window is still there";
        }
        EXPECT_EQ(entries(bin), before);
    }
    // A signal started ignored (nohup) stays ignored.
    app = Child::start({"nohup", exe}, {xvfb->env()}, outdir + "/nohup.out", stderr_path());
    find_window("taccard");
    ASSERT_EQ(::kill(app.pid(), SIGHUP), 0);
    std::this_thread::sleep_for(300ms);
    EXPECT_FALSE(app.wait_for(0ms)) << "a hangup under nohup ended the run";
    expect_shows(menu, "menu-after-ignored-hangup");
    ASSERT_TRUE(x->request_close(window));
    expect_exit_zero("closed after the ignored hangup");
}

// Xlib waits for the server's answer to its connection set-up in a read that a
// signal with SA_RESTART would only restart: a server that never answers must not
// keep a stop signal from ending the run.
TEST_F(WindowSession, AStopSignalEndsTheRunWhileTheXServerHasNotAnsweredTheConnection) {
    const std::string exe = private_taccard();
    const std::set<std::string> before = entries(bin);
    const std::pair<int, const char*> signals[] = {{SIGINT, "INT"}, {SIGTERM, "TERM"}, {SIGHUP, "HUP"}};
    for (const auto& [signal, name] : signals) {
        SCOPED_TRACE(std::string("SIG") + name);
        SilentServer server;
        ASSERT_TRUE(server.listening()) << "cannot listen for " << server.display() << ": " << std::strerror(errno);
        app = Child::start({exe}, {"DISPLAY=" + server.display()}, "", stderr_path());
        ASSERT_TRUE(app.started());
        const auto order = server.accept_setup(kPatience);
        ASSERT_TRUE(order) << "taccard began no connection set-up";
        EXPECT_TRUE(*order == 'l' || *order == 'B') << "not an X connection set-up: " << int(*order);
        std::this_thread::sleep_for(200ms);  // into its wait for the answer
        ASSERT_EQ(::kill(app.pid(), signal), 0);
        const auto code = ends_within(app, 1s);
        ASSERT_TRUE(code) << "taccard did not end within 1 s of the signal";
        EXPECT_EQ(*code, 0);
        EXPECT_EQ(read_all(stderr_path()), "");
        EXPECT_EQ(entries(bin), before);
    }
}

// A frozen server answers nothing and reads nothing: the end of the run must not
// wait for it, and a second signal must not be lost on a first one's way out.
TEST_F(WindowSession, StopSignalsEndTheRunWhileTheXServerIsFrozen) {
    const Frame menu = program_screen("");
    struct Case {
        const char* what;
        bool second_term;                 // 300 ms after the first
        std::chrono::milliseconds limit;  // from the last signal to the end
    };
    const Case cases[] = {{"one SIGTERM", false, 3s}, {"a second SIGTERM", true, 1s}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (&c != cases) use_server({});
        app = Child::start({TACCARD_EXE}, {xvfb->env()}, "", stderr_path());
        ASSERT_TRUE(app.started());
        find_window("taccard");
        expect_shows(menu, "menu");
        if (HasFatalFailure()) return;
        ASSERT_EQ(::kill(xvfb->pid(), SIGSTOP), 0);
        const Resumed resumed{xvfb->pid()};
        const auto until = std::chrono::steady_clock::now() + kPatience;
        while (!stopped(xvfb->pid()) && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(1ms);
        ASSERT_TRUE(stopped(xvfb->pid())) << "the X server did not stop";
        ASSERT_EQ(::kill(app.pid(), SIGTERM), 0);
        if (c.second_term) {
            std::this_thread::sleep_for(300ms);
            ASSERT_EQ(::kill(app.pid(), SIGTERM), 0);  // an ended but unreaped child still takes it
        }
        const auto code = ends_within(app, c.limit);
        ASSERT_TRUE(code) << "taccard did not end within " << c.limit.count() << " ms";
        EXPECT_EQ(*code, 0);
        EXPECT_EQ(read_all(stderr_path()), "");
    }
}

// --- a card file caught in its writing ---------------------------------------------------

// From the list row on, every write of the program is held by strace, so that
// the card file of T-34-85 takes many seconds; a hangup, or the X server going
// away, comes while its temporary file is being written. With the X writes held
// longer, the server goes while one of them waits, and that write to a dead
// connection must not end the process by SIGPIPE. The earlier card file of that
// name stays byte for byte and nothing else is left in the folder.
TEST_F(WindowSession, AHangupOrALostDisplayDuringACardFileLeavesTheFolderAsItWas) {
    ASSERT_TRUE(xtest::on_path("strace")) << "strace is missing (scripts/install-deps.sh installs it)";
    const std::string exe = private_taccard();
    const std::string card = bin + "/T-34-85 ASGQM.DOC";
    const std::string earlier = "an earlier card file\r\n";
    const std::string list_row_script = "1{ENTER}T-34-85{ENTER}";
    const Frame list_row = program_screen(list_row_script);
    const std::vector<std::string> writes_held = {"-e", "trace=write", "-e", "inject=write:delay_enter=50000"};
    // libxcb sends with writev, and with sendmsg when it passes descriptors; the card file goes out with write.
    const std::vector<std::string> x_writes_held_longer = {"-e", "trace=write,writev,sendmsg",
                                                           "-e", "inject=writev:delay_enter=300000",
                                                           "-e", "inject=sendmsg:delay_enter=300000",
                                                           "-e", "inject=write:delay_enter=50000"};
    struct Case {
        const char* what;
        bool lose_display;
        const std::vector<std::string>& held;   // strace's options
        std::chrono::milliseconds after_begun;  // from the temporary file to the hangup or the kill
    };
    const Case cases[] = {{"SIGHUP", false, writes_held, 0ms},
                          {"the X server killed", true, writes_held, 0ms},
                          {"the X server killed while an X write is held", true, x_writes_held_longer, 150ms}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.lose_display) use_server({});
        {
            std::ofstream out(card, std::ios::binary);
            out << earlier;
        }
        const std::set<std::string> before = entries(bin);
        // Leak checking cannot run under a tracer.
        app = Child::start({exe}, {xvfb->env(), "ASAN_OPTIONS=detect_leaks=0"}, "", stderr_path());
        ASSERT_TRUE(app.started());
        find_window("taccard");
        type("1");
        keys({"Return"});
        type("T-34-85");
        keys({"Return"});
        expect_shows(list_row, "list-row");
        if (HasFatalFailure()) return;
        // strace comes in only now: with its X writes held, the start alone would take many seconds.
        std::vector<std::string> argv = {"strace", "-f", "-qq", "-o", "/dev/null", "-p", std::to_string(app.pid())};
        argv.insert(argv.end(), c.held.begin(), c.held.end());
        Child tracer = Child::start(argv, {}, "", "/dev/null");
        ASSERT_TRUE(tracer.started());
        ASSERT_TRUE(traced(app.pid(), kPatience)) << "strace did not take hold of taccard";
        type("p");
        const auto until = std::chrono::steady_clock::now() + kPatience;
        bool writing = false;
        while (!writing && std::chrono::steady_clock::now() < until) {
            for (const std::string& name : entries(bin))
                if (name.rfind(".taccard-", 0) == 0) writing = true;
            std::this_thread::sleep_for(1ms);
        }
        ASSERT_TRUE(writing) << "no card file was begun";
        std::this_thread::sleep_for(c.after_begun);
        if (c.lose_display) {
            x.reset();  // the tests' own client would not survive the server either
            ASSERT_EQ(::kill(xvfb->pid(), SIGKILL), 0);
        } else {
            ASSERT_EQ(::kill(app.pid(), SIGHUP), 0);
        }
        const auto code = app.wait_for(kPatience);
        ASSERT_TRUE(code) << "taccard did not end";
        const std::string error = read_all(stderr_path());
        if (c.lose_display) {
            EXPECT_EQ(*code, 1) << (*code == 128 + SIGPIPE ? "ended by SIGPIPE" : "");
            EXPECT_EQ(error, "taccard: lost the connection to the X display \"" + xvfb->display() +
                                 "\"; the run ended\n");
        } else {
            EXPECT_EQ(*code, 0);
            EXPECT_EQ(error, "");
            EXPECT_FALSE(x->exists(window)) << "the window is still there";
        }
        EXPECT_EQ(entries(bin), before);
        EXPECT_EQ(read_all(card), earlier);
    }
}

// --- the standard streams -----------------------------------------------------------------

// Started with descriptors 0, 1 and 2 closed, the X connection would take one of
// them, and the OpenGL driver's messages or taccard's own last line would go down
// it: the run holds /dev/null there instead.
TEST_F(WindowSession, StartedWithTheStandardStreamsClosedItHoldsDevNullThere) {
    const Frame menu = program_screen("");
    struct Case {
        const char* what;
        std::vector<std::string> env;
        bool lose_display;  // else the window is closed
    };
    const Case cases[] = {{"the OpenGL driver's messages on, the window closed", {"LIBGL_DEBUG=verbose"}, false},
                          {"the X server killed", {}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> env = c.env;
        env.push_back(xvfb->env());
        app = Child::start_closed({TACCARD_EXE}, env);
        ASSERT_TRUE(app.started());
        find_window("taccard");
        expect_shows(menu, "menu");
        if (HasFatalFailure()) return;
        for (const int fd : {0, 1, 2}) {
            std::error_code e;
            const auto target =
                std::filesystem::read_symlink("/proc/" + std::to_string(app.pid()) + "/fd/" + std::to_string(fd), e);
            EXPECT_EQ(e ? "(" + e.message() + ")" : target.string(), "/dev/null") << "descriptor " << fd;
        }
        if (c.lose_display) {
            x.reset();  // the tests' own client would not survive the server either
            ASSERT_EQ(::kill(xvfb->pid(), SIGKILL), 0);
            const auto code = app.wait_for(kPatience);
            ASSERT_TRUE(code) << "taccard did not end";
            EXPECT_EQ(*code, 1) << (*code == 128 + SIGPIPE ? "ended by SIGPIPE" : "");
        } else {
            ASSERT_TRUE(x->request_close(window));
            expect_exit_zero("closed");
        }
    }
}


// --- what the start cannot do ------------------------------------------------------------

// The threads that run as `uid` now: the limit on a user's processes counts them all.
int threads_of_user(uid_t uid) {
    int count = 0;
    std::error_code e;
    for (const auto& process : std::filesystem::directory_iterator("/proc", e)) {
        std::error_code f;
        for (const auto& task : std::filesystem::directory_iterator(process.path() / "task", f)) {
            const auto uids = xtest::status_field(task.path() / "status", "Uid");  // real, effective, ...
            if (uids && std::stoul(*uids) == uid) ++count;
        }
    }
    return count;
}

// A thread that cannot be started (here: no process may be added for the user)
// gives taccard's own line and exit code 1, not an abort. Mesa's renderer is
// asked for no threads of its own, so that taccard's are the ones refused.
TEST_F(WindowSession, AThreadThatCannotBeStartedGivesOneLineAndExitCode1) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can run taccard as a user with no processes to spare";
    ASSERT_TRUE(xtest::on_path("setpriv") && xtest::on_path("prlimit")) << "setpriv and prlimit (util-linux) are missing";
    // A user of its own, so that no other test's processes count against the limit
    // (the card file tests run theirs as nobody); it has no name, and needs none.
    constexpr uid_t kUser = 4242421;
    const std::string as_user = std::to_string(kUser);
    // Where that user can reach the program.
    const std::string folder = "/tmp/taccard-nproc-" + std::to_string(::getpid());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(TACCARD_EXE, folder + "/taccard");
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all | std::filesystem::perms::others_read |
                                             std::filesystem::perms::others_exec);
    struct Case {
        int threads;  // what the user may add to what it runs now: the process itself, and one more thread
        std::string line;
    };
    const Case cases[] = {
        {1, "taccard: cannot start the thread that watches for stop signals: Resource temporarily unavailable\n"},
        {2, "taccard: cannot start the program's thread: Resource temporarily unavailable\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("room for " + std::to_string(c.threads));
        const int limit = threads_of_user(kUser) + c.threads;
        const Outcome o = run_tool({"setpriv", "--reuid=" + as_user, "--regid=" + as_user, "--clear-groups", "prlimit",
                                    "--nproc=" + std::to_string(limit), folder + "/taccard"},
                                   {xvfb->env(), "LP_NUM_THREADS=0", "ASAN_OPTIONS=detect_leaks=0"});
        EXPECT_EQ(o.code, 1);
        EXPECT_EQ(o.error, c.line);
    }
    std::filesystem::remove_all(folder);
}

// --- keys through the input method ------------------------------------------------------

// Dead keys (the us intl layout) and Compose (on the right Alt key) give their
// character in a UTF-8 locale and in the C and POSIX locales alike: "Königs"
// typed either way finds the Königstiger, as the scripted driver's "ö" does.
TEST_F(WindowSession, DeadKeysAndComposeGiveTheirCharacter) {
    ASSERT_TRUE(xtest::on_path("setxkbmap")) << "setxkbmap is missing (scripts/install-deps.sh installs x11-xkb-utils)";
    ASSERT_EQ(xtest::run({"setxkbmap", "-layout", "us", "-variant", "intl", "-option", "compose:ralt"}, {xvfb->env()}),
              0);
    const Frame found = program_screen("1{ENTER}Königs{ENTER}");
    struct Case {
        const char* what;
        const char* locale;
        std::vector<std::string> o_umlaut;  // the keys that give ö
    };
    const Case cases[] = {
        {"a dead key, UTF-8 locale", "LC_ALL=C.UTF-8", {"dead_diaeresis", "o"}},
        {"a dead key, C locale", "LC_ALL=C", {"dead_diaeresis", "o"}},
        {"Compose, UTF-8 locale", "LC_ALL=C.UTF-8", {"Multi_key", "quotedbl", "o"}},
        {"Compose, POSIX locale", "LC_ALL=POSIX", {"Multi_key", "quotedbl", "o"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start({TACCARD_EXE}, "taccard", {c.locale, "LANG", "LC_CTYPE"});
        type("1");
        keys({"Return", "K"});
        keys(c.o_umlaut);
        type("nigs");
        keys({"Return"});
        expect_shows(found, std::string("found-") + c.locale);
        ASSERT_TRUE(x->request_close(window));
        expect_exit_zero("closed at the list row");
        if (HasFatalFailure()) return;
    }
}

}  // namespace
}  // namespace taccard
