// CProcessDSP: the DSP object of the library's DSP processes. It speaks the library's message
// protocol to the shell program on the chip (each message one host command with data, inside
// exclusive access) and makes access to the chip exclusive through a critical region of the
// host's plug-in service, shared by every plug-in that uses the chip.
#pragma once

#include <initializer_list>

#include "DSP.h"
#include "WindowsNames.h"

class CProcessDSP : public CDSP {
public:
    CProcessDSP();
    ~CProcessDSP() override;

    void SetUp(DsiDSPRecord* dsp) override;
    bool BeginAccess() override;
    void EndAccess() override;
    int16_t InitShell() override;
    int16_t StartShell() override;
    // Asks the plug-in group first; without a group, DSI.dll directly (no access framing).
    int16_t GetDSPCodeInfo(int16_t kind, void* info) override;

    virtual int32_t Message0();
    virtual int16_t Message1(int16_t a, int16_t b, int16_t c, int16_t d);
    virtual int16_t Message2(int16_t a, int16_t b, int16_t c, int16_t d);
    virtual int16_t Message1Default(int16_t a, int16_t b, int16_t c);
    virtual int16_t Message2Default(int16_t a, int16_t b, int16_t c);
    virtual int16_t Message3(int16_t a, int16_t b, int16_t c);
    virtual int16_t Message4(int16_t a, int16_t b, int16_t c);
    virtual int16_t Message6(int16_t a, int16_t b, bool flag);
    virtual int16_t Message7(int16_t a, int16_t b, bool flag);
    virtual void Message7Address(int16_t a);
    virtual void Message8(int16_t a, int16_t b);
    virtual void GetMessage8Values(int16_t* a, int16_t* b);
    // Message 9: the X and Y state blocks (host memory blocks) with their word counts. -108 for
    // a missing or too small block.
    virtual int16_t SetStateData(HostHandle xState, int32_t xCount, HostHandle yState,
                                 int32_t yCount, int16_t c, int16_t d, int16_t e, int16_t f,
                                 int16_t g);
    // -7433 when message 12 answers -1.
    virtual int16_t Message11(int32_t a, int16_t b, int16_t c);
    virtual int32_t Message13(int16_t a, int16_t b);
    virtual int32_t Message12();
    virtual void Message14();
    virtual void Message15(bool flag);
    virtual void Message15Pair(bool flag, int16_t a, int16_t b, int32_t* out);
    virtual void GetCurrentTimeOfDay(int32_t* out);
    virtual void WaitForAccess();
    virtual int32_t GetAddressBase();
    virtual void SetMessageVector(int16_t vector);
    virtual void SetInitCommand(int16_t command);
    virtual void SetStartCommand(int16_t command);
    virtual bool TryWriteWord(int32_t word);
    virtual int32_t TryReadWord(bool* ok);
    virtual bool IsTransmitEmpty();
    virtual bool IsReceiveFull();

protected:
    // Sends one message: the words, framed by exclusive access.
    int16_t SendMessage(int32_t replyCount, int32_t* replies, std::initializer_list<int32_t> words);

    int32_t m_addressBase = 0xFFC0;
    int16_t m_message1Default = 63;
    int16_t m_message2Default = 63;

private:
    bool RegionUsable() const;

    bool m_accessHeld = false;
    int16_t m_message8A = -1;
    int16_t m_message8B = -1;
    int16_t m_messageVector = 13;
    int16_t m_initCommand = 0;
    int16_t m_startCommand = 1;
    void* m_criticalRegion = nullptr;
};
