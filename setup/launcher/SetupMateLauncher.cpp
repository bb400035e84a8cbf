// The uninstall launcher: starts "SetupMate.exe" from the launcher's own folder with "-u" and
// returns at once. Its own command line is ignored.
#include <windows.h>
#include <shellapi.h>

#include "FileHelpers.h"
#include "PathLibrary.h"

namespace {

// True when environment expansion would turn path into another text: such a path is not started,
// since "%...%" parts in the launcher's folder would let the environment choose the program.
bool ExpansionChanges(const TDUnicodeString& path) {
    const DWORD units = ExpandEnvironmentStringsW(path.GetBuffer(), nullptr, 0);
    if (units == 0) return true;
    wchar_t* expanded = new wchar_t[units];
    const DWORD written = ExpandEnvironmentStringsW(path.GetBuffer(), expanded, units);
    const bool changed = written == 0 || written > units || !TDUnicodeString(expanded).Equals(path);
    delete[] expanded;
    return changed;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    try {
        const TDUnicodeString program =
            PathLibrary::ModuleFolderFile(instance, TDUnicodeString(L"SetupMate.exe"));
        if (!PathExists(program, false) || ExpansionChanges(program)) return 0;
        const TDUnicodeString folder = PathLibrary::ModuleFolder(instance);

        SHELLEXECUTEINFOW execute = {};
        execute.cbSize = sizeof(execute);
        execute.fMask = SEE_MASK_DOENVSUBST;
        execute.hwnd = nullptr;
        execute.lpVerb = L"open";
        execute.lpFile = program.GetBuffer();
        execute.lpParameters = L"-u";
        execute.lpDirectory = folder.GetBuffer();
        execute.nShow = SW_SHOWNORMAL;
        ShellExecuteExW(&execute);
    } catch (...) {
        // Out of memory: nothing is started.
    }
    return 0;
}
