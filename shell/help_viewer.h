#pragma once
// The program's help viewer: a help request shows the page of its context
// id, "<id>.htm" in the "help" folder beside the program ("contents.htm" for
// the contents and the topics finder), in one window of its own that each
// request reuses. A topic without a page shows nothing. Start-up installs
// ShowHelpPage as the framework's help hook (SetHelpHook).

#include <string>

#include "platform/win/framework/message_box.h"

class C3DHtmlView;

// The page file of a request; empty for a request that names none.
std::string HelpPagePath(const HelpRequest& request);
// Shows the request's page; false when there is none.
bool ShowHelpPage(const HelpRequest& request);
// The viewer's page view while its window is open, else null.
C3DHtmlView* GetHelpPageView();
// Closes the viewer's window.
void CloseHelpViewer();
