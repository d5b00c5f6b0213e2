/*
 * Keeps in-memory INI files and an in-memory registry for the simulated desktop, and serves the
 * SimPlatform profile and registry calls from them. INI files are stored under their folded
 * resolved path as ordered sections of key/value pairs, and names are compared ignoring ASCII
 * case. Registry keys and values are stored under folded paths built from a predefined root name
 * or from an open handle's path, so a handle can serve as the root of a later path. Open checks
 * the deny list before it creates any key. Query, Set and Delete check the access bits stored with
 * the handle, and each handle stays counted until Close removes it.
 */
#include "platform/sim/sim_profile_registry.h"

#include <algorithm>

#include "base/text.h"
#include "platform/sim/sim_platform.h"

namespace pivral {

namespace {

// TrimBlanks works on a string in place, so the view is copied first.
std::string Trimmed(std::string_view text)
{
    std::string trimmed(text);
    TrimBlanks(trimmed);
    return trimmed;
}

bool HasDirectory(std::string_view fileName)
{
    // A backslash, slash or drive colon anywhere keeps the name as given, so "D:app.ini" is not
    // moved into the Windows directory.
    return fileName.find_first_of("\\/:") != std::string_view::npos;
}

// Any other value gives nullptr, which PathOf takes as a handle opened earlier.
const char* RootName(RegistryKey root)
{
    switch (root) {
    case reg::kClassesRootKey: return "hkcr";
    case reg::kCurrentUserKey: return "hkcu";
    case reg::kLocalMachineKey: return "hklm";
    case reg::kUsersKey: return "hku";
    case reg::kCurrentConfigKey: return "hkcc";
    default: return nullptr;
    }
}

// Appends the subkey's levels; empty levels (doubled or trailing
// backslashes) are passed over.
std::string JoinedPath(std::string path, std::string_view subkey)
{
    std::size_t start = 0;
    while (start <= subkey.size()) {
        std::size_t end = subkey.find('\\', start);
        if (end == std::string_view::npos) end = subkey.size();
        if (end > start) path += "\\" + FoldedAscii(subkey.substr(start, end - start));
        start = end + 1;
    }
    return path;
}

}  // namespace

// --- INI files.

std::string SimProfileStore::ResolvePath(std::string_view fileName)
{
    // A bare name such as "app.ini" becomes "C:\WINDOWS\app.ini". The result keeps its case, and
    // callers fold it for the map key.
    if (HasDirectory(fileName)) return std::string(fileName);
    return std::string(kWindowsDirectory) + "\\" + std::string(fileName);
}

void SimProfileStore::LoadFile(std::string_view fileName, std::string_view text)
{
    // Lines before the first section header are dropped, and so are lines with neither brackets
    // nor "=". A key line splits at its first "=", so "a=b=c" stores key "a" with value "b=c".
    File file;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string line = Trimmed(text.substr(start, end - start));
        // Drops the carriage return of a CRLF line end, so a header line read as "[main]\r" still
        // ends in "]".
        if (!line.empty() && line.back() == '\r') line.pop_back();
        start = end + 1;
        // A header counts only when the whole trimmed line is bracketed. A repeated header makes a
        // second section of the same name.
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            file.push_back(Section{line.substr(1, line.size() - 2), {}});
        } else if (const std::size_t equals = line.find('='); equals != std::string::npos && !file.empty()) {
            file.back().keys.emplace_back(Trimmed(line.substr(0, equals)), Trimmed(line.substr(equals + 1)));
        }
    }
    // The parsed content replaces whatever was stored under the same folded resolved path, so
    // "APP.INI" and "app.ini" are one file.
    files_[FoldedAscii(ResolvePath(fileName))] = std::move(file);
}

std::optional<std::string> SimProfileStore::FileText(std::string_view fileName) const
{
    auto found = files_.find(FoldedAscii(ResolvePath(fileName)));
    if (found == files_.end()) return std::nullopt;
    std::string text;
    // Sections and keys come out in stored order with CRLF endings. Lines that LoadFile dropped
    // are not reproduced.
    for (const Section& section : found->second) {
        text += "[" + section.name + "]\r\n";
        for (const auto& [key, value] : section.keys) text += key + "=" + value + "\r\n";
    }
    return text;
}

std::optional<std::string> SimProfileStore::Read(std::string_view fileName, std::string_view section,
                                                 std::string_view key) const
{
    auto file = files_.find(FoldedAscii(ResolvePath(fileName)));
    if (file == files_.end()) return std::nullopt;
    // Searches every section of that name in order and returns the first matching key. A missing
    // key yields nullopt, just as a missing file does.
    for (const Section& s : file->second) {
        if (!EqualsIgnoringCase(s.name, section)) continue;
        for (const auto& [name, value] : s.keys) {
            if (EqualsIgnoringCase(name, key)) return value;
        }
    }
    return std::nullopt;
}

