#pragma once
// An output file that appears only when it is complete. The content goes to
// a temporary file in the same folder (so the final rename stays on one file
// system); Commit renames it over the target. Without a Commit, the temporary
// file is removed and an earlier target is left as it was.
//
// The temporary file has a name nobody can guess and is created only where
// nothing stands yet, so a file or link planted beside the target is never
// written through. Writers open it by writePath(), which names the created
// file itself even if its directory entry is replaced meanwhile.
#include <string>

#include "host_system.h"

namespace pivralc {

class PendingOutput {
public:
    explicit PendingOutput(std::string targetPath);
    PendingOutput(const PendingOutput&) = delete;
    PendingOutput& operator=(const PendingOutput&) = delete;
    ~PendingOutput();  // removes the temporary file unless committed

    // Creates the temporary file. False with the system's reason in *error.
    bool Create(std::string* error);

    const std::string& temporaryPath() const { return temporaryPath_; }  // for messages
    const std::string& writePath() const { return writePath_; }          // for opening
    const std::string& targetPath() const { return targetPath_; }

    void MarkExecutable();

    // Renames the temporary file into place. False with the system's reason
    // in *error (the temporary file then removed) when the rename fails.
    bool Commit(std::string* error);

private:
    void Close();

    std::string targetPath_;
    std::string temporaryPath_;
    std::string writePath_;
    NewFileHandle handle_ = kNoNewFile;
    bool committed_ = false;
};

}  // namespace pivralc
