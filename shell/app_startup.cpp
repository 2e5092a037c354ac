// Start-up and shut-down of the application, in their fixed order.

#include <filesystem>
#include <iostream>

#include "core/record_db.h"
#include "core/string_db.h"
#include "core/text_string_table.h"
#include "core/text_substitution.h"
#include "platform/base/clock.h"
#include "platform/base/user_config.h"
#include "platform/win/framework/message_box.h"
#include "platform/win/gdi_objects.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "platform/win/partner_module.h"
#include "platform/win/resources.h"
#include "platform/win/styles.h"
#include "platform/win/window.h"
#include "shell/bitmap_table.h"
#include "shell/display_palette.h"
#include "shell/help_viewer.h"
#include "shell/main_frame.h"
#include "shell/mdi_child_windows.h"
#include "shell/model/app_messages.h"
#include "shell/model/command_line.h"
#include "shell/model/desktop_integration.h"
#include "shell/model/moxapp_constants.h"
#include "shell/model/outside_settings.h"
#include "shell/model/program_files.h"
#include "shell/mox_app.h"
#include "shell/plan_template_doc.h"
#include "shell/stand_in_view.h"
#include "tax/tax_rate_table.h"
#include "toolkit/controls/style_services.h"
#include "toolkit/controls/toolkit_globals.h"
#include "toolkit/engines/html_view_control.h"
#include "toolkit/panels/panel_dialog.h"

namespace {

constexpr UINT kProductNameId = 57344;
constexpr UINT kMissingRuntimeFileId = 6480;
constexpr UINT kSystemDateId = 6362;
constexpr int kLastYear = 2037;
constexpr int kFirstYear = 1990;
// The placeholders' words without a partner.
const ReplacementPair kOwnWords[] = {
    {"PRODUCTSECTNAME", "Mox Planner"},
    {"PRODUCTNAME", "Mox Planner"},
    {"EXPERTNAME", "Expert"},
};

// The model side's messages in message boxes.
class CBoxMessages : public CAppMessageSink {
public:
    void ShowMessage(uint32_t, MessageIcon icon, const std::string& text) override {
        const UINT flags = icon == MessageIcon::error     ? MB_ICONSTOP
                           : icon == MessageIcon::warning ? MB_ICONEXCLAMATION
                                                          : MB_ICONINFORMATION;
        AfxMessageBox(text.c_str(), MB_OK | flags);
    }
};

// The program's icon as a PNG file for the desktop: icon 101 drawn into a
// bitmap read back as pixels.
std::vector<unsigned char> ProgramIconPng() {
    HRSRC resource = FindResource(AfxGetResourceHandle(), MAKEINTRESOURCE(kMainFrameId), RT_ICON);
    if (!resource) return {};
    HGLOBAL loaded = LoadResource(AfxGetResourceHandle(), resource);
    const auto* bytes = static_cast<const unsigned char*>(LockResource(loaded));
    const std::vector<unsigned char> picture(bytes, bytes + SizeofResource(AfxGetResourceHandle(), resource));
    FreeResource(loaded);
    return ConvertPictureToPng(picture);
}

}  // namespace

void CMoxApp::LoadReplacementStrings() {
    std::vector<ReplacementPair> pairs = GetOutsideSettings().GetReplacementPairs();
    // The program's own words follow the partner's, so that a placeholder
    // the partner does not replace never shows as it stands.
    for (const ReplacementPair& own : kOwnWords) pairs.push_back(own);
    for (const ReplacementPair& pair : pairs) {
        AddPanelReplacementPair(pair.find.c_str(), pair.replacement.c_str());
        ProgramSubstitutions().Add(pair.find, pair.replacement);
    }
}

void CMoxApp::InstallDesktopFiles() {
    InstallDesktopIntegration(UserDataFolder(), m_pszAppName, GetModuleFileName(), ProgramIconPng());
}

