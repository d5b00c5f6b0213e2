// The simulated desktop's processes, foreground rules, window ending and
// shutdown.
#include <algorithm>

#include "base/text.h"
#include "platform/sim/sim_platform.h"

namespace pivral {

namespace {

// A window that belongs to no started program is a program of its own, with
// a process id of its own.
constexpr std::uint32_t kLoneWindowProcessBase = 0x10000;
constexpr std::uint32_t kFirstProcessId = 0x100;

// The program name of a command line: a quoted first word, or the text up to
// the first blank, without its folder.
std::string ProgramName(std::string_view commandLine)
{
    // A quoted first word ends at the closing quote. When that quote is missing, substr with npos
    // takes the rest of the line. For example, "\"C:\Apps\Edit.exe\" x" gives "Edit.exe".
    std::string name;
    if (!commandLine.empty() && commandLine[0] == '"') {
        const std::size_t end = commandLine.find('"', 1);
        name = std::string(commandLine.substr(1, end == std::string_view::npos ? end : end - 1));
    } else {
        name = std::string(commandLine.substr(0, commandLine.find_first_of(" \t")));
    }
    const std::size_t slash = name.find_last_of("\\/");
    if (slash != std::string::npos) name.erase(0, slash + 1);
    return name;
}

bool SameProgram(const std::string& name, const std::string& wanted)
{
    auto withExe = [](const std::string& text) {
        const std::string folded = FoldedAscii(text);
        // Adds ".exe" unless the folded name already ends in it after at least one character, so
        // "Notepad" and "notepad.EXE" both compare as "notepad.exe". A bare ".exe" gains a second
        // suffix.
        return folded.size() > 4 && folded.compare(folded.size() - 4, 4, ".exe") == 0 ? folded : folded + ".exe";
    };
    // An empty name never matches, not even a program listed under an empty name.
    return !name.empty() && withExe(name) == withExe(wanted);
}

}  // namespace

const SimProcess* SimSystem::Process(ProcessHandle handle) const
{
    // Ended processes stay in the list, so a handle is still found after its process ends.
    for (const SimProcess& process : processes) {
        if (process.handle == handle) return &process;
    }
    return nullptr;
}

SimProcess* SimSystem::Process(ProcessHandle handle)
{
    // Reuses the const search and casts its result back for the non-const overload.
    return const_cast<SimProcess*>(static_cast<const SimSystem&>(*this).Process(handle));
}

// --- Window control.

bool SimPlatform::IsWindow(WindowHandle window) { return desktop.Alive(window); }

bool SimPlatform::IsIconic(WindowHandle window) { return desktop.IsIconic(window); }

bool SimPlatform::GetWindowRect(WindowHandle window, WindowRect& rect) { return desktop.GetWindowRect(window, rect); }

void SimPlatform::BringWindowToTop(WindowHandle window) { desktop.BringToTop(window); }

bool SimPlatform::SetForegroundWindow(WindowHandle window)
{
    if (!desktop.Alive(window)) return false;
    // Each refusal uses up one count, so with 2 the first two calls fail and the third succeeds. A
    // dead window returns false without using a count.
    if (system.foregroundRefusals > 0) {
        --system.foregroundRefusals;
        Trace("foreground refused: " + Window(window)->title);
        return false;
    }
    SetForeground(window);
    Trace("window becomes active: " + Window(window)->title);
    return true;
}

std::uint32_t SimPlatform::GetWindowProcessId(WindowHandle handle)
{
    if (!desktop.Alive(handle)) return 0;
    // The runner's own main and splash windows report kSimRunnerProcessId.
    if (handle == mainWindow_ || handle == splashWindow_) return kSimRunnerProcessId;
    const SimWindow& window = *Window(handle);
    // A child window reports its top-level ancestor's process, found by recursing up the parent
    // chain.
    if (window.parent != kNoWindow) return GetWindowProcessId(window.parent);
    // A window with no process id gets one from its handle: window 0x20 reports 0x10020.
    return window.processId != 0 ? window.processId
                                 : kLoneWindowProcessBase + static_cast<std::uint32_t>(handle);
}

// Each program has one thread, numbered as its process.
std::uint32_t SimPlatform::GetWindowThreadId(WindowHandle window) { return GetWindowProcessId(window); }

void SimPlatform::AttachThreadInput(std::uint32_t thread, std::uint32_t toThread, bool attach)
{
    // The call is only recorded; nothing else changes here.
    system.threadAttachments.push_back(SimThreadAttach{thread, toThread, attach});
}

bool SimPlatform::CloseOnRequest(WindowHandle handle)
{
    SimWindow* window = Window(handle);
    // A missing or already destroyed window counts as closed.
    if (window == nullptr || !window->exists) return true;
    if (handle == mainWindow_) {
        // When mainWindowMayClose is unset, the main window always closes.
        if (mainWindowMayClose && !mainWindowMayClose()) {
            Trace("the runner's window stays open: Break is off");
            return true;  // it answered the request, by refusing it
        }
        Trace("the runner's window closes");
        DestroyMainWindow();
        return true;
    }
    if (window->refusesClose) {
        Trace("window refuses to close: " + window->title);
        // A refusal makes SendCloseMessage wait out its timeout.
        return false;
    }
    Trace("window closes: " + window->title);
    CloseWindow(handle);
    // A running process whose window this was ends with exit code 0. An already ended process
    // keeps its code.
    for (SimProcess& process : system.processes) {
        if (process.window == handle && process.endTime < 0) EndProcess(process, 0);
    }
    return true;
}

bool SimPlatform::SendCloseMessage(WindowHandle window, int timeoutMilliseconds)
{
    if (CloseOnRequest(window)) return true;
    Sleep(timeoutMilliseconds);  // the window's question holds the call until it gives up
    return false;
}

bool SimPlatform::TerminateProcessById(std::uint32_t processId, std::uint32_t exitCode)
{
    // Id 0 and the runner's own id are refused and not recorded.
    if (processId == 0 || processId == kSimRunnerProcessId) return false;
    // Every accepted id is recorded, even one that no process has.
    system.terminatedProcesses.push_back(processId);
    Trace("process " + std::to_string(processId) + " terminated");
    for (SimProcess& process : system.processes) {
        if (process.id == processId && process.endTime < 0) EndProcess(process, exitCode);
    }
    for (WindowHandle window : desktop.ZOrder()) {
        // Windows are matched by process id, which also catches lone windows whose id comes from
        // their handle.
        if (desktop.Alive(window) && GetWindowProcessId(window) == processId) CloseWindow(window);
    }
    return true;
}

// --- Processes.

void SimPlatform::EndProcess(SimProcess& process, std::uint32_t exitCode)
{
    // endTime < 0 marks a running process throughout this file; setting it here marks the end.
    process.endTime = now_;
    process.exitCode = exitCode;
    // The Alive check skips a window that is already gone, so EndProcess may follow CloseWindow.
    if (process.window != kNoWindow && desktop.Alive(process.window)) CloseWindow(process.window);
    Trace("process ends: " + process.commandLine + " (exit code " + std::to_string(exitCode) + ")");
}

void SimPlatform::UpdateProcesses()
{
    for (SimProcess& process : system.processes) {
        if (process.endTime < 0 && process.plannedEnd >= 0 && now_ >= process.plannedEnd) {
            const SimProgram* program = nullptr;
            for (const SimProgram& candidate : system.programs) {
                // Later matches overwrite earlier ones, so the last program with that name
                // supplies the exit code. With no match, the exit code is 0.
                if (SameProgram(ProgramName(process.commandLine), candidate.name)) program = &candidate;
            }
            EndProcess(process, program != nullptr ? program->exitCode : 0);
        }
    }
}

bool SimPlatform::CreateProcess(std::string_view commandLine, std::string_view workingDirectory, int showCommand,
                                ProcessHandle& handle)
{
    const std::string name = ProgramName(commandLine);
    auto program = std::find_if(system.programs.begin(), system.programs.end(),
                                [&](const SimProgram& p) { return SameProgram(name, p.name); });
    if (program == system.programs.end()) {
        Trace("cannot start: " + std::string(commandLine));
        return false;
    }
    SimProcess process;
    // Handles and ids come from the count of processes ever started, because ended ones stay in
    // the list. The third start gets handle 0x5008 and id 0x102.
    process.handle = static_cast<ProcessHandle>(0x5000 + system.processes.size() * 4);
    process.id = kFirstProcessId + static_cast<std::uint32_t>(system.processes.size());
    process.commandLine = std::string(commandLine);
    process.workingDirectory = std::string(workingDirectory);
    process.showCommand = showCommand;
    process.staleExitCodeReads = program->staleExitCodeReads;
    process.startTime = now_;
    // A negative runTime means the process runs until its window closes or it is terminated.
    if (program->runTime >= 0) process.plannedEnd = now_ + program->runTime;
    // Copies the current environment into the process under each variable's stored spelling rather
    // than its folded key.
    for (const auto& [folded, entry] : environment_) process.environment[entry.first] = entry.second;
    if (!program->windowTitle.empty()) {
        // The window exists at once. Its appearance, activation and planned close arrive later as
        // scheduled events.
        process.window = AddWindow(program->windowTitle, "SimWindow", showCommand != show::kHide);
        SimWindow& window = *Window(process.window);
        window.processId = process.id;
        window.minimized = showCommand == show::kMinimize;
        window.maximized = showCommand == show::kShowMaximized;
        window.refusesClose = program->windowRefusesClose;
        window.width = 640;
        window.height = 480;
        Schedule({now_ + program->windowDelay, SimDesktopEvent::Kind::Appear, process.window, ""});
        if (process.plannedEnd >= 0) {
            Schedule({process.plannedEnd, SimDesktopEvent::Kind::Close, process.window, ""});
        }
        // Hidden and minimized starts are never activated.
        if (showCommand != show::kHide && showCommand != show::kMinimize) {
            Schedule({now_ + program->windowDelay, SimDesktopEvent::Kind::Activate, process.window, ""});
        }
    }
    Trace("process started: " + process.commandLine +
          (process.workingDirectory.empty() ? "" : " in " + process.workingDirectory));
    // handle is set only on success; on failure it keeps whatever the caller passed in.
    handle = process.handle;
    system.processes.push_back(std::move(process));
    return true;
}

std::uint32_t SimPlatform::GetExitCodeProcess(ProcessHandle handle)
{
    // Planned ends are applied first, so a process whose run time has passed reports its exit
    // code.
    UpdateProcesses();
    SimProcess* process = system.Process(handle);
    // An unknown handle or one already closed reads as 0.
    if (process == nullptr || !process->handleOpen) return 0;
    if (process->endTime < 0) return kStillActive;
    // Reads after the end still report kStillActive, one per call, while the count lasts. With 1,
    // the first read after the end is still active and the second gives the exit code.
    if (process->staleExitCodeReads > 0) {
        --process->staleExitCodeReads;
        return kStillActive;
    }
    return process->exitCode;
}

bool SimPlatform::HasProcessEnded(ProcessHandle handle)
{
    UpdateProcesses();
    const SimProcess* process = system.Process(handle);
    // An unknown handle counts as ended.
    return process == nullptr || process->endTime >= 0;
}

void SimPlatform::CloseProcessHandle(ProcessHandle handle)
{
    // The process stays in the list, so its id and handle are never reused.
    if (SimProcess* process = system.Process(handle)) process->handleOpen = false;
}

// --- Shutdown: recorded, never carried out.

bool SimPlatform::EnableShutdownPrivilege() { return system.shutdownPrivilegeHeld; }

void SimPlatform::ExitWindows(unsigned flags)
{
    // The flags are recorded for tests, and nothing shuts down.
    system.exitWindowsCalls.push_back(flags);
    Trace("shutdown requested (flags " + std::to_string(flags) + ")");
}

}  // namespace pivral
