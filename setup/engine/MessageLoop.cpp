/*
 * Run and Quit share the quit_ flag; Quit posts a wake message so that a blocked GetMessageW
 * returns and Run sees the flag.
 */
#include "MessageLoop.h"

void MessageLoop::Run() {
    quit_ = false;
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (quit_) return;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void MessageLoop::Quit(HWND window) {
    if (quit_) return;
    quit_ = true;
    PostMessageW(window, kWakeMessage, 0, 0);
}
