#pragma once
// The mouse of the simulated desktop: the pointer's position, a log of every
// injected mouse event with its virtual time, which tests assert on in
// order, and the BlockInput calls. A desktop can be built without BlockInput,
// as the older systems are.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace pivral {

struct SimMouseEvent {
    std::int64_t time = 0;
    unsigned flags = 0;  // mouse::k*
    int x = 0, y = 0;

    bool operator==(const SimMouseEvent& other) const
    {
        return time == other.time && flags == other.flags && x == other.x && y == other.y;
    }
};

struct SimBlockInputCall {
    std::int64_t time = 0;
    bool block = false;
};

class SimMouse {
public:
    // Logs the event and moves the pointer on a move event: absolute
    // coordinates are scaled to the screen, relative ones added; the pointer
    // stays on the screen, as the system keeps it.
    void Inject(std::int64_t time, unsigned flags, int x, int y, int screenWidth, int screenHeight);
    ScreenPoint CursorPos() const { return cursor_; }
    void SetCursorPos(ScreenPoint point) { cursor_ = point; }

    // Whether the system offers BlockInput; without it calls change nothing.
    bool hasBlockInput = true;
    // Records the call; false when the system has no BlockInput.
    bool Block(std::int64_t time, bool block);
    bool InputBlocked() const { return inputBlocked_; }
    const std::vector<SimBlockInputCall>& BlockInputCalls() const { return blockInputCalls_; }

    // As the keyboard's log: the first kMaxLoggedEvents are kept, the rest counted.
    static constexpr std::size_t kMaxLoggedEvents = 1u << 20;
    const std::vector<SimMouseEvent>& Events() const { return events_; }
    std::size_t DroppedEvents() const { return dropped_; }
    void ClearEvents() { events_.clear(), dropped_ = 0; }

    // One line for a trace: "mouse move+absolute 6400,8533".
    static std::string Describe(const SimMouseEvent& event);

private:
    ScreenPoint cursor_;
    std::vector<SimMouseEvent> events_;
    std::size_t dropped_ = 0;
    bool inputBlocked_ = false;
    std::vector<SimBlockInputCall> blockInputCalls_;
};

}  // namespace pivral
