/*
 * Finds, once per process, the module whose code contains this function, and caches its handle in
 * a function-local static.
 */
#include "ToolkitModule.h"

HINSTANCE GetToolkitModule() {
    static HINSTANCE module = [] {
        HMODULE m = nullptr;
        // Looking the module up by this function's own address finds the module that holds the
        // toolkit's code, without changing its reference count.
        GetModuleHandleExW(
            GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
            reinterpret_cast<LPCWSTR>(&GetToolkitModule), &m);
        return static_cast<HINSTANCE>(m);
    }();
    return module;
}
