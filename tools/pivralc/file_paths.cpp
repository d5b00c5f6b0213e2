/*
 * Splits, joins and rewrites path text without touching the file system. NameStart finds where the
 * last component begins, and DirectoryOf, BaseNameOf and WithExtension cut the text at that point.
 * Which characters count as separators depends on the build, so the same text can split
 * differently on Windows and Linux.
 */
#include "file_paths.h"

namespace pivralc {

namespace {

bool IsSeparator(char c)
{
#ifdef _WIN32
    return c == '/' || c == '\\' || c == ':';
#else
    return c == '/';
#endif
}

// Returns the index just past the last separator, or 0 when there is none; for "a/b.txt" that is
// 2.
std::size_t NameStart(std::string_view path)
{
    std::size_t start = path.size();
    while (start > 0 && !IsSeparator(path[start - 1])) --start;
    return start;
}

}  // namespace

std::string DirectoryOf(std::string_view path)
{
    const std::size_t start = NameStart(path);
    if (start == 0) return std::string();
    // A name right after a single leading separator, as in "/x", keeps the root "/" instead of
    // giving "".
    if (start == 1) return std::string(path.substr(0, 1));  // the root
#ifdef _WIN32
    // "C:name" keeps "C:" with its colon, because dropping the colon would leave a bare name.
    if (path[start - 1] == ':') return std::string(path.substr(0, start));  // "C:name"
#endif
    return std::string(path.substr(0, start - 1));
}

std::string BaseNameOf(std::string_view path) { return std::string(path.substr(NameStart(path))); }

bool IsAbsolutePath(std::string_view path)
{
#ifdef _WIN32
    return (!path.empty() && (path[0] == '/' || path[0] == '\\')) || (path.size() >= 2 && path[1] == ':');
#else
    return !path.empty() && path[0] == '/';
#endif
}

std::string JoinPath(std::string_view directory, std::string_view name)
{
    if (directory.empty() || IsAbsolutePath(name)) return std::string(name);
    std::string joined(directory);
    if (!IsSeparator(joined.back())) joined += '/';
    joined += name;
    return joined;
}

std::string WithExtension(std::string_view path, std::string_view extension)
{
    const std::size_t start = NameStart(path);
    const std::size_t dot = path.rfind('.');
    // A leading dot names a hidden file, not an extension.
    const std::size_t end = (dot != std::string_view::npos && dot > start) ? dot : path.size();
    return std::string(path.substr(0, end)) + std::string(extension);
}

std::string HostPathFromScriptName(std::string_view name)
{
    std::string path(name);
#ifndef _WIN32
    for (char& c : path) {
        if (c == '\\') c = '/';
    }
#endif
    return path;
}

}  // namespace pivralc
