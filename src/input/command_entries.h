#pragma once
// The keyboard and mouse commands, and the key sender's settings.
#include "core/dispatcher.h"

namespace pivral {

// input/send_commands.cpp
void SendCommand(CommandCall& call);
void SetCapslockStateCommand(CommandCall& call);
void SetKeyDelayCommand(CommandCall& call);
void SetStoreCapslockModeCommand(CommandCall& call);

// input/mouse_commands.cpp
void MouseMoveCommand(CommandCall& call);
void ClickCommand(CommandCall& call);      // LeftClick, RightClick
void ClickDragCommand(CommandCall& call);  // LeftClickDrag, RightClickDrag
void MouseGetPosCommand(CommandCall& call);
void BlockInputCommand(CommandCall& call);

// id, name, parameter count, condition parameters, handler
inline constexpr CommandSpec kInputEntries[] = {
    {CommandId::SetKeyDelay, "SETKEYDELAY", 1, 0, SetKeyDelayCommand},
    {CommandId::LeftClick, "LEFTCLICK", 2, 0, ClickCommand},
    {CommandId::RightClick, "RIGHTCLICK", 2, 0, ClickCommand},
    {CommandId::Send, "SEND", 1, 0, SendCommand},
    {CommandId::LeftClickDrag, "LEFTCLICKDRAG", 4, 0, ClickDragCommand},
    {CommandId::RightClickDrag, "RIGHTCLICKDRAG", 4, 0, ClickDragCommand},
    {CommandId::MouseGetPos, "MOUSEGETPOS", 2, 0, MouseGetPosCommand},
    {CommandId::MouseMove, "MOUSEMOVE", 2, 0, MouseMoveCommand},
    {CommandId::BlockInput, "BLOCKINPUT", 1, 0, BlockInputCommand},
    {CommandId::SetStoreCapslockMode, "SetStoreCapslockMode", 1, 0, SetStoreCapslockModeCommand},
    {CommandId::SetCapslockState, "SetCapslockState", 1, 0, SetCapslockStateCommand},
};

}  // namespace pivral
