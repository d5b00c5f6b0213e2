/*
 * Finds top-level windows of other processes by exact class, title and visibility, waits for them
 * to appear or vanish, and reads their text, class, geometry and direct children. ReadWindowSpec
 * fills a WindowSpec from options. FindTopLevel walks EnumWindows through CheckTopLevel and
 * Matches, and both wait loops poll it every 20 ms until the spec's time-out. ReadText asks
 * through SendBounded, so a hung window yields empty text instead of blocking.
 */
#include "window_query.h"

#include <cstdio>

#include "report.h"

namespace {

// Sends with a bound, so a hung target never hangs the helper.
LRESULT SendBounded(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  DWORD_PTR result = 0;
  // On failure or after 2000 ms this gives 0, which ReadText treats as no text.
  if (!SendMessageTimeoutA(window, message, wparam, lparam, SMTO_ABORTIFHUNG, 2000, &result))
    return 0;
  return static_cast<LRESULT>(result);
}

// A criterion that is not set (hasClass or hasTitle false, visible -1) is skipped. Every criterion
// that is set must match exactly, and the comparison is case-sensitive.
bool Matches(HWND window, const WindowSpec& spec) {
  if (spec.hasClass && ReadClass(window) != spec.className) return false;
  if (spec.hasTitle && ReadText(window) != spec.title) return false;
  if (spec.visible >= 0 && (IsWindowVisible(window) ? 1 : 0) != spec.visible) return false;
  return true;
}

struct Search {
  const WindowSpec* spec;
  HWND found;
};

BOOL CALLBACK CheckTopLevel(HWND window, LPARAM data) {
  Search* search = reinterpret_cast<Search*>(data);
  if (!Matches(window, *search->spec)) return TRUE;
  search->found = window;
  // FALSE stops EnumWindows at the first match, so later matching windows are never seen.
  return FALSE;
}

}  // namespace

bool ReadWindowSpec(const Options& options, WindowSpec* spec) {
  spec->hasTitle = options.Has("title");
  spec->hasClass = options.Has("class");
  spec->title = options.Text("title");
  spec->className = options.Text("class");
  // An absent --visible gives -1, which Matches takes as either state.
  spec->visible = static_cast<int>(options.Number("visible", -1));
  spec->timeoutMs = options.Number("timeout", 10000);
  if (!spec->hasTitle && !spec->hasClass) {
    ReportError("name the window with --title and/or --class");
    return false;
  }
  return true;
}

HWND FindTopLevel(const WindowSpec& spec) {
  Search search = {&spec, nullptr};
  EnumWindows(CheckTopLevel, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND WaitForTopLevel(const WindowSpec& spec) {
  DWORD start = GetTickCount();
  for (;;) {
    HWND window = FindTopLevel(spec);
    if (window) return window;
    // Unsigned subtraction survives the GetTickCount wrap: a start of 0xFFFFFFF0 and a current
    // count of 0x10 give 32 ms. A time-out of 0 still allows one search.
    if (static_cast<long>(GetTickCount() - start) >= spec.timeoutMs) return nullptr;
    Sleep(20);
  }
}

bool WaitUntilGone(const WindowSpec& spec) {
  DWORD start = GetTickCount();
  for (;;) {
    if (!FindTopLevel(spec)) return true;
    if (static_cast<long>(GetTickCount() - start) >= spec.timeoutMs) return false;
    Sleep(20);
  }
}

std::string ReadText(HWND window) {
  LRESULT length = SendBounded(window, WM_GETTEXTLENGTH, 0, 0);
  if (length <= 0) return std::string();
  // The extra byte is room for the terminating zero, which WM_GETTEXT counts in its buffer size.
  std::string text(static_cast<size_t>(length) + 1, '\0');
  LRESULT copied = SendBounded(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]));
  // Keeps only what was copied, so a text that shrank between the two sends is trimmed, and a
  // failed send gives an empty string.
  text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
  return text;
}

std::string ReadClass(HWND window) {
  char name[256] = "";
  // Longer names are cut to 255 characters. If the call fails, the buffer stays empty.
  GetClassNameA(window, name, sizeof name);
  return name;
}

std::vector<HWND> ChildrenOf(HWND parent) {
  std::vector<HWND> children;
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    children.push_back(child);
  return children;
}

void DescribeWindow(HWND window) {
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  Report("window.handle", static_cast<long long>(reinterpret_cast<UINT_PTR>(window)));
  Report("window.pid", static_cast<long long>(pid));
  Report("window.title", ReadText(window));
  Report("window.class", ReadClass(window));
  Report("window.visible", IsWindowVisible(window) ? 1 : 0);
  Report("window.iconic", IsIconic(window) ? 1 : 0);
  Report("window.foreground", GetForegroundWindow() == window ? 1 : 0);
  // A failed GetWindowRect leaves zeros, so all four values report 0.
  RECT rect = {0, 0, 0, 0};
  GetWindowRect(window, &rect);
  Report("window.left", static_cast<long long>(rect.left));
  Report("window.top", static_cast<long long>(rect.top));
  Report("window.width", static_cast<long long>(rect.right - rect.left));
  Report("window.height", static_cast<long long>(rect.bottom - rect.top));
  std::vector<HWND> children = ChildrenOf(window);
  Report("children", static_cast<long long>(children.size()));
  for (size_t i = 0; i < children.size(); ++i) {
    std::string prefix = "child." + std::to_string(i) + ".";
    Report(prefix + "id", GetDlgCtrlID(children[i]));
    Report(prefix + "class", ReadClass(children[i]));
    Report(prefix + "visible", IsWindowVisible(children[i]) ? 1 : 0);
    Report(prefix + "text", ReadText(children[i]));
  }
}

HWND FindControl(HWND parent, const Options& options) {
  long id = options.Number("control-id", -1);
  // "Edit" is the default only without an id. With an id the default is empty, so any class
  // matches. lstrcmpiA ignores case, so a class of "EDIT" also matches.
  std::string className = options.Text("control-class", id >= 0 ? "" : "Edit");
  for (HWND child : ChildrenOf(parent)) {
    if (id >= 0 && GetDlgCtrlID(child) != id) continue;
    if (!className.empty() && lstrcmpiA(ReadClass(child).c_str(), className.c_str()) != 0) continue;
    return child;
  }
  return nullptr;
}
