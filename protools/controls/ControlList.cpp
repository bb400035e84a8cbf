#include "ControlList.h"

#include "DAEError.h"

CControlList::~CControlList() {
    for (CPluginControl* control : m_controls) delete control;
}

void CControlList::AddControl(CPluginControl* control) {
    ThrowIfNil(control);
    try {
        m_controls.push_back(control);
    } catch (...) {
        delete control;  // the list owns it from the call on, also when it could not keep it
        throw;
    }
}

CPluginControl* CControlList::GetControl(int32_t index) const {
    if (!IsValidControlIndex(index)) throw CDAEError(kDAEErrBadControlIndex);
    return m_controls[size_t(index) - 1];
}
