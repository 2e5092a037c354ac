/*
 * Builds resource images in memory for tests of the image check. SoundImage packs a one-line
 * script and one small picture through WritePartnerImage; DamagedImages copies such an image once
 * for each case and changes one thing in the copy. The Of and Put helpers copy the header or the
 * first table entry out of the bytes and back in, so a case can change a single field. They need
 * an image at least long enough for the struct they copy.
 */
#pragma once
// Resource images of the co-branding library as the tests make them: a
// sound one (a script naming one picture file) and damaged copies of it,
// each with what is wrong.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/base/partner_image.h"

namespace partner_images {

// A 1 x 1 24-bit bitmap file.
inline const unsigned char kDot[] = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54,   0,    0,    0,  // file header
                                     40,  0,   0,  0, 1, 0, 0, 0, 1, 0, 0,    0,    1,    0,   24,
                                     0,   0,   0,  0, 0, 4, 0, 0, 0, 0, 0,    0,    0,    0,   0,
                                     0,   0,   0,  0, 0, 0, 0, 0, 0, 0, 0x10, 0x20, 0xE0, 0x00};
inline const char kScript[] = "BITMAP \"\\\"DOT\\\"\" \"dot.bmp\"\n";

inline std::vector<unsigned char> SoundImage() {
    return WritePartnerImage(kScript, {PartnerImageInput{"dot.bmp", kDot, sizeof kDot}});
}

// Copied with memcpy because the bytes of a vector may not be read through a pointer to another
// struct type.
inline PartnerImageHeader HeaderOf(const std::vector<unsigned char>& image) {
    PartnerImageHeader h;
    std::memcpy(&h, image.data(), sizeof h);
    return h;
}
inline void PutHeader(std::vector<unsigned char>* image, const PartnerImageHeader& h) {
    std::memcpy(image->data(), &h, sizeof h);
}
// The file table starts right after the header, so this is the entry of the first file; an image
// without files has none.
inline PartnerImageEntry EntryOf(const std::vector<unsigned char>& image) {
    PartnerImageEntry e;
    std::memcpy(&e, image.data() + sizeof(PartnerImageHeader), sizeof e);
    return e;
}
inline void PutEntry(std::vector<unsigned char>* image, const PartnerImageEntry& e) {
    std::memcpy(image->data() + sizeof(PartnerImageHeader), &e, sizeof e);
}

struct DamagedImage {
    const char* why;
    std::vector<unsigned char> bytes;
};

// Damaged copies of a sound image that holds at least one file.
inline std::vector<DamagedImage> DamagedImages(const std::vector<unsigned char>& sound = SoundImage()) {
    std::vector<DamagedImage> damaged;
    // Works on a fresh copy for each case, so the damage never adds up.
    auto add = [&](const char* why, auto change) {
        std::vector<unsigned char> bytes = sound;
        change(&bytes);
        damaged.push_back(DamagedImage{why, std::move(bytes)});
    };
    add("truncated header", [](auto* b) { b->resize(sizeof(PartnerImageHeader) - 1); });
    add("truncated image", [](auto* b) { b->pop_back(); });
    add("not our magic", [](auto* b) { (*b)[0] = 'X'; });
    add("wrong version", [](auto* b) {
        PartnerImageHeader h = HeaderOf(*b);
        h.version = kPartnerImageVersion + 1;
        PutHeader(b, h);
    });
    add("a count beyond the image", [](auto* b) {
        PartnerImageHeader h = HeaderOf(*b);
        // Multiplied by the size of an entry this count overflows 32 bits, so a check done in that
        // width could wrongly find room for the table.
        h.fileCount = 0xFFFFFFFFu;
        PutHeader(b, h);
    });
    add("the script's offset past the end", [](auto* b) {
        PartnerImageHeader h = HeaderOf(*b);
        h.scriptOffset = static_cast<std::uint32_t>(b->size());
        PutHeader(b, h);
    });
    add("a file's size wrapping past the end", [](auto* b) {
        PartnerImageEntry e = EntryOf(*b);
        // In 32-bit arithmetic offset + 0xFFFFFFFF is offset - 1: data at 200 would seem to end at
        // 199, inside the image.
        e.dataSize = 0xFFFFFFFFu;
        PutEntry(b, e);
    });
    add("a file's data over the table", [](auto* b) {
        PartnerImageEntry e = EntryOf(*b);
        e.dataOffset = 0;
        PutEntry(b, e);
    });
    add("overlapping sizes: the script runs into the file's name", [](auto* b) {
        PartnerImageHeader h = HeaderOf(*b);
        // One byte more is still inside the image, so only a check that the parts do not overlap
        // can catch it.
        h.scriptSize += 1;
        PutHeader(b, h);
    });
    add("a file without a name", [](auto* b) {
        PartnerImageEntry e = EntryOf(*b);
        e.nameSize = 0;
        PutEntry(b, e);
    });
    return damaged;
}

}  // namespace partner_images
