#pragma once
// The file system of the simulated desktop: an in-memory tree of directories
// and files with scripted contents, so tests and pivral-sim never touch the
// real disk. It follows the Windows rules the file commands rely on: names
// ignore letter case, '\' and '/' both separate, relative paths start at the
// current directory, a path of 260 characters or more is refused (MAX_PATH),
// a directory must exist before anything is made in it, and only an empty
// directory can be removed. Text files are read and appended in text mode.
//
// The one real file it knows is the runner's own module path: the archive
// reader opens the runner's file directly, so a test that packs an archive
// on the host names it here.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace pivral {

// One open-file dialog as the script showed it, and how it was answered.
struct SimFileDialog {
    std::int64_t time = 0;
    WindowHandle owner = kNoWindow;
    std::string initialDirectory;
    std::string title;
    unsigned flags = 0;
    bool chosen = false;  // false: cancelled or failed
    std::string path;     // the full path chosen
};

class SimFiles {
public:
    // Windows' MAX_PATH: a path must be shorter than this.
    static constexpr std::size_t kMaxPath = 260;

    std::string currentDirectory = "C:\\";
    // A real host file standing for the runner's executable; empty: unknown.
    std::string modulePath;
    std::vector<SimFileDialog> dialogs;
    // A nearly full disk: the most bytes one file can hold. A write beyond
    // it fails as a full disk does: a new file is removed again, a copy over
    // an existing file leaves neither the old nor the new content, and an
    // append keeps what fits without saying so.
    std::optional<std::size_t> fileSpace;

    // --- Building the tree: missing parent directories are made as well.
    void AddFile(std::string_view path, std::string_view bytes, bool readOnly = false);
    void AddDirectory(std::string_view path);

    // --- Looking at it.
    bool Exists(std::string_view path) const;
    bool IsDirectory(std::string_view path) const;
    // The raw bytes of a file; nothing for a directory or a missing file.
    std::optional<std::string> Contents(std::string_view path) const;
    // Searches and text files not closed yet: the commands must close all.
    std::size_t OpenSearches() const { return searches_.size(); }
    std::size_t OpenTextFiles() const { return textFiles_.size(); }
    // The full path a path names (original letter case kept); nothing when
    // it is too long or malformed.
    std::optional<std::string> FullPath(std::string_view path) const;

    // --- The operations behind the Platform calls.
    FileSearchHandle FindFirst(std::string_view pattern, FoundFile& found);
    bool FindNext(FileSearchHandle search, FoundFile& found);
    void FindClose(FileSearchHandle search);
    bool Delete(std::string_view path);
    bool CreateDirectory(std::string_view path);
    bool RemoveDirectory(std::string_view path);
    bool Copy(std::string_view source, std::string_view target, bool failIfExists);
    NewFileResult WriteNew(std::string_view path, std::string_view bytes);
    bool Move(std::string_view from, std::string_view to, bool replaceExisting);
    TextFileHandle OpenText(std::string_view path);
    bool ReadLine(TextFileHandle file, std::size_t maxCharacters, std::string& line);
    void CloseText(TextFileHandle file);
    bool Append(std::string_view path, std::string_view text);

private:
    struct Node {
        std::string fullPath;  // as first created, letter case kept
        bool isDirectory = false;
        bool readOnly = false;
        std::string bytes;
    };
    struct Search {
        std::vector<FoundFile> matches;
        std::size_t next = 0;
    };
    struct TextFile {
        std::string text;  // already translated from text mode
        std::size_t position = 0;
    };

    const Node* Find(std::string_view path) const;
    Node* Find(std::string_view path);
    bool ParentIsDirectory(const std::string& fullPath) const;
    // A node that a write may create or replace: a file, not read-only, in
    // an existing directory, with a valid name.
    Node* WritableFile(std::string_view path);
    bool Fits(std::size_t size) const { return !fileSpace || size <= *fileSpace; }

    std::map<std::string, Node> nodes_;  // by folded full path
    std::map<FileSearchHandle, Search> searches_;
    std::map<TextFileHandle, TextFile> textFiles_;
    std::uintptr_t nextHandle_ = 0x5000;
};

}  // namespace pivral
