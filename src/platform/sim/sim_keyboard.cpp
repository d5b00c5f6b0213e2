/*
 * Answers the keyboard calls of the simulated platform from a fixed US layout and records each key
 * the program presses. LayoutEntry turns a character into a virtual key plus a shift state in the
 * high byte, ScanCode turns a virtual key into a scan code, and OemKeyScan joins the two.
 * SimKeyboard keeps which keys are down, whether CapsLock is toggled on, and a bounded log of
 * injected events. KeybdEvent feeds that state and the trace, and GetKeyState reads the state
 * back.
 */
#include "platform/sim/sim_keyboard.h"

#include <cstdio>

#include "platform/platform.h"
#include "platform/sim/sim_platform.h"

namespace pivral {

namespace {

constexpr std::int16_t kNoKey = -1;
// Shift states sit in the high byte, so kShift sets bit 0 and kCtrl bit 1 of that byte, as
// VkKeyScan reports them.
constexpr int kShift = 0x100;  // the shift state SHIFT in a layout entry's high byte
constexpr int kCtrl = 0x200;

// The punctuation of the US layout: the character, its key, whether SHIFT is needed.
struct PunctuationKey {
    char ch;
    std::uint8_t virtualKey;
    bool shifted;
};

const PunctuationKey kPunctuation[] = {
    {' ', 0x20, false}, {'!', '1', true},   {'@', '2', true},   {'#', '3', true},   {'$', '4', true},
    {'%', '5', true},   {'^', '6', true},   {'&', '7', true},   {'*', '8', true},   {'(', '9', true},
    {')', '0', true},   {';', 0xBA, false}, {':', 0xBA, true},  {'=', 0xBB, false}, {'+', 0xBB, true},
    {',', 0xBC, false}, {'<', 0xBC, true},  {'-', 0xBD, false}, {'_', 0xBD, true},  {'.', 0xBE, false},
    {'>', 0xBE, true},  {'/', 0xBF, false}, {'?', 0xBF, true},  {'`', 0xC0, false}, {'~', 0xC0, true},
    {'[', 0xDB, false}, {'{', 0xDB, true},  {'\\', 0xDC, false}, {'|', 0xDC, true}, {']', 0xDD, false},
    {'}', 0xDD, true},  {'\'', 0xDE, false}, {'"', 0xDE, true},
};

struct ScanEntry {
    std::uint8_t virtualKey;
    std::uint8_t scanCode;
};

// Keys other than letters, digits and F1 to F10, whose codes follow rows.
const ScanEntry kScanCodes[] = {
    {0x03, 0x46}, {0x08, 0x0E}, {0x09, 0x0F}, {0x0D, 0x1C}, {0x10, 0x2A}, {0x11, 0x1D}, {0x12, 0x38},
    {0x13, 0x45}, {0x14, 0x3A}, {0x1B, 0x01}, {0x20, 0x39}, {0x21, 0x49}, {0x22, 0x51}, {0x23, 0x4F},
    {0x24, 0x47}, {0x25, 0x4B}, {0x26, 0x48}, {0x27, 0x4D}, {0x28, 0x50}, {0x2C, 0x54}, {0x2D, 0x52},
    {0x2E, 0x53}, {0x5B, 0x5B}, {0x5C, 0x5C}, {0x5D, 0x5D}, {0x60, 0x52}, {0x61, 0x4F}, {0x62, 0x50},
    {0x63, 0x51}, {0x64, 0x4B}, {0x65, 0x4C}, {0x66, 0x4D}, {0x67, 0x47}, {0x68, 0x48}, {0x69, 0x49},
    {0x6A, 0x37}, {0x6B, 0x4E}, {0x6D, 0x4A}, {0x6E, 0x53}, {0x6F, 0x35}, {0x7A, 0x57}, {0x7B, 0x58},
    {0x90, 0x45}, {0x91, 0x46}, {0xBA, 0x27}, {0xBB, 0x0D}, {0xBC, 0x33}, {0xBD, 0x0C}, {0xBE, 0x34},
    {0xBF, 0x35}, {0xC0, 0x29}, {0xDB, 0x1A}, {0xDC, 0x2B}, {0xDD, 0x1B}, {0xDE, 0x28},
};

// Scan codes of the letter keys A to Z.
const std::uint8_t kLetterScanCodes[26] = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,
};

// Names for the trace: the keys a script names, by virtual key.
const char* KeyName(std::uint8_t virtualKey)
{
    // Keys not named here get a generic name in Describe.
    switch (virtualKey) {
    case 0x03: return "CTRLBREAK";
    case 0x08: return "BACKSPACE";
    case 0x09: return "TAB";
    case 0x0D: return "ENTER";
    case 0x10: return "SHIFT";
    case 0x11: return "CTRL";
    case 0x12: return "ALT";
    case 0x13: return "PAUSE";
    case 0x14: return "CAPSLOCK";
    case 0x1B: return "ESC";
    case 0x20: return "SPACE";
    case 0x21: return "PGUP";
    case 0x22: return "PGDN";
    case 0x23: return "END";
    case 0x24: return "HOME";
    case 0x25: return "LEFT";
    case 0x26: return "UP";
    case 0x27: return "RIGHT";
    case 0x28: return "DOWN";
    case 0x2C: return "PRINTSCREEN";
    case 0x2D: return "INSERT";
    case 0x2E: return "DELETE";
    case 0x5B: return "LWIN";
    case 0x5C: return "RWIN";
    case 0x5D: return "APPSKEY";
    default: return nullptr;
    }
}

}  // namespace

