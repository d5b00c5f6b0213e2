#include "archive/vq01_parser.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "archive/side_task.h"
#include "archive/vq01_block_finder.h"
#include "archive/vq01_decoder.h"
#include "archive/vq01_undecided_positions.h"

namespace pivral {
namespace {

// Reaches and levels are needed for the last 18 positions at most.
constexpr std::uint32_t kRing = 32;
static_assert(kRing > vq01::kMaxMatch, "the ring must span the longest code");

// How far back paths can still be extended: the positions j - 17..j.
constexpr std::uint32_t kFrontier = vq01::kMaxMatch;

// Positions whose matches are found before any of them is parsed: the parse
// of a chunk then runs without calls, its state in registers.
constexpr std::uint32_t kChunk = 256;

// The latest positions are kept in a window of whole chunks, where reading
// and writing them is cheap. Only the older part of a long undecided stretch
// moves to the compact Vq01UndecidedPositions.
constexpr std::uint32_t kWindow = 16 * kChunk;

// Undecided positions looked at before the first search for a meeting point;
// a search costs a walk from the last position down to the meeting point.
constexpr std::uint32_t kFirstSearch = kChunk;

// A longer input is searched for matches a block at a time, every other
// block on a second thread while this one searches and parses the block
// before it. Each block's finder first searches the window before the block,
// about 3% of a block's work. Whether a block is searched on a thread or not,
// its matches are the same: the codes depend on the input alone.
constexpr std::uint32_t kBlock = 1024 * kChunk;

// Codes collected before they go to the sink, one call per batch.
constexpr std::size_t kBatch = 512;

constexpr std::uint32_t kNoStart = 0xFFFFFFFFu;

// Where a match that keeps position j at the level of j - 1 starts, the latest
// such start, or kNoStart (then j costs one more, by a literal). Such a match
// starts two levels lower, at a position of level - 2: a start lower still
// would make j cheaper than j - 1, which cannot be; and it is 3 or more
// before j, since j - 1 and j - 2 are a level higher at least. So only the
// positions of that level from j - 18 on are tried, latest first.
std::uint32_t MatchStart(const std::uint32_t* lastAt, const std::uint32_t* reach, std::uint32_t level,
                         std::uint32_t j)
{
    if (level < 2)
        return kNoStart;
    const std::uint32_t below = level - 2;
    const std::uint32_t last = lastAt[below % kRing];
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

using Positions = Vq01UndecidedPositions;

class Parser {
public:
    Parser(const std::uint8_t* data, std::uint32_t size, Vq01CodeSink& sink)
        : data_(data), size_(size), positions_(size), sink_(sink)
    {
    }

    std::uint64_t Run();

private:
    static bool SearchedOnTheSide(std::uint32_t block) { return block % 2 == 1; }
    void StartBlock(std::uint32_t first);
    void FindMatches(std::uint32_t first, std::uint32_t count);
    void ParseChunk(std::uint32_t first, std::uint32_t count);
    void MakeRoom(std::uint32_t first);
    void Search(std::uint32_t last);
    std::uint32_t MeetingPoint(std::uint32_t last);
    void HandOut(std::uint32_t to, std::uint32_t lastStep);

    // The step byte of an undecided position: kStepBits of it, and the
    // mark of a search.
    std::uint8_t& Step(std::uint32_t position)
    {
        return position >= moved_ ? steps_[position % kWindow] : positions_.Step(position);
    }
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

    const std::uint8_t* data_;
    std::uint32_t size_;
    std::optional<Vq01BlockFinder> finder_;  // for a block searched here
    // The matches of a block searched on the side, and the task finding
    // them: declared after what it writes to, so that it ends first.
    std::unique_ptr<std::uint8_t[]> sideLengths_;
    std::unique_ptr<std::uint16_t[]> sideDistances_;
    std::optional<SideTask> side_;
    Positions positions_;
    Vq01CodeSink& sink_;

    // Costs are counted in units of 9 bits: a literal is 1, a match 2. A
    // position's cost is its predecessor's or one more, so every level 0..cost
    // is reached: lastAt_[level % kRing] is the last position at that level,
    // and reach_[i % kRing] is where the longest match from i ends.
    std::uint32_t lastAt_[kRing] = {};
    std::uint32_t reach_[kRing] = {};
    std::uint32_t level_ = 0;          // the cost of the next position
    std::uint32_t step_ = 0;           // how the next position is reached
    std::uint32_t farthestReach_ = 0;  // of all matches so far: none reaches beyond
    // Every cheapest path passes through decided_; the codes before it are
    // handed out, except a run of literals from literalsFrom_, which goes out
    // as one code when a match may follow.
    std::uint32_t decided_ = 0;
    std::uint32_t literalsFrom_ = 0;
    std::uint32_t searchAt_ = 0;  // when to look for a meeting point again
    // Undecided positions before moved_ are in positions_, the later ones in
    // the window: how each is reached, and the distance of its longest match.
    std::uint32_t moved_ = 0;
    std::uint8_t steps_[kWindow];
    std::uint16_t distances_[kWindow];
    std::uint32_t lengths_[kChunk];  // of the longest match at each position of the chunk

    std::size_t batched_ = 0;
    Vq01Code batch_[kBatch];
};

// The latest position that the cheapest paths to all of last - 17..last (those
// after decided_) pass through. Walks down from `last`, counting the distinct
// positions the paths have reached; where that count is one, they have met.
std::uint32_t Parser::MeetingPoint(std::uint32_t last)
{
    const std::uint32_t first = last - decided_ >= kFrontier ? last - (kFrontier - 1) : decided_;
    std::uint32_t reached = 0;
    for (std::uint32_t p = first; p <= last; ++p) {
        Step(p) |= Positions::kMarked;
        ++reached;
    }
    for (std::uint32_t p = last;; --p) {
        std::uint8_t& step = Step(p);
        if (!(step & Positions::kMarked))
            continue;
        step &= ~Positions::kMarked;
        if (reached == 1)
            return p;
        std::uint8_t& previous = Step(p - (step & Positions::kStepBits));
        if (previous & Positions::kMarked)
            --reached;
        else
            previous |= Positions::kMarked;
    }
}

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
        std::uint8_t& step = Step(start);
        const std::uint32_t before = step & Positions::kStepBits;
        step = static_cast<std::uint8_t>((step & ~Positions::kStepBits) | length);
        position = start;
        length = before;
    }
    std::uint32_t p = decided_;
    // Distances in positions_ are read in order, each code's start and then
    // the rest of the code.
    for (; p < moved_ && p < to;) {
        const std::uint32_t distance = positions_.NextDistance(p);
        const std::uint32_t code = positions_.Step(p) & Positions::kStepBits;
        Emit(p, code == 1 ? 0 : distance, code);
        positions_.SkipDistances(p + 1, std::min(p + code, moved_));
        p += code;
    }
    for (; p < to;) {
        const std::uint32_t code = steps_[p % kWindow] & Positions::kStepBits;
        Emit(p, code == 1 ? 0 : distances_[p % kWindow], code);
        p += code;
    }
    decided_ = to;
    literalsFrom_ = to;
    moved_ = std::max(moved_, to);
}

// Paths that cross each other's codes can still meet: where they do, the
// path before is final too. `last` is the last position parsed.
void Parser::Search(std::uint32_t last)
{
    const std::uint32_t meeting = MeetingPoint(last);
    HandOut(meeting, Step(meeting) & Positions::kStepBits);
    searchAt_ = last + std::max(kFirstSearch, 2 * (last - decided_));
}

// Before the chunk from `first` takes the place of the window's oldest one:
// those of its positions still undecided move to positions_.
void Parser::MakeRoom(std::uint32_t first)
{
    if (first < kWindow)
        return;
    const std::uint32_t from = std::max(moved_, decided_);
    const std::uint32_t end = first - kWindow + kChunk;
    if (from >= end)
        return;
    if (moved_ <= decided_)
        positions_.Hold(from, from);  // a new stretch: drops the one handed out before
    positions_.Set(from, steps_ + from % kWindow, distances_ + from % kWindow, end - from);
    moved_ = end;
}

// Before the first chunk of a block: a block searched here gets its finder,
// and starts the search of the next one on the side; a block searched on the
// side waits for it.
void Parser::StartBlock(std::uint32_t first)
{
    const std::uint32_t block = first / kBlock;
    finder_.reset();  // one finder at a time
    if (SearchedOnTheSide(block)) {
        side_->Wait();
        return;
    }
    const std::uint32_t next = first + kBlock;
    if (next < size_) {
        side_.reset();
        if (!sideLengths_) {
            sideLengths_.reset(new std::uint8_t[kBlock]);
            sideDistances_.reset(new std::uint16_t[kBlock]);
        }
        const std::uint32_t count = std::min(kBlock, size_ - next);
        // The task gets all it uses by value: it reads nothing of the parser.
        side_.emplace([data = data_, size = size_, next, count, lengths = sideLengths_.get(),
                       distances = sideDistances_.get()] {
            FindVq01BlockMatches(data, size, next, count, lengths, distances);
        });
    }
    finder_.emplace(data_, size_, first);
}

void Parser::FindMatches(std::uint32_t first, std::uint32_t count)
{
    std::uint16_t* distances = distances_ + first % kWindow;
    if (SearchedOnTheSide(first / kBlock)) {
        const std::uint32_t offset = first % kBlock;
        std::copy_n(sideLengths_.get() + offset, count, lengths_);
        std::copy_n(sideDistances_.get() + offset, count, distances);
        return;
    }
    for (std::uint32_t k = 0; k < count; ++k) {
        std::uint32_t distance = 0;
        lengths_[k] = finder_->Longest(first + k, &distance);
        distances[k] = static_cast<std::uint16_t>(distance);
    }
}

void Parser::ParseChunk(std::uint32_t first, std::uint32_t count)
{
    std::uint32_t level = level_;
    std::uint32_t step = step_;
    std::uint32_t farthestReach = farthestReach_;
    std::uint8_t* steps = steps_ + first % kWindow;
    for (std::uint32_t k = 0; k < count; ++k) {
        const std::uint32_t j = first + k;
        const std::uint32_t reach = j + lengths_[k];
        if (farthestReach <= j) {
            // No code from before j ends after it: every path passes
            // through j, so the path up to it is final.
            if (decided_ != j)
                HandOut(j, step);
            if (reach == j) {
                // Nor does one from j: a literal, and j + 1 is a meeting
                // point too, and so on while no match starts. The usual
                // case on data that does not repeat, kept free of the
                // bookkeeping of undecided positions: only the last
                // positions of the run are remembered.
                std::uint32_t end = k + 1;
                while (end < count && lengths_[end] == 0)
                    ++end;
                const std::uint32_t runEnd = first + end;
                for (std::uint32_t p = std::max(j, runEnd - std::min(runEnd, kRing)); p < runEnd; ++p) {
                    reach_[p % kRing] = p;
                    lastAt_[(level + 1 + p - j) % kRing] = p + 1;
                }
                level += runEnd - j;
                step = 1;
                decided_ = runEnd;
                k = end - 1;
                continue;
            }
            if (literalsFrom_ != j)
                Emit(literalsFrom_, 0, j - literalsFrom_);
            searchAt_ = j + kFirstSearch;
        }
        reach_[j % kRing] = reach;
        farthestReach = std::max(farthestReach, reach);
        steps[k] = static_cast<std::uint8_t>(step);
        // Position j + 1: matched at the level of j, or a literal one higher.
        const std::uint32_t from = MatchStart(lastAt_, reach_, level, j + 1);
        if (from == kNoStart) {
            step = 1;
            ++level;
        } else {
            step = j + 1 - from;
        }
        lastAt_[level % kRing] = j + 1;
    }
    level_ = level;
    step_ = step;
    farthestReach_ = farthestReach;
    const std::uint32_t last = first + count - 1;
    if (decided_ <= last && last >= searchAt_)
        Search(last);
}

std::uint64_t Parser::Run()
{
    for (std::uint32_t first = 0; first < size_; first += kChunk) {
        const std::uint32_t count = std::min(kChunk, size_ - first);
        if (first % kBlock == 0)
            StartBlock(first);
        MakeRoom(first);
        FindMatches(first, count);
        ParseChunk(first, count);
    }
    if (decided_ != size_)
        HandOut(size_, step_);
    else if (literalsFrom_ != size_)
        Emit(literalsFrom_, 0, size_ - literalsFrom_);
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
