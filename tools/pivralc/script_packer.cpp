/*
 * Builds the output in a fixed chain of steps, each of which ends the build on failure. It reads
 * the script and checks it, then resolves every FileInstall name against the script's folder,
 * refuses an output that is one of the inputs, and reads the runner. Last, it writes the runner
 * bytes and then the archive to a temporary file that is renamed into place. Messages are
 * collected in the outcome instead of being printed, and the first step that fails decides the
 * status. Packer keeps what earlier steps read, such as the script text, check result, runner
 * bytes and file list, as members for later steps.
 */
#include "script_packer.h"

#include <cstdint>
#include <set>

#include "archive/archive_format.h"
#include "archive/archive_writer.h"
#include "archive/script_archive.h"
#include "display_text.h"
#include "file_io.h"
#include "file_paths.h"
#include "host_system.h"
#include "output_file.h"
#include "script_checker.h"

namespace pivralc {

namespace {

struct FileToInstall {
    std::string entryName;   // as the script's FileInstall line names it
    std::string sourcePath;  // where pivralc reads it
};

std::string Quoted(std::string_view text) { return "'" + EscapeForDisplay(text) + "'"; }

std::string ErrorLine(const std::string& text) { return "pivralc: error: " + text; }

// The second string of an entry is informational: the source file's base name.
std::string SecondStringFor(const std::string& path)
{
    std::string name = BaseNameOf(path);
    // An over-long base name is cut to the format's limit rather than failing the build.
    if (name.size() > pivral::archive_format::kMaxSecondString)
        name.resize(pivral::archive_format::kMaxSecondString);
    return name;
}

class Packer {
public:
    explicit Packer(const PackRequest& request) : request_(request) {}

    PackOutcome Run()
    {
        // The status is set only after Pack has filled the messages and entryCount, and Run hands
        // them over together by move.
        outcome_.status = Pack();
        return std::move(outcome_);
    }

private:
    PackStatus Pack()
    {
        std::string error;
        if (!ReadWholeFile(request_.scriptPath, &script_, &error)) {
            Say(ErrorLine("cannot read script " + Quoted(request_.scriptPath) + ": " + error));
            return PackStatus::Failed;
        }
        // Script problems stop the build before the output path or runner are looked at, so a
        // request that is wrong in several ways reports only the first failing step.
        if (!CheckScriptText()) return PackStatus::ScriptErrors;
        if (!FindInstalledFiles()) return PackStatus::ScriptErrors;
        if (!CheckOutputPath()) return PackStatus::BadRequest;
        if (!ReadRunner()) return PackStatus::Failed;
        return WriteOutput() ? PackStatus::Built : PackStatus::Failed;
    }

    void Say(std::string line) { outcome_.messages.push_back(std::move(line)); }

    void SayAt(int lineNumber, Severity severity, std::string text)
    {
        Say(FormatDiagnostic(request_.scriptPath, Diagnostic{lineNumber, severity, std::move(text)}));
    }

    bool CheckScriptText()
    {
        check_ = CheckScript(script_);
        for (const Diagnostic& d : check_.diagnostics) Say(FormatDiagnostic(request_.scriptPath, d));
        const std::string unkept = UnkeptSummary(check_);
        if (!unkept.empty()) Say(unkept);
        // With force, the errors above are still reported, but the build goes on.
        if (!check_.hasErrors() || request_.force) return true;
        Say(ErrorLine("the script has errors; nothing was built (--force builds anyway)"));
        return false;
    }

    // Each entry name once, in the order the script first names it; the
    // runner would find only the first of two equal names anyway.
    bool FindInstalledFiles()
    {
        const std::string scriptFolder = DirectoryOf(request_.scriptPath);
        std::set<std::string> seen;
        bool allFound = true;
        for (const InstalledFile& install : check_.installs) {
            // WriteArchive writes these two entries itself, so a FileInstall of either would add a
            // second entry of that name. Each such line is reported, and the loop goes on so that
            // all bad lines are reported in one run.
            if (install.entryName == kScriptEntryName || install.entryName == pivral::kRunOptionsEntryName) {
                SayAt(install.lineNumber, Severity::Error,
                      "'FileInstall' cannot name " + Quoted(install.entryName) +
                          ": that entry is the runner's own");
                allFound = false;
                continue;
            }
            // A repeated name is skipped without checking its source again, so only its first line
            // can be reported as unreadable.
            if (!seen.insert(install.entryName).second) continue;
            // The source is looked up relative to the script's folder, so the build does not
            // depend on the current directory.
            const std::string source = JoinPath(scriptFolder, HostPathFromScriptName(install.entryName));
            std::string error;
            if (!CanReadRegularFile(source, &error)) {
                SayAt(install.lineNumber, Severity::Error,
                      "cannot read " + Quoted(source) + ", the file 'FileInstall' names: " + error);
                allFound = false;
                continue;
            }
            files_.push_back(FileToInstall{install.entryName, source});
        }
        if (!allFound) Say(ErrorLine("files named by FileInstall are missing; nothing was built"));
        return allFound;
    }

