// The documentation cannot drift from the runner: every command of the command
// table has its entry in docs/commands.md, and every example script in the
// docs is run through pivral-sim and pivralc --check.
//
// How a fenced block is checked is said by its info string (the word after the
// opening ```):
//
//   ```pivral [desktop=NAME] [answer=TEXT]... [exit=N]
//       A script. It is run by pivral-sim (with the desktop NAME and the box
//       answers given, in order) and must end by itself with exit code N
//       (default 0), not by a script error or a simulator outcome that has
//       the same status; pivralc --check must accept it (warnings allowed).
//   ```pivral-check
//       A script that only a real desktop can run (a shutdown, a program of
//       the real system): pivralc --check must accept it.
//   ```pivral-desktop NAME
//       A simulated desktop (the pivral-sim --desktop format) for the later
//       blocks of the same file that say desktop=NAME.
//   ```syntax
//       Syntax lines of the reference; the first field of each must be a
//       command of the table.
//   any other info string (sh, ...)
//       Not checked: shell sessions and other text.
//
// In docs/commands.md and docs/language.md every block must carry an info
// string, so that no example there is left unchecked by mistake.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "language_names.h"
#include "support/run_command.h"

namespace pivral {
namespace {

const std::string kSource = PIVRAL_SOURCE_DIR;
const std::string kBinary = PIVRAL_BINARY_DIR;

struct Block {
    std::string file;  // relative to the source tree
    int line = 0;      // of the opening fence
    std::string kind;  // the first word of the info string
    std::vector<std::string> options;
    std::string text;
};

struct Document {
    std::vector<Block> blocks;
    std::vector<std::string> headings;  // text of every ## and ### heading
};

std::vector<std::string> Words(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

Document ReadDocument(const std::string& relativePath)
{
    std::ifstream file(kSource + "/" + relativePath);
    EXPECT_TRUE(file) << "cannot read " << relativePath;
    Document document;
    Block* open = nullptr;
    int number = 0;
    for (std::string line; std::getline(file, line);) {
        ++number;
        if (line.rfind("```", 0) == 0) {
            if (open != nullptr) {
                open = nullptr;
                continue;
            }
            std::vector<std::string> words = Words(line.substr(3));
            Block block{relativePath, number, words.empty() ? "" : words.front(), {}, ""};
            if (!words.empty()) block.options.assign(words.begin() + 1, words.end());
            document.blocks.push_back(block);
            open = &document.blocks.back();
        } else if (open != nullptr) {
            open->text += line + "\n";
        } else if (line.rfind("## ", 0) == 0 || line.rfind("### ", 0) == 0) {
            document.headings.push_back(line.substr(line.find(' ') + 1));
        }
    }
    EXPECT_EQ(open, nullptr) << relativePath << ": a block is not closed";
    return document;
}

std::vector<std::string> DocumentPaths()
{
    return {"README.md", "docs/language.md", "docs/commands.md", "docs/runner.md", "docs/pivralc.md",
            "docs/archive-format.md"};
}

std::string Lower(std::string text)
{
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string Trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The comma-separated fields of a script line, trimmed and in lower case. In
// a syntax line the first field may carry an optional part ("Exit [, Code]"),
// so only its first word names the command.
std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, ',');) fields.push_back(Lower(Trimmed(field)));
    if (!fields.empty() && !Words(fields.front()).empty()) fields.front() = Words(fields.front()).front();
    return fields;
}

bool HeadingNames(const std::vector<std::string>& headings, const std::string& command)
{
    const std::string name = Lower(command);
    return std::any_of(headings.begin(), headings.end(), [&](const std::string& heading) {
        for (const std::string& word : Words(Lower(heading))) {
            std::string bare = word;
            bare.erase(std::remove_if(bare.begin(), bare.end(), [](char c) { return c == ',' || c == ':'; }),
                       bare.end());
            if (bare == name) return true;
        }
        return false;
    });
}

bool BlockUses(const Block& block, const std::string& command, bool firstFieldOnly)
{
    std::istringstream in(block.text);
    for (std::string line; std::getline(in, line);) {
        const std::vector<std::string> fields = Fields(line);
        const auto end = firstFieldOnly && !fields.empty() ? fields.begin() + 1 : fields.end();
        if (std::find(fields.begin(), end, Lower(command)) != end) return true;
    }
    return false;
}

std::string Quoted(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string WriteTemp(const std::string& name, const std::string& content)
{
    const std::string path = ::testing::TempDir() + name;
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

std::string Where(const Block& block) { return block.file + ":" + std::to_string(block.line); }

// Runs one pivral block; desktops maps the names of the file's desktop blocks
// to their temporary files.
void CheckScript(const Block& block, const std::map<std::string, std::string>& desktops)
{
    const std::string script = WriteTemp("doc-example.pvl", block.text);
    const test::CommandOutcome check = test::RunCommand(kBinary + "/pivralc --check " + script);
    EXPECT_EQ(check.exitCode, 0) << Where(block) << ": pivralc --check refuses the example\n"
                                 << block.text << check.output;
    if (block.kind != "pivral") return;

    std::string options;
    int expectedExit = 0;
    for (const std::string& option : block.options) {
        const std::size_t equals = option.find('=');
        const std::string key = option.substr(0, equals);
        const std::string value = equals == std::string::npos ? "" : option.substr(equals + 1);
        if (key == "exit") {
            expectedExit = std::stoi(value);
        } else if (key == "answer") {
            options += " --answer " + Quoted(value);
        } else if (key == "desktop" && desktops.count(value) != 0) {
            options += " --desktop " + desktops.at(value);
        } else {
            ADD_FAILURE() << Where(block) << ": unknown option or desktop '" << option << "'";
        }
    }
    const std::string command = kBinary + "/pivral-sim --until 3600000" + options + " " + script;
    const test::CommandOutcome run = test::RunCommand(command);
    EXPECT_EQ(run.exitCode, expectedExit) << Where(block) << ": the example ends otherwise than documented\n"
                                          << block.text << run.output;
    // The run's last line tells the script's own exit from the simulator's.
    const std::string ended = "pivral-sim: the script exited with code " + std::to_string(expectedExit) + "\n";
    EXPECT_TRUE(run.output.size() >= ended.size() &&
                run.output.compare(run.output.size() - ended.size(), ended.size(), ended) == 0)
        << Where(block) << ": the example does not end by itself\n"
        << block.text << run.output;
}

TEST(Docs, EveryExampleRunsAsDocumented)
{
    const std::vector<std::string> commands = ReadLanguageNames().commands;
    int scripts = 0;
    for (const std::string& path : DocumentPaths()) {
        const Document document = ReadDocument(path);
        std::map<std::string, std::string> desktops;
        for (const Block& block : document.blocks) {
            const bool strict = path == "docs/commands.md" || path == "docs/language.md";
            EXPECT_FALSE(strict && block.kind.empty()) << Where(block) << ": a block without an info string";
            if (block.kind == "pivral-desktop") {
                ASSERT_EQ(block.options.size(), 1u) << Where(block) << ": a desktop block needs one name";
                desktops[block.options[0]] = WriteTemp(block.options[0] + ".desktop", block.text);
            } else if (block.kind == "pivral" || block.kind == "pivral-check") {
                ++scripts;
                CheckScript(block, desktops);
            } else if (block.kind == "syntax") {
                std::istringstream in(block.text);
                for (std::string line; std::getline(in, line);) {
                    const std::string name = Fields(line).empty() ? "" : Fields(line).front();
                    EXPECT_TRUE(std::any_of(commands.begin(), commands.end(),
                                            [&](const std::string& command) { return Lower(command) == name; }))
                        << Where(block) << ": '" << line << "' names no command";
                }
            }
        }
    }
    EXPECT_GT(scripts, 0) << "no example was found: did the info strings change?";
}

TEST(Docs, EveryCommandHasAnEntryWithSyntaxAndExample)
{
    const Document reference = ReadDocument("docs/commands.md");
    for (const std::string& command : ReadLanguageNames().commands) {
        EXPECT_TRUE(HeadingNames(reference.headings, command)) << command << " has no heading in docs/commands.md";
        const auto has = [&](std::initializer_list<std::string> kinds, bool firstFieldOnly) {
            return std::any_of(reference.blocks.begin(), reference.blocks.end(), [&](const Block& block) {
                return std::find(kinds.begin(), kinds.end(), block.kind) != kinds.end() &&
                       BlockUses(block, command, firstFieldOnly);
            });
        };
        EXPECT_TRUE(has({"syntax"}, true)) << command << " has no syntax line in docs/commands.md";
        EXPECT_TRUE(has({"pivral", "pivral-check"}, false))
            << command << " has no checked example in docs/commands.md";
    }
}

TEST(Docs, EveryKeyNameIsListedInTheReference)
{
    std::ifstream file(kSource + "/docs/commands.md");
    std::ostringstream reference;
    reference << file.rdbuf();
    for (const std::string& key : ReadLanguageNames().keys)
        EXPECT_NE(reference.str().find("`" + key + "`"), std::string::npos) << key << " is missing in docs/commands.md";
}

}  // namespace
}  // namespace pivral
