#pragma once
// The pages inside the notebook: the notebook's test set-up (the sample
// couple, a frame whose active view holds the notebook, the application's
// folder in a scratch folder) on the program's whole module, with the page
// classes linked so that the tables find them by name, and the display's
// palette and shared pictures as start-up makes them.

#include <filesystem>
#include <memory>
#include <string>

#include "pages/page_classes.h"
#include "shell/bitmap_table.h"
#include "shell/display_palette.h"
#include "tests/interview/notebook_fixture.h"
#include "tests/pages/program_module.h"
#include "tests/toolkit/controls/toolkit_test_support.h"

class PagesNotebookTest : public NotebookTest {
protected:
    void SetUp() override {
        NotebookTest::SetUp();
        LinkPageClasses();
        std::string error;
        static const HINSTANCE module = PagesProgramModule(&error);
        ASSERT_NE(module, nullptr) << error;
        SetProgramModule(module);
        AfxSetResourceHandle(module);
        SetAppDisplayPalette(&palette);
        bitmaps = std::make_unique<BitmapTable>();
        SetSharedBitmaps(bitmaps.get());
    }
    void TearDown() override {
        NotebookTest::TearDown();
        SetSharedBitmaps(nullptr);
        bitmaps.reset();
        SetAppDisplayPalette(nullptr);
    }
    // A picture file of the program's folder, from the shipped ones.
    void ShipPicture(const char* name) const {
        std::filesystem::copy_file(std::filesystem::path(MOX_RUNTIME_DIR) / name, folder / name,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // Dark pixels (text, the lines of a drawing) of the window's picture
    // over one of its controls.
    static int Dark(HWND window, int id) {
        return CountPixelsWhere(window, RectInWindow(window, ::GetDlgItem(window, id)),
                                [](COLORREF c) { return GetRValue(c) < 96 && GetGValue(c) < 96; });
    }

    DisplayPalette palette;
    std::unique_ptr<BitmapTable> bitmaps;
};
