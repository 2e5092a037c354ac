#pragma once
// C3DConnAnimation: the static window that hosts the connection animation.
// It lives beside its engine rather than with the other display controls
// because it drives the engine, and the engines build on the controls
// library, not the other way round.

#include "platform/win/framework/control_windows.h"
#include "platform/win/win_types.h"
#include "toolkit/engines/conn_animation.h"

class C3DConnAnimation : public CStatic {
    DECLARE_DYNCREATE(C3DConnAnimation)
public:
    C3DConnAnimation();
    ~C3DConnAnimation() override;

    // Only while the window exists and the animation has not started.
    void Start(void* picture, int pictureKind, COLORREF background);
    void SetStage(int stage);
    const ConnAnimationState* GetState() const { return m_state; }
    bool IsStarted() const { return m_started != 0; }

    ConnAnimationState* m_state = nullptr;
    BOOL m_started = 0;
    void* m_picture = nullptr;
    int m_pictureKind = 0;
    COLORREF m_background;
    HPALETTE m_palette = nullptr;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void Run();
};
