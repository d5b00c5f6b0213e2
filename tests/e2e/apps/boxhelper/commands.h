// The helper's commands. Each reads its options, prints key=value lines and
// returns the helper's exit code: 0 done, 1 not found or timed out, 2 bad use.
#pragma once
#include "options.h"

int FindCommand(const Options& options);
int GoneCommand(const Options& options);
int ClickCommand(const Options& options);
int SetTextCommand(const Options& options);
int KeyCommand(const Options& options);
int CharsCommand(const Options& options);
int MessageCommand(const Options& options);

int RunCommand(const Options& options);
int TimeCommand(const Options& options);
int CrashCommand(const Options& options);
int TerminateCommand(const Options& options);

int ForegroundLockCommand(const Options& options);
int OsVersionCommand(const Options& options);
