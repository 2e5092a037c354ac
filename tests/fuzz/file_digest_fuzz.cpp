// The program-file digest from arbitrary bytes, which stand both for the list
// "files.ini" (naming files beside it, or anything else) and for the stored
// digest "signatur.txt".

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "platform/base/file_digest.h"
#include "tests/fuzz/scratch_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const FuzzScratchFile list("files.ini");
    static const FuzzScratchFile stored("signatur.txt");
    static const FuzzScratchFile named("a");
    static const bool written = [] {
        std::ofstream(named.Path()) << "abc";
        return true;
    }();
    (void)written;
    list.Write(data, size);
    stored.Write(data, size);

    const std::string folder = FuzzScratchFolder();
    Md5Digest digest{};
    ComputeFileSetDigest(list.Path(), folder, digest);
    ReadStoredDigest(stored.Path(), digest);
    CheckFileSetDigest(list.Path(), folder, stored.Path());
    return 0;
}
