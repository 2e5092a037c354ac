/*
 * Checks that CheckPartnerImage reads back the script and files that WritePartnerImage packed, and
 * that it rejects damaged images with a reason. The damaged ones come from partner_images.h, each
 * made by one change to a sound image.
 */
#include "platform/base/partner_image.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/base/partner_images.h"

namespace {

using namespace partner_images;

TEST(PartnerImage, ReadsBackWhatWasWritten) {
    // C++ has no arrays of length zero, so an empty file is given as a valid pointer with size 0.
    const unsigned char empty[1] = {0};
    const std::vector<unsigned char> image = WritePartnerImage(
        "ICON 101 \"a.bmp\"\n", {PartnerImageInput{"a.bmp", kDot, sizeof kDot}, PartnerImageInput{"b", empty, 0}});
    PartnerImageContents contents;
    std::string why;
    ASSERT_TRUE(CheckPartnerImage(image.data(), image.size(), &contents, &why)) << why;
    EXPECT_EQ(contents.script, "ICON 101 \"a.bmp\"\n");
    ASSERT_EQ(contents.files.size(), 2u);
    EXPECT_EQ(contents.files[0].name, "a.bmp");
    ASSERT_EQ(contents.files[0].size, sizeof kDot);
    EXPECT_EQ(std::vector<unsigned char>(contents.files[0].data, contents.files[0].data + contents.files[0].size),
              std::vector<unsigned char>(kDot, kDot + sizeof kDot));
    EXPECT_EQ(contents.files[1].name, "b");
    EXPECT_EQ(contents.files[1].size, 0u) << "an empty file is a file";
}

TEST(PartnerImage, RefusesDamagedImages) {
    for (const DamagedImage& d : DamagedImages()) {
        SCOPED_TRACE(d.why);
        PartnerImageContents contents;
        // A marker text: a check that filled in the contents before it had found the damage would
        // overwrite it.
        contents.script = "untouched";
        std::string why;
        EXPECT_FALSE(CheckPartnerImage(d.bytes.data(), d.bytes.size(), &contents, &why));
        EXPECT_FALSE(why.empty());
        EXPECT_EQ(contents.script, "untouched") << "nothing handed out";
    }
    std::string why;
    EXPECT_FALSE(CheckPartnerImage(nullptr, 0, nullptr, &why)) << "no image at all";
}

}  // namespace
