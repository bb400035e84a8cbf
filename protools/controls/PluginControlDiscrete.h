// Controls over an integer range of steps, and the on/off control (steps 0 and 1) with its texts.
#pragma once

#include <string>

#include "PluginControl.h"

class CPluginControl_Discrete : public CPluginControl {
public:
    // Starts at the default step (clamped into the range).
    CPluginControl_Discrete(uint32_t id, const char* name, int32_t minimum, int32_t maximum,
                            int32_t defaultStep, bool automatable);

    uint32_t GetID() const override { return m_id; }
    int32_t GetDefaultValue() const override { return ConvertDiscreteToControl(m_default); }
    void SetDefaultValue(int32_t value) override { m_default = ConvertControlToDiscrete(value); }
    int32_t GetNumSteps() const override;
    // The decimal integer at the start of the text (0 when there is none).
    int32_t GetValueFromString(const char* text) const override;
    bool IsKeyAccepted(char character) const override;
    void GetNameOfLength(char* text, int32_t length, uint32_t key) const override;
    bool IsContinuous() const override { return false; }
    void GetValueString(char* text, int32_t length, int32_t value) const override;
    bool IsAutomatable() const override { return m_automatable; }

    int32_t GetDiscrete() const { return ConvertControlToDiscrete(m_value); }
    int32_t ConvertDiscreteToControl(int32_t step) const;
    int32_t ConvertControlToDiscrete(int32_t value) const;

protected:
    uint32_t m_id;
    std::string m_name;
    int32_t m_minimum;
    int32_t m_maximum;
    int32_t m_default;
    bool m_automatable;
};

class CPluginControl_OnOff : public CPluginControl_Discrete {
public:
    // Steps 0 (off) and 1 (on); "On" and "Off" when either text is null. Texts keep at most 254
    // characters.
    CPluginControl_OnOff(uint32_t id, const char* name, int32_t defaultStep, bool automatable,
                         const char* onText, const char* offText);

    int32_t GetNumSteps() const override { return 2; }
    // Step 1 for the on text (letter case ignored), step 0 for any other text.
    int32_t GetValueFromString(const char* text) const override;
    bool IsKeyAccepted(char character) const override;
    void GetValueString(char* text, int32_t length, int32_t value) const override;

private:
    char m_onText[255];
    char m_offText[255];
};
