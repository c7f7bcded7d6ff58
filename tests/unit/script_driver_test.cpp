// The scripted driver as a process: a bad script, or one it cannot read, is
// refused with one line on standard error and exit status 2 before the program
// runs, so nothing reaches standard output.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

class ScriptDriver : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("taccard-driver-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::filesystem::path write(const std::string& name, const std::string& bytes) const {
        const auto path = dir / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    static std::string read(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Runs the driver with `args`, its standard input opened from `input`, in the test's folder.
    Outcome run(const std::vector<std::string>& args, const std::filesystem::path& input) const {
        const auto out_path = dir / "stdout.txt", err_path = dir / "stderr.txt";
        const pid_t child = ::fork();
        if (child == 0) {
            const int in = ::open(input.c_str(), O_RDONLY);
            const int out = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (in < 0 || out < 0 || err < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0 ||
                ::chdir(dir.c_str()) != 0)
                ::_exit(125);
            std::vector<char*> argv{const_cast<char*>(TACCARD_SCRIPT_DRIVER)};
            for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(126);
        }
        Outcome r;
        int wstatus = 0;
        if (child > 0 && ::waitpid(child, &wstatus, 0) == child && WIFEXITED(wstatus)) r.status = WEXITSTATUS(wstatus);
        r.out = read(out_path);
        r.err = read(err_path);
        return r;
    }

    std::filesystem::path dir;
};

TEST_F(ScriptDriver, BadScriptsAreRefusedWithTheirByteOffset) {
    struct Case {
        std::string script;
        std::string message;  // after "taccard-script: at byte offset "
    };
    const std::string long_tail(2000, 'x');
    const Case cases[] = {
        // not UTF-8
        {"\xC0\x80", "0: not UTF-8: C0 80"},                       // over-long NUL
        {"ab\xC1\xBB", "2: not UTF-8: C1 BB"},                     // over-long "{"
        {"1{ENTER}\xF8\x80\x80\xB1", "8: not UTF-8: F8 80 80 B1"}, // no sequence starts with F8
        {"\xE0\x80\xB1", "0: not UTF-8: E0 80 B1"},                // over-long "1" in three bytes
        {"\xF0\x80\x80\xB1", "0: not UTF-8: F0 80 80 B1"},         // and in four
        {"x\x80y", "1: not UTF-8: 80"},                            // a lone continuation byte
        {"\xC3\xB6\xBF", "2: not UTF-8: BF"},                      // one too many after ö
        {"a\xED\xA0\x80", "1: not UTF-8: ED A0 80"},               // a surrogate
        {"\xF4\x90\x80\x80", "0: not UTF-8: F4 90 80 80"},         // above U+10FFFF
        {"2{ENTER}\xE2\x94", "8: not UTF-8: E2 94"},               // cut off at the end
        {"\xE2\x94" "A", "0: not UTF-8: E2 94"},                   // cut off before a letter
        {"\xFF", "0: not UTF-8: FF"},
        // characters code page 437 lacks
        {"1\xE2\x82\xAC", "1: code page 437 has no \"\xE2\x82\xAC\" (U+20AC)"},
        {"\xF0\x9F\x98\x80", "0: code page 437 has no \"\xF0\x9F\x98\x80\" (U+1F600)"},
        {"\xC2\x85", "0: code page 437 has no \"\\xC2\\x85\" (U+0085)"},  // a control shown as bytes
        // tokens
        {"ab{PAUSE}", "2: unknown token {PAUSE}"},
        {"{enter}", "0: unknown token {enter}"},
        {"{" + std::string(40, 'A') + "}", "0: unknown token {AAAAAAAAAAAAAAAA...}"},
        {"{\xC0\x80\t}", "0: unknown token {\\xC0\\x80\\x09}"},
        {"{}", "0: unknown token {}"},
        {"1{ENTER}{SNA", "8: unclosed token {SNA"},
        {"{SNAP" + long_tail, "0: unclosed token {SNAPxxxxxxxxxxxx..."},
        {"{SNAP\n}" + long_tail, "0: unclosed token {SNAP"},
        {"{SNAP{ENTER}", "0: unclosed token {SNAP"},
        {"{", "0: unclosed token {"},
    };
    for (const Case& c : cases) {
        const std::string label = ::testing::PrintToString(c.script.substr(0, 24));
        const auto script = write("bad.keys", c.script);
        for (const bool from_input : {false, true}) {
            const Outcome r = from_input ? run({}, script) : run({script.string()}, "/dev/null");
            EXPECT_EQ(r.status, 2) << label;
            EXPECT_EQ(r.err, "taccard-script: at byte offset " + c.message + "\n") << label;
            EXPECT_EQ(r.out, "") << label;
        }
    }
}

TEST_F(ScriptDriver, AScriptItCannotReadIsRefused) {
    std::filesystem::create_directory(dir / "folder");
    struct Case {
        std::vector<std::string> args;
        std::filesystem::path input;
        std::string message;
    };
    const Case cases[] = {
        {{"."}, "/dev/null", "taccard-script: cannot read .: Is a directory\n"},
        {{"folder"}, "/dev/null", "taccard-script: cannot read folder: Is a directory\n"},
        {{"missing.keys"}, "/dev/null", "taccard-script: cannot read missing.keys: No such file or directory\n"},
        {{}, dir / "folder", "taccard-script: cannot read standard input: Is a directory\n"},
        {{"a.keys", "b.keys"}, "/dev/null", "usage: taccard-script [SCRIPT_FILE]\n"},
    };
    for (const Case& c : cases) {
        const Outcome r = run(c.args, c.input);
        EXPECT_EQ(r.status, 2) << c.message;
        EXPECT_EQ(r.err, c.message);
        EXPECT_EQ(r.out, "") << c.message;
    }
}

TEST_F(ScriptDriver, AGoodScriptRunsTheProgram) {
    // The same harness on a script that is fine: the program runs and prints its screen.
    const Outcome r = run({write("good.keys", "{LBRACE}}\r\n{SNAP}").string()}, "/dev/null");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out.rfind("--- screen ---\n", 0), 0u) << r.out;
}

}  // namespace
