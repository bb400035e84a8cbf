/*
 * Points the engine, control data, toolbox and view host slots at the bound services, in that
 * order.
 */
#include "HostBinding.h"
#include "HostControlData.h"
#include "HostEngine.h"
#include "HostToolbox.h"
#include "ViewHost.h"

void InstallHostBinding() {
    SetHostEngine(&BoundHostEngine());
    SetHostControlData(&BoundHostControlData());
    SetHostToolbox(&BoundHostToolbox());
    SetViewHost(&BoundViewHost());
}
