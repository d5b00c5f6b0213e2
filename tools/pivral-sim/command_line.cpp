/*
 * Turns the simulator's arguments into Options. Leading arguments of two or more characters that
 * start with '-' are options; the first argument that is not one, or the argument after "--", is
 * SCRIPT, and everything after SCRIPT goes to the script unchanged. A value-taking option is first
 * found in kValueOptions, which supplies the wording when its value is missing, and SetValue then
 * stores or checks the value. --help and --version end the scan at once. Any error returns with ok
 * still false. The default script path is derived from SCRIPT only after the scan, and only when
 * none was given.
 */
#include "command_line.h"

#include "pivral_version.h"
#include "sim/sim_session.h"

namespace pivralsim {

namespace {

// The leading flag of the numbers is true for exactly the three names that --help lists as
// WIN32_NT.
struct NamedOs {
    const char* name;
    pivral::OsVersionNumbers numbers;
};

// One version of each family name A_OSVERSION can take.
const NamedOs kSystems[] = {
    {"WIN_95", {false, 4, 0}},  {"WIN_98", {false, 4, 10}}, {"WIN_ME", {false, 4, 90}},
    {"WIN_NT4", {true, 4, 0}},  {"WIN_2000", {true, 5, 0}}, {"WIN_XP", {true, 5, 1}},
};

// Matching is exact and case-sensitive, so "win_xp" is rejected; on a miss `numbers` is left as it
// was.
bool FindOs(const std::string& name, pivral::OsVersionNumbers& numbers)
{
    for (const NamedOs& os : kSystems) {
        if (name == os.name) {
            numbers = os.numbers;
            return true;
        }
    }
    return false;
}

// A whole number of milliseconds; 15 digits keep it far from overflow.
bool ReadMilliseconds(const std::string& text, std::int64_t& value)
{
    // Only digits pass, so a sign, a space or "1e3" fails, and a negative "no limit" cannot come
    // from the command line; at most 15 digits is below 10^15, well inside int64, so stoll cannot
    // throw out_of_range. "0" is accepted.
    if (text.empty() || text.size() > 15 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    value = std::stoll(text);
    return true;
}

// Example: "tests/demo.pvl" becomes "demo.pvl" after the last slash or backslash, then "demo",
// then "C:\Scripts\demo.exe". With no separator, npos + 1 wraps to 0 and the whole name is kept.
// "archive.tar.gz" loses only ".gz", and the dot > 0 test keeps ".hidden" whole, giving
// "C:\Scripts\.hidden.exe".
std::string DefaultScriptPath(const std::string& scriptFile)
{
    std::string name = scriptFile.substr(scriptFile.find_last_of("\\/") + 1);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    return "C:\\Scripts\\" + name + ".exe";
}

// Example: {"--os", "a system name"} yields the error "--os needs a system name".
struct ValueOption {
    const char* name;
    const char* missing;  // completes "OPTION needs ..."
};

// Every name here needs its own branch in SetValue: a name that matches none of the earlier
// branches falls into the final one and is read as --until milliseconds.
const ValueOption kValueOptions[] = {
    {"--desktop", "a file name"}, {"--answer", "a text"},     {"--script-path", "a path"},
    {"--working-dir", "a directory"}, {"--os", "a system name"}, {"--until", "a number of milliseconds"},
};

// A linear search; nullptr tells ParseCommandLine to report an unknown option.
const ValueOption* FindValueOption(const std::string& argument)
{
    for (const ValueOption& option : kValueOptions)
        if (argument == option.name) return &option;
    return nullptr;
}

// Stores the value of one value-taking option; false with `error` set when
// the value is not one the option takes.
bool SetValue(Options& options, const std::string& name, const std::string& value, std::string& error)
{
    // --answer appends, so repeated answers keep their command-line order; every other option
    // overwrites, so its last occurrence wins.
    if (name == "--desktop") {
        options.desktop = value;
    } else if (name == "--answer") {
        options.answers.push_back(value);
    } else if (name == "--script-path") {
        options.startup.scriptFullPath = value;
    } else if (name == "--working-dir") {
        options.startup.workingDir = value;
    } else if (name == "--os") {
        // On an unknown name the previous system stays, and the error ends the parse.
        if (!FindOs(value, options.startup.os)) error = "unknown --os '" + value + "'";
    } else if (!ReadMilliseconds(value, options.until)) {
        error = "--until takes a number of milliseconds, not '" + value + "'";
    }
    // The result depends on `error` being empty on entry, as it is in ParseCommandLine, which
    // returns on the first error.
    return error.empty();
}

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments)
{
    ParsedCommandLine parsed;
    Options& options = parsed.options;
    // Starts from the simulated defaults, but clears the path so that an empty path after the scan
    // means no --script-path was given. An explicit empty path also gets the default.
    options.startup = pivral::SimulatedStartup();
    options.startup.scriptFullPath.clear();  // named after the script unless given
    std::size_t i = 0;
    for (; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // "-" and "x.pvl" end the options here and become SCRIPT, while "-x" is still taken as an
        // option and then rejected as unknown.
        if (argument.size() < 2 || argument[0] != '-') break;  // SCRIPT ("-" is a file name too)
        // The "--" itself is skipped, so the next argument is SCRIPT even when it starts with '-'.
        if (argument == "--") {
            ++i;
            break;
        }
        // Arguments are handled in order, so a bad option before --help is reported, and nothing
        // after --help is checked.
        if (argument == "--help" || argument == "-h" || argument == "--version") {
            options.mode = argument == "--version" ? Mode::Version : Mode::Help;
            parsed.ok = true;
            return parsed;
        }
        if (argument == "--trace") {
            options.trace = true;
            continue;
        }
        const ValueOption* option = FindValueOption(argument);
        if (option == nullptr) {
            parsed.error = "unknown option '" + argument + "'";
            return parsed;
        }
        // Example: a trailing "--until" gives "--until needs a number of milliseconds". A value
        // may itself start with '-', as in "--answer -1".
        if (i + 1 >= arguments.size()) {
            parsed.error = argument + " needs " + option->missing;
            return parsed;
        }
        // The pre-increment consumes the value, so the loop resumes after it.
        if (!SetValue(options, argument, arguments[++i], parsed.error)) return parsed;
    }
    // Reached when the arguments run out during the options, or when "--" was the last one.
    if (i >= arguments.size()) {
        parsed.error = "missing script file";
        return parsed;
    }
    options.script = arguments[i];
    // Nothing after SCRIPT is parsed, so in "pivral-sim x.pvl --trace" the "--trace" goes to the
    // script as variable 1.
    options.arguments.assign(arguments.begin() + static_cast<std::ptrdiff_t>(i) + 1, arguments.end());
    if (options.startup.scriptFullPath.empty()) options.startup.scriptFullPath = DefaultScriptPath(options.script);
    parsed.ok = true;
    return parsed;
}

// PIVRAL_VERSION_TEXT is a build-provided macro.
std::string VersionText() { return std::string("pivral-sim ") + PIVRAL_VERSION_TEXT; }

const char* UsageText()
{
    // The statuses in the exit-status section are the values of ExitCode.
    return "usage: pivral-sim [OPTIONS] [--] SCRIPT [ARG...]\n"
           "       pivral-sim --help | -h | --version\n"
           "\n"
           "Runs SCRIPT on a simulated desktop with a virtual clock. The ARGs become\n"
           "the script's variables 1 to N and their count the variable 0. Options come\n"
           "before SCRIPT; everything after it goes to the script.\n"
           "\n"
           "options:\n"
           "  --desktop FILE  the simulated windows, in this format (one directive a line):\n"
           "                    # a comment\n"
           "                    window NAME TITLE          a top-level window; each new one goes on top\n"
           "                    class NAME CLASSNAME       its window class\n"
           "                    hidden NAME                it starts hidden\n"
           "                    control NAME TEXT          a control showing TEXT\n"
           "                    hidden-control NAME TEXT   a hidden control\n"
           "                    active NAME                the foreground window at the start\n"
           "                    at MS appear|activate|close|show|hide NAME\n"
           "                    at MS title NAME TITLE     changes at virtual time MS\n"
           "                    program FILE exits CODE after MS|never [window TITLE]\n"
           "                                               a program Run/RunWait can start\n"
           "  --answer TEXT   an answer for the script's next message box or input box;\n"
           "                  repeat it for each box, in the order the boxes appear.\n"
           "                  A message box takes a button: OK, CANCEL, ABORT, RETRY,\n"
           "                  IGNORE, YES, NO, TRYAGAIN or CONTINUE (any letter case, and\n"
           "                  one the box has), or a button id in decimal. An input box\n"
           "                  takes the text typed before OK. The runner's own error\n"
           "                  boxes need no answer: they are answered OK.\n"
           "  --script-path PATH  the runner's executable as the script sees it:\n"
           "                  A_SCRIPTFULLPATH, and from it A_SCRIPTNAME and A_SCRIPTDIR\n"
           "                  (default C:\\Scripts\\NAME.exe, NAME being SCRIPT's file\n"
           "                  name without its extension)\n"
           "  --working-dir DIR  the current directory at the start: A_WORKINGDIR, and\n"
           "                  where relative paths start (default C:\\)\n"
           "  --os NAME       the system the script runs on: A_OSVERSION, with A_OSTYPE\n"
           "                  to match: WIN_95, WIN_98, WIN_ME (WIN32_WINDOWS), WIN_NT4,\n"
           "                  WIN_2000 or WIN_XP (WIN32_NT); default WIN_XP\n"
           "  --trace         print each executed line with its virtual time and line\n"
           "                  number, what happens on the desktop, and each box with\n"
           "                  its answer, on stderr\n"
           "  --until MS      stop after MS virtual milliseconds\n"
           "  -h, --help      this text\n"
           "  --version       the version\n"
           "\n"
           "how the run ended:\n"
           "  The last line on stderr always says it (except for --help and --version).\n"
           "  When the script ended by itself (its last line, or Exit) that line is\n"
           "      pivral-sim: the script exited with code N\n"
           "  and the exit status is N (as the system truncates it: 0 to 255); no\n"
           "  other outcome prints that line. So a script's own 'Exit, 125' and a\n"
           "  script error, which share the status 125, differ by that line.\n"
           "  A script error is first reported as\n"
           "      SCRIPT:LINE: error: MESSAGE\n"
           "  followed, under --trace, by the text of the runner's error box.\n"
           "\n"
           "exit status:\n"
           "  N    the script's exit code (0, or what Exit set)\n"
           "  123  a box found no usable --answer (none left, or not one of its\n"
           "       buttons); the script ended at that line\n"
           "  124  the --until time was reached first\n"
           "  125  a script error ended the script\n"
           "  126  bad usage, or a file that cannot be read\n";
}

}  // namespace pivralsim
