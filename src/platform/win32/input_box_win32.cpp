// The input box: dialog 103 of the runner's resources, a prompt above one
// edit field and an OK button. It cannot be cancelled: only OK (or Enter,
// which presses the default button) closes it; IDCANCEL, which Esc sends,
// is left unhandled, and the dialog has no close box.
#include "platform/win32/win32_platform.h"
#include "resources/resource_ids.h"

namespace pivral::win32 {

namespace {

// The longest answer the box gives, as every script text.
constexpr int kMaxAnswer = 16384;

// What the dialog procedure works with, handed over as the creation
// parameter rather than through a global.
struct InputBoxState {
    std::string title;
    std::string prompt;
    bool hidden = false;
    bool answered = false;
    std::string answer;
};

void InitInputBox(HWND dialog, const InputBoxState& state)
{
    ::SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(&state));
    ::SetWindowTextA(dialog, state.title.c_str());
    ::SetWindowTextA(::GetDlgItem(dialog, IDC_INPUT_PROMPT), state.prompt.c_str());
    if (state.hidden)
        ::SendDlgItemMessageA(dialog, IDC_INPUT_EDIT, EM_SETPASSWORDCHAR, '*', 0);
}

void TakeAnswer(HWND dialog, InputBoxState& state)
{
    std::string buffer(kMaxAnswer + 1, '\0');
    const int got = ::GetWindowTextA(::GetDlgItem(dialog, IDC_INPUT_EDIT), &buffer[0], kMaxAnswer + 1);
    buffer.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    state.answer = std::move(buffer);
    state.answered = true;
}

INT_PTR CALLBACK InputBoxDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        InitInputBox(dialog, *reinterpret_cast<const InputBoxState*>(lParam));
        return TRUE;  // the first tab stop, the edit field, gets the focus
    case WM_COMMAND:
        if (LOWORD(wParam) == IDC_INPUT_OK) {
            auto* state = reinterpret_cast<InputBoxState*>(::GetWindowLongPtrA(dialog, DWLP_USER));
            if (state)
                TakeAnswer(dialog, *state);
            ::EndDialog(dialog, 0);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

}  // namespace

bool Win32Platform::InputBox(WindowHandle owner, std::string_view title, std::string_view prompt,
                             bool hidden, std::string& answer)
{
    InputBoxState state;
    state.title = Terminated(title);
    state.prompt = Terminated(prompt);
    state.hidden = hidden;
    ::DialogBoxParamA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_INPUT_BOX), ToHwnd(owner),
                      InputBoxDialogProc, reinterpret_cast<LPARAM>(&state));
    // Only a box closed with OK has an answer; one that could not be created
    // leaves the caller's previous answer in place.
    if (!state.answered)
        return false;
    answer = std::move(state.answer);
    return true;
}

}  // namespace pivral::win32
