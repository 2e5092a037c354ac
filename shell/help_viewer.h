#pragma once
// The program's help viewer: a help request shows the page of its context
// id, "<id>.htm" in the "help" folder beside the program ("contents.htm" for
// the contents, and for the finder its "finder" anchor), in one window of its
// own that each request reuses; the window's title names the page's title
// (its first H1). A context request opened from a field lands on the page's
// anchor of that field ("f<control id>", the focused control or a dialog item
// holding it), else on the context's own anchor ("c<context id>", a panel's
// part of its dialog's page). A topic without a page shows a notice saying so.
// Links between pages are followed inside the help folder only. A page's
// "{version}", "{program-folder}" and "{profile-file}" show this run's values.
// Start-up installs ShowHelpPage as the framework's help hook (SetHelpHook).

#include <string>

#include "platform/win/framework/message_box.h"

class C3DHtmlView;

// The page file of a request; empty for a request that names none.
std::string HelpPagePath(const HelpRequest& request);
// Shows the request's page; false when it has none (the viewer then shows
// the notice, except for a request that names no page at all).
bool ShowHelpPage(const HelpRequest& request);
// The viewer's page view while its window is open, else null.
C3DHtmlView* GetHelpPageView();
// The title of the page the viewer shows; empty while it is closed.
std::string GetHelpPageTitle();
// The anchor the viewer last scrolled to; empty when it shows the page's top.
std::string GetHelpPageAnchor();
// Follows a link of a help page as a click does: "<name>.htm", optionally
// with "#anchor", in the help folder, or "#anchor" on the page shown. Any
// other target (an outside address, a path) is not followed: false.
bool FollowHelpLink(const std::string& target);
// Closes the viewer's window.
void CloseHelpViewer();
