/*
 * Splits the runner's command line into at most 256 arguments with blank splitting and quote
 * grouping, hands them out through a cursor, and turns the operating system's version numbers into
 * the names scripts test for. PublishArguments drains the list through NextArgument, so it
 * publishes only the arguments not yet handed out, and it must follow ParseCommandLine.
 */
#include "core/command_line.h"

#include "base/text.h"

namespace pivral {

void ArgumentList::Store(std::string& token)
{
    // Empty tokens are dropped, so a run of blanks or a lone pair of quotes adds no argument; a
    // token past the 256th is discarded, and the token is cleared in every case.
    if (!token.empty() && count_ < kMaxArguments)
        items_[static_cast<std::size_t>(count_++)] = token;
    token.clear();
}

void ArgumentList::ParseCommandLine(std::string_view commandLine)
{
    ClearArguments();
    cursor_ = 0;

    constexpr char kNone = '\0';
    std::string token;
    bool quoting = false;
    char last = kNone;
    std::size_t pos = 0;
    auto skipBlanks = [&] {
        while (pos < commandLine.size() && commandLine[pos] == ' ') {
            last = ' ';
            ++pos;
        }
    };

    skipBlanks();
    while (pos < commandLine.size()) {
        if (token.size() >= kMaxArgumentLength)
            break;  // the rest of the command line is dropped
        const char c = commandLine[pos++];
        if (c == ' ' && quoting) {
            token += c;  // a quoted blank leaves `last` alone
        } else if (c == ' ') {
            Store(token);
            last = ' ';
            skipBlanks();
        } else if (c == '"') {
            // The literal quote needs quoting on and the previous character a quote. For example,
            // a""b gives a"b: the first quote turns quoting on, and the second adds a quote and
            // turns it off.
            if (quoting && last == '"')
                token += '"';
            quoting = !quoting;
            last = '"';
        } else {
            token += c;
            last = c;
        }
    }
    Store(token);
}

bool ArgumentList::NextArgument(std::string& value)
{
    if (cursor_ < count_) {
        value = items_[static_cast<std::size_t>(cursor_++)];
        return true;
    }
    value.clear();
    return false;
}

void ArgumentList::ClearArguments()
{
    for (std::string& item : items_) {
        item.clear();
        // Asks each of the 256 slots to give back its storage as well as its text.
        item.shrink_to_fit();
    }
    count_ = 0;
}

void PublishArguments(ArgumentList& arguments, Platform& platform)
{
    int count = 0;
    std::string value;
    while (arguments.NextArgument(value))
        platform.SetEnvironmentVariable(FormatNumber(++count), value);
    platform.SetEnvironmentVariable("0", FormatNumber(count));
}

const char* OsTypeName(const OsVersionNumbers& version)
{
    return version.isNT ? "WIN32_NT" : "WIN32_WINDOWS";
}

const char* OsVersionName(const OsVersionNumbers& version)
{
    if (version.isNT) {
        if (version.major == 5)
            return version.minor == 0 ? "WIN_2000" : "WIN_XP";
        return "WIN_NT4";
    }
    if (version.minor == 0)
        return "WIN_95";
    if (version.minor == 10)
        return "WIN_98";
    return "WIN_ME";
}

}  // namespace pivral
