// How a Send text becomes key events. The text is only ever looked at
// through views into the caller's string: a braced key, its name
// and its argument are slices of it, so nothing is copied and no part of a
// text can overrun a buffer.
#include "input/key_sender.h"

#include <algorithm>

#include "base/text.h"
#include "input/key_names.h"

namespace pivral {

namespace {

constexpr std::uint8_t kVkShift = 0x10;
constexpr std::uint8_t kVkControl = 0x11;
constexpr std::uint8_t kVkMenu = 0x12;  // ALT
constexpr std::uint8_t kVkCapital = 0x14;
constexpr std::uint8_t kVkNumpad0 = 0x60;
constexpr std::uint8_t kVkLWin = 0x5B;
constexpr std::uint8_t kVkRWin = 0x5C;

// The keys of the navigation block, which Windows tells apart from their
// twins on the numeric keypad by the extended flag.
bool IsExtendedKey(std::uint8_t virtualKey)
{
    return (virtualKey >= 0x21 && virtualKey <= 0x28) || virtualKey == 0x2D || virtualKey == 0x2E;
}

// The repeat count of a braced key: a count that is missing, zero, not a
// number or negative presses once; a huge one is cut to kMaxRepeat.
std::uint32_t RepeatCount(std::string_view argument)
{
    const std::int32_t count = ReadNumber(argument);
    if (count <= 0) return 1;
    return std::min(static_cast<std::uint32_t>(count), KeySender::kMaxRepeat);
}

// The held bit and virtual key of each held-key action pair, by action / 2.
struct HeldKey {
    std::uint32_t bit;
    std::uint8_t virtualKey;
};
const HeldKey kHeldKeys[] = {
    {modifier::kHeldCtrl, kVkControl}, {modifier::kHeldAlt, kVkMenu},   {modifier::kHeldShift, kVkShift},
    {modifier::kHeldLWin, kVkLWin},    {modifier::kHeldRWin, kVkRWin},
};

}  // namespace

void KeySender::Send(std::string_view text)
{
    bool capsWasOn = false;
    if (state_.storeCapslockMode && (platform_.GetKeyState(kVkCapital) & 1) != 0) {
        capsWasOn = true;
        KeyPress(kVkCapital);  // CapsLock would turn typed letters upside down
    }
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        const std::size_t close = c == '{' ? text.find('}', i + 1) : std::string_view::npos;
        if (c == '!') {
            state_.modifierState |= modifier::kPendingAlt;
        } else if (c == '+') {
            state_.modifierState |= modifier::kPendingShift;
        } else if (c == '^') {
            state_.modifierState |= modifier::kPendingCtrl;
        } else if (c == '#') {
            // Reserved for the Windows key: it types nothing.
        } else if (close != std::string_view::npos) {
            RunBracedKey(text.substr(i + 1, close - i - 1));
            state_.modifierState &= ~modifier::kPending;
            i = close;
        } else {
            // A brace that is never closed is typed as it is, and so is a
            // lone closing brace.
            TypeChar(c, 1);
            state_.modifierState &= ~modifier::kPending;
        }
        ++i;
    }
    // The pending prefixes are left alone: one that ends the text applies to
    // the first key of the next Send.
    if (state_.storeCapslockMode) SetCapslockToggle(capsWasOn);
}

void KeySender::SetCapslockToggle(bool on)
{
    const bool isOn = (platform_.GetKeyState(kVkCapital) & 1) != 0;
    if (isOn != on) KeyPress(kVkCapital);
}

void KeySender::RunBracedKey(std::string_view braced)
{
    std::string_view name = braced;
    std::string_view argument;
    const std::size_t space = braced.find(' ');
    if (space != std::string_view::npos) {
        name = braced.substr(0, space);
        const std::size_t start = braced.find_first_not_of(' ', space);
        if (start != std::string_view::npos) argument = braced.substr(start);
    }
    const KeyName* row = LookUpKeyName(name);
    if (row == nullptr) {
        // An unknown name types its first character; {} types nothing
        // rather than a character with code 0.
        if (!name.empty()) TypeChar(name[0], RepeatCount(argument));
    } else if (row->isAction) {
        RunAction(row->value, argument);
    } else {
        TypeVirtualKey(row->value, RepeatCount(argument));
    }
}

void KeySender::RunAction(int action, std::string_view argument)
{
    if (action == key_action::kAsc) {
        // Only the leading digits are a code: any other character would be
        // pressed with ALT held down, as a menu shortcut.
        const std::size_t end = std::min(argument.find_first_not_of("0123456789"), argument.size());
        EnterAltCode(argument.substr(0, end));
        return;
    }
    const HeldKey& held = kHeldKeys[action / 2];
    const bool down = action % 2 == 0;
    const bool isHeld = (state_.modifierState & held.bit) != 0;
    if (down && !isHeld) {
        state_.modifierState |= held.bit;
        KeyDown(held.virtualKey);
    } else if (!down && isHeld) {
        state_.modifierState &= ~held.bit;
        KeyUp(held.virtualKey);
    }
}

