#pragma once
// The scrambling applied to every tag, name, string and data byte of an
// archive: the program's pseudo-random generator, reseeded, XORs one value per
// byte. Scrambling and descrambling are the same operation.
#include <cstddef>
#include <cstdint>

#include "base/pseudo_random.h"

namespace pivral {

// Seeds the generator (even for an empty block) and XORs each byte with the
// low 8 bits of the next value.
void ApplyKeystream(std::uint8_t* bytes, std::size_t length, std::uint32_t seed,
                    PseudoRandom& random);

// Continues a keystream begun by ApplyKeystream, for blocks handled in pieces.
void ContinueKeystream(std::uint8_t* bytes, std::size_t length, PseudoRandom& random);

// Advances the generator as a keystream over `length` bytes would, without
// bytes: keeps its state exact when data is skipped but counts as scrambled.
void SkipKeystream(std::uint64_t length, PseudoRandom& random);

// The header sum: the bytes taken as signed 8-bit values, summed with 32-bit
// wrap-around.
std::int32_t HeaderSum(const std::uint8_t* text, std::size_t length);

}  // namespace pivral
