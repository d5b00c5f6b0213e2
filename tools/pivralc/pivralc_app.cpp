/*
 * Runs one mode of the parsed command line: help, version, check, list, extract, run, or pack,
 * which is the default. RunPivralc parses the arguments, passes the options to RunMode and turns
 * an out-of-memory failure into an error line. Each mode prints errors and findings to err and
 * results to out. It returns one of the kExit codes, except --run, which returns the script's own
 * exit code. Pack and run share Build, which fills a PackRequest, finds a runner when none is
 * named, and maps the packer's status to an exit code.
 */
#include "pivralc_app.h"

#include <new>

#include "archive_listing.h"
#include "command_line.h"
#include "display_text.h"
#include "file_io.h"
#include "file_paths.h"
#include "host_system.h"
#include "pivral_version.h"
#include "script_checker.h"
#include "script_packer.h"

namespace pivralc {

namespace {

std::string Quoted(std::string_view text) { return "'" + EscapeForDisplay(text) + "'"; }

void PrintLine(std::FILE* stream, const std::string& line)
{
    std::fputs(line.c_str(), stream);
    std::fputc('\n', stream);
}

// Prints the error line and hands the code back, so callers can write return Fail(...) in one
// step.
int Fail(std::FILE* err, int code, const std::string& text)
{
    PrintLine(err, "pivralc: error: " + text);
    return code;
}

// pivral-runner.exe beside pivralc, else in the win32 build tree next to a
// host build tree (build/host/pivralc finds build/win32/pivral-runner.exe).
std::string FindDefaultRunner(std::string* looked)
{
    const std::string self = OwnExecutablePath();
    if (self.empty()) {
        *looked = "(the path of pivralc itself is unknown)";
        return std::string();
    }
    const std::string folder = DirectoryOf(self);
    // The second candidate is relative to pivralc's folder, so build/host/pivralc looks in
    // build/host/../win32.
    const std::string candidates[] = {JoinPath(folder, "pivral-runner.exe"),
                                      JoinPath(folder, "../win32/pivral-runner.exe")};
    for (const std::string& candidate : candidates) {
        // Each candidate is added to *looked, joined by " and ", so a failed search names both
        // paths it tried. The first readable candidate wins.
        if (!looked->empty()) *looked += " and ";
        *looked += Quoted(candidate);
        std::string ignored;
        // The reason a candidate cannot be read is not needed; a missing or unreadable file just
        // moves the search on.
        if (CanReadRegularFile(candidate, &ignored)) return candidate;
    }
    return std::string();
}

// Builds options.input into outputPath; reports the build on out unless it is
// null. Returns kExitOk once the program is there.
int Build(const Options& options, const std::string& outputPath, std::FILE* out, std::FILE* err)
{
    PackRequest request;
    request.scriptPath = options.input;
    request.outputPath = outputPath;
    request.force = options.force;
    request.runOptions = options.runOptions;
    request.runnerPath = options.runner;
    // An empty --runner means search. A missing runner is reported here, before PackScript is
    // called.
    if (request.runnerPath.empty()) {
        std::string looked;
        request.runnerPath = FindDefaultRunner(&looked);
        if (request.runnerPath.empty())
            return Fail(err, kExitFailure, "no runner found; looked for " + looked + "; name one with --runner");
    }
    const PackOutcome outcome = PackScript(request);
    // The packer's messages go to err whatever the status, so warnings show even when the build
    // succeeds.
    for (const std::string& message : outcome.messages) PrintLine(err, message);
    switch (outcome.status) {
    case PackStatus::Built:
        // RunScript passes a null out, so the path of its temporary program is not reported.
        if (out != nullptr)
            PrintLine(out, "pivralc: wrote " + Quoted(request.outputPath) + " (" +
                               std::to_string(outcome.entryCount) +
                               (outcome.entryCount == 1 ? " archive entry)" : " archive entries)"));
        return kExitOk;
    case PackStatus::ScriptErrors: return kExitScriptErrors;
    case PackStatus::BadRequest: return kExitUsage;
    // Failed leaves the switch and reaches the kExitFailure return below, as does any status not
    // listed here.
    case PackStatus::Failed: break;
    }
    return kExitFailure;
}

int RunPack(const Options& options, std::FILE* out, std::FILE* err)
{
    // Without -o, the output path is the input path given the .exe extension by WithExtension.
    return Build(options, options.output.empty() ? WithExtension(options.input, ".exe") : options.output, out, err);
}

// --run: builds into the temporary folder, runs, and removes the program
// whatever the outcome, so repeated runs leave nothing behind.
int RunScript(const Options& options, std::FILE* err)
{
    // A fresh unpredictable name keeps separate runs from meeting on one file in the shared
    // temporary folder.
    const std::string program =
        JoinPath(TemporaryDirectory(), "pivral-run-" + UnpredictableHexText(8) + ".exe");
    const int built = Build(options, program, nullptr, err);
    // A failed build has already reported on err, so its code is passed on unchanged.
    if (built != kExitOk) return built;
    int exitCode = 0;
    std::string error;
    const bool ran = RunWindowsProgram(program, options.runArguments, &exitCode, &error);
    // The program is removed before ran is checked, so a program that failed to start is removed
    // as well.
    std::remove(program.c_str());
    if (!ran) return Fail(err, kExitFailure, "cannot run " + Quoted(options.input) + ": " + error);
    return exitCode;
}

int RunCheck(const Options& options, std::FILE* err)
{
    std::string script;
    std::string error;
    if (!ReadWholeFile(options.input, &script, &error))
        return Fail(err, kExitFailure, "cannot read script " + Quoted(options.input) + ": " + error);
    const ScriptCheck check = CheckScript(script);
    for (const Diagnostic& d : check.diagnostics) PrintLine(err, FormatDiagnostic(options.input, d));
    const std::string unkept = UnkeptSummary(check);
    if (!unkept.empty()) PrintLine(err, unkept);
    // Only errors change the exit code; a script with warnings alone still exits with kExitOk.
    return check.hasErrors() ? kExitScriptErrors : kExitOk;
}

int RunList(const Options& options, std::FILE* out, std::FILE* err)
{
    ArchiveListing listing;
    const pivral::ArchiveResult result = ListArchive(options.input, &listing);
    // A corrupt entry still allows the entries before it to be listed. That case prints the
    // listing and then fails, while any other result fails before printing anything.
    if (result != pivral::ArchiveOk && result != pivral::ArchiveCorruptEntry)
        return Fail(err, kExitFailure, "cannot list " + Quoted(options.input) + ": " + DescribeArchiveResult(result));
    std::fputs(FormatListing(listing).c_str(), out);
    if (result == pivral::ArchiveCorruptEntry)
        return Fail(err, kExitFailure,
                    "the entry after the last one listed is damaged; the list of " + Quoted(options.input) +
                        " ends there");
    return kExitOk;
}

int RunExtract(const Options& options, std::FILE* out, std::FILE* err)
{
    // The entry name arrives escaped on the command line. Both the lookup and the messages use the
    // unescaped form.
    const std::string entryName = UnescapeEntryName(options.entry);
    // This check runs before extraction, because writing the output would destroy the archive
    // being read.
    if (IsSameFile(options.input, options.output))
        return Fail(err, kExitUsage, "the output " + Quoted(options.output) + " would replace the input " +
                                         Quoted(options.input) + "; name another output with -o");
    const pivral::ArchiveResult result = ExtractEntry(options.input, entryName, options.output);
    if (result != pivral::ArchiveOk)
        return Fail(err, kExitFailure, "cannot extract " + Quoted(entryName) + " from " + Quoted(options.input) +
                                           ": " + DescribeArchiveResult(result));
    PrintLine(out, "pivralc: wrote " + Quoted(options.output));
    return kExitOk;
}

int RunMode(const Options& options, std::FILE* out, std::FILE* err)
{
    switch (options.mode) {
    case Mode::Help: std::fputs(UsageText(), out); return kExitOk;
    case Mode::Version: PrintLine(out, std::string("pivralc ") + PIVRAL_VERSION_TEXT); return kExitOk;
    case Mode::Check: return RunCheck(options, err);
    case Mode::List: return RunList(options, out, err);
    case Mode::Extract: return RunExtract(options, out, err);
    case Mode::Run: return RunScript(options, err);
    // Pack leaves the switch and falls to RunPack below, which also handles any mode not listed
    // here.
    case Mode::Pack: break;
    }
    return RunPack(options, out, err);
}

}  // namespace

int RunPivralc(const std::vector<std::string>& arguments, std::FILE* out, std::FILE* err)
{
    // A parse error exits with kExitUsage and a hint to try --help, before any file is read or
    // written.
    const ParsedCommandLine parsed = ParseCommandLine(arguments);
    if (!parsed.ok) {
        PrintLine(err, "pivralc: error: " + EscapeForDisplay(parsed.error));
        PrintLine(err, "Try 'pivralc --help'.");
        return kExitUsage;
    }
    try {
        // Only std::bad_alloc is caught here; any other exception leaves RunPivralc.
        return RunMode(parsed.options, out, err);
    } catch (const std::bad_alloc&) {
        // The unwinding has removed any temporary file by now.
        return Fail(err, kExitFailure, "out of memory; no output was written");
    }
}

}  // namespace pivralc
