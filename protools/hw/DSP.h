// CDSP: one DSP chip of a TDM card as the library drives it. It owns the chip's shell record,
// loads the plug-in's DSP code onto the chip, talks to the chip through its host port (commands,
// 24-bit data words, flags) and forwards the standard shell services of DSI.dll.
//
// The host port is reached in one of two ways, chosen once by the DSI binding: in accessor mode
// every access is a DSI.dll call; otherwise the object reads and writes the host-interface
// registers itself through the register block given to AttachHostRegisters (the register path).
#pragma once

#include <cstdint>

#include "DSPHost.h"
#include "DsiTypes.h"

// Where the DSP code comes from: the module whose "DSPCODE" resources hold it.
struct DSPCodeSource {
    void* module;
};

class CDSP {
public:
    CDSP();
    virtual ~CDSP();

    virtual void SetUp(DsiDSPRecord* dsp);
    virtual void Release();
    virtual bool BeginAccess();
    virtual void EndAccess();
    virtual void Reserved(int32_t a, int32_t b, int32_t c);
    virtual DsiDSPRecord* FindFreeDSP();
    virtual void LoadDSPCode(const DSPCodeSource* source, int16_t codeId);
    virtual int16_t DoHostCommand(int16_t vector);
    virtual int16_t DoHostCommandOnEmptyHostPort(int16_t vector);
    // The argument words follow argumentCount as int32_t values (at most kMaxListedArguments).
    virtual int16_t HostCommandDataAfter(int16_t vector, int32_t replyCount, int32_t* replies,
                                         int32_t argumentCount, ...);
    virtual int16_t HostCommandDataAfterList(int16_t vector, int32_t replyCount, int32_t* replies,
                                             int32_t argumentCount, const int32_t* arguments);
    virtual int16_t HostCommandDataBefore(int16_t vector, int32_t replyCount, int32_t* replies,
                                          int32_t argumentCount, ...);
    virtual int16_t HostCommandDataBeforeList(int16_t vector, int32_t replyCount, int32_t* replies,
                                              int32_t argumentCount, const int32_t* arguments);
    virtual int32_t ReadWord();
    virtual void WriteWord(int32_t word);
    virtual void WriteWords(const int32_t* words, int32_t count);
    virtual void ReadWords(int32_t* words, int32_t count);
    virtual int32_t GetCardType();
    virtual int32_t GetClassCode();
    virtual DsiDSPRecord* GetDSPRecord();
    virtual void SetDSPRecord(DsiDSPRecord* dsp);
    virtual DsiShellRecord* GetShell();
    virtual int32_t GetUserValue();
    virtual void SetUserValue(int32_t value);

    // Shell services of DSI.dll, each inside BeginAccess ... EndAccess.
    virtual int16_t GetXWord(int32_t address, int32_t* word);
    virtual int16_t GetYWord(int32_t address, int32_t* word);
    virtual int16_t GetPWord(int32_t address, int32_t* word);
    virtual int16_t ChangeXBits(int32_t address, int32_t clearBits, int32_t setBits);
    virtual int16_t ChangeYBits(int32_t address, int32_t clearBits, int32_t setBits);
    virtual int16_t ChangePBits(int32_t address, int32_t clearBits, int32_t setBits);
    virtual int16_t Execute(int16_t address);
    virtual int16_t SetLeftRightBit(int32_t value);
    virtual int16_t GetControlLatch(int32_t* latch);
    virtual int16_t SetControlLatch(int32_t latch);
    virtual int16_t InitShell();
    virtual int16_t StartShell();
    virtual int16_t PauseShell();
    virtual int16_t ResumeShell();
    virtual int16_t SetInputDelay(int32_t delay);
    virtual int16_t SetOutputDelay(int32_t delay);
    virtual int16_t UpdateDSPPeripheral();
    virtual int16_t GetDSPCodeInfo(int16_t kind, void* info);

    virtual volatile uint8_t* GetHostRegisters();
    virtual int32_t GetInfoField1();
    virtual int32_t GetInfoField2();
    virtual void Sync();
    virtual void AttachHostRegisters(volatile uint8_t* block);

    void AddInstance() { ++m_instanceCount; }
    void RemoveInstance() { --m_instanceCount; }
    uint16_t GetInstanceCount() const { return m_instanceCount; }
    void ClearControlBit(int32_t bit);

    // The handler lookup installed on the shell record: selectors 256 to 273 give the handlers
    // of the shell services above, in their order; anything else, or marker mode, gives null.
    static void* DSI_API LookUpHostCodeHandler(int16_t selector);

    enum { kMaxListedArguments = 16 };

protected:
    bool AccessorMode() const { return m_accessorMode; }
    void SetRegisterBlock(volatile uint8_t* block) { m_registers = block; }
    // The vector written for a command: vector + command base on this port.
    virtual int16_t CommandVector(int16_t vector) const;

    int32_t m_commandBase = 18;

private:
    int16_t HostCommandWithData(bool dataBefore, int16_t vector, int32_t replyCount,
                                int32_t* replies, int32_t argumentCount, const int32_t* arguments);
    // Polls bit mask of register byte offset (at most 1,000,001 tests) until it is set.
    void WaitRegisterBit(int offset, uint8_t mask);

    volatile uint8_t* m_registers = nullptr;
    alignas(4) uint8_t m_info[kDsiInfoRecordSize] = {};
    int32_t m_infoField1 = 0;
    int32_t m_infoField2 = 0;
    int32_t m_infoField3 = 0;
    DsiDSPRecord* m_dsp = nullptr;
    DsiShellRecord* m_shell = nullptr;
    uint16_t m_instanceCount = 0;
    bool m_cardType18 = false;
    bool m_cardType18or19 = false;
    int32_t m_userValue = 0;
    bool m_accessorMode = false;
};

// True when the plug-in's resource file holds a 'PEN ' resource (checked by every CDSP
// constructor): DSP code then comes from converted 'SACD' resources and shells get no handlers.
bool DSPMarkerMode();
