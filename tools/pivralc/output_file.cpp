#include "output_file.h"

#include <cstdio>

#include "host_system.h"

namespace pivralc {

PendingOutput::PendingOutput(std::string targetPath)
    : targetPath_(std::move(targetPath)),
      temporaryPath_(targetPath_ + ".pivralc-" + std::to_string(CurrentProcessId()) + ".tmp")
{
}

PendingOutput::~PendingOutput()
{
    if (!committed_) std::remove(temporaryPath_.c_str());
}

bool PendingOutput::Commit()
{
    if (!ReplaceFileWith(temporaryPath_, targetPath_)) return false;
    committed_ = true;
    return true;
}

}  // namespace pivralc
