#pragma once
// The naming rules of the file commands: splitting a path into its parts,
// and the names FileCopy gives its targets. Pure text work, no file access.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace pivral {

// The longest path the file commands build or accept. Anything longer is
// refused (the command reports failure) instead of being cut, because a cut
// path names some other file.
constexpr std::size_t kMaxFilePath = 263;
// The longest drive, directory, name or extension part.
constexpr std::size_t kMaxPathPart = 255;

struct PathParts {
    std::string drive;      // "C:" when the second character is a colon
    std::string directory;  // after the drive, up to and including the last \ or /
    std::string name;       // between the directory and the extension
    std::string extension;  // from the last dot of the final part on, dot included
};

// Nothing when a part would be longer than kMaxPathPart.
std::optional<PathParts> SplitPath(std::string_view path);

// A name part shaped by a pattern part: without a *, the pattern itself;
// otherwise the text before the first *, the whole part, then the text after
// the first * with further stars dropped ("old_*" and "report" give
// "old_report").
std::string ApplyNamePattern(std::string_view part, std::string_view pattern);

// The path a found file is copied to. A destination without * is the target
// of every file; otherwise the name and extension follow its pattern, and the
// found extension stays when the pattern gives none. Nothing when the target
// would be longer than kMaxFilePath.
std::optional<std::string> BuildCopyTarget(std::string_view foundName, std::string_view destination);

// A FileCopy operand as a search pattern: a path without a name part (a
// directory ending in \) gets "*.*". Nothing when too long.
std::optional<std::string> CompleteCopyPattern(std::string_view path);

// The overwrite parameters: on exactly when the first character is 1.
inline bool ReadOverwriteFlag(std::string_view text) { return !text.empty() && text[0] == '1'; }

}  // namespace pivral
