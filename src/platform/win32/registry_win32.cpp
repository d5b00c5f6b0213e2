// The profile (INI file) and registry operations of the seam, forwarded to
// the ANSI Win32 calls of kernel32 and advapi32.
#include <algorithm>
#include <vector>

#include "platform/win32/win32_platform.h"

namespace pivral::win32 {

namespace {

// The seam's root keys carry the 32-bit values; the system's own constants
// are used for them so that they stay right whatever the pointer size.
HKEY ToHkey(RegistryKey key)
{
    // Only the five root values are translated; any other value is a key that an open or create
    // call handed out through FromHkey, and is cast back as it stands.
    switch (key) {
    case reg::kClassesRootKey: return HKEY_CLASSES_ROOT;
    case reg::kCurrentUserKey: return HKEY_CURRENT_USER;
    case reg::kLocalMachineKey: return HKEY_LOCAL_MACHINE;
    case reg::kUsersKey: return HKEY_USERS;
    case reg::kCurrentConfigKey: return HKEY_CURRENT_CONFIG;
    default: return reinterpret_cast<HKEY>(key);
    }
}
// Inverse of ToHkey's default case: an opened key travels through the seam as its handle value.
RegistryKey FromHkey(HKEY key) { return reinterpret_cast<RegistryKey>(key); }

}  // namespace

std::string Win32Platform::GetPrivateProfileString(std::string_view section, std::string_view key,
                                                   std::string_view defaultValue, std::string_view fileName,
                                                   std::size_t maxLength)
{
    // With no room the buffer could not hold even the terminator, and maxLength - 1 below would
    // wrap around to a huge count.
    if (maxLength == 0) return std::string();
    std::vector<char> buffer(maxLength, '\0');
    const DWORD length = GetPrivateProfileStringA(Terminated(section).c_str(), Terminated(key).c_str(),
                                                  Terminated(defaultValue).c_str(), buffer.data(),
                                                  static_cast<DWORD>(maxLength), Terminated(fileName).c_str());
    // The call returns the characters copied without the terminator, and cuts a long value to
    // maxLength - 1. With maxLength 5 and a value of "abcdefg", the buffer holds "abcd", length is
    // 4 and "abcd" is returned. The min keeps the count inside the buffer in any case.
    return std::string(buffer.data(), std::min<std::size_t>(length, maxLength - 1));
}

bool Win32Platform::WritePrivateProfileString(std::string_view section, std::string_view key,
                                              const std::string* value, std::string_view fileName)
{
    // A null value removes the key from the section rather than writing an empty string.
    return WritePrivateProfileStringA(Terminated(section).c_str(), Terminated(key).c_str(),
                                      value != nullptr ? value->c_str() : nullptr,
                                      Terminated(fileName).c_str()) != FALSE;
}

std::int32_t Win32Platform::RegOpenKeyEx(RegistryKey root, std::string_view subkey, unsigned access,
                                         RegistryKey& key)
{
    HKEY opened = nullptr;
    const LONG result = RegOpenKeyExA(ToHkey(root), Terminated(subkey).c_str(), 0, access, &opened);
    // The caller's key is written only on success. On failure it keeps its previous value, and the
    // system error code is returned.
    if (result == ERROR_SUCCESS) key = FromHkey(opened);
    return result;
}

std::int32_t Win32Platform::RegCreateKeyEx(RegistryKey root, std::string_view subkey, unsigned access,
                                           RegistryKey& key)
{
    HKEY opened = nullptr;
    DWORD disposition = 0;
    // The class parameter is a non-const pointer, so a writable empty array is passed rather than
    // a string literal.
    char noClass[] = "";
    const LONG result = RegCreateKeyExA(ToHkey(root), Terminated(subkey).c_str(), 0, noClass,
                                        REG_OPTION_NON_VOLATILE, access, nullptr, &opened, &disposition);
    if (result == ERROR_SUCCESS) key = FromHkey(opened);
    return result;
}

std::int32_t Win32Platform::RegQueryValueEx(RegistryKey key, std::string_view valueName, std::size_t maxSize,
                                            std::string& data)
{
    // One spare byte, zeroed, beyond what the call is told it may fill, so the copied data is
    // always followed by a zero.
    std::vector<BYTE> buffer(maxSize + 1, 0);
    DWORD size = static_cast<DWORD>(maxSize);
    const LONG result =
        RegQueryValueExA(ToHkey(key), Terminated(valueName).c_str(), nullptr, nullptr, buffer.data(), &size);
    if (result == ERROR_SUCCESS) {
        // On success size is the byte count copied, including any terminator the value was stored
        // with; that terminator is left for the caller to drop. A value larger than maxSize makes
        // the call fail, and data is left untouched.
        data.assign(reinterpret_cast<const char*>(buffer.data()), std::min<std::size_t>(size, maxSize));
    }
    return result;
}

std::int32_t Win32Platform::RegSetValueEx(RegistryKey key, std::string_view valueName, std::uint32_t type,
                                          std::string_view data)
{
    // The bytes go in exactly as given, with no terminator added.
    return RegSetValueExA(ToHkey(key), Terminated(valueName).c_str(), 0, type,
                          reinterpret_cast<const BYTE*>(data.data()), static_cast<DWORD>(data.size()));
}

std::int32_t Win32Platform::RegDeleteValue(RegistryKey key, std::string_view valueName)
{
    return RegDeleteValueA(ToHkey(key), Terminated(valueName).c_str());
}

std::int32_t Win32Platform::RegCloseKey(RegistryKey key) { return ::RegCloseKey(ToHkey(key)); }

}  // namespace pivral::win32
