/*
 * Keeps one set of handles for the whole engine and lends them out by name or role.
 * HtmlLoadResources has to run before the lookups give anything but null. Callers receive the
 * stored handles themselves, not copies, so they must not delete them.
 */
#include "toolkit/engines/html_resources.h"

#include <cstring>

#include "platform/win/gdi_objects.h"
#include "platform/win/input.h"
#include "platform/win/resources.h"
#include "platform/win/window.h"
#include "toolkit/controls/toolkit_resources.h"
#include "toolkit/engines/html_tags.h"
#include "toolkit/engines/html_view.h"

namespace {

struct Bullet {
    const char* name;
    unsigned id;
    HBITMAP picture;
};

Bullet g_bullets[] = {
    {"BLUE", kHtmlBulletBlue, nullptr},     {"GREEN", kHtmlBulletGreen, nullptr},
    {"YELLOW", kHtmlBulletYellow, nullptr}, {"YELLOWSM", kHtmlBulletYellowSmall, nullptr},
    {"NONE", kHtmlBulletNone, nullptr},
};

HCURSOR g_linkCursor = nullptr;
HINSTANCE g_imageModule = nullptr;

}  // namespace

void HtmlLoadResources() {
    HINSTANCE program = AfxGetInstanceHandle();
    if (!g_linkCursor) g_linkCursor = LoadCursor(program, MAKEINTRESOURCE(kHtmlLinkCursor));
    for (Bullet& b : g_bullets) {
        // Filled slots are skipped, so a repeated call leaks nothing and retries just the pictures
        // that failed to load.
        if (!b.picture) b.picture = LoadBitmap(program, MAKEINTRESOURCE(b.id));
    }
}

void HtmlSetImageModule(HINSTANCE module) { g_imageModule = module; }

HINSTANCE HtmlGetImageModule() { return g_imageModule; }

HCURSOR HtmlGetLinkCursor() { return g_linkCursor; }

HBITMAP HtmlBulletByName(const char* name) {
    if (!name) return nullptr;
    for (const Bullet& b : g_bullets) {
        if (HtmlSameName(b.name, name)) return b.picture;
    }
    return nullptr;
}

// Depends on BLUE staying the first row of the table.
HBITMAP HtmlDefaultBullet() { return g_bullets[0].picture; }

void HtmlEngineTerm() {
    UnregisterClass(kHtmlViewClassName, nullptr);
    if (g_linkCursor) DestroyCursor(g_linkCursor);
    g_linkCursor = nullptr;
    for (Bullet& b : g_bullets) {
        if (b.picture) DeleteObject(b.picture);
        // Nulling the slot prevents a second delete and lets HtmlLoadResources fill it again.
        b.picture = nullptr;
    }
}
