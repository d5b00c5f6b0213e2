// SEND types its parameter; SetCapslockState switches CapsLock on or off.
// Neither sets ERRORLEVEL or fails: the key sender has no failure path.
#include "core/handlers.h"
#include "core/interpreter.h"
#include "core/text.h"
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

}  // namespace pivral
