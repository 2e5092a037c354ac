#pragma once
// The import dialogs as the program installs them (CImportDialogs), over
// the connectivity library beside the tests serving a copy of the sample
// finance data, the plan linked to an existing data file, the finance
// program installed, the program's module with the import's templates, the
// model's messages recorded. A modal dialog is driven once it shows: keys
// and clicks to its controls, the bar's requests, its picture saved.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/moxdoc.h"
#include "import/import_dialogs.h"
#include "import/import_dlg.h"
#include "import/import_resources.h"
#include "interview/detail_bar.h"
#include "interview/interview_resources.h"
#include "pages/pages_resources.h"
#include "platform/win/host_window.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "platform/win/resources.h"
#include "shell/shell_resources.h"
#include "tests/shell/model/fake_outside_settings.h"
#include "tests/shell/model/shell_fixtures.h"
#include "tests/support/when_shown.h"
#include "tests/toolkit/controls/toolkit_test_support.h"
#include "toolkit/controls/multi_col_list_box.h"
#include "toolkit/controls/toolkit_resources.h"

// The program's module with the import's templates joined.
inline HINSTANCE ImportProgramModule(std::string* error) {
    std::vector<EmbeddedFile> files = ShellResourceFiles();
    for (const auto* more :
         {&InterviewResourceFiles(), &PagesResourceFiles(), &ImportResourceFiles(), &ToolkitResourceFiles()})
        files.insert(files.end(), more->begin(), more->end());
    const std::string script = ShellResourceScript() + InterviewResourceScript() + PagesResourceScript() +
                               ImportResourceScript() + ToolkitResourceScript();
    return CreateResourceModule("mox", script, files, error);
}

template <typename Base>
class ImportDialogTest : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        std::string error;
        static const HINSTANCE module = ImportProgramModule(&error);
        ASSERT_NE(module, nullptr) << error;
        SetProgramModule(module);
        AfxSetResourceHandle(module);
        const std::filesystem::path data = this->folder / "tconnect.txt";
        std::filesystem::copy_file(MOX_TCONNECT_SAMPLE, data, std::filesystem::copy_options::overwrite_existing);
        setenv("MOX_TCONNECT_DATA", data.c_str(), 1);
        dataFile = (this->folder / "Household.tdb").string();
        std::ofstream(dataFile) << "";
        this->doc.GetSettings().SetLinkedDataFile(dataFile);
        settings = std::make_unique<CFakeOutsideSettings>();
        settings->financeInstalled = true;
        messages = std::make_unique<RecordingMessages>();
        dialogs = std::make_unique<CImportDialogs>();
    }
    void TearDown() override {
        dialogs.reset();
        messages.reset();
        settings.reset();
        unsetenv("MOX_TCONNECT_DATA");
        Base::TearDown();
    }

    // The steps run once a dialog of the class shows; they must end it.
    template <typename Dialog>
    void WhenShown(std::function<void(Dialog&)> steps, int tries = 200) {
        ::WhenShown<Dialog>(
            [this, steps](Dialog& dialog) {
                modal = dialog.m_hWnd;
                ++shown;
                steps(dialog);
            },
            tries);
    }
    HWND In(int id) const { return ::GetDlgItem(modal, id); }
    std::string TextIn(int id) const { return ::GetWindowTextString(In(id)); }
    bool EnabledIn(int id) const { return ::IsWindowEnabled(In(id)) != 0; }
    void ClickIn(int id) {
        RECT r{};
        ::GetClientRect(In(id), &r);
        DeliverClick(In(id), 6, r.bottom / 2);
        PumpMessages();
    }
    void TypeIn(int id, const std::string& text) {
        ::SetFocus(In(id));
        PumpMessages();
        ::SendMessage(In(id), EM_SETSEL, 0, -1);
        DeliverKey(In(id), VK_DELETE, "");
        if (!text.empty()) DeliverText(In(id), text);
        PumpMessages();
    }
    // Marks or unmarks a row of a list with a click.
    void ClickListRow(int listId, int row) {
        HWND list = In(listId);
        RECT r{};
        ::SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
        DeliverClick(list, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
        PumpMessages();
    }
    // A key to the control that has the focus.
    void Key(UINT key) {
        DeliverKey(::GetFocus(), key, "");
        PumpMessages();
    }
    // A request of the modal dialog's bar.
    void BarIn(UINT request) {
        ::SendMessage(modal, request, 0, 0);
        PumpMessages();
    }
    // The list drawn in the display frame under its headings, its first row
    // marked and drawn highlighted.
    void ExpectListShown(int listId, const std::vector<std::string>& headings) {
        auto* list = dynamic_cast<C3DMultiColListBox*>(CWnd::FromHandlePermanent(In(listId)));
        ASSERT_NE(list, nullptr);
        const RECT frame = RectInWindow(modal, ::GetDlgItem(modal, kImportDisplayFrame));
        const RECT shown = RectInWindow(modal, list->m_hWnd);
        EXPECT_TRUE(shown.left >= frame.left && shown.top >= frame.top && shown.right <= frame.right &&
                    shown.bottom <= frame.bottom)
            << "the list in the display frame";
        for (size_t column = 1; column <= headings.size(); ++column) {
            C3DStatic* heading = list->GetHeading(static_cast<int>(column));
            ASSERT_NE(heading, nullptr) << column;
            EXPECT_EQ(heading->GetWindowText(), headings[column - 1]);
            EXPECT_TRUE(heading->IsWindowVisible()) << column;
            const RECT above = RectInWindow(modal, heading->m_hWnd);
            EXPECT_TRUE(above.bottom <= shown.top && above.left >= shown.left && above.right <= shown.right)
                << "heading " << column << " over the list";
        }
        RECT row{};
        list->SendMessage(LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
        POINT at{row.left + 20, (row.top + row.bottom) / 2};
        ::MapWindowPoints(list->m_hWnd, modal, &at, 1);
        EXPECT_EQ(GetWindowPicturePixel(modal, at.x, at.y) & 0xFFFFFF, list->m_highlightColor & 0xFFFFFF)
            << "a marked row shows highlighted";
    }
    bool ModalOpen() const { return modal && ::IsWindow(modal) && ::IsWindowVisible(modal); }
    void SaveModal(const std::string& name) {
        CWnd::FromHandle(modal)->Invalidate(TRUE);
        PaintNow(modal);
        EXPECT_TRUE(SaveWindowPng(modal, this->Picture(name)));
    }
    // A control's rectangle in the modal dialog's client area.
    std::vector<uint32_t> Shown() const {
        std::vector<uint32_t> ids;
        for (const ShownMessage& m : messages->shown) ids.push_back(m.id);
        return ids;
    }

    std::string dataFile;
    std::unique_ptr<CFakeOutsideSettings> settings;
    std::unique_ptr<RecordingMessages> messages;
    std::unique_ptr<CImportDialogs> dialogs;
    HWND modal = nullptr;
    int shown = 0;
};
