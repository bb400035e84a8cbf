// Loading of a host library by name and lookup of its exports, for the functions that the plug-in
// library binds at run time. The system loader uses LoadLibrary and GetProcAddress on Windows and
// loads nothing elsewhere; tests install a loader of their own.
#pragma once

class IDsiModuleLoader {
public:
    virtual ~IDsiModuleLoader() = default;
    // The loaded library, or null when it cannot be loaded.
    virtual void* Load(const char* name) = 0;
    // The export of that name, or null when the library lacks it.
    virtual void* FindExport(void* module, const char* name) = 0;
    // Releases one reference taken by Load.
    virtual void Release(void* module) = 0;
};

IDsiModuleLoader& GetSystemDsiModuleLoader();

// The loader in use: the system loader unless another was installed.
IDsiModuleLoader& GetDsiModuleLoader();
// Installs a loader (null restores the system loader); answers the one installed before.
IDsiModuleLoader* SetDsiModuleLoader(IDsiModuleLoader* loader);
