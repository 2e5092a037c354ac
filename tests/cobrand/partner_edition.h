#pragma once
// A co-branding library laid beside the program under its delivered name
// and loaded as start-up loads it; the partner module is let go when the
// object ends, so the next test starts without one.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/win/partner_module.h"

// The delivered library and the tests' partner edition, as built.
inline constexpr const char* kDeliveredLibrary = MOX_COBRAND_LIBRARY;
inline constexpr const char* kTestEditionLibrary = MOX_COBRAND_TEST_LIBRARY;

class CPartnerEdition {
public:
    // Lays `library` (one of the two above) in a new folder below `folder`:
    // the system keeps a library loaded by its path, and the program never
    // lets one go, so each edition needs a path of its own.
    CPartnerEdition(const std::filesystem::path& folder, const char* library) {
        static int made = 0;
        const std::filesystem::path own = std::filesystem::absolute(folder / ("edition" + std::to_string(++made)));
        std::filesystem::create_directories(own);
        std::filesystem::copy_file(library, own / kPartnerLibraryName);
        EXPECT_TRUE(LoadPartnerLibrary(own.string()));
    }
    ~CPartnerEdition() { RegisterPartnerImage(nullptr, 0, nullptr); }
    CPartnerEdition(const CPartnerEdition&) = delete;
    CPartnerEdition& operator=(const CPartnerEdition&) = delete;
};
