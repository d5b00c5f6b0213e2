#pragma once
// Joins a run's options to the engine: the trace follows every line, wait
// and box, and in unattended mode a script error is written to the trace and
// to standard error as "NAME:LINE: error: MESSAGE", with a screenshot, instead
// of waiting in an error box for a person who is not there.
#include <string>

#include "core/interpreter.h"
#include "unattended/run_options.h"
#include "unattended/trace_log.h"

namespace pivral {

class RunReport {
public:
    // scriptName is the script's file name (A_SCRIPTNAME). The report must
    // outlive the interpreter's run: the engine calls back into it.
    RunReport(Interpreter& interpreter, const RunOptions& options, std::string scriptName,
              std::size_t traceLimit = kTraceLimit);
    RunReport(const RunReport&) = delete;
    RunReport& operator=(const RunReport&) = delete;

    // The last trace line, once the engine has stopped.
    void Finish();
    // Where a screenshot of an unattended error goes: beside the trace, or
    // in the working directory.
    std::string ScreenshotPath() const;

private:
    bool OnError(const ScriptError& error);

    Interpreter& interpreter_;
    bool unattended_;
    std::string scriptName_;
    TraceLog trace_;
};

}  // namespace pivral
