// The outside settings read from profile files: the partner file's name,
// switches, replacement pairs and web links, and the finance program's
// installed test, each with the file, the section or the key missing.

#include "shell/model/outside_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/platform/base/temp_folder.h"
#include "tests/shell/model/fake_outside_settings.h"
#include "tests/shell/model/shell_fixtures.h"

namespace {

// Each test writes the profiles it needs into its own temporary folder and passes both paths to
// CProfileOutsideSettings, so a profile left unwritten stands for one that is not installed.
class OutsideSettings : public ShellModelTest {
protected:
    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = folder / name;
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the path is handed back. An existing file of that name is replaced.
        std::ofstream(path) << text;
        return path;
    }
    TempFolder folder;
};

TEST_F(OutsideSettings, WithoutPartnerFileEveryLookupFails) {
    // Neither path has been written. Text lookups then answer empty, numbers 0 and questions
    // false.
    const CProfileOutsideSettings settings(folder / "partner.ini", folder / "tovanta.ini");
    EXPECT_EQ(settings.GetPartnerName(), "");
    EXPECT_EQ(settings.GetPartnerSwitch("EnableMMExpert"), 0);
    EXPECT_EQ(settings.GetPartnerInfoText("LegalDisclaimer"), "");
    EXPECT_TRUE(settings.GetReplacementPairs().empty());
    EXPECT_EQ(settings.GetOnlineMenuValue("MenuItem0"), "");
    EXPECT_EQ(settings.GetPartnerFrontierPortCount(), 0);
    EXPECT_FALSE(settings.DeclaresWebLinks());
    // A failed lookup must leave the caller's text alone. The same variable goes through two
    // lookups and is compared at the end, so a write by either would show.
    std::string text = "kept";
    EXPECT_FALSE(settings.GetPartnerString(3135, 0, &text));
    EXPECT_FALSE(settings.IsPartnerHidden(3135, 1));
    PartnerPlacement placement;
    EXPECT_FALSE(settings.GetPartnerControlPlacement(3135, 1, &placement));
    EXPECT_FALSE(settings.GetPartnerInfoResource("LegalDisclaimer", &text));
    EXPECT_EQ(text, "kept");
}

TEST_F(OutsideSettings, PartnerFileKeys) {
    // The section with the replacement strings is found through the Partner value: "Acme" leads to
    // "[Acme Replacement Strings]".
    const std::string partner = Write("partner.ini",
                                      "[Partner Info]\n"
                                      "Partner=Acme\n"
                                      "EnableMMExpert=1\n"
                                      "VendorTypeBit=107\n"
                                      "LegalDisclaimer=ACME_LEGAL\n"
                                      "[Acme Replacement Strings]\n"
                                      "NumStrings=5\n"
                                      "FindReplace1=PRODUCTNAME,Acme Planner\n"
                                      "FindReplace2=EXPERTNAME,\n"
                                      "FindReplace3=,\n"
                                      "FindReplace4=\"A, B\",C\n"
                                      "FindReplace5=,replaces nothing\n"
                                      "[Online Menu]\n"
                                      "MenuItem0=Separator\n"
                                      "[Efficient Frontier: Partner International]\n"
                                      "NumPorts=3\n");
    const CProfileOutsideSettings settings(partner, folder / "tovanta.ini");
    EXPECT_EQ(settings.GetPartnerName(), "Acme");
    EXPECT_EQ(settings.GetPartnerSwitch("enablemmexpert"), 1) << "keys compare without case";
    EXPECT_EQ(settings.GetPartnerSwitch("VendorTypeBit"), 107);
    EXPECT_EQ(settings.GetPartnerSwitch("AllowEFAllocToggle"), 0);
    EXPECT_EQ(settings.GetPartnerInfoText("LegalDisclaimer"), "ACME_LEGAL");
    EXPECT_EQ(settings.GetOnlineMenuValue("MenuItem0"), "Separator");
    EXPECT_EQ(settings.GetPartnerFrontierPortCount(), 3);
    const std::vector<ReplacementPair> pairs = settings.GetReplacementPairs();
    // Of the five pairs, numbers 3 and 5 have an empty find text. Numbers 1, 2 and 4 remain and
    // close up, so pairs[2] is FindReplace4.
    ASSERT_EQ(pairs.size(), 3u) << "pairs without a find text are skipped";
    EXPECT_EQ(pairs[0].find, "PRODUCTNAME");
    EXPECT_EQ(pairs[0].replacement, "Acme Planner");
    EXPECT_EQ(pairs[1].find, "EXPERTNAME");
    EXPECT_EQ(pairs[1].replacement, "") << "a find text alone is kept";
    EXPECT_EQ(pairs[2].find, "A, B") << "a comma between quotes";
    EXPECT_EQ(pairs[2].replacement, "C");
}

