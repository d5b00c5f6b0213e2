// FILEINSTALL: copies a file that was packed into the runner's own archive
// out to disk. The archive is opened on the runner's executable for this one
// command and closed again; reading it reseeds the program's generator, so
// RANDOM goes on from where the reader leaves it.
//
// The entry is extracted into memory and written through the platform, not
// straight to disk by the archive reader: the destination then lives in the
// same file system that IFEXIST and the other file commands see (on the
// simulated desktop, its in-memory tree). The cost is holding one installed
// file in memory while it is written.
#include "archive/script_archive.h"
#include "commands/command_entries.h"
#include "commands/file_paths.h"
#include "commands/file_routines.h"
#include "core/interpreter.h"
#include "core/variables.h"

namespace pivral {

namespace {

bool InstallFile(Interpreter& in, const std::string& entry, const std::string& destination, bool overwrite)
{
    const std::string self = in.platform.GetModuleFileName();
    if (self.empty()) return false;
    ScriptArchive archive(in.random);
    bool installed = false;
    if (archive.Open(self.c_str()) == ArchiveOk && destination.size() <= kMaxFilePath &&
        (overwrite || !FileExists(in.platform, destination))) {
        ExtractedContent content;
        installed = archive.ExtractToMemory(entry, &content) == ArchiveOk &&
                    WriteFileContent(in.platform, destination, content.bytes.get(), content.size, overwrite);
    }
    archive.Close();
    return installed;
}

}  // namespace

void FileInstallCommand(CommandCall& call)
{
    const std::string entry = call.NextParameter();
    const std::string destination = call.NextParameter();
    const bool overwrite = ReadOverwriteFlag(call.LastParameter());
    SetErrorLevel(call.interpreter, InstallFile(call.interpreter, entry, destination, overwrite) ? 0 : 1);
}

}  // namespace pivral
