/*
 * Implements the tests' VST 2 host. One process-wide HostState answers every instance's callbacks
 * and counts automation. CHostedLibrary loads a DLL and creates instances through its "main"
 * export, and free helpers send dispatcher opcodes and write registry values under the vendor's
 * Software key. An instance comes from Open, is driven through Dispatch and TextOf, and ends with
 * Close; the CHostedLibrary must outlive its instances, because its destructor unloads the module
 * that holds their code.
 */
#include "TestHost.h"

#include <cstring>

// A function-local static, so the context-free callback and the tests reach the same state; it is
// built on first use.
HostState& TheHost() {
    static HostState state;
    return state;
}

VstIntPtr VSTCALLBACK TestHostCallback(AEffect*, VstInt32 opcode, VstInt32 index, VstIntPtr,
                                       void* ptr, float opt) {
    HostState& host = TheHost();
    switch (opcode) {
        case audioMasterVersion:
            return host.version;
        case audioMasterAutomate:
            ++host.automateCalls;
            host.lastAutomatedIndex = index;
            host.lastAutomatedValue = opt;
            return 0;
        case audioMasterGetVendorString:
            // Copies at most the limit minus one bytes into the effect's buffer.
            std::strncpy(static_cast<char*>(ptr), host.vendor.c_str(), kVstMaxVendorStrLen - 1);
            return 1;
        case audioMasterGetProductString:
            std::strncpy(static_cast<char*>(ptr), host.product.c_str(), kVstMaxProductStrLen - 1);
            return 1;
        // Fixed answers, whatever rate or block size was sent through effSetSampleRate or
        // effSetBlockSize.
        case audioMasterGetSampleRate:
            return 44100;
        case audioMasterGetBlockSize:
            return 1024;
        // Any other opcode answers 0, which VST 2 reads as not supported.
        default:
            return 0;
    }
}

CHostedLibrary::CHostedLibrary(const std::string& path)
    : m_module(LoadLibraryA(path.c_str())), m_main(nullptr) {
    // If the library has no "main" export, m_main stays null and every Open returns null.
    if (m_module)
        m_main =
            reinterpret_cast<MainProc>(reinterpret_cast<void*>(GetProcAddress(m_module, "main")));
}

CHostedLibrary::~CHostedLibrary() {
    if (m_module) FreeLibrary(m_module);
}

AEffect* CHostedLibrary::Open() {
    if (!m_main) return nullptr;
    AEffect* effect = m_main(TestHostCallback);
    // effOpen is sent only when the library actually returned an instance.
    if (effect) Dispatch(effect, effOpen);
    return effect;
}

VstIntPtr Dispatch(AEffect* e, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                   float opt) {
    return e->dispatcher(e, opcode, index, value, ptr, opt);
}

std::string TextOf(AEffect* e, VstInt32 opcode, VstInt32 index, VstIntPtr value) {
    // Zeroed first, so an effect that writes nothing yields an empty string.
    char text[256] = {};
    Dispatch(e, opcode, index, value, text);
    return text;
}

void Close(AEffect* e) {
    // Processing is switched off before effClose, the order VST 2 expects.
    Dispatch(e, effMainsChanged, 0, 0);
    Dispatch(e, effClose);
}

void SetInstallPath(HKEY root, const char* productKey, const char* valueName, const char* folder) {
    const std::string keyName = std::string("Software\\Tidemar\\") + productKey;
    if (!folder) {
        RegDeleteKeyA(root, keyName.c_str());
        return;
    }
    HKEY key = nullptr;
    if (RegCreateKeyExA(root, keyName.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return;
    // With a null valueName the key is created but no value is written.
    if (valueName)
        RegSetValueExA(key, valueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(folder),
                       static_cast<DWORD>(std::strlen(folder) + 1));
    RegCloseKey(key);
}

void SetInstallPathBytes(HKEY root, const char* productKey, const char* valueName, DWORD type,
                         const std::string& bytes) {
    const std::string keyName = std::string("Software\\Tidemar\\") + productKey;
    HKEY key = nullptr;
    if (RegCreateKeyExA(root, keyName.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return;
    // The bytes are stored exactly as given, so tests can write values with no terminator or of an
    // unexpected type.
    RegSetValueExA(key, valueName, 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                   static_cast<DWORD>(bytes.size()));
    RegCloseKey(key);
}
