// SEND types its parameter; SetCapslockState switches CapsLock on or off.
// Neither sets ERRORLEVEL or fails: the key sender has no failure path.
// SETKEYDELAY and SetStoreCapslockMode change the key sender's settings.
#include "base/text.h"
#include "core/interpreter.h"
#include "input/command_entries.h"
#include "input/key_sender.h"

namespace pivral {

void SendCommand(CommandCall& call)
{
    KeySender(call.interpreter.platform, call.interpreter.keySender).Send(call.rest);
}

void SetCapslockStateCommand(CommandCall& call)
{
    KeySender(call.interpreter.platform, call.interpreter.keySender).SetCapslockToggle(ReadSwitch(call.rest));
}

void SetKeyDelayCommand(CommandCall& call) { call.interpreter.keySender.keyDelay = ReadNumber(call.rest); }

void SetStoreCapslockModeCommand(CommandCall& call)
{
    call.interpreter.keySender.storeCapslockMode = ReadSwitch(call.rest);
}

}  // namespace pivral
