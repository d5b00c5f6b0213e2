// The key sender on the simulated keyboard (a US layout): which key events a
// Send text makes, in which order, with which flags and at which virtual time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/key_names.h"
#include "input/key_sender.h"
#include "platform/sim/sim_platform.h"
#include "support/sim_fixture.h"

namespace pivral::test {
namespace {

// A short name for each key the cases use; others show in hex.
std::string KeyLabel(std::uint8_t vk)
{
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) return std::string(1, static_cast<char>(vk));
    if (vk >= 0x60 && vk <= 0x69) return "NUM" + std::to_string(vk - 0x60);
    if (vk >= 0x70 && vk <= 0x7B) return "F" + std::to_string(vk - 0x6F);
    switch (vk) {
    case 0x08: return "BS";
    case 0x09: return "TAB";
    case 0x0D: return "ENTER";
    case 0x10: return "SHIFT";
    case 0x11: return "CTRL";
    case 0x12: return "ALT";
    case 0x14: return "CAPS";
    case 0x1B: return "ESC";
    case 0x20: return "SPACE";
    case 0x21: return "PGUP";
    case 0x24: return "HOME";
    case 0x25: return "LEFT";
    case 0x2D: return "INS";
    case 0x2E: return "DEL";
    case 0x5B: return "LWIN";
    case 0x5D: return "APPS";
    case 0x6F: return "NUMDIV";
    case 0xBB: return "=";
    case 0xDB: return "[";
    case 0xDD: return "]";
    default: {
        char hex[8];
        std::snprintf(hex, sizeof hex, "0x%02X", vk);
        return hex;
    }
    }
}

// The events as "+KEY" (down) and "-KEY" (up), a "*" marking the extended flag.
std::string Keys(const std::vector<SimKeyEvent>& events)
{
    std::string text;
    for (const SimKeyEvent& event : events) {
        if (!text.empty()) text += ' ';
        text += (event.flags & key::kKeyUp) ? '-' : '+';
        text += KeyLabel(event.virtualKey);
        if (event.flags & key::kExtendedKey) text += '*';
    }
    return text;
}

// What a window would receive on the US layout: the characters of the key
// presses made without CTRL or ALT, SHIFT choosing the upper row.
std::string Typed(const std::vector<SimKeyEvent>& events)
{
    std::string text;
    bool shift = false, ctrlOrAlt = false;
    for (const SimKeyEvent& event : events) {
        const bool down = (event.flags & key::kKeyUp) == 0;
        const std::uint8_t vk = event.virtualKey;
        if (vk == 0x10) shift = down;
        if (vk == 0x11 || vk == 0x12) ctrlOrAlt = down;
        if (!down || ctrlOrAlt || vk == 0x10) continue;
        if (vk == 0x0D) {
            text += '\n';
            continue;
        }
        for (int c = 0x09; c < 0x7F; ++c) {
            if (SimKeyboard::LayoutEntry(static_cast<char>(c)) == ((shift ? 0x100 : 0) | vk)) {
                text += static_cast<char>(c);
                break;
            }
        }
    }
    return text;
}

std::string Repeat(const std::string& keys, int times)
{
    std::string all;
    for (int i = 0; i < times; ++i) all += (i ? " " : "") + keys;
    return all;
}

// A key sender on its own simulated keyboard, without pauses unless a case sets one.
struct Keyboard {
    SimPlatform platform;
    KeySenderSettings state;

