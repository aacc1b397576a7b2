/*
 * Gives tests a real temporary directory tree to work in and undoes the process-wide changes they
 * need. ScratchDir makes and deletes the tree; DialogScope enters it, starts the histories and
 * swaps in an error report that collects into errors. Its destructor restores directory and report
 * in its body, so the member dir deletes the tree after the process has left it.
 */
#pragma once
// A scratch directory of files and subdirectories for the file dialogs, removed at the end.
#include "framework/history/history_store.h"
#include "framework/report/error_report.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

namespace framework::test {

class ScratchDir {
public:
    ScratchDir()
    {
        std::string t = (std::filesystem::temp_directory_path() / "fwfilesXXXXXX").string();
        // mkdtemp writes the chosen name over the six X characters, so it needs the string's own
        // writable buffer.
        if (mkdtemp(t.data()) == nullptr)
            throw std::runtime_error("no scratch directory");
        // canonical resolves symbolic links, so that path() can match what current_path() reports
        // once the directory is entered.
        path_ = std::filesystem::canonical(t).string() + "/";
    }
    ~ScratchDir() { std::filesystem::remove_all(path_); }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    // path ends in "/".
    const std::string& path() const { return path_; }
    void file(const std::string& name, const std::string& bytes = "x") const { std::ofstream(path_ + name) << bytes; }
    void dir(const std::string& name) const { std::filesystem::create_directories(path_ + name); }
    void files(std::initializer_list<const char*> names) const
    {
        // A trailing slash picks the kind: "sub/" makes a directory, "a.txt" a one-byte file. An
        // empty name is not allowed, as back() needs a character.
        for (const char* n : names)
            std::string(n).back() == '/' ? dir(n) : file(n);
    }

private:
    std::string path_;
};

// A scratch directory as the current one, fresh histories, and the error reports kept.
struct DialogScope {
    ScratchDir dir;
    std::vector<std::string> errors;
    ErrorReport saved;
    std::string startDir = std::filesystem::current_path().string();

    DialogScope()
    {
        initHistory();
        saved = setErrorReport([this](const std::string& t) { errors.push_back(t); });
        std::filesystem::current_path(dir.path());
    }
    ~DialogScope()
    {
        std::filesystem::current_path(startDir);
        setErrorReport(saved);
        doneHistory();
    }
    DialogScope(const DialogScope&) = delete;
    DialogScope& operator=(const DialogScope&) = delete;
};

} // namespace framework::test
