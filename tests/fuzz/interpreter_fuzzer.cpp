// The interpreter on scripts built from the language's own pieces: lines of
// real commands with the parameters they take (numbers, variable references,
// labels, window titles, key sequences, paths), If-commands guarding further
// commands, labels to jump to, an adlib section; and a desktop built from the
// same input: windows with visible and hidden controls, programs a script may
// start, answers for its boxes. Whatever the input, a run ends without a
// crash, an overrun or undefined behaviour within a bounded virtual time and
// a bounded simulated disk.
//
// Random text finds little: nearly every line of it is an unknown command,
// so the script ends at its first line. Built lines reach the handlers.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "input/key_names.h"
#include "registry/all_commands.h"
#include "sim/sim_session.h"

namespace {

using namespace pivral;

// Small pools: a script refers to the same windows, files and variables
// more than once, which is where the interesting paths are.
const char* const kTitles[] = {"Untitled - Editor", "Untitled", "Setup", "Setup Wizard", "Editor",
                               "Compiled Pivral v2.64 Script.", ""};
const char* const kTexts[] = {"OK", "Next >", "hidden text", "Line:", "Cancel", ""};
const char* const kVariables[] = {"v", "count", "ErrorLevel", "A_SCRIPTDIR", "CLIPBOARD", "A_SEC", "1", "0"};
const char* const kLabels[] = {"start", "sub", "loop", "end"};
const char* const kPaths[] = {"C:\\\\data\\\\a.txt", "C:\\\\data\\\\*.txt", "C:\\\\data", "C:\\\\data\\\\b.ini",
                              "C:\\\\out\\\\", "a.txt", "C:\\\\data\\\\*", "HKEY_CURRENT_USER"};
const char* const kPrograms[] = {"editor", "setup", "tool"};
const char* const kAnswers[] = {"OK", "Cancel", "Yes", "No", "Retry", "typed text", ""};

// The simulated disk holds this much per file, so a loop of appends cannot
// take the machine's memory.
constexpr std::size_t kFileSpace = 64 * 1024;
constexpr int kMaxLines = 48;
constexpr std::int64_t kVirtualTimeLimit = 2000;

template <std::size_t N>
const char* Pick(FuzzedDataProvider& in, const char* const (&pool)[N])
{
    return pool[in.ConsumeIntegralInRange<std::size_t>(0, N - 1)];
}

std::string KeySequence(FuzzedDataProvider& in)
{
    const KeyName& key = kKeyNameTable[in.ConsumeIntegralInRange<std::size_t>(0, kKeyNameTable.size() - 1)];
    switch (in.ConsumeIntegralInRange(0, 4)) {
    case 0: return std::string("{") + key.name + "}";
    case 1: return std::string("^!+#").substr(in.ConsumeIntegralInRange(0, 3), 1) + "a";
    case 2: return "{ASC " + std::to_string(in.ConsumeIntegralInRange(-1, 300)) + "}";
    case 3: return std::string("{") + key.name;  // unclosed
    default: return "text\\, with comma\\n";
    }
}

std::string Parameter(FuzzedDataProvider& in)
{
    switch (in.ConsumeIntegralInRange(0, 10)) {
    case 0: return std::to_string(in.ConsumeIntegralInRange(-3, 70000));
    case 1: return std::string("%") + Pick(in, kVariables) + "%";
    case 2: return Pick(in, kLabels);
    case 3: return Pick(in, kTitles);
    case 4: return Pick(in, kTexts);
    case 5: return KeySequence(in);
    case 6: return Pick(in, kPaths);
    case 7: return in.ConsumeBool() ? "On" : "Off";
    case 8: return Pick(in, kVariables);
    case 9: return Pick(in, kPrograms);
    default: return in.ConsumeRandomLengthString(24);
    }
}

std::string CommandLine(FuzzedDataProvider& in, int depth)
{
    const CommandTable& commands = AllCommands().All();
    const CommandSpec& command = commands[in.ConsumeIntegralInRange<std::size_t>(0, commands.size() - 1)];
    std::string line(command.name);
    // Mostly the count the command takes; sometimes one short or one more.
    const int count = std::max(0, command.parameterCount + in.ConsumeIntegralInRange(-1, 1));
    for (int i = 0; i < count; ++i) line += ", " + Parameter(in);
    // An If-command's condition holds the guarded command at its end.
    if (depth < 2 && command.conditionParameters > 0 && in.ConsumeBool()) line += ", " + CommandLine(in, depth + 1);
    return line;
}

std::string Script(FuzzedDataProvider& in)
{
    std::string script = "SetBatchLines, " + std::to_string(in.ConsumeIntegralInRange(1, 200)) + "\n";
    const int lines = in.ConsumeIntegralInRange(1, kMaxLines);
    bool adlib = false;
    for (int i = 0; i < lines && in.remaining_bytes() > 0; ++i) {
        switch (in.ConsumeIntegralInRange(0, 19)) {
        case 0: script += std::string(Pick(in, kLabels)) + ":\n"; break;
        case 1: script += "; a comment\n"; break;
        case 2:
            if (!adlib) script += "[ADLIB]\n";
            adlib = true;
            break;
        default: script += CommandLine(in, 0) + "\n"; break;
        }
    }
    return script;
}

void BuildDesktop(FuzzedDataProvider& in, SimSession& session)
{
    SimPlatform& platform = session.platform;
    const int windows = in.ConsumeIntegralInRange(0, 4);
    for (int i = 0; i < windows; ++i) {
        const WindowHandle window = platform.AddWindow(Pick(in, kTitles), "Window", in.ConsumeBool());
        const int controls = in.ConsumeIntegralInRange(0, 3);
        for (int c = 0; c < controls; ++c) platform.AddControl(window, Pick(in, kTexts), "Static", in.ConsumeBool());
        if (in.ConsumeBool()) platform.SetForeground(window);
    }
    for (const char* name : kPrograms) {
        SimProgram program;
        program.name = name;
        program.exitCode = in.ConsumeIntegralInRange<std::uint32_t>(0, 3);
        program.runTime = in.ConsumeIntegralInRange<std::int64_t>(-1, 500);
        program.windowTitle = Pick(in, kTitles);
        program.windowDelay = in.ConsumeIntegralInRange(0, 300);
        platform.system.AddProgram(program);
    }
    const int answers = in.ConsumeIntegralInRange(0, 4);
    for (int i = 0; i < answers; ++i) platform.QueueAnswer(Pick(in, kAnswers));
    platform.files.AddFile("C:\\data\\a.txt", "first line\r\nsecond line\r\n");
    platform.files.AddFile("C:\\data\\b.ini", "[Main]\r\nkey=value\r\n");
    platform.files.AddDirectory("C:\\out");
    platform.files.fileSpace = kFileSpace;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider in(data, size);
    const std::string script = Script(in);
    SimSession session(script, {"one", "two words"});
    BuildDesktop(in, session);
    session.Run(kVirtualTimeLimit);
    return 0;
}
