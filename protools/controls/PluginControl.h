// A control: one automatable parameter of a process as the host sees it. Its value is a signed
// 32-bit number spanning the whole 32-bit range, which each control class maps onto its own
// domain; a control never given a value holds 0x80000000.
#pragma once

#include <cstdint>

class CPluginControl {
public:
    CPluginControl() = default;
    CPluginControl(const CPluginControl&) = delete;
    CPluginControl& operator=(const CPluginControl&) = delete;

    virtual uint32_t GetID() const = 0;
    virtual int32_t GetDefaultValue() const = 0;
    virtual void SetDefaultValue(int32_t value) = 0;
    virtual int32_t GetNumSteps() const = 0;
    // The control value for a text the user typed; throws CDAEError -7401 when the text does not
    // read as a value.
    virtual int32_t GetValueFromString(const char* text) const = 0;
    virtual bool IsKeyAccepted(char character) const = 0;
    // The name variant of at most length characters; text holds length + 1 bytes.
    virtual void GetNameOfLength(char* text, int32_t length, uint32_t key) const = 0;
    virtual int32_t GetFlags() const { return 0; }
    virtual int32_t GetTypeCode() const { return 0; }
    virtual bool IsContinuous() const = 0;
    // The text of value, at most length characters; text holds length + 1 bytes.
    virtual void GetValueString(char* text, int32_t length, int32_t value) const = 0;
    virtual bool IsAutomatable() const = 0;
    virtual ~CPluginControl();

    // The current value, read and written as is.
    int32_t GetValue() const { return m_value; }
    void SetValue(int32_t value) { m_value = value; }

protected:
    // Copies text into a buffer of length + 1 bytes, cut to length characters.
    static void CopyCut(char* destination, const char* text, int32_t length);

    int32_t m_value = INT32_MIN;
};
