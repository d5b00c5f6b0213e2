// Writes the seed corpora of the archive fuzzers: small valid inputs that
// reach every code path, from which the fuzzers mutate.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "archive/archive_writer.h"
#include "archive/vq01_compressor.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

const std::string kScript =
    "; greet the user\r\nSetTitleMatchMode, 2\r\nRun, notepad.exe\r\nWinWaitActive, Notepad\r\n"
    "Send, Hello from the script{ENTER}\r\nIfWinExist, Notepad, , WinClose\r\nExit, 0\r\n";

Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

bool WriteFile(const std::string& path, const Bytes& bytes)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
        return false;
    // fclose runs even after a short write, so the file is always closed once opened; the result
    // is true only when every byte was written and the close succeeded.
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

Bytes Compressed(const Bytes& content)
{
    Bytes stream;
    // The size is narrowed to 32 bits; every content written here is at most a few hundred bytes.
    pivral::CompressVq01(content.data(), static_cast<std::uint32_t>(content.size()), &stream);
    return stream;
}

bool WriteArchive(const std::string& path, const std::string& header,
                  const std::vector<std::pair<std::string, pivral::EntryPacking>>& entries,
                  const Bytes& content)
{
    // Short text goes into the file before Begin gets the same path; if this write fails, no
    // archive is attempted.
    if (!WriteFile(path, Text("MZ-runner")))
        return false;
    pivral::ArchiveWriter writer;
    if (writer.Begin(path.c_str(), header) != pivral::ArchiveOk)
        return false;
    // Every entry gets the same content, and its second string is its name plus ".src".
    for (const auto& [name, packing] : entries)
        if (writer.AddEntry(name, name + ".src", content.data(), static_cast<std::uint32_t>(content.size()),
                            packing) != pivral::ArchiveOk)
            return false;
    return writer.Finish() == pivral::ArchiveOk;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus directory>\n", argv[0]);
        // Exit code 2 marks wrong usage and 1 a failed write, so a build script can tell them
        // apart.
        return 2;
    }
    const std::string root = argv[1];
    Bytes repetitive;
    for (int i = 0; i < 600; ++i)
        repetitive.push_back(static_cast<std::uint8_t>("abcab"[i % 5] + (i / 97)));
    Bytes binary;
    for (int i = 0; i < 512; ++i)
        binary.push_back(static_cast<std::uint8_t>((i * i * 7 + i / 3) & 0xFF));

    // fopen creates no directories, so these three must already exist under root or main returns
    // 1.
    const std::string reader = root + "/archive_reader_fuzzer/";
    const std::string decoder = root + "/vq01_decoder_fuzzer/";
    const std::string roundTrip = root + "/vq01_round_trip_fuzzer/";
    using P = pivral::EntryPacking;
    // The && chain stops at the first failed write, leaving later seeds unwritten.
    bool ok = WriteArchive(reader + "script_compressed", "Pivral 0.1", {{">PIVRAL SCRIPT<", P::Compressed}}, Text(kScript)) &&
              WriteArchive(reader + "script_stored", "abc", {{">PIVRAL SCRIPT<", P::Stored}}, Text(kScript)) &&
              WriteArchive(reader + "three_entries", "Pivral 0.1",
                           {{"b", P::Stored}, {"a", P::Compressed}, {">PIVRAL SCRIPT<", P::Compressed}}, repetitive) &&
              WriteArchive(reader + "empty_entry", "\xFF", {{"a", P::Compressed}, {"b", P::Stored}}, Bytes{}) &&
              WriteArchive(reader + "no_entries", "Pivral 0.1", {}, Bytes{});
    ok = ok && WriteFile(decoder + "abcabcabc", Bytes{'V', 'Q', '0', '1', 0, 0, 0, 9, 0x30, 0x98, 0x8C, 0x70, 0x00, 0x18}) &&
         WriteFile(decoder + "empty", Bytes{'V', 'Q', '0', '1', 0, 0, 0, 0}) &&
         WriteFile(decoder + "script", Compressed(Text(kScript))) &&
         WriteFile(decoder + "repetitive", Compressed(repetitive)) &&
         WriteFile(decoder + "binary", Compressed(binary));
    ok = ok && WriteFile(roundTrip + "script", Text(kScript)) && WriteFile(roundTrip + "repetitive", repetitive) &&
         WriteFile(roundTrip + "binary", binary) && WriteFile(roundTrip + "zeros", Bytes(300, 0));
    if (!ok) {
        std::fprintf(stderr, "could not write the corpora under %s\n", root.c_str());
        return 1;
    }
    return 0;
}
