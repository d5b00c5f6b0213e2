// pivral-editor-files OUTDIR: writes the editor support files into OUTDIR
// (the build target editor-files runs it on the source tree's editors/).
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "editor_files.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: pivral-editor-files OUTDIR\n", stderr);
        return 2;
    }
    const std::filesystem::path root = argv[1];
    for (const pivral::EditorFile& file : pivral::GenerateEditorFiles(pivral::ReadLanguageNames())) {
        const std::filesystem::path path = root / file.path;
        std::error_code error;
        std::filesystem::create_directories(path.parent_path(), error);
        std::ofstream out(path, std::ios::binary);
        out << file.content;
        if (!out.flush()) {
            std::fprintf(stderr, "pivral-editor-files: cannot write %s\n", path.string().c_str());
            return 1;
        }
    }
    return 0;
}
