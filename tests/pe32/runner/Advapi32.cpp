// ADVAPI32.dll: a registry of the tests' own. Keys hold values the tests set; RegOpenKeyEx,
// RegQueryValueEx and RegCloseKey answer from them, as a 32-bit process's view would.
#include <cstring>
#include <map>

#include "Implementation.h"

namespace pe32 {
namespace {

// A stored value: its registry type number and its bytes exactly as a narrow query returns them.
// SetRegistryString appends a terminating null, so string values include it.
struct Value {
    uint32_t type;
    std::string bytes;
};
// Normalises a key or value name so that lookups ignore case and slash style. Forward slashes
// become backslashes, bytes are lower-cased one at a time, and trailing backslashes are dropped,
// so "Soft/Foo\\" and "soft\\foo" match.
std::string Lower(std::string text) {
    for (char& c : text) {
        if (c == '/') c = '\\';
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    while (!text.empty() && text.back() == '\\') text.pop_back();
    return text;
}
// A key's full path is the root's decimal number, a backslash, then the normalised key. For
// example, root 0x80000002 with "Soft/X" gives "2147483650\\soft\\x".
std::string KeyPath(uint32_t root, const std::string& key) {
    return std::to_string(root) + "\\" + Lower(key);
}
// key path -> value name (lower case) -> value
std::map<std::string, std::map<std::string, Value>>& Keys() {
    // Only keys given a value through SetRegistryValue appear here. Their parent keys exist only
    // as prefixes of these paths, as KeyExists checks.
    static std::map<std::string, std::map<std::string, Value>> keys;
    return keys;
}
// Handles given out by OpenKey, each mapped to the full path it was opened on. Root handles never
// enter this map.
std::map<uint32_t, std::string>& Open() {  // handle -> key path
    static std::map<uint32_t, std::string> open;
    return open;
}
// Looks only at the first stored path at or after `path`. It counts when it equals `path` or
// begins with `path` followed by a backslash, so a parent of a key that holds values also exists.
bool KeyExists(const std::string& path) {
    const auto found = Keys().lower_bound(path);
    return found != Keys().end() &&
           (found->first == path || found->first.compare(0, path.size() + 1, path + "\\") == 0);
}
// Values 0x80000000 to 0x80000005 act as roots and stand for themselves as a decimal string. Any
// other value must be a handle from OpenKey. An unknown handle gives "", which callers answer with
// kInvalidHandle.
std::string PathOf(uint32_t key) {
    if (key >= 0x80000000u && key <= 0x80000005u) return std::to_string(key);
    const auto found = Open().find(key);
    return found == Open().end() ? "" : found->second;
}

constexpr int32_t kSuccess = 0, kNotFound = 2, kInvalidHandle = 6, kMoreData = 234;

// Opening only checks that the key exists and never creates one. An empty subkey reopens the base
// path itself, so opening a root with "" succeeds only if some key under that root holds a value.
int32_t OpenKey(uint32_t key, const std::string& subkey, uint32_t* result) {
    const std::string base = PathOf(key);
    if (base.empty()) return kInvalidHandle;
    const std::string path = subkey.empty() ? base : base + "\\" + Lower(subkey);
    if (!KeyExists(path)) return kNotFound;
    // Handles count up from 0x1000 in steps of 4 and are not reused, even after RegCloseKey or
    // ClearRegistry. `*result` is written only on success.
    static uint32_t next = 0x1000;
    Open()[next] = path;
    *result = next;
    next += 4;
    return kSuccess;
}
PE32_WINAPI int32_t RegOpenKeyExA(uint32_t key, const char* subkey, uint32_t, uint32_t,
                                  uint32_t* result) {
    return OpenKey(key, subkey ? subkey : "", result);
}
PE32_WINAPI int32_t RegOpenKeyExW(uint32_t key, const char16* subkey, uint32_t, uint32_t,
                                  uint32_t* result) {
    // The UTF-16 subkey is narrowed to UTF-8 before lookup, and Lower folds only ASCII letters.
    return OpenKey(key, Narrow(subkey), result);
}
PE32_WINAPI int32_t RegOpenKeyA(uint32_t key, const char* subkey, uint32_t* result) {
    return OpenKey(key, subkey ? subkey : "", result);
}
// Any handle at or above 0x80000000 is taken as a root and "closes" without a check. Other handles
// can be closed once; a second close gives kInvalidHandle.
PE32_WINAPI int32_t RegCloseKey(uint32_t key) {
    if (key >= 0x80000000u) return kSuccess;
    return Open().erase(key) ? kSuccess : kInvalidHandle;
}
// Once the value is found, the type is written. With no size pointer, the call succeeds only when
// data is also null. With no data, it reports the needed size. A buffer that is too small gets the
// needed size and kMoreData, with nothing copied.
int32_t Query(uint32_t key, const std::string& name, bool wide, uint32_t* type, uint8_t* data,
              uint32_t* size) {
    const std::string path = PathOf(key);
    if (path.empty()) return kInvalidHandle;
    // Exact match only: a parent key that exists only as a prefix holds no values, so querying it
    // gives kNotFound.
    const auto k = Keys().find(path);
    if (k == Keys().end()) return kNotFound;
    const auto v = k->second.find(Lower(name));
    if (v == k->second.end()) return kNotFound;
    std::string bytes = v->second.bytes;
    const uint32_t t = v->second.type;
    // Wide queries turn the stored UTF-8 bytes, null included, into UTF-16. "ab" stored as 3 bytes
    // is then reported as 6 bytes.
    if (wide && (t == 1 || t == 2)) {  // REG_SZ, REG_EXPAND_SZ: the UTF-16 form
        const std::u16string w = Wide(bytes);
        bytes.assign(reinterpret_cast<const char*>(w.data()), w.size() * 2);
    }
    if (type) *type = t;
    if (!size) return data ? kMoreData : kSuccess;
    if (!data) {
        *size = static_cast<uint32_t>(bytes.size());
        return kSuccess;
    }
    if (*size < bytes.size()) {
        *size = static_cast<uint32_t>(bytes.size());
        return kMoreData;
    }
    std::memcpy(data, bytes.data(), bytes.size());
    *size = static_cast<uint32_t>(bytes.size());
    return kSuccess;
}
PE32_WINAPI int32_t RegQueryValueExA(uint32_t key, const char* name, uint32_t*, uint32_t* type,
                                     uint8_t* data, uint32_t* size) {
    // A null name becomes "" and so looks up the value stored under the empty name.
    return Query(key, name ? name : "", false, type, data, size);
}
PE32_WINAPI int32_t RegQueryValueExW(uint32_t key, const char16* name, uint32_t*, uint32_t* type,
                                     uint8_t* data, uint32_t* size) {
    return Query(key, Narrow(name), true, type, data, size);
}

}  // namespace

// Creates the key on first use and replaces any value with the same lower-cased name.
void SetRegistryValue(uint32_t root, const std::string& key, const std::string& name, uint32_t type,
                      const std::string& bytes) {
    Keys()[KeyPath(root, key)][Lower(name)] = {type, bytes};
}

void SetRegistryString(uint32_t root, const std::string& key, const std::string& name,
                       const std::string& value) {
    // The appended null makes the size include the terminator, so "abc" is stored as 4 bytes.
    SetRegistryValue(root, key, name, kTypeString, value + '\0');
}

// Erases the key and every key whose path continues it after a backslash. Handles already open on
// them stay mapped, and later queries through them give kNotFound.
void DeleteRegistryKey(uint32_t root, const std::string& key) {
    const std::string path = KeyPath(root, key);
    for (auto it = Keys().begin(); it != Keys().end();) {
        if (it->first == path || it->first.compare(0, path.size() + 1, path + "\\") == 0)
            it = Keys().erase(it);
        else
            ++it;
    }
}

// Clears only the stored keys. Open handles stay mapped and the handle counter keeps counting.
void ClearRegistry() {
    Keys().clear();
}

void RegisterAdvapi32() {
    static const Entry entries[] = {
        {"RegOpenKeyExA", reinterpret_cast<const void*>(&RegOpenKeyExA)},
        {"RegOpenKeyExW", reinterpret_cast<const void*>(&RegOpenKeyExW)},
        {"RegOpenKeyA", reinterpret_cast<const void*>(&RegOpenKeyA)},
        {"RegCloseKey", reinterpret_cast<const void*>(&RegCloseKey)},
        {"RegQueryValueExA", reinterpret_cast<const void*>(&RegQueryValueExA)},
        {"RegQueryValueExW", reinterpret_cast<const void*>(&RegQueryValueExW)},
    };
    // Binds each name in the table to the runner's function under ADVAPI32.dll.
    ImplementAll("ADVAPI32.dll", entries);
}

}  // namespace pe32