    Keyboard() { state.keyDelay = 0; }
    std::string Send(const std::string& text)
    {
        platform.keyboard.ClearEvents();
        KeySender(platform, state).Send(text);
        return Keys(platform.keyboard.Events());
    }
};

TEST(KeyNameTable, HoldsEveryNameOnceAndFindsItIgnoringCase)
{
    EXPECT_EQ(kKeyNameTable.size(), 67u);
    for (const KeyName& row : kKeyNameTable) {
        EXPECT_EQ(LookUpKeyName(row.name), &row) << row.name;  // no name shadows a later row
    }
    ASSERT_NE(LookUpKeyName("numPad7"), nullptr);
    EXPECT_EQ(LookUpKeyName("numPad7")->value, 0x67);
    EXPECT_EQ(LookUpKeyName("f1")->value, 0x70);
    EXPECT_EQ(LookUpKeyName("F10")->value, 0x79);
    EXPECT_EQ(LookUpKeyName("asc")->value, key_action::kAsc);
    EXPECT_EQ(LookUpKeyName("CTRL"), nullptr);
    EXPECT_EQ(LookUpKeyName("ENTE"), nullptr);
    EXPECT_EQ(LookUpKeyName(""), nullptr);
}

TEST(Send, ShiftLetterAndTwoLeftsTakeEightEventsOfTwentyMilliseconds)
{
    Keyboard keyboard;
    keyboard.state.keyDelay = 20;
    KeySender(keyboard.platform, keyboard.state).Send("+a{LEFT 2}");
    const unsigned up = key::kKeyUp, ext = key::kExtendedKey;
    const std::vector<SimKeyEvent> expected = {
        {0, 0x10, 0x2A, 0},          {20, 0x41, 0x1E, 0},         {40, 0x41, 0x1E, up},
        {60, 0x10, 0x2A, up},        {80, 0x25, 0x4B, ext},       {100, 0x25, 0x4B, ext | up},
        {120, 0x25, 0x4B, ext},      {140, 0x25, 0x4B, ext | up},
    };
    EXPECT_EQ(keyboard.platform.keyboard.Events(), expected);
    EXPECT_EQ(keyboard.platform.Now(), 160);
}

struct SendCase {
    const char* text;
    std::string keys;
};

TEST(Send, TypesPrefixesNamedKeysAndLiteralSpecialCharacters)
{
    const std::string enter = "+ENTER -ENTER";
    const SendCase cases[] = {
        {"ab", "+A -A +B -B"},
        {"A", "+SHIFT +A -A -SHIFT"},  // the layout asks for SHIFT
        {"^v", "+CTRL +V -V -CTRL"},
        {"!{F4}", "+ALT +F4 -F4 -ALT"},
        // Modifiers come up in the order they went down.
        {"^+{TAB}", "+CTRL +SHIFT +TAB -TAB -CTRL -SHIFT"},
        {"^^+^a", "+CTRL +SHIFT +A -A -CTRL -SHIFT"},
        {"^ab", "+CTRL +A -A -CTRL +B -B"},  // a prefix applies to one key only
        {"{ENTER 3}", Repeat(enter, 3)},
        {"+{TAB 3}", "+SHIFT " + Repeat("+TAB -TAB", 3) + " -SHIFT"},
        {"{enter}{Enter}", Repeat(enter, 2)},
        {"{ENTER    3}", Repeat(enter, 3)},
        {"{a 4}", Repeat("+A -A", 4)},
        {"{abc}", "+A -A"},                    // an unknown name types its first character
        {"{SHIFT}", "+SHIFT +S -S -SHIFT"},    // SHIFT is no key name: an upper-case S
        {"{BS}{Esc}{F1}{F12}{NUMPAD9}", "+BS -BS +ESC -ESC +F1 -F1 +F12 -F12 +NUM9 -NUM9"},
        {"{{}", "+SHIFT +[ -[ -SHIFT"},
        {"}", "+SHIFT +] -] -SHIFT"},
        {"{!}{+}", "+SHIFT +1 -1 -SHIFT +SHIFT += -= -SHIFT"},
        {"{^}{#}", "+SHIFT +6 -6 -SHIFT +SHIFT +3 -3 -SHIFT"},
        {"#", ""},
        {"{}", ""},  // no name, nothing to type
        {"abc{", "+A -A +B -B +C -C +SHIFT +[ -[ -SHIFT"},
        // An unclosed brace carries no prefix onto the text after it.
        {"^{ab", "+CTRL +SHIFT +[ -[ -CTRL -SHIFT +A -A +B -B"},
        // Only the navigation keys carry the extended flag.
        {"{LEFT}{HOME}{PGUP}{INS}{DEL}", "+LEFT* -LEFT* +HOME* -HOME* +PGUP* -PGUP* +INS* -INS* +DEL* -DEL*"},
        {"{LWIN}{APPSKEY}{NUMPADDIV}{ENTER}", "+LWIN -LWIN +APPS -APPS +NUMDIV -NUMDIV " + enter},
        {"+{HOME}", "+SHIFT +HOME* -HOME* -SHIFT"},
    };
    for (const SendCase& c : cases) {
        Keyboard keyboard;
        EXPECT_EQ(keyboard.Send(c.text), c.keys) << c.text;
    }
}

TEST(Send, MissingZeroNegativeOrNonNumericCountsPressOnceAndHugeOnesAreCut)
{
    const char* const once[] = {"{ENTER 0}", "{ENTER x}", "{ENTER }", "{ENTER -1}", "{ENTER -2147483648}",
                                "{ENTER 4294967297x}"};
    for (const char* text : once) {
        Keyboard keyboard;
        EXPECT_EQ(keyboard.Send(text), "+ENTER -ENTER") << text;
    }
    Keyboard keyboard;
    keyboard.Send("{a 2147483647}{ENTER 99999}");
    EXPECT_EQ(keyboard.platform.keyboard.Events().size(), 4 * KeySender::kMaxRepeat);
}

TEST(Send, HeldKeysStayDownAcrossSendsAndAreNotPressedAgain)
{
    const std::vector<std::vector<SendCase>> sequences = {
        {{"{CTRLDOWN}{CTRLDOWN}", "+CTRL"}, {"{ctrlup}", "-CTRL"}, {"{CTRLUP}", ""}},
        {{"{CTRLDOWN}^v", "+CTRL +V -V"}, {"v", "+V -V"}},
        {{"{SHIFTDOWN}aB{SHIFTUP}", "+SHIFT +A -A +B -B -SHIFT"}},
        {{"{LWINDOWN}r{LWINUP}{RWINDOWN}{RWINUP}{RWINUP}", "+LWIN +R -R -LWIN +0x5C -0x5C"}},
        {{"{ALTDOWN}{ASC 65}{ALTUP}", "+ALT +NUM6 -NUM6 +NUM5 -NUM5 -ALT"}},
        // A prefix that ends a text applies to the first key of the next Send.
        {{"x^", "+X -X"}, {"a", "+CTRL +A -A -CTRL"}, {"a", "+A -A"}},
    };
    for (const std::vector<SendCase>& sequence : sequences) {
        Keyboard keyboard;
        for (const SendCase& send : sequence) EXPECT_EQ(keyboard.Send(send.text), send.keys) << send.text;
    }
}

TEST(Send, AscEntersTheDigitsOfItsCodeOnTheKeypadWithAltHeld)
{
    const SendCase cases[] = {
        {"{ASC 0233}", "+ALT +NUM0 -NUM0 +NUM2 -NUM2 +NUM3 -NUM3 +NUM3 -NUM3 -ALT"},
        {"{asc 65}", "+ALT +NUM6 -NUM6 +NUM5 -NUM5 -ALT"},
        // Only the code's digits: a P (space + 0x30) or a letter would be an ALT shortcut.
        {"{ASC 6 5}", "+ALT +NUM6 -NUM6 -ALT"},
        {"{ASC 65x}", "+ALT +NUM6 -NUM6 +NUM5 -NUM5 -ALT"},
        {"{ASC}", "+ALT -ALT"},
        {"^{ASC 7}", "+ALT +NUM7 -NUM7 -ALT"},  // the prefix plays no part and is used up
    };
    for (const SendCase& c : cases) {
        Keyboard keyboard;
        EXPECT_EQ(keyboard.Send(c.text), c.keys) << c.text;
        EXPECT_EQ(keyboard.state.modifierState, 0u) << c.text;
    }
}

TEST(Send, CharacterTheLayoutCannotTypeIsEnteredByItsAltCode)
{
    Keyboard keyboard;
    // \xE9 has no key on the US layout: ALT+0233 instead of CTRL+ALT+SHIFT+0xFF.
    EXPECT_EQ(keyboard.Send("^\xE9"), "+ALT +NUM0 -NUM0 +NUM2 -NUM2 +NUM3 -NUM3 +NUM3 -NUM3 -ALT");
    EXPECT_EQ(keyboard.Send("{\xE9 2}"), Repeat("+ALT +NUM0 -NUM0 +NUM2 -NUM2 +NUM3 -NUM3 +NUM3 -NUM3 -ALT", 2));
    EXPECT_EQ(keyboard.Send("a"), "+A -A");  // no prefix left over
}

struct CapsCase {
    bool capsOn;
    bool storeMode;
    const char* text;
    std::string keys;
    bool capsOnAfter;
};

TEST(Send, StoreCapslockModeTypesWithCapsLockOffAndRestoresIt)
{
    const std::string caps = "+CAPS -CAPS";
    const std::string abc = "+A -A +B -B +C -C";
    const CapsCase cases[] = {
        {true, true, "abc", caps + " " + abc + " " + caps, true},
        {false, true, "abc", abc, false},
        {false, true, "{CAPSLOCK}abc", caps + " " + abc + " " + caps, false},  // the text's CapsLock is undone
        {true, false, "abc", abc, true},
        {false, false, "{CAPSLOCK}a", caps + " +A -A", true},
    };
    for (const CapsCase& c : cases) {
        Keyboard keyboard;
        keyboard.platform.keyboard.SetCapsLock(c.capsOn);
        keyboard.state.storeCapslockMode = c.storeMode;
        EXPECT_EQ(keyboard.Send(c.text), c.keys) << c.text << " caps " << c.capsOn << " mode " << c.storeMode;
        EXPECT_EQ(keyboard.platform.keyboard.CapsLockOn(), c.capsOnAfter) << c.text;
    }
}

TEST(Send, NegativeKeyDelayMeansNoPause)
{
    Keyboard keyboard;
    keyboard.state.keyDelay = -1;
    keyboard.Send("ab{ENTER}");
    EXPECT_EQ(keyboard.platform.keyboard.Events().size(), 6u);
    EXPECT_EQ(keyboard.platform.Now(), 0);
}

TEST(Send, LongTextOfBracedKeysAndAnUnclosedBraceIsTypedToTheEnd)
{
    // As long as a line may be: a braced key whose name is 8000 characters long,
    // 2000 short braced keys, and a brace that is never closed.
    std::string text = "{" + std::string(8000, 'q') + " 3}";
    for (int i = 0; i < 2000; ++i) text += "{a}";
    text += "{" + std::string(2380, 'z');
    ASSERT_EQ(text.size(), 16385u);
    Keyboard keyboard;
    keyboard.Send(text);
    const std::string typed = Typed(keyboard.platform.keyboard.Events());
    EXPECT_EQ(typed, "qqq" + std::string(2000, 'a') + "{" + std::string(2380, 'z'));
}

// --- Through the script: the SEND, SETKEYDELAY and SetCapslockState lines.

TEST(SendCommand, TypesTheExpandedTrimmedParameterWithTheKeyDelay)
{
    auto session = RunScript("SetEnv, who, Bob\nSetKeyDelay, 5\nSend,   Hi\\, %who%{ENTER}{TAB}  \n");
    const std::vector<SimKeyEvent>& events = session->platform.keyboard.Events();
    EXPECT_EQ(Typed(events), "Hi, Bob\n\t");  // the blanks at both ends are not typed
    ASSERT_EQ(events.size(), 22u);
    EXPECT_EQ(events.back().time - events.front().time, 21 * 5);
    EXPECT_EQ(ErrorBox(*session), "");
}

TEST(SendCommand, EmptyOrBlankTextIsAParameterCountError)
{
    for (const char* script : {"Send,\n", "Send,   \t\n", "Send\n"}) {
        auto session = RunScript(script);
        EXPECT_NE(ErrorBox(*session).find("The number of parameters is incorrect."), std::string::npos) << script;
        EXPECT_TRUE(session->platform.keyboard.Events().empty());
    }
}

TEST(SendCommand, NegativeKeyDelayFromTheScriptDoesNotStallTheRun)
{
    auto session = RunScript("SetKeyDelay, -1000\nSend, abc\n");
    const std::vector<SimKeyEvent>& events = session->platform.keyboard.Events();
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events.front().time, events.back().time);
    EXPECT_LT(session->platform.Now(), 1000);
}

