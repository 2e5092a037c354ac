// The co-branding library's registration: a checked image becomes the
// partner module; a damaged image, a missing library or one without the
// export leaves none, with one line on standard error.

#include "platform/win/partner_module.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/win/resources.h"
#include "tests/platform/base/partner_images.h"
#include "tests/platform/base/temp_folder.h"

namespace {

using namespace partner_images;

TEST(PartnerModule, ASoundImageBecomesThePartnerModule) {
    const std::vector<unsigned char> image = SoundImage();
    std::string why;
    ASSERT_TRUE(RegisterPartnerImage(image.data(), image.size(), &why)) << why;
    const HINSTANCE partner = GetPartnerModule();
    ASSERT_NE(partner, nullptr);
    EXPECT_NE(partner, GetModuleHandle(nullptr));
    EXPECT_NE(FindResource(partner, "\"DOT\"", RT_BITMAP), nullptr);
    EXPECT_EQ(FindResource(partner, "DOT", RT_BITMAP), nullptr) << "named with its quotes";

    // Let go: what was found in it answers nothing more.
    const HRSRC found = FindResource(partner, "\"DOT\"", RT_BITMAP);
    ASSERT_NE(LockResource(LoadResource(partner, found)), nullptr);
    EXPECT_FALSE(RegisterPartnerImage(nullptr, 0, nullptr));
    EXPECT_EQ(GetPartnerModule(), nullptr);
    EXPECT_EQ(LockResource(LoadResource(partner, found)), nullptr);
    EXPECT_EQ(FindResource(partner, "\"DOT\"", RT_BITMAP), nullptr);
}

TEST(PartnerModule, ADamagedImageLeavesNoPartnerModule) {
    for (const DamagedImage& d : DamagedImages()) {
        SCOPED_TRACE(d.why);
        const std::vector<unsigned char> sound = SoundImage();
        ASSERT_TRUE(RegisterPartnerImage(sound.data(), sound.size(), nullptr));
        std::string why;
        EXPECT_FALSE(RegisterPartnerImage(d.bytes.data(), d.bytes.size(), &why));
        EXPECT_FALSE(why.empty());
        EXPECT_EQ(GetPartnerModule(), nullptr) << "a bad image counts as missing";
    }
    // Sound as an image, but a script the resources cannot be made of.
    const unsigned char none[1] = {0};
    const std::vector<unsigned char> badScript =
        WritePartnerImage("BITMAP 5 \"missing.bmp\"\n", {PartnerImageInput{"other", none, 1}});
    std::string why;
    EXPECT_FALSE(RegisterPartnerImage(badScript.data(), badScript.size(), &why));
    EXPECT_NE(why.find("missing.bmp"), std::string::npos) << why;
    EXPECT_EQ(GetPartnerModule(), nullptr);
}

// Loads the library from a folder and answers what it wrote on standard error.
std::string LoadFrom(const std::string& folder, bool* loaded) {
    testing::internal::CaptureStderr();
    *loaded = LoadPartnerLibrary(folder);
    return testing::internal::GetCapturedStderr();
}

TEST(PartnerModule, WithoutAUsableLibraryTheProgramKeepsItsOwn) {
    TempFolder folder("mox-cobrand");
    // A library that answers no image: the loader's own test library.
    TempFolder other("mox-cobrand");
    std::filesystem::copy_file(PROBE_LIBRARY, other / kPartnerLibraryName);
    struct Case {
        std::string folder;
        const char* why;
    };
    const Case cases[] = {
        {folder.Path().string(), "no library in the folder"},
        {"relative/folder", "a folder not given whole is not searched"},
        {other.Path().string(), "a library without the export"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const std::vector<unsigned char> sound = SoundImage();
        ASSERT_TRUE(RegisterPartnerImage(sound.data(), sound.size(), nullptr));
        bool loaded = true;
        const std::string log = LoadFrom(c.folder, &loaded);
        EXPECT_FALSE(loaded);
        EXPECT_EQ(GetPartnerModule(), nullptr);
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        EXPECT_NE(log.find(kPartnerLibraryName), std::string::npos) << log;
    }
}

}  // namespace
