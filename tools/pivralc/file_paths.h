#pragma once
// Path text handling for both builds: '/' separates folders everywhere, and
// '\' and a drive letter do too on Windows.
#include <string>
#include <string_view>

namespace pivralc {

// The folder part of a path, without its final separator; "" for a bare name.
std::string DirectoryOf(std::string_view path);
std::string BaseNameOf(std::string_view path);
// `name` relative to `directory`, or `name` itself when it is absolute or
// `directory` is empty.
std::string JoinPath(std::string_view directory, std::string_view name);
bool IsAbsolutePath(std::string_view path);
// The path with its file extension (if any) replaced by `extension`.
std::string WithExtension(std::string_view path, std::string_view extension);
// A script writes folders with '\'; on Linux such a name is looked up with '/'.
std::string HostPathFromScriptName(std::string_view name);

}  // namespace pivralc
