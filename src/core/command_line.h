#pragma once
// The portable half of start-up: splitting the runner's command line into the
// arguments a script sees as the variables 1 to N, and naming the operating
// system for A_OSTYPE and A_OSVERSION. Pure logic, so the host build tests it;
// the Win32 shell feeds it the real command line and version numbers.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace pivral {

// The arguments of the command line, in order.
class ArgumentList {
public:
    static constexpr int kMaxArguments = 256;
    static constexpr std::size_t kMaxArgumentLength = 1024;

    // Splits at blanks (0x20 only; a tab is an ordinary character) with
    // double-quote grouping. Two quotes in a row give one literal quote when
    // the second comes while quoting is on; no argument is ever empty. An
    // argument reaching 1024 characters ends the parsing, keeping those 1024
    // characters. Arguments past the 256th are ignored.
    void ParseCommandLine(std::string_view commandLine);

    // Hands out the arguments one at a time; false, with value emptied, once
    // they are all handed out.
    bool NextArgument(std::string& value);

    // Forgets every argument. The cursor is deliberately left where it is.
    void ClearArguments();

    int Count() const { return count_; }
    const std::string& At(int index) const { return items_[static_cast<std::size_t>(index)]; }

private:
    void Store(std::string& token);

    std::array<std::string, kMaxArguments> items_;
    int count_ = 0;
    int cursor_ = 0;
};

// Hands the remaining arguments to the script as the variables "1" to "N"
// and their number as "0". Higher-numbered variables inherited from the
// parent process are left as they are.
void PublishArguments(ArgumentList& arguments, Platform& platform);

// What the system reports about its version.
struct OsVersionNumbers {
    bool isNT = false;  // the NT platform, rather than the 95/98/ME family
    unsigned major = 0;
    unsigned minor = 0;
};

// "WIN32_NT" or "WIN32_WINDOWS".
const char* OsTypeName(const OsVersionNumbers& version);
// "WIN_XP" for every NT 5.x but 5.0, "WIN_2000" for NT 5.0, "WIN_NT4" for any
// other NT (also 3.x and 6 and later: scripts written for this runner test
// for these names only); "WIN_95" (minor 0), "WIN_98" (minor 10) or
// "WIN_ME" (any other minor) on the 95 family.
const char* OsVersionName(const OsVersionNumbers& version);

}  // namespace pivral
