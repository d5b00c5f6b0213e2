#include "core/command_entries.h"
#include "core/variables.h"

namespace pivral {

// SETENV, name, value: the value is the rest of the line, commas included.
void SetEnvCommand(CommandCall& call)
{
    const std::string name = call.NextParameter();
    SetVariable(call.interpreter, name, call.LastParameter());
}

}  // namespace pivral
