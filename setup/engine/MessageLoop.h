#pragma once

#include <windows.h>

// The modal loop of the path confirmation window: serves every window of the thread until the
// thread's quit message arrives or Quit was called.
class MessageLoop {
public:
    // The message posted by Quit so that a loop waiting for messages wakes at once.
    static constexpr UINT kWakeMessage = WM_APP + 777;

    virtual ~MessageLoop() = default;

    // Clears the quit flag, then translates and dispatches messages. Returns on the quit message,
    // or when the flag is found set after a message was retrieved (that message is dropped).
    void Run();
    // Sets the flag and posts kWakeMessage to window; nothing when the flag is already set.
    void Quit(HWND window);

private:
    bool quit_ = false;
};
