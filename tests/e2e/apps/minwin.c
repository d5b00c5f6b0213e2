/* minwin: the smallest useful Win32 GUI program. It registers a class, creates
   a window and exits: the baseline against which the runner's start-up time is
   measured. With --title T it shows its window under that title and, with
   --stay MS, keeps it for that long first (a window for a script to wait for). */
#include <windows.h>
#include <stdlib.h>
#include <string.h>

#include "app_options.h"

static LRESULT CALLBACK MinWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR cmdline, int show) {
  (void)previous;
  (void)show;
  WNDCLASSA windowClass;
  memset(&windowClass, 0, sizeof windowClass);
  windowClass.lpfnWndProc = MinWindowProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = "PivralMinWin";
  RegisterClassA(&windowClass);

  char title[256] = "minwin";
  char stay[32] = "0";
  int showIt = OptionValue(cmdline, "--title", title, sizeof title);
  OptionValue(cmdline, "--stay", stay, sizeof stay);
  HWND window = CreateWindowExA(0, "PivralMinWin", title, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                CW_USEDEFAULT, 300, 200, NULL, NULL, instance, NULL);
  if (!window) return 1;
  if (!showIt) return 0;

  ShowWindow(window, SW_SHOWNORMAL);
  /* Scripts watch for this window becoming the active one. */
  SetForegroundWindow(window);
  SetTimer(window, 1, (UINT)atoi(stay), NULL);
  MSG message;
  while (GetMessageA(&message, NULL, 0, 0) > 0) {
    if (message.message == WM_TIMER) DestroyWindow(window);
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return 0;
}
