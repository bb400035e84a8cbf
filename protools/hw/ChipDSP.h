// The chip variants of the DSP process object. CGenericDSP is their common base; C321ChipDSP,
// COnyxChipDSP and CPrestoChipDSP adapt the host port and the constants to three chip and card
// generations. GetNewCProcessDSP picks the class from the DSP's card.
#pragma once

#include "ProcessDSP.h"

class CGenericDSP : public CProcessDSP {
public:
    CGenericDSP() = default;

    virtual void SetGenericValue(int32_t value);
    virtual int32_t GetGenericValue();
    virtual bool GetHostFlag1();
    virtual bool GetDSPFlag0();
    virtual void SetHostFlag1();
    virtual void ClearHostFlag1();

private:
    int32_t m_genericValue = 0;
};

// A 321 chip: the CDSP host port with command base 58; its host flags through DSI.dll only.
class C321ChipDSP : public CGenericDSP {
public:
    C321ChipDSP();

    bool GetHostFlag1() override;
    bool GetDSPFlag0() override;
    void SetHostFlag1() override;
    void ClearHostFlag1() override;
};

// The Onyx host port: 32-bit registers (control 0, status 4, command 8, transmit 12, receive 16)
// and commands sent as (vector + Onyx base) x 2.
class COnyxChipDSP : public CGenericDSP {
public:
    COnyxChipDSP();

    int16_t DoHostCommand(int16_t vector) override;
    int16_t DoHostCommandOnEmptyHostPort(int16_t vector) override;
    int32_t ReadWord() override;
    void WriteWord(int32_t word) override;
    void WriteWords(const int32_t* words, int32_t count) override;
    void ReadWords(int32_t* words, int32_t count) override;
    int16_t SetLeftRightBit(int32_t value) override;
    void AttachHostRegisters(volatile uint8_t* block) override;
    bool TryWriteWord(int32_t word) override;
    int32_t TryReadWord(bool* ok) override;
    bool IsTransmitEmpty() override;
    bool IsReceiveFull() override;
    bool GetHostFlag1() override;
    bool GetDSPFlag0() override;
    void SetHostFlag1() override;
    void ClearHostFlag1() override;

    // 0 once a status bit of the mask is set; -7201 without a DSP record, -7218 when none is set
    // within 30 ticks.
    virtual int16_t WaitHostFlag(int32_t mask);
    virtual void SetHostFlag0();
    virtual void SetHostFlag2();
    virtual void ClearHostFlag0();
    virtual bool GetHostFlag0();
    virtual bool GetHostFlag2();
    virtual bool GetDSPFlag1();
    virtual bool GetDSPFlag2();
    virtual int32_t Spare1(int32_t a);
    virtual int32_t Spare2(int32_t a);
    virtual int32_t Spare3(int32_t a);
    virtual int32_t Spare4(int32_t a, int32_t b);
    virtual int32_t Spare5(int32_t a, int32_t b);
    virtual int32_t Spare6(int32_t a, int32_t b);
    virtual void SetHostFlags(uint32_t mask);
    virtual void ClearHostFlags(uint32_t mask);
    virtual bool TestHostFlags(uint32_t mask);
    virtual void DiscardWord();
    // Memory space 0, 1, 2: X, Y, P; any other space gives 0.
    virtual int16_t ChangeBitsSet(int32_t space, int32_t address, int32_t bits);
    virtual int16_t ChangeBitsWrite(int32_t space, int32_t address, int32_t bits);
    virtual int16_t ChangeBitsClear(int32_t space, int32_t address, int32_t bits);
    virtual uint32_t GetStatusBit6();

protected:
    int16_t CommandVector(int16_t vector) const override;

    int32_t m_onyxBase = 58;

private:
    uint32_t ReadRegister(int offset);
    void WriteRegister(int offset, uint32_t value);
    bool StatusBit(uint32_t statusMask, int16_t hostBit);
    bool WaitCommandClear();
    int16_t ChangeBits(int32_t space, int32_t address, int32_t clearBits, int32_t setBits);
};

// The Presto chip: the Onyx port with other constants.
class CPrestoChipDSP : public COnyxChipDSP {
public:
    CPrestoChipDSP();
};

// The DSP object for a DSP, not yet set up: CProcessDSP on a card of type 18, COnyxChipDSP on
// type 21, CPrestoChipDSP for a Presto DSP, C321ChipDSP for a 321 DSP; any other DSP throws
// std::runtime_error.
CProcessDSP* GetNewCProcessDSP(DsiDSPRecord* dsp);
