#pragma once
// Runs one command: looks its name up in the interpreter's command registry,
// checks that it has its parameters, and calls its handler.
#include <cstddef>
#include <string>

#include "core/command_registry.h"

namespace pivral {

class Interpreter;
struct LineCommand;
struct ScriptLine;

// What a handler receives. The line is the variable-expanded line; position
// stands just after the comma that ends the command name, and each parameter
// taken moves it on.
struct CommandCall {
    Interpreter& interpreter;
    std::string& line;
    // The rest of the line after the command name, escapes resolved, trimmed.
    const std::string& rest;
    std::size_t& position;
    CommandId id;
    // The stored command when the line is its stored text, whatever the run:
    // the parameters read are kept there and read once.
    LineCommand* fixed = nullptr;

    // The next parameter, up to an unescaped comma.
    std::string NextParameter();
    // The next parameter, running to the end of the line (commas included).
    std::string LastParameter();

private:
    std::string Parameter(char separator);
};

// Runs the command whose name starts at position. If-commands call it again
// for the command they guard.
void DispatchCommand(Interpreter& interpreter, std::string& line, std::size_t& position);

// Runs a stored main line, line being its text with variables expanded. What
// the line's first run learns about its command is kept in the stored line,
// so later runs skip the work. The registry must be the same for every run of
// a store.
void DispatchStoredLine(Interpreter& interpreter, const ScriptLine& stored, std::string& line);

// True when at least count - 1 unescaped commas follow (count 1: a non-empty
// parameter follows).
bool CheckParamCount(const std::string& line, std::size_t position, int count);

}  // namespace pivral
