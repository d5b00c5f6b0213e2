/*
 * Checks a script's text without running it. The text is loaded into a ScriptStore, and one
 * Checker walks every main line and then every adlib line, writing each finding into one
 * ScriptCheck. For each line, the Checker expands %references% statically and follows the command,
 * along with any command that If-commands guard. It checks parameter counts, values, jump targets
 * and FileInstall names, and it records one FlowLine per main line. Once all lines are done,
 * CheckScriptFlow judges those FlowLines and its findings are merged into the list. The counts
 * include every finding, but only the first kMaxKeptDiagnostics are kept; UnkeptSummary reports
 * the rest.
 */
#include "script_checker.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <unordered_map>

#include "archive/archive_format.h"
#include "base/text.h"
#include "core/command_registry.h"
#include "core/dispatcher.h"
#include "core/script_store.h"
#include "core/variables.h"
#include "registry/all_commands.h"

#include "display_text.h"
#include "parameter_values_check.h"
#include "script_flow_check.h"
#include "spelling.h"
#include "static_expansion.h"

namespace pivralc {

namespace {

using pivral::CommandId;

std::string Quoted(std::string_view text) { return "'" + QuoteForMessage(text) + "'"; }

// Adds an s to the word except when count is 1: Plural(1, "comma") gives "1 comma", and Plural(3,
// "comma") gives "3 commas".
std::string Plural(int count, const char* word)
{
    return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}

// Checks the lines of one loaded script; one instance per CheckScript call.
class Checker {
public:
    // The Checker holds references, so the store and the result must outlive it, and every finding
    // goes straight into the caller's result.
    Checker(const pivral::ScriptStore& store, ScriptCheck& result) : store_(store), result_(result) {}

    void CheckMainLine(const pivral::ScriptLine& line)
    {
        // lineNumber_ is set first because Report stamps each finding with it.
        lineNumber_ = line.lineNumber;
        // The label is noted on the raw text before expansion, so a line ending in ':' counts as a
        // label even when its percent signs are unclosed.
        NoteLabelDefinition(line.text);
        StaticLine expanded;
        FlowLine flow;
        // A line that fails to expand keeps a default FlowLine. That FlowLine is still pushed, so
        // flowLines_ stays one entry per main line.
        if (Expand(line.text, &expanded)) flow = CheckCommandsFrom(expanded, 0);
        flow.lineNumber = lineNumber_;
        flowLines_.push_back(flow);
    }

    const std::vector<FlowLine>& flowLines() const { return flowLines_; }

    // An adlib line is a window title, a window text and then a command.
    void CheckAdlibLine(const pivral::ScriptLine& line)
    {
        lineNumber_ = line.lineNumber;
        StaticLine expanded;
        if (!Expand(line.text, &expanded)) return;
        std::size_t position = 0;
        std::string field;
        // The two reads consume the title and the text, which leaves position at the command. A
        // false return means the line ended before a command could follow.
        if (!pivral::ReadParameter(',', expanded.text, field, position) ||
            !pivral::ReadParameter(',', expanded.text, field, position)) {
            Report(Severity::Error,
                   "an adlib line needs a window title, a window text and a command, separated by "
                   "commas");
            return;
        }
        // The FlowLine of an adlib command is dropped, because only main lines go to the flow
        // check.
        CheckCommandsFrom(expanded, position);
    }

private:
    void Report(Severity severity, std::string message)
    {
        // Every finding raises its count, but only the first kMaxKeptDiagnostics are stored. For
        // example, a 501st error still raises errorCount without being added to the list.
        ++(severity == Severity::Error ? result_.errorCount : result_.warningCount);
        if (result_.diagnostics.size() < kMaxKeptDiagnostics)
            result_.diagnostics.push_back(Diagnostic{lineNumber_, severity, std::move(message)});
    }

    bool Expand(const std::string& text, StaticLine* expanded)
    {
        if (ExpandStatically(text, expanded)) return true;
        Report(Severity::Error,
               "unclosed percent sign: a % starts a variable reference that no % ends (write \\% "
               "for a percent sign)");
        return false;
    }

