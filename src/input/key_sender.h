#pragma once
// Settings of the key sender that scripts change with inline commands.

namespace pivral {

struct KeySenderSettings {
    int keyDelay = 20;              // milliseconds slept after each key event
    bool storeCapslockMode = true;  // a Send switches CapsLock off while it types
};

}  // namespace pivral
