// Commands that find, read and drive the windows of other processes.
#include <string>

#include "commands.h"
#include "report.h"
#include "window_query.h"

namespace {

// Waits for the window named by the options; reports why when there is none.
HWND TargetWindow(const Options& options) {
  WindowSpec spec;
  if (!ReadWindowSpec(options, &spec)) return nullptr;
  HWND window = WaitForTopLevel(spec);
  if (!window) {
    Report("found", 0);
    ReportError("no window with title '" + spec.title + "' class '" + spec.className +
                "' within " + std::to_string(spec.timeoutMs) + " ms");
  }
  return window;
}

// The control a key or text goes to: the chosen child, or the window itself
// when no control option is given and it has no edit child.
HWND TargetControl(HWND window, const Options& options) {
  HWND control = FindControl(window, options);
  if (control) return control;
  if (options.Has("control-id") || options.Has("control-class")) {
    ReportError("the window has no such control");
    return nullptr;
  }
  return window;
}

std::string WithoutAmpersands(const std::string& text) {
  std::string out;
  for (char c : text)
    if (c != '&') out += c;
  return out;
}

HWND FindButton(HWND dialog, const Options& options) {
  long id = options.Number("id", -1);
  std::string text = options.Text("button");
  for (HWND child : ChildrenOf(dialog)) {
    if (lstrcmpiA(ReadClass(child).c_str(), "Button") != 0) continue;
    if (id >= 0 && GetDlgCtrlID(child) == id) return child;
    std::string label = ReadText(child);
    if (!text.empty() && (label == text || WithoutAmpersands(label) == text)) return child;
  }
  return nullptr;
}

UINT MessageByName(const std::string& name) {
  if (name == "command") return WM_COMMAND;
  if (name == "syscommand") return WM_SYSCOMMAND;
  if (name == "close") return WM_CLOSE;
  return 0;
}

}  // namespace

int FindCommand(const Options& options) {
  HWND window = TargetWindow(options);
  if (!window) return 1;
  Report("found", 1);
  DescribeWindow(window);
  return 0;
}

int GoneCommand(const Options& options) {
  WindowSpec spec;
  if (!ReadWindowSpec(options, &spec)) return 2;
  bool gone = WaitUntilGone(spec);
  Report("gone", gone ? 1 : 0);
  return gone ? 0 : 1;
}

// Presses a button of a dialog or message box by its text (--button, '&'
// ignored) or id (--id). The dialog gets the WM_COMMAND that a click sends;
// this works across processes without moving the mouse or needing the focus.
int ClickCommand(const Options& options) {
  if (!options.Has("button") && !options.Has("id")) {
    ReportError("click needs --button TEXT or --id N");
    return 2;
  }
  HWND dialog = TargetWindow(options);
  if (!dialog) return 1;
  HWND button = FindButton(dialog, options);
  if (!button) {
    ReportError("the window has no such button");
    return 1;
  }
  int id = GetDlgCtrlID(button);
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
  Report("clicked", id);
  return 0;
}

int SetTextCommand(const Options& options) {
  HWND window = TargetWindow(options);
  if (!window) return 1;
  HWND control = TargetControl(window, options);
  if (!control) return 1;
  std::string text = options.Text("text");
  DWORD_PTR result = 0;
  SendMessageTimeoutA(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()),
                      SMTO_ABORTIFHUNG, 5000, &result);
  Report("set", result ? 1 : 0);
  return result ? 0 : 1;
}

// Posts key down and key up of a virtual key (--vk, e.g. 13 Enter, 27 Esc).
// Posted, not sent: a dialog's message loop then sees it and runs its
// keyboard handling (Enter presses the default button).
int KeyCommand(const Options& options) {
  long vk = options.Number("vk", -1);
  if (vk <= 0 || vk > 255) {
    ReportError("key needs --vk 1..255");
    return 2;
  }
  HWND window = TargetWindow(options);
  if (!window) return 1;
  HWND control = TargetControl(window, options);
  if (!control) return 1;
  UINT scan = MapVirtualKeyA(static_cast<UINT>(vk), 0);
  PostMessageA(control, WM_KEYDOWN, static_cast<WPARAM>(vk), 1 | (scan << 16));
  if (vk == VK_RETURN || vk == VK_ESCAPE)
    PostMessageA(control, WM_CHAR, static_cast<WPARAM>(vk), 1 | (scan << 16));
  PostMessageA(control, WM_KEYUP, static_cast<WPARAM>(vk), 1 | (scan << 16) | 0xC0000000u);
  Report("key", vk);
  return 0;
}

int CharsCommand(const Options& options) {
  HWND window = TargetWindow(options);
  if (!window) return 1;
  HWND control = TargetControl(window, options);
  if (!control) return 1;
  std::string text = options.Text("text");
  for (unsigned char c : text) PostMessageA(control, WM_CHAR, c, 1);
  Report("chars", static_cast<long long>(text.size()));
  return 0;
}

// Sends (or with --post 1 posts) WM_COMMAND, WM_SYSCOMMAND or WM_CLOSE with
// --wparam. A sent message is handled before the helper goes on, so the test
// sees its effect at once; the send is bounded in case the target hangs.
int MessageCommand(const Options& options) {
  UINT message = MessageByName(options.Text("msg"));
  if (!message) {
    ReportError("message needs --msg command|syscommand|close");
    return 2;
  }
  HWND window = TargetWindow(options);
  if (!window) return 1;
  WPARAM wparam = static_cast<WPARAM>(options.Number("wparam", 0));
  if (options.Number("post", 0)) {
    Report("posted", PostMessageA(window, message, wparam, 0) ? 1 : 0);
    return 0;
  }
  DWORD_PTR result = 0;
  BOOL handled = SendMessageTimeoutA(window, message, wparam, 0, SMTO_ABORTIFHUNG,
                                     static_cast<UINT>(options.Number("send-timeout", 5000)), &result);
  Report("sent", handled ? 1 : 0);
  Report("result", static_cast<long long>(result));
  Report("window.exists", IsWindow(window) ? 1 : 0);
  return handled ? 0 : 1;
}
