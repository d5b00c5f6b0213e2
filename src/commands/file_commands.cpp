// The file and directory commands. None of them stops the script: each
// reports success (0) or failure (1) in ERRORLEVEL, except IFEXIST and
// IFNOTEXIST, which guard the rest of their line and leave it alone.
#include <algorithm>

#include "base/text.h"
#include "commands/command_entries.h"
#include "commands/file_paths.h"
#include "commands/file_routines.h"
#include "core/interpreter.h"
#include "core/variables.h"

namespace pivral {

namespace {

// One read of FILEREADLINE takes at most this many characters, so a longer
// line counts as several lines.
constexpr std::size_t kMaxLineRead = 16382;

void ReportOutcome(Interpreter& in, bool succeeded) { SetErrorLevel(in, succeeded ? 0 : 1); }

// Reads lines 1 to lineNumber; false when the file ends first.
bool ReadToLine(Platform& platform, TextFileHandle file, std::int32_t lineNumber, std::string& text)
{
    if (lineNumber < 1) return false;
    for (std::int32_t i = 0; i < lineNumber; ++i) {
        if (!platform.ReadTextLine(file, kMaxLineRead, text)) return false;
    }
    return true;
}

}  // namespace

void IfExistCommand(CommandCall& call)
{
    const bool exists = FileExists(call.interpreter.platform, call.NextParameter());
    const bool condition = call.id == CommandId::IfExist ? exists : !exists;
    if (condition) DispatchCommand(call.interpreter, call.line, call.position);
}

void FileReadLineCommand(CommandCall& call)
{
    Interpreter& in = call.interpreter;
    const std::string variable = call.NextParameter();
    const std::string fileName = call.NextParameter();
    const std::int32_t lineNumber = ReadNumber(call.LastParameter());
    const TextFileHandle file =
        fileName.size() > kMaxFilePath ? kNoTextFile : in.platform.OpenTextFileForReading(fileName);
    if (file == kNoTextFile) {
        ReportOutcome(in, false);
        return;
    }
    std::string text;
    const bool read = ReadToLine(in.platform, file, lineNumber, text);
    in.platform.CloseTextFile(file);
    if (!read) {
        ReportOutcome(in, false);
        return;
    }
    text.erase(std::min(text.find('\n'), text.size()));
    SetVariable(in, variable, text);
    ReportOutcome(in, true);
}

// The text is written as it is: a line break comes only from a \n in it.
// Once the file is open the append counts as done, as on a full disk the
// write's own failure is not seen.
void FileAppendCommand(CommandCall& call)
{
    Interpreter& in = call.interpreter;
    const std::string text = call.NextParameter();
    const std::string fileName = call.LastParameter();
    ReportOutcome(in, fileName.size() <= kMaxFilePath && in.platform.AppendText(fileName, text));
}

void FileDeleteCommand(CommandCall& call)
{
    ReportOutcome(call.interpreter, DeleteFiles(call.interpreter.platform, call.LastParameter()));
}

void FileCreateDirCommand(CommandCall& call)
{
    ReportOutcome(call.interpreter, CreateDirectories(call.interpreter.platform, call.LastParameter()));
}

// Only an empty directory goes; nothing is removed recursively.
void FileRemoveDirCommand(CommandCall& call)
{
    const std::string path = call.LastParameter();
    ReportOutcome(call.interpreter, path.size() <= kMaxFilePath && call.interpreter.platform.RemoveDirectory(path));
}

void FileCopyCommand(CommandCall& call)
{
    const std::string source = call.NextParameter();
    const std::string destination = call.NextParameter();
    const bool overwrite = ReadOverwriteFlag(call.LastParameter());
    ReportOutcome(call.interpreter, CopyFiles(call.interpreter.platform, source, destination, overwrite));
}

}  // namespace pivral
