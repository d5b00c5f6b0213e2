#pragma once
// Generates the editor support files for scripts (.pvl) from the runner's
// command and key names: a TextMate grammar and language configuration in a
// VS Code extension folder, a Vim syntax and file-type file, and a Notepad++
// user-defined language. The files are committed under editors/; a unit test
// regenerates them and fails when the committed ones are out of date.
#include <string>
#include <vector>

#include "language_names.h"

namespace pivral {

struct EditorFile {
    std::string path;  // relative to editors/, with '/' separators
    std::string content;
};

std::vector<EditorFile> GenerateEditorFiles(const LanguageNames& names);

}  // namespace pivral