    bool CheckOutputPath()
    {
        // Committing the temporary file would replace whichever input matched. The check runs
        // before the runner is read or anything is created.
        for (const std::string* input : {&request_.scriptPath, &request_.runnerPath}) {
            if (IsSameFile(*input, request_.outputPath)) {
                Say(ErrorLine("the output " + Quoted(request_.outputPath) + " would replace the input " +
                              Quoted(*input) + "; name another output with -o"));
                return false;
            }
        }
        return true;
    }

    bool ReadRunner()
    {
        std::string error;
        if (!ReadWholeFile(request_.runnerPath, &runner_, &error)) {
            Say(ErrorLine("cannot read runner " + Quoted(request_.runnerPath) + ": " + error));
            return false;
        }
        // Only the two-byte executable signature is checked. A file shorter than two bytes also
        // fails the compare.
        if (runner_.compare(0, 2, "MZ") != 0) {
            Say(ErrorLine("the runner " + Quoted(request_.runnerPath) + " is not a Windows executable"));
            return false;
        }
        // The runner is opened as an archive only to detect an earlier one for the warning. Its
        // bytes are still copied whole, so any old archive stays inside the output ahead of the
        // new one.
        pivral::PseudoRandom random;
        pivral::ScriptArchive existing(random);
        if (existing.Open(request_.runnerPath.c_str()) == pivral::ArchiveOk) {
            Say("pivralc: warning: the runner " + Quoted(request_.runnerPath) +
                " already carries an archive; the new archive follows it and takes its place");
        }
        return true;
    }

    bool WriteOutput()
    {
        // Only Commit renames the temporary file onto outputPath, so an early return leaves the
        // output path untouched.
        PendingOutput output(request_.outputPath);
        std::string error;
        if (!output.Create(&error)) {
            Say(ErrorLine("cannot create a temporary file beside " + Quoted(request_.outputPath) + ": " + error));
            return false;
        }
        // The runner bytes must be written before WriteArchive so that the archive follows them in
        // the file.
        if (!WriteWholeFile(output.writePath(), runner_, &error)) {
            Say(ErrorLine("cannot write " + Quoted(output.temporaryPath()) + ": " + error));
            return false;
        }
        if (!WriteArchive(output.writePath(), output.temporaryPath())) return false;
        output.MarkExecutable();
        if (!output.Commit(&error)) {
            Say(ErrorLine("cannot rename " + Quoted(output.temporaryPath()) + " to " +
                          Quoted(request_.outputPath) + ": " + error));
            return false;
        }
        return true;
    }

    // Writes through openPath; messages name shownPath.
    bool WriteArchive(const std::string& openPath, const std::string& shownPath)
    {
        pivral::ArchiveWriter writer;
        if (!Succeeded(writer.Begin(openPath.c_str(), kArchiveHeaderText), shownPath)) return false;
        // The script is always the first entry, followed by the run options if any are set, and
        // then the installed files in the order FindInstalledFiles kept. The same inputs therefore
        // give the same entry order.
        if (!AddEntry(writer, kScriptEntryName, SecondStringFor(request_.scriptPath), script_, shownPath))
            return false;
        const std::string runOptions = pivral::FormatRunOptions(request_.runOptions);
        // An empty formatted string means no run option is set, and then no options entry is
        // written.
        if (!runOptions.empty() &&
            !AddEntry(writer, pivral::kRunOptionsEntryName, std::string(), runOptions, shownPath))
            return false;
        // Each file was only checked for readability earlier and is read again here, so a file
        // that became unreadable since then fails the build with a read error.
        for (const FileToInstall& file : files_) {
            // One file in memory at a time: an entry is compressed whole.
            std::string content;
            std::string error;
            if (!ReadWholeFile(file.sourcePath, &content, &error)) {
                Say(ErrorLine("cannot read " + Quoted(file.sourcePath) + ": " + error));
                return false;
            }
            if (!AddEntry(writer, file.entryName, SecondStringFor(file.sourcePath), content, shownPath))
                return false;
        }
        // The temporary file is committed only when Finish succeeds.
        return Succeeded(writer.Finish(), shownPath);
    }

    bool AddEntry(pivral::ArchiveWriter& writer, const std::string& name, const std::string& secondString,
                  const std::string& content, const std::string& path)
    {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(content.data());
        const auto size = static_cast<std::uint32_t>(content.size());  // ReadWholeFile caps it
        if (!Succeeded(writer.AddEntry(name, secondString, bytes, size, pivral::EntryPacking::Smallest), path))
            return false;
        // Only entries the writer accepted are counted, so after a failure entryCount shows how
        // far the archive got.
        ++outcome_.entryCount;
        return true;
    }

    bool Succeeded(pivral::ArchiveResult result, const std::string& path)
    {
        if (result == pivral::ArchiveOk) return true;
        Say(ErrorLine("writing the archive to " + Quoted(path) + " failed: " +
                      pivral::ArchiveResultName(result)));
        return false;
    }

    // This is a reference, so the PackRequest must outlive the Packer. PackScript meets this by
    // using the Packer only within its own call.
    const PackRequest& request_;
    PackOutcome outcome_;
    std::string script_;
    std::string runner_;
    ScriptCheck check_;
    std::vector<FileToInstall> files_;
};

}  // namespace

PackOutcome PackScript(const PackRequest& request) { return Packer(request).Run(); }

}  // namespace pivralc
