#pragma once
// The loaded script: its main and adlib sections, lines addressed by 1-based
// index and carrying the line numbers of the script text. Filled once by
// LoadScriptText, then read-only while the script runs.
//
// Lines sit in arrays and labels in a hash table built at load, so reaching a
// line and finding a label cost the same in a script of 10 lines as in one of
// 100,000.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/command_id.h"

namespace pivral {

// What the dispatcher learns the first time a main line runs. A line whose
// command name holds no variable reference names the same command every
// time, so its name is looked up once; a line with no reference at all also
// has its parameter count checked, its rest, its parameters and its jump's
// label read once, and so has the command that its If-command guards.
struct LineCommand {
    enum class Kind : std::uint8_t {
        NotYet,   // the line has not run
        Varies,   // the name holds a reference, or names no command: read it every time
        Label,    // a label line: it does nothing
        Command,  // the name is id
    };
    Kind kind = Kind::NotYet;
    bool restFixed = false;     // the line holds no reference: rest is its rest, counted and read
    CommandId id = CommandId::Count;
    std::size_t start = 0;      // where the name starts
    std::size_t afterName = 0;  // just past the comma that ends the name
    std::string rest;
    std::unique_ptr<LineCommand> guarded;  // an If-command's command, once it ran
    // With rest fixed, the parameters that the handler read, each by where
    // it starts and what ends it: the same text gives the same parameters.
    struct Parameter {
        std::size_t from = 0;
        char separator = ',';
        std::size_t to = 0;  // the position after reading it
        std::string text;
    };
    std::vector<Parameter> parameters;
    // With rest fixed, the index of the label that a jump's rest names, once
    // looked up (0: none); -1 before.
    int jumpTarget = -1;
};

struct ScriptLine {
    std::string text;  // trimmed, never empty, never starts with ';', at most 16384 characters
    int lineNumber = 0;
    bool hasPercent = false;  // a line without one is its own expansion
    // Filled by the dispatcher; the text above never changes once loaded.
    mutable LineCommand command;
};

class ScriptStore {
public:
    // Cuts the text into lines: CR, LF and any run of them end a line; a line
    // longer than 16384 characters continues as the next line; blank and
    // comment lines are dropped; "[ADLIB]" starts the adlib section.
    void LoadScriptText(std::string_view text);
    void ClearScript();

    // Index 1 is the first line; an index below 1 also gives the first line.
    // False, leaving the outputs alone, past the end of the section.
    bool GetMainLine(int index, std::string& text, int& lineNumber) const;
    bool GetAdlibLine(int index, std::string& text, int& lineNumber) const;
    const ScriptLine* MainLine(int index) const { return LineAt(main_, index); }
    const ScriptLine* AdlibLine(int index) const { return LineAt(adlib_, index); }

    // Index in the main section of the first line that is the name followed
    // by ':', ignoring letter case; 0 when there is none.
    int FindLabel(std::string_view name) const;

    int MainCount() const { return static_cast<int>(main_.size()); }
    int AdlibCount() const { return static_cast<int>(adlib_.size()); }

private:
    static const ScriptLine* LineAt(const std::vector<ScriptLine>& section, int index);
    void AddMainLine(int lineNumber, std::string text);
    void AddAdlibLine(int lineNumber, std::string text);

    std::vector<ScriptLine> main_;
    std::vector<ScriptLine> adlib_;
    // Folded text of each main line that ends in ':' -> its first index.
    std::unordered_map<std::string, int> labels_;
};

}  // namespace pivral
