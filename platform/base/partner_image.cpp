/*
 * Checks a partner image and turns it into a script and a list of files. The header is checked
 * first, then the table's size, then every range the header and table name, and last the overlaps
 * between those ranges. Contents are built after these checks pass, so no offset is followed
 * before it is known to lie inside the image. The first failure ends the work with its reason.
 */
#include "platform/base/partner_image.h"

#include <algorithm>
#include <utility>

namespace {

struct Range {
    std::uint64_t begin;
    std::uint64_t end;
    const char* what;
};

// Returns false so that a check can report and leave in one statement; a null why drops the
// reason.
bool Fail(std::string* why, std::string reason) {
    if (why) *why = std::move(reason);
    return false;
}

}  // namespace

bool CheckPartnerImage(const unsigned char* bytes, std::size_t size, PartnerImageContents* out, std::string* why) {
    if (!bytes || size < sizeof(PartnerImageHeader)) return Fail(why, "image shorter than its header");
    PartnerImageHeader header;
    // Copied out, as the bytes may not be aligned for the struct.
    std::memcpy(&header, bytes, sizeof header);
    if (std::memcmp(header.magic, kPartnerImageMagic, sizeof header.magic) != 0)
        return Fail(why, "not a partner resource image");
    if (header.version != kPartnerImageVersion)
        return Fail(
            why, "image version " + std::to_string(header.version) + " is not " + std::to_string(kPartnerImageVersion));
    if (header.imageSize != size)
        return Fail(why, "image says " + std::to_string(header.imageSize) + " bytes, holds " + std::to_string(size));
    // 64-bit sums: no offset plus size of 32-bit fields can wrap.
    const std::uint64_t tableEnd =
        sizeof(PartnerImageHeader) + std::uint64_t{header.fileCount} * sizeof(PartnerImageEntry);
    // This also bounds fileCount by the image's real size before the vectors below are sized from
    // it. With a 28-byte header and 16-byte entries, two files end the table at 60.
    if (tableEnd > size) return Fail(why, std::to_string(header.fileCount) + " files do not fit in the image");

    std::vector<Range> ranges;
    ranges.reserve(1 + std::size_t{header.fileCount} * 2);
    auto note = [&](std::uint32_t offset, std::uint32_t length, const char* what) {
        const Range r{offset, std::uint64_t{offset} + length, what};
        if (r.begin < tableEnd || r.end > size) return Fail(why, std::string(what) + " lies outside the image's data");
        // An empty range must still lie within the data area, but it covers no bytes and so takes
        // no part in the overlap test.
        if (length > 0) ranges.push_back(r);
        return true;
    };
    if (!note(header.scriptOffset, header.scriptSize, "the script")) return false;
    std::vector<PartnerImageEntry> entries(header.fileCount);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        std::memcpy(&entries[i], bytes + sizeof header + i * sizeof(PartnerImageEntry), sizeof(PartnerImageEntry));
        if (entries[i].nameSize == 0) return Fail(why, "file " + std::to_string(i) + " has no name");
        if (!note(entries[i].nameOffset, entries[i].nameSize, "a file's name") ||
            !note(entries[i].dataOffset, entries[i].dataSize, "a file's data"))
            return false;
    }
    // Once sorted by start, comparing neighbours is enough: if each range begins at or after the
    // end of the one before, no two can overlap. Ranges 100 to 120 and 120 to 130 pass; a start of
    // 119 fails.
    std::sort(ranges.begin(), ranges.end(), [](const Range& a, const Range& b) { return a.begin < b.begin; });
    for (std::size_t i = 1; i < ranges.size(); ++i) {
        if (ranges[i].begin < ranges[i - 1].end)
            return Fail(why, std::string(ranges[i].what) + " overlaps " + ranges[i - 1].what);
    }

    // Filled locally and moved out at the end, so a failure leaves *out as it was.
    PartnerImageContents contents;
    contents.script.assign(reinterpret_cast<const char*>(bytes) + header.scriptOffset, header.scriptSize);
    contents.files.reserve(entries.size());
    for (const PartnerImageEntry& e : entries) {
        PartnerImageFile file;
        file.name.assign(reinterpret_cast<const char*>(bytes) + e.nameOffset, e.nameSize);
        if (file.name.find('\0') != std::string::npos) return Fail(why, "a file's name holds a NUL");
        // File data is not copied, so the image must outlive the contents; the script and names
        // are copies.
        file.data = bytes + e.dataOffset;
        file.size = e.dataSize;
        contents.files.push_back(std::move(file));
    }
    if (out) *out = std::move(contents);
    return true;
}
