#pragma once
// The processes and the session of the simulated desktop: programs a script
// may start, with scripted exit codes, run times and a window they open;
// every start recorded with its command line and the environment it
// inherited; the foreground rules that window activation must get past;
// and the shutdown requests, which are only recorded.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace pivral {

// A program that CreateProcess can start, found by its file name (letter
// case ignored, ".exe" optional) as the first word of the command line.
struct SimProgram {
    std::string name;
    std::uint32_t exitCode = 0;
    std::int64_t runTime = -1;  // milliseconds until it ends by itself; -1: runs until closed
    std::string windowTitle;    // the window it opens on start; empty: none
    int windowDelay = 0;        // milliseconds after the start until the window appears
    bool windowRefusesClose = false;  // its window asks a question instead of closing
    // Once it has ended, this many reads of its exit code still say it runs:
    // what a poller sees when the program ends between a read and the check
    // that follows it.
    int staleExitCodeReads = 0;
};

struct SimProcess {
    ProcessHandle handle = kNoProcess;
    std::uint32_t id = 0;
    std::string commandLine;
    std::string workingDirectory;
    int showCommand = 0;
    std::int64_t startTime = 0;
    std::int64_t plannedEnd = -1;  // when it ends by itself; -1: never
    std::int64_t endTime = -1;     // -1 while it runs
    std::uint32_t exitCode = kStillActive;
    WindowHandle window = kNoWindow;
    bool handleOpen = true;
    std::map<std::string, std::string> environment;  // what it inherited, by name
    int staleExitCodeReads = 0;  // as SimProgram's, counting down
};

struct SimThreadAttach {
    std::uint32_t thread = 0;
    std::uint32_t toThread = 0;
    bool attach = false;
};

struct SimSystem {
    std::vector<SimProgram> programs;
    std::vector<SimProcess> processes;  // every start, in order
    std::vector<std::uint32_t> terminatedProcesses;
    // Foreground rules: the next this many SetForegroundWindow calls fail.
    int foregroundRefusals = 0;
    std::vector<SimThreadAttach> threadAttachments;
    bool ntPlatform = true;
    bool shutdownPrivilegeHeld = true;
    std::vector<unsigned> exitWindowsCalls;

    void AddProgram(SimProgram program) { programs.push_back(std::move(program)); }
    const SimProcess* Process(ProcessHandle handle) const;
    SimProcess* Process(ProcessHandle handle);
};

// The runner's own process and thread on the simulated desktop.
constexpr std::uint32_t kSimRunnerProcessId = 1;
constexpr std::uint32_t kSimRunnerThreadId = 1;

}  // namespace pivral
