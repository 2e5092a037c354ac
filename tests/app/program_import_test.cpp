// A plan linked to the finance program's data file, with automatic update
// on, refreshes its investment values when the program opens it, through
// the connectivity library beside the program: the plan being opened, not
// the plan that was current.

#include <cstdlib>
#include <fstream>
#include <string>

#include "document/moxdoc.h"
#include "platform/base/user_config.h"
#include "platform/win/message_loop.h"
#include "shell/mox_app.h"
#include "shell/plan_template_doc.h"
#include "tests/app/program_fixture.h"

namespace program_import_test {

class ProgramImport : public ProgramTest {
protected:
    // The couple's plan linked to the data file, three holdings keyed.
    void WritePlan(const fs::path& path, const std::string& dataFile, bool autoUpdate) {
        CMoxDoc plan;
        ASSERT_TRUE(plan.OnOpenDocument((fs::path(MOX_RUNTIME_DIR) / "sample_couple.bvp").string()));
        const char* keys[] = {"Joint Brokerage:Canada Bond 2030", "Spousal RRSP:Maple Bank", "Old Account:Gone"};
        for (int i = 0; i < 3; ++i) plan.GetInvestmentList().GetInvestment(i)->SetImportKey(keys[i]);
        plan.GetSettings().SetLinkedDataFile(dataFile);
        plan.GetSettings().SetAutoUpdateInvestments(autoUpdate);
        ASSERT_TRUE(plan.OnSaveDocument(path.string()));
    }
};

TEST_F(ProgramImport, OpeningAPlanRefreshesItsOwnInvestments) {
    const fs::path data = folder / "tconnect.txt";
    fs::copy_file(fs::path(MOX_SOURCE_DIR) / "tests/stubs/tconnect/household.txt", data);
    const fs::path dataFile = documents / "Household.tdb";
    std::ofstream(dataFile) << "";
    std::ofstream(folder / "tovanta") << "";
    setenv("MOX_TCONNECT_DATA", data.c_str(), 1);
    ASSERT_TRUE(Start());
    fs::create_directories(UserConfigFolder());
    std::ofstream(UserConfigFolder() + "/tovanta.ini")
        << "[Tovanta]\nExePath=" << (folder / "tovanta").string() << "\n";
    // A plan with the same keys but without automatic update is open and
    // current when the other opens.
    const fs::path other = documents / "Other.bvp";
    const fs::path couple = documents / "Couple.bvp";
    WritePlan(other, dataFile.string(), false);
    WritePlan(couple, dataFile.string(), true);
    CPlanTemplateDoc* current = app->OpenDocumentFile(other.string());
    PumpMessages();
    ASSERT_NE(current, nullptr);
    const double currentValue = current->GetPlan().GetInvestmentList().GetInvestment(0)->GetValue().Get();
    ASSERT_NE(currentValue, 10250.0);

    CPlanTemplateDoc* opened = app->OpenDocumentFile(couple.string());
    PumpMessages();
    unsetenv("MOX_TCONNECT_DATA");
    ASSERT_NE(opened, nullptr);
    ASSERT_NE(opened, current);
    const CInvestmentA& holdings = opened->GetPlan().GetInvestmentList();
    EXPECT_EQ(holdings.GetInvestment(0)->GetValue(), 10250.0);
    EXPECT_EQ(holdings.GetInvestment(1)->GetValue(), 5230.5);
    EXPECT_TRUE(opened->GetPlan().GetChanges().GetModified());
    int notUpdated = 0;
    for (const MessageBoxRequest& box : boxes) notUpdated += box.text.find("\tOld Account:Gone\n") != std::string::npos;
    EXPECT_EQ(notUpdated, 1);
    EXPECT_EQ(current->GetPlan().GetInvestmentList().GetInvestment(0)->GetValue().Get(), currentValue)
        << "the plan that was current stays as it was";
    EXPECT_FALSE(current->GetPlan().GetChanges().GetModified());
    EXPECT_EQ(app->GetProgress(), nullptr) << "the panel closed";
}

}  // namespace program_import_test