BOOL CMoxApp::InitInstance() {
    // The program's own texts come first: every message needs them.
    if (!ProgramStringTable().Find(kProductNameId) && !ProgramStringTable().Load(MakeExePath("moxres.rdb"))) {
        std::cerr << "Cannot find the runtime file " << MakeExePath("moxres.rdb") << ".\n";
        return FALSE;
    }
    // The framework's text calls (AfxLoadString, a box by id) read the same
    // table: the resource module holds none of the program's texts.
    SetFrameworkStringSource([](UINT id, std::string* text) { return LoadResString(*text, id); });
    InstallFailureReporter();
    m_messageSink = std::make_unique<CBoxMessages>();
    SetAppMessageSink(m_messageSink.get());
    SetHelpHook([](const HelpRequest& request) { ShowHelpPage(request); });
    // The partner file and its replacement texts; the title.
    const std::string partnerFile = MakeExePath("partner.ini");
    m_outsideSettings = std::make_unique<CProfileOutsideSettings>(partnerFile, UserConfigFolder() + "/tovanta.ini");
    m_previousOutsideSettings = InstallOutsideSettings(m_outsideSettings.get());
    LoadReplacementStrings();
    m_pszAppName = ResText(kProductNameId);
    // The framework's profile calls (the toolkit's options: the Enter key,
    // colour graphs, print fonts) go to the program's profile.
    m_pszProfileName = m_profile.GetPath();
    // The profile says where the program and which version it is.
    m_profile.WriteExePath(GetModuleFileName());
    m_profile.WriteVersion(kProgramVersion);
    GetOutsideSettings().SetWebLinksFlag(GetOutsideSettings().DeclaresWebLinks());
    // The co-branding library beside the program, before anything asks for
    // its resources; without it every lookup takes the program's own.
    LoadPartnerLibrary(std::filesystem::absolute(MakeExePath("")).string());
    HINSTANCE partner = StyleServices().GetPartnerInstHdl();
    C3DHtmlView::Initialize(partner ? partner : AfxGetResourceHandle(), "HTML_RESOURCE");
    m_palette = std::make_unique<DisplayPalette>();
    SetAppDisplayPalette(m_palette.get());
    m_bitmaps = std::make_unique<BitmapTable>();
    SetSharedBitmaps(m_bitmaps.get());
    m_styleServices = std::make_unique<CPaletteStyleServices>();
    SetStyleServices(m_styleServices.get());
    m_recentFiles.SetEntries(m_profile.GetRecentFiles());
    CreateDocumentTemplates();
    ToolkitGlobals().Startup(kRadioFacesBitmapId, kCheckFacesBitmapId);
    if (!CreateSharedWindows()) return FALSE;
    InstallDesktopFiles();

    // The frame lives as long as its window.
    auto frame = std::make_unique<CMainFrame>();
    frame->SetAutoDelete();
    if (!frame->LoadFrame(kMainFrameId, WS_OVERLAPPEDWINDOW)) return FALSE;
    CMainFrame* main = frame.release();
    m_pMainWnd = main;
    main->ActivateFrame(SW_SHOW);
    m_bitmaps->AttachWindow(main->m_hWnd);
    m_pMainWnd->UpdateWindow();
    m_pMainWnd->SetFocus();
    if (!StartUpChecks()) return FALSE;

    ShowSplash();
    m_constants = std::make_unique<CMoxAppConstants>(MakeExePath("moxrodat.ini"), partnerFile);
    if (!m_constants->StartUp(MakeExePath(CTaxRateTable::GetFileName()))) {
        m_constants.reset();
        m_pMainWnd->DestroyWindow();
        m_pMainWnd = nullptr;
        return FALSE;
    }
    GetOutsideSettings().SetVendorKindSet(GetOutsideSettings().VendorKindSetFromPartner());
    CreateInvokeWindow();
    ReadCommandLine();
    return TRUE;
}

BOOL CMoxApp::StartUpChecks() {
    for (const char* name : {"moxstr.sdb", "mox.rdb"}) {
        const std::string path = MakeExePath(name);
        const bool opened = std::string(name) == "moxstr.sdb" ? OpenStringDb(path) : LoadRecordDb(path);
        if (!opened) {
            MoxMessageBoxFmt(kMissingRuntimeFileId, MB_OK | MB_ICONINFORMATION, FALSE, path.c_str());
            return FALSE;
        }
    }
    m_stringDbOpen = true;
    if (!CheckProgramFiles(MakeExePath(""))) return FALSE;
    const LocalTime now = GetLocalTime();
    if (now.year > kLastYear || now.year < kFirstYear) {
        MoxMessageBox(kSystemDateId, MB_OK | MB_ICONINFORMATION, -1);
        if (now.year > kLastYear) return FALSE;
    }
    return TRUE;
}

