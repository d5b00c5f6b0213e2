/*
 * Registers the runner's main and splash window classes, which share one icon, the arrow cursor, a
 * white background and the redraw-on-resize style and differ only in name and window procedure.
 */
#include "shell/window_classes.h"

#include "resources/resource_ids.h"
#include "shell/main_window.h"
#include "shell/splash_window.h"

namespace pivral::shell {

namespace {

bool Register(HINSTANCE instance, const char* name, WNDPROC procedure)
{
    WNDCLASSEXA record{};
    record.cbSize = sizeof record;  // 48
    record.style = CS_HREDRAW | CS_VREDRAW;
    record.lpfnWndProc = procedure;
    record.hInstance = instance;
    record.hIcon = ::LoadIconA(instance, MAKEINTRESOURCEA(IDI_PIVRAL));
    record.hIconSm = record.hIcon;
    record.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
    record.hbrBackground = static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
    record.lpszClassName = name;
    // RegisterClassExA returns zero on failure, for example when a class of that name is already
    // registered for this instance.
    return ::RegisterClassExA(&record) != 0;
}

}  // namespace

bool RegisterWindowClasses(HINSTANCE instance)
{
    // Both registrations are attempted even when the first fails, because each result is stored
    // before they are combined.
    const bool main = Register(instance, kMainWindowClass, MainWindow::MainWindowProc);
    const bool splash = Register(instance, kSplashWindowClass, SplashWindowProc);
    return main && splash;
}

}  // namespace pivral::shell
