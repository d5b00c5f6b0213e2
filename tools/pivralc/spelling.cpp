#include "spelling.h"

#include <algorithm>
#include <vector>

#include "core/command_table.h"
#include "core/text.h"
#include "input/key_names.h"

namespace pivralc {

namespace {

constexpr std::size_t kMaxEdits = 2;
constexpr std::size_t kLongestCompared = 40;  // longer words are no slip of one name

// Edits (insert, delete, replace, swap of neighbours) between the two words,
// ignoring letter case.
std::size_t EditDistance(std::string_view a, std::string_view b)
{
    const std::string x = pivral::FoldedAscii(a);
    const std::string y = pivral::FoldedAscii(b);
    std::vector<std::vector<std::size_t>> d(x.size() + 1, std::vector<std::size_t>(y.size() + 1));
    for (std::size_t i = 0; i <= x.size(); ++i) d[i][0] = i;
    for (std::size_t j = 0; j <= y.size(); ++j) d[0][j] = j;
    for (std::size_t i = 1; i <= x.size(); ++i) {
        for (std::size_t j = 1; j <= y.size(); ++j) {
            const std::size_t replace = d[i - 1][j - 1] + (x[i - 1] == y[j - 1] ? 0 : 1);
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, replace});
            if (i > 1 && j > 1 && x[i - 1] == y[j - 2] && x[i - 2] == y[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[x.size()][y.size()];
}

template <typename Names>
std::optional<std::string_view> Closest(std::string_view word, const Names& names)
{
    if (word.empty() || word.size() > kLongestCompared) return std::nullopt;
    std::optional<std::string_view> best;
    std::size_t bestDistance = std::min(kMaxEdits, (word.size() - 1) / 2) + 1;
    for (const auto& entry : names) {
        const std::string_view name = entry.name;
        const std::size_t distance = EditDistance(word, name);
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
    return Closest(word, pivral::kCommandTable);
}

std::optional<std::string_view> SimilarKeyName(std::string_view word)
{
    return Closest(word, pivral::kKeyNameTable);
}

}  // namespace pivralc
