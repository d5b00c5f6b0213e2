/*
 * Splits a path into drive, directory, name and extension, and builds FileCopy's search patterns
 * and target names from those parts. SplitPath feeds both BuildCopyTarget and CompleteCopyPattern,
 * while ApplyNamePattern shapes each name and extension. A result longer than the limits comes
 * back empty.
 */
#include "commands/file_paths.h"

namespace pivral {

std::optional<PathParts> SplitPath(std::string_view path)
{
    PathParts parts;
    if (path.size() >= 2 && path[1] == ':') {
        parts.drive = std::string(path.substr(0, 2));
        path.remove_prefix(2);
    }
    const std::size_t lastSeparator = path.find_last_of("\\/");
    if (lastSeparator != std::string_view::npos) {
        parts.directory = std::string(path.substr(0, lastSeparator + 1));
        path.remove_prefix(lastSeparator + 1);
    }
    // The dot is looked for only in the final part, so "a.b\c" has no extension.
    const std::size_t dot = path.rfind('.');
    if (dot != std::string_view::npos) {
        parts.extension = std::string(path.substr(dot));
        path = path.substr(0, dot);
    }
    parts.name = std::string(path);
    // Lengths are checked only after the whole split, so an overlong part fails the whole path.
    for (const std::string* part : {&parts.drive, &parts.directory, &parts.name, &parts.extension}) {
        if (part->size() > kMaxPathPart) return std::nullopt;
    }
    return parts;
}

std::string ApplyNamePattern(std::string_view part, std::string_view pattern)
{
    const std::size_t star = pattern.find('*');
    if (star == std::string_view::npos) return std::string(pattern);
    std::string result(pattern.substr(0, star));
    result += part;
    for (char c : pattern.substr(star + 1)) {
        if (c != '*') result += c;
    }
    return result;
}

namespace {
std::string WithoutLeadingDot(const std::string& extension)
{
    // A non-empty extension from SplitPath always begins with its dot, so dropping one character
    // removes exactly that dot.
    return extension.empty() ? extension : extension.substr(1);
}
}  // namespace

std::optional<std::string> BuildCopyTarget(std::string_view foundName, std::string_view destination)
{
    if (destination.find('*') == std::string_view::npos) {
        if (destination.size() > kMaxFilePath) return std::nullopt;
        return std::string(destination);
    }
    // Example: "report.txt" copied to "D:\old_*.*" splits the pattern into "old_*" and ".*", so
    // the name becomes "old_report", "*" on "txt" gives "txt", and the target is
    // "D:\old_report.txt".
    const std::optional<PathParts> found = SplitPath(foundName);
    const std::optional<PathParts> pattern = SplitPath(destination);
    if (!found || !pattern) return std::nullopt;
    const std::string foundExtension = WithoutLeadingDot(found->extension);
    const std::string extension = ApplyNamePattern(foundExtension, WithoutLeadingDot(pattern->extension));
    std::string target = pattern->drive + pattern->directory + ApplyNamePattern(found->name, pattern->name);
    if (!extension.empty()) target += "." + extension;
    else if (!foundExtension.empty()) target += "." + foundExtension;
    if (target.size() > kMaxFilePath) return std::nullopt;
    return target;
}

std::optional<std::string> CompleteCopyPattern(std::string_view path)
{
    std::optional<PathParts> parts = SplitPath(path);
    if (!parts) return std::nullopt;
    // "C:\dir\" becomes "C:\dir\*.*"; an extension on a nameless path such as "C:\dir\.txt" is
    // replaced too.
    if (parts->name.empty()) {
        parts->name = "*";
        parts->extension = ".*";
    }
    std::string completed = parts->drive + parts->directory + parts->name + parts->extension;
    if (completed.size() > kMaxFilePath) return std::nullopt;
    return completed;
}

}  // namespace pivral
