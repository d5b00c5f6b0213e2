#pragma once
// Owners of what a command opens through the seam: each closes its registry
// key or file search when it goes out of scope, on every path out of the
// command.
#include <string_view>

#include "platform/platform.h"

namespace pivral {

class RegistryKeyGuard {
public:
    explicit RegistryKeyGuard(Platform& platform) : platform_(platform) {}
    ~RegistryKeyGuard()
    {
        if (open_) platform_.RegCloseKey(key_);
    }
    RegistryKeyGuard(const RegistryKeyGuard&) = delete;
    RegistryKeyGuard& operator=(const RegistryKeyGuard&) = delete;

    // RegOpenKeyEx and RegCreateKeyEx; the key is held when they succeed.
    std::int32_t Open(RegistryKey root, std::string_view subkey, unsigned access)
    {
        return Hold(platform_.RegOpenKeyEx(root, subkey, access, key_));
    }
    std::int32_t Create(RegistryKey root, std::string_view subkey, unsigned access)
    {
        return Hold(platform_.RegCreateKeyEx(root, subkey, access, key_));
    }
    RegistryKey Key() const { return key_; }

private:
    std::int32_t Hold(std::int32_t result)
    {
        open_ = result == reg::kSuccess;
        return result;
    }

    Platform& platform_;
    RegistryKey key_ = 0;
    bool open_ = false;
};

// A file search from its first match to FindClose.
class FileSearch {
public:
    FileSearch(Platform& platform, std::string_view pattern)
        : platform_(platform), search_(platform.FindFirstFile(pattern, found_))
    {
    }
    ~FileSearch()
    {
        if (search_ != kNoFileSearch) platform_.FindClose(search_);
    }
    FileSearch(const FileSearch&) = delete;
    FileSearch& operator=(const FileSearch&) = delete;

    // False when nothing matched.
    bool Found() const { return search_ != kNoFileSearch; }
    const FoundFile& Current() const { return found_; }
    // Moves to the next match; false when there is none.
    bool Next() { return platform_.FindNextFile(search_, found_); }

private:
    Platform& platform_;
    FoundFile found_;
    FileSearchHandle search_;
};

}  // namespace pivral
