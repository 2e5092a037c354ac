// The program-file digest from arbitrary bytes, which stand both for the list
// "files.ini" and for the stored digest "signatur.txt". The list's folder
// holds a plain file "a" ("abc"), a folder "sub" and a named pipe "pipe" that
// no one writes: naming the pipe must fail at once, not wait for a writer.

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/base/file_digest.h"
#include "tests/fuzz/scratch_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const FuzzScratchFile list("files.ini");
    static const FuzzScratchFile stored("signatur.txt");
    static const FuzzScratchDir folder("digest");
    static const bool made = [] {
        std::ofstream(folder / "a") << "abc";
        std::error_code error;
        std::filesystem::create_directory(folder / "sub", error);
        ::mkfifo((folder / "pipe").c_str(), 0600);
        return true;
    }();
    (void)made;
    list.Write(data, size);
    stored.Write(data, size);

    Md5Digest digest{};
    ComputeFileSetDigest(list.Path(), folder.Path(), digest);
    ReadStoredDigest(stored.Path(), digest);
    CheckFileSetDigest(list.Path(), folder.Path(), stored.Path());
    return 0;
}
