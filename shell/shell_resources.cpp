#include "shell/shell_resources.h"

#include <cstdint>
#include <cstdlib>

#include "shell/about_dialog.h"
#include "shell/password_dialogs.h"
#include "toolkit/controls/toolkit_resources.h"

// The script's own lines and files (resources/shell.rc), compiled by tools/rc.
const std::string& ShellRcResourceScript();
const std::vector<EmbeddedFile>& ShellRcResourceFiles();

namespace {

constexpr std::uint32_t kNavy = 0xFF1E3C78u;
constexpr std::uint32_t kGreen = 0xFF28AA50u;
constexpr std::uint32_t kGold = 0xFFF0C040u;
constexpr std::uint32_t kDarkGold = 0xFF9C7A1Cu;

// The program: a navy tile with three rising green bars.
std::vector<std::uint8_t> ProductIcon() {
    return MakeBmp32(32, 32, [](int x, int y) -> std::uint32_t {
        if (x < 2 || y < 2 || x > 29 || y > 29) return x == 0 || y == 0 || x == 31 || y == 31 ? kArgbClear : kArgbBlack;
        for (int i = 0; i < 3; ++i) {
            const int left = 6 + i * 8, top = 20 - i * 6;
            if (x >= left && x < left + 6 && y >= top && y < 26) return kGreen;
        }
        return kNavy;
    });
}

// The password: a gold key lying across the icon.
std::vector<std::uint8_t> KeyIcon() {
    return MakeBmp32(32, 32, [](int x, int y) -> std::uint32_t {
        const int dx = x - 10, dy = y - 16;
        const int d2 = dx * dx + dy * dy;
        if (d2 <= 3 * 3) return kArgbClear;  // the ring's hole
        if (d2 <= 7 * 7) return d2 >= 6 * 6 ? kDarkGold : kGold;
        if (x >= 16 && x <= 29 && y >= 15 && y <= 18) return y == 18 ? kDarkGold : kGold;  // the shaft
        if ((x >= 22 && x <= 23 && y > 18 && y <= 23) || (x >= 27 && x <= 29 && y > 18 && y <= 22)) return kGold;
        return kArgbClear;
    });
}

// The credits' logo: a navy band with green bars rising over a gold line.
std::vector<std::uint8_t> CreditsLogo() {
    return MakeBmp32(160, 48, [](int x, int y) -> std::uint32_t {
        if (y >= 40 && y < 43) return kGold;
        for (int i = 0; i < 8; ++i) {
            const int left = 16 + i * 17, top = 34 - i * 4;
            if (x >= left && x < left + 12 && y >= top && y < 40) return kGreen;
        }
        return kArgbBlack;
    });
}

// The team: a row of figures of different heights, heads and shoulders.
std::vector<std::uint8_t> CreditsTeam() {
    return MakeBmp32(160, 60, [](int x, int y) -> std::uint32_t {
        static constexpr std::uint32_t kColours[] = {0xFFE06060u, 0xFF60A0E0u, 0xFF70C070u, 0xFFE0C050u, 0xFFB080D0u};
        for (int i = 0; i < 5; ++i) {
            const int centre = 18 + i * 31, lift = (i % 2) * 6;
            const int hx = x - centre, hy = y - (16 + lift);
            if (hx * hx + hy * hy <= 7 * 7) return 0xFFF0D0B0u;  // head
            const int top = 26 + lift;
            if (y >= top && y < 58 && std::abs(hx) <= 11 - (y < top + 4 ? top + 4 - y : 0)) return kColours[i];
        }
        return kArgbBlack;
    });
}

struct Built {
    std::vector<std::vector<std::uint8_t>> data;
    std::vector<std::string> names;
    std::vector<EmbeddedFile> files;
    std::string script;

    void Add(const std::string& line, const std::string& fileName, std::vector<std::uint8_t> bytes) {
        script += line + " \"" + fileName + "\"\n";
        names.push_back(fileName);
        data.push_back(std::move(bytes));
    }
};

const Built& Resources() {
    static const Built built = [] {
        Built b;
        b.script = ShellRcResourceScript();
        b.Add("ICON " + std::to_string(kProductIcon), "shell_product_icon.bmp", ProductIcon());
        b.Add("ICON " + std::to_string(kPasswordIcon), "shell_key_icon.bmp", KeyIcon());
        b.Add(std::string("BITMAP \"\\\"") + kCreditsLogoName + "\\\"\"", "shell_credits_logo.bmp", CreditsLogo());
        b.Add(std::string("BITMAP \"\\\"") + kCreditsTeamName + "\\\"\"", "shell_credits_team.bmp", CreditsTeam());
        b.files = ShellRcResourceFiles();
        for (std::size_t i = 0; i < b.data.size(); ++i)
            b.files.push_back(EmbeddedFile{b.names[i].c_str(), b.data[i].data(), b.data[i].size()});
        return b;
    }();
    return built;
}

}  // namespace

const std::string& ShellResourceScript() { return Resources().script; }
const std::vector<EmbeddedFile>& ShellResourceFiles() { return Resources().files; }
