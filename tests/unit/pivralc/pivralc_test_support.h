#pragma once
// Files for the pivralc tests: a fresh folder per test, removed afterwards,
// and whole-file helpers.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "pivralc_app.h"

namespace pivralc::test {

namespace fs = std::filesystem;

inline void WriteFile(const fs::path& path, const std::string& content)
{
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << content;
    ASSERT_TRUE(out.good()) << path;
}

inline std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every file below `folder`, as paths relative to it.
inline std::set<std::string> FilesBelow(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& item : fs::recursive_directory_iterator(folder))
        if (!item.is_directory()) names.insert(fs::relative(item.path(), folder).generic_string());
    return names;
}

// A stand-in for the runner: starts like a Windows executable, which is all
// pivralc looks at.
inline std::string FakeRunner() { return "MZ" + std::string(3000, '\x90') + "runner end"; }

class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "pivralc-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }

    fs::path folder_;
};

// Runs the program's entry with captured output.
struct RunResult {
    int exitCode;
    std::string out;
    std::string err;
};

inline std::string Drain(std::FILE* stream)
{
    std::rewind(stream);
    std::string text;
    char buffer[4096];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, stream)) > 0) text.append(buffer, got);
    std::fclose(stream);
    return text;
}

inline RunResult RunCli(const std::vector<std::string>& arguments)
{
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    const int code = RunPivralc(arguments, out, err);
    return RunResult{code, Drain(out), Drain(err)};
}

}  // namespace pivralc::test
