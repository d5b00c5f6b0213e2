/*
 * Looks up a command id by name, ignoring letter case, through a hash map that is built once from
 * kCommandTable on the first lookup.
 */
#include "core/command_table.h"

#include <unordered_map>

#include "core/text.h"

namespace pivral {

namespace {
// Longer than every command name: a longer word cannot be a command.
constexpr std::size_t kLongestName = 24;

const std::unordered_map<std::string, CommandId>& CommandsByFoldedName()
{
    static const std::unordered_map<std::string, CommandId> table = [] {
        std::unordered_map<std::string, CommandId> byName;
        for (std::size_t id = 0; id < kCommandTable.size(); ++id) {
            // The row's index becomes its id. If two names fold alike, emplace keeps the first.
            byName.emplace(FoldedAscii(kCommandTable[id].name), static_cast<CommandId>(id));
        }
        return byName;
    }();
    return table;
}
}  // namespace

std::optional<CommandId> LookUpCommand(std::string_view name)
{
    // Words that are too long are turned down before any folding, which saves the copy and the
    // hash.
    if (name.size() > kLongestName) return std::nullopt;
    const auto& table = CommandsByFoldedName();
    auto found = table.find(FoldedAscii(name));
    if (found == table.end()) return std::nullopt;
    return found->second;
}

}  // namespace pivral
