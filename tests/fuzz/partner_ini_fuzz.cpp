// The partner file from arbitrary bytes: every reader of it (name, switches,
// page settings under record-database names, resource and icon names), the
// substitution fill, the Online menu and its addresses, and the web-link
// pages' links. Every address any of them hands out to be opened must be a
// plain http or https address with a host, checked here by a rule of its
// own; a document a view would load must be a name of the program's folder.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/record_db.h"
#include "core/text_string_table.h"
#include "core/text_substitution.h"
#include "import/model/web_links.h"
#include "shell/model/online_menu.h"
#include "shell/model/outside_settings.h"
#include "shell/model/workbook_document.h"
#include "tests/fuzz/scratch_file.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

// What may reach the desktop: "http://" or "https://" (any case), a host
// that is not empty, and nothing that could end the address or start a
// second one.
void CheckOpenable(std::string_view address) {
    std::string lower(address.substr(0, 8));
    for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    const size_t scheme = lower.rfind("https://", 0) == 0 ? 8 : lower.rfind("http://", 0) == 0 ? 7 : 0;
    Check(scheme != 0 && address.size() > scheme && address[scheme] != '/');
    for (const char c : address) Check(static_cast<unsigned char>(c) > ' ' && c != '"' && c != '\'' && c != 0x7F);
}

void CheckQuoted(const std::string& name) { Check(name.size() >= 2 && name.front() == '"' && name.back() == '"'); }

void CheckDocument(const std::string& value) {
    const std::optional<std::string> name = WorkbookDocumentName(value, "/program/");
    if (!name) return;
    Check(name->find("..") == std::string::npos);
    const std::string_view rest = name->rfind("/program/", 0) == 0 ? std::string_view(*name).substr(9) : *name;
    Check(rest.find_first_of("/\\") == std::string_view::npos);
}

// Names of a page, a panel, a control and a topic, as mox.rdb holds them.
void LoadNames() {
    const char* const names[] = {"IDD_SALARIES", "IDC_NAME", "IDC_SALARY_PANEL", "IDH_SALARIES"};
    const uint32_t keys[] = {7, 100, 200, 0x80000 + 100};
    std::string bytes(4 + 8 * 4, '\0');
    bytes[2] = 4;
    for (int i = 0; i < 4; ++i) {
        const uint32_t offset = static_cast<uint32_t>(bytes.size());
        for (int b = 0; b < 4; ++b) {
            bytes[4 + 8 * i + b] = static_cast<char>(keys[i] >> (8 * b));
            bytes[8 + 8 * i + b] = static_cast<char>(offset >> (8 * b));
        }
        const std::string name = names[i];
        bytes += static_cast<char>(name.size() + 1);
        bytes += '\0';
        bytes += name;
        bytes += '\0';
    }
    Check(ProgramRecordDb().LoadBytes(std::vector<uint8_t>(bytes.begin(), bytes.end())));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Section and key names are string-table texts; the runtime folder holds the table.
    static const bool loaded = ProgramStringTable().Load("moxres.rdb");
    Check(loaded);
    static const bool named = (LoadNames(), true);
    Check(named);
    static const FuzzScratchFile scratch("partner_ini_fuzz.ini");
    scratch.Write(data, size);
    const CProfileOutsideSettings partner(scratch.Path(), scratch.Path());

    const bool hasPartner = !partner.GetPartnerName().empty();
    for (const char* key : {"AllowEFAllocToggle", "UsePartnerRetAnalBmp", "EnableMMExpert", "VendorTypeBit"})
        partner.GetPartnerSwitch(key);
    Check(partner.VendorKindSetFromPartner().IsNotEmpty());
    partner.DeclaresWebLinks();
    partner.GetPartnerFrontierPortCount();

    CSubstitutionList substitutions;
    for (const ReplacementPair& pair : partner.GetReplacementPairs()) {
        Check(hasPartner && !pair.find.empty() && pair.find.size() <= 255);
        substitutions.Add(pair.find, pair.replacement);
    }
    std::string text = "PRODUCTNAME and EXPERTNAME, Web Links";
    substitutions.Apply(text);

    for (const uint32_t page : {7u, 0x80000u + 100, 8u}) {
        for (const uint16_t item : {uint16_t{0}, uint16_t{100}, uint16_t{200}}) {
            std::string document = "untouched";
            if (partner.GetPartnerString(page, item, &document)) {
                Check(hasPartner && !document.empty() && document.size() <= 255);
                CheckDocument(document);
            } else {
                Check(document == (hasPartner ? "" : "untouched"));
            }
            Check(!partner.IsPartnerHidden(page, item) || hasPartner);
            PartnerPlacement placed;
            if (partner.GetPartnerControlPlacement(page, item, &placed)) {
                CheckQuoted(placed.firstFace);
                CheckQuoted(placed.secondFace);
            }
        }
    }
    std::string name;
    if (partner.GetPartnerInfoResource("LegalDisclaimer", &name)) CheckQuoted(name);
    if (partner.GetPartnerButtonIcon("ExpertBtn", &name)) CheckQuoted(name);

    const auto entries = ReadOnlineMenu(partner);
    Check(entries.size() <= 10);
    for (unsigned command = kFirstOnlineItemCommand - 1; command <= kLastOnlineItemCommand + 1; ++command)
        if (const std::optional<std::string> address = OnlineItemAddress(partner, command)) CheckOpenable(*address);

    for (const char* page : {"0", "1", "2"}) {
        const WebLinks links = LoadLinks(partner, page);
        Check(links.count >= 0 && links.count <= kWebLinkSlotCount);
        for (int slot = -1; slot <= kWebLinkSlotCount; ++slot)
            if (const std::optional<std::string> address = links.AddressToOpen(slot)) CheckOpenable(*address);
    }
    return 0;
}