std::int16_t SimKeyboard::LayoutEntry(char ch)
{
    const unsigned char c = static_cast<unsigned char>(ch);
    // Lower-case letters type on the letter's key with no shift: 'a' gives 0x41. Upper case adds
    // SHIFT: 'A' gives 0x141.
    if (c >= 'a' && c <= 'z') return static_cast<std::int16_t>(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z') return static_cast<std::int16_t>(kShift | c);
    // Digits are their own virtual keys with no shift; shifted digits come from the punctuation
    // table.
    if (c >= '0' && c <= '9') return static_cast<std::int16_t>(c);
    // A linear search; the first entry for the character wins.
    for (const PunctuationKey& key : kPunctuation) {
        if (key.ch == ch) return static_cast<std::int16_t>((key.shifted ? kShift : 0) | key.virtualKey);
    }
    switch (c) {
    case '\b': return 0x08;
    case '\t': return 0x09;
    case '\r': return 0x0D;
    case '\n': return static_cast<std::int16_t>(kCtrl | 0x0D);  // CTRL+ENTER types a line feed
    default: return kNoKey;
    }
}

std::uint8_t SimKeyboard::ScanCode(unsigned virtualKey)
{
    // Digits 1 to 9 follow each other from 0x02 and 0 comes after 9: '5' gives 0x06, '0' gives
    // 0x0B.
    if (virtualKey >= 'A' && virtualKey <= 'Z') return kLetterScanCodes[virtualKey - 'A'];
    if (virtualKey >= '1' && virtualKey <= '9') return static_cast<std::uint8_t>(virtualKey - '1' + 0x02);
    if (virtualKey == '0') return 0x0B;
    // F1 at 0x70 gives 0x3B, and each later key adds one up to F10.
    if (virtualKey >= 0x70 && virtualKey <= 0x79) return static_cast<std::uint8_t>(virtualKey - 0x70 + 0x3B);
    for (const ScanEntry& entry : kScanCodes) {
        if (entry.virtualKey == virtualKey) return entry.scanCode;
    }
    // An unknown key has scan code 0.
    return 0;
}

void SimKeyboard::Inject(std::int64_t time, std::uint8_t virtualKey, std::uint8_t scanCode, unsigned flags)
{
    const bool up = (flags & key::kKeyUp) != 0;
    // CapsLock toggles when it goes down, not on auto-repeat.
    if (!up && virtualKey == 0x14 && !down_.test(virtualKey)) capsLockOn_ = !capsLockOn_;
    // The down state is kept even once the log is full, so GetKeyState stays right for long
    // scripts.
    down_.set(virtualKey, !up);
    if (events_.size() < kMaxLoggedEvents) {
        events_.push_back(SimKeyEvent{time, virtualKey, scanCode, flags});
    } else {
        // Events past kMaxLoggedEvents are only counted.
        ++dropped_;
    }
}

std::int16_t SimKeyboard::KeyState(int virtualKey) const
{
    // Keys outside 0 to 0xFF read as up and untoggled.
    if (virtualKey < 0 || virtualKey > 0xFF) return 0;
    // Bit 15 set (a negative value) means the key is down, and bit 0 means CapsLock is toggled on,
    // as GetKeyState reports them.
    std::int16_t state = down_.test(static_cast<std::size_t>(virtualKey)) ? static_cast<std::int16_t>(-0x8000) : 0;
    if (virtualKey == 0x14 && capsLockOn_) state = static_cast<std::int16_t>(state | 1);
    return state;
}

std::string SimKeyboard::Describe(const SimKeyEvent& event)
{
    // The longest name written, "PRINTSCREEN", needs 12 bytes with its terminator, which fits the
    // 16 here.
    char name[16];
    const char* known = KeyName(event.virtualKey);
    const unsigned char vk = event.virtualKey;
    if (known != nullptr) {
        std::snprintf(name, sizeof name, "%s", known);
    } else if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) {
        std::snprintf(name, sizeof name, "%c", vk);
    } else if (vk >= 0x60 && vk <= 0x69) {
        std::snprintf(name, sizeof name, "NUMPAD%d", vk - 0x60);
    } else if (vk >= 0x70 && vk <= 0x87) {
        // F keys count from 0x70 as F1: 0x7B gives "F12", 0x87 gives "F24".
        std::snprintf(name, sizeof name, "F%d", vk - 0x6F);
    } else {
        std::snprintf(name, sizeof name, "key");
    }
    char line[80];
    std::snprintf(line, sizeof line, "key %s %s (0x%02X) scan 0x%02X%s", (event.flags & key::kKeyUp) ? "up" : "down",
                  name, vk, event.scanCode, (event.flags & key::kExtendedKey) ? " extended" : "");
    return line;
}

