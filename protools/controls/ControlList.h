// The controls of a process, in the order they were added, addressed by the 1-based index under
// which the host and the views know them. The list owns its controls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "PluginControl.h"

class CControlList {
public:
    CControlList() = default;
    ~CControlList();
    CControlList(const CControlList&) = delete;
    CControlList& operator=(const CControlList&) = delete;

    // Appends the control (its index is the new count) and takes it over; null throws -7053.
    void AddControl(CPluginControl* control);
    // The control at a valid index; any other index throws -7300.
    CPluginControl* GetControl(int32_t index) const;
    int32_t GetControlCount() const { return int32_t(m_controls.size()); }
    bool IsValidControlIndex(int32_t index) const {
        return index >= 1 && index <= GetControlCount();
    }

private:
    std::vector<CPluginControl*> m_controls;
};
