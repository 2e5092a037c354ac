// The password dialogs driven by keys: OK's enabling in Change Password, the
// 15-character edits, Set Up's and Change's checks, and a protected plan
// opened through the Password Required dialog.

#include "shell/password_dialogs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/doc_user_interface.h"
#include "document/moxdoc.h"
#include "platform/win/dialog.h"
#include "platform/win/input.h"
#include "sample/sample_couple.h"
#include "sample/shipped_data.h"
#include "tax/tax_series.h"
#include "tests/shell/shell_ui_fixture.h"

namespace {

// Runs one password dialog at a time against a file header, with helpers that type and press OK as
// a user would and then read the controls back.
class PasswordDialogs : public ShellUiTest {
protected:
    void TearDown() override {
        // The window is destroyed first, then its object, and only then does the base class take
        // down the rest.
        if (dialog && dialog->GetSafeHwnd()) dialog->DestroyWindow();
        dialog.reset();
        ShellUiTest::TearDown();
    }
    // Opens the dialog modeless and visible and saves its picture.
    void Open(std::unique_ptr<CPasswordDlg> made, UINT templateId) {
        dialog = std::move(made);
        // A failure here leaves only Open, not the test that called it.
        ASSERT_TRUE(dialog->Create(templateId, nullptr));
        SavePicture(dialog->GetSafeHwnd(), templateId);
    }
    HWND Item(int id) const { return GetDlgItem(dialog->GetSafeHwnd(), id); }
    void Type(int id, const std::string& text) {
        SetFocus(Item(id));
        // Selects the whole text, and Delete clears it, so the new text replaces the old one. The
        // text arrives as typed input, so the edit's length limit applies. An empty string just
        // clears the field.
        SendMessage(Item(id), EM_SETSEL, 0, -1);
        DeliverKey(Item(id), VK_DELETE, "");
        DeliverText(Item(id), text);
        PumpMessages();
    }
    std::string Text(int id) const { return GetDlgItemString(dialog->GetSafeHwnd(), id); }
    void PressOk() {
        // The command is sent straight to the dialog, so its handler runs even when the button is
        // disabled.
        dialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(Item(IDOK)));
        PumpMessages();
    }
    // The dialog's button face, a text pixel of its first label and the
    // key icon, as the picture shows them.
    void ExpectLooks() const {
        EXPECT_EQ(GetWindowPicturePixel(Item(IDOK), 3, 3), RGB(192, 192, 192)) << "the button's face";
        HWND icon = Item(kPasswordIconId);
        // Counts pixels with much red and green and little blue, and asks for more than 40 of
        // them, so the test does not depend on the icon's exact place.
        EXPECT_GT(
            CountIn(icon, [](COLORREF c) { return GetRValue(c) > 200 && GetGValue(c) > 150 && GetBValue(c) < 100; }),
            40)
            << "the gold key";
    }

    // Declared before dialog and so destroyed after it, because the dialogs are made on this
    // header.
    CMoxFileHeader header;
    std::unique_ptr<CPasswordDlg> dialog;
};

