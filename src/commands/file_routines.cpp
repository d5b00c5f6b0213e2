#include "commands/file_routines.h"

#include <optional>

#include "commands/file_paths.h"
#include "platform/platform_guards.h"

namespace pivral {

namespace {

// Runs visit(found) for each match of the pattern until it returns false;
// false when nothing matched.
template <typename Visit>
bool ForEachMatch(Platform& platform, const std::string& pattern, Visit visit)
{
    FileSearch search(platform, pattern);
    if (!search.Found()) return false;
    while (visit(search.Current()) && search.Next()) {
    }
    return true;
}

}  // namespace

bool FileExists(Platform& platform, const std::string& pattern)
{
    if (pattern.size() > kMaxFilePath) return false;
    return ForEachMatch(platform, pattern, [](const FoundFile&) { return false; });
}

bool DeleteFiles(Platform& platform, const std::string& pattern)
{
    if (pattern.size() > kMaxFilePath) return false;
    const std::optional<PathParts> parts = SplitPath(pattern);
    if (!parts) return false;
    bool fileMet = false;
    bool failed = false;
    ForEachMatch(platform, pattern, [&](const FoundFile& found) {
        if (found.isDirectory) return true;
        fileMet = true;
        const std::string path = parts->drive + parts->directory + found.name;
        failed = path.size() > kMaxFilePath || !platform.DeleteFile(path);
        return !failed;
    });
    return fileMet && !failed;
}

bool CreateDirectories(Platform& platform, const std::string& path)
{
    if (path.size() > kMaxFilePath) return false;
    // Leading dots and the backslashes after them ("..\", ".\", "\") are
    // where the path starts from, never a step of their own.
    std::size_t start = path.find_first_not_of('.');
    start = start == std::string::npos ? path.size() : path.find_first_not_of('\\', start);
    if (start == std::string::npos) start = path.size();
    std::string prefix = path.substr(0, start);
    while (start < path.size()) {
        std::size_t end = path.find('\\', start);
        if (end == std::string::npos) end = path.size();
        // An empty step (a doubled or trailing backslash) adds nothing to
        // test: testing "D:\a\" again would fail on a directory that exists.
        if (end > start) {
            prefix.append(path, start, end - start);
            const bool bareDrive = prefix.size() == 2 && prefix[1] == ':';
            if (!bareDrive && !FileExists(platform, prefix) && !platform.CreateDirectory(prefix)) return false;
        }
        if (end < path.size()) prefix += '\\';
        start = end + 1;
    }
    return true;
}

namespace {

// A name for a new file in the target's folder. The file is created with
// CREATE_NEW, so a name already taken (by anything, a planted link too) is
// simply passed over for the next one.
std::string TemporaryName(const std::string& target, int attempt)
{
    const std::size_t slash = target.find_last_of("\\/:");
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    return folder + "~pvl" + std::to_string(attempt) + ".tmp";
}

constexpr int kTemporaryNameAttempts = 100;

// Replaces a file's content in one step: the new content goes to a new file
// beside it, which then takes the old one's place. Writing in place would
// lose the old content when the disk fills halfway. `makeNew` creates the
// new file at the name it is given, failing if the name is taken.
template <typename MakeNew>
bool ReplaceFile(Platform& platform, const std::string& target, MakeNew makeNew)
{
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        const std::string temporary = TemporaryName(target, attempt);
        if (temporary.size() > kMaxFilePath) return false;
        const NewFileResult made = makeNew(temporary);
        if (made == NewFileResult::AlreadyExists) continue;
        if (made == NewFileResult::Failed) return false;
        if (platform.MoveFile(temporary, target, true)) return true;
        platform.DeleteFile(temporary);
        return false;
    }
    return false;
}

NewFileResult CopyToNewFile(Platform& platform, const std::string& source, const std::string& target)
{
    if (platform.CopyFile(source, target, true)) return NewFileResult::Written;
    return FileExists(platform, target) ? NewFileResult::AlreadyExists : NewFileResult::Failed;
}

bool CopyOneFile(Platform& platform, const std::string& source, const std::string& target, bool overwrite)
{
    if (overwrite) {
        return ReplaceFile(platform, target,
                           [&](const std::string& temporary) { return CopyToNewFile(platform, source, temporary); });
    }
    // An existing target is passed over, as the system found it when it
    // created the file: no other program can slip one in between.
    return CopyToNewFile(platform, source, target) != NewFileResult::Failed;
}

}  // namespace

bool WriteFileContent(Platform& platform, const std::string& path, const std::uint8_t* bytes, std::size_t size,
                      bool overwrite)
{
    if (!overwrite) return platform.WriteNewFile(path, bytes, size) == NewFileResult::Written;
    return ReplaceFile(platform, path,
                       [&](const std::string& temporary) { return platform.WriteNewFile(temporary, bytes, size); });
}

bool CopyFiles(Platform& platform, const std::string& source, const std::string& destination, bool overwrite)
{
    const std::optional<std::string> from = CompleteCopyPattern(source);
    const std::optional<std::string> to = CompleteCopyPattern(destination);
    if (!from || !to) return false;
    const std::optional<PathParts> fromParts = SplitPath(*from);
    bool failed = false;
    ForEachMatch(platform, *from, [&](const FoundFile& found) {
        if (found.isDirectory) return true;
        const std::optional<std::string> target = BuildCopyTarget(found.name, *to);
        const std::string sourcePath = fromParts->drive + fromParts->directory + found.name;
        if (!target || sourcePath.size() > kMaxFilePath) {
            failed = true;
        } else {
            failed = !CopyOneFile(platform, sourcePath, *target, overwrite);
        }
        return !failed;
    });
    return !failed;
}

}  // namespace pivral
