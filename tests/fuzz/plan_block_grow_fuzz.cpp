// Whole plan files with unknown bytes in one block, as a newer program
// writes fields this one does not know: a plan that loads is saved, one of
// its blocks gets up to three archive buffers of unknown bytes before its
// end marker, and its length and the lengths of every block around it grow
// by as much. The reader must skip them, within the buffer or past it, and
// read the plan exactly as it reads the plan without them: both save the
// same bytes.
//
// Input: 2 bytes, which block grows (little-endian, counted over the blocks
// in file order); 3 bytes, how many unknown bytes (little-endian, below
// three buffers), copies of the plan's own bytes; the plan file.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/archive_block.h"
#include "core/little_endian.h"
#include "core/plan_archive.h"
#include "document/moxdoc.h"
#include "platform/base/file.h"
#include "tests/fuzz/fuzz_plan_document.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr size_t kHeaderBytes = 5;
constexpr size_t kMostUnknown = 3 * CPlanArchive::kBufferSize;

void Check(bool ok) {
    if (!ok) std::abort();
}

struct Block {
    size_t start;
    uint32_t length;
};

// The plan's bytes as a save writes them, and how many blocks it wrote.
Bytes SaveCountingBlocks(CMoxDoc& doc, uint32_t& blocks) {
    CMemFile file;
    CPlanArchive ar(&file, CArchive::store);
    doc.GetPlanFile().Serialize(ar);
    ar.Close();
    blocks = ar.GetBlockCount();
    return file.Bytes();
}

// Every place the bytes hold a whole block frame: start marker, a length
// that stays within the bytes, the format, and the end marker where the
// length puts it. The saved blocks are all among them; a name's text may
// look like one as well.
std::vector<Block> FindBlocks(const Bytes& bytes) {
    std::vector<Block> blocks;
    for (size_t at = 0; at + CArchiveBlock::kFrameBytes <= bytes.size(); ++at) {
        if (ReadLittleEndian16(&bytes[at]) != CArchiveBlock::kStartMarker) continue;
        const uint32_t length = ReadLittleEndian32(&bytes[at + 2]);
        if (length < CArchiveBlock::kFrameBytes || length > bytes.size() - at) continue;
        if (bytes[at + 6] != CArchiveBlock::kFormat) continue;
        if (ReadLittleEndian16(&bytes[at + length - 2]) != CArchiveBlock::kEndMarker) continue;
        blocks.push_back({at, length});
    }
    return blocks;
}

// The bytes with count unknown bytes before the chosen block's end marker,
// and the lengths of that block and of every block around it grown to match.
Bytes Grow(const Bytes& saved, const std::vector<Block>& blocks, const Block& chosen, size_t count) {
    const size_t at = chosen.start + chosen.length - 2;
    Bytes grown(saved.begin(), saved.begin() + static_cast<std::ptrdiff_t>(at));
    for (size_t i = 0; i < count; ++i) grown.push_back(saved[i % saved.size()]);
    grown.insert(grown.end(), saved.begin() + static_cast<std::ptrdiff_t>(at), saved.end());
    for (const Block& block : blocks) {
        if (block.start >= at || at >= block.start + block.length) continue;
        const uint32_t length = static_cast<uint32_t>(block.length + count);
        for (size_t i = 0; i < 4; ++i) grown[block.start + 2 + i] = static_cast<uint8_t>(length >> (8 * i));
    }
    return grown;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < kHeaderBytes) return 0;
    const FuzzPlanScope scope;
    CMoxDoc doc;
    if (!FuzzPlanScope::Load(doc, data + kHeaderBytes, size - kHeaderBytes)) return 0;
    uint32_t written = 0;
    const Bytes saved = SaveCountingBlocks(doc, written);
    const std::vector<Block> blocks = FindBlocks(saved);
    // More frames than blocks written: a text holds one, and growing it
    // would change the text rather than add unknown bytes.
    if (blocks.size() != written || blocks.empty()) return 0;
    const Block& chosen = blocks[(data[0] | data[1] << 8) % blocks.size()];
    const size_t count = (data[2] | data[3] << 8 | data[4] << 16) % kMostUnknown;
    const Bytes grown = Grow(saved, blocks, chosen, count);

    CMoxDoc plain;
    Check(FuzzPlanScope::Load(plain, saved.data(), saved.size()));
    CMoxDoc skipping;
    Check(FuzzPlanScope::Load(skipping, grown.data(), grown.size()));
    Check(FuzzPlanScope::Saved(skipping) == FuzzPlanScope::Saved(plain));
    return 0;
}
