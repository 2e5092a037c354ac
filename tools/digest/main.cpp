// digest <folder> <file>...
// Writes <folder>/files.ini naming the files (relative to the folder), one a
// line, and <folder>/signatur.txt holding their digest in the order the
// program's start-up check reads it.

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/base/file_digest.h"

namespace {

bool WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: digest <folder> <file>...\n");
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    std::string list;
    for (int i = 2; i < argc; ++i) list += std::string(argv[i]) + "\n";
    Md5Digest digest{};
    if (!WriteFile(folder + "files.ini", list) || !ComputeFileSetDigest(folder + "files.ini", folder, digest) ||
        !WriteFile(folder + "signatur.txt", FormatStoredDigest(digest))) {
        std::fprintf(stderr, "digest: cannot write the digest of the files in %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
