/*
 * Moves the simulated pointer and records mouse input. SimPlatform's MouseEvent, GetCursorPos and
 * BlockInput pass each call to the shared SimMouse, adding the current virtual time and the screen
 * size. SimMouse logs the event, updates the cursor or the blocked state, and can render an event
 * as one trace line.
 */
#include "platform/sim/sim_mouse.h"

#include <algorithm>

#include "platform/sim/sim_platform.h"

namespace pivral {

namespace {

// An absolute coordinate (0 to 65535 across the screen) to a pixel.
int PixelOf(int absolute, int screenSize)
{
    // Widened to 64 bits before multiplying. On a 1024-pixel screen, 32768 maps to 512 and 65535
    // maps to 1023, so the full input range stays on the screen.
    return static_cast<int>(static_cast<std::int64_t>(absolute) * screenSize / 65536);
}

int OnScreen(std::int64_t value, int screenSize)
{
    // The max keeps the upper bound at 0 or more for a zero-sized screen, because std::clamp needs
    // low <= high.
    return static_cast<int>(std::clamp<std::int64_t>(value, 0, std::max(screenSize - 1, 0)));
}

}  // namespace

void SimMouse::Inject(std::int64_t time, unsigned flags, int x, int y, int screenWidth, int screenHeight)
{
    if (events_.size() < kMaxLoggedEvents) {
        events_.push_back(SimMouseEvent{time, flags, x, y});
    } else {
        ++dropped_;
    }
    // Button events are logged but leave the pointer where it is.
    if ((flags & mouse::kMove) == 0) return;
    // Relative motion is added in 64 bits, so a large delta cannot overflow int before clamping. A
    // cursor x of 1020 plus 10 on a 1024-wide screen ends at 1023.
    std::int64_t newX = static_cast<std::int64_t>(cursor_.x) + x;
    std::int64_t newY = static_cast<std::int64_t>(cursor_.y) + y;
    if (flags & mouse::kAbsolute) {
        newX = PixelOf(x, screenWidth);
        newY = PixelOf(y, screenHeight);
    }
    cursor_ = ScreenPoint{OnScreen(newX, screenWidth), OnScreen(newY, screenHeight)};
}

bool SimMouse::Block(std::int64_t time, bool block)
{
    // Without BlockInput, no call is recorded and the blocked state is kept.
    if (!hasBlockInput) return false;
    blockInputCalls_.push_back(SimBlockInputCall{time, block});
    inputBlocked_ = block;
    return true;
}

std::string SimMouse::Describe(const SimMouseEvent& event)
{
    static const struct {
        unsigned flag;
        const char* name;
    } kNames[] = {
        {mouse::kMove, "move"},         {mouse::kLeftDown, "left down"}, {mouse::kLeftUp, "left up"},
        {mouse::kRightDown, "right down"}, {mouse::kRightUp, "right up"},
    };
    std::string text = "mouse";
    for (const auto& name : kNames) {
        // Each set flag is named in table order, so move plus left down gives "mouse move left
        // down 5,0".
        if (event.flags & name.flag) text += std::string(" ") + name.name;
    }
    if (event.flags & mouse::kAbsolute) text += " absolute";
    return text + " " + std::to_string(event.x) + "," + std::to_string(event.y);
}

// --- The Platform calls of the simulated desktop.

void SimPlatform::MouseEvent(unsigned flags, int x, int y)
{
    mouse.Inject(now_, flags, x, y, ScreenWidth(), ScreenHeight());
    // The trace shows the raw arguments, not the clamped cursor position.
    if (trace) Trace(SimMouse::Describe(SimMouseEvent{now_, flags, x, y}));
}

ScreenPoint SimPlatform::GetCursorPos() { return mouse.CursorPos(); }

bool SimPlatform::BlockInput(bool block)
{
    const bool offered = mouse.Block(now_, block);
    if (trace) Trace(offered ? (block ? "input blocked" : "input unblocked") : "BlockInput is missing");
    return offered;
}

}  // namespace pivral
