#pragma once
// Helpers for the archive tests: hand-built bit streams and archives whose
// fields are written one by one, with their own copy of the generator, so a
// fault shared by the library's writer and reader cannot hide itself.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace pivral::test {

using Bytes = std::vector<std::uint8_t>;

inline Bytes ToBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

// The generator, written out again: s = s * 214013 + 2531011, value bits 16..30.
struct ReferenceGenerator {
    std::uint32_t state;
    std::uint32_t Next()
    {
        state = state * 214013u + 2531011u;
        return (state >> 16) & 0x7FFF;
    }
};

// The state after seeding with `seed` and taking `steps` steps.
inline std::uint32_t StateAfter(std::uint32_t seed, std::uint64_t steps)
{
    ReferenceGenerator g{seed};
    for (std::uint64_t i = 0; i < steps; ++i)
        g.Next();
    return g.state;
}

inline Bytes Scramble(Bytes bytes, std::uint32_t seed)
{
    ReferenceGenerator g{seed};
    for (auto& b : bytes)
        b = static_cast<std::uint8_t>(b ^ (g.Next() & 0xFF));
    return bytes;
}

// A VQ01 stream from a readable bit string: '0'/'1' are bits, anything else
// is a separator. Pads to a whole 16-bit unit with zero bits.
inline Bytes VqStream(std::uint32_t contentSize, const std::string& bits)
{
    Bytes out = {'V', 'Q', '0', '1', static_cast<std::uint8_t>(contentSize >> 24),
                 static_cast<std::uint8_t>(contentSize >> 16),
                 static_cast<std::uint8_t>(contentSize >> 8), static_cast<std::uint8_t>(contentSize)};
    std::string clean;
    for (char c : bits)
        if (c == '0' || c == '1')
            clean += c;
    while (clean.size() % 16 != 0)
        clean += '0';
    for (std::size_t i = 0; i < clean.size(); i += 8)
        out.push_back(static_cast<std::uint8_t>(std::stoi(clean.substr(i, 8), nullptr, 2)));
    return out;
}

// Builds archive bytes field by field. Defaults give a valid archive; each
// setter exists so a test can damage exactly one field.
class ArchiveBytes {
public:
    static constexpr std::uint8_t kSignature[16] = {0x5E, 0x17, 0xC2, 0x09, 0xD4, 0x7B, 0x31, 0xE8,
                                                    0xA6, 0x0F, 0x9C, 0x52, 0x3B, 0xE1, 0x74, 0xCD};

    explicit ArchiveBytes(const std::string& headerText = "Pivral 0.1", std::size_t prefixSize = 7)
        : bytes_(prefixSize, 0xEE), headerText_(headerText)
    {
        archiveOffset_ = static_cast<std::uint32_t>(bytes_.size());
        Append(Bytes(std::begin(kSignature), std::end(kSignature)));  // signature
        bytes_.push_back(1);                                           // version
        const auto h = static_cast<std::uint32_t>(headerText.size());
        Append32(h ^ 0xB27D);                                          // header length H
        Append(Scramble(ToBytes(headerText), h + 36912));              // header text
        std::uint32_t sum = 0;
        for (unsigned char c : headerText)
            sum += static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<std::int8_t>(c)));
        dataSeed_ = sum + 7193;
    }

    // An entry's fields up to its data, every size given as it should read
    // after unmasking.
    ArchiveBytes& EntryHead(const std::string& name, std::uint8_t flag, std::uint32_t storedSize,
                            std::uint32_t contentSize, const std::string& second = "src.txt")
    {
        Tag();                                                           // tag
        const auto n = static_cast<std::uint32_t>(name.size());
        Append32(n ^ 0x6E13);                                            // name length N
        Append(Scramble(ToBytes(name), n + 27309));                      // name
        const auto m = static_cast<std::uint32_t>(second.size());
        Append32(m ^ 0x5D71);                                            // second length M
        Append(Scramble(ToBytes(second), m + 18753));                    // second string
        bytes_.push_back(flag);                                          // compression flag
        Append32(storedSize ^ 0x3C9E);                                   // stored size S
        Append32(contentSize ^ 0x3C9E);                                  // content size U
        return *this;
    }
    // Entry data under the data keystream.
    ArchiveBytes& Data(const Bytes& data) { Append(Scramble(data, dataSeed_)); return *this; }
    ArchiveBytes& Tag() { Append(Scramble(ToBytes("FILE"), 3417)); return *this; }

    // One whole entry.
    ArchiveBytes& Entry(const std::string& name, const Bytes& data, std::uint8_t flag,
                        std::uint32_t contentSize, const std::string& second = "src.txt")
    {
        return EntryHead(name, flag, static_cast<std::uint32_t>(data.size()), contentSize, second).Data(data);
    }
    ArchiveBytes& Stored(const std::string& name, const std::string& content)
    {
        return Entry(name, ToBytes(content), 0, static_cast<std::uint32_t>(content.size()));
    }
    ArchiveBytes& Raw(const Bytes& bytes) { Append(bytes); return *this; }
    ArchiveBytes& Raw32(std::uint32_t value) { Append32(value); return *this; }

    std::uint32_t archiveOffset() const { return archiveOffset_; }
    std::uint32_t dataSeed() const { return dataSeed_; }

    // The archive bytes and the trailer pointing at them.
    Bytes Finish() const
    {
        Bytes out = bytes_;
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<std::uint8_t>(archiveOffset_ >> (8 * i)));
        return out;
    }

private:
    void Append(const Bytes& more) { bytes_.insert(bytes_.end(), more.begin(), more.end()); }
    void Append32(std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }

    Bytes bytes_;
    std::string headerText_;
    std::uint32_t archiveOffset_ = 0;
    std::uint32_t dataSeed_ = 0;
};

// A scratch path unique to the running test and process: the same test run
// from another build tree at the same time must not share its files.
inline std::string TempPath(const std::string& leaf)
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return ::testing::TempDir() + "pivral_" + std::to_string(getpid()) + "_" + info->test_suite_name() + "_" +
           info->name() + "_" + leaf;
}

inline std::string WriteTempFile(const std::string& leaf, const Bytes& bytes)
{
    const std::string path = TempPath(leaf);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return path;
}

inline bool ReadFile(const std::string& path, Bytes* bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

inline bool FileExists(const std::string& path) { return std::ifstream(path).good(); }

}  // namespace pivral::test
