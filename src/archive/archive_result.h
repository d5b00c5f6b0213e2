#pragma once
// Result codes of the archive reader and writer. The numbers are stable: the
// script loader and FileInstall only test for ArchiveOk, but pivralc prints
// them, and a damaged-archive report must not be mistaken for a missing entry.

namespace pivral {

enum ArchiveResult : int {
    ArchiveOk = 0,
    ArchiveCannotOpen = 1,          // the archive file cannot be opened for reading
    // 2 is the decompressor's "bad magic" (see vq01_decoder.h); never returned here.
    ArchiveBadSignature = 3,        // no signature at the trailer's offset, or the
                                    // header after it is damaged or cut short
    ArchiveBadVersion = 4,          // the version byte is not 1
    // 5 is unused.
    ArchiveEntryNotFound = 6,       // no entry has the requested name
    ArchiveCannotCreateOutput = 7,  // ExtractToFile: the output file cannot be created
    ArchiveCorruptEntry = 8,        // an entry is damaged: cut short, a name or size
                                    // beyond its limits or the file, or an invalid
                                    // compressed stream
    ArchiveOutOfMemory = 9,         // a block for the entry could not be allocated
    ArchiveWriteFailed = 10,        // writing the output (or the archive) failed
    ArchiveInvalidArgument = 11,    // writer: a name, string or header text too long,
                                    // or a call out of order
};

// A short English name for a result, for tools and test messages.
const char* ArchiveResultName(ArchiveResult result);

}  // namespace pivral
