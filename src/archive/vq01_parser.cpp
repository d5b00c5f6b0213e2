#include "archive/vq01_parser.h"

#include <algorithm>

#include "archive/vq01_decoder.h"
#include "archive/vq01_match_finder.h"
#include "archive/vq01_undecided_positions.h"

namespace pivral {
namespace {

// Reaches and levels are needed for the last 18 positions at most.
constexpr std::uint32_t kRing = 32;
static_assert(kRing > vq01::kMaxMatch, "the ring must span the longest code");

// How far back paths can still be extended: the positions j - 17..j.
constexpr std::uint32_t kFrontier = vq01::kMaxMatch;

// Undecided positions looked at before the first search for a meeting point;
// a search costs a walk over the undecided positions.
constexpr std::uint32_t kFirstSearch = 4096;

using Positions = Vq01UndecidedPositions;

// The latest position that the cheapest paths to all of last - 17..last (those
// after `decided`) pass through. Walks down from `last`, counting the distinct
// positions the paths have reached; where that count is one, they have met.
std::uint32_t MeetingPoint(Positions& positions, std::uint32_t decided, std::uint32_t last)
{
    const std::uint32_t first = last - decided >= kFrontier ? last - (kFrontier - 1) : decided;
    std::uint32_t reached = 0;
    for (std::uint32_t p = first; p <= last; ++p) {
        positions.Step(p) |= Positions::kMarked;
        ++reached;
    }
    for (std::uint32_t p = last;; --p) {
        std::uint8_t& step = positions.Step(p);
        if (!(step & Positions::kMarked))
            continue;
        step &= ~Positions::kMarked;
        if (reached == 1)
            return p;
        std::uint8_t& previous = positions.Step(p - (step & Positions::kStepBits));
        if (previous & Positions::kMarked)
            --reached;
        else
            previous |= Positions::kMarked;
    }
}

constexpr std::uint32_t kNoStart = 0xFFFFFFFFu;

// Where a match that keeps position j at the level of j - 1 starts, the latest
// such start, or kNoStart (then j costs one more, by a literal). Such a match
// starts two levels lower, at a position of level - 2: a start lower still
// would make j cheaper than j - 1, which cannot be. So only the positions of
// that level, 3..18 before j, are tried, latest first.
std::uint32_t MatchStart(const std::uint32_t* lastAt, const std::uint32_t* reach, std::uint32_t level,
                         std::uint32_t j)
{
    if (level < 2 || j < vq01::kMinMatch)
        return kNoStart;
    const std::uint32_t below = level - 2;
    const std::uint32_t last = std::min(lastAt[below % kRing], j - vq01::kMinMatch);
    if (last + vq01::kMaxMatch >= j && reach[last % kRing] >= j)
        return last;  // the usual answer, before working out how far to look
    const std::uint32_t levelStart = below == 0 ? 0 : lastAt[(below - 1) % kRing] + 1;
    const std::uint32_t first = std::max(levelStart, j > vq01::kMaxMatch ? j - vq01::kMaxMatch : 0);
    for (std::uint32_t start = last; start-- > first;) {
        if (reach[start % kRing] >= j)
            return start;
    }
    return kNoStart;
}

// Codes collected before they go to the sink, one call per batch.
constexpr std::size_t kBatch = 512;

class Parser {
public:
    Parser(const std::uint8_t* data, std::uint32_t size, Vq01CodeSink& sink)
        : size_(size), finder_(data, size), positions_(size), sink_(sink)
    {
    }

    std::uint64_t Run();

private:
    void Emit(std::uint32_t position, std::uint32_t distance, std::uint32_t length)
    {
        batch_[batched_++] = {position, distance, length};
        if (batched_ == kBatch)
            Flush();
    }
    void Flush()
    {
        sink_.Codes(batch_, batched_);
        batched_ = 0;
    }
    void HandOut(std::uint32_t to, std::uint32_t lastStep);