TEST(SendCommand, HeldKeyAndPendingPrefixCarryFromLineToLine)
{
    auto session = RunScript("SetKeyDelay, 0\nSend, {SHIFTDOWN}a^\nSend, b{SHIFTUP}\n");
    EXPECT_EQ(Keys(session->platform.keyboard.Events()), "+SHIFT +A -A +CTRL +B -B -CTRL -SHIFT");
}

struct CapslockStateCase {
    bool capsOn;
    const char* parameter;
    bool pressed;
};

TEST(SetCapslockState, PressesCapsLockOnlyWhenItsStateDiffers)
{
    const CapslockStateCase cases[] = {
        {false, "On", true}, {true, "on", false}, {true, "Off", true},
        {true, "yes", true}, {false, "1", false}, {false, "ON", true},
    };
    for (const CapslockStateCase& c : cases) {
        SimSession session(std::string("SetKeyDelay, 0\nSetCapslockState, ") + c.parameter + "\n");
        session.platform.keyboard.SetCapsLock(c.capsOn);
        session.Run(600000);
        EXPECT_EQ(Keys(session.platform.keyboard.Events()), c.pressed ? "+CAPS -CAPS" : "") << c.parameter;
        EXPECT_EQ(session.platform.keyboard.CapsLockOn(), c.pressed != c.capsOn) << c.parameter;
    }
}

TEST(SetStoreCapslockMode, OffLetsSendTypeWithCapsLockOn)
{
    auto session = RunScript("SetKeyDelay, 0\nSetCapslockState, On\nSetStoreCapslockMode, Off\nSend, a\n"
                             "SetStoreCapslockMode, On\nSend, b\n");
    EXPECT_EQ(Keys(session->platform.keyboard.Events()), "+CAPS -CAPS +A -A +CAPS -CAPS +B -B +CAPS -CAPS");
    EXPECT_TRUE(session->platform.keyboard.CapsLockOn());
}

}  // namespace
}  // namespace pivral::test