// --- The keyboard operations of the simulated platform.

void SimPlatform::KeybdEvent(std::uint8_t virtualKey, std::uint8_t scanCode, unsigned flags)
{
    keyboard.Inject(now_, virtualKey, scanCode, flags);
    // Describe gets a fresh event built from the same values, because the logged one may have been
    // dropped.
    if (trace) Trace(SimKeyboard::Describe(SimKeyEvent{now_, virtualKey, scanCode, flags}));
}

std::int16_t SimPlatform::VkKeyScan(char ch) { return SimKeyboard::LayoutEntry(ch); }

unsigned SimPlatform::MapVirtualKey(unsigned virtualKey, unsigned mapType)
{
    // Only map type 0, virtual key to scan code, is answered; every other type gives 0.
    return mapType == 0 ? SimKeyboard::ScanCode(virtualKey) : 0;
}

// The simulated system's ANSI and OEM code pages agree on ASCII, and nothing
// above it is typed through the layout, so the character stays as it is.
char SimPlatform::CharToOem(char ch) { return ch; }

std::uint32_t SimPlatform::OemKeyScan(char oemChar)
{
    const std::int16_t entry = SimKeyboard::LayoutEntry(oemChar);
    // A character the layout cannot type gives all bits set, as OemKeyScan reports it.
    if (entry == kNoKey) return 0xFFFFFFFFu;
    // The shift byte moves into the high word beside the scan code: '\n' has entry kCtrl | 0x0D,
    // so shift state 2 ends up in bits 16 to 23.
    const unsigned shiftState = (static_cast<unsigned>(entry) >> 8) & 0xFFu;
    return (shiftState << 16) | SimKeyboard::ScanCode(static_cast<unsigned>(entry) & 0xFFu);
}

std::int16_t SimPlatform::GetKeyState(int virtualKey) { return keyboard.KeyState(virtualKey); }

}  // namespace pivral
