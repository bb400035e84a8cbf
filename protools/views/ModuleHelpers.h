// Facts about the plug-in's own module file: its version numbers from the version resource, its
// folder, and its resources; and the callbacks that turn a relative file name into a full one.
// Windows supplies every service used, so these exist only in the Windows builds.
#pragma once

#ifdef _WIN32

#include <windows.h>

#include <cstdint>
#include <string>

#include "ModulePath.h"

// major, minor, release and build: the high and low halves of the file version's most significant
// 32 bits, then of its least significant 32 bits.
struct FileVersion {
    uint16_t major;
    uint16_t minor;
    uint16_t release;
    uint16_t build;
};

// True when the file has version information whose root value holds a whole fixed file
// information record; the version is left as it was otherwise.
bool GetFileVersion(const wchar_t* path, FileVersion& version);
// The version of the module's file (null: the running program); false when its name cannot be had.
bool GetModuleVersion(HMODULE module, FileVersion& version);
// Drive and directory of the module's file name, ending in a separator (null: the running
// program); empty when the name cannot be had or is longer than 255 characters.
std::wstring GetModuleFolder(HMODULE module);
// Drive and directory of the module path that the reader gives, as GetModuleFolder.
std::wstring GetModuleFolderFrom(const WideModulePathReader& read);
// The bytes of resource id (a 16-bit integer resource name) of the type; size receives their
// count when asked. Null when the resource is missing or cannot be loaded.
const void* LoadModuleResource(HMODULE module, const wchar_t* type, int16_t id, long* size);
// The module that holds the plug-in library's code.
HMODULE GetPlugInModule();

// Turns a name into a full file name.
class FileNameCallback {
public:
    virtual ~FileNameCallback() = default;
    virtual void GetFileName(std::wstring& fileName) = 0;
};

// Gives the folder of the running program followed by the relative name it keeps.
class DefaultPathFileNameCallback : public FileNameCallback {
public:
    explicit DefaultPathFileNameCallback(std::wstring relativeName)
        : relativeName_(std::move(relativeName)) {}
    void GetFileName(std::wstring& fileName) override;

private:
    std::wstring relativeName_;
};

#endif
