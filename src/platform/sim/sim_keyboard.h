#pragma once
// The keyboard of the simulated desktop: a US English layout for the
// printable ASCII characters and the keys a script names, the toggle state
// of CapsLock, the keys currently down, and a log of every injected key
// event with its virtual time, which tests assert on in order.
#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

namespace pivral {

struct SimKeyEvent {
    std::int64_t time = 0;
    std::uint8_t virtualKey = 0;
    std::uint8_t scanCode = 0;
    unsigned flags = 0;  // key::kExtendedKey, key::kKeyUp

    bool operator==(const SimKeyEvent& other) const
    {
        return time == other.time && virtualKey == other.virtualKey && scanCode == other.scanCode &&
               flags == other.flags;
    }
};

class SimKeyboard {
public:
    // The layout entry as VkKeyScan gives it: virtual key in the low byte,
    // shift state in the high byte, -1 for a character no key types (every
    // character above 0x7E and most control characters).
    static std::int16_t LayoutEntry(char ch);
    // Set-1 scan code of a virtual key, 0 for a key the layout lacks.
    static std::uint8_t ScanCode(unsigned virtualKey);

    // Logs the event, follows the keys down and toggles CapsLock on its
    // key-down, as the system does.
    void Inject(std::int64_t time, std::uint8_t virtualKey, std::uint8_t scanCode, unsigned flags);
    std::int16_t KeyState(int virtualKey) const;
    void SetCapsLock(bool on) { capsLockOn_ = on; }
    bool CapsLockOn() const { return capsLockOn_; }
    bool IsDown(std::uint8_t virtualKey) const { return down_.test(virtualKey); }

    // The log keeps the first kMaxLoggedEvents events and counts the rest, so
    // that a script sending keys without pause cannot exhaust the memory of
    // a test run or a fuzzer.
    static constexpr std::size_t kMaxLoggedEvents = 1u << 20;
    const std::vector<SimKeyEvent>& Events() const { return events_; }
    std::size_t DroppedEvents() const { return dropped_; }
    void ClearEvents() { events_.clear(), dropped_ = 0; }

    // One line for a trace: "key down A (0x41) scan 0x1E", "key up LEFT (0x25) ext".
    static std::string Describe(const SimKeyEvent& event);

private:
    std::vector<SimKeyEvent> events_;
    std::size_t dropped_ = 0;
    std::bitset<256> down_;
    bool capsLockOn_ = false;
};

}  // namespace pivral
