// Commands that start, time, crash or end processes.
#include <windows.h>
#include <psapi.h>

#include <string>
#include <vector>

#include "commands.h"
#include "report.h"
#include "window_query.h"

namespace {

struct Started {
  PROCESS_INFORMATION info = {};
  bool ok = false;
};

// Starts with the EXACT command line given: Wine would re-quote the arguments
// of its own command line, so tests of argument parsing start programs here.
// --app names the program file when the command line's first word should not.
Started StartProcess(const Options& options) {
  Started started;
  std::string cmdline = options.Text("cmdline");
  std::string app = options.Text("app");
  std::string cwd = options.Text("cwd");
  std::vector<char> buffer(cmdline.begin(), cmdline.end());
  buffer.push_back('\0');
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  started.ok = CreateProcessA(app.empty() ? nullptr : app.c_str(), buffer.data(), nullptr, nullptr,
                              FALSE, 0, nullptr, cwd.empty() ? nullptr : cwd.c_str(), &startup,
                              &started.info) != 0;
  if (!started.ok)
    ReportError("CreateProcess failed with error " + std::to_string(GetLastError()) +
                " for command line '" + cmdline + "'");
  return started;
}

void Close(Started& started) {
  CloseHandle(started.info.hThread);
  CloseHandle(started.info.hProcess);
}

SIZE_T PeakWorkingSet(HANDLE process) {
  PROCESS_MEMORY_COUNTERS counters = {};
  counters.cb = sizeof counters;
  if (!GetProcessMemoryInfo(process, &counters, sizeof counters)) return 0;
  return counters.PeakWorkingSetSize;
}

// Waits up to the time-out; a process still running then is terminated, so a
// hung program never outlives the helper.
bool WaitOrTerminate(HANDLE process, long timeoutMs) {
  if (WaitForSingleObject(process, static_cast<DWORD>(timeoutMs)) == WAIT_OBJECT_0) return true;
  TerminateProcess(process, 259);
  WaitForSingleObject(process, 5000);
  return false;
}

// The process that owns the window named by the options, opened with the rights given.
HANDLE OpenWindowProcess(const Options& options, DWORD rights, DWORD* pid) {
  WindowSpec spec;
  if (!ReadWindowSpec(options, &spec)) return nullptr;
  HWND window = WaitForTopLevel(spec);
  if (!window) {
    ReportError("no window with title '" + spec.title + "' class '" + spec.className + "'");
    return nullptr;
  }
  GetWindowThreadProcessId(window, pid);
  HANDLE process = OpenProcess(rights, FALSE, *pid);
  if (!process) ReportError("OpenProcess failed with error " + std::to_string(GetLastError()));
  return process;
}

}  // namespace

int RunCommand(const Options& options) {
  if (!options.Has("cmdline")) {
    ReportError("run needs --cmdline");
    return 2;
  }
  Started started = StartProcess(options);
  if (!started.ok) return 1;
  Report("pid", static_cast<long long>(started.info.dwProcessId));
  bool ended = WaitOrTerminate(started.info.hProcess, options.Number("timeout", 30000));
  DWORD code = 0;
  GetExitCodeProcess(started.info.hProcess, &code);
  Close(started);
  if (!ended) {
    Report("timeout", 1);
    ReportError("the program did not end in time and was terminated");
    return 1;
  }
  Report("exit", static_cast<long long>(code));
  return 0;
}

// Starts the program --repeat times, one after the other, and prints each run's
// time from CreateProcess to the end of the process, and its peak working set.
int TimeCommand(const Options& options) {
  if (!options.Has("cmdline")) {
    ReportError("time needs --cmdline");
    return 2;
  }
  long repeat = options.Number("repeat", 1);
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  for (long i = 0; i < repeat; ++i) {
    LARGE_INTEGER before, after;
    QueryPerformanceCounter(&before);
    Started started = StartProcess(options);
    if (!started.ok) return 1;
    SIZE_T peak = 0;
    DWORD deadline = GetTickCount() + static_cast<DWORD>(options.Number("timeout", 30000));
    // Polls the working set while the program runs: some systems keep no
    // counters for an ended process.
    while (WaitForSingleObject(started.info.hProcess, 1) == WAIT_TIMEOUT) {
      SIZE_T now = PeakWorkingSet(started.info.hProcess);
      if (now > peak) peak = now;
      if (static_cast<LONG>(GetTickCount() - deadline) > 0) {
        TerminateProcess(started.info.hProcess, 259);
        Close(started);
        ReportError("run " + std::to_string(i) + " did not end in time");
        return 1;
      }
    }
    QueryPerformanceCounter(&after);
    SIZE_T last = PeakWorkingSet(started.info.hProcess);
    if (last > peak) peak = last;
    DWORD code = 0;
    GetExitCodeProcess(started.info.hProcess, &code);
    Close(started);
    double us = (after.QuadPart - before.QuadPart) * 1e6 / frequency.QuadPart;
    std::string prefix = "run." + std::to_string(i) + ".";
    Report(prefix + "us", static_cast<long long>(us));
    Report(prefix + "exit", static_cast<long long>(code));
    Report(prefix + "peak_working_set", static_cast<long long>(peak));
  }
  return 0;
}

// Makes the process that owns the window crash: a new thread of its own starts
// at an address that cannot be executed, which raises an access violation in
// that process as a fault of its own code would.
int CrashCommand(const Options& options) {
  DWORD pid = 0;
  HANDLE process = OpenWindowProcess(
      options, PROCESS_CREATE_THREAD | PROCESS_QUERY_INFORMATION | PROCESS_VM_OPERATION |
                   PROCESS_VM_WRITE | PROCESS_VM_READ | SYNCHRONIZE,
      &pid);
  if (!process) return 1;
  HANDLE thread = CreateRemoteThread(process, nullptr, 0,
                                     reinterpret_cast<LPTHREAD_START_ROUTINE>(16), nullptr, 0, nullptr);
  Report("pid", static_cast<long long>(pid));
  Report("thread", thread ? 1 : 0);
  if (!thread) ReportError("CreateRemoteThread failed with error " + std::to_string(GetLastError()));
  if (thread) CloseHandle(thread);
  CloseHandle(process);
  return thread ? 0 : 1;
}

// Ends the process that owns the window (a test's clean-up of a stray runner).
int TerminateCommand(const Options& options) {
  DWORD pid = 0;
  HANDLE process = OpenWindowProcess(options, PROCESS_TERMINATE | SYNCHRONIZE, &pid);
  if (!process) return 1;
  BOOL done = TerminateProcess(process, static_cast<UINT>(options.Number("code", 1)));
  WaitForSingleObject(process, 5000);
  CloseHandle(process);
  Report("pid", static_cast<long long>(pid));
  Report("terminated", done ? 1 : 0);
  return done ? 0 : 1;
}
