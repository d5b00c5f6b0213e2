// The commands that talk to the user through modal boxes: MSGBOX shows a
// message box and remembers the button that closed it, IFMSGBOX tests that
// button, INPUTBOX asks for one line of text. Nothing here reports to the
// script: no ERRORLEVEL, and no error box outside unattended runs. A box that fails leaves an empty
// button word, or the previous input box answer.
//
// In an unattended run nobody can answer a box, so none is shown: the box
// takes its answer from PIVRAL_ANSWER, which the script (or whoever started
// the run) sets beforehand, and clears it, so one answer never answers two
// boxes. A box without an answer, or a message box answered with a button it
// does not have, is a script error.
#include "base/messages.h"
#include "base/text.h"
#include "commands/command_entries.h"
#include "core/interpreter.h"
#include "core/variables.h"
#include "unattended/run_options.h"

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

// The button ids of each button set (the low four bits of the style), in
// the order the box shows them.
bool BoxHasButton(unsigned flags, int button)
{
    static const int kSets[][3] = {{1}, {1, 2}, {3, 4, 5}, {6, 7, 2}, {6, 7}, {4, 2}};
    const unsigned set = flags & 0xF;
    if (set >= sizeof kSets / sizeof kSets[0]) return false;
    for (const int id : kSets[set])
        if (id != 0 && id == button) return true;
    return false;
}

// The button a word names in the box, or 0 when the box has no such button.
int AnsweredButton(unsigned flags, const std::string& answer)
{
    for (int id = 1; !ButtonWord(id).empty(); ++id)
        if (EqualsIgnoringCase(answer, ButtonWord(id))) return BoxHasButton(flags, id) ? id : 0;
    return 0;
}

// Takes the unattended run's answer for the coming box; false when none is set.
bool TakeBoxAnswer(Interpreter& in, std::string& answer)
{
    if (!in.platform.GetEnvironmentVariable(kBoxAnswerVariable, answer) || answer.empty()) return false;
    in.platform.SetEnvironmentVariable(kBoxAnswerVariable, "");
    return true;
}

void TraceEvent(Interpreter& in, const std::string& event)
{
    if (in.traceEvent) in.traceEvent(event);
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
    if (in.settings.unattended) {
        std::string answer;
        result = TakeBoxAnswer(in, answer) ? AnsweredButton(flags, answer) : 0;
        if (result == 0) {
            in.ReportError(PIVRAL_MSG_UNANSWERED_BOX);
            return;
        }
        TraceEvent(in, "message box \"" + title + "\" answered " + ButtonWord(result));
    } else {
        TraceEvent(in, "message box \"" + title + "\" shown");
        WithVisibleOwner(in.platform,
                         [&](WindowHandle owner) { result = in.platform.MessageBox(owner, text, title, flags); });
        TraceEvent(in, "message box \"" + title + "\" closed with " + ButtonWord(result));
    }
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
    // The trace never shows what was typed: it may be a password.
    if (in.settings.unattended) {
        std::string answer;
        if (!TakeBoxAnswer(in, answer)) {
            in.ReportError(PIVRAL_MSG_UNANSWERED_BOX);
            return;
        }
        in.dialogs.inputBoxResult = answer.substr(0, kMaxText);
        TraceEvent(in, "input box \"" + title + "\" answered");
    } else {
        TraceEvent(in, "input box \"" + title + "\" shown");
        WithVisibleOwner(in.platform, [&](WindowHandle owner) {
            std::string answer;
            if (in.platform.InputBox(owner, title, prompt, hidden, answer)) {
                in.dialogs.inputBoxResult = answer.substr(0, kMaxText);
            }
        });
        TraceEvent(in, "input box \"" + title + "\" closed");
    }
    // A box that could not be shown leaves the previous answer, which the
    // variable receives again: the answer outlives the command on purpose.
    SetVariable(in, variable, in.dialogs.inputBoxResult);
}

}  // namespace pivral
