#pragma once
// The person whose figures a plan's cash-flow tables and graphs show (the
// plan's desk-top option 70: both, the first person or the spouse) is the
// plan's choice, not a window's: chosen in one window it holds in every
// window of the plan at once. A page whose control follows the choice
// shows it in its person box, or, without a box, in its title.

#include "platform/win/win_types.h"

class C3DPrintableObject;
class CMoxDoc;

// A page of the plan that shows the choice: its person box, and its
// figures built again when they were built for another person.
class CPersonChoiceFollower {
public:
    virtual ~CPersonChoiceFollower() = default;
    virtual void FollowPersonChoice() = 0;
};

// Stores the choice in the plan, then has every page of the plan's windows
// follow it (the notebook's page shown and each result window's), the page
// that chose last. The plan may hold the choice already: a table that shows
// both persons puts the plan back to both as it builds, and the other
// windows follow that too.
void ChoosePerson(CMoxDoc& plan, int choice, CPersonChoiceFollower& chooser);

// Whether the control's figures were built for a person other than the one
// they follow now (the plan's choice, or both where its options ask for
// both); false for a control without such figures.
bool ShowsAnotherPerson(C3DPrintableObject* control, const CMoxDoc& plan);

// The person box's entries, the plan's people by name, and its selection.
void FillPersonBox(HWND box, const CMoxDoc& plan, int selected);
