/*
 * Checks CMd5 against known digests, then checks that its result depends only on the bytes and not
 * on how they are handed over. Update may be called several times before Finish, which returns the
 * digest and leaves the object ready for a new message. Digests are compared as hexadecimal text,
 * so a failure prints something readable.
 */
#include "platform/base/md5.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/platform/base/digest_hex.h"

namespace {

std::string Md5Hex(const std::string& bytes) {
    CMd5 md5;
    md5.Update(bytes.data(), bytes.size());
    return DigestHex(md5.Finish());
}

const std::string kEightyDigits = "12345678901234567890123456789012345678901234567890123456789012345678901234567890";

TEST(Md5, GivesTheKnownDigests) {
    // MD5 adds at least one padding byte and an 8-byte length, then fills up to a multiple of 64.
    // So 55 bytes make 55 + 1 + 8 = 64 and fit one block, while 56 make 65 and need a second; 119
    // and 120 are the same two cases one block later.
    struct Case {
        std::string bytes;
        const char* md5;
        const char* why;
    };
    // The first seven are RFC 1321's test suite; the lengths around a
    // 64-byte block and its 56-byte padding limit come from the system's
    // md5sum.
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e", "nothing"},
        {"a", "0cc175b9c0f1b6a831c399e269772661", "one byte"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72", "abc"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0", "message digest"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b", "the alphabet"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f",
         "62 bytes: the length goes into a second block"},
        {kEightyDigits, "57edf4a22be3c955ac49da2e2107b67a", "80 bytes, more than one block"},
        {std::string(55, 'x'), "04364420e25c512fd958a70738aa8f72", "55 bytes: padding and length fill one block"},
        {std::string(56, 'x'), "668a72d5ba17f08e62dabcafad6db14b", "56 bytes: the padding needs a second block"},
        {std::string(63, 'x'), "7dc2ca208106a2f703567bdff99d8981", "63 bytes"},
        {std::string(64, 'x'), "c1bb4f81d892b2d57947682aeb252456", "exactly one block"},
        {std::string(65, 'x'), "1bc932052302d074bdec39795fe00cf6", "one byte past a block"},
        {std::string(119, 'x'), "ab347a5f68c8a443cfcddc633f12c24f", "55 bytes into a second block"},
        {std::string(120, 'x'), "fb98667f98096de92620b64f46e1c5b5", "56 bytes into a second block"},
        {std::string(128, 'x'), "d69cb61a6ee87200676eb0d4b90edbcb", "two whole blocks"},
        {std::string(1000000, 'a'), "7707d6ae4e027c70eea2a935c2296f21", "a million bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(Md5Hex(c.bytes), c.md5);
    }
}

TEST(Md5, PiecesOfAnyLengthGiveTheDigestOfTheWhole) {
    // The 80 digits cut in three at every pair of places: pieces that end
    // inside a block, on its edge, or are empty.
    const std::string whole = kEightyDigits + kEightyDigits;
    const std::string expected = Md5Hex(whole);
    for (size_t first = 0; first <= whole.size(); ++first) {
        // Starting at first allows an empty middle piece. Steps of 7 save time and still reach
        // different places in the 64-byte block, as first moves on by one each round. With first
        // at 6 the last cut is 6 + 22 * 7 = 160, leaving an empty last piece.
        for (size_t second = first; second <= whole.size(); second += 7) {
            CMd5 md5;
            md5.Update(whole.data(), first);
            md5.Update(whole.data() + first, second - first);
            md5.Update(whole.data() + second, whole.size() - second);
            ASSERT_EQ(DigestHex(md5.Finish()), expected) << "cut at " << first << " and " << second;
        }
    }
}

TEST(Md5, StartsOverAfterFinishing) {
    CMd5 md5;
    md5.Update("abc", 3);
    md5.Finish();
    // If Finish left any state behind, this would not give the digest of "a" alone. The second
    // Finish below has no Update before it and must give the digest of nothing.
    md5.Update("a", 1);
    EXPECT_EQ(DigestHex(md5.Finish()), "0cc175b9c0f1b6a831c399e269772661");
    EXPECT_EQ(DigestHex(md5.Finish()), "d41d8cd98f00b204e9800998ecf8427e");
}

}  // namespace
