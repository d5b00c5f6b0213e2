#pragma once
// Every command of the language: the modules' tables joined in id order.
// The one place that names all command modules; the runner, pivral-sim,
// pivralc and the tests hand this registry to whatever needs it.
#include "core/command_registry.h"

namespace pivral {

const CommandRegistry& AllCommands();

}  // namespace pivral
