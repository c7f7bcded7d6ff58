// Start-up benchmark: whole scripted runs on the in-memory console, against a bare
// process start, and the resident memory: start to the main menu, start through a
// search to the screen card's key wait, and start through the card file.
// Usage: startup_bench [TACCARD_SCRIPT] [RUNS]
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Run {
    double ms;
    long max_rss_kb;
};

// Starts `argv` with standard input from /dev/null and output discarded.
Run run_once(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        std::perror(argv[0]);
        std::exit(1);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const auto end = std::chrono::steady_clock::now();
    posix_spawn_file_actions_destroy(&actions);
    return {std::chrono::duration<double, std::milli>(end - start).count(), usage.ru_maxrss};
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const std::string driver = std::filesystem::absolute(argc > 1 ? argv[1] : "build/taccard-script").string();
    const int runs = argc > 2 ? std::atoi(argv[2]) : 50;
    // The card file lands in the working directory: run in a folder of our own.
    const auto dir = std::filesystem::temp_directory_path() / ("taccard-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::filesystem::current_path(dir);
    struct Script {
        const char* what;
        const char* keys;
        double target_ms;
    } scripts[] = {
        {"start to main menu", "", 5},
        {"start to screen card", "1{ENTER}T-34-85{ENTER} ", 10},
        {"start to card file", "1{ENTER}T-34-85{ENTER} x", 10},
    };
    std::vector<double> bare;
    for (int i = 0; i < runs; ++i) bare.push_back(run_once({"/bin/true"}).ms);
    const double b = median(bare);
    std::printf("bare process start      %8.3f ms (median of %d)\n", b, runs);
    long rss = 0;
    for (const Script& script : scripts) {
        const std::string file = (dir / "keys").string();
        std::ofstream(file) << script.keys;
        std::vector<double> times;
        for (int i = 0; i < runs; ++i) {
            // The driver shows the screen when it finds no more keys, and ends.
            const Run r = run_once({driver, file});
            times.push_back(r.ms);
            rss = std::max(rss, r.max_rss_kb);
        }
        const double m = median(times);
        std::printf("%-22s %8.3f ms, %6.3f ms above a bare start (target: under %.0f ms)\n", script.what, m, m - b,
                    script.target_ms);
    }
    std::printf("max resident            %8.1f MB (target: under 20 MB)\n", static_cast<double>(rss) / 1024.0);
    std::filesystem::current_path("/");
    std::filesystem::remove_all(dir);
    return 0;
}
