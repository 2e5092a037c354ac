/*
 * Tracks block nesting and logical positions for plan files, and overwrites earlier bytes whether
 * they sit in the buffer, in the file or across both.
 */
#include "core/plan_archive.h"

#include "platform/base/file.h"

CPlanArchive::CPlanArchive(CFile* file, Mode mode) : CArchive(file, mode, kBufferSize) {}

uint64_t CPlanArchive::GetPosition() const { return LogicalPosition(); }

uint64_t CPlanArchive::BeginBlock(const char*, uint16_t) {
    ++m_blockCount;
    ++m_depth;
    return GetPosition();
}

void CPlanArchive::EndBlock() {
    // An unmatched call leaves the depth at 0 instead of wrapping the unsigned counter.
    if (m_depth > 0) --m_depth;
}

void CPlanArchive::WriteAt(uint64_t position, const void* bytes, size_t n) {
    if (PatchBuffered(position, bytes, n)) return;
    const auto* in = static_cast<const uint8_t*>(bytes);
    // The buffer holds what belongs from the file's position on.
    const uint64_t bufferStart = GetFile()->GetPosition();
    size_t inFile = n;
    // The range straddles the buffer's start: with position 90, n 20 and the buffer from 100, ten
    // bytes go to the file and ten are patched in memory.
    if (position < bufferStart && bufferStart - position < n) {
        inFile = static_cast<size_t>(bufferStart - position);
        if (!PatchBuffered(bufferStart, in + inFile, n - inFile)) {
            // Past what was written: the file takes it all.
            Flush();
            inFile = n;
        }
    } else if (position >= bufferStart) {
        Flush();
    }
    GetFile()->WriteAt(position, in, inFile);
}

void CPlanArchive::SeekTo(uint64_t position) { ContinueReadingAt(position); }

void WriteTimeValue(CArchive& ar, int32_t time) { ar << time; }

int32_t ReadTimeValue(CArchive& ar) {
    int32_t time = 0;
    ar >> time;
    return time;
}
