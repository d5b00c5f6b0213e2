#pragma once
// Looks at the values a command is given where the runner would take them
// without complaint but not as the writer meant: text where a number is
// read, a title match mode other than 1 and 2, odd key names in a Send.
// A parameter built from a %variable% is not judged.
#include <functional>
#include <string>
#include <vector>

#include "core/command_id.h"

namespace pivralc {

struct ParameterText {
    std::string text;           // as the runner reads it, references removed
    bool fromVariable = false;  // a reference stood in it: its text is known only at run time
};

// Parameter `index` (1-based) of the command being checked.
using ParameterReader = std::function<ParameterText(int index)>;

// Warnings (already escaped for printing) about the parameters of one
// command, named `name` as the script writes it.
std::vector<std::string> CheckParameterValues(pivral::CommandId id, const std::string& name,
                                              const ParameterReader& parameter);

}  // namespace pivralc
