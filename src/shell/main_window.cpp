#include "shell/main_window.h"

#include <utility>

#include "base/text.h"
#include "resources/resource_ids.h"
#include "shell/splash_window.h"
#include "shell/window_classes.h"

namespace pivral::shell {

MainWindow::MainWindow(HINSTANCE instance, Interpreter& interpreter, std::string exeName)
    : instance_(instance), interpreter_(interpreter), exeName_(std::move(exeName))
{
}

bool MainWindow::CreateMainWindow()
{
    ::CreateWindowExA(0, kMainWindowClass, kMainWindowTitle, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                      CW_USEDEFAULT, kMainWindowWidth, kMainWindowHeight, nullptr, nullptr,
                      instance_, this);
    if (!window_)
        return false;
    HMENU systemMenu = ::GetSystemMenu(window_, FALSE);
    ::AppendMenuA(systemMenu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuA(systemMenu, MF_STRING, kSysPauseItem, "Pause Script Execution");
    // Minimising hides the window and adds the tray icon (OnSize).
    ::ShowWindow(window_, SW_MINIMIZE);
    ::ShowWindow(window_, SW_HIDE);
    return true;
}

LRESULT CALLBACK MainWindow::MainWindowProc(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* self = static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        self->window_ = window;
        ::SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<MainWindow*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
    if (!self)
        return ::DefWindowProcA(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        // Nothing may reach the destroyed windows through the platform.
        self->window_ = self->statusView_ = self->splash_ = nullptr;
        ::SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        return ::DefWindowProcA(window, message, wParam, lParam);
    }
    return self->HandleMessage(message, wParam, lParam);
}

LRESULT MainWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        // -1 makes CreateWindowExA fail, so start-up reports it.
        return OnCreate() ? 0 : -1;
    case WM_DESTROY:
        OnDestroy();
        return 0;
    case WM_SIZE:
        OnSize(wParam, lParam);
        return 0;
    case WM_SETFOCUS:
        ::SetFocus(statusView_);
        return 0;
    case WM_CLOSE:
        return OnClose();
    case WM_COMMAND:
        if (OnCommand(LOWORD(wParam)))
            return 0;
        break;
    case WM_SYSCOMMAND:
        if (OnSysCommand(LOWORD(wParam)))
            return 0;
        break;
    case WM_TIMER:
        OnTimer(wParam);
        return 0;
    case kTrayCallbackMessage:
        OnTrayNotify(lParam);
        return 0;
    }
    return ::DefWindowProcA(window_, message, wParam, lParam);
}

bool MainWindow::OnCreate()
{
    statusView_ = ::CreateWindowExA(
        0, "edit", nullptr,
        WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_HSCROLL | ES_READONLY |
            ES_AUTOHSCROLL | ES_AUTOVSCROLL | ES_MULTILINE,
        0, 0, 0, 0, window_, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kStatusViewId)),
        instance_, nullptr);
    splash_ = CreateSplashWindow(instance_, window_, interpreter_);
    if (!statusView_ || !splash_)
        return false;
    ::SetTimer(window_, static_cast<UINT_PTR>(TimerId::Step), kFirstTickDelay, nullptr);
    return true;
}

void MainWindow::OnDestroy()
{
    RemoveTrayIcon();
    ::KillTimer(window_, static_cast<UINT_PTR>(TimerId::Step));
    ::KillTimer(window_, static_cast<UINT_PTR>(TimerId::WaitTimeout));
    ::PostQuitMessage(0);
}

void MainWindow::OnSize(WPARAM sizeType, LPARAM clientSize)
{
    if (statusView_)
        ::MoveWindow(statusView_, 0, 0, LOWORD(clientSize), HIWORD(clientSize), TRUE);
    switch (sizeType) {
    case SIZE_RESTORED:
    case SIZE_MAXIMIZED:
        RemoveTrayIcon();
        break;
    case SIZE_MINIMIZED:
        ::ShowWindow(window_, SW_HIDE);
        AddTrayIcon();
        break;
    }
}

LRESULT MainWindow::OnClose()
{
    // With BREAK off the user cannot end the script; its own end still can.
    if (interpreter_.settings.breakEnabled || closeRequested_)
        return ::DefWindowProcA(window_, WM_CLOSE, 0, 0);
    return 0;
}

bool MainWindow::OnCommand(WORD id)
{
    switch (id) {
    case IDM_TRAY_PAUSE:
        SetPaused(!interpreter_.flow.paused);
        return true;
    case IDM_TRAY_EXIT:
        closeRequested_ = true;
        ::SendMessageA(window_, WM_CLOSE, 0, 0);
        return true;
    }
    return false;
}

bool MainWindow::OnSysCommand(WORD id)
{
    switch (id) {
    case kSysPauseItem:
        if (interpreter_.settings.breakEnabled)
            SetPaused(true);
        return true;
    case kSysResumeItem:
        SetPaused(false);
        return true;
    }
    return false;
}

void MainWindow::OnTimer(UINT_PTR id)
{
    if (id == static_cast<UINT_PTR>(TimerId::Step)) {
        // Ticks never overlap, and the next one comes a full interval after
        // a tick ends: the engine arms the step timer again as the tick
        // ends, which restarts its count. The timer is left running through
        // the tick rather than stopped first, which would cost one more call
        // to the system every tick (50 a second while a wait polls). If the
        // tick runs a message loop (a command's modal box), the timer fires
        // in it: it is stopped there, and the tick re-arms it when it ends.
        if (stepping_) {
            ::KillTimer(window_, id);
            return;
        }
        stepping_ = true;
        interpreter_.OnTimer(TimerId::Step);
        stepping_ = false;
        if (interpreter_.flow.runState == RunState::Ended)
            ::KillTimer(window_, id);  // the engine does not re-arm it
        return;
    }
    // The wait's time limit fires once.
    ::KillTimer(window_, id);
    if (id == static_cast<UINT_PTR>(TimerId::WaitTimeout))
        interpreter_.OnTimer(TimerId::WaitTimeout);
}

void MainWindow::SetPaused(bool paused)
{
    ::GetSystemMenu(window_, TRUE);  // back to the standard items
    HMENU systemMenu = ::GetSystemMenu(window_, FALSE);
    ::AppendMenuA(systemMenu, MF_SEPARATOR, 0, nullptr);
    interpreter_.flow.paused = paused;
    if (paused)
        ::AppendMenuA(systemMenu, MF_STRING, kSysResumeItem, "Resume Script Execution");
    else
        ::AppendMenuA(systemMenu, MF_STRING, kSysPauseItem, "Pause Script Execution");
}

void MainWindow::ShowStatus(std::string_view text)
{
    if (!statusView_)
        return;
    // Every tick reports the status, mostly unchanged (a wait polls every
    // tick): setting the same text again would cost a redraw and the
    // notifications each time for nothing. The view starts empty, as the
    // copy does.
    text = text.substr(0, kMaxText);
    if (text == statusCopy_)
        return;
    statusCopy_.assign(text);
    ::SetWindowTextA(statusView_, statusCopy_.c_str());
}

void MainWindow::CloseMainWindow()
{
    closeRequested_ = true;
    if (window_)
        ::SendMessageA(window_, WM_CLOSE, 0, 0);
}

}  // namespace pivral::shell
