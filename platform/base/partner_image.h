#pragma once
// The resource image of the co-branding library: what its one export,
// `GetPartnerInstHdl`, answers, and what the program reads to make the
// partner's resource module. The library and the program both include this
// header; the library uses only its inline parts (it links nothing of ours).
//
// The image is one block of bytes in the host's byte order (both sides run
// in the same process):
//   header   PartnerImageHeader
//   table    fileCount x PartnerImageEntry
//   bytes    the script, each file's name and each file's data, in any order
// Every offset counts from the start of the image. The program treats the
// image as outside input: a library that is not ours may answer anything.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

inline constexpr char kPartnerImageMagic[8] = {'M', 'O', 'X', 'P', 'A', 'R', 'T', 'N'};
inline constexpr std::uint32_t kPartnerImageVersion = 1;

struct PartnerImageHeader {
    char magic[8];
    std::uint32_t version;
    std::uint32_t imageSize;  // the whole image, header included
    std::uint32_t fileCount;
    std::uint32_t scriptOffset;
    std::uint32_t scriptSize;
};

struct PartnerImageEntry {
    std::uint32_t nameOffset;
    std::uint32_t nameSize;
    std::uint32_t dataOffset;
    std::uint32_t dataSize;
};

extern "C" {
// What the export answers: where the image lies and how long it is.
struct PartnerImageRef {
    const unsigned char* bytes;
    std::size_t size;
};
// The export's type, as the program resolves it by name.
using GetPartnerInstHdlFn = const PartnerImageRef* (*)();
}

// One file of the image as the library hands it in.
struct PartnerImageInput {
    std::string_view name;
    const unsigned char* data;
    std::size_t size;
};

// Lays the script and the files out as an image. Inline: the library builds
// its image with it without linking anything of ours.
inline std::vector<unsigned char> WritePartnerImage(std::string_view script,
                                                    const std::vector<PartnerImageInput>& files) {
    const std::size_t tableEnd = sizeof(PartnerImageHeader) + files.size() * sizeof(PartnerImageEntry);
    std::vector<unsigned char> image(tableEnd);
    auto append = [&image](const void* data, std::size_t size) {
        const auto offset = static_cast<std::uint32_t>(image.size());
        const auto* bytes = static_cast<const unsigned char*>(data);
        if (size > 0) image.insert(image.end(), bytes, bytes + size);
        return offset;
    };
    PartnerImageHeader header{};
    std::memcpy(header.magic, kPartnerImageMagic, sizeof header.magic);
    header.version = kPartnerImageVersion;
    header.fileCount = static_cast<std::uint32_t>(files.size());
    header.scriptOffset = append(script.data(), script.size());
    header.scriptSize = static_cast<std::uint32_t>(script.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        PartnerImageEntry entry{};
        entry.nameOffset = append(files[i].name.data(), files[i].name.size());
        entry.nameSize = static_cast<std::uint32_t>(files[i].name.size());
        entry.dataOffset = append(files[i].data, files[i].size);
        entry.dataSize = static_cast<std::uint32_t>(files[i].size);
        std::memcpy(image.data() + sizeof header + i * sizeof entry, &entry, sizeof entry);
    }
    header.imageSize = static_cast<std::uint32_t>(image.size());
    std::memcpy(image.data(), &header, sizeof header);
    return image;
}

// A file of a checked image; `data` points into the image.
struct PartnerImageFile {
    std::string name;
    const unsigned char* data = nullptr;
    std::size_t size = 0;
};

struct PartnerImageContents {
    std::string script;
    std::vector<PartnerImageFile> files;
};

// Reads an image of `size` bytes at `bytes`. False, with the reason in *why,
// when the header is short or not ours, the version is not one we read, the
// image's own size disagrees with `size`, the table does not fit, a range
// (script, a name, a file) leaves the image or overlaps another or the
// table, or a name is empty or holds a NUL.
bool CheckPartnerImage(const unsigned char* bytes, std::size_t size, PartnerImageContents* out, std::string* why);
