// The commands that talk to the user through modal boxes: MSGBOX shows a
// message box and remembers the button that closed it, IFMSGBOX tests that
// button, INPUTBOX asks for one line of text. Nothing here reports to the
// script: no ERRORLEVEL, no error box. A box that fails leaves an empty
// button word, or the previous input box answer.
#include "base/text.h"
#include "commands/command_entries.h"
#include "core/interpreter.h"
#include "core/variables.h"

namespace pivral {

namespace {

// The word IFMSGBOX compares with, by the button id the message box returned.
// Ids without a word (0 for a failed box, 10 and 11 for Try Again and
// Continue, ...) leave the word empty.
std::string ButtonWord(int result)
{
    static const char* const kWords[] = {"", "OK", "CANCEL", "ABORT", "RETRY", "IGNORE", "YES", "NO"};
    const int count = static_cast<int>(sizeof kWords / sizeof kWords[0]);
    return result >= 1 && result < count ? kWords[result] : "";
}

// Boxes are owned by the main window, which is normally hidden. A hidden
// owner would leave the box without a taskbar button and easily lost behind
// other windows, so it is shown while the box is up, then minimized and
// hidden again (the minimizing puts the tray icon back). A visible main
// window is left as it is.
template <typename ShowBox>
void WithVisibleOwner(Platform& platform, ShowBox showBox)
{
    const WindowHandle main = platform.MainWindow();
    if (platform.IsWindowVisible(main)) {
        showBox(main);
        return;
    }
    platform.ShowWindow(main, show::kShow);
    showBox(main);
    platform.ShowWindow(main, show::kMinimize);
    platform.ShowWindow(main, show::kHide);
}

}  // namespace

void MsgBoxCommand(CommandCall& call)
{
    Interpreter& in = call.interpreter;
    // The flags go to the box as the script gave them (buttons, icon, default
    // button, modality); only bringing the box to the front is added.
    const unsigned flags = static_cast<unsigned>(ReadNumber(call.NextParameter())) | box::kSetForeground;
    const std::string title = call.NextParameter();
    const std::string text = call.LastParameter();
    int result = 0;
    WithVisibleOwner(in.platform,
                     [&](WindowHandle owner) { result = in.platform.MessageBox(owner, text, title, flags); });
    in.dialogs.msgBoxResult = ButtonWord(result);
}

void IfMsgBoxCommand(CommandCall& call)
{
    const std::string word = call.NextParameter();
    if (EqualsIgnoringCase(word, call.interpreter.dialogs.msgBoxResult)) {
        DispatchCommand(call.interpreter, call.line, call.position);
    }
}

void InputBoxCommand(CommandCall& call)
{
    Interpreter& in = call.interpreter;
    const std::string variable = call.NextParameter();
    const std::string title = call.NextParameter();
    // The prompt runs to the next comma; whatever follows it is the hide
    // switch. A prompt that must show a comma escapes it.
    std::string prompt;
    const bool hasFourth = ReadParameter(',', call.line, prompt, call.position);
    const bool hidden = hasFourth && EqualsIgnoringCase(call.LastParameter(), "hide");
    WithVisibleOwner(in.platform, [&](WindowHandle owner) {
        std::string answer;
        if (in.platform.InputBox(owner, title, prompt, hidden, answer)) {
            in.dialogs.inputBoxResult = answer.substr(0, kMaxText);
        }
    });
    // A box that could not be shown leaves the previous answer, which the
    // variable receives again: the answer outlives the command on purpose.
    SetVariable(in, variable, in.dialogs.inputBoxResult);
}

}  // namespace pivral
