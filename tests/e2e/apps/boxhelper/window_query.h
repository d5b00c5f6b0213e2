// Finding and reading windows of other processes.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "options.h"

// Which top-level window a command is about: --title and/or --class (exact),
// optionally --visible 0|1; --timeout in milliseconds bounds the wait (10 s by
// default).
struct WindowSpec {
  std::string title;
  std::string className;
  bool hasTitle = false;
  bool hasClass = false;
  int visible = -1;  // -1: either
  long timeoutMs = 10000;
};

// Reads the window options; false (reported) when neither title nor class is given.
bool ReadWindowSpec(const Options& options, WindowSpec* spec);

// First top-level window, in Z order, that matches; nullptr when there is none.
HWND FindTopLevel(const WindowSpec& spec);

// Polls every 20 ms until a window matches or the time-out passes.
HWND WaitForTopLevel(const WindowSpec& spec);

// Polls until no window matches; false when one still does at the time-out.
bool WaitUntilGone(const WindowSpec& spec);

// Text through WM_GETTEXT, which a control of another process answers with its
// contents (GetWindowText would only give an edit control's caption).
std::string ReadText(HWND window);
std::string ReadClass(HWND window);

// Direct children in Z order (EnumChildWindows would also give grandchildren).
std::vector<HWND> ChildrenOf(HWND parent);

// Prints window.* keys and child.N.* keys (id, class, text, visible).
void DescribeWindow(HWND window);

// The child whose id is --control-id, or whose class is --control-class, or
// (with neither) the first child of class "Edit"; nullptr when none.
HWND FindControl(HWND parent, const Options& options);
