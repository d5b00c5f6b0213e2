// pivral-sim: runs a script on the simulated desktop with a virtual clock, so
// a script can be tried on any machine, instantly. The command line is parsed
// by command_line.cpp; this file runs the session and reports its outcome.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "command_line.h"
#include "sim/desktop_file.h"
#include "sim/sim_session.h"

namespace {

using namespace pivralsim;

// Reads a whole file; on failure `error` says why.
bool ReadFile(const std::string& path, std::string& text, std::string& error)
{
    // Binary mode keeps the bytes exactly as stored.
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        error = "cannot read '" + path + "': " + std::strerror(errno);
        return false;
    }
    // The 64 KiB buffer sits on the stack, and each chunk is appended to `text`, so callers pass
    // an empty string.
    char buffer[65536];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
    // fread returns 0 both at end of file and on a read error, and ferror tells the two apart; on
    // failure `text` may already hold a partial read.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) error = "cannot read '" + path + "'";
    return !failed;
}

// Every outcome ends with one line on stderr; the callers return its status.
int End(int status, const std::string& line)
{
    std::fprintf(stderr, "pivral-sim: %s\n", line.c_str());
    return status;
}

// Both a bad command line and an unreadable script or desktop file end with status 126 and an
// "error:" line.
int Fail(const std::string& message) { return End(kExitUsage, "error: " + message); }

// Both hooks print the virtual time in an eight-wide column, and only script lines fill the "line
// N" column. The line hook captures `session` by reference, so the session must outlive the run.
void TraceToStderr(pivral::SimSession& session)
{
    session.platform.trace = [](std::int64_t time, const std::string& what) {
        std::fprintf(stderr, "%8lld ms          %s\n", static_cast<long long>(time), what.c_str());
    };
    session.interpreter.traceLine = [&session](int lineNumber, const std::string& text) {
        std::fprintf(stderr, "%8lld ms  line %-4d %s\n", static_cast<long long>(session.platform.Now()),
                     lineNumber, text.c_str());
    };
}

int Run(const Options& options)
{
    std::string script, error;
    if (!ReadFile(options.script, script, error)) return Fail(error);
    pivral::SimSession session(script, options.arguments, options.startup);
    // All answers are queued before the desktop file is loaded and before the run starts.
    for (const std::string& answer : options.answers) session.platform.QueueAnswer(answer);
    if (!options.desktop.empty()) {
        std::string desktop;
        if (!ReadFile(options.desktop, desktop, error)) return Fail(error);
        // The desktop loader's message is prefixed with the desktop file's name and a colon.
        if (!pivral::LoadDesktop(desktop, session.platform, error)) return Fail(options.desktop + ":" + error);
    }
    if (options.trace) TraceToStderr(session);

    // The outcome is checked in a fixed order: time limit, then missing answer, then script error,
    // then a normal exit.
    const pivral::SimSession::Outcome outcome = session.Run(options.until);
    if (outcome == pivral::SimSession::Outcome::TimeLimit)
        return End(kExitTimeLimit, "stopped at " + std::to_string(options.until) +
                                       " ms, the script had not ended (exit status 124)");
    if (outcome == pivral::SimSession::Outcome::NoAnswer)
        return End(kExitNoAnswer,
                   session.platform.NoAnswerReason() + "; the script was ended there (exit status 123)");
    if (const std::optional<pivral::ScriptError>& scriptError = session.interpreter.error) {
        std::fprintf(stderr, "%s:%d: error: %s\n", options.script.c_str(), scriptError->lineNumber,
                     session.platform.LoadString(scriptError->messageId).c_str());
        // The last recorded message box is taken as the runner's error box.
        if (options.trace) std::fprintf(stderr, "%s\n", session.platform.MessageBoxes().back().text.c_str());
        return End(kExitScriptError, "a script error ended the script (exit status 125)");
    }
    // The code is passed through unchanged, and the system truncates it to 0 to 255, as --help
    // states.
    const int code = session.interpreter.flow.exitCode;
    return End(code, "the script exited with code " + std::to_string(code));
}

}  // namespace

int main(int argc, char** argv)
{
    // Skips the program name. The argc > 0 guard yields an empty list when argv holds no program
    // name.
    const ParsedCommandLine parsed =
        ParseCommandLine(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    if (!parsed.ok) return Fail(parsed.error + " (see 'pivral-sim --help')");
    switch (parsed.options.mode) {
    case Mode::Help: std::fputs(UsageText(), stdout); return 0;
    case Mode::Version: std::printf("%s\n", VersionText().c_str()); return 0;
    case Mode::Run: break;
    }
    return Run(parsed.options);
}
