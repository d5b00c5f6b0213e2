#pragma once
// An output file that appears only when it is complete. The content goes to
// a temporary file in the same folder (so the final rename stays on one file
// system); Commit renames it over the target. Without a Commit, the temporary
// file is removed and an earlier target is left as it was.
#include <string>

namespace pivralc {

class PendingOutput {
public:
    explicit PendingOutput(std::string targetPath);
    PendingOutput(const PendingOutput&) = delete;
    PendingOutput& operator=(const PendingOutput&) = delete;
    ~PendingOutput();  // removes the temporary file unless committed

    const std::string& temporaryPath() const { return temporaryPath_; }
    const std::string& targetPath() const { return targetPath_; }

    // Renames the temporary file into place. False (the temporary file then
    // removed) when the rename fails.
    bool Commit();

private:
    std::string targetPath_;
    std::string temporaryPath_;
    bool committed_ = false;
};

}  // namespace pivralc
