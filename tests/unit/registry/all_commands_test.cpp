/*
 * Checks the command table that AllCommands builds. It tests the table's size and the name at a
 * few fixed positions, and it checks that each entry's id equals its index, that each entry has a
 * handler, and that a lookup by its name finds it again. Lookup ignores case and does not accept a
 * name cut short. It also checks that exactly the 15 commands whose names start with IF or If
 * carry condition parameters. Those parameters never outnumber the command's parameter count.
 */
#include <gtest/gtest.h>

#include "registry/all_commands.h"

namespace pivral::test {
namespace {

TEST(AllCommands, HoldsTheCommandsInTheirFixedOrder)
{
    const CommandRegistry& commands = AllCommands();
    const CommandTable& table = commands.All();
    EXPECT_EQ(table.size(), 98u);
    EXPECT_EQ(table[0].name, "EXESCRIPT");
    EXPECT_EQ(table[34].name, "WINMOVE");
    EXPECT_EQ(table[34].parameterCount, 6);
    EXPECT_EQ(table[83].name, "SetBatchLines");
    EXPECT_EQ(table[97].name, "FileCopy");
    // The id of each entry must equal its position, so a CommandId can index the table directly.
    for (std::size_t id = 0; id < table.size(); ++id) {
        EXPECT_EQ(table[id].id, static_cast<CommandId>(id)) << table[id].name;
        // The compile-time check counts entries; an entry that left out its
        // handler is caught here.
        EXPECT_NE(table[id].handler, nullptr) << table[id].name;
        EXPECT_EQ(commands.LookUp(table[id].name), static_cast<CommandId>(id)) << table[id].name;
    }
    EXPECT_EQ(commands.LookUp("setbatchlines"), CommandId::SetBatchLines);
    // A name with one letter missing finds nothing, so a lookup matches whole names only.
    EXPECT_FALSE(commands.LookUp("SetBatchLine"));
}

TEST(AllCommands, OnlyTheIfCommandsTakeConditionParameters)
{
    const CommandRegistry& commands = AllCommands();
    int ifCommands = 0;
    for (const CommandSpec& spec : commands.All()) {
        // Both spellings are tested because the table's names differ in case: EXESCRIPT is upper
        // case and SetBatchLines is mixed case.
        const bool isIf = spec.name.substr(0, 2) == "IF" || spec.name.substr(0, 2) == "If";
        if (isIf) ++ifCommands;
        EXPECT_EQ(spec.conditionParameters > 0, isIf) << spec.name;
        // The condition comes before the guarded command, so it fits in the minimum count.
        EXPECT_LE(spec.conditionParameters, spec.parameterCount) << spec.name;
    }
    EXPECT_EQ(ifCommands, 15);
    EXPECT_EQ(commands.Spec(CommandId::IfWinNotActive).conditionParameters, 2);
    EXPECT_EQ(commands.Spec(CommandId::IfMsgBox).conditionParameters, 1);
}

}  // namespace
}  // namespace pivral::test
