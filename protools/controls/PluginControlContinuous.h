// Controls over a real domain: the continuous base, the linear mapping with a step count, the gain
// shown in decibels, and the linear gain that combines the two on one continuous part.
#pragma once

#include <string>

#include "PluginControl.h"
#include "ValueText.h"

class CPluginControl_Continuous : public CPluginControl {
public:
    // firstPrefix and lastPrefix name the first and the last entry of the control's part of the
    // unit-prefix table (both null for none). Precision 1, no units.
    CPluginControl_Continuous(uint32_t id, const char* name, double minimum, double maximum,
                              double defaultValue, bool automatable, const SUnitPrefix* firstPrefix,
                              const SUnitPrefix* lastPrefix);

    uint32_t GetID() const override { return m_id; }
    int32_t GetDefaultValue() const override { return ConvertContinuousToControl(m_default); }
    void SetDefaultValue(int32_t value) override { m_default = ConvertControlToContinuous(value); }
    int32_t GetValueFromString(const char* text) const override;
    bool IsKeyAccepted(char character) const override;
    void GetNameOfLength(char* text, int32_t length, uint32_t key) const override;
    bool IsContinuous() const override { return true; }
    void GetValueString(char* text, int32_t length, int32_t value) const override;
    bool IsAutomatable() const override { return m_automatable; }

    virtual int32_t ConvertContinuousToControl(double x) const = 0;
    virtual double ConvertControlToContinuous(int32_t value) const = 0;

    // The domain value of the current value.
    double GetContinuous() const { return ConvertControlToContinuous(m_value); }
    int32_t GetPrecision() const { return m_precision; }
    const std::string& GetUnits() const { return m_units; }

protected:
    SUnitPrefixRange Prefixes() const { return m_prefixes; }

    uint32_t m_id;
    std::string m_name;  // variants separated by line feeds, longest first
    double m_minimum;
    double m_maximum;
    double m_default;
    bool m_automatable;
    int32_t m_precision = 1;
    std::string m_units;

private:
    SUnitPrefixRange m_prefixes;
};

class CPluginControl_Linear : public virtual CPluginControl_Continuous {
public:
    // Step count (maximum - minimum) / step + 1, truncated; starts at the default.
    CPluginControl_Linear(uint32_t id, const char* name, double minimum, double maximum,
                          double step, double defaultValue, bool automatable,
                          const SUnitPrefix* firstPrefix, const SUnitPrefix* lastPrefix);

    int32_t GetNumSteps() const override { return m_numSteps; }
    int32_t ConvertContinuousToControl(double x) const override;
    double ConvertControlToContinuous(int32_t value) const override;

private:
    int32_t m_numSteps;
};

class CPluginControl_Gain : public virtual CPluginControl_Continuous {
public:
    // Units "dB"; the domain is an amplitude, shown and typed in decibels.
    CPluginControl_Gain(uint32_t id, const char* name, double minimum, double maximum,
                        double defaultValue, bool automatable, const SUnitPrefix* firstPrefix,
                        const SUnitPrefix* lastPrefix);

    int32_t GetValueFromString(const char* text) const override;
    int32_t GetTypeCode() const override { return 8; }
    void GetValueString(char* text, int32_t length, int32_t value) const override;
};

class CPluginControl_LinearGain : public CPluginControl_Gain, public CPluginControl_Linear {
public:
    CPluginControl_LinearGain(uint32_t id, const char* name, double minimum, double maximum,
                              double step, double defaultValue, bool automatable,
                              const SUnitPrefix* firstPrefix, const SUnitPrefix* lastPrefix);
};
