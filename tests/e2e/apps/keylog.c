/* keylog: a target window for typed keys. It shows a window titled
   "pivral-keylog" holding one multi-line edit control and keeps itself the
   foreground window with the keyboard focus in the edit control, so that
   keys a script sends land there. Every key-down it receives is logged with
   the state of CTRL, ALT and SHIFT at that moment. When it is closed it
   writes the edit control's text to the file named by --out, and the key
   log to the same name with ".keys" added, one key a line:
       41 ctrl alt shift     (virtual key in hex, then the modifiers down)
   Usage: keylog.exe --out PATH */
#include <windows.h>
#include <stdio.h>
#include <string.h>

#include "app_options.h"

#define KEYLOG_TITLE "pivral-keylog"
#define EDIT_ID 100
#define KEEP_FRONT_TIMER 1

static HWND edit;
static char outPath[MAX_PATH];
static char keyLog[65536];
static size_t keyLogLength;

static void LogKey(WPARAM vk) {
  char line[64];
  int n = snprintf(line, sizeof line, "%02X%s%s%s\n", (unsigned)(vk & 0xFF),
                   GetKeyState(VK_CONTROL) < 0 ? " ctrl" : "", GetKeyState(VK_MENU) < 0 ? " alt" : "",
                   GetKeyState(VK_SHIFT) < 0 ? " shift" : "");
  if (n <= 0 || keyLogLength + (size_t)n >= sizeof keyLog) return; /* full: later keys are dropped */
  memcpy(keyLog + keyLogLength, line, (size_t)n);
  keyLogLength += (size_t)n;
}

static int WriteFileBytes(const char* path, const char* data, size_t size) {
  FILE* file = fopen(path, "wb");
  if (!file) return 0;
  int ok = fwrite(data, 1, size, file) == size;
  return fclose(file) == 0 && ok;
}

static void WriteOutcome(void) {
  static char text[65536];
  int length = GetWindowTextA(edit, text, sizeof text);
  char keysPath[MAX_PATH + 8];
  snprintf(keysPath, sizeof keysPath, "%s.keys", outPath);
  WriteFileBytes(outPath, text, length > 0 ? (size_t)length : 0);
  WriteFileBytes(keysPath, keyLog, keyLogLength);
}

static LRESULT CALLBACK KeyLogWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
  case WM_SIZE:
    MoveWindow(edit, 0, 0, LOWORD(lparam), HIWORD(lparam), TRUE);
    return 0;
  case WM_SETFOCUS:
  case WM_ACTIVATE:
    SetFocus(edit);
    return 0;
  case WM_TIMER:
    /* The runner starts after this window and may take the foreground. */
    if (GetForegroundWindow() != window) SetForegroundWindow(window);
    if (GetFocus() != edit) SetFocus(edit);
    return 0;
  case WM_CLOSE:
    WriteOutcome();
    DestroyWindow(window);
    return 0;
  case WM_DESTROY:
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR cmdline, int show) {
  (void)previous;
  (void)show;
  if (!OptionValue(cmdline, "--out", outPath, sizeof outPath)) return 2;
  WNDCLASSA windowClass;
  memset(&windowClass, 0, sizeof windowClass);
  windowClass.lpfnWndProc = KeyLogWindowProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = "PivralKeyLog";
  windowClass.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
  RegisterClassA(&windowClass);

  HWND window = CreateWindowExA(0, "PivralKeyLog", KEYLOG_TITLE, WS_OVERLAPPEDWINDOW, 100, 100, 400, 300,
                                NULL, NULL, instance, NULL);
  if (!window) return 1;
  edit = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL,
                         0, 0, 400, 300, window, (HMENU)EDIT_ID, instance, NULL);
  if (!edit) return 1;
  ShowWindow(window, SW_SHOWNORMAL);
  SetForegroundWindow(window);
  SetFocus(edit);
  SetTimer(window, KEEP_FRONT_TIMER, 200, NULL);

  MSG message;
  while (GetMessageA(&message, NULL, 0, 0) > 0) {
    if (message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN) LogKey(message.wParam);
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return 0;
}
