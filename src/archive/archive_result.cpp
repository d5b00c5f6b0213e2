/*
 * Maps each ArchiveResult to a fixed English message for printing.
 */
#include "archive/archive_result.h"

namespace pivral {

const char* ArchiveResultName(ArchiveResult result)
{
    switch (result) {
    case ArchiveOk: return "ok";
    case ArchiveCannotOpen: return "cannot open the archive file";
    case ArchiveBadSignature: return "no archive signature, or damaged header";
    case ArchiveBadVersion: return "unsupported archive version";
    case ArchiveEntryNotFound: return "entry not found";
    case ArchiveCannotCreateOutput: return "cannot create the output file";
    case ArchiveCorruptEntry: return "damaged archive entry";
    case ArchiveOutOfMemory: return "out of memory";
    case ArchiveWriteFailed: return "write failed";
    case ArchiveInvalidArgument: return "invalid argument";
    }
    // Reached for any integer cast to ArchiveResult that no case names, such as 2 or 5.
    return "unknown result";
}

}  // namespace pivral
