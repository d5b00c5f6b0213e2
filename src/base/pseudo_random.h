#pragma once
// The program's one pseudo-random generator: a 32-bit linear congruential
// generator. RANDOM draws from it and the archive reader reseeds it for every
// keystream it applies, so a script's random numbers continue from whatever
// state the last archive read left. One instance is handed to everything that
// uses it; nothing reaches it through a global.
#include <cstdint>

namespace pivral {

class PseudoRandom {
public:
    static constexpr int kMaxValue = 32767;

    void Seed(std::uint32_t seed) { state_ = seed; }

    // Advances the state and yields a value from 0 to 32767.
    int Next()
    {
        state_ = state_ * 214013u + 2531011u;
        return static_cast<int>((state_ >> 16) & 0x7FFF);
    }

    std::uint32_t State() const { return state_; }

private:
    std::uint32_t state_ = 1;
};

}  // namespace pivral
