// The runner's entry point: start-up, the message loop, the way out.
#include <memory>
#include <string>

#include "base/messages.h"
#include "core/command_line.h"
#include "core/interpreter.h"
#include "core/script_store.h"
#include "input/key_sender.h"
#include "platform/win32/win32_platform.h"
#include "registry/all_commands.h"
#include "shell/exit_codes.h"
#include "shell/foreground_control.h"
#include "shell/main_window.h"
#include "shell/os_version.h"
#include "shell/script_environment.h"
#include "shell/script_loader.h"
#include "shell/window_classes.h"
#include "unattended/run_report.h"

namespace pivral::shell {

namespace {

// The objects that live for the whole run, one of each.
struct Runner {
    explicit Runner(HINSTANCE module) : instance(module) {}

    HINSTANCE instance;
    OsVersion os;
    ArgumentList arguments;
    win32::Win32Platform platform;
    ScriptStore store;
    PseudoRandom random;
    KeySenderSettings keySender;
    Interpreter interpreter{platform, AllCommands(), store, random, keySender};
};

// The foreground lock timeout is restored from exit handlers that may run
// after WinMain has returned, so its keeper has static storage.
ForegroundControl foregroundControl;

void ShowStartupError(int messageId)
{
    // A failed CreateWindowExA has already destroyed the half-made window,
    // whose WM_DESTROY posted WM_QUIT; a box would see it and close at once.
    MSG quit;
    while (::PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    ShowLoadError(PIVRAL_MSG_ERROR_TITLE, messageId, nullptr);
}

// No window is made for a script that cannot be loaded.
int ReportLoadFailure(Runner& runner, const std::string& scriptName, bool unattended)
{
    if (!unattended) {
        // No window exists yet, so the box has no owner.
        ShowLoadError(PIVRAL_MSG_ERROR_TITLE, PIVRAL_MSG_OPEN_SCRIPT, nullptr);
        return runner.interpreter.flow.exitCode;
    }
    runner.platform.WriteStandardError(scriptName + ": error: " +
                                       runner.platform.LoadString(PIVRAL_MSG_OPEN_SCRIPT) + "\n");
    return kUnattendedErrorExitCode;
}

void RunMessageLoop()
{
    MSG message;
    // GetMessageA returns -1 on failure; treating that as "go on" would spin.
    while (::GetMessageA(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageA(&message);
    }
}

int RunScript(Runner& runner)
{
    const ExecutablePaths paths = LocateExecutable();
    PublishArguments(runner.arguments, runner.platform);
    // The environment first: a run that cannot load its script must not
    // wait in a box either when nobody is there.
    RunOptions options;
    ApplyRunEnvironment(options, runner.platform);
    const bool unattended = options.unattended;
    if (!LoadScript(paths.modulePath, runner.store, runner.random, options))
        return ReportLoadFailure(runner, paths.script.fileName, unattended);
    SetScriptEnvironment(ReadStartupFacts(paths, runner.os), runner.platform);
    SeedRandom(runner.random, runner.platform);
    ApplyRunEnvironment(options, runner.platform);  // over the stored options
    RunReport report(runner.interpreter, options, paths.script.fileName);

    if (!RegisterWindowClasses(runner.instance)) {
        ShowStartupError(PIVRAL_MSG_REGISTER_CLASSES);
        runner.store.ClearScript();
        return kRunnerFailedExitCode;
    }
    MainWindow window(runner.instance, runner.interpreter, paths.script.fileName);
    runner.platform.AttachWindows(&window);
    const bool created = window.CreateMainWindow();
    if (created)
        RunMessageLoop();
    runner.platform.AttachWindows(nullptr);
    runner.store.ClearScript();
    if (!created) {
        ShowStartupError(PIVRAL_MSG_CREATE_WINDOWS);
        return kRunnerFailedExitCode;
    }
    report.Finish();
    return runner.interpreter.flow.exitCode;
}

}  // namespace

int RunnerMain(HINSTANCE instance, const char* commandLine)
{
    // Large, so kept off the stack; and on the heap rather than static, where
    // its initial image would take some 7 KB of the file.
    const std::unique_ptr<Runner> owned(new Runner(instance));
    Runner& runner = *owned;
    runner.os.Fill();
    foregroundControl.SaveAndClearForegroundLock();
    foregroundControl.Guard();
    runner.keySender = KeySenderSettings{};
    runner.arguments.ParseCommandLine(commandLine ? commandLine : "");
    const int exitCode = RunScript(runner);
    runner.arguments.ClearArguments();
    foregroundControl.RestoreForegroundLock();
    return exitCode;
}

}  // namespace pivral::shell

// The command line arrives without the program's own name, as the system
// hands it to a GUI program.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int)
{
    return pivral::shell::RunnerMain(instance, commandLine);
}
