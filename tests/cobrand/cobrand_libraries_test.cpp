// The built co-branding libraries as files: each exports its one function,
// needs no library of ours, and answers a sound image with the resources of
// its edition.

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/base/partner_image.h"
#include "platform/base/shared_library.h"
#include "tests/cobrand/partner_edition.h"
#include "tests/stubs/exported_symbols.h"

namespace {

// The libraries a shared library names in its dynamic section.
std::vector<std::string> NeededLibraries(const std::string& library) {
    // Runs readelf -d on the library and keeps the bracketed name of each NEEDED entry, in the
    // order listed.
    std::vector<std::string> needed;
    // "0x... (NEEDED)  Shared library: [libc.so.6]"
    for (const std::string& text : CommandOutputLines("'" + std::string(MOX_READELF) + "' -d '" + library + "'")) {
        const auto open = text.find('['), close = text.find(']');
        // Other entries, such as the library's own soname, also carry a bracketed name, so the
        // brackets alone are not enough. The sample line above gives libc.so.6.
        if (text.find("(NEEDED)") != std::string::npos && open != std::string::npos && close > open)
            needed.push_back(text.substr(open + 1, close - open - 1));
    }
    return needed;
}

// The system's and the compiler's run-time libraries, the sanitizers' among them.
bool IsSystemLibrary(const std::string& name) {
    for (const char* prefix : {"libc.so", "libm.so", "libstdc++.so", "libgcc_s.so", "libasan.so", "libubsan.so",
                               "ld-linux", "libdl.so", "libpthread.so"}) {
        // rfind from position 0 matches only at the start, so version endings pass: libc.so.6
        // begins with libc.so, while libcobrand.so does not.
        if (name.rfind(prefix, 0) == 0) return true;
    }
    return false;
}

// Opens the library, calls its export and unpacks the image it answers. Failures are recorded with
// EXPECT, since ASSERT cannot be used in a function that returns a value; without the export the
// contents come back empty.
PartnerImageContents ImageOf(const char* library) {
    CSharedLibrary opened;
    PartnerImageContents contents;
    EXPECT_TRUE(opened.Open(library)) << opened.Error();
    const auto answer = opened.ResolveFunction<GetPartnerInstHdlFn>("GetPartnerInstHdl");
    EXPECT_NE(answer, nullptr) << opened.Error();
    if (!answer) return contents;
    const PartnerImageRef* image = answer();
    std::string why;
    // A null image fails here before its fields are read, and the reason is then blank.
    EXPECT_TRUE(image && CheckPartnerImage(image->bytes, image->size, &contents, &why)) << why;
    return contents;
}

TEST(CobrandLibraries, ExportTheirOneFunctionAndNeedNothingOfOurs) {
    for (const char* library : {kDeliveredLibrary, kTestEditionLibrary}) {
        SCOPED_TRACE(library);
        // Comparing whole sets fails on an extra export as well as on a missing one.
        EXPECT_EQ(ExportedSymbols(MOX_NM, library), std::set<std::string>{"GetPartnerInstHdl"});
        const std::vector<std::string> needed = NeededLibraries(library);
        // Without this check an empty list, as from a readelf that gave no output, would pass the
        // loop below untested.
        EXPECT_FALSE(needed.empty());
        for (const std::string& name : needed) EXPECT_TRUE(IsSystemLibrary(name)) << name;
    }
}

TEST(CobrandLibraries, TheDeliveredEditionHoldsTheProductIconOnly) {
    const PartnerImageContents delivered = ImageOf(kDeliveredLibrary);
    std::istringstream lines(delivered.script);
    std::vector<std::string> statements;
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line.rfind("//", 0) != 0) statements.push_back(line);
    // With blank and comment lines dropped, the script must be exactly this one statement, so any
    // added resource fails the test.
    EXPECT_EQ(statements, std::vector<std::string>{"ICON 101 \"cobrand_icon.bmp\""});
    // Stops the test here on a wrong count, because the next line reads the first file.
    ASSERT_EQ(delivered.files.size(), 1u);
    EXPECT_EQ(delivered.files[0].name, "cobrand_icon.bmp");

    const PartnerImageContents edition = ImageOf(kTestEditionLibrary);
    // The searched text includes a backslash and a quote on each side, as the script spells these
    // names, so a longer name that merely contains one of them does not match.
    for (const char* name : {"\\\"LegalDisclaimer\\\"", "\\\"PartnerOpen\\\"", "\\\"PartnerPressed\\\"",
                             "\\\"PartnerCloth\\\"", "\\\"ExpertBtn\\\"", "\\\"IDB_FI_INV_PO\\\""})
        EXPECT_NE(edition.script.find(name), std::string::npos) << name;
}

}  // namespace