TEST_F(OutsideSettings, WebLinksFromTheFirstPageCount) {
    struct Case {
        const char* line;
        bool declared;
    };
    // The leading number decides, so "2,x" counts as 2. Zero, an empty value and a missing key all
    // mean no links, and a count for page 2 alone does not help.
    const Case cases[] = {
        {"Page1NumLinks=2,x\n", true}, {"Page1NumLinks=1\n", true},  {"Page1NumLinks=0\n", false},
        {"Page1NumLinks=\n", false},   {"Page2NumLinks=3\n", false}, {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Each case overwrites the same file and makes new settings, so no answer carries over
        // from the case before.
        const CProfileOutsideSettings settings(Write("partner.ini", std::string("[Web Links]\n") + c.line),
                                               folder / "tovanta.ini");
        EXPECT_EQ(settings.DeclaresWebLinks(), c.declared);
    }
}

TEST_F(OutsideSettings, WebLinksFlagIsSetOnlyWhenAsked) {
    // Constructing the fake installs it, so the flag set on the object is seen through
    // GetOutsideSettings. Its destructor puts the previous settings back.
    CFakeOutsideSettings fake;
    EXPECT_FALSE(GetOutsideSettings().GetWebLinksFlag());
    fake.SetWebLinksFlag(true);
    EXPECT_TRUE(GetOutsideSettings().GetWebLinksFlag()) << "the installed settings answer";
}

TEST_F(OutsideSettings, FinanceProgramInstalled) {
    struct Case {
        const char* profile;
        bool installed;
        const char* why;
    };
    // A path starting with 99999 means not installed, and a missing key or section counts the
    // same. So 999990 fails on its first five characters, while 9999 is too short to match and
    // passes as a path. An empty path differs from the marker too and therefore counts as
    // installed.
    const Case cases[] = {
        {"[Tovanta]\nExePath=99999\n", false, "the default written out"},
        {"[Tovanta]\nExeDir=C:\\Tovanta\n", false, "no key"},
        {"[Other]\nExePath=/opt/tovanta/tovanta\n", false, "no section"},
        {"[Tovanta]\nExePath=\n", true, "an empty path"},
        {"[Tovanta]\nExePath=/opt/tovanta/tovanta\n", true, "a path"},
        {"[Tovanta]\nExePath=999990\n", false, "only five characters are compared"},
        {"[Tovanta]\nExePath=9999\n", true, "four nines"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const CProfileOutsideSettings settings(folder / "partner.ini", Write("tovanta.ini", c.profile));
        EXPECT_EQ(settings.IsFinanceProgramInstalled(), c.installed);
    }
}

TEST_F(OutsideSettings, MissingOrUnreadableFinanceProfileIsNotInstalled) {
    EXPECT_FALSE(CProfileOutsideSettings(folder / "partner.ini", folder / "none.ini").IsFinanceProgramInstalled());
    const std::string notAFile = folder / "tovanta.ini";
    // A directory under the profile's name exists but cannot be read as a file, which must give
    // the same answer as no file at all.
    std::filesystem::create_directory(notAFile);
    EXPECT_FALSE(CProfileOutsideSettings(folder / "partner.ini", notAFile).IsFinanceProgramInstalled());
    EXPECT_FALSE(CProfileOutsideSettings(folder / "partner.ini", "").IsFinanceProgramInstalled());
}

TEST_F(OutsideSettings, FinanceProgramPathAndVersionReadWhole) {
    // The slash and 254 letters make exactly 255 characters, the longest path returned. The x
    // added in the profile is the 256th and must be cut; the version is cut in the same way, from
    // 40 characters to 31.
    const std::string path = "/" + std::string(254, 'p');
    const std::string profile =
        Write("tovanta.ini", "[Tovanta]\nExePath=" + path + "x\nVersion=" + std::string(40, '5') + "\n");
    const CProfileOutsideSettings settings(folder / "partner.ini", profile);
    EXPECT_EQ(settings.GetFinanceProgramPath(), path) << "255 characters, the rest cut";
    EXPECT_EQ(settings.GetFinanceProgramVersion(), std::string(31, '5'));
    // The long path begins "/pppp", which differs from the marker, so its length has no effect on
    // this test.
    EXPECT_TRUE(settings.IsFinanceProgramInstalled()) << "as before";
    const CProfileOutsideSettings missing(folder / "partner.ini", folder / "none.ini");
    EXPECT_EQ(missing.GetFinanceProgramPath(), "");
    EXPECT_EQ(missing.GetFinanceProgramVersion(), "");
    EXPECT_EQ(CNoOutsideSettings().GetFinanceProgramPath(), "");
}

TEST(OutsideSettingsInstalled, NoneAnswersAbsent) {
    // Installing returns the settings that were there before, so null shows both that earlier
    // tests put theirs back and that nothing is installed now. The plain TEST uses no fixture that
    // could install any. GetOutsideSettings still returns an object, whose answers are all
    // "absent".
    ASSERT_EQ(InstallOutsideSettings(nullptr), nullptr);
    EXPECT_EQ(GetOutsideSettings().GetPartnerName(), "");
    EXPECT_FALSE(GetOutsideSettings().IsFinanceProgramInstalled());
    EXPECT_FALSE(GetOutsideSettings().GetWebLinksFlag());
}

TEST_F(OutsideSettings, VendorKindSetFromThePartnersBit) {
    // The partner's bit is used only when a partner is named and the bit is a known one other than
    // 0; each remaining case falls back to 104.
    const struct {
        const char* partnerInfo;
        int bit;
    } cases[] = {
        {"", 104},                                   // no partner
        {"Partner=Acme\n", 104},                     // no bit
        {"Partner=Acme\nVendorTypeBit=0\n", 104},    // bit 0 means none
        {"Partner=Acme\nVendorTypeBit=107\n", 107},  // the partner's bit
        {"Partner=Acme\nVendorTypeBit=500\n", 104},  // no such bit
        {"VendorTypeBit=107\n", 104},                // no partner named
    };
    for (const auto& c : cases) {
        const CProfileOutsideSettings settings(Write("partner.ini", std::string("[Partner Info]\n") + c.partnerInfo),
                                               folder / "tovanta.ini");
        // Compares the whole set, so a result holding both 104 and the partner's bit would fail.
        EXPECT_EQ(settings.VendorKindSetFromPartner(), CFlagSet::Of({c.bit})) << c.partnerInfo;
    }
}

}  // namespace

namespace outside_settings_test {

// The count is the partner's to write: a count no loop should run to reads
// only the pairs the section holds, in the order of their numbers.
TEST(OutsideSettingsPairs, AHugeCountReadsOnlyThePairsThere) {
    const TempFolder folder;
    const std::string partner = folder / "partner.ini";
    // The count does not fit in 32 bits. Number 12 stands before number 1 to show that the result
    // follows the numbers and not the lines. The padded 007 is not taken as 7, and 4294967297,
    // which is 2^32 + 1, must not wrap round to 1.
    std::ofstream(partner) << "[Partner Info]\nPartner=Acme\n[Acme Replacement Strings]\nNumStrings=99999999999\n"
                              "FindReplace12=C,3\nfindreplace1=A,1\nFindReplace007=B,2\nFindReplace4294967297=D,4\n";
    // This test has no fixture, so it loads the program's strings itself.
    ASSERT_TRUE(ProgramStringTable().Load(kRuntimeFolder + "/moxres.rdb"));
    const std::vector<ReplacementPair> pairs = CProfileOutsideSettings(partner, "").GetReplacementPairs();
    // Cleared before the checks, because a failing ASSERT returns at once and would leave the
    // shared table loaded for later tests.
    ProgramStringTable().Clear();
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0].find, "A");
    // FindReplace12 comes second, directly after number 1; the gap between them leaves no empty
    // pairs.
    EXPECT_EQ(pairs[1].find, "C");
}

}  // namespace outside_settings_test