void CMoxApp::ReadCommandLine() {
    const StartRequest request = ParseCommandLine(m_commandLine);
    m_taxImport = request.taxImport;
    m_taxExportPath = request.taxExportPath;
    bool open = false;
    if (!m_taxImport && !request.planPath.empty()) open = OpenDocumentFile(request.planPath) != nullptr;
    if (!open && !m_taxImport && !m_recentFiles.GetEntries().empty())
        open = OpenDocumentFile(m_recentFiles.GetEntries().front()) != nullptr;
    if (!open) NewPlanNoDisclaimer();
}

void CMoxApp::CreateDocumentTemplates() {
    // The notebook's view is the interview's when the program has it.
    const CRuntimeClass* notebookView = CRuntimeClass::FromName("CMoxView");
    if (!notebookView) notebookView = RUNTIME_CLASS(CStandInView);
    m_notebookTemplate = std::make_unique<CMultiDocTemplate>(kNotebookTemplateId, RUNTIME_CLASS(CPlanTemplateDoc),
                                                             RUNTIME_CLASS(CMDINoteBookWnd), notebookView);
    if (m_notebookTemplate->m_hMenuShared) BuildOnlineMenu(m_notebookTemplate->m_hMenuShared);
    // The report and graph windows' view is the results' when the program has it.
    const CRuntimeClass* resultView = CRuntimeClass::FromName("CResultView");
    if (!resultView) resultView = RUNTIME_CLASS(CStandInView);
    m_reportTemplate = std::make_unique<CMultiDocTemplate>(kReportTemplateId, RUNTIME_CLASS(CPlanTemplateDoc),
                                                           RUNTIME_CLASS(CMDIReportWnd), resultView);
    m_graphTemplate = std::make_unique<CMultiDocTemplate>(kGraphTemplateId, RUNTIME_CLASS(CPlanTemplateDoc),
                                                          RUNTIME_CLASS(CMDIGraphWnd), resultView);
    for (CMultiDocTemplate* shared : {m_reportTemplate.get(), m_graphTemplate.get()}) {
        if (shared->m_hMenuShared) DestroyMenu(shared->m_hMenuShared);
        shared->m_hMenuShared = m_notebookTemplate->m_hMenuShared;
    }
}

int CMoxApp::ExitInstance() {
    RemoveFailureReporter();
    SetFrameworkStringSource(nullptr);
    DestroySharedWindows();
    m_constants.reset();
    ToolkitGlobals().Shutdown();
    // The plan menu is the notebook template's alone to destroy.
    for (CMultiDocTemplate* shared : {m_reportTemplate.get(), m_graphTemplate.get()})
        if (shared) shared->m_hMenuShared = nullptr;
    m_graphTemplate.reset();
    m_reportTemplate.reset();
    m_notebookTemplate.reset();
    if (m_bitmaps) {
        DeleteSharedBitmaps();
        SetSharedBitmaps(nullptr);
        m_bitmaps.reset();
    }
    if (m_styleServices) {
        SetStyleServices(nullptr);
        m_styleServices.reset();
    }
    if (m_palette) {
        SetAppDisplayPalette(nullptr);
        m_palette.reset();
    }
    if (m_invokeWindow && IsWindow(m_invokeWindow)) DestroyWindow(m_invokeWindow);
    m_invokeWindow = nullptr;
    if (m_stringDbOpen) {
        CloseRecordDb();
        CloseStringDb();
        m_stringDbOpen = false;
    }
    C3DHtmlView::Terminate();
    if (m_outsideSettings) InstallOutsideSettings(m_previousOutsideSettings);
    m_outsideSettings.reset();
    SetAppMessageSink(nullptr);
    m_messageSink.reset();
    return 0;
}
