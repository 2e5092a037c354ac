#pragma once
// Recorders of the results' window opener and drill-down: installed while
// the recorder lives, each keeps what reached it.

#include <vector>

#include "results/model/results_window_hooks.h"

class WindowHookRecorder {
public:
    struct Opened {
        CMoxDoc* plan;
        CLineWindowRequest request;
    };
    struct Drilled {
        CMoxDoc* plan;
        CEffect* effect;
    };

    WindowHookRecorder() {
        SetResultsWindowOpener([this](CMoxDoc& plan, const CLineWindowRequest& request) {
            opened.push_back({&plan, request});
        });
        SetDrillDownHook([this](CMoxDoc& plan, CEffect& effect) { drilled.push_back({&plan, &effect}); });
    }
    ~WindowHookRecorder() {
        SetResultsWindowOpener(nullptr);
        SetDrillDownHook(nullptr);
    }
    WindowHookRecorder(const WindowHookRecorder&) = delete;
    WindowHookRecorder& operator=(const WindowHookRecorder&) = delete;

    std::vector<Opened> opened;
    std::vector<Drilled> drilled;
};
