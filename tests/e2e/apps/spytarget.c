/* spytarget: a window with known controls for the inspector's tests. With
   --title T it shows, at a fixed place, a window titled T holding, in this
   order: a label "Name, as typed: 50%", an edit field "Jane Doe", a hidden
   label "Hidden note" and a button "Save". It stays until closed. (Another
   program reading the edit field with GetWindowText gets no text: the typed
   text belongs to the field, as the runner sees it too.) */
#include <windows.h>
#include <string.h>

#include "app_options.h"

static LRESULT CALLBACK TargetWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

static void AddControl(HWND parent, const char* className, const char* text, DWORD style, int y, int id) {
  CreateWindowExA(0, className, text, WS_CHILD | style, 10, y, 300, 24, parent, (HMENU)(INT_PTR)id,
                  GetModuleHandleA(NULL), NULL);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR cmdline, int show) {
  (void)previous;
  (void)show;
  WNDCLASSA windowClass;
  memset(&windowClass, 0, sizeof windowClass);
  windowClass.lpfnWndProc = TargetWindowProc;
  windowClass.hInstance = instance;
  windowClass.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = "PivralSpyTarget";
  RegisterClassA(&windowClass);

  char title[256] = "spytarget";
  OptionValue(cmdline, "--title", title, sizeof title);
  HWND window = CreateWindowExA(0, "PivralSpyTarget", title, WS_OVERLAPPEDWINDOW, 60, 80, 400, 220, NULL,
                                NULL, instance, NULL);
  if (!window) return 1;
  AddControl(window, "STATIC", "Name, as typed: 50%", WS_VISIBLE | SS_NOPREFIX, 10, 1);
  AddControl(window, "EDIT", "Jane Doe", WS_VISIBLE | WS_BORDER, 40, 2);
  AddControl(window, "STATIC", "Hidden note", 0, 70, 3);
  AddControl(window, "BUTTON", "Save", WS_VISIBLE | BS_PUSHBUTTON, 100, 4);
  ShowWindow(window, SW_SHOWNORMAL);
  SetForegroundWindow(window);
  MSG message;
  while (GetMessageA(&message, NULL, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return 0;
}
