// The plug-in library's binding to the Pro Tools host's own libraries: the engine and its control
// data service (DAE.dll, by name), the toolbox (DigiExt.dll, by ordinal) and the drawing services
// of the views over the same toolbox. Windows only; the library's DLL entry installs the binding
// before anything else runs.
#pragma once

#include <cstdint>

class IHostEngine;
class IHostControlData;
class IHostToolbox;
class IViewHost;
struct OpaqueGrafPtr;

// The bound services; each lives as long as the library.
IHostEngine& BoundHostEngine();
IHostControlData& BoundHostControlData();
IHostToolbox& BoundHostToolbox();
IViewHost& BoundViewHost();

// Installs the four bound services (SetHostEngine, SetHostControlData, SetHostToolbox,
// SetViewHost). Cheap: nothing is called in the host until a service is used.
void InstallHostBinding();

// The window (HWND) of a host port (toolbox ordinal 7): the parent of the embedded editor.
void* BoundPortWindow(OpaqueGrafPtr* port);
