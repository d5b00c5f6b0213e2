#pragma once
// The INI files and the registry of the simulated desktop, in memory.
//
// INI files: sections of keys in file order, names matched ignoring ASCII
// letter case, a file name without a directory placed in the Windows
// directory, as the system's profile functions do. A test loads a file from
// text and reads it back as text, to check what a script wrote.
//
// Registry: keys below the five predefined roots, each value with its type
// and raw bytes; open handles carry the access they were opened with, so a
// handler that opens a key for reading and then writes fails as on Windows.
// Tests can deny access to a key and check that every key opened was closed.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/platform.h"

namespace pivral {

class SimProfileStore {
public:
    static constexpr std::string_view kWindowsDirectory = "C:\\WINDOWS";

    // The full path a profile function uses for a file name.
    static std::string ResolvePath(std::string_view fileName);

    // Replaces the file with the sections and keys of an INI text.
    void LoadFile(std::string_view fileName, std::string_view text);
    // The file as "[section]\r\nkey=value\r\n" lines; nullopt when it does not exist.
    std::optional<std::string> FileText(std::string_view fileName) const;

    std::optional<std::string> Read(std::string_view fileName, std::string_view section,
                                    std::string_view key) const;
    void Write(std::string_view fileName, std::string_view section, std::string_view key,
               std::string_view value);
    void Remove(std::string_view fileName, std::string_view section, std::string_view key);

private:
    struct Section {
        std::string name;
        std::vector<std::pair<std::string, std::string>> keys;  // key, value in file order
    };
    using File = std::vector<Section>;

    std::map<std::string, File> files_;  // by folded full path
};

struct SimRegistryValue {
    std::uint32_t type = reg::kTypeText;
    std::string data;  // the raw bytes, a text's terminating zero included
};

class SimRegistry {
public:
    // --- Setting up and inspecting (paths like "Software\\Pivral").
    void SetValue(RegistryKey root, std::string_view subkey, std::string_view name, SimRegistryValue value);
    const SimRegistryValue* Value(RegistryKey root, std::string_view subkey, std::string_view name) const;
    bool KeyExists(RegistryKey root, std::string_view subkey) const;
    // Opening or creating this key or any key below it fails with access denied.
    void DenyAccess(RegistryKey root, std::string_view subkey);
    std::size_t OpenKeyCount() const { return handles_.size(); }

    // --- The operations behind the Platform calls.
    std::int32_t Open(RegistryKey root, std::string_view subkey, unsigned access, bool create, RegistryKey& key);
    std::int32_t Query(RegistryKey key, std::string_view name, std::size_t maxSize, std::string& data) const;
    std::int32_t Set(RegistryKey key, std::string_view name, std::uint32_t type, std::string_view data);
    std::int32_t Delete(RegistryKey key, std::string_view name);
    std::int32_t Close(RegistryKey key);

private:
    struct OpenKey {
        std::string path;
        unsigned access = 0;
    };
    // The folded full path of a key ("hkcu\\software\\pivral"), or nullopt
    // for a root that is neither predefined nor open.
    std::optional<std::string> PathOf(RegistryKey root, std::string_view subkey) const;
    bool Denied(const std::string& path) const;

    std::set<std::string> keys_;  // every existing key below a root, by folded path
    std::map<std::pair<std::string, std::string>, SimRegistryValue> values_;  // (key path, folded name)
    std::set<std::string> denied_;
    std::map<RegistryKey, OpenKey> handles_;
    RegistryKey nextHandle_ = 0x1000;
};

}  // namespace pivral
