#pragma once
// The print tests' program: the sample family's plan opened, and the user
// of the print dialog.

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "platform/win/print_dialog.h"
#include "tests/app/program_fixture.h"

class ProgramPrint : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        const fs::path plan = documents / "Family.bvp";
        fs::copy_file(fs::path(MOX_RUNTIME_DIR) / "sample_family.bvp", plan);
        ASSERT_TRUE(Start(plan.string()));
        ASSERT_EQ(Plans().size(), 1u);
    }
    // The user of the dialog: the file (none: Cancel) and the pages.
    void PrintTo(const fs::path& pdf, std::optional<std::pair<int, int>> pages = std::nullopt) {
        answerPrint = [pdf, pages](const PrintDialogOffer&) {
            PrintDialogChoice choice = pdf.empty() ? PrintDialogChoice{} : PrintToFileChoice(pdf.string());
            choice.pages = pages;
            return choice;
        };
    }
    static int Pages(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\f')); }

    fs::path pdf = folder / "printed.pdf";
};
