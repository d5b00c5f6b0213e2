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
    if (level < 2)
        return kNoStart;  // and j >= 3 from here on: no position costs more than itself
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
    std::uint32_t Undecided(std::uint32_t i, std::uint32_t length, std::uint32_t distance);
    std::uint32_t NextStep(std::uint32_t i);
    void HandOut(std::uint32_t to, std::uint32_t lastStep);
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

    std::uint32_t size_;
    Vq01MatchFinder finder_;
    Positions positions_;
    Vq01CodeSink& sink_;

    // Costs are counted in units of 9 bits: a literal is 1, a match 2. A
    // position's cost is its predecessor's or one more, so every level 0..cost
    // is reached: lastAt_[level % kRing] is the last position at that level,
    // and reach_[i % kRing] is where the longest match from i ends.
    std::uint32_t lastAt_[kRing] = {};
    std::uint32_t reach_[kRing] = {};
    std::uint32_t level_ = 0;          // the cost of the position being looked at
    std::uint32_t farthestReach_ = 0;  // of all matches so far: none reaches beyond
    std::uint32_t decided_ = 0;        // every cheapest path passes through here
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

// How position i + 1 is reached: by a match at the level of i, or by a
// literal one level higher. Only while some match reaches beyond i.
std::uint32_t Parser::NextStep(std::uint32_t i)
{
    const std::uint32_t from = MatchStart(lastAt_, reach_, level_, i + 1);
    if (from == kNoStart)
        ++level_;
    lastAt_[level_ % kRing] = i + 1;
    return from == kNoStart ? 1 : i + 1 - from;
}

// Goes on from position i, where every path meets and whose longest match
// (`length` from `distance` back) crosses later positions, until the next
// such meeting point. Returns that point (or the end of the input).
std::uint32_t Parser::Undecided(std::uint32_t i, std::uint32_t length, std::uint32_t distance)
{
    positions_.Hold(i, i);  // drops the stretch handed out before
    std::uint32_t step = 0;  // how i is reached: no matter, the path is handed out up to it
    std::uint32_t searchAt = i + kFirstSearch;
    for (;;) {
        reach_[i % kRing] = i + length;
        farthestReach_ = std::max(farthestReach_, i + length);
        positions_.Set(i, step, distance);
        if (i >= searchAt) {
            // Paths that cross each other's codes can still meet: where they
            // do, the path before is final too.
            const std::uint32_t meeting = MeetingPoint(positions_, decided_, i);
            HandOut(meeting, positions_.Step(meeting) & Positions::kStepBits);
            positions_.Hold(decided_, i);
            searchAt = i + std::max(kFirstSearch, 2 * (i - decided_));
        }
        step = NextStep(i);
        if (++i == size_ || farthestReach_ <= i)
            break;
        length = finder_.Longest(i, &distance);
    }
    HandOut(i, step);
    return i;
}

std::uint64_t Parser::Run()
{
    for (std::uint32_t i = 0; i < size_;) {
        // Every path passes through i: no code from before it ends after it.
        const std::uint32_t literals = i;
        std::uint32_t distance = 0;
        std::uint32_t length = 0;
        for (; i < size_; ++i) {
            length = finder_.Longest(i, &distance);
            if (length != 0)
                break;
            // Nor does one from i: a literal, and i + 1 is a meeting point
            // too. The usual case on data that does not repeat, kept free of
            // the bookkeeping of undecided positions.
            reach_[i % kRing] = i;
            lastAt_[++level_ % kRing] = i + 1;
        }
        if (i != literals)
            Emit(literals, 0, i - literals);
        decided_ = i;
        if (i != size_)
            i = Undecided(i, length, distance);
    }
    Flush();
    return std::uint64_t{level_} * vq01::kLiteralBits;
}

}  // namespace

std::uint64_t ParseVq01(const std::uint8_t* data, std::uint32_t size, Vq01CodeSink& sink)
{
    Parser parser(data, size, sink);
    return parser.Run();
}

}  // namespace pivral