// Holds ALT, presses the digits on the numeric keypad and lets ALT go, which
// is when the system enters the character. ALT is released at the end even
// when an ALTDOWN was holding it: the code must be closed.
void KeySender::EnterAltCode(std::string_view digits)
{
    if ((state_.modifierState & modifier::kHeldAlt) == 0) {
        state_.modifierState |= modifier::kHeldAlt;
        KeyDown(kVkMenu);
    }
    for (const char digit : digits) KeyPress(static_cast<std::uint8_t>(kVkNumpad0 + (digit - '0')));
    state_.modifierState &= ~modifier::kHeldAlt;
    KeyUp(kVkMenu);
}

void KeySender::TypeChar(char ch, std::uint32_t count)
{
    const std::int16_t entry = platform_.VkKeyScan(ch);
    if (entry == -1) {
        // No key of the layout types it: pressing the three modifiers around
        // a key 0xFF would be a hotkey, not the character. Its ALT+0nnn code
        // enters it from the ANSI code page instead.
        const std::string code = "0" + FormatNumber(static_cast<unsigned char>(ch));
        for (std::uint32_t n = 0; n < count; ++n) EnterAltCode(code);
        return;
    }
    const unsigned bits = static_cast<std::uint16_t>(entry);
    MergeShiftState(bits >> 8);
    PressWithModifiers(static_cast<std::uint8_t>(bits & 0xFF), OemScanCode(ch), count);
}

void KeySender::TypeVirtualKey(std::uint8_t virtualKey, std::uint32_t count)
{
    MergeShiftState(0);
    PressWithModifiers(virtualKey, ScanCode(virtualKey), count);
}

// The modifiers go down and come up in the same order, CTRL, ALT, SHIFT: the
// order of the release does not matter to the target window.
void KeySender::PressWithModifiers(std::uint8_t virtualKey, std::uint8_t scanCode, std::uint32_t count)
{
    const std::uint32_t pending = state_.modifierState;
    if (pending & modifier::kPendingCtrl) KeyDown(kVkControl);
    if (pending & modifier::kPendingAlt) KeyDown(kVkMenu);
    if (pending & modifier::kPendingShift) KeyDown(kVkShift);
    for (std::uint32_t n = 0; n < count; ++n) KeyPress(virtualKey, scanCode);
    if (pending & modifier::kPendingCtrl) KeyUp(kVkControl);
    if (pending & modifier::kPendingAlt) KeyUp(kVkMenu);
    if (pending & modifier::kPendingShift) KeyUp(kVkShift);
}

void KeySender::MergeShiftState(unsigned shiftState)
{
    std::uint32_t& bits = state_.modifierState;
    if (shiftState & key::kShiftStateCtrl) bits |= modifier::kPendingCtrl;
    if (shiftState & key::kShiftStateAlt) bits |= modifier::kPendingAlt;
    if (shiftState & key::kShiftStateShift) bits |= modifier::kPendingShift;
    // A modifier held down by an action is not pressed again.
    if (bits & modifier::kHeldCtrl) bits &= ~modifier::kPendingCtrl;
    if (bits & modifier::kHeldAlt) bits &= ~modifier::kPendingAlt;
    if (bits & modifier::kHeldShift) bits &= ~modifier::kPendingShift;
}

void KeySender::KeyDown(std::uint8_t virtualKey, std::uint8_t scanCode)
{
    platform_.KeybdEvent(virtualKey, scanCode, IsExtendedKey(virtualKey) ? key::kExtendedKey : 0);
    Pause();
}

void KeySender::KeyUp(std::uint8_t virtualKey, std::uint8_t scanCode)
{
    platform_.KeybdEvent(virtualKey, scanCode, key::kKeyUp | (IsExtendedKey(virtualKey) ? key::kExtendedKey : 0));
    Pause();
}

void KeySender::KeyPress(std::uint8_t virtualKey, std::uint8_t scanCode)
{
    KeyDown(virtualKey, scanCode);
    KeyUp(virtualKey, scanCode);
}

std::uint8_t KeySender::ScanCode(std::uint8_t virtualKey)
{
    return static_cast<std::uint8_t>(platform_.MapVirtualKey(virtualKey, 0));
}

std::uint8_t KeySender::OemScanCode(char ch)
{
    return static_cast<std::uint8_t>(platform_.OemKeyScan(platform_.CharToOem(ch)) & 0xFF);
}

// A negative delay is no delay: the system would read it as some 49 days.
void KeySender::Pause() { platform_.Sleep(std::max(state_.keyDelay, 0)); }

}  // namespace pivral
