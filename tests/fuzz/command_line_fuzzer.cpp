// The runner's command-line splitting on arbitrary text. Always: at most 256
// arguments, none empty, none over 1024 characters, handed out in order. For
// a command line without quotes the result must equal a plain split at
// blanks written here, with the same limits.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/command_line.h"

namespace {

using pivral::ArgumentList;

void Require(bool condition)
{
    if (!condition) std::abort();
}

// Blanks separate; an argument reaching the length limit ends the line.
std::vector<std::string> SplitAtBlanks(std::string_view line)
{
    std::vector<std::string> arguments;
    std::size_t pos = 0;
    while (pos < line.size()) {
        if (line[pos] == ' ') {
            ++pos;
            continue;
        }
        const std::size_t end = std::min(line.find(' ', pos), line.size());
        const std::size_t length = end - pos;
        const bool cut = length >= ArgumentList::kMaxArgumentLength;
        if (arguments.size() < ArgumentList::kMaxArguments)
            arguments.emplace_back(line.substr(pos, cut ? ArgumentList::kMaxArgumentLength : length));
        if (cut) break;
        pos = end;
    }
    return arguments;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    static ArgumentList arguments;  // 256 strings: kept between runs, as the runner keeps one
    arguments.ParseCommandLine(line);

    Require(arguments.Count() >= 0 && arguments.Count() <= ArgumentList::kMaxArguments);
    std::string value;
    for (int i = 0; i < arguments.Count(); ++i) {
        const std::string& argument = arguments.At(i);
        Require(!argument.empty() && argument.size() <= ArgumentList::kMaxArgumentLength);
        Require(arguments.NextArgument(value) && value == argument);
    }
    Require(!arguments.NextArgument(value) && value.empty());

    if (line.find('"') == std::string_view::npos) {
        const std::vector<std::string> expected = SplitAtBlanks(line);
        Require(static_cast<int>(expected.size()) == arguments.Count());
        for (int i = 0; i < arguments.Count(); ++i) Require(arguments.At(i) == expected[static_cast<std::size_t>(i)]);
    }
    return 0;
}
