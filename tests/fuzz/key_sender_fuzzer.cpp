// The key sender's reading of Send text ({NAME COUNT}, prefixes, held keys)
// on arbitrary text, on the simulated keyboard. Whatever the text, no key is
// left down at the end but those a {...DOWN} holds on purpose, and a Send
// that guards CapsLock leaves its toggle as it found it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "input/key_sender.h"
#include "platform/sim/sim_platform.h"

namespace {

void Require(bool condition)
{
    if (!condition) std::abort();
}

// The held bits of the modifier state and the key each one keeps down.
struct HeldKey {
    std::uint32_t bit;
    std::uint8_t virtualKey;
};
constexpr HeldKey kHeldKeys[] = {
    {pivral::modifier::kHeldCtrl, 0x11}, {pivral::modifier::kHeldAlt, 0x12},  {pivral::modifier::kHeldShift, 0x10},
    {pivral::modifier::kHeldLWin, 0x5B}, {pivral::modifier::kHeldRWin, 0x5C},
};

// Text longer than this only repeats what shorter text reaches, slower.
constexpr std::size_t kMaxText = 512;

bool HeldOnPurpose(std::uint8_t virtualKey, std::uint32_t modifierState)
{
    for (const HeldKey& held : kHeldKeys) {
        if (held.virtualKey == virtualKey && (modifierState & held.bit) != 0) return true;
    }
    return false;
}

}  // namespace

// The first byte sets the scene: bit 0 CapsLock on, bit 1 the CapsLock guard.
// The rest is the text of one Send per line, so prefixes and held keys carry
// over from one Send to the next as they do in a script.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0 || size > kMaxText + 1) return 0;
    pivral::SimPlatform platform;
    const bool capsOn = (data[0] & 1) != 0;
    platform.keyboard.SetCapsLock(capsOn);
    pivral::KeySenderSettings settings;
    settings.keyDelay = 0;
    settings.storeCapslockMode = (data[0] & 2) != 0;

    std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        pivral::KeySender(platform, settings).Send(text.substr(0, end));
        if (settings.storeCapslockMode) Require(platform.keyboard.CapsLockOn() == capsOn);
        text.remove_prefix(end == text.size() ? end : end + 1);
    }
    for (int key = 0; key < 256; ++key) {
        const auto virtualKey = static_cast<std::uint8_t>(key);
        if (platform.keyboard.IsDown(virtualKey)) Require(HeldOnPurpose(virtualKey, settings.modifierState));
    }
    return 0;
}
