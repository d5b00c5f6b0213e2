/*
 * A simulated desktop that stands in for the window calls of the seam. Each window or control is a
 * SimWindow kept in one vector for the whole run, and its handle is kFirstHandle plus its index,
 * so a lookup is plain arithmetic. A closed window keeps its slot with exists cleared, which keeps
 * every handle given out valid. Top-level windows are also listed topmost first in a shared
 * Z-order list, and every change to that list goes through ChangeZOrder. Controls are kept only in
 * their parent's children list.
 */
#include "platform/sim/sim_desktop.h"

#include <algorithm>

#include "base/text.h"

namespace pivral {

// --- Building the desktop.

WindowHandle SimDesktop::AddWindow(const std::string& title, const std::string& className, bool visible)
{
    SimWindow& window = windows_.emplace_back();
    // The new window is last in the vector, so its index is size - 1: the third window added gets
    // kFirstHandle + 2.
    window.handle = kFirstHandle + static_cast<WindowHandle>(windows_.size() - 1);
    window.title = title;
    window.className = className;
    window.visible = visible;
    std::vector<WindowHandle>& order = ChangeZOrder();
    // A new top-level window starts at the top of the Z order.
    order.insert(order.begin(), window.handle);
    return window.handle;
}

WindowHandle SimDesktop::AddControl(WindowHandle parent, const std::string& text, const std::string& className,
                                    bool visible)
{
    SimWindow& control = windows_.emplace_back();
    control.handle = kFirstHandle + static_cast<WindowHandle>(windows_.size() - 1);
    control.parent = parent;
    control.title = text;
    control.className = className;
    control.visible = visible;
    // A parent that does not exist leaves the control without a place in any child list, so child
    // enumeration never presents it.
    if (SimWindow* owner = Window(parent)) owner->children.push_back(control.handle);
    return control.handle;
}

void SimDesktop::SetForeground(WindowHandle window)
{
    foreground_ = window;
    BringToTop(window);
}

void SimDesktop::BringToTop(WindowHandle window)
{
    // Only handles already in the Z order can move, so a control or an unknown handle leaves the
    // order as it is.
    if (std::find(zOrder_->begin(), zOrder_->end(), window) == zOrder_->end()) return;
    std::vector<WindowHandle>& order = ChangeZOrder();
    order.erase(std::find(order.begin(), order.end(), window));
    order.insert(order.begin(), window);
}

std::vector<WindowHandle>& SimDesktop::ChangeZOrder()
{
    // The list is copied only while another holder, such as a running EnumWindows, shares it; that
    // holder keeps walking the old order.
    if (zOrder_.use_count() > 1) zOrder_ = std::make_shared<std::vector<WindowHandle>>(*zOrder_);
    return *zOrder_;
}

void SimDesktop::CloseWindow(WindowHandle window)
{
    // The slot stays in the vector, so a later lookup finds the window but Alive reports it gone.
    if (SimWindow* w = Window(window)) w->exists = false;
    if (foreground_ == window) foreground_ = kNoWindow;
}

const SimWindow* SimDesktop::Window(WindowHandle handle) const
{
    // The first test keeps the unsigned subtraction from wrapping around for handles below
    // kFirstHandle.
    if (handle < kFirstHandle || handle - kFirstHandle >= windows_.size()) return nullptr;
    return &windows_[handle - kFirstHandle];
}

SimWindow* SimDesktop::Window(WindowHandle handle)
{
    return const_cast<SimWindow*>(static_cast<const SimDesktop&>(*this).Window(handle));
}

bool SimDesktop::Alive(WindowHandle handle) const
{
    const SimWindow* window = Window(handle);
    return window != nullptr && window->exists;
}

// --- The window calls of the seam.

WindowHandle SimDesktop::GetForegroundWindow() const { return Alive(foreground_) ? foreground_ : kNoWindow; }

void SimDesktop::EnumWindows(WindowCallback callback, void* context)
{
    // Holding the list keeps it as it is: a change made by a callback goes to a copy.
    const std::shared_ptr<const std::vector<WindowHandle>> order = zOrder_;
    for (WindowHandle window : *order) {
        if (Alive(window) && !callback(window, context)) return;
    }
}

void SimDesktop::EnumChildWindows(WindowHandle parent, WindowCallback callback, void* context)
{
    const SimWindow* window = Window(parent);
    if (window == nullptr) return;
    // A callback can only add children, at the end: the walk stops at the
    // count it began with.
    const std::size_t count = window->children.size();
    for (std::size_t i = 0; i < count; ++i) {
        const WindowHandle child = window->children[i];
        if (Alive(child) && !callback(child, context)) return;
    }
}

bool SimDesktop::IsWindowVisible(WindowHandle handle) const
{
    const SimWindow* window = Window(handle);
    if (window == nullptr || !window->exists || !window->visible) return false;
    // A visible control counts as visible only when each of its ancestors is also visible.
    return window->parent == kNoWindow || IsWindowVisible(window->parent);
}

std::string SimDesktop::GetWindowText(WindowHandle handle, int maxCount) const
{
    const SimWindow* window = Window(handle);
    if (window == nullptr || !window->exists || maxCount < 1) return std::string();
    // At most maxCount - 1 characters are returned, so a maxCount of 1 returns an empty text.
    return window->title.substr(0, static_cast<std::size_t>(maxCount - 1));
}

WindowHandle SimDesktop::FindWindow(std::string_view className, std::string_view title) const
{
    // The list is walked topmost first, so the topmost match wins. The class name ignores letter
    // case, while the title must match exactly.
    for (WindowHandle handle : *zOrder_) {
        const SimWindow& window = *Window(handle);
        if (!window.exists) continue;
        if (!className.empty() && !EqualsIgnoringCase(window.className, className)) continue;
        if (!title.empty() && window.title != title) continue;
        return handle;
    }
    return kNoWindow;
}

void SimDesktop::ShowWindow(WindowHandle handle, int command)
{
    SimWindow* window = Window(handle);
    if (window == nullptr) return;
    // Minimizing a hidden window shows it minimized, as on Windows.
    window->visible = command != show::kHide;
    if (command == show::kMinimize) window->minimized = true, window->maximized = false;
    if (command == show::kShowMaximized) window->minimized = false, window->maximized = true;
    if (command == show::kRestore || command == show::kShowNormal) window->minimized = window->maximized = false;
}

void SimDesktop::SetWindowText(WindowHandle handle, std::string_view text)
{
    if (SimWindow* window = Window(handle)) window->title = std::string(text);
}

void SimDesktop::MoveWindow(WindowHandle handle, int x, int y, int width, int height)
{
    if (SimWindow* window = Window(handle)) {
        window->x = x;
        window->y = y;
        window->width = width;
        window->height = height;
    }
}

bool SimDesktop::IsIconic(WindowHandle window) const { return Alive(window) && Window(window)->minimized; }

bool SimDesktop::GetWindowRect(WindowHandle handle, WindowRect& rect) const
{
    if (!Alive(handle)) return false;
    const SimWindow& window = *Window(handle);
    // The size is turned into corners: x 10 with width 200 gives left 10 and right 210.
    rect = WindowRect{window.x, window.y, window.x + window.width, window.y + window.height};
    return true;
}

}  // namespace pivral
