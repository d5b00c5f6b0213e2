// Jumps, subroutines and counted loops. GOSUB and REPEAT keep their return
// points on two separate stacks, so a loop may call a subroutine and a
// subroutine may run a loop.
#include "core/handlers.h"
#include "core/interpreter.h"
#include "core/messages.h"
#include "core/text.h"

namespace pivral {

namespace {
int FindLabelOrReport(Interpreter& in, const std::string& name)
{
    const int index = in.store.FindLabel(name);
    if (index == 0) in.ReportError(PIVRAL_MSG_LABEL_NOT_FOUND);
    return index;
}
}  // namespace

void GotoCommand(CommandCall& call)
{
    Interpreter& in = call.interpreter;
    const int index = FindLabelOrReport(in, call.rest);
    if (index == 0) return;
    in.inAdlib = false;  // an adlib line that jumps away is never undone
    in.nextLine = index;
}

void GosubCommand(CommandCall& call)
{
    Interpreter& in = call.interpreter;
    const int index = FindLabelOrReport(in, call.rest);
    if (index == 0) return;
    in.gosubStack.push_back(FlowFrame{in.nextLine, 0});
    in.nextLine = index;
}

void ReturnCommand(CommandCall& call)
{
    Interpreter& in = call.interpreter;
    if (in.gosubStack.empty()) {
        in.ReportError(PIVRAL_MSG_STACK_UNDERFLOW);
        return;
    }
    in.nextLine = in.gosubStack.back().lineIndex;
    in.gosubStack.pop_back();
}

void RepeatCommand(CommandCall& call)
{
    Interpreter& in = call.interpreter;
    in.repeatStack.push_back(FlowFrame{in.nextLine, ReadNumber(call.rest)});
}

void EndRepeatCommand(CommandCall& call)
{
    Interpreter& in = call.interpreter;
    if (in.repeatStack.empty()) {
        in.ReportError(PIVRAL_MSG_STACK_UNDERFLOW);
        return;
    }
    FlowFrame& frame = in.repeatStack.back();
    if (frame.count == 1) {
        in.repeatStack.pop_back();
        return;
    }
    // 0 loops for ever; a negative count wraps through the whole 32-bit range.
    if (frame.count != 0) {
        frame.count = static_cast<std::int32_t>(static_cast<std::uint32_t>(frame.count) - 1u);
    }
    in.nextLine = frame.lineIndex;
}

}  // namespace pivral
