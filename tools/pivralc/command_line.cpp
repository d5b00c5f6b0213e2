/*
 * Parses pivralc's arguments into Options in one pass. File names collect in order, options with a
 * value take the next argument, and mode options go through SetMode so only one mode is chosen.
 * --help or --version end parsing at once. Afterwards CheckCombination rejects options the mode
 * does not use and wrong name counts; only then are names copied into input and entry. Errors come
 * back as a sentence in ParsedCommandLine.error with ok false.
 */
#include "command_line.h"

namespace pivralc {

namespace {

const char* ModeOption(Mode mode)
{
    switch (mode) {
    case Mode::Check: return "--check";
    case Mode::List: return "--list";
    case Mode::Extract: return "--extract";
    case Mode::Run: return "--run";
    // Pack has no option of its own, so it is named by what it does.
    default: return "building";
    }
}

bool SetMode(Options& options, Mode mode, bool& modeGiven, std::string& error)
{
    // Repeating the same mode is accepted: "--list --list" passes, but "--list --check" gives
    // "--list and --check cannot be combined".
    if (modeGiven && options.mode != mode) {
        error = std::string(ModeOption(options.mode)) + " and " + ModeOption(mode) + " cannot be combined";
        return false;
    }
    options.mode = mode;
    modeGiven = true;
    return true;
}

// Which options and how many file names each mode takes.
bool CheckCombination(const Options& options, const std::vector<std::string>& names, std::string& error)
{
    // --run builds the program too, so it accepts the same build options as plain building.
    const bool building = options.mode == Mode::Pack || options.mode == Mode::Run;
    const pivral::RunOptions& run = options.runOptions;
    if (!building && (!options.runner.empty() || options.force || run.unattended || !run.tracePath.empty())) {
        error = "--runner, --force, --unattended and --trace apply only when building or running";
        return false;
    }
    if (!options.output.empty() && options.mode != Mode::Pack && options.mode != Mode::Extract) {
        error = std::string("-o does not apply to ") + ModeOption(options.mode);
        return false;
    }
    // --extract takes EXE and ENTRY, every other mode one file. "--extract app.exe" fails here,
    // "pivralc" alone gives "missing script file", and "--list a b" gives "more than one
    // executable".
    const std::size_t wanted = options.mode == Mode::Extract ? 2 : 1;
    if (names.size() != wanted) {
        error = options.mode == Mode::Extract ? "--extract needs EXE and ENTRY"
                                              : std::string(names.empty() ? "missing" : "more than one") +
                                                    (building || options.mode == Mode::Check
                                                         ? " script file"
                                                         : " executable");
        return false;
    }
    // Checked after the name count, so a missing ENTRY is reported before a missing -o.
    if (options.mode == Mode::Extract && options.output.empty()) {
        error = "--extract needs -o FILE: entry names are never used as file names";
        return false;
    }
    return true;
}

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments)
{
    ParsedCommandLine parsed;
    Options& options = parsed.options;
    std::vector<std::string> names;
    bool modeGiven = false;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // --run SCRIPT: everything after the script belongs to the script.
        if (options.mode == Mode::Run && !names.empty()) {
            options.runArguments.push_back(argument);
            continue;
        }
        // An empty argument and a lone "-" are names, and after "--" every argument is a name.
        if (optionsEnded || argument.empty() || argument[0] != '-' || argument == "-") {
            names.push_back(argument);
            continue;
        }
        // Options that take a value.
        if (argument == "-o" || argument == "--output" || argument == "--runner" || argument == "--trace") {
            // A missing or empty value is an error, but a value starting with '-' is taken as a
            // file name: in "-o --force", output becomes "--force".
            if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
                parsed.error = argument + " needs a file name";
                return parsed;
            }
            // Advancing i here keeps the value from being parsed again as an argument.
            const std::string& value = arguments[++i];
            if (argument == "--runner") options.runner = value;
            else if (argument == "--trace") options.runOptions.tracePath = value;
            else options.output = value;
            continue;
        }
        // Help returns at once and ignores any later arguments; errors found in earlier arguments
        // have already returned.
        if (argument == "--help" || argument == "-h") {
            options.mode = Mode::Help;
            parsed.ok = true;
            return parsed;
        }
        if (argument == "--version") {
            options.mode = Mode::Version;
            parsed.ok = true;
            return parsed;
        }
        // known turns false only when SetMode refuses, and SetMode has already written the error.
        bool known = true;
        if (argument == "--") optionsEnded = true;
        else if (argument == "--force") options.force = true;
        else if (argument == "--unattended") options.runOptions.unattended = true;
        else if (argument == "--check") known = SetMode(options, Mode::Check, modeGiven, parsed.error);
        else if (argument == "--list") known = SetMode(options, Mode::List, modeGiven, parsed.error);
        else if (argument == "--extract") known = SetMode(options, Mode::Extract, modeGiven, parsed.error);
        else if (argument == "--run") known = SetMode(options, Mode::Run, modeGiven, parsed.error);
        else {
            parsed.error = "unknown option '" + argument + "'";
            return parsed;
        }
        if (!known) return parsed;
    }
    if (!CheckCombination(options, names, parsed.error)) return parsed;
    // CheckCombination has guaranteed one name, or two for --extract, so these indexes exist.
    options.input = names[0];
    if (options.mode == Mode::Extract) options.entry = names[1];
    parsed.ok = true;
    return parsed;
}

const char* UsageText()
{
    // The text is a string literal, so the returned pointer stays valid for the whole program.
    return "usage:\n"
           "  pivralc SCRIPT [-o OUT.exe] [--runner RUNNER.exe] [--force]\n"
           "                [--unattended] [--trace FILE]\n"
           "      Builds OUT.exe (default: SCRIPT with the extension .exe): a copy of the\n"
           "      runner carrying the script and every file its FileInstall lines name.\n"
           "      The script is checked first; errors stop the build unless --force.\n"
           "      Default runner: pivral-runner.exe beside pivralc, else\n"
           "      ../win32/pivral-runner.exe relative to it.\n"
           "      --unattended: the program reports a script error on stderr and in the\n"
           "      trace and exits with 70 instead of showing a box; boxes take their\n"
           "      answers from PIVRAL_ANSWER. --trace FILE: the program appends a trace\n"
           "      of every line it runs to FILE. Both are stored in the program.\n"
           "  pivralc --check SCRIPT\n"
           "      Reports what the runner would only find when a line runs: unknown\n"
           "      commands, too few parameters, unclosed % signs, jumps to missing labels,\n"
           "      malformed adlib lines, a Return with no Gosub; and warns about unknown\n"
           "      key names in Send, text where a number is read, unmatched loops and\n"
           "      lines that never run. Nothing is built.\n"
           "  pivralc --list EXE\n"
           "      Lists the archive entries of EXE (control characters and bytes above\n"
           "      0x7E in names are shown as \\xHH).\n"
           "  pivralc --extract EXE ENTRY -o FILE\n"
           "      Writes the content of entry ENTRY (written as --list shows it) to FILE,\n"
           "      which must not be EXE itself.\n"
           "  pivralc --help | --version\n"
           "\n"
           "exit codes:\n"
           "  0  success; --check found no errors (warnings allowed)\n"
           "  1  the script has errors, or a file named by FileInstall is missing\n"
           "  2  usage error\n"
           "  3  a file cannot be read or written, an archive is missing or damaged, or\n"
           "     memory ran out\n";
}

}  // namespace pivralc
