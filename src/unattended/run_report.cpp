/*
 * Connects run options to an interpreter through callbacks installed in the constructor. When a
 * trace path is set, line and event callbacks feed the TraceLog; when tracing or unattended mode
 * is on, reportError goes to OnError. OnError traces "NAME:LINE: error: MESSAGE". In unattended
 * mode it also writes that line to standard error, saves a screenshot beside the trace and sets
 * the error exit code, returning true; otherwise it returns false.
 */
#include "unattended/run_report.h"

#include <utility>

#include "base/text.h"

namespace pivral {

namespace {

std::string WithoutExtension(const std::string& name)
{
    const std::size_t dot = name.rfind('.');
    // A leading dot keeps a name such as ".profile" whole; "job.exe" gives "job", and "a.b.c"
    // gives "a.b".
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

}  // namespace

RunReport::RunReport(Interpreter& interpreter, const RunOptions& options, std::string scriptName,
                     std::size_t traceLimit)
    : interpreter_(interpreter),
      unattended_(options.unattended),
      scriptName_(std::move(scriptName)),
      trace_(interpreter.platform, options.tracePath, scriptName_, traceLimit)
{
    interpreter_.settings.unattended = unattended_;
    if (trace_.Enabled()) {
        trace_.Event("start of " + scriptName_ + (unattended_ ? ", unattended" : ""));
        interpreter_.traceLine = [this](int lineNumber, const std::string& text) { trace_.Line(lineNumber, text); };
        interpreter_.traceEvent = [this](std::string_view event) { trace_.Event(event); };
    }
    // With neither option set, reportError is left untouched.
    if (unattended_ || trace_.Enabled())
        interpreter_.reportError = [this](const ScriptError& error) { return OnError(error); };
}

void RunReport::Finish()
{
    // When tracing is off this writes nothing, because TraceLog::Write checks Enabled.
    trace_.Event("end, exit code " + FormatNumber(interpreter_.flow.exitCode));
}

std::string RunReport::ScreenshotPath() const
{
    const std::string& trace = trace_.Path();
    const std::size_t slash = trace.find_last_of("\\/");
    // For trace "C:\logs\t.txt" and script "job.exe" the result is "C:\logs\job-error.bmp"; with
    // no trace path it is the relative "job-error.bmp".
    const std::string folder = slash == std::string::npos ? std::string() : trace.substr(0, slash + 1);
    return folder + WithoutExtension(scriptName_) + "-error.bmp";
}

bool RunReport::OnError(const ScriptError& error)
{
    const std::string line = scriptName_ + ":" + FormatNumber(error.lineNumber) +
                             ": error: " + interpreter_.platform.LoadString(error.messageId);
    trace_.Event(line);
    if (!unattended_) return false;  // the error box follows, as ever

    interpreter_.platform.WriteStandardError(line + "\n");
    const std::string screenshot = ScreenshotPath();
    // The trace records whether the screenshot succeeded; a failed save does not change the rest
    // of the handling.
    trace_.Event(interpreter_.platform.SaveScreenshot(screenshot) ? "screenshot saved: " + screenshot
                                                                   : "screenshot failed: " + screenshot);
    interpreter_.flow.exitCode = kUnattendedErrorExitCode;
    return true;
}

}  // namespace pivral
