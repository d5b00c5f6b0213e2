#pragma once
// The state of the running script and the engine that advances it, one tick
// at a time, on the main window's step timer.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/pseudo_random.h"
#include "core/command_registry.h"
#include "core/script_store.h"
#include "platform/platform.h"

namespace pivral {

// Kept by the key sender of the input module; the interpreter only carries it
// from one Send to the next.
struct KeySenderSettings;
class Interpreter;

// The wait states. The engine polls a wait through the poll function that
// the command which started it left in Interpreter::wait.
enum class RunState : int {
    Running = 0,
    WaitWindow = 1,
    WaitActive = 2,
    WaitClose = 3,
    Ended = 4,
    WaitProcess = 6,
    WaitNotActive = 43,
};

using WaitPoll = void (*)(Interpreter& interpreter);

// One return point of GOSUB, or one open REPEAT block.
struct FlowFrame {
    int lineIndex = 0;       // the line to continue with
    std::int32_t count = 0;  // REPEAT: passes still to run, 0 for endless
};

// What ReportError recorded: the message of the error box and the line that
// caused it, so that callers need not recognise the box by its text.
struct ScriptError {
    int messageId = 0;
    int lineNumber = 0;
    std::string lineText;
};

constexpr int kBaseTick = 20;          // milliseconds between ticks
constexpr int kAdlibPause = 2000;      // extra delay after a fired adlib line
constexpr int kMaxBatchLines = 32767;
constexpr int kFirstTickDelay = 10;    // the main window's first arming

class Interpreter {
public:
    Interpreter(Platform& platform, const CommandRegistry& commands, const ScriptStore& store,
                PseudoRandom& random, KeySenderSettings& keySender);

    // Called for every timer of the main window, after the timer was killed.
    void OnTimer(TimerId id);
    // One tick; false once the script has ended.
    bool Step();
    // True when the tick was used by the adlib mechanism.
    bool RunAdlib();
    // Records the error, shows the script error box for a string-table
    // message and ends the script.
    void ReportError(int messageId);
    // Adds a delay to the coming tick, saturating instead of overflowing.
    void AddDelay(std::int64_t milliseconds);

    Platform& platform;
    const CommandRegistry& commands;
    const ScriptStore& store;
    PseudoRandom& random;
    KeySenderSettings& keySender;

    // What the script's setting commands change.
    struct Settings {
        int batchLines = 1;
        int winDelay = 500;
        bool stringCaseSense = false;
        bool breakEnabled = true;  // the user may end the script from the main window
        bool hideMainWindow = false;
        bool hideDebug = false;
        // Nobody is at the screen: a box that would wait for a person is a
        // script error unless the script gave its answer beforehand.
        bool unattended = false;
    } settings;

    // Where execution stands.
    struct Flow {
        int nextLine = 1;
        int lineNumber = 0;
        std::string lineText;  // the current line, variables expanded
        RunState runState = RunState::Running;
        int tickInterval = 0;  // delay before the next tick
        bool paused = false;
        std::vector<FlowFrame> gosubStack;
        std::vector<FlowFrame> repeatStack;
        int exitCode = 0;  // the process exit code: 0 unless EXIT gave one
        // The dispatcher's: the stored line whose command runs, while
        // lineText is that line's text unchanged (it holds no reference).
        const ScriptLine* fixedLine = nullptr;
    } flow;

    // The window that window commands, waits and adlib lines look for.
    struct WindowSearch {
        std::string title;
        std::string text;
        int matchMode = 1;
        bool detectHiddenText = false;
    } search;

    // The wait in progress: set by the command that starts it.
    struct Wait {
        WaitPoll poll = nullptr;
        bool timedOut = false;
        ProcessHandle process = kNoProcess;  // RUNWAIT's program until its poll closes it
    } wait;

    struct Adlib {
        bool enabled = true;
        bool running = false;  // a fired adlib line has not been undone yet
    } adlib;

    // The answers of the last boxes, read by IfMsgBox and by an InputBox
    // whose box fails (it then stores the previous answer again).
    struct Dialogs {
        std::string msgBoxResult;
        std::string inputBoxResult;
    } dialogs;

    // What the runner's own windows show.
    struct Display {
        std::string statusText;
        std::string splashText;
    } display;

    // Set by ReportError; the script has then ended.
    std::optional<ScriptError> error;

    // Told of every main line about to run and every adlib line that fires
    // (after expansion), for tracing.
    std::function<void(int lineNumber, const std::string& text)> traceLine;
    // Told of the other moments a trace shows: a wait beginning and ending,
    // a box shown and answered.
    std::function<void(std::string_view event)> traceEvent;
    // Told of every script error before its box; returns true when it has
    // reported the error itself (an unattended run, in its log), so that no
    // box is shown. The script ends either way.
    std::function<bool(const ScriptError& error)> reportError;

private:
    // The tick itself; Step tells traceEvent when a wait begins or ends.
    bool StepOnce();
    void ExecuteLine();
    // The status text of a line that ran: "Line: n" and its text.
    void BuildStatusText(int lineNumber, std::string_view lineText);
    void BuildPendingStatus();
    // The last line run whose status text is still to be built: a line
    // without a percent sign is shown as stored, so a batch builds the text
    // once, at its end, instead of for every line.
    const ScriptLine* statusLine_ = nullptr;

    // Keep and put back what a fired adlib line may change.
    void SaveForAdlib();
    void RestoreAfterAdlib();

    // What the adlib scan saves and puts back once a fired line is done.
    struct AdlibSave {
        std::string winTitle;
        std::string winText;
        std::string statusText;
        RunState runState = RunState::Running;
        WaitPoll waitPoll = nullptr;  // belongs to runState
        bool waitTimedOut = false;
        int nextLine = 0;
    } adlibSave_;
};

}  // namespace pivral
