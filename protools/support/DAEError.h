// The library's exception and the host's status codes. Inside the plug-in library failures are
// thrown as CDAEError; the routine runner and the entry points turn every exception into a status
// before control returns to the host (0 success, negative 16-bit codes for failures).
#pragma once

#include <cstdint>

class CDAEError {
public:
    explicit CDAEError(int32_t code) : m_code(code) {}
    CDAEError(const CDAEError& other) = default;
    CDAEError& operator=(const CDAEError& other) = default;
    virtual ~CDAEError();

    int32_t GetCode() const { return m_code; }

private:
    int32_t m_code;  // the low 16 bits are the host's code
};

// Status codes the library answers.
enum : int32_t {
    kDAENoErr = 0,
    kDAEErrGeneric = -1,
    kDAEErrChunkWrite = -333,
    kDAEErrNotImplemented = -7000,
    kDAEErrNoGroup = -7003,
    kDAEErrNoGroupForQuery = -7026,
    kDAEErrNilPointer = -7053,
    kDAEErrUnknownPlugIn = -7055,
    kDAEErrBadServiceVersion = -7060,
    kDAEErrNoLock = -7075,
    kDAEErrNoProcessType = -7125,
    kDAEErrNoProcess = -7126,
    kDAEErrReleaseFailed = -7150,
    kDAEErrInputConnected = -7100,
    kDAEErrHookNotHandled = -7102,
    kDAEErrBadStemIndex = -7103,
    kDAEErrOutputConnected = -7101,
    kDAEErrBadFormat = -7104,
    kDAEErrBadPort = -7106,
    kDAEErrPortNotConnected = -7107,
    kDAEErrNoStemFormats = -7110,
    kDAEErrCannotSetInputs = -7152,
    kDAEErrCannotSetOutputs = -7153,
    kDAEErrWrongChunk = -7157,
    kDAEErrNoHostCallback = -7175,
    kDAEErrNoCallbackBlock = -7176,
    kDAEErrBadControlIndex = -7300,
    kDAEErrNoControlValueInfo = -7304,
    kDAEErrPrecondition = -7400,
    kDAEErrException = -7401,
    kDAEErrOutOfMemory = -9006,
    kDAEErrUnsupportedSelector = -9007,
    kDAEErrNullArgument = -9013,
};

// Returns the low byte of value when it is not 0; otherwise throws -7400.
uint8_t ThrowIfFalse(int32_t value);
// Throws -7053 when the pointer is null.
void ThrowIfNil(const void* pointer);
// Returns the low 16 bits of value when they are 0; otherwise throws them, sign-extended.
int16_t ThrowIfOSErr(int32_t value);
