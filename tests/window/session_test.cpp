// The window program through a desktop session: its start as an X server's only
// client, a display without OpenGL, the stop signals from the first moment on,
// and a card file caught by a hangup or by the X server going away.
#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <fstream>
#include <iterator>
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

// --- a card file caught in its writing ---------------------------------------------------

// Every write of the program is held 50 ms by strace, so that the card file of
// T-34-85 takes many seconds; a hangup, or the X server going away, comes while
// its temporary file is being written. The earlier card file of that name stays
// byte for byte and nothing else is left in the folder.
TEST_F(WindowSession, AHangupOrALostDisplayDuringACardFileLeavesTheFolderAsItWas) {
    ASSERT_TRUE(xtest::on_path("strace")) << "strace is missing (scripts/install-deps.sh installs it)";
    const std::string exe = private_taccard();
    const std::string card = bin + "/T-34-85 ASGQM.DOC";
    const std::string earlier = "an earlier card file\r\n";
    const std::string list_row_script = "1{ENTER}T-34-85{ENTER}";
    const Frame list_row = program_screen(list_row_script);
    for (const bool lose_display : {false, true}) {
        SCOPED_TRACE(lose_display ? "the X server killed" : "SIGHUP");
        if (lose_display) use_server({});
        {
            std::ofstream out(card, std::ios::binary);
            out << earlier;
        }
        const std::set<std::string> before = entries(bin);
        app = Child::start({"strace", "-f", "-qq", "-o", "/dev/null", "-e", "trace=write", "-e",
                            "inject=write:delay_enter=50000", exe},
                           {xvfb->env(), "ASAN_OPTIONS=detect_leaks=0"}, "", stderr_path());
        ASSERT_TRUE(app.started());
        const auto taccard = xtest::child_running(app.pid(), exe, kPatience);
        ASSERT_TRUE(taccard) << "strace started no program";
        find_window("taccard");
        type("1");
        keys({"Return"});
        type("T-34-85");
        keys({"Return"});
        expect_shows(list_row, "list-row");
        type("p");
        const auto until = std::chrono::steady_clock::now() + kPatience;
        bool writing = false;
        while (!writing && std::chrono::steady_clock::now() < until) {
            for (const std::string& name : entries(bin))
                if (name.rfind(".taccard-", 0) == 0) writing = true;
            std::this_thread::sleep_for(1ms);
        }
        ASSERT_TRUE(writing) << "no card file was begun";
        if (lose_display) {
            x.reset();  // the tests' own client would not survive the server either
            ASSERT_EQ(::kill(xvfb->pid(), SIGKILL), 0);
        } else {
            ASSERT_EQ(::kill(*taccard, SIGHUP), 0);
        }
        const auto code = app.wait_for(kPatience);
        ASSERT_TRUE(code) << "taccard did not end";
        // strace may add a line of its own about the signal; taccard's lines are what count.
        std::string error;
        std::istringstream lines(read_all(stderr_path()));
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("strace: ", 0) != 0) error += line + "\n";
        if (lose_display) {
            EXPECT_EQ(*code, 1);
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

}  // namespace
}  // namespace taccard
