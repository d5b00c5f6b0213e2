#include "output_file.h"

#include <cstdio>

namespace pivralc {

namespace {
constexpr int kNameAttempts = 16;  // names taken by chance; a planted one is skipped too
}  // namespace

PendingOutput::PendingOutput(std::string targetPath) : targetPath_(std::move(targetPath)) {}

PendingOutput::~PendingOutput()
{
    Close();
    if (!committed_ && !temporaryPath_.empty()) std::remove(temporaryPath_.c_str());
}

bool PendingOutput::Create(std::string* error)
{
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string candidate = targetPath_ + ".pivralc-" + UnpredictableHexText(8) + ".tmp";
        handle_ = CreateNewFile(candidate, error);
        if (handle_ != kNoNewFile) {
            temporaryPath_ = candidate;
            writePath_ = PathThroughHandle(handle_, candidate);
            return true;
        }
    }
    return false;
}

void PendingOutput::MarkExecutable()
{
    if (handle_ != kNoNewFile) pivralc::MarkExecutable(handle_);
}

void PendingOutput::Close()
{
    if (handle_ == kNoNewFile) return;
    CloseNewFile(handle_);
    handle_ = kNoNewFile;
}

bool PendingOutput::Commit(std::string* error)
{
    if (handle_ != kNoNewFile && !PathStillNamesHandle(handle_, temporaryPath_)) {
        *error = "another program has put something else in its place";
        temporaryPath_.clear();  // what stands there now is not ours to remove
        return false;
    }
    // Windows renames no file that is still open.
    Close();
    if (!ReplaceFileWith(temporaryPath_, targetPath_, error)) return false;
    committed_ = true;
    return true;
}

}  // namespace pivralc
