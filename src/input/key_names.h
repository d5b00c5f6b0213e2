#pragma once
// The key names a braced key {NAME} may use, matched ignoring letter case.
// A key row presses its virtual key; an action row holds or releases a
// modifier, or enters an ALT+keypad code.
#include <array>
#include <cstdint>
#include <string_view>

namespace pivral {

// Action numbers of the action rows, in table order.
namespace key_action {
constexpr int kCtrlDown = 0;
constexpr int kCtrlUp = 1;
constexpr int kAltDown = 2;
constexpr int kAltUp = 3;
constexpr int kShiftDown = 4;
constexpr int kShiftUp = 5;
constexpr int kLWinDown = 6;
constexpr int kLWinUp = 7;
constexpr int kRWinDown = 8;
constexpr int kRWinUp = 9;
constexpr int kAsc = 10;
}  // namespace key_action

struct KeyName {
    const char* name;
    bool isAction;
    std::uint8_t value;  // the virtual key, or the action number
};

extern const std::array<KeyName, 67> kKeyNameTable;

// The first row whose name equals name ignoring case; nullptr when none does.
const KeyName* LookUpKeyName(std::string_view name);

}  // namespace pivral