void SimProfileStore::Write(std::string_view fileName, std::string_view section, std::string_view key,
                            std::string_view value)
{
    // operator[] creates an empty file when none exists, so writing to an unknown file makes it.
    File& file = files_[FoldedAscii(ResolvePath(fileName))];
    auto s = std::find_if(file.begin(), file.end(),
                          [&](const Section& candidate) { return EqualsIgnoringCase(candidate.name, section); });
    // A new section goes at the end with the caller's spelling, while an existing section keeps
    // its stored spelling.
    if (s == file.end()) s = file.insert(file.end(), Section{std::string(section), {}});
    // Only the first key of that name is overwritten, and it keeps its stored spelling.
    for (auto& [name, old] : s->keys) {
        if (EqualsIgnoringCase(name, key)) {
            old = std::string(value);
            return;
        }
    }
    s->keys.emplace_back(std::string(key), std::string(value));
}

void SimProfileStore::Remove(std::string_view fileName, std::string_view section, std::string_view key)
{
    auto file = files_.find(FoldedAscii(ResolvePath(fileName)));
    if (file == files_.end()) return;  // removing never creates the file
    // Every matching key in every section of that name is erased. A section left empty remains, so
    // FileText still prints its header.
    for (Section& s : file->second) {
        if (!EqualsIgnoringCase(s.name, section)) continue;
        auto& keys = s.keys;
        keys.erase(std::remove_if(keys.begin(), keys.end(),
                                  [&](const auto& entry) { return EqualsIgnoringCase(entry.first, key); }),
                   keys.end());
    }
}

// --- Registry.

std::optional<std::string> SimRegistry::PathOf(RegistryKey root, std::string_view subkey) const
{
    // A predefined root takes precedence over an open handle with the same value. Any other value
    // is looked up among the open handles, whose paths already begin with a root name.
    if (const char* name = RootName(root)) return JoinedPath(name, subkey);
    auto open = handles_.find(root);
    if (open == handles_.end()) return std::nullopt;
    return JoinedPath(open->second.path, subkey);
}

bool SimRegistry::Denied(const std::string& path) const
{
    for (const std::string& denied : denied_) {
        // Matches the denied key itself or anything below it. The appended backslash keeps a
        // denied "hkcu\soft" from matching "hkcu\software".
        if (path == denied || path.compare(0, denied.size() + 1, denied + "\\") == 0) return true;
    }
    return false;
}

void SimRegistry::SetValue(RegistryKey root, std::string_view subkey, std::string_view name,
                           SimRegistryValue value)
{
    RegistryKey key = 0;
    // If the key is denied or the root is unknown, setup silently does nothing.
    if (Open(root, subkey, reg::kWrite, true, key) != reg::kSuccess) return;
    Set(key, name, value.type, value.data);
    // Closing the handle right away leaves OpenKeyCount unaffected by setup.
    Close(key);
}

const SimRegistryValue* SimRegistry::Value(RegistryKey root, std::string_view subkey, std::string_view name) const
{
    const std::optional<std::string> path = PathOf(root, subkey);
    if (!path) return nullptr;
    // Names are folded both when stored and when looked up, so "Path" and "PATH" find the same
    // value.
    auto found = values_.find({*path, FoldedAscii(name)});
    return found == values_.end() ? nullptr : &found->second;
}

bool SimRegistry::KeyExists(RegistryKey root, std::string_view subkey) const
{
    const std::optional<std::string> path = PathOf(root, subkey);
    if (!path) return false;
    return path->find('\\') == std::string::npos || keys_.count(*path) != 0;  // a root always exists
}

void SimRegistry::DenyAccess(RegistryKey root, std::string_view subkey)
{
    if (const std::optional<std::string> path = PathOf(root, subkey)) denied_.insert(*path);
}

std::int32_t SimRegistry::Open(RegistryKey root, std::string_view subkey, unsigned access, bool create,
                               RegistryKey& key)
{
    const std::optional<std::string> path = PathOf(root, subkey);
    if (!path) return reg::kInvalidHandle;
    if (Denied(*path)) return reg::kAccessDenied;
    // A path without a backslash is a bare root, which exists without an entry in keys_.
    const bool isRoot = path->find('\\') == std::string::npos;
    if (!isRoot && keys_.count(*path) == 0) {
        if (!create) return reg::kFileNotFound;
        // Every missing level comes into being, as RegCreateKeyEx makes them.
        for (std::size_t at = path->find('\\', path->find('\\') + 1); at != std::string::npos;
             at = path->find('\\', at + 1)) {
            keys_.insert(path->substr(0, at));
        }
        keys_.insert(*path);
    }
    // Handles count up from 0x1000 in steps of 4 and are never handed out twice, so a closed
    // handle stays invalid.
    key = nextHandle_;
    nextHandle_ += 4;
    // The handle records its path and access; Query, Set and Delete read them, and later Open
    // calls may use the handle as a root.
    handles_[key] = OpenKey{*path, access};
    return reg::kSuccess;
}

