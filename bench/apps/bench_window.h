/* The hidden window and the message loop that the benchmark's reference
   programs share: the least a GUI program has. */
#ifndef PIVRAL_BENCH_WINDOW_H
#define PIVRAL_BENCH_WINDOW_H

#include <windows.h>
#include <string.h>

/* Registers the class and creates its (hidden) window; NULL on failure. */
static HWND CreateBenchWindow(HINSTANCE instance, const char* className, WNDPROC procedure) {
  WNDCLASSA windowClass;
  memset(&windowClass, 0, sizeof windowClass);
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = className;
  if (!RegisterClassA(&windowClass)) return NULL;
  return CreateWindowExA(0, className, className, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 300,
                         200, NULL, NULL, instance, NULL);
}

/* What the window procedures leave to the system; destroying the window
   ends the message loop. */
static LRESULT BenchDefaultProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

/* Runs the message loop until WM_QUIT; returns the exit code. */
static int RunBenchMessages(void) {
  MSG message;
  while (GetMessageA(&message, NULL, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return 0;
}

#endif
