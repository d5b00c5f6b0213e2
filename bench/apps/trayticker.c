/* trayticker: the least a script runner must do before its first script line.
   It makes a window, shows an icon in the notification area and arms a 10 ms
   timer; the first tick removes the icon and ends the program. The start-up
   benchmark measures the runner against it. */
#include <windows.h>
#include <shellapi.h>
#include <string.h>

#include "bench_window.h"

enum { kTrayIconId = 1, kTickTimerId = 1, kFirstTickDelay = 10 };

static NOTIFYICONDATAA trayIcon;

static LRESULT CALLBACK TickerWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_TIMER) {
    KillTimer(window, kTickTimerId);
    Shell_NotifyIconA(NIM_DELETE, &trayIcon);
    DestroyWindow(window);
    return 0;
  }
  return BenchDefaultProc(window, message, wparam, lparam);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR cmdline, int show) {
  (void)previous;
  (void)cmdline;
  (void)show;
  HWND window = CreateBenchWindow(instance, "trayticker", TickerWindowProc);
  if (!window) return 1;

  trayIcon.cbSize = NOTIFYICONDATAA_V1_SIZE;
  trayIcon.hWnd = window;
  trayIcon.uID = kTrayIconId;
  trayIcon.uFlags = NIF_ICON | NIF_TIP;
  trayIcon.hIcon = LoadIconA(NULL, MAKEINTRESOURCEA(32512)); /* IDI_APPLICATION */
  strcpy(trayIcon.szTip, "trayticker");
  Shell_NotifyIconA(NIM_ADD, &trayIcon);
  SetTimer(window, kTickTimerId, kFirstTickDelay, NULL);

  return RunBenchMessages();
}
