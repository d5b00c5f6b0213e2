// The notification-area icon of the main window and its menu.
#include <cstring>

#include "resources/resource_ids.h"
#include "shell/main_window.h"

namespace pivral::shell {

namespace {

// The record as the oldest shell knows it (88 bytes, a 64-byte tip): every
// later shell accepts it, and the runner uses nothing newer.
NOTIFYICONDATAA TrayRecord(HWND window)
{
    NOTIFYICONDATAA record;
    std::memset(&record, 0, sizeof record);
    record.cbSize = NOTIFYICONDATAA_V1_SIZE;
    record.hWnd = window;
    record.uID = kTrayIconId;
    return record;
}

}  // namespace

void MainWindow::AddTrayIcon()
{
    if (trayIconShown_ || interpreter_.settings.hideMainWindow || !window_)
        return;
    NOTIFYICONDATAA record = TrayRecord(window_);
    record.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    record.uCallbackMessage = kTrayCallbackMessage;
    record.hIcon = ::LoadIconA(instance_, MAKEINTRESOURCEA(IDI_PIVRAL));
    // A longer file name is cut: the tip field of the record has no room.
    const std::size_t length = exeName_.size() < kTrayTipLength ? exeName_.size() : kTrayTipLength;
    std::memcpy(record.szTip, exeName_.data(), length);
    record.szTip[length] = '\0';
    // The flag follows the request, not the shell's answer: with no
    // notification area there is nothing better to do than carry on.
    trayIconShown_ = true;
    ::Shell_NotifyIconA(NIM_ADD, &record);
}

void MainWindow::RemoveTrayIcon()
{
    if (!trayIconShown_)
        return;
    NOTIFYICONDATAA record = TrayRecord(window_);
    trayIconShown_ = false;
    ::Shell_NotifyIconA(NIM_DELETE, &record);
}

void MainWindow::OnTrayNotify(LPARAM mouseMessage)
{
    switch (mouseMessage) {
    case WM_LBUTTONDBLCLK:
        // Restoring sends WM_SIZE with SIZE_RESTORED, which removes the icon.
        ::ShowWindow(window_, SW_SHOW);
        ::ShowWindow(window_, SW_RESTORE);
        break;
    case WM_RBUTTONDOWN:
        ShowTrayMenu();
        break;
    }
}

void MainWindow::ShowTrayMenu()
{
    HMENU menu = ::LoadMenuA(instance_, MAKEINTRESOURCEA(IDR_TRAY_MENU));
    if (!menu)
        return;
    const UINT enable = interpreter_.settings.breakEnabled ? MF_ENABLED : MF_GRAYED;
    ::EnableMenuItem(menu, IDM_TRAY_EXIT, MF_BYCOMMAND | enable);
    ::EnableMenuItem(menu, IDM_TRAY_PAUSE, MF_BYCOMMAND | enable);
    ::CheckMenuItem(menu, IDM_TRAY_PAUSE,
                    MF_BYCOMMAND | (interpreter_.flow.paused ? MF_CHECKED : MF_UNCHECKED));
    HMENU popup = ::GetSubMenu(menu, 0);
    POINT cursor{};
    ::GetCursorPos(&cursor);
    // Without the foreground the menu would not close when the user clicks
    // elsewhere; the WM_NULL afterwards is the documented companion fix.
    ::SetForegroundWindow(window_);
    ::TrackPopupMenuEx(popup, 0, cursor.x, cursor.y, window_, nullptr);
    ::DestroyMenu(menu);
    // The script keeps running inside the menu's loop and may have ended.
    if (window_)
        ::PostMessageA(window_, WM_NULL, 0, 0);
}

}  // namespace pivral::shell
