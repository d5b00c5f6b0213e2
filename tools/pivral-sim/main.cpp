// pivral-sim: runs a script on the simulated desktop with a virtual clock, so
// a script can be tried on any machine, instantly.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "sim/desktop_file.h"
#include "sim/sim_session.h"

namespace {

constexpr int kExitNoAnswer = 123;
constexpr int kExitTimeLimit = 124;
constexpr int kExitScriptError = 125;
constexpr int kExitUsage = 126;

const char kUsage[] =
    "usage: pivral-sim [OPTIONS] SCRIPT [ARG...]\n"
    "\n"
    "Runs SCRIPT on a simulated desktop with a virtual clock. The ARGs become\n"
    "the script's variables 1 to N and their count the variable 0.\n"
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
    "  --help          this text\n"
    "\n"
    "exit status:\n"
    "  the script's exit code (0, or what EXIT set) when it ends\n"
    "  123  a box found no usable --answer (none left, or not one of its\n"
    "       buttons); the script ended at that line\n"
    "  124  the --until time was reached first\n"
    "  125  a script error ended the script (its box text goes to stderr)\n"
    "  126  bad usage, or a file that cannot be read\n";

bool ReadFile(const std::string& path, std::string& text)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::ostringstream content;
    content << file.rdbuf();
    text = content.str();
    return true;
}

struct NamedOs {
    const char* name;
    pivral::OsVersionNumbers numbers;
};

// One version of each family name A_OSVERSION can take.
const NamedOs kSystems[] = {
    {"WIN_95", {false, 4, 0}},  {"WIN_98", {false, 4, 10}}, {"WIN_ME", {false, 4, 90}},
    {"WIN_NT4", {true, 4, 0}},  {"WIN_2000", {true, 5, 0}}, {"WIN_XP", {true, 5, 1}},
};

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

// C:\Scripts\NAME.exe: where the packed script would be, named after it.
std::string DefaultScriptPath(const std::string& scriptPath)
{
    std::string name = scriptPath.substr(scriptPath.find_last_of("\\/") + 1);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    return "C:\\Scripts\\" + name + ".exe";
}

int Fail(const std::string& message)
{
    std::fprintf(stderr, "pivral-sim: %s\n", message.c_str());
    return kExitUsage;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string desktopPath;
    bool trace = false;
    long long until = -1;
    std::vector<std::string> answers;
    pivral::StartupFacts startup = pivral::SimulatedStartup();
    startup.scriptFullPath.clear();  // named after the script unless given
    int i = 1;
    for (; i < argc && argv[i][0] == '-' && argv[i][1] == '-'; ++i) {
        const std::string option = argv[i];
        if (option == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (option == "--trace") {
            trace = true;
        } else if (option == "--answer" && i + 1 < argc) {
            answers.push_back(argv[++i]);
        } else if (option == "--script-path" && i + 1 < argc) {
            startup.scriptFullPath = argv[++i];
        } else if (option == "--working-dir" && i + 1 < argc) {
            startup.workingDir = argv[++i];
        } else if (option == "--os" && i + 1 < argc) {
            if (!FindOs(argv[++i], startup.os)) return Fail(std::string("unknown --os ") + argv[i] + " (see --help)");
        } else if ((option == "--desktop" || option == "--until") && i + 1 < argc) {
            const std::string value = argv[++i];
            if (option == "--desktop") {
                desktopPath = value;
            } else if (value.empty() || value.find_first_not_of("0123456789") != std::string::npos ||
                       value.size() > 15) {
                return Fail("--until takes a number of milliseconds");
            } else {
                until = std::stoll(value);
            }
        } else {
            return Fail("unknown or incomplete option " + option + " (see --help)");
        }
    }
    if (i >= argc) {
        std::fputs(kUsage, stderr);
        return kExitUsage;
    }
    const std::string scriptPath = argv[i++];
    std::string script;
    if (!ReadFile(scriptPath, script)) return Fail("cannot read " + scriptPath);
    const std::vector<std::string> arguments(argv + i, argv + argc);

    if (startup.scriptFullPath.empty()) startup.scriptFullPath = DefaultScriptPath(scriptPath);

    pivral::SimSession session(script, arguments, startup);
    for (std::string& answer : answers) session.platform.QueueAnswer(std::move(answer));
    if (!desktopPath.empty()) {
        std::string desktop, error;
        if (!ReadFile(desktopPath, desktop)) return Fail("cannot read " + desktopPath);
        if (!pivral::LoadDesktop(desktop, session.platform, error)) return Fail(desktopPath + ":" + error);
    }
    if (trace) {
        session.platform.trace = [](std::int64_t time, const std::string& what) {
            std::fprintf(stderr, "%8lld ms          %s\n", static_cast<long long>(time), what.c_str());
        };
        session.interpreter.traceLine = [&session](int lineNumber, const std::string& text) {
            std::fprintf(stderr, "%8lld ms  line %-4d %s\n", static_cast<long long>(session.platform.Now()),
                         lineNumber, text.c_str());
        };
    }
    const pivral::SimSession::Outcome outcome = session.Run(until);
    if (outcome == pivral::SimSession::Outcome::TimeLimit) {
        std::fprintf(stderr, "pivral-sim: stopped at %lld ms, the script had not ended\n", until);
        return kExitTimeLimit;
    }
    if (outcome == pivral::SimSession::Outcome::NoAnswer) {
        std::fprintf(stderr, "pivral-sim: %s\n", session.platform.NoAnswerReason().c_str());
        return kExitNoAnswer;
    }
    if (session.ScriptErrorShown()) {
        std::fprintf(stderr, "%s\n", session.platform.MessageBoxes().back().text.c_str());
        return kExitScriptError;
    }
    return session.interpreter.flow.exitCode;
}
