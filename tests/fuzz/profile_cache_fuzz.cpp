// The profile readers' kept parse of a file from arbitrary bytes. A file is
// kept only once its modification time lies a few seconds back, which a file
// written just now never does: here each text is written into one file in
// place (its inode stays), and its time is set back, to a time no write had
// before, so the readers keep it. The input holds two texts: the first is
// written and read twice (parsed, then kept), the second written over it and
// read again, then one key is written through the writer. Every read of every
// section and key must give what a fresh parse of the same text gives: a copy
// at a second path written just now, which is never kept.
//
// Input: 2 bytes, the first text's length (little-endian, cut to what
// follows); 1 byte, how the second text's time is set (0: set back one
// nanosecond after the first's, 1: one second after, else left at now); the
// texts.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/profile.h"
#include "tests/fuzz/scratch_file.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

// Overwrites the file's bytes through the same inode.
void WriteInPlace(const std::string& path, std::string_view text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    Check(fd >= 0);
    for (size_t done = 0; done < text.size();) {
        const ssize_t put = ::write(fd, text.data() + done, text.size() - done);
        Check(put > 0);
        done += static_cast<size_t>(put);
    }
    ::close(fd);
}

// Times well in the past, each later than the one before, so that no two
// texts of the run ever share one: ten years back leaves room for a second's
// step on every input of a long session.
timespec NextPastTime(long nanoseconds) {
    static timespec next = [] {
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME, &now);
        return timespec{now.tv_sec - 10L * 365 * 24 * 3600, 0};
    }();
    next.tv_nsec += nanoseconds % 1000000000;
    next.tv_sec += nanoseconds / 1000000000 + next.tv_nsec / 1000000000;
    next.tv_nsec %= 1000000000;
    return next;
}

void SetTime(const std::string& path, timespec time) {
    const timespec times[2] = {time, time};
    Check(::utimensat(AT_FDCWD, path.c_str(), times, 0) == 0);
}

// The section names a text may hold, found roughly: whatever sits between
// "[" and "]" on a line, and a few names of no section at all.
std::set<std::string> SectionNames(std::string_view text) {
    std::set<std::string> names{"", "Mox", "none"};
    for (size_t open = text.find('['); open != std::string_view::npos; open = text.find('[', open + 1)) {
        const size_t close = text.find_first_of("]\n", open);
        if (close != std::string_view::npos && text[close] == ']')
            names.emplace(text.substr(open + 1, close - open - 1));
    }
    return names;
}

// Every read of the kept file against the same read of the fresh copy.
void CheckReadsAgree(const std::string& kept, const std::string& fresh, std::string_view text) {
    for (const std::string& section : SectionNames(text)) {
        const std::vector<std::string> keys = GetPrivateProfileKeys(section, kept);
        Check(keys == GetPrivateProfileKeys(section, fresh));
        Check(GetPrivateProfileSection(section, kept) == GetPrivateProfileSection(section, fresh));
        for (const std::string& key : keys) {
            Check(GetPrivateProfileString(section, key, "-", kept) ==
                  GetPrivateProfileString(section, key, "-", fresh));
            Check(GetPrivateProfileInt(section, key, -7, kept) == GetPrivateProfileInt(section, key, -7, fresh));
        }
        const CProfileSnapshot snapshot(kept);
        Check(snapshot.GetKeys(section) == keys);
        Check(snapshot.GetString(section, "Path", "none", 8) ==
              GetPrivateProfileString(section, "Path", "none", fresh, 8));
    }
}

// Writes the text to both files, the kept one in place and set back in time
// (unless nanoseconds is negative), and checks every read twice.
void WriteAndCheck(const std::string& kept, const std::string& fresh, std::string_view text, long nanoseconds) {
    WriteInPlace(kept, text);
    if (nanoseconds >= 0) SetTime(kept, NextPastTime(nanoseconds));
    WriteInPlace(fresh, text);
    CheckReadsAgree(kept, fresh, text);
    CheckReadsAgree(kept, fresh, text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const FuzzScratchFile keptFile("profile_cache_kept.ini");
    static const FuzzScratchFile freshFile("profile_cache_fresh.ini");
    const std::string& kept = keptFile.Path();
    const std::string& fresh = freshFile.Path();
    if (size < 3) return 0;
    const std::string_view texts(reinterpret_cast<const char*>(data + 3), size - 3);
    const size_t firstLength = std::min<size_t>(data[0] | (data[1] << 8), texts.size());
    const long secondStep = data[2] == 0 ? 1 : data[2] == 1 ? 1000000000 : -1;

    WriteAndCheck(kept, fresh, texts.substr(0, firstLength), 1000);
    WriteAndCheck(kept, fresh, texts.substr(firstLength), secondStep);
    // The writer replaces the file; the new one is kept once set back too.
    if (WritePrivateProfileString("Mox", "Count", "12", kept)) {
        SetTime(kept, NextPastTime(1));
        Check(WritePrivateProfileString("Mox", "Count", "12", fresh));
        CheckReadsAgree(kept, fresh, std::string(texts) + "\n[Mox]\n");
    }
    return 0;
}
