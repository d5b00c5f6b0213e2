#pragma once
// The one way the runner includes <windows.h>. The ANSI forms are always
// called by name (GetWindowTextA, ...), so the A/W selection macros are
// dropped: they would otherwise rename the Platform methods of the same
// names (GetWindowText, MessageBox, LoadString, ...) behind our back.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <shellapi.h>

#undef GetEnvironmentVariable
#undef SetEnvironmentVariable
#undef GetWindowText
#undef FindWindow
#undef PostMessage
#undef SetWindowText
#undef MessageBox
#undef LoadString
#undef CreateProcess
#undef ExitWindows
#undef VkKeyScan
#undef MapVirtualKey
#undef CharToOem
#undef GetOpenFileName
#undef FindFirstFile
#undef FindNextFile
#undef DeleteFile
#undef CreateDirectory
#undef RemoveDirectory
#undef CopyFile
#undef MoveFile
#undef GetModuleFileName
#undef GetPrivateProfileString
#undef WritePrivateProfileString
#undef RegOpenKeyEx
#undef RegCreateKeyEx
#undef RegQueryValueEx
#undef RegSetValueEx
#undef RegDeleteValue
