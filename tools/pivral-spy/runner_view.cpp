#include "runner_view.h"

#include "base/text.h"
#include "core/dispatcher.h"
#include "core/interpreter.h"
#include "core/variables.h"
#include "core/window_search.h"
#include "input/key_sender.h"
#include "registry/all_commands.h"

namespace pivral::spy {

namespace {

// An interpreter with an empty script, standing where a script's line would
// run. Its settings are the defaults a script starts with.
struct ScratchInterpreter {
    explicit ScratchInterpreter(Platform& platform) : interpreter(platform, AllCommands(), store, random, keys) {}

    ScriptStore store;
    PseudoRandom random;
    KeySenderSettings keys;
    Interpreter interpreter;
};

bool CollectControl(WindowHandle child, void* context)
{
    auto& [platform, texts] = *static_cast<std::pair<Platform*, std::vector<ControlText>*>*>(context);
    texts->push_back(ControlText{platform->GetWindowText(child, kMaxText), platform->IsWindowVisible(child)});
    return true;
}

}  // namespace

std::vector<ControlText> ReadControlTexts(Platform& platform, WindowHandle window)
{
    std::vector<ControlText> texts;
    std::pair<Platform*, std::vector<ControlText>*> context{&platform, &texts};
    platform.EnumChildWindows(window, CollectControl, &context);
    return texts;
}

WindowHandle FindWindowForLine(Platform& platform, const std::string& line)
{
    ScratchInterpreter scratch(platform);
    Interpreter& in = scratch.interpreter;
    std::string expanded = line;
    const std::size_t comma = expanded.find(',');
    if (comma == std::string::npos || !ExpandVariables(in, expanded)) return kNoWindow;
    std::size_t position = expanded.find(',') + 1;
    SetWindowSpec(in.search, expanded, position);
    return FindMatchingWindow(platform, in.search);
}

ScreenPoint MouseGetPos(Platform& platform)
{
    // The command stores into script variables, which are environment
    // variables; these names belong to the inspector alone.
    ScratchInterpreter scratch(platform);
    std::string line = "MouseGetPos, PIVRAL_SPY_X, PIVRAL_SPY_Y";
    std::size_t position = 0;
    DispatchCommand(scratch.interpreter, line, position);
    std::string x, y;
    GetVariable(scratch.interpreter, "PIVRAL_SPY_X", x);
    GetVariable(scratch.interpreter, "PIVRAL_SPY_Y", y);
    return ScreenPoint{ReadNumber(x), ReadNumber(y)};
}

}  // namespace pivral::spy
