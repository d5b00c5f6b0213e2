#pragma once
// The splash window: an always-on-top, disabled window with a sizing frame
// that shows the interpreter's splashText. SPLASHTEXTON sets its caption,
// size and position, invalidates it and shows it without activating it.
#include "core/interpreter.h"
#include "platform/win32/win32_api.h"

namespace pivral::shell {

// Created hidden, owned by the main window; nullptr on failure.
HWND CreateSplashWindow(HINSTANCE instance, HWND owner, Interpreter& interpreter);

LRESULT CALLBACK SplashWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Where the text starts: one and a half lines above the middle of the
// client area (integer divisions toward zero, as the layout was defined).
inline int SplashTextTop(int clientTop, int clientHeight, int lineHeight)
{
    return clientTop + clientHeight / 2 - lineHeight / 2 - lineHeight;
}

}  // namespace pivral::shell
