#include "core/dispatcher.h"

#include "base/messages.h"
#include "core/interpreter.h"
#include "core/script_store.h"
#include "core/variables.h"

namespace pivral {

std::string CommandCall::NextParameter() { return Parameter(','); }

std::string CommandCall::LastParameter() { return Parameter('\0'); }

std::string CommandCall::Parameter(char separator)
{
    if (fixed == nullptr) {
        std::string parameter;
        ReadParameter(separator, line, parameter, position);
        return parameter;
    }
    for (const LineCommand::Parameter& known : fixed->parameters) {
        if (known.from == position && known.separator == separator) {
            position = known.to;
            return known.text;
        }
    }
    LineCommand::Parameter read{position, separator, position, {}};
    ReadParameter(separator, line, read.text, read.to);
    position = read.to;
    fixed->parameters.push_back(read);
    return read.text;
}

bool CheckParamCount(const std::string& line, std::size_t position, int count)
{
    std::string parameter;
    if (count == 1) {
        ReadParameter('\0', line, parameter, position);
        return !parameter.empty();
    }
    for (int i = 1; i < count; ++i) {
        if (!ReadParameter(',', line, parameter, position)) return false;
    }
    return true;
}

namespace {

bool IsLabel(const std::string& name) { return !name.empty() && name.back() == ':'; }

// Checks the parameter count, reads the rest and calls the handler of id,
// whose name ends just before position.
void RunCommand(Interpreter& interpreter, CommandId id, std::string& line, std::size_t& position,
                std::string& rest)
{
    const CommandSpec& spec = interpreter.commands.Spec(id);
    if (!CheckParamCount(line, position, spec.parameterCount)) {
        interpreter.ReportError(PIVRAL_MSG_PARAMETER_COUNT);
        return;
    }
    std::size_t restPosition = position;
    ReadParameter('\0', line, rest, restPosition);
    CommandCall call{interpreter, line, rest, position, id};
    spec.handler(call);
}

// A reference after the name's comma leaves the name alone: expansion copies
// the text before the first percent sign as it is.
void Resolve(const CommandRegistry& commands, const std::string& text, LineCommand& command)
{
    std::string name;
    std::size_t position = command.start;
    const bool nameEndsAtComma = ReadParameter(',', text, name, position);
    const std::size_t percent = text.find('%');
    command.kind = LineCommand::Kind::Varies;
    command.afterName = position;
    if (percent != std::string::npos && !(nameEndsAtComma && percent >= position)) return;
    const std::optional<CommandId> id = commands.LookUp(name);
    if (!id) {
        // An unknown name stays on the path that reports it.
        if (IsLabel(name)) command.kind = LineCommand::Kind::Label;
        return;
    }
    command.kind = LineCommand::Kind::Command;
    command.id = *id;
    if (percent == std::string::npos && CheckParamCount(text, position, commands.Spec(*id).parameterCount)) {
        command.restFixed = true;
        ReadParameter('\0', text, command.rest, position);
    }
}

// Reads the command name at position and runs the command.
void DispatchByName(Interpreter& interpreter, std::string& line, std::size_t& position)
{
    std::string work;
    ReadParameter(',', line, work, position);
    const std::optional<CommandId> id = interpreter.commands.LookUp(work);
    if (!id) {
        if (!IsLabel(work)) interpreter.ReportError(PIVRAL_MSG_UNKNOWN_COMMAND);
        return;
    }
    RunCommand(interpreter, *id, line, position, work);
}

// Runs the command that starts at command.start (= position) of the stored
// line, whose expanded text is line.
void RunLearned(Interpreter& interpreter, const ScriptLine& stored, LineCommand& command, std::string& line,
                std::size_t& position)
{
    if (command.kind == LineCommand::Kind::NotYet) Resolve(interpreter.commands, stored.text, command);
    if (command.kind == LineCommand::Kind::Varies) {
        DispatchByName(interpreter, line, position);
        return;
    }
    position = command.afterName;
    if (command.kind == LineCommand::Kind::Label) return;
    if (!command.restFixed) {
        std::string rest;
        RunCommand(interpreter, command.id, line, position, rest);
        return;
    }
    // The expanded line is the stored text: its count passed and its rest is
    // known. While the handler runs, a guarded command it dispatches from
    // this text can be learnt as well.
    Interpreter::Flow& flow = interpreter.flow;
    const ScriptLine* const outer = flow.fixedLine;
    flow.fixedLine = &stored;
    CommandCall call{interpreter, line, command.rest, position, command.id, &command};
    interpreter.commands.Spec(command.id).handler(call);
    flow.fixedLine = outer;
}

// The command learnt for an If-command's guarded command at position, or
// null when the line may change between runs.
LineCommand* GuardedCommand(Interpreter& interpreter, const std::string& line, std::size_t position)
{
    const ScriptLine* const stored = interpreter.flow.fixedLine;
    if (stored == nullptr || &line != &interpreter.flow.lineText) return nullptr;
    // The innermost command learnt so far is the If-command now running.
    LineCommand* outer = &stored->command;
    while (outer->guarded != nullptr && outer->guarded->start < position) {
        outer = outer->guarded.get();
    }
    if (outer->guarded == nullptr) {
        outer->guarded = std::make_unique<LineCommand>();
        outer->guarded->start = position;
    }
    return outer->guarded->start == position ? outer->guarded.get() : nullptr;
}

}  // namespace

void DispatchCommand(Interpreter& interpreter, std::string& line, std::size_t& position)
{
    if (LineCommand* guarded = GuardedCommand(interpreter, line, position)) {
        RunLearned(interpreter, *interpreter.flow.fixedLine, *guarded, line, position);
    } else {
        DispatchByName(interpreter, line, position);
    }
}

void DispatchStoredLine(Interpreter& interpreter, const ScriptLine& stored, std::string& line)
{
    std::size_t position = 0;
    RunLearned(interpreter, stored, stored.command, line, position);
}

}  // namespace pivral
