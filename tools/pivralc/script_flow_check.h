#pragma once
// What can be seen of the order in which the main lines run, without
// knowing any value: a Repeat that no EndRepeat follows anywhere (or the
// reverse), a Return that the script reaches from its start with no Gosub
// to return to, and lines that nothing leads to. Only the straight reading
// of the script is followed; where a jump or a line built from variables
// could change it, the check stops rather than guess.
#include <vector>

#include "core/command_id.h"
#include "diagnostics.h"

namespace pivralc {

// One main line as the flow sees it.
struct FlowLine {
    enum class Kind {
        Label,    // NAME: does nothing, but jumps land here
        Command,  // runs `command`, always or (guarded) only when If-conditions hold
        Opaque,   // a command named at run time, or none the runner knows
    };
    int lineNumber = 0;
    Kind kind = Kind::Opaque;
    pivral::CommandId command = pivral::CommandId::Exit;
    bool guarded = false;
};

// Findings in line order. `hasAdlib`: adlib lines may jump anywhere while
// the main lines run, so a sure failure becomes a likely one.
std::vector<Diagnostic> CheckScriptFlow(const std::vector<FlowLine>& lines, bool hasAdlib);

}  // namespace pivralc
