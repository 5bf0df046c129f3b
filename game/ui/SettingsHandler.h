// Base of the settings kit's controls. IsActive shows or hides the row
// (ListSubElement) that holds the control, found among the control's
// parents the first time it is needed; a control outside any row logs
// kNoRowError instead.
#pragma once
#include "engine/core/Component.h"

class ListSubElement;

class SettingsHandler : public Component {
public:
    static constexpr const char* kNoRowError = "A settingsHandler requires a listSubElement to use IsActive";

    ListSubElement* m_SubElement = nullptr;
    bool m_IsActive = true;

    bool IsActive() const { return m_IsActive; }
    void SetIsActive(bool active);
};
