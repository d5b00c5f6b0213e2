/*
 * Creates the splash window hidden and paints the interpreter's splash text into it. The
 * interpreter passed at creation is stored in the window's user data at WM_NCCREATE and read back
 * on each WM_PAINT; without it, painting falls to the default procedure.
 */
#include "shell/splash_window.h"

#include "base/text.h"
#include "shell/window_classes.h"

namespace pivral::shell {

namespace {

void PaintSplash(HWND window, const Interpreter& interpreter)
{
    PAINTSTRUCT paint;
    HDC dc = ::BeginPaint(window, &paint);
    // Zeroed so that a failed call leaves a line height of 0, which starts the text at the middle.
    TEXTMETRICA metrics{};
    ::GetTextMetricsA(dc, &metrics);  // the device context's default font
    RECT area;
    ::GetClientRect(window, &area);
    // With a client height of 100 and a line height of 16, the text starts at 0 + 50 - 8 - 16 =
    // 26.
    area.top = SplashTextTop(area.top, area.bottom - area.top, metrics.tmHeight);
    const std::string& text = interpreter.display.splashText;
    // At most kMaxText characters are drawn; a longer text is cut.
    const int length = static_cast<int>(text.size() < kMaxText ? text.size() : kMaxText);
    ::DrawTextA(dc, text.c_str(), length, &area,
                DT_CENTER | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
    ::EndPaint(window, &paint);
}

}  // namespace

HWND CreateSplashWindow(HINSTANCE instance, HWND owner, Interpreter& interpreter)
{
    HWND splash = ::CreateWindowExA(WS_EX_TOPMOST, kSplashWindowClass, "",
                                    WS_DISABLED | WS_THICKFRAME, CW_USEDEFAULT, CW_USEDEFAULT,
                                    CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, instance,
                                    &interpreter);
    if (splash)
        ::ShowWindow(splash, SW_HIDE);
    return splash;
}

LRESULT CALLBACK SplashWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        ::SetWindowLongPtrA(window, GWLP_USERDATA,
                            reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    } else if (message == WM_PAINT) {
        if (const auto* interpreter =
                reinterpret_cast<const Interpreter*>(::GetWindowLongPtrA(window, GWLP_USERDATA))) {
            PaintSplash(window, *interpreter);
            return 0;
        }
    }
    return ::DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace pivral::shell
