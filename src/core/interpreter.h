#pragma once
// The state of the running script and the engine that advances it, one tick
// at a time, on the main window's step timer.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/pseudo_random.h"
#include "core/script_store.h"
#include "input/key_sender.h"
#include "platform/platform.h"

namespace pivral {

// The values are the ids of the commands that enter each wait.
enum class RunState : int {
    Running = 0,
    WaitWindow = 1,
    WaitActive = 2,
    WaitClose = 3,
    Ended = 4,
    WaitProcess = 6,
    WaitNotActive = 43,
};

// One return point of GOSUB, or one open REPEAT block.
struct FlowFrame {
    int lineIndex = 0;       // the line to continue with
    std::int32_t count = 0;  // REPEAT: passes still to run, 0 for endless
};

constexpr int kBaseTick = 20;          // milliseconds between ticks
constexpr int kAdlibPause = 2000;      // extra delay after a fired adlib line
constexpr int kMaxBatchLines = 32767;
constexpr int kFirstTickDelay = 10;    // the main window's first arming

class Interpreter {
public:
    Interpreter(Platform& platform, const ScriptStore& store, PseudoRandom& random,
                KeySenderSettings& keySender);

    // Called for every timer of the main window, after the timer was killed.
    void OnTimer(TimerId id);
    // One tick; false once the script has ended.
    bool Step();
    void ExecuteLine();
    // True when the tick was used by the adlib mechanism.
    bool RunAdlib();
    // Shows the script error box for a string-table message and ends the script.
    void ReportError(int messageId);
    // Adds a delay to the coming tick, saturating instead of overflowing.
    void AddDelay(std::int64_t milliseconds);

    Platform& platform;
    const ScriptStore& store;
    PseudoRandom& random;
    KeySenderSettings& keySender;

    int batchLines = 1;
    int nextLine = 1;
    int lineNumber = 0;
    std::string lineText;
    bool breakEnabled = true;
    bool adlibEnabled = true;
    bool inAdlib = false;
    int titleMatchMode = 1;
    bool detectHiddenText = false;
    bool inputBoxHidden = false;
    int winDelay = 500;
    RunState runState = RunState::Running;
    bool hideMainWindow = false;
    bool hideDebug = false;
    int tickInterval = 0;
    bool stringCaseSense = false;
    bool paused = false;
    ProcessHandle runWaitProcess = kNoProcess;  // RUNWAIT's program until its poll closes it
    std::string msgBoxResult;
    std::string statusText;
    std::string splashText;
    std::string inputBoxTitle;
    std::string inputBoxPrompt;
    std::string inputBoxResult;
    bool waitTimedOut = false;
    std::string winTitle;
    std::string winText;
    WindowHandle foundWindow = kNoWindow;
    int windowNotFound = 0;
    std::vector<FlowFrame> gosubStack;
    std::vector<FlowFrame> repeatStack;

    // The process exit code: 0 unless EXIT gave one.
    int exitCode = 0;

    // Told of every main line about to run and every adlib line that fires
    // (after expansion), for tracing.
    std::function<void(int lineNumber, const std::string& text)> traceLine;

private:
    void BuildStatusText();

    // What the adlib scan saves and puts back once a fired line is done.
    struct AdlibSave {
        std::string winTitle;
        std::string winText;
        std::string statusText;
        RunState runState = RunState::Running;
        bool waitTimedOut = false;
        int nextLine = 0;
    } adlibSave_;
};

}  // namespace pivral