TEST_F(PasswordDialogs, ChangeEnablesOkForTheOldPasswordAndBothOrNoneOfTheNewOnes) {
    ASSERT_TRUE(header.SetPassword("Maple"));
    Open(std::make_unique<CChangePasswordDlg>(header), kChangePasswordTemplate);
    ExpectLooks();
    EXPECT_FALSE(IsWindowEnabled(Item(IDOK))) << "disabled at first";
    struct Case {
        const char* old;
        const char* fresh;
        const char* confirm;
        bool enabled;
        const char* why;
    };
    // The old password is needed in each enabled case, and the two new fields must be both filled
    // or both empty.
    const Case cases[] = {
        {"maple", "", "", true, "old alone removes the password"},
        {"maple", "birch", "birch", true, "old with both new fields"},
        {"maple", "birch", "", false, "old with the new one only"},
        {"", "birch", "birch", false, "new fields without the old"},
        {"", "birch", "", false, "new alone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The fields are retyped in full for each row, so nothing is left over from the row
        // before.
        Type(kOldPasswordEditId, c.old);
        Type(kPasswordEditId, c.fresh);
        Type(kConfirmPasswordEditId, c.confirm);
        EXPECT_EQ(IsWindowEnabled(Item(IDOK)) != FALSE, c.enabled);
    }
}

TEST_F(PasswordDialogs, EditsRefuseASixteenthCharacter) {
    Open(std::make_unique<CChangePasswordDlg>(header), kChangePasswordTemplate);
    for (int id : {kOldPasswordEditId, kPasswordEditId, kConfirmPasswordEditId}) {
        // Sixteen letters, a to p, are typed, and the p is refused.
        Type(id, "abcdefghijklmnop");
        EXPECT_EQ(Text(id), "abcdefghijklmno") << id;
    }
}

TEST_F(PasswordDialogs, SetUpAsksForAPasswordAndAMatchingConfirmation) {
    Open(std::make_unique<CSetPasswordDlg>(header), kSetPasswordTemplate);
    ExpectLooks();
    EXPECT_EQ(GetFocus(), Item(kPasswordEditId));
    // Both fields are still empty, so OK gives a message and sets nothing.
    PressOk();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "No password has been entered.");
    EXPECT_EQ(boxes[0].type, MB_OK | MB_ICONASTERISK);

    // The two words differ. Both fields are emptied, the focus goes back to the first one, and the
    // header stays without a password.
    Type(kPasswordEditId, "maple");
    Type(kConfirmPasswordEditId, "birch");
    PressOk();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].text.rfind("The confirmation password does not match", 0), 0u);
    EXPECT_EQ(Text(kPasswordEditId), "");
    EXPECT_EQ(Text(kConfirmPasswordEditId), "");
    EXPECT_EQ(GetFocus(), Item(kPasswordEditId));
    EXPECT_FALSE(header.HasPassword());

    Type(kPasswordEditId, "maple");
    // The confirmation differs only in case and is accepted. The box count stays at 2, and the
    // header later knows the password as "Maple" too.
    Type(kConfirmPasswordEditId, "MAPLE");
    PressOk();
    EXPECT_EQ(boxes.size(), 2u);
    EXPECT_TRUE(header.IsPassword("Maple"));
    EXPECT_EQ(Text(kPasswordEditId), "") << "no password stays in the dialog";
}

TEST_F(PasswordDialogs, ChangeChecksTheOldPasswordThenSetsOrRemovesIt) {
    ASSERT_TRUE(header.SetPassword("Maple"));
    Open(std::make_unique<CChangePasswordDlg>(header), kChangePasswordTemplate);
    // The new words match each other, so the refusal can only come from the wrong old password.
    // The header keeps its password.
    Type(kOldPasswordEditId, "oak");
    Type(kPasswordEditId, "birch");
    Type(kConfirmPasswordEditId, "birch");
    PressOk();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Old password is incorrect.  Please enter the correct one to change.");
    EXPECT_EQ(boxes[0].type, MB_OK | MB_ICONEXCLAMATION);
    EXPECT_EQ(Text(kOldPasswordEditId), "");
    EXPECT_EQ(Text(kPasswordEditId), "birch") << "only the old password is emptied";
    EXPECT_TRUE(header.IsPassword("maple"));

    Type(kOldPasswordEditId, "MAPLE");
    // "birch" is still in both new fields after the refusal; unless they are emptied, OK would set
    // it instead of removing the password.
    Type(kPasswordEditId, "");
    Type(kConfirmPasswordEditId, "");
    PressOk();
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_FALSE(header.HasPassword()) << "both new fields empty remove it";
    EXPECT_EQ(Text(kOldPasswordEditId), "");
}

TEST_F(PasswordDialogs, RequiredIsLaidOut) {
    Open(std::make_unique<CPasswordRequiredDlg>(), kPasswordRequiredTemplate);
    ExpectLooks();
    EXPECT_EQ(dialog->GetWindowText(), "Password Required");
}

// Keys for a modal dialog, delivered once it is up and has the focus.
void WhenFocused(std::function<void(HWND)> keys) {
    // A modal dialog blocks its caller, so the keys are scheduled before it opens and run from its
    // message loop.
    ScheduleInput(10, [keys] {
        if (HWND focus = GetFocus()) {
            keys(focus);
        } else {
            // Nothing has the focus yet, so it tries again later. This goes on until some window
            // takes the focus.
            WhenFocused(keys);
        }
    });
}

