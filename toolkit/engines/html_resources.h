#pragma once
// The HTML engine's shared resources, loaded once for the whole run: the
// cursor shown over links, the five bullet pictures a page chooses by name
// (the blue one is every view's default), and the module that IMG resources
// come from.

#include "platform/win/win_types.h"

// Loads the link cursor and the bullets from the program's module.
void HtmlLoadResources();
void HtmlSetImageModule(HINSTANCE module);
HINSTANCE HtmlGetImageModule();
HCURSOR HtmlGetLinkCursor();
// BLUE, GREEN, YELLOW, YELLOWSM or NONE, in any case; null for any other name
// or when the pictures are not loaded.
HBITMAP HtmlBulletByName(const char* name);
HBITMAP HtmlDefaultBullet();
// Forgets the view class name (nothing registers it), destroys the cursor and
// deletes the bullets.
void HtmlEngineTerm();
