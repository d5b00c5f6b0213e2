#include "archive/vq01_undecided_positions.h"

#include <algorithm>

namespace pivral {

Vq01UndecidedPositions::Vq01UndecidedPositions(std::uint32_t size)
    : blocks_((std::size_t{size} >> kBlockBits) + 1),
      changes_(new std::uint16_t[2 * kBlockSize]()),  // room for a block's changes
      changeMask_(2 * kBlockSize - 1)
{
}

void Vq01UndecidedPositions::ChangeBlocks(std::uint32_t first, std::uint32_t end)
{
    for (; firstBlock_ < first && firstBlock_ < endBlock_; ++firstBlock_)
        blocks_[firstBlock_].reset();
    // Blocks wholly passed over are never made.
    firstBlock_ = first;
    endBlock_ = std::max(endBlock_, first);
    for (; endBlock_ < end; ++endBlock_)
        blocks_[endBlock_].reset(new std::uint8_t[kBlockSize]);
    newestBlock_ = blocks_[endBlock_ - 1].get();
    // Set writes only into the newest block: each of its positions adds at
    // most one change, and the slot at newest_ must stay free to write.
    while (newest_ - oldest_ + kBlockSize >= changeMask_)
        GrowChanges();
}

void Vq01UndecidedPositions::GrowChanges()
{
    const std::uint32_t capacity = (changeMask_ + 1) * 2;
    std::unique_ptr<std::uint16_t[]> larger(new std::uint16_t[capacity]());
    for (std::uint32_t i = oldest_; i != newest_; ++i)
        larger[i & (capacity - 1)] = changes_[i & changeMask_];
    changes_ = std::move(larger);
    changeMask_ = capacity - 1;
}

}  // namespace pivral