std::int32_t SimRegistry::Query(RegistryKey key, std::string_view name, std::size_t maxSize,
                                std::string& data) const
{
    auto open = handles_.find(key);
    if (open == handles_.end()) return reg::kInvalidHandle;
    if ((open->second.access & reg::kQueryValue) == 0) return reg::kAccessDenied;
    auto found = values_.find({open->second.path, FoldedAscii(name)});
    if (found == values_.end()) return reg::kFileNotFound;
    // A value longer than maxSize returns kMoreData and leaves data untouched. A value exactly
    // maxSize long fits.
    if (found->second.data.size() > maxSize) return reg::kMoreData;
    data = found->second.data;
    return reg::kSuccess;
}

std::int32_t SimRegistry::Set(RegistryKey key, std::string_view name, std::uint32_t type, std::string_view data)
{
    auto open = handles_.find(key);
    if (open == handles_.end()) return reg::kInvalidHandle;
    if ((open->second.access & reg::kSetValue) == 0) return reg::kAccessDenied;
    // Stores or replaces the value under the handle's path and folded name, keeping the type and
    // bytes as given.
    values_[{open->second.path, FoldedAscii(name)}] = SimRegistryValue{type, std::string(data)};
    return reg::kSuccess;
}

std::int32_t SimRegistry::Delete(RegistryKey key, std::string_view name)
{
    auto open = handles_.find(key);
    if (open == handles_.end()) return reg::kInvalidHandle;
    if ((open->second.access & reg::kSetValue) == 0) return reg::kAccessDenied;
    return values_.erase({open->second.path, FoldedAscii(name)}) != 0 ? reg::kSuccess : reg::kFileNotFound;
}

std::int32_t SimRegistry::Close(RegistryKey key)
{
    // Closing an unknown or already closed handle reports kInvalidHandle.
    return handles_.erase(key) != 0 ? reg::kSuccess : reg::kInvalidHandle;
}

// --- The Platform calls of the simulated desktop.

std::string SimPlatform::GetPrivateProfileString(std::string_view section, std::string_view key,
                                                 std::string_view defaultValue, std::string_view fileName,
                                                 std::size_t maxLength)
{
    // The default is used only when the key is absent. A key stored with an empty value returns
    // empty text.
    const std::optional<std::string> value = profiles.Read(fileName, section, key);
    std::string text = value ? *value : std::string(defaultValue);
    // maxLength counts a terminating zero, so text is cut to maxLength - 1 characters: "abcdef"
    // with 4 gives "abc", and 0 gives empty text.
    if (maxLength == 0) return std::string();
    if (text.size() > maxLength - 1) text.resize(maxLength - 1);
    return text;
}

bool SimPlatform::WritePrivateProfileString(std::string_view section, std::string_view key,
                                            const std::string* value, std::string_view fileName)
{
    // A null value removes the key instead. Both branches return true.
    if (value != nullptr) {
        profiles.Write(fileName, section, key, *value);
        Trace("profile " + SimProfileStore::ResolvePath(fileName) + " [" + std::string(section) + "] " +
              std::string(key) + "=" + *value);
    } else {
        profiles.Remove(fileName, section, key);
        Trace("profile " + SimProfileStore::ResolvePath(fileName) + " [" + std::string(section) + "] " +
              std::string(key) + " removed");
    }
    return true;
}

std::int32_t SimPlatform::RegOpenKeyEx(RegistryKey root, std::string_view subkey, unsigned access,
                                       RegistryKey& key)
{
    // create is false here, so a missing key gives kFileNotFound rather than being made.
    return registry.Open(root, subkey, access, false, key);
}

std::int32_t SimPlatform::RegCreateKeyEx(RegistryKey root, std::string_view subkey, unsigned access,
                                         RegistryKey& key)
{
    return registry.Open(root, subkey, access, true, key);
}

std::int32_t SimPlatform::RegQueryValueEx(RegistryKey key, std::string_view valueName, std::size_t maxSize,
                                          std::string& data)
{
    return registry.Query(key, valueName, maxSize, data);
}

std::int32_t SimPlatform::RegSetValueEx(RegistryKey key, std::string_view valueName, std::uint32_t type,
                                        std::string_view data)
{
    const std::int32_t result = registry.Set(key, valueName, type, data);
    // The trace is written only when the value was actually stored.
    if (result == reg::kSuccess) Trace("registry value " + std::string(valueName) + " set");
    return result;
}

std::int32_t SimPlatform::RegDeleteValue(RegistryKey key, std::string_view valueName)
{
    return registry.Delete(key, valueName);
}

std::int32_t SimPlatform::RegCloseKey(RegistryKey key) { return registry.Close(key); }

}  // namespace pivral