// Types the text and Enter into the modal dialog.
void TypeIntoTheDialog(const std::string& text) {
    // The text is captured by value because the keys are sent after this function has returned.
    WhenFocused([text](HWND focus) {
        DeliverText(focus, text);
        DeliverKey(focus, VK_RETURN, "\r");
    });
}

// Answers the plan's password question with the dialog, typing the next
// of the given texts into it as a user would.
class TypingUser : public CDocUserInterface {
public:
    explicit TypingUser(std::vector<std::string> texts) : m_texts(std::move(texts)) {}
    void ShowWarning(const std::string& text) override { warnings.push_back(text); }
    std::optional<std::string> AskPassword() override {
        // Once the texts are used up, an empty password is typed, so a surplus question still
        // closes the dialog and shows up in asked.
        const std::string text = m_next < m_texts.size() ? m_texts[m_next++] : std::string();
        // Must come before AskPlanPassword, which does not return until the dialog is closed.
        TypeIntoTheDialog(text);
        ++asked;
        return AskPlanPassword(nullptr);
    }
    Answer AskYesNoCancel(const std::string&) override { return Answer::cancel; }
    std::optional<std::string> AskSaveAsPath(const std::string&) override { return std::nullopt; }
    void ShowImportReminder(const std::string&) override {}
    void ShowOldVersionNotice(const std::string&) override {}

    std::vector<std::string> warnings;
    int asked = 0;

private:
    std::vector<std::string> m_texts;
    std::size_t m_next = 0;
};

TEST_F(PasswordDialogs, AProtectedPlanOpensAfterTwoWrongTriesAndNotAfterThree) {
    CShippedData data{MOX_RUNTIME_DIR};
    ASSERT_TRUE(data.IsComplete());
    ScopedFixedTime today{SampleCoupleToday()};
    const std::string path = (folder / "couple.bvp").string();
    {
        // The plan is saved and closed in its own block, so the openings below read everything
        // from the file.
        CMoxDoc couple{TaxSeriesCalculations()};
        ScopedCurrentPlan current(&couple);
        couple.InitPlanDefaults();
        BuildSampleCouple(couple);
        ASSERT_TRUE(couple.GetPlanFile().GetFileHeader().SetPassword("Maple"));
        ASSERT_TRUE(couple.GetPlanFile().SafeSave(path));
    }
    {
        // The user is declared before the plan that points to it and so outlives it.
        TypingUser user({"oak", "birch", "mApLe"});
        CMoxDoc doc{TaxSeriesCalculations()};
        doc.GetPlanFile().SetUserInterface(&user);
        EXPECT_TRUE(doc.OnOpenDocument(path));
        EXPECT_EQ(user.asked, 3);
        // One warning for each wrong word. The third, "mApLe", matches "Maple" whatever the case.
        EXPECT_EQ(user.warnings.size(), 2u);
    }
    {
        TypingUser user({"oak", "birch", "elm"});
        CMoxDoc doc{TaxSeriesCalculations()};
        doc.GetPlanFile().SetUserInterface(&user);
        EXPECT_FALSE(doc.OnOpenDocument(path));
        // The third wrong word ends the opening: there is no fourth question, and the last warning
        // says that the file cannot be opened.
        EXPECT_EQ(user.asked, 3);
        ASSERT_EQ(user.warnings.size(), 3u);
        EXPECT_EQ(user.warnings.back(), "Unable to open the file due to an incorrect password.");
    }
}

TEST_F(PasswordDialogs, ThePasswordCommandMarksThePlanModified) {
    CMoxDoc doc;
    // The focus is asked for anew at each key, because Tab moves it from the password to the
    // confirmation. The handle passed in would still name the first field.
    WhenFocused([](HWND) {
        DeliverText(GetFocus(), "maple");
        DeliverKey(GetFocus(), VK_TAB, "");
        DeliverText(GetFocus(), "maple");
        DeliverKey(GetFocus(), VK_RETURN, "\r");
    });
    RunPasswordCommand(doc, nullptr);
    EXPECT_TRUE(doc.GetPlanFile().GetFileHeader().IsPassword("MAPLE"));
    // The password is part of the plan's file header, so setting it has to leave the plan marked
    // as changed.
    EXPECT_TRUE(doc.GetChanges().GetModified());
}

}  // namespace
