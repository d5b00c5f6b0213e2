#include "archive/vq01_block_finder.h"

#include "archive/vq01_decoder.h"

namespace pivral {

// No match reaches further back than the window, so a finder over the input
// from `first` - 8194 on finds the longest match of every position from
// `first` on. (Its distance can differ from a whole-input finder's for a few
// positions: the free start from the position before them can.)
Vq01BlockFinder::Vq01BlockFinder(const std::uint8_t* data, std::uint32_t size, std::uint32_t first)
    : start_(first > vq01::kMaxDistance ? first - vq01::kMaxDistance : 0),
      finder_(data + start_, size - start_)
{
    for (std::uint32_t position = start_; position < first; ++position) {
        std::uint32_t distance;
        finder_.Longest(position - start_, &distance);
    }
}

void FindVq01BlockMatches(const std::uint8_t* data, std::uint32_t size, std::uint32_t first, std::uint32_t count,
                          std::uint8_t* lengths, std::uint16_t* distances)
{
    Vq01BlockFinder finder(data, size, first);
    for (std::uint32_t k = 0; k < count; ++k) {
        std::uint32_t distance = 0;
        lengths[k] = static_cast<std::uint8_t>(finder.Longest(first + k, &distance));
        distances[k] = static_cast<std::uint16_t>(distance);
    }
}

}  // namespace pivral
