#pragma once
// The key sender: types the text of a Send as synthetic key events for the
// window with the keyboard focus. Plain characters are typed with the keys
// of the current layout; ! + ^ prefix the next key with ALT, SHIFT or CTRL;
// braces name a key ({ENTER 3}), hold one down across Sends ({CTRLDOWN}),
// enter a character by its ALT+keypad code ({ASC 0233}) or make a special
// character literal ({+}). Every key event is followed by a pause of
// keyDelay milliseconds.
#include <cstdint>
#include <string_view>

#include "platform/platform.h"

namespace pivral {

// Bits of KeySenderSettings::modifierState. The pending bits are one-shot
// prefixes for the next key; the held bits record a key-down sent by a
// {...DOWN} action whose key-up has not been sent yet.
namespace modifier {
constexpr std::uint32_t kPendingAlt = 0x01;
constexpr std::uint32_t kPendingShift = 0x02;
constexpr std::uint32_t kPendingCtrl = 0x04;
constexpr std::uint32_t kHeldAlt = 0x08;
constexpr std::uint32_t kHeldShift = 0x10;
constexpr std::uint32_t kHeldCtrl = 0x20;
constexpr std::uint32_t kHeldLWin = 0x40;
constexpr std::uint32_t kHeldRWin = 0x80;
constexpr std::uint32_t kPending = kPendingAlt | kPendingShift | kPendingCtrl;
}  // namespace modifier

// What the key sender keeps from one Send to the next: the settings scripts
// change with SETKEYDELAY and SetStoreCapslockMode, and the modifiers.
struct KeySenderSettings {
    int keyDelay = 20;              // milliseconds slept after each key event
    bool storeCapslockMode = true;  // a Send switches CapsLock off while it types
    // A prefix that ends a Send applies to the first key of the next one, and
    // a held key stays down until its up action, so both outlive the Send.
    std::uint32_t modifierState = 0;
};

class KeySender {
public:
    KeySender(Platform& platform, KeySenderSettings& state) : platform_(platform), state_(state) {}

    void Send(std::string_view text);
    // Presses CapsLock when its toggle state differs from on.
    void SetCapslockToggle(bool on);

    // The most presses one braced key {NAME n} makes: a line cannot hold
    // more text than this, and a larger count would block the runner, which
    // handles no messages while it types, for hours.
    static constexpr std::uint32_t kMaxRepeat = 16384;

private:
    void RunBracedKey(std::string_view braced);
    void RunAction(int action, std::string_view argument);
    void EnterAltCode(std::string_view digits);
    void TypeChar(char ch, std::uint32_t count);
    void TypeVirtualKey(std::uint8_t virtualKey, std::uint32_t count);
    void PressWithModifiers(std::uint8_t virtualKey, std::uint8_t scanCode, std::uint32_t count);
    void MergeShiftState(unsigned shiftState);
    void KeyDown(std::uint8_t virtualKey, std::uint8_t scanCode);
    void KeyUp(std::uint8_t virtualKey, std::uint8_t scanCode);
    void KeyPress(std::uint8_t virtualKey, std::uint8_t scanCode);
    void KeyDown(std::uint8_t virtualKey) { KeyDown(virtualKey, ScanCode(virtualKey)); }
    void KeyUp(std::uint8_t virtualKey) { KeyUp(virtualKey, ScanCode(virtualKey)); }
    void KeyPress(std::uint8_t virtualKey) { KeyPress(virtualKey, ScanCode(virtualKey)); }
    std::uint8_t ScanCode(std::uint8_t virtualKey);
    std::uint8_t OemScanCode(char ch);
    void Pause();

    Platform& platform_;
    KeySenderSettings& state_;
};

}  // namespace pivral
