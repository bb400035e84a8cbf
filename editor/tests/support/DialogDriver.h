// Drives a modal window from a thread timer that fires inside its modal loop: each step runs on
// a tick, in order, and returns true when it is done (false to be asked again on the next tick).
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

using DriverStep = std::function<bool(HWND window)>;

// Starts the steps against the first top-level window of `className` (and `title`, when given)
// that shows up; call right before entering the modal call. Stop() ends a driver early.
class DialogDriver {
public:
    DialogDriver(const wchar_t* className, const wchar_t* title, std::vector<DriverStep> steps);
    ~DialogDriver();
    bool Finished() const;

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
    UINT_PTR timer_;
};
