// Files, directories, file searches, text files, the runner's own path and
// the open-file dialog, each forwarded to the ANSI call it mirrors. Text
// files go through the C library's text mode, which does the CR LF and 0x1A
// translation the file commands rely on.
#include <cstdio>
#include <vector>

#include "platform/win32/win32_platform.h"

#include <commdlg.h>
#undef GetOpenFileName

namespace pivral::win32 {

namespace {

void FillFound(const WIN32_FIND_DATAA& data, FoundFile& found)
{
    found.name = data.cFileName;
    found.isDirectory = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::FILE* ToStream(TextFileHandle file) { return reinterpret_cast<std::FILE*>(file); }

// The structure size without the fields added in Windows 2000, so the dialog
// opens on every system the runner supports.
constexpr DWORD kOpenFileNameSize = 76;

using OpenFileNameFunction = BOOL(WINAPI*)(OPENFILENAMEA*);

// comdlg32.dll is loaded when a script first asks for the dialog: importing
// it would load it, and what it pulls in, into every run at start-up. It
// stays loaded for the rest of the run.
OpenFileNameFunction OpenFileNameDialog()
{
    static OpenFileNameFunction dialog = nullptr;
    if (dialog == nullptr) {
        if (HMODULE comdlg32 = ::LoadLibraryA("comdlg32.dll")) {
            const FARPROC address = ::GetProcAddress(comdlg32, "GetOpenFileNameA");
            dialog = reinterpret_cast<OpenFileNameFunction>(reinterpret_cast<void*>(address));
        }
    }
    return dialog;
}

}  // namespace

FileSearchHandle Win32Platform::FindFirstFile(std::string_view pattern, FoundFile& found)
{
    WIN32_FIND_DATAA data;
    const HANDLE search = ::FindFirstFileA(Terminated(pattern).c_str(), &data);
    if (search == INVALID_HANDLE_VALUE) return kNoFileSearch;
    FillFound(data, found);
    return reinterpret_cast<FileSearchHandle>(search);
}

bool Win32Platform::FindNextFile(FileSearchHandle search, FoundFile& found)
{
    WIN32_FIND_DATAA data;
    if (!::FindNextFileA(reinterpret_cast<HANDLE>(search), &data)) return false;
    FillFound(data, found);
    return true;
}

void Win32Platform::FindClose(FileSearchHandle search) { ::FindClose(reinterpret_cast<HANDLE>(search)); }

bool Win32Platform::DeleteFile(std::string_view path) { return ::DeleteFileA(Terminated(path).c_str()) != FALSE; }

bool Win32Platform::CreateDirectory(std::string_view path)
{
    return ::CreateDirectoryA(Terminated(path).c_str(), nullptr) != FALSE;
}

bool Win32Platform::RemoveDirectory(std::string_view path)
{
    return ::RemoveDirectoryA(Terminated(path).c_str()) != FALSE;
}

bool Win32Platform::CopyFile(std::string_view source, std::string_view target, bool failIfExists)
{
    return ::CopyFileA(Terminated(source).c_str(), Terminated(target).c_str(), failIfExists) != FALSE;
}

NewFileResult Win32Platform::WriteNewFile(std::string_view path, const std::uint8_t* bytes, std::size_t size)
{
    const std::string name = Terminated(path);
    const HANDLE file = ::CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return ::GetLastError() == ERROR_FILE_EXISTS ? NewFileResult::AlreadyExists : NewFileResult::Failed;
    // WriteFile takes at most 4 GB - 1 at once; an entry is smaller than that.
    DWORD written = 0;
    const bool whole = size == 0 || (::WriteFile(file, bytes, static_cast<DWORD>(size), &written, nullptr) &&
                                     written == size);
    const bool closed = ::CloseHandle(file) != FALSE;
    if (whole && closed) return NewFileResult::Written;
    ::DeleteFileA(name.c_str());
    return NewFileResult::Failed;
}

bool Win32Platform::MoveFile(std::string_view from, std::string_view to, bool replaceExisting)
{
    const std::string source = Terminated(from);
    const std::string target = Terminated(to);
    if (::MoveFileExA(source.c_str(), target.c_str(), replaceExisting ? MOVEFILE_REPLACE_EXISTING : 0))
        return true;
    // 95, 98 and ME have no MoveFileExA: there the old file goes first.
    if (::GetLastError() != ERROR_CALL_NOT_IMPLEMENTED) return false;
    if (replaceExisting) ::DeleteFileA(target.c_str());
    return ::MoveFileA(source.c_str(), target.c_str()) != FALSE;
}

TextFileHandle Win32Platform::OpenTextFileForReading(std::string_view path)
{
    return reinterpret_cast<TextFileHandle>(std::fopen(Terminated(path).c_str(), "rt"));
}

bool Win32Platform::ReadTextLine(TextFileHandle file, std::size_t maxCharacters, std::string& line)
{
    std::vector<char> buffer(maxCharacters + 1);
    if (!std::fgets(buffer.data(), static_cast<int>(buffer.size()), ToStream(file))) return false;
    line = buffer.data();
    return true;
}

void Win32Platform::CloseTextFile(TextFileHandle file) { std::fclose(ToStream(file)); }

bool Win32Platform::AppendText(std::string_view path, std::string_view text)
{
    std::FILE* file = std::fopen(Terminated(path).c_str(), "at");
    if (!file) return false;
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
    return true;
}

std::string Win32Platform::GetModuleFileName()
{
    // The call cuts the path to the buffer without saying so: a result that
    // leaves a spare character is whole; otherwise try the longest path.
    for (const DWORD size : {DWORD{MAX_PATH + 1}, DWORD{32768 + 1}}) {
        std::vector<char> buffer(size);
        const DWORD got = ::GetModuleFileNameA(nullptr, buffer.data(), size);
        if (got == 0) return std::string();
        if (got + 1 < size) return std::string(buffer.data(), got);
    }
    return std::string();
}

bool Win32Platform::GetOpenFileName(WindowHandle owner, std::string_view initialDirectory, std::string_view title,
                                    unsigned flags, std::string& path)
{
    const OpenFileNameFunction openFileName = OpenFileNameDialog();
    if (openFileName == nullptr) return false;  // as if cancelled: no dialog to show
    char fileName[MAX_PATH] = "";
    const std::string directory = Terminated(initialDirectory);
    const std::string caption = Terminated(title);
    OPENFILENAMEA dialog = {};
    dialog.lStructSize = kOpenFileNameSize;
    dialog.hwndOwner = ToHwnd(owner);
    dialog.lpstrFilter = "All files (*.*)\0*.*\0";
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = fileName;
    dialog.nMaxFile = MAX_PATH;
    dialog.lpstrInitialDir = directory.empty() ? nullptr : directory.c_str();
    dialog.lpstrTitle = caption.c_str();
    dialog.Flags = flags;
    if (!openFileName(&dialog)) return false;
    path = fileName;
    return true;
}

}  // namespace pivral::win32
