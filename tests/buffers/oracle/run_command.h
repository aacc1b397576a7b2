#pragma once
// Running srec_cat and fileconv from the tests.
#include "tests/buffers/random_bytes.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace oracle {

inline bool haveSrecCat() { return std::system("command -v srec_cat >/dev/null 2>&1") == 0; }

// Runs a shell command; answers its exit status.
inline int run(const std::string& command)
{
    const int status = std::system((command + " 2>/dev/null").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct Outcome { int status; std::string output; };

// Runs a shell command; answers its exit status and its output, with its errors unless they
// are dropped.
inline Outcome runShell(const std::string& command, bool withErrors = true)
{
    std::FILE* p = ::popen((command + (withErrors ? " 2>&1" : " 2>/dev/null")).c_str(), "r");
    std::string out;
    std::array<char, 256> chunk{};
    while (p && std::fgets(chunk.data(), chunk.size(), p))
        out += chunk.data();
    const int status = p ? ::pclose(p) : -1;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

inline std::string fileconv() { return FILECONV; }

inline std::string readAll(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

inline void writeRandom(const std::filesystem::path& p, std::size_t n, unsigned seed)
{
    std::ofstream(p, std::ios::binary) << testing_buffers::randomBytes(n, seed);
}

// A scratch folder of the test's own.
class Scratch {
public:
    Scratch()
        : dir_(std::filesystem::temp_directory_path() /
               ("oracle-" + std::to_string(::getpid()) + "-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())))
    {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    ~Scratch() { std::filesystem::remove_all(dir_); }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    std::string operator/(const std::string& name) const { return (dir_ / name).string(); }
    const std::filesystem::path& dir() const { return dir_; }

private:
    std::filesystem::path dir_;
};

} // namespace oracle

#define SKIP_WITHOUT_SREC_CAT()                                                                                        \
    if (!oracle::haveSrecCat())                                                                                        \
    GTEST_SKIP() << "srec_cat not on PATH"
