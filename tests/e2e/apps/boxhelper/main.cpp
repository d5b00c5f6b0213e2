// boxhelper: the end-to-end tests' hands and eyes on the Windows side. It
// waits for windows, reads their texts, presses buttons, types, sends menu
// commands, reads and sets the foreground lock timeout, and starts programs
// with an exact command line. One command per call; output is key=value lines.
#include <cstdio>
#include <cstring>

#include "commands.h"
#include "report.h"

namespace {

struct Command {
  const char* name;
  int (*run)(const Options&);
  const char* usage;
};

const Command kCommands[] = {
    {"find", FindCommand, "WINDOW          wait for a top-level window, print it and its controls"},
    {"gone", GoneCommand, "WINDOW          wait until no such window exists"},
    {"click", ClickCommand, "WINDOW (--button TEXT | --id N)   press a dialog button"},
    {"settext", SetTextCommand, "WINDOW [CONTROL] --text S   WM_SETTEXT into a control (default: first Edit)"},
    {"key", KeyCommand, "WINDOW [CONTROL] --vk N        post a key press (13 Enter, 27 Esc)"},
    {"chars", CharsCommand, "WINDOW [CONTROL] --text S     post WM_CHAR for each character"},
    {"message", MessageCommand, "WINDOW --msg command|syscommand|close [--wparam N] [--post 1]"},
    {"run", RunCommand, "--cmdline S [--app PATH] [--cwd DIR] [--timeout MS]   start, wait, print exit"},
    {"time", TimeCommand, "--cmdline S [--repeat N] [--app PATH] [--cwd DIR]   time whole runs"},
    {"crash", CrashCommand, "WINDOW          make the window's process fault"},
    {"terminate", TerminateCommand, "WINDOW [--code N]   end the window's process"},
    {"fglock", ForegroundLockCommand, "[--set N]     print (then set) the foreground lock timeout"},
    {"osversion", OsVersionCommand, "             print the reported Windows version"},
};

void PrintUsage() {
  std::printf("usage: boxhelper COMMAND [--option value]...\n"
              "WINDOW is --title T and/or --class C, with [--visible 0|1] [--timeout MS];\n"
              "CONTROL is --control-id N or --control-class C.\n"
              "Exit code: 0 done, 1 not found / failed / timed out, 2 bad use.\n\n");
  for (const Command& command : kCommands) std::printf("  %-10s %s\n", command.name, command.usage);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || std::strcmp(argv[1], "--help") == 0) {
    PrintUsage();
    return argc < 2 ? 2 : 0;
  }
  for (const Command& command : kCommands) {
    if (std::strcmp(argv[1], command.name) != 0) continue;
    Options options;
    if (!options.Parse(argc, argv, 2)) return 2;
    return command.run(options);
  }
  ReportError(std::string("unknown command '") + argv[1] + "' (see --help)");
  return 2;
}
