// The mouse commands: MOUSEMOVE, LEFTCLICK and RIGHTCLICK, LEFTCLICKDRAG and
// RIGHTCLICKDRAG, MOUSEGETPOS, and BLOCKINPUT. Script coordinates are
// relative to the top-left corner of the foreground window's outer
// rectangle, read anew at every conversion; the events carry absolute
// coordinates (0 to 65535 across the screen). None of them reports anything.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "base/text.h"
#include "core/interpreter.h"
#include "core/variables.h"
#include "input/command_entries.h"

namespace pivral {

namespace {

// The pause after every mouse event, so that the target handles each one.
constexpr int kMouseEventPause = 50;
// Absolute mouse coordinates span the screen in this many steps.
constexpr std::int64_t kAbsoluteSpan = 65536;

struct MouseButton {
    unsigned down;
    unsigned up;
};

MouseButton ButtonOf(CommandId id)
{
    const bool left = id == CommandId::LeftClick || id == CommandId::LeftClickDrag;
    return left ? MouseButton{mouse::kLeftDown, mouse::kLeftUp} : MouseButton{mouse::kRightDown, mouse::kRightUp};
}

// The corner that script coordinates start from. With no window in front
// the rectangle stays empty, so coordinates are then taken on the screen.
WindowRect ForegroundOrigin(Platform& platform)
{
    WindowRect origin;
    platform.GetWindowRect(platform.GetForegroundWindow(), origin);
    return origin;
}

// Computed in 64 bits: a coordinate of 32768 pixels or more would overflow
// 32 bits when scaled; the result is held to what mouse_event can carry.
int ScaleToAbsolute(std::int64_t screenCoordinate, int screenSize)
{
    const std::int64_t scaled = screenCoordinate * kAbsoluteSpan / std::max(screenSize, 1);
    return static_cast<int>(std::clamp<std::int64_t>(scaled, std::numeric_limits<std::int32_t>::min(),
                                                     std::numeric_limits<std::int32_t>::max()));
}

ScreenPoint ToMouseAbsolute(Platform& platform, ScreenPoint script)
{
    const WindowRect origin = ForegroundOrigin(platform);
    return ScreenPoint{ScaleToAbsolute(static_cast<std::int64_t>(script.x) + origin.left, platform.ScreenWidth()),
                       ScaleToAbsolute(static_cast<std::int64_t>(script.y) + origin.top, platform.ScreenHeight())};
}

void SendMouseEvent(Platform& platform, unsigned flags, ScreenPoint at)
{
    platform.MouseEvent(mouse::kAbsolute | flags, at.x, at.y);
    platform.Sleep(kMouseEventPause);
}

ScreenPoint NextPoint(CommandCall& call)
{
    const int x = ReadNumber(call.NextParameter());
    return ScreenPoint{x, ReadNumber(call.NextParameter())};
}

// The last pair of a command: its y is the rest of the line.
ScreenPoint LastPoint(CommandCall& call)
{
    const int x = ReadNumber(call.NextParameter());
    return ScreenPoint{x, ReadNumber(call.LastParameter())};
}

}  // namespace

// MouseMove, x, y
void MouseMoveCommand(CommandCall& call)
{
    Platform& platform = call.interpreter.platform;
    SendMouseEvent(platform, mouse::kMove, ToMouseAbsolute(platform, LastPoint(call)));
}

// LeftClick or RightClick, x, y: move there, press, release.
void ClickCommand(CommandCall& call)
{
    Platform& platform = call.interpreter.platform;
    const MouseButton button = ButtonOf(call.id);
    const ScreenPoint at = ToMouseAbsolute(platform, LastPoint(call));
    SendMouseEvent(platform, mouse::kMove, at);
    SendMouseEvent(platform, button.down, at);
    SendMouseEvent(platform, button.up, at);
}

// LeftClickDrag or RightClickDrag, x1, y1, x2, y2: press at the first point,
// release at the second.
void ClickDragCommand(CommandCall& call)
{
    Platform& platform = call.interpreter.platform;
    const MouseButton button = ButtonOf(call.id);
    const ScreenPoint from = ToMouseAbsolute(platform, NextPoint(call));
    const ScreenPoint to = ToMouseAbsolute(platform, LastPoint(call));
    SendMouseEvent(platform, mouse::kMove, from);
    SendMouseEvent(platform, button.down, from);
    SendMouseEvent(platform, mouse::kMove, to);
    SendMouseEvent(platform, button.up, to);
}

// MouseGetPos, x variable, y variable: the pointer relative to the same
// corner the other mouse commands start from.
void MouseGetPosCommand(CommandCall& call)
{
    Interpreter& in = call.interpreter;
    const std::string xName = call.NextParameter();
    const std::string yName = call.LastParameter();
    const WindowRect origin = ForegroundOrigin(in.platform);
    const ScreenPoint pointer = in.platform.GetCursorPos();
    SetVariable(in, xName, FormatNumber(static_cast<std::int64_t>(pointer.x) - origin.left));
    SetVariable(in, yName, FormatNumber(static_cast<std::int64_t>(pointer.y) - origin.top));
}

// BlockInput, On|Off. Where the system has no BlockInput the command does
// nothing and says nothing; input is never unblocked behind the script's back.
void BlockInputCommand(CommandCall& call)
{
    call.interpreter.platform.BlockInput(ReadSwitch(call.rest));
}

}  // namespace pivral
