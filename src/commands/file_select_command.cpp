// FILESELECTFILE: lets the user pick a file in the system's open-file dialog.
// The dialog is modal, so no other script line runs until it closes.
#include "commands/command_entries.h"
#include "core/interpreter.h"
#include "core/variables.h"

namespace pivral {

void FileSelectFileCommand(CommandCall& call)
{
    Interpreter& in = call.interpreter;
    const std::string variable = call.NextParameter();
    const std::string options = call.NextParameter();
    const std::string initialDirectory = call.LastParameter();
    unsigned flags = ofn::kHideReadOnly;
    // Options 1: only an existing file in an existing folder can be chosen.
    if (!options.empty() && options[0] == '1') flags |= ofn::kFileMustExist | ofn::kPathMustExist;
    std::string chosen;
    if (!in.platform.GetOpenFileName(in.platform.MainWindow(), initialDirectory, "Select File", flags, chosen)) {
        SetErrorLevel(in, 1);  // cancelled: the variable keeps its value
        return;
    }
    SetVariable(in, variable, chosen);
    SetErrorLevel(in, 0);
}

}  // namespace pivral
