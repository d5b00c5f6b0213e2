#pragma once
// The windows of the simulated desktop: top-level windows with their child
// controls, the Z order and the foreground window. It answers the window
// calls of the seam; the clock, the logs and the runner's own windows stay
// with SimPlatform, which composes this.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace pivral {

struct SimWindow {
    WindowHandle handle = kNoWindow;
    WindowHandle parent = kNoWindow;  // kNoWindow for a top-level window
    std::string title;                // a control's text for a child
    std::string className;
    bool visible = true;
    bool exists = true;
    bool minimized = false;
    bool maximized = false;
    bool refusesClose = false;       // a close request raises a question instead
    std::uint32_t processId = 0;     // 0: a program of its own (see GetWindowProcessId)
    int x = 0, y = 0, width = 0, height = 0;
    std::vector<WindowHandle> children;
};

class SimDesktop {
public:
    // --- Building the desktop. A new top-level window goes on top.
    WindowHandle AddWindow(const std::string& title, const std::string& className, bool visible);
    WindowHandle AddControl(WindowHandle parent, const std::string& text, const std::string& className,
                            bool visible);
    // Makes the window the foreground window and puts it on top.
    void SetForeground(WindowHandle window);
    void BringToTop(WindowHandle window);
    void CloseWindow(WindowHandle window);
    const SimWindow* Window(WindowHandle handle) const;
    SimWindow* Window(WindowHandle handle);
    // The window exists now (it may be declared to appear later, or closed).
    bool Alive(WindowHandle handle) const;
    // The top-level windows, topmost first, whether they exist now or not.
    const std::vector<WindowHandle>& ZOrder() const { return *zOrder_; }

    // --- The window calls of the seam, in its order.
    WindowHandle GetForegroundWindow() const;
    // The callbacks may change the desktop: each walk sees the windows as
    // they were when it began.
    void EnumWindows(WindowCallback callback, void* context);
    void EnumChildWindows(WindowHandle parent, WindowCallback callback, void* context);
    bool IsWindowVisible(WindowHandle window) const;
    std::string GetWindowText(WindowHandle window, int maxCount) const;
    WindowHandle FindWindow(std::string_view className, std::string_view title) const;
    void ShowWindow(WindowHandle window, int command);
    void SetWindowText(WindowHandle window, std::string_view text);
    void MoveWindow(WindowHandle window, int x, int y, int width, int height);
    bool IsIconic(WindowHandle window) const;
    bool GetWindowRect(WindowHandle window, WindowRect& rect) const;

private:
    static constexpr WindowHandle kFirstHandle = 0x100;
    // The Z order to change: a copy when a walk still holds the current one.
    std::vector<WindowHandle>& ChangeZOrder();

    // Every window ever made, by handle - kFirstHandle. Windows are never
    // removed (a closed one stays, not existing), and a deque keeps the
    // pointers that Window() gives out valid as windows are added.
    std::deque<SimWindow> windows_;
    // Top-level windows, topmost first, shared with the EnumWindows walks in
    // progress, so that a walk costs no copy.
    std::shared_ptr<std::vector<WindowHandle>> zOrder_ = std::make_shared<std::vector<WindowHandle>>();
    WindowHandle foreground_ = kNoWindow;
};

}  // namespace pivral
