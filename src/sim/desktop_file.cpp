/*
 * Builds a simulated desktop from text. LoadDesktop feeds each line to a DesktopReader, which
 * splits off a keyword with TakeWord and then adds a window, schedules a timed event, registers a
 * program, or changes a window declared earlier. The reader maps each file name to the handle
 * AddWindow returned, so directives other than window and program must name a window from an
 * earlier line. The first failing line stops loading, and anything added before it stays in the
 * platform.
 */
#include "sim/desktop_file.h"

#include <map>
#include <sstream>

#include "base/text.h"

namespace pivral {

namespace {

// Splits off the first blank-separated word of text.
std::string TakeWord(std::string& text)
{
    // Blanks are trimmed again after the cut, so runs of blanks between words are skipped; for "
    // at 500 close box" the word is "at" and the text left is "500 close box".
    TrimBlanks(text);
    const std::size_t end = text.find_first_of(" \t");
    std::string word = text.substr(0, end);
    // Without a blank the whole text is the word and the text left is empty.
    text = end == std::string::npos ? std::string() : text.substr(end + 1);
    TrimBlanks(text);
    return word;
}

bool ParseTime(const std::string& word, std::int64_t& time)
{
    // Only digits are accepted, so signs are rejected, and the twelve-digit cap keeps stoll within
    // range.
    if (word.empty() || word.find_first_not_of("0123456789") != std::string::npos || word.size() > 12) return false;
    time = std::stoll(word);
    return true;
}

class DesktopReader {
public:
    explicit DesktopReader(SimPlatform& platform) : platform_(platform) {}

    bool ReadLine(std::string line, std::string& error)
    {
        TrimBlanks(line);
        // This drops the carriage return that a CR LF line end leaves behind.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Blank lines and lines starting with # are accepted and change nothing.
        if (line.empty() || line[0] == '#') return true;
        const std::string keyword = TakeWord(line);
        if (keyword == "window") {
            const std::string name = TakeWord(line);
            if (name.empty()) return Fail(error, "window needs a name");
            if (windows_.count(name)) return Fail(error, "window '" + name + "' is declared twice");
            // The rest of the line is the title; because duplicates are rejected above, each name
            // maps to exactly one handle.
            windows_[name] = platform_.AddWindow(line);
            return true;
        }
        if (keyword == "at") return ReadEvent(line, error);
        if (keyword == "program") return ReadProgram(line, error);
        // Every remaining keyword takes a window name, so for "frobnicate x" the error is "unknown
        // window 'x'" rather than an unknown directive.
        const std::string name = TakeWord(line);
        const WindowHandle window = Find(name);
        if (window == kNoWindow) return Fail(error, "unknown window '" + name + "'");
        if (keyword == "class") {
            platform_.Window(window)->className = line;
        } else if (keyword == "hidden") {
            platform_.Window(window)->visible = false;
        } else if (keyword == "control" || keyword == "hidden-control") {
            // Controls get class "Static"; the final argument is true only for "control", which
            // makes the control visible.
            platform_.AddControl(window, line, "Static", keyword == "control");
        } else if (keyword == "active") {
            platform_.SetForeground(window);
        } else {
            return Fail(error, "unknown directive '" + keyword + "'");
        }
        return true;
    }

private:
    // program NAME exits CODE after MS [window TITLE]; MS "never" runs until closed.
    bool ReadProgram(std::string line, std::string& error)
    {
        SimProgram program;
        program.name = TakeWord(line);
        std::int64_t code = 0;
        // Checks short-circuit in order; CODE must fit 32 bits, so 4294967295 is accepted and
        // 4294967296 is rejected.
        if (program.name.empty() || TakeWord(line) != "exits" || !ParseTime(TakeWord(line), code) ||
            code > 0xFFFFFFFFll || TakeWord(line) != "after") {
            return Fail(error, "program needs: NAME exits CODE after MS [window TITLE]");
        }
        program.exitCode = static_cast<std::uint32_t>(code);
        const std::string runTime = TakeWord(line);
        // "never" leaves runTime at SimProgram's default.
        if (runTime != "never" && !ParseTime(runTime, program.runTime)) {
            return Fail(error, "program needs a run time in milliseconds or 'never'");
        }
        if (!line.empty()) {
            // Anything after the run time must be "window" followed by a non-empty title, which
            // runs to the end of the line.
            if (TakeWord(line) != "window" || line.empty()) return Fail(error, "program: expected window TITLE");
            program.windowTitle = line;
        }
        platform_.system.AddProgram(program);
        return true;
    }

    bool ReadEvent(std::string line, std::string& error)
    {
        SimDesktopEvent event;
        if (!ParseTime(TakeWord(line), event.time)) return Fail(error, "'at' needs a time in milliseconds");
        const std::string action = TakeWord(line);
        const std::string name = TakeWord(line);
        event.window = Find(name);
        if (event.window == kNoWindow) return Fail(error, "unknown window '" + name + "'");
        static const std::map<std::string, SimDesktopEvent::Kind> kinds = {
            {"appear", SimDesktopEvent::Kind::Appear}, {"activate", SimDesktopEvent::Kind::Activate},
            {"close", SimDesktopEvent::Kind::Close},   {"show", SimDesktopEvent::Kind::Show},
            {"hide", SimDesktopEvent::Kind::Hide},     {"title", SimDesktopEvent::Kind::Retitle},
        };
        auto kind = kinds.find(action);
        if (kind == kinds.end()) return Fail(error, "unknown event '" + action + "'");
        event.kind = kind->second;
        // Whatever follows the name becomes the event text, such as the new title for "title"; for
        // the other kinds it is usually empty.
        event.text = line;
        platform_.Schedule(event);
        return true;
    }

    WindowHandle Find(const std::string& name) const
    {
        auto found = windows_.find(name);
        return found == windows_.end() ? kNoWindow : found->second;
    }

    static bool Fail(std::string& error, const std::string& message)
    {
        error = message;
        return false;
    }

    SimPlatform& platform_;
    std::map<std::string, WindowHandle> windows_;
};

}  // namespace

bool LoadDesktop(const std::string& text, SimPlatform& platform, std::string& error)
{
    DesktopReader reader(platform);
    std::istringstream lines(text);
    std::string line;
    // Numbering starts at 1 and counts blank and comment lines, so a message such as "3: unknown
    // window 'box'" points at the file's own line.
    for (int number = 1; std::getline(lines, line); ++number) {
        if (!reader.ReadLine(line, error)) {
            error = std::to_string(number) + ": " + error;
            return false;
        }
    }
    return true;
}

}  // namespace pivral