    // The runner finds a label by the first main line that reads NAME:, so a
    // second such line is never reached by a jump.
    void NoteLabelDefinition(const std::string& text)
    {
        if (text.empty() || text.back() != ':') return;
        // The key is FoldedAscii of the whole text, colon included, and emplace keeps the first
        // line. Lines that fold to the same key therefore name one label, and the later ones are
        // reported.
        const auto inserted = labelLines_.emplace(pivral::FoldedAscii(text), lineNumber_);
        if (!inserted.second) {
            // The message shows the label without its trailing colon.
            Report(Severity::Warning, "label " + Quoted(text.substr(0, text.size() - 1)) +
                                          " is defined again; jumps go to the first one, on line " +
                                          std::to_string(inserted.first->second));
        }
    }

    // Follows the command at position and, through If-commands, the command
    // each one guards, as the dispatcher would when every condition holds.
    // Returns what the line does, for the flow check.
    FlowLine CheckCommandsFrom(const StaticLine& line, std::size_t position)
    {
        FlowLine flow;
        std::string guardName;  // the If-command whose nested command this is; empty at first
        for (;;) {
            const std::size_t nameStart = position;
            std::string name;
            // When the name reaches the end of the line, ranToEnd is true. HasReferenceIn then
            // judges the span up to the end of the line.
            const bool ranToEnd = !pivral::ReadParameter(',', line.text, name, position);
            // If a reference falls inside the name, the command is chosen at run time, so nothing
            // more on the line is judged.
            if (line.HasReferenceIn(nameStart, position, ranToEnd)) return flow;  // named at run time
            const std::optional<CommandId> id = pivral::AllCommands().LookUp(name);
            if (!id) {
                // A label does nothing.
                if (!name.empty() && name.back() == ':') flow.kind = FlowLine::Kind::Label;
                else ReportUnknownCommand(name, guardName);
                return flow;
            }
            const int count = pivral::AllCommands().Spec(*id).parameterCount;
            // When CheckParamCount rejects the rest of the line, the command's values and jump
            // target are not checked.
            if (!pivral::CheckParamCount(line.text, position, count)) {
                // A lone parameter made of references may well be non-empty.
                if (!(count == 1 && line.HasAnyReferenceFrom(position))) ReportTooFewParameters(*id, name);
                return flow;
            }
            // The fourth field is true when an If guards this command. Each pass through the loop
            // replaces flow, so the line's FlowLine describes the innermost command reached.
            flow = FlowLine{0, FlowLine::Kind::Command, *id, !guardName.empty()};
            // Values are checked before the Goto, Gosub and FileInstall returns, so those commands
            // get the value checks too.
            CheckValues(*id, name, line, position);
            if (*id == CommandId::Goto || *id == CommandId::Gosub) {
                CheckJumpTarget(line, position, name);
                return flow;
            }
            if (*id == CommandId::FileInstall) {
                CollectInstalledFile(line, position);
                return flow;
            }
            const int conditions = pivral::AllCommands().Spec(*id).conditionParameters;
            if (conditions == 0) return flow;
            std::string skipped;
            // The condition parameters are skipped unjudged. Position then points at the guarded
            // command, which the next pass of the loop reads as a name.
            for (int i = 0; i < conditions; ++i) pivral::ReadParameter(',', line.text, skipped, position);
            // guardName is set so that an empty name on the next pass is reported as an If that
            // guards nothing.
            guardName = name;
        }
    }

    void ReportUnknownCommand(const std::string& name, const std::string& guardName)
    {
        // An empty name comes either from a line that starts with a comma or from an If whose
        // conditions end the line.
        if (name.empty()) {
            Report(Severity::Error, guardName.empty()
                                        ? std::string("the line has no command name before its first comma")
                                        : Quoted(guardName) + " guards no command: nothing follows its condition");
            return;
        }
        std::string message = "unknown command " + Quoted(name);
        const std::size_t blank = name.find_first_of(" \t");
        // If the text before the first blank is a known command, the comma after the name was left
        // out. For example, "Sleep 100" finds "Sleep" and gets the comma hint rather than a
        // spelling suggestion.
        if (blank != std::string::npos && pivral::AllCommands().LookUp(name.substr(0, blank))) {
            message += " (a comma must follow the command name)";
        } else if (const auto similar = SimilarCommandName(name)) {
            message += " (did you mean " + Quoted(*similar) + "?)";
        }
        Report(Severity::Error, message);
    }

