/* enumpoller: the least a program must do to wait for a window. Every 20 ms
   it walks the top-level windows and reads the title of each visible one,
   looking for the title given with --title; it ends when that window appears.
   The waiting benchmark measures the runner's WinWait against it. */
#include <windows.h>
#include <string.h>

#include "app_options.h"

enum { kPollTimerId = 1, kPollInterval = 20 };

static char wanted[256] = "";
static char title[16385];

static BOOL CALLBACK MatchWindow(HWND window, LPARAM found) {
  if (!IsWindowVisible(window)) return TRUE;
  GetWindowTextA(window, title, sizeof title);
  if (strncmp(title, wanted, strlen(wanted)) != 0) return TRUE;
  *(int*)found = 1;
  return FALSE;
}

static LRESULT CALLBACK PollerWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_TIMER) {
    int found = 0;
    EnumWindows(MatchWindow, (LPARAM)&found);
    if (found) DestroyWindow(window);
    return 0;
  }
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR cmdline, int show) {
  (void)previous;
  (void)show;
  OptionValue(cmdline, "--title", wanted, sizeof wanted);
  WNDCLASSA windowClass;
  memset(&windowClass, 0, sizeof windowClass);
  windowClass.lpfnWndProc = PollerWindowProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = "PivralEnumPoller";
  if (!RegisterClassA(&windowClass)) return 1;
  HWND window = CreateWindowExA(0, "PivralEnumPoller", "enumpoller", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                CW_USEDEFAULT, 300, 200, NULL, NULL, instance, NULL);
  if (!window) return 1;
  SetTimer(window, kPollTimerId, kPollInterval, NULL);
  MSG message;
  while (GetMessageA(&message, NULL, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return 0;
}
