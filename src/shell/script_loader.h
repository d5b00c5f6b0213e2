#pragma once
// Loading the script from the archive appended to the runner's own file.
#include <string>

#include "base/pseudo_random.h"
#include "core/script_store.h"
#include "unattended/run_options.h"
#include "platform/win32/win32_api.h"

namespace pivral::shell {

// The archive entry that holds the script; matched byte for byte.
constexpr const char* kScriptEntryName = ">PIVRAL SCRIPT<";

// Fills the store from the entry, and the options from the entry pivralc
// stored them in, if there is one. False when the archive cannot be opened,
// the script entry is missing or damaged, or its memory cannot be had; the
// store is then left empty.
bool LoadScript(const std::string& modulePath, ScriptStore& store, PseudoRandom& random,
                RunOptions& options);

// The error box of start-up: both texts from the string table (an entry
// that cannot be loaded reads as empty), the owner shown first if there is one.
void ShowLoadError(int titleId, int messageId, HWND owner);

}  // namespace pivral::shell
