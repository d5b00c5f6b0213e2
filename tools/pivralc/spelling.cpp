#include "spelling.h"

#include <algorithm>
#include <string>

#include "base/text.h"
#include "input/key_names.h"
#include "registry/all_commands.h"

namespace pivralc {

namespace {

constexpr std::size_t kMaxEdits = 2;
constexpr std::size_t kLongestCompared = 40;  // longer words are no slip of one name

// Edits (insert, delete, replace, swap of neighbours) between two words of
// at most kLongestCompared letters, both folded to one letter case; `limit`
// or more as soon as every way through needs that many.
std::size_t EditDistance(const std::string& x, const std::string& y, std::size_t limit)
{
    std::size_t d[kLongestCompared + 1][kLongestCompared + 1];
    for (std::size_t i = 0; i <= x.size(); ++i) d[i][0] = i;
    for (std::size_t j = 0; j <= y.size(); ++j) d[0][j] = j;
    std::size_t previousRowBest = 0;
    for (std::size_t i = 1; i <= x.size(); ++i) {
        std::size_t rowBest = d[i][0];
        for (std::size_t j = 1; j <= y.size(); ++j) {
            const std::size_t replace = d[i - 1][j - 1] + (x[i - 1] == y[j - 1] ? 0 : 1);
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, replace});
            if (i > 1 && j > 1 && x[i - 1] == y[j - 2] && x[i - 2] == y[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
            rowBest = std::min(rowBest, d[i][j]);
        }
        // Later rows build on this one and (by a swap) the one before.
        if (rowBest >= limit && previousRowBest >= limit) return limit;
        previousRowBest = rowBest;
    }
    return d[x.size()][y.size()];
}

bool IsLettersAndDigits(std::string_view word)
{
    for (char c : word) {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

std::size_t LengthGap(std::size_t a, std::size_t b) { return a > b ? a - b : b - a; }

template <typename Names>
std::optional<std::string_view> Closest(std::string_view word, const Names& names)
{
    // Names are letters and digits only; other text is no slip of one.
    if (word.empty() || word.size() > kLongestCompared || !IsLettersAndDigits(word)) return std::nullopt;
    const std::string folded = pivral::FoldedAscii(word);
    std::optional<std::string_view> best;
    std::size_t bestDistance = std::min(kMaxEdits, (word.size() - 1) / 2) + 1;
    for (const auto& entry : names) {
        const std::string_view name = entry.name;
        // Each letter more or less is an edit: most names are ruled out unmeasured.
        if (LengthGap(name.size(), word.size()) >= bestDistance || name.size() > kLongestCompared) continue;
        const std::size_t distance = EditDistance(folded, pivral::FoldedAscii(name), bestDistance);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = name;
        }
    }
    return best;
}

}  // namespace

std::optional<std::string_view> SimilarCommandName(std::string_view word)
{
    return Closest(word, pivral::AllCommands().All());
}

std::optional<std::string_view> SimilarKeyName(std::string_view word)
{
    return Closest(word, pivral::kKeyNameTable);
}

}  // namespace pivralc