    void ReportTooFewParameters(CommandId id, const std::string& name)
    {
        const int count = pivral::AllCommands().Spec(id).parameterCount;
        const int conditions = pivral::AllCommands().Spec(id).conditionParameters;
        std::string message = Quoted(name);
        if (conditions > 0) {
            message += " needs " + Plural(conditions, "condition parameter") +
                       " and then the command it guards, each ended by a comma";
        } else if (count == 1) {
            message += " needs a parameter";
        } else {
            // For example, a count of 3 gives "needs at least 3 parameters (2 commas after the
            // command name)".
            message += " needs at least " + Plural(count, "parameter") + " (" +
                       Plural(count - 1, "comma") + " after the command name)";
        }
        Report(Severity::Error, message);
    }

    void CheckValues(CommandId id, const std::string& name, const StaticLine& line, std::size_t position)
    {
        // The command's last parameter is the rest of the line, commas and
        // all; a command without parameters may still read one (Exit).
        const int lastIndex = std::max(pivral::AllCommands().Spec(id).parameterCount, 1);
        // position is passed by value into ReadParameter, so each call starts again at the first
        // parameter. The lambda is used only inside CheckParameterValues, while line and position
        // are still alive.
        const ParameterReader parameter = [&](int index) { return ReadParameter(line, position, index, lastIndex); };
        for (std::string& warning : CheckParameterValues(id, name, parameter))
            Report(Severity::Warning, std::move(warning));
    }

    static ParameterText ReadParameter(const StaticLine& line, std::size_t position, int index, int lastIndex)
    {
        ParameterText parameter;
        // Reads parameters 1 through index and keeps only the last one. For example, index 3 reads
        // and discards two parameters and returns the third.
        for (int i = 1; i <= index; ++i) {
            const std::size_t start = position;
            parameter.text.clear();
            bool ranToEnd = true;
            // Parameters before lastIndex stop at a comma. The parameter at lastIndex is read with
            // '\0' and takes the rest of the line, so its ranToEnd stays true.
            if (i < lastIndex) ranToEnd = !pivral::ReadParameter(',', line.text, parameter.text, position);
            else pivral::ReadParameter('\0', line.text, parameter.text, position);
            parameter.fromVariable = line.HasReferenceIn(start, position, ranToEnd);
        }
        return parameter;
    }

    // The runner's GOTO and GOSUB take the rest of the line as the label name.
    void CheckJumpTarget(const StaticLine& line, std::size_t position, const std::string& command)
    {
        const std::size_t start = position;
        std::string label;
        pivral::ReadParameter('\0', line.text, label, position);
        if (line.HasReferenceIn(start, position, true)) return;  // a label chosen at run time
        // A nonzero result means a label of the main section is found.
        if (store_.FindLabel(label) != 0) return;
        // The adlib lines are searched only for a missing label, so that a label out of reach can
        // be told apart from one that does not exist.
        const int adlibLine = AdlibLabelLine(label);
        if (adlibLine != 0) {
            Report(Severity::Error, Quoted(command) + " names label " + Quoted(label) +
                                        ", which stands after the [ADLIB] marker (line " +
                                        std::to_string(adlibLine) +
                                        "); jumps reach only labels of the main section");
        } else {
            Report(Severity::Error,
                   Quoted(command) + " names label " + Quoted(label) + ", which does not exist");
        }
    }

    int AdlibLabelLine(const std::string& label) const
    {
        // Compares each adlib line case-insensitively with "label:" and returns the line number of
        // the first match, or 0 if none matches.
        const std::string wanted = label + ":";
        for (int i = 1; i <= store_.AdlibCount(); ++i) {
            const pivral::ScriptLine* line = store_.AdlibLine(i);
            if (pivral::EqualsIgnoringCase(line->text, wanted)) return line->lineNumber;
        }
        return 0;
    }

