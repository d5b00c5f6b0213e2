// The editor support files under editors/ are generated from the runner's
// command and key tables: the committed copies must be what the generator
// writes now, and each file that lists names must hold every one of them.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "editor_files.h"

namespace pivral {
namespace {

std::string ReadCommitted(const std::string& path)
{
    std::ifstream file(std::string(PIVRAL_SOURCE_DIR) + "/editors/" + path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

bool ListsNames(const std::string& path)
{
    return path.find("syntax") != std::string::npos || path.find("tmLanguage") != std::string::npos ||
           path.find("notepad++") != std::string::npos;
}

// A name counts as present when it stands as a whole word, in any letter case
// (the files match names ignoring case); "F1" must not be found inside "F10".
bool HoldsWord(const std::string& content, const std::string& name)
{
    const std::regex word("(^|[^A-Za-z0-9_])" + name + "($|[^A-Za-z0-9_])", std::regex::icase);
    return std::regex_search(content, word);
}

TEST(EditorFiles, CommittedFilesAreWhatTheGeneratorWritesNow)
{
    for (const EditorFile& file : GenerateEditorFiles(ReadLanguageNames())) {
        EXPECT_EQ(ReadCommitted(file.path), file.content)
            << "editors/" << file.path
            << " is out of date: run cmake --build build/host --target editor-files and commit the result";
    }
}

TEST(EditorFiles, EveryCommandAndKeyNameIsInEachHighlightingFile)
{
    const LanguageNames names = ReadLanguageNames();
    ASSERT_EQ(names.commands.size(), 98u);
    ASSERT_FALSE(names.keys.empty());
    int highlightingFiles = 0;
    for (const EditorFile& file : GenerateEditorFiles(names)) {
        if (!ListsNames(file.path)) continue;
        ++highlightingFiles;
        for (const std::string& command : names.commands)
            EXPECT_TRUE(HoldsWord(file.content, command)) << command << " missing in " << file.path;
        for (const std::string& key : names.keys)
            EXPECT_TRUE(HoldsWord(file.content, key)) << key << " missing in " << file.path;
    }
    EXPECT_EQ(highlightingFiles, 3) << "the TextMate grammar, the Vim syntax and the Notepad++ language";
}

}  // namespace
}  // namespace pivral
