#include "registry/all_commands.h"

#include "commands/command_entries.h"
#include "core/command_entries.h"
#include "input/command_entries.h"
#include "windows/command_entries.h"

namespace pivral {

namespace {

// The joined table, and how many entries each id received.
struct JoinedTable {
    CommandTable specs{};
    std::array<int, kCommandCount> entries{};
    bool complete = true;  // every entry had a command id

    template <std::size_t N>
    constexpr void Add(const CommandSpec (&module)[N])
    {
        for (const CommandSpec& spec : module) {
            const int id = static_cast<int>(spec.id);
            // The handler is not compared with null here: under the
            // sanitizers that comparison is not a constant expression.
            if (id < 0 || id >= kCommandCount) {
                complete = false;
                continue;
            }
            specs[static_cast<std::size_t>(id)] = spec;
            ++entries[static_cast<std::size_t>(id)];
        }
    }

    constexpr bool EachCommandOnce() const
    {
        for (int count : entries) {
            if (count != 1) return false;
        }
        return complete;
    }
};

constexpr JoinedTable Join()
{
    JoinedTable table{};
    table.Add(kCoreEntries);
    table.Add(kWindowsEntries);
    table.Add(kInputEntries);
    table.Add(kCommandsEntries);
    return table;
}

constexpr JoinedTable kJoined = Join();
// A command without a handler, or with two, could otherwise pass silently.
static_assert(kJoined.EachCommandOnce(), "every command id needs exactly one entry");

}  // namespace

const CommandRegistry& AllCommands()
{
    static const CommandRegistry registry(kJoined.specs);
    return registry;
}

}  // namespace pivral
