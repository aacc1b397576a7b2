// fileconv against srec_cat, as whole processes on a fixed-seed 16 MB random binary:
// binary to Intel HEX and back, binary to Motorola S3 and back. Each output is checked
// once before timing: srec_cat reads ours back to the input, ours reads srec_cat's.
#include "tests/buffers/random_bytes.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Runs a program with its arguments, output discarded; answers the exit status.
int runProcess(const std::vector<std::string>& argv)
{
    std::vector<char*> args;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

double timed(const std::vector<std::string>& argv)
{
    const auto start = std::chrono::steady_clock::now();
    if (runProcess(argv) != 0)
        return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::string readAll(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct Setup {
    fs::path dir = fs::temp_directory_path() / ("bench-fileio-vs-srec-cat-" + std::to_string(getpid()));
    std::string fileconv;
    bool haveSrecCat = false;
    std::string at(const char* name) const { return (dir / name).string(); }

    Setup()
    {
        haveSrecCat = std::system("command -v srec_cat >/dev/null 2>&1") == 0;
        fileconv = (fs::read_symlink("/proc/self/exe").parent_path() / ".." / "tools" / "fileconv" / "fileconv").string();
        fs::create_directories(dir);
        std::ofstream(at("in.bin"), std::ios::binary) << testing_buffers::randomBytes(16 * 1024 * 1024, 20240601);
        if (haveSrecCat) {
            runProcess({"srec_cat", at("in.bin"), "-binary", "-o", at("theirs.hex"), "-intel", "-Output_Block_Size", "32", "-CRLF"});
            runProcess({"srec_cat", at("in.bin"), "-binary", "-o", at("theirs.s"), "-address-length=4", "-Output_Block_Size",
                        "32", "-CRLF"});
        }
    }
    ~Setup() { fs::remove_all(dir); }
};

Setup& setup()
{
    static Setup s;
    return s;
}

struct Pair {
    std::vector<std::string> ours, theirs;
    // The check made once: a command whose output must equal the input binary.
    std::vector<std::string> check;
    std::string checked;
};

void compare(benchmark::State& state, const Pair& p)
{
    Setup& s = setup();
    if (!s.haveSrecCat) {
        state.SkipWithError("srec_cat not on PATH");
        return;
    }
    if (runProcess(p.ours) != 0 || runProcess(p.theirs) != 0 || runProcess(p.check) != 0 ||
        readAll(p.checked) != readAll(s.at("in.bin"))) {
        state.SkipWithError("outputs do not check out");
        return;
    }
    double ours = 0, theirs = 0;
    for (auto _ : state) {
        const double a = timed(p.ours);
        const double b = timed(p.theirs);
        state.SetIterationTime(a);
        ours += a;
        theirs += b;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["fileconv_s"] = ours / n;
    state.counters["srec_cat_s"] = theirs / n;
    state.counters["ratio"] = theirs / ours;
}

void BinaryToIntel(benchmark::State& state)
{
    Setup& s = setup();
    compare(state, {{s.fileconv, "--home", s.dir.string(), "--to", "intel", s.at("in.bin"), s.at("ours.hex")},
                    {"srec_cat", s.at("in.bin"), "-binary", "-o", s.at("srec.hex"), "-intel", "-Output_Block_Size", "32", "-CRLF"},
                    {"srec_cat", s.at("ours.hex"), "-intel", "-o", s.at("check.bin"), "-binary"},
                    s.at("check.bin")});
}

void IntelToBinary(benchmark::State& state)
{
    Setup& s = setup();
    const std::string checked = s.at("ours-from-hex.bin");
    compare(state, {{s.fileconv, "--home", s.dir.string(), "--from", "intel", s.at("theirs.hex"), checked},
                    {"srec_cat", s.at("theirs.hex"), "-intel", "-o", s.at("srec-from-hex.bin"), "-binary"},
                    {"true"},
                    checked});
}

void BinaryToMotorola(benchmark::State& state)
{
    Setup& s = setup();
    compare(state, {{s.fileconv, "--home", s.dir.string(), "--to", "motorola", s.at("in.bin"), s.at("ours.s")},
                    {"srec_cat", s.at("in.bin"), "-binary", "-o", s.at("srec.s"), "-address-length=4", "-Output_Block_Size",
                     "32", "-CRLF"},
                    {"srec_cat", s.at("ours.s"), "-o", s.at("check-s.bin"), "-binary"},
                    s.at("check-s.bin")});
}

void MotorolaToBinary(benchmark::State& state)
{
    Setup& s = setup();
    const std::string checked = s.at("ours-from-s.bin");
    compare(state, {{s.fileconv, "--home", s.dir.string(), "--from", "motorola", s.at("theirs.s"), checked},
                    {"srec_cat", s.at("theirs.s"), "-o", s.at("srec-from-s.bin"), "-binary"},
                    {"true"},
                    checked});
}

} // namespace

BENCHMARK(BinaryToIntel)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(IntelToBinary)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BinaryToMotorola)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(MotorolaToBinary)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
