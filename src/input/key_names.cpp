#include "input/key_names.h"

#include "base/text.h"

namespace pivral {

namespace {
constexpr KeyName Key(const char* name, std::uint8_t virtualKey) { return KeyName{name, false, virtualKey}; }
constexpr KeyName Action(const char* name, int action)
{
    return KeyName{name, true, static_cast<std::uint8_t>(action)};
}
}  // namespace

// Searched in this order; the first equal name wins. ALT is the only
// modifier with a key row: CTRL, SHIFT and WIN are held with actions.
const std::array<KeyName, 67> kKeyNameTable = {{
    Key("ALT", 0x12),
    Key("BACKSPACE", 0x08),
    Key("BS", 0x08),
    Key("DEL", 0x2E),
    Key("DELETE", 0x2E),
    Key("DOWN", 0x28),
    Key("END", 0x23),
    Key("ENTER", 0x0D),
    Key("ESC", 0x1B),
    Key("ESCAPE", 0x1B),
    Key("F1", 0x70), Key("F2", 0x71), Key("F3", 0x72), Key("F4", 0x73),
    Key("F5", 0x74), Key("F6", 0x75), Key("F7", 0x76), Key("F8", 0x77),
    Key("F9", 0x78), Key("F10", 0x79), Key("F11", 0x7A), Key("F12", 0x7B),
    Key("HOME", 0x24),
    Key("INS", 0x2D),
    Key("INSERT", 0x2D),
    Key("LEFT", 0x25),
    Key("PGDN", 0x22),
    Key("PGUP", 0x21),
    Key("RIGHT", 0x27),
    Key("SPACE", 0x20),
    Key("TAB", 0x09),
    Key("UP", 0x26),
    Key("PRINTSCREEN", 0x2C),
    Key("LWIN", 0x5B),
    Key("RWIN", 0x5C),
    Key("SCROLLLOCK", 0x91),
    Key("NUMLOCK", 0x90),
    Key("CTRLBREAK", 0x03),
    Key("PAUSE", 0x13),
    Key("CAPSLOCK", 0x14),
    Key("NUMPAD0", 0x60), Key("NUMPAD1", 0x61), Key("NUMPAD2", 0x62), Key("NUMPAD3", 0x63),
    Key("NUMPAD4", 0x64), Key("NUMPAD5", 0x65), Key("NUMPAD6", 0x66), Key("NUMPAD7", 0x67),
    Key("NUMPAD8", 0x68), Key("NUMPAD9", 0x69),
    Key("NUMPADMULT", 0x6A),
    Key("NUMPADADD", 0x6B),
    Key("NUMPADSUB", 0x6D),
    Key("NUMPADDOT", 0x6E),
    Key("NUMPADDIV", 0x6F),
    Key("APPSKEY", 0x5D),
    Action("CTRLDOWN", key_action::kCtrlDown),
    Action("CTRLUP", key_action::kCtrlUp),
    Action("ALTDOWN", key_action::kAltDown),
    Action("ALTUP", key_action::kAltUp),
    Action("SHIFTDOWN", key_action::kShiftDown),
    Action("SHIFTUP", key_action::kShiftUp),
    Action("LWINDOWN", key_action::kLWinDown),
    Action("LWINUP", key_action::kLWinUp),
    Action("RWINDOWN", key_action::kRWinDown),
    Action("RWINUP", key_action::kRWinUp),
    Action("ASC", key_action::kAsc),
}};

const KeyName* LookUpKeyName(std::string_view name)
{
    for (const KeyName& row : kKeyNameTable) {
        if (EqualsIgnoringCase(name, row.name)) return &row;
    }
    return nullptr;
}

}  // namespace pivral
