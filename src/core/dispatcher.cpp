#include "core/dispatcher.h"

#include "base/messages.h"
#include "core/interpreter.h"
#include "core/variables.h"

namespace pivral {

std::string CommandCall::NextParameter()
{
    std::string parameter;
    ReadParameter(',', line, parameter, position);
    return parameter;
}

std::string CommandCall::LastParameter()
{
    std::string parameter;
    ReadParameter('\0', line, parameter, position);
    return parameter;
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

void DispatchCommand(Interpreter& interpreter, std::string& line, std::size_t& position)
{
    std::string work;
    ReadParameter(',', line, work, position);
    const CommandRegistry& commands = interpreter.commands;
    const std::optional<CommandId> id = commands.LookUp(work);
    if (!id) {
        const bool isLabel = !work.empty() && work.back() == ':';
        if (!isLabel) interpreter.ReportError(PIVRAL_MSG_UNKNOWN_COMMAND);
        return;
    }
    if (!CheckParamCount(line, position, commands.Spec(*id).parameterCount)) {
        interpreter.ReportError(PIVRAL_MSG_PARAMETER_COUNT);
        return;
    }
    std::size_t restPosition = position;
    ReadParameter('\0', line, work, restPosition);
    CommandCall call{interpreter, line, work, position, *id};
    commands.Spec(*id).handler(call);
}

}  // namespace pivral
