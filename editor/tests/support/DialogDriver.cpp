#include "DialogDriver.h"

#include <string>

namespace {
struct State {
    std::wstring className, title;
    std::vector<DriverStep> steps;
    size_t next = 0;
    bool busy = false;
};
State* gState = nullptr;
}  // namespace

DialogDriver::DialogDriver(const wchar_t* className, const wchar_t* title,
                           std::vector<DriverStep> steps) {
    gState = new State{className, title ? title : L"", std::move(steps)};
    timer_ = SetTimer(nullptr, 0, 40, &DialogDriver::Tick);
}

DialogDriver::~DialogDriver() {
    KillTimer(nullptr, timer_);
    delete gState;
    gState = nullptr;
}

bool DialogDriver::Finished() const {
    return gState && gState->next == gState->steps.size();
}

void CALLBACK DialogDriver::Tick(HWND, UINT, UINT_PTR, DWORD) {
    State* s = gState;
    if (!s || s->busy || s->next >= s->steps.size()) return;
    HWND window = FindWindowW(s->className.c_str(), s->title.empty() ? nullptr : s->title.c_str());
    if (!window) return;  // not shown yet (the test's time limit ends a run that never shows it)
    s->busy = true;       // a step may run a nested modal loop that ticks again
    if (s->steps[s->next](window)) ++s->next;
    s->busy = false;
}