    // The runner looks the entry up by the first parameter exactly as it reads
    // it, escapes resolved, so the archive must name the entry the same way.
    void CollectInstalledFile(const StaticLine& line, std::size_t position)
    {
        const std::size_t start = position;
        std::string entryName;
        const bool ranToEnd = !pivral::ReadParameter(',', line.text, entryName, position);
        // A name chosen at run time draws only a warning, but no entry can be packed for it.
        if (line.HasReferenceIn(start, position, ranToEnd)) {
            Report(Severity::Warning,
                   "the file name of 'FileInstall' holds a %variable% reference, known only when "
                   "the script runs; no file is packed for this line");
            return;
        }
        if (entryName.empty()) {
            Report(Severity::Error, "'FileInstall' names no file to install");
            return;
        }
        // A name longer than the archive format allows could not be stored as an entry, so it is
        // rejected here.
        if (entryName.size() > pivral::archive_format::kMaxName) {
            Report(Severity::Error, "the file name of 'FileInstall' is longer than " +
                                        std::to_string(pivral::archive_format::kMaxName) +
                                        " characters, the longest entry name an archive holds");
            return;
        }
        result_.installs.push_back(InstalledFile{lineNumber_, entryName});
    }

    const pivral::ScriptStore& store_;
    ScriptCheck& result_;
    int lineNumber_ = 0;
    std::unordered_map<std::string, int> labelLines_;  // folded "name:" -> first line number
    std::vector<FlowLine> flowLines_;                    // one per main line
};

// Adds the flow findings to those of the lines, keeping line order and the cap.
void MergeFlowFindings(std::vector<Diagnostic> flow, ScriptCheck& result)
{
    // Flow findings add to the totals whether or not they survive the cap.
    for (const Diagnostic& d : flow) ++(d.severity == Severity::Error ? result.errorCount : result.warningCount);
    std::vector<Diagnostic> merged;
    // std::merge takes from the first range on equal line numbers, so line findings come before
    // flow findings on the same line. Both lists must already be in line order.
    std::merge(std::make_move_iterator(result.diagnostics.begin()), std::make_move_iterator(result.diagnostics.end()),
               std::make_move_iterator(flow.begin()), std::make_move_iterator(flow.end()), std::back_inserter(merged),
               [](const Diagnostic& a, const Diagnostic& b) { return a.lineNumber < b.lineNumber; });
    // Each input may hold up to the cap on its own, so the merged list is cut back to
    // kMaxKeptDiagnostics, keeping its earliest lines.
    if (merged.size() > kMaxKeptDiagnostics) merged.resize(kMaxKeptDiagnostics);
    result.diagnostics = std::move(merged);
}

}  // namespace

ScriptCheck CheckScript(std::string_view scriptText)
{
    pivral::ScriptStore store;
    // The store splits the text into main and adlib lines; the Checker reads both through it.
    store.LoadScriptText(scriptText);
    ScriptCheck result;
    Checker checker(store, result);
    // Adlib lines all come after the main lines, so the report is in line order.
    for (int i = 1; i <= store.MainCount(); ++i) checker.CheckMainLine(*store.MainLine(i));
    for (int i = 1; i <= store.AdlibCount(); ++i) checker.CheckAdlibLine(*store.AdlibLine(i));
    // store.AdlibCount() > 0 tells the flow check whether the script has an adlib section.
    MergeFlowFindings(CheckScriptFlow(checker.flowLines(), store.AdlibCount() > 0), result);
    return result;
}

std::string UnkeptSummary(const ScriptCheck& check)
{
    int keptErrors = 0;
    // Kept errors are counted so the summary can say how many unkept findings are errors. For
    // example, 520 errors and 10 warnings with 500 kept, 495 of them errors, gives "30 more
    // findings (25 errors) not shown".
    for (const Diagnostic& d : check.diagnostics) keptErrors += d.severity == Severity::Error;
    const int unkept = check.errorCount + check.warningCount - static_cast<int>(check.diagnostics.size());
    // A count of zero or below means every finding is in the list.
    if (unkept <= 0) return std::string();
    return "pivralc: " + Plural(unkept, "more finding") + " (" + Plural(check.errorCount - keptErrors, "error") +
           ") not shown";
}

}  // namespace pivralc