    std::uint32_t size_;
    Vq01MatchFinder finder_;
    Positions positions_;
    Vq01CodeSink& sink_;
    std::uint32_t decided_ = 0;  // every cheapest path passes through here
    std::size_t batched_ = 0;
    Vq01Code batch_[kBatch];
};

// Hands out the codes of the cheapest path from decided_ to `to`, which is
// reached by `lastStep`. The steps give the path backwards: they are first
// turned into forward ones (the step of a position on the path becomes the
// length of the code that starts there).
void Parser::HandOut(std::uint32_t to, std::uint32_t lastStep)
{
    std::uint32_t position = to;
    std::uint32_t length = lastStep;
    while (position != decided_) {
        const std::uint32_t start = position - length;
        std::uint8_t& step = positions_.Step(start);
        const std::uint32_t before = step & Positions::kStepBits;
        step = static_cast<std::uint8_t>((step & ~Positions::kStepBits) | length);
        position = start;
        length = before;
    }
    for (std::uint32_t p = decided_; p < to;) {
        const std::uint32_t distance = positions_.NextDistance(p);
        const std::uint32_t code = positions_.Step(p) & Positions::kStepBits;
        Emit(p, code == 1 ? 0 : distance, code);
        positions_.SkipDistances(p + 1, p + code);
        p += code;
    }
    decided_ = to;
}

std::uint64_t Parser::Run()
{
    // Costs are counted in units of 9 bits: a literal is 1, a match 2. A
    // position's cost is its predecessor's or one more, so every level 0..cost
    // is reached: lastAt[level % kRing] is the last position at that level,
    // and reach[i % kRing] is where the longest match from i ends.
    std::uint32_t lastAt[kRing] = {};
    std::uint32_t reach[kRing] = {};
    std::uint32_t level = 0;  // the cost of position i
    std::uint32_t farthestReach = 0;  // of all matches before i: none reaches beyond
    std::uint32_t nextSearch = kFirstSearch;
    std::uint32_t step = 0;  // how position i is reached: 0 for position 0
    for (std::uint32_t i = 0; i < size_; ++i) {
        std::uint32_t distance = 0;
        const std::uint32_t length = finder_.Longest(i, &distance);
        if (farthestReach <= i) {
            // No code from before i ends after it: every path passes
            // through i, so the path up to it is final.
            if (decided_ != i)
                HandOut(i, step);
            if (length == 0) {
                // Nor does one from i: a literal, and i + 1 is decided too.
                // The usual case on data that does not repeat, kept free of
                // the bookkeeping of undecided positions.
                Emit(i, 0, 1);
                reach[i % kRing] = i;
                lastAt[++level % kRing] = i + 1;
                decided_ = i + 1;
                step = 1;
                continue;
            }
        }
        if (decided_ == i)
            positions_.Hold(i, i);  // drops the stretch handed out
        reach[i % kRing] = i + length;
        farthestReach = std::max(farthestReach, reach[i % kRing]);
        positions_.Set(i, step, distance);

        if (i - decided_ >= nextSearch) {
            const std::uint32_t meeting = MeetingPoint(positions_, decided_, i);
            HandOut(meeting, positions_.Step(meeting) & Positions::kStepBits);
            positions_.Hold(decided_, i);
            nextSearch = std::max(kFirstSearch, 2 * (i - decided_));
        }

        // Position i + 1: matched at the same level, or a literal one higher.
        const std::uint32_t from = farthestReach > i ? MatchStart(lastAt, reach, level, i + 1) : kNoStart;
        if (from != kNoStart) {
            step = i + 1 - from;
        } else {
            step = 1;
            ++level;
        }
        lastAt[level % kRing] = i + 1;
    }
    if (decided_ != size_)
        HandOut(size_, step);
    Flush();
    return std::uint64_t{level} * vq01::kLiteralBits;
}

}  // namespace

std::uint64_t ParseVq01(const std::uint8_t* data, std::uint32_t size, Vq01CodeSink& sink)
{
    Parser parser(data, size, sink);
    return parser.Run();
}

}  // namespace pivral
