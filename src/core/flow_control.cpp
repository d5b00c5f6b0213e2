// Jumps, subroutines and counted loops. GOSUB and REPEAT keep their return
// points on two separate stacks, so a loop may call a subroutine and a
// subroutine may run a loop.
#include "base/messages.h"
#include "base/text.h"
#include "core/command_entries.h"
#include "core/interpreter.h"
#include "core/script_store.h"

namespace pivral {

namespace {
// The index of the label that the jump's rest names. The store does not
// change while the script runs: a fixed line looks its label up once.
int FindLabelOrReport(CommandCall& call)
{
    Interpreter& in = call.interpreter;
    int index = call.fixed != nullptr ? call.fixed->jumpTarget : -1;
    if (index < 0) index = in.store.FindLabel(call.rest);
    if (call.fixed != nullptr) call.fixed->jumpTarget = index;
    if (index == 0) in.ReportError(PIVRAL_MSG_LABEL_NOT_FOUND);
    return index;
}
}  // namespace

void GotoCommand(CommandCall& call)
{
    Interpreter& in = call.interpreter;
    const int index = FindLabelOrReport(call);
    if (index == 0) return;
    in.adlib.running = false;  // an adlib line that jumps away is never undone
    in.flow.nextLine = index;
}

void GosubCommand(CommandCall& call)
{
    Interpreter& in = call.interpreter;
    const int index = FindLabelOrReport(call);
    if (index == 0) return;
    in.flow.gosubStack.push_back(FlowFrame{in.flow.nextLine, 0});
    in.flow.nextLine = index;
}

void ReturnCommand(CommandCall& call)
{
    Interpreter& in = call.interpreter;
    if (in.flow.gosubStack.empty()) {
        in.ReportError(PIVRAL_MSG_STACK_UNDERFLOW);
        return;
    }
    in.flow.nextLine = in.flow.gosubStack.back().lineIndex;
    in.flow.gosubStack.pop_back();
}

void RepeatCommand(CommandCall& call)
{
    Interpreter& in = call.interpreter;
    in.flow.repeatStack.push_back(FlowFrame{in.flow.nextLine, ReadNumber(call.rest)});
}

void EndRepeatCommand(CommandCall& call)
{
    Interpreter& in = call.interpreter;
    if (in.flow.repeatStack.empty()) {
        in.ReportError(PIVRAL_MSG_STACK_UNDERFLOW);
        return;
    }
    FlowFrame& frame = in.flow.repeatStack.back();
    if (frame.count == 1) {
        in.flow.repeatStack.pop_back();
        return;
    }
    // 0 loops for ever; a negative count wraps through the whole 32-bit range.
    if (frame.count != 0) {
        frame.count = static_cast<std::int32_t>(static_cast<std::uint32_t>(frame.count) - 1u);
    }
    in.flow.nextLine = frame.lineIndex;
}

}  // namespace pivral
