#pragma once
// Steps run in a modal dialog from inside its own message loop: the test
// schedules them, then opens the dialog the way the user does.

#include <gtest/gtest.h>

#include <functional>

#include "platform/win/framework/wnd.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "platform/win/window.h"

// The steps run in the dialog of the class once it is shown and active
// (tried every 10 ms, so many times).
template <typename Dialog>
void WhenShown(std::function<void(Dialog&)> steps, int tries = 100) {
    ScheduleInput(10, [steps, tries] {
        PumpMessages();
        auto* dialog = dynamic_cast<Dialog*>(CWnd::FromHandlePermanent(::GetActiveWindow()));
        if (dialog && ::IsWindowVisible(dialog->m_hWnd))
            steps(*dialog);
        else if (tries > 0)
            WhenShown<Dialog>(steps, tries - 1);
        else
            ADD_FAILURE() << "the dialog never showed";
    });
}
