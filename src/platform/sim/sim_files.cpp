// The simulated file system, and the Platform file calls and open-file
// dialog of the simulated desktop that stand on it.
#include "platform/sim/sim_files.h"

#include <algorithm>
#include <cstring>

#include "base/text.h"
#include "platform/sim/sim_platform.h"

namespace pivral {

namespace {

// Nodes are keyed by the upper-cased full path, so "c:\Data\a.txt" and "C:\DATA\A.TXT" find the
// same node.
std::string KeyOf(std::string_view fullPath) { return UpperAscii(fullPath); }

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Characters Windows refuses in a file name.
bool ValidName(std::string_view name)
{
    // An empty part is no name, so a path whose last part is empty cannot be created.
    if (name.empty()) return false;
    for (char c : name) {
        // Control characters below 0x20 are refused as well as the listed ones.
        if (static_cast<unsigned char>(c) < 0x20 || std::strchr("<>:\"|?*", c) != nullptr) return false;
    }
    return true;
}

// * and ? as the file search matches them, ignoring letter case; "*.*"
// matches every name, with or without a dot.
bool MatchesPattern(std::string_view name, std::string_view pattern)
{
    // Without this shortcut the dot in the pattern would have to match a dot in the name, so
    // "README" would fail.
    if (pattern == "*.*") return true;
    // Greedy matching with backtracking to the last '*': starP is where that star stands in the
    // pattern, starN the name position it currently covers up to. For "ab.txt" against "*.txt" the
    // star first covers nothing, then one and then two characters, and the rest matches.
    std::size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        // '?' takes any one character, a dot included.
        if (p < pattern.size() && (pattern[p] == '?' || FoldAscii(pattern[p]) == FoldAscii(name[n]))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            // A star first tries to cover nothing; the pattern moves past it and the name stays.
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            // On a mismatch the last star covers one more character of the name, and matching
            // resumes after it.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

// Windows drops one trailing dot from each part of a path, and every
// trailing dot and blank from the last part when the path does not end in a
// separator: "a.txt." names a.txt. Parts of three dots or more are names.
void TrimAsWindowsDoes(std::vector<std::string>& parts, bool trimLast)
{
    // Parts made only of dots are left alone; "." and ".." never get here from FullPath, so only
    // "..." and longer remain.
    for (std::string& part : parts) {
        if (part.find_first_not_of('.') == std::string::npos) continue;
        // One dot goes from each part: "dir.." becomes "dir.".
        if (part.back() == '.') part.pop_back();
    }
    if (trimLast && !parts.empty() && parts.back().find_first_not_of('.') != std::string::npos) {
        // When the last part has only dots and blanks after its first non-dot, find_last_not_of
        // gives npos and npos + 1 wraps to 0, so the whole part is erased: ". ." becomes "".
        const std::size_t kept = parts.back().find_last_not_of(". ");
        parts.back().erase(kept + 1);
    }
    // Parts the trimming emptied are removed.
    parts.erase(std::remove(parts.begin(), parts.end(), std::string()), parts.end());
}

// With no backslash, rfind gives npos and npos + 1 is 0, so the whole string comes back.
std::string LastPart(const std::string& fullPath) { return fullPath.substr(fullPath.rfind('\\') + 1); }

// For "C:\a" this gives "C:", a drive root, which ParentIsDirectory and AddDirectory treat as
// always there.
std::string ParentOf(const std::string& fullPath) { return fullPath.substr(0, fullPath.rfind('\\')); }

// Reading in text mode: CR LF becomes LF, and a byte 0x1A ends the text.
std::string FromTextMode(const std::string& bytes)
{
    std::string text;
    // A lone CR is kept. Of a CR LF pair the CR is skipped here and the LF copied on the next
    // turn.
    for (std::size_t i = 0; i < bytes.size() && bytes[i] != '\x1A'; ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
        text += bytes[i];
    }
    return text;
}

std::string ToTextMode(std::string_view text)
{
    // Each LF becomes CR LF; no other byte changes.
    std::string bytes;
    for (char c : text) {
        if (c == '\n') bytes += '\r';
        bytes += c;
    }
    return bytes;
}

}  // namespace

std::optional<std::string> SimFiles::FullPath(std::string_view path) const
{
    // The length is checked on the input here and again on the result, since joining the current
    // directory can make it longer.
    if (path.empty() || path.size() >= kMaxPath) return std::nullopt;
    std::string drive;
    std::string rest;
    // A drive-qualified path, even "D:x", is resolved from that drive's root.
    if (path.size() >= 2 && path[1] == ':') {
        drive = std::string(path.substr(0, 2));
        rest = std::string(path.substr(2));
    } else if (IsSeparator(path[0])) {
        // A rooted path without a drive takes the drive of the current directory.
        drive = currentDirectory.substr(0, 2);
        rest = std::string(path);
    } else {
        drive = currentDirectory.substr(0, 2);
        // A relative path is joined to the current directory: with "C:\work" and "..\b.txt", rest
        // is "\work\..\b.txt", which resolves to "C:\b.txt".
        rest = currentDirectory.substr(2) + "\\" + std::string(path);
    }
    std::vector<std::string> parts;
    std::string part;
    const auto flush = [&] {
        if (part == "..") {
            // ".." at the root is dropped, so "C:\..\a" is "C:\a".
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        part.clear();
    };
    for (char c : rest) {
        if (IsSeparator(c)) flush();
        else part += c;
    }
    flush();
    // Only a path that does not end in a separator gets its last part fully trimmed.
    TrimAsWindowsDoes(parts, !rest.empty() && !IsSeparator(rest.back()));
    std::string full = drive;
    // The result never ends in a separator, and a drive root is just "C:"; a size of 2 is how the
    // code here knows a root.
    for (const std::string& p : parts) full += "\\" + p;
    if (full.size() >= kMaxPath) return std::nullopt;
    return full;
}

// A drive root has no node, so Find gives nullptr for it as well as for a malformed or missing
// path.
const SimFiles::Node* SimFiles::Find(std::string_view path) const
{
    const std::optional<std::string> full = FullPath(path);
    if (!full) return nullptr;
    const auto it = nodes_.find(KeyOf(*full));
    return it == nodes_.end() ? nullptr : &it->second;
}

SimFiles::Node* SimFiles::Find(std::string_view path)
{
    // The lookup is shared with the const overload; only the constness of the result differs.
    return const_cast<Node*>(static_cast<const SimFiles&>(*this).Find(path));
}

// A drive root ("C:") always exists.
bool SimFiles::ParentIsDirectory(const std::string& fullPath) const
{
    const std::string parent = ParentOf(fullPath);
    if (parent.size() == 2) return true;
    const auto it = nodes_.find(KeyOf(parent));
    return it != nodes_.end() && it->second.isDirectory;
}

void SimFiles::AddDirectory(std::string_view path)
{
    const std::optional<std::string> full = FullPath(path);
    // Recursion stops at the drive root. An existing node here, a file too, becomes a directory
    // and takes this letter case.
    if (!full || full->size() == 2) return;
    AddDirectory(ParentOf(*full));
    Node& node = nodes_[KeyOf(*full)];
    node.fullPath = *full;
    node.isDirectory = true;
}

void SimFiles::AddFile(std::string_view path, std::string_view bytes, bool readOnly)
{
    const std::optional<std::string> full = FullPath(path);
    if (!full || full->size() == 2) return;
    AddDirectory(ParentOf(*full));
    // An existing node is replaced. Neither the name rules nor fileSpace are checked, so tests can
    // build any tree.
    nodes_[KeyOf(*full)] = Node{*full, false, readOnly, std::string(bytes)};
}

bool SimFiles::Exists(std::string_view path) const
{
    const std::optional<std::string> full = FullPath(path);
    // Callers can test the root, which has no node, and get true.
    return full && (full->size() == 2 || nodes_.count(KeyOf(*full)) != 0);
}

bool SimFiles::IsDirectory(std::string_view path) const
{
    const std::optional<std::string> full = FullPath(path);
    if (full && full->size() == 2) return true;
    const Node* node = Find(path);
    return node && node->isDirectory;
}

std::optional<std::string> SimFiles::Contents(std::string_view path) const
{
    const Node* node = Find(path);
    if (!node || node->isDirectory) return std::nullopt;
    return node->bytes;
}

FileSearchHandle SimFiles::FindFirst(std::string_view pattern, FoundFile& found)
{
    // The pattern is cut after its last separator or after "X:": "C:\data\*.txt" gives directory
    // "C:\data\" and name "*.txt", and "D:*.log" gives "D:" and "*.log".
    std::size_t cut = pattern.size();
    while (cut > 0 && !IsSeparator(pattern[cut - 1]) && !(cut == 2 && pattern[1] == ':')) --cut;
    std::string namePattern(pattern.substr(cut));
    // A plain name is a path's last part: trailing dots and blanks go.
    if (namePattern.find_first_of("*?") == std::string::npos) {
        std::vector<std::string> parts{namePattern};
        TrimAsWindowsDoes(parts, true);
        namePattern = parts.empty() ? std::string() : parts.front();
    }
    // A pattern ending in a separator has no name and finds nothing.
    if (namePattern.empty()) return kNoFileSearch;
    std::string directory(pattern.substr(0, cut));
    if (directory.empty()) directory = currentDirectory;
    else if (directory.size() == 2 && directory[1] == ':') directory += '\\';
    // A missing directory, or a file, finds nothing.
    if (!IsDirectory(directory)) return kNoFileSearch;
    // The folded directory plus a separator; for a root this is "C:\", three characters, which the
    // test below uses.
    const std::string prefix = KeyOf(*FullPath(directory)) + "\\";

    Search search;
    // Every folder but a drive's root lists itself and its parent first.
    if (prefix.size() > 3) {
        for (const char* dots : {".", ".."}) {
            // "." and ".." are listed as directories and filtered like names: "*" lists them,
            // "*.txt" does not.
            if (MatchesPattern(dots, namePattern)) search.matches.push_back({dots, true});
        }
    }
    for (const auto& [key, node] : nodes_) {
        // Only direct children pass: the key starts with the prefix and has no further separator
        // after it.
        if (key.compare(0, prefix.size(), prefix) != 0 || key.find('\\', prefix.size()) != std::string::npos)
            continue;
        // The name is taken from the stored path, so the letter case it was created with is
        // reported.
        const std::string name = LastPart(node.fullPath);
        if (MatchesPattern(name, namePattern)) search.matches.push_back({name, node.isDirectory});
    }
    // When nothing matches no search is opened, so there is nothing to close.
    if (search.matches.empty()) return kNoFileSearch;
    found = search.matches[0];
    search.next = 1;
    // Searches and text files draw from one counter, so a handle is never in both maps.
    const FileSearchHandle handle = nextHandle_++;
    searches_[handle] = std::move(search);
    return handle;
}

bool SimFiles::FindNext(FileSearchHandle handle, FoundFile& found)
{
    const auto it = searches_.find(handle);
    // An unknown or used-up search gives false; it stays open until FindClose.
    if (it == searches_.end() || it->second.next >= it->second.matches.size()) return false;
    found = it->second.matches[it->second.next++];
    return true;
}

void SimFiles::FindClose(FileSearchHandle handle) { searches_.erase(handle); }

bool SimFiles::Delete(std::string_view path)
{
    const Node* node = Find(path);
    // Read-only files and directories are refused.
    if (!node || node->isDirectory || node->readOnly) return false;
    nodes_.erase(KeyOf(node->fullPath));
    return true;
}

bool SimFiles::CreateDirectory(std::string_view path)
{
    const std::optional<std::string> full = FullPath(path);
    // Any existing node at the path, file or directory, makes this fail, and so does the drive
    // root.
    if (!full || full->size() == 2 || nodes_.count(KeyOf(*full)) != 0) return false;
    // Unlike AddDirectory, the parent must already be a directory; none are made.
    if (!ValidName(LastPart(*full)) || !ParentIsDirectory(*full)) return false;
    nodes_[KeyOf(*full)] = Node{*full, true, false, std::string()};
    return true;
}

bool SimFiles::RemoveDirectory(std::string_view path)
{
    const Node* node = Find(path);
    if (!node || !node->isDirectory) return false;
    const std::string prefix = KeyOf(node->fullPath) + "\\";
    // The key that follows the directory's in map order is checked: if it begins with the
    // directory and a separator, the directory still holds something and stays.
    const auto after = nodes_.upper_bound(KeyOf(node->fullPath));
    if (after != nodes_.end() && after->first.compare(0, prefix.size(), prefix) == 0) return false;
    nodes_.erase(KeyOf(node->fullPath));
    return true;
}

SimFiles::Node* SimFiles::WritableFile(std::string_view path)
{
    const std::optional<std::string> full = FullPath(path);
    // The name rules and the parent are checked on every write, before any node is looked up or
    // made.
    if (!full || full->size() == 2 || !ValidName(LastPart(*full)) || !ParentIsDirectory(*full)) return nullptr;
    const auto it = nodes_.find(KeyOf(*full));
    // An existing file is handed back with its old bytes for the caller to overwrite.
    if (it != nodes_.end()) return it->second.isDirectory || it->second.readOnly ? nullptr : &it->second;
    // A new node starts as an empty, writable file; callers that then fail on space erase it
    // again.
    Node& node = nodes_[KeyOf(*full)];
    node.fullPath = *full;
    return &node;
}

bool SimFiles::Copy(std::string_view source, std::string_view target, bool failIfExists)
{
    const Node* from = Find(source);
    if (!from || from->isDirectory) return false;
    // With failIfExists set, any node at the target stops the copy, a directory too.
    if (failIfExists && Find(target)) return false;
    const std::string bytes = from->bytes;  // the target may be the source itself
    Node* to = WritableFile(target);
    if (!to) return false;
    // The target is erased even when it was an existing file: with fileSpace 10, copying 12 bytes
    // over a 5-byte file leaves no target at all.
    if (!Fits(bytes.size())) {
        nodes_.erase(KeyOf(to->fullPath));
        return false;
    }
    to->bytes = bytes;
    return true;
}

NewFileResult SimFiles::WriteNew(std::string_view path, std::string_view bytes)
{
    // Any node at the path, a directory too, counts as already existing.
    if (Find(path)) return NewFileResult::AlreadyExists;
    Node* node = WritableFile(path);
    if (!node) return NewFileResult::Failed;
    if (!Fits(bytes.size())) {
        nodes_.erase(KeyOf(node->fullPath));
        return NewFileResult::Failed;
    }
    node->bytes = std::string(bytes);
    return NewFileResult::Written;
}

bool SimFiles::Move(std::string_view from, std::string_view to, bool replaceExisting)
{
    const Node* source = Find(from);
    if (!source || source->isDirectory) return false;
    // A directory at the target also counts as existing; with replaceExisting set it is then
    // refused by WritableFile.
    if (Find(to) && !replaceExisting) return false;
    const std::string bytes = source->bytes;
    Node* target = WritableFile(to);
    if (!target) return false;
    // Moving a file onto itself, perhaps under another letter case, succeeds and changes nothing,
    // the stored case included.
    if (KeyOf(target->fullPath) == KeyOf(source->fullPath)) return true;
    target->bytes = bytes;
    // The target is written before the source is erased. A move is not checked against fileSpace.
    nodes_.erase(KeyOf(source->fullPath));
    return true;
}

TextFileHandle SimFiles::OpenText(std::string_view path)
{
    const Node* node = Find(path);
    if (!node || node->isDirectory) return kNoTextFile;
    const TextFileHandle handle = nextHandle_++;
    // The whole file is translated once here, so later changes to the file do not reach an open
    // reader.
    textFiles_[handle] = TextFile{FromTextMode(node->bytes), 0};
    return handle;
}

bool SimFiles::ReadLine(TextFileHandle handle, std::size_t maxCharacters, std::string& line)
{
    const auto it = textFiles_.find(handle);
    if (it == textFiles_.end()) return false;
    TextFile& file = it->second;
    // The end of the text, or a limit of zero, ends reading.
    if (file.position >= file.text.size() || maxCharacters == 0) return false;
    std::size_t end = file.text.find('\n', file.position);
    // A line keeps its LF; a last line without one runs to the end of the text.
    end = end == std::string::npos ? file.text.size() : end + 1;
    // A long line is split: for "abcdef\n" with a limit of 4, the first call gives "abcd" and the
    // next "ef\n".
    end = std::min(end, file.position + maxCharacters);
    line = file.text.substr(file.position, end - file.position);
    file.position = end;
    return true;
}

void SimFiles::CloseText(TextFileHandle handle) { textFiles_.erase(handle); }

bool SimFiles::Append(std::string_view path, std::string_view text)
{
    // A missing file is created by the append, as long as its directory exists and its name is
    // valid.
    Node* node = WritableFile(path);
    if (!node) return false;
    node->bytes += ToTextMode(text);
    // A full disk takes what fits; the text-mode write does not report it.
    if (!Fits(node->bytes.size())) node->bytes.resize(*fileSpace);
    return true;
}

// --- The Platform calls of the simulated desktop.

FileSearchHandle SimPlatform::FindFirstFile(std::string_view pattern, FoundFile& found)
{
    // The Platform file calls from here on pass straight to the SimFiles member files.
    return files.FindFirst(pattern, found);
}
bool SimPlatform::FindNextFile(FileSearchHandle search, FoundFile& found) { return files.FindNext(search, found); }
void SimPlatform::FindClose(FileSearchHandle search) { files.FindClose(search); }
bool SimPlatform::DeleteFile(std::string_view path) { return files.Delete(path); }
bool SimPlatform::CreateDirectory(std::string_view path) { return files.CreateDirectory(path); }
bool SimPlatform::RemoveDirectory(std::string_view path) { return files.RemoveDirectory(path); }
bool SimPlatform::CopyFile(std::string_view source, std::string_view target, bool failIfExists)
{
    return files.Copy(source, target, failIfExists);
}
NewFileResult SimPlatform::WriteNewFile(std::string_view path, const std::uint8_t* bytes, std::size_t size)
{
    return files.WriteNew(path, std::string_view(reinterpret_cast<const char*>(bytes), size));
}
bool SimPlatform::MoveFile(std::string_view from, std::string_view to, bool replaceExisting)
{
    return files.Move(from, to, replaceExisting);
}
TextFileHandle SimPlatform::OpenTextFileForReading(std::string_view path) { return files.OpenText(path); }
bool SimPlatform::ReadTextLine(TextFileHandle file, std::size_t maxCharacters, std::string& line)
{
    return files.ReadLine(file, maxCharacters, line);
}
void SimPlatform::CloseTextFile(TextFileHandle file) { files.CloseText(file); }
bool SimPlatform::AppendText(std::string_view path, std::string_view text) { return files.Append(path, text); }
// An empty module path is returned as it is.
std::string SimPlatform::GetModuleFileName() { return files.modulePath; }

// The dialog takes the next scripted answer: the path the user picks, or an
// empty answer for Cancel. A pick the dialog itself would not accept (too
// long, or not an existing file when it must exist) is a fault of the test.
bool SimPlatform::GetOpenFileName(WindowHandle owner, std::string_view initialDirectory, std::string_view title,
                                  unsigned flags, std::string& path)
{
    // A record of the dialog starts as cancelled and is filled in only when an answer is accepted.
    SimFileDialog shown{now_, owner, std::string(initialDirectory), std::string(title), flags, false, {}};
    std::string answer;
    const std::string name = "file dialog '" + shown.title + "'";
    if (!TakeAnswer(answer)) {
        // With no answer left the dialog counts as cancelled once RunOutOfAnswers returns, and
        // path is not touched.
        RunOutOfAnswers("no answer left for the " + name);
    } else if (!answer.empty()) {
        // The answer is resolved like any path, against the current directory, and path gets the
        // full form.
        const std::optional<std::string> full = files.FullPath(answer);
        const bool mustExist = (flags & ofn::kFileMustExist) != 0;
        // Without kFileMustExist any well-formed path is accepted, even one that does not exist.
        if (!full || (mustExist && (!files.Exists(*full) || files.IsDirectory(*full)))) {
            RunOutOfAnswers("the answer '" + answer + "' cannot be chosen in the " + name);
        } else {
            shown.chosen = true;
            shown.path = *full;
            path = *full;
        }
    }
    Trace(name + " -> " + (shown.chosen ? "\"" + shown.path + "\"" : std::string("cancelled")));
    // Every dialog is logged, cancelled ones too, for tests to inspect afterwards.
    files.dialogs.push_back(shown);
    return shown.chosen;
}

}  // namespace pivral
