#include "archive/keystream.h"

namespace pivral {

void ApplyKeystream(std::uint8_t* bytes, std::size_t length, std::uint32_t seed,
                    PseudoRandom& random)
{
    random.Seed(seed);
    ContinueKeystream(bytes, length, random);
}

void ContinueKeystream(std::uint8_t* bytes, std::size_t length, PseudoRandom& random)
{
    for (std::size_t i = 0; i < length; ++i)
        bytes[i] = static_cast<std::uint8_t>(bytes[i] ^ (random.Next() & 0xFF));
}

void SkipKeystream(std::uint64_t length, PseudoRandom& random)
{
    for (std::uint64_t i = 0; i < length; ++i)
        random.Next();
}

std::int32_t HeaderSum(const std::uint8_t* text, std::size_t length)
{
    // Unsigned accumulation: the wrap is defined, and the final conversion
    // gives the two's-complement value the format means.
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < length; ++i)
        sum += static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<std::int8_t>(text[i])));
    return static_cast<std::int32_t>(sum);
}

}  // namespace pivral
