#include "script_flow_check.h"

#include <algorithm>

namespace pivralc {

namespace {

using pivral::CommandId;
using Kind = FlowLine::Kind;

bool Runs(const FlowLine& line, CommandId id) { return line.kind == Kind::Command && line.command == id; }
bool AlwaysRuns(const FlowLine& line, CommandId id) { return Runs(line, id) && !line.guarded; }

// A line after which the next line never runs by falling through.
bool EndsStraightFlow(const FlowLine& line)
{
    return AlwaysRuns(line, CommandId::Goto) || AlwaysRuns(line, CommandId::Return) ||
           AlwaysRuns(line, CommandId::Exit) || AlwaysRuns(line, CommandId::Quit);
}

class FlowChecker {
public:
    FlowChecker(const std::vector<FlowLine>& lines, bool hasAdlib) : lines_(lines), hasAdlib_(hasAdlib) {}

    std::vector<Diagnostic> Run()
    {
        CheckLoopEnds();
        CheckReturnFromStart();
        CheckUnreachableLines();
        std::stable_sort(found_.begin(), found_.end(),
                         [](const Diagnostic& a, const Diagnostic& b) { return a.lineNumber < b.lineNumber; });
        return std::move(found_);
    }

private:
    void Report(int lineNumber, Severity severity, std::string message)
    {
        found_.push_back(Diagnostic{lineNumber, severity, std::move(message)});
    }

    // A loop's end is found at run time by the repeat stack, so only a
    // Repeat with no EndRepeat anywhere after it, or an EndRepeat with no
    // Repeat anywhere before it, can be told apart from jumps and branches.
    void CheckLoopEnds()
    {
        std::size_t firstRepeat = lines_.size();
        std::size_t lastEnd = lines_.size();
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            if (Runs(lines_[i], CommandId::Repeat) && firstRepeat == lines_.size()) firstRepeat = i;
            if (Runs(lines_[i], CommandId::EndRepeat)) lastEnd = i;
        }
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            if (Runs(lines_[i], CommandId::Repeat) && (lastEnd == lines_.size() || lastEnd < i))
                Report(lines_[i].lineNumber, Severity::Warning,
                       "no 'EndRepeat' follows this 'Repeat': its lines run once and the loop is never closed");
            if (Runs(lines_[i], CommandId::EndRepeat) && i < firstRepeat)
                Report(lines_[i].lineNumber, Severity::Warning,
                       "no 'Repeat' comes before this 'EndRepeat': the runner stops with an error if it gets here");
        }
    }

    // From the first line on, every line runs in turn until one may jump
    // elsewhere; a Gosub comes back to the next line, so it does not count.
    void CheckReturnFromStart()
    {
        for (const FlowLine& line : lines_) {
            if (line.kind == Kind::Opaque) return;
            if (line.kind == Kind::Label || line.guarded) continue;
            if (line.command == CommandId::Return) {
                Report(line.lineNumber, hasAdlib_ ? Severity::Warning : Severity::Error,
                       "'Return' is reached from the start of the script with no 'Gosub' to return to: the "
                       "runner stops with an error here (put 'Exit' before the subroutines)");
                return;
            }
            if (EndsStraightFlow(line)) return;
        }
    }

    // Only a label can lead to a line that follows a Goto, Return or Exit.
    // A second such line (an Exit after the Goto of an endless loop) is a
    // harmless habit, and an opaque line has its own error already.
    void CheckUnreachableLines()
    {
        for (std::size_t i = 1; i < lines_.size(); ++i) {
            if (EndsStraightFlow(lines_[i - 1]) && lines_[i].kind == Kind::Command && !EndsStraightFlow(lines_[i]))
                Report(lines_[i].lineNumber, Severity::Warning,
                       "this line never runs: the line before it always jumps away or ends, and no label "
                       "leads here");
        }
    }

    const std::vector<FlowLine>& lines_;
    const bool hasAdlib_;
    std::vector<Diagnostic> found_;
};

}  // namespace

std::vector<Diagnostic> CheckScriptFlow(const std::vector<FlowLine>& lines, bool hasAdlib)
{
    return FlowChecker(lines, hasAdlib).Run();
}

}  // namespace pivralc
