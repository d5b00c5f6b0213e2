/* enumpoller: the least a program must do to wait for a window. Every 20 ms
   it walks the top-level windows and reads the title of each visible one,
   looking for the title given with --title; it ends when that window appears.
   The waiting benchmark measures the runner's WinWait against it. */
#include <windows.h>
#include <string.h>

#include "app_options.h"
#include "bench_window.h"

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
  return BenchDefaultProc(window, message, wparam, lparam);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR cmdline, int show) {
  (void)previous;
  (void)show;
  OptionValue(cmdline, "--title", wanted, sizeof wanted);
  HWND window = CreateBenchWindow(instance, "enumpoller", PollerWindowProc);
  if (!window) return 1;
  SetTimer(window, kPollTimerId, kPollInterval, NULL);
  return RunBenchMessages();
}
