#include "StandInControlData.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {

// The listener record: 36 bytes in the 32-bit host; in an x86_64 build the task value and the task
// widen to 8 bytes with natural alignment (48 bytes).
constexpr bool kWide = sizeof(void*) == 8;
// In the 32-bit layout the task value, task, protocol and maker follow at 20, 24, 28 and 32 (36
// bytes). In x86_64 the 8-byte task value must align to 8 after the flag byte at 17, so the fields
// move to 24, 32, 40 and 44 (48 bytes).
constexpr size_t kListenerName = 0;
constexpr size_t kListenerType = 4;
constexpr size_t kListenerSubtype = 8;
constexpr size_t kListenerLatest = 17;
constexpr size_t kListenerTaskValue = kWide ? 24 : 20;
constexpr size_t kListenerTask = kWide ? 32 : 24;
constexpr size_t kListenerProtocol = kWide ? 40 : 28;
constexpr size_t kListenerManufacturer = kWide ? 44 : 32;

// The message header: target name, type, subtype, maker, protocol, the name again, then the total
// length (16-bit) at 36.
constexpr size_t kMessageName = 0;
constexpr size_t kMessageType = 4;
constexpr size_t kMessageSubtype = 8;
constexpr size_t kMessageManufacturer = 12;
constexpr size_t kMessageProtocol = 16;
constexpr size_t kMessageNameAgain = 20;
constexpr size_t kMessageLength = 36;
// The header size is the length field's offset 36 plus its 2 bytes; bytes 24 to 35 are not read
// here.
constexpr int16_t kMessageHeaderSize = 38;

// The copy goes through memcpy, so a field can be read at any offset whatever the record's
// alignment.
template <typename T>
T Read(const void* record, size_t offset) {
    T value;
    std::memcpy(&value, static_cast<const uint8_t*>(record) + offset, sizeof value);
    return value;
}

}  // namespace

// Reserving "a" under parent 0 stores parent 1 and answers 0x100; reserving "a" under 0 again
// answers -2. Freed ids are not handed out again because m_nextNameID only grows.
int32_t CStandInControlData::ReserveName(uint32_t parent, const char* name, uint32_t* id) {
    if (name == nullptr || id == nullptr) return -1;
    if (parent != 0 && !IsName(parent)) return -1;
    const uint32_t under = parent == 0 ? kRootNameID : parent;
    // Only the empty name directly under the root clashes with the root itself; an empty name
    // under any other parent can be reserved.
    if (under == kRootNameID && name[0] == 0) return -2;  // the root itself
    for (const auto& entry : m_names)
        if (entry.second.parent == under && entry.second.text == name) return -2;
    *id = m_nextNameID++;
    m_names[*id] = {under, name};
    return 0;
}

// The root is not in m_names, so freeing it answers -1. Every entry is scanned for a child before
// erasing.
int32_t CStandInControlData::FreeName(uint32_t id) {
    auto found = m_names.find(id);
    if (found == m_names.end()) return -1;
    for (const auto& entry : m_names)
        if (entry.second.parent == id) return -3;
    m_names.erase(found);
    return 0;
}

// Uses the same parent-0-to-root mapping as ReserveName, so the empty name under root 0 finds the
// root's id 1.
int32_t CStandInControlData::GetNameID(uint32_t root, const char* name, uint32_t* id) const {
    if (name == nullptr || id == nullptr) return -1;
    if (root != 0 && !IsName(root)) return -1;
    const uint32_t under = root == 0 ? kRootNameID : root;
    if (under == kRootNameID && name[0] == 0) {
        *id = kRootNameID;
        return 0;
    }
    for (const auto& entry : m_names) {
        if (entry.second.parent == under && entry.second.text == name) {
            *id = entry.first;
            return 0;
        }
    }
    return -1;
}

// The record must hold 36 bytes (32-bit) or 48 bytes (x86_64). Setting up the same listener again
// replaces its entry, but tokens already waiting keep the task they were queued for.
int32_t CStandInControlData::SetUpListener(void* listener, const void* record) {
    if (listener == nullptr || record == nullptr) return -1;
    SListener spec{};
    spec.name = Read<uint32_t>(record, kListenerName);
    spec.type = Read<uint32_t>(record, kListenerType);
    spec.subtype = Read<uint32_t>(record, kListenerSubtype);
    spec.latest = Read<uint8_t>(record, kListenerLatest);
    spec.taskValue = Read<void*>(record, kListenerTaskValue);
    spec.task = Read<void*>(record, kListenerTask);
    spec.protocol = Read<uint32_t>(record, kListenerProtocol);
    spec.manufacturer = Read<uint32_t>(record, kListenerManufacturer);
    if (spec.task == nullptr) return -1;
    m_listeners[listener] = spec;
    return 0;
}

void* CStandInControlData::ListenerTask(void* listener) const {
    auto found = m_listeners.find(listener);
    return found != m_listeners.end() ? found->second.task : nullptr;
}

// Called for both listeners and tasks, so it drops tokens that match either field. Tokens already
// taken stay until they are released.
void CStandInControlData::ForgetObject(void* object) {
    m_listeners.erase(object);
    m_waiting.remove_if(
        [object](const SToken& token) { return token.listener == object || token.task == object; });
}

// A record is whole when its length is at least 38, the 16-bit value at 36 equals that length, and
// the ids at 0 and 20 agree. The message is kept before any listener is matched, so it is recorded
// even when no listener takes it.
int32_t CStandInControlData::Dispatch(const void* message, int16_t length) {
    if (message == nullptr || length < kMessageHeaderSize) return -1;
    if (Read<int16_t>(message, kMessageLength) != length) return -1;
    const uint32_t target = Read<uint32_t>(message, kMessageName);
    if (Read<uint32_t>(message, kMessageNameAgain) != target) return -1;
    if (!IsName(target)) return -2;
    const auto* bytes = static_cast<const uint8_t*>(message);
    m_messages.emplace_back(bytes, bytes + length);

    const uint32_t type = Read<uint32_t>(message, kMessageType);
    const uint32_t subtype = Read<uint32_t>(message, kMessageSubtype);
    const uint32_t protocol = Read<uint32_t>(message, kMessageProtocol);
    const uint32_t manufacturer = Read<uint32_t>(message, kMessageManufacturer);
    // Each listener whose five fields all match gets its own copy of the bytes.
    for (const auto& entry : m_listeners) {
        const SListener& listener = entry.second;
        if (listener.name != target || listener.type != type || listener.subtype != subtype ||
            listener.protocol != protocol || listener.manufacturer != manufacturer)
            continue;
        void* const object = entry.first;
        // A nonzero latest flag removes this listener's earlier waiting tokens first, so at most
        // one of its tokens waits at a time.
        if (listener.latest != 0)
            m_waiting.remove_if([object](const SToken& token) { return token.listener == object; });
        m_waiting.push_back({object, listener.task, listener.taskValue,
                             std::vector<uint8_t>(bytes, bytes + length)});
    }
    return 0;
}

// The search runs in dispatch order, so the first match is the task's oldest token.
const void* CStandInControlData::NextToken(void* task, void** taskValue) {
    for (auto token = m_waiting.begin(); token != m_waiting.end(); ++token) {
        if (token->task != task) continue;
        // splice moves the list node without copying it, so the data pointer handed out stays
        // valid until ReleaseToken erases that node.
        m_taken.splice(m_taken.end(), m_waiting, token);
        if (taskValue != nullptr) *taskValue = m_taken.back().taskValue;
        return m_taken.back().bytes.data();
    }
    if (taskValue != nullptr) *taskValue = nullptr;
    return nullptr;
}

bool CStandInControlData::ReleaseToken(void* task, const void* token) {
    for (auto taken = m_taken.begin(); taken != m_taken.end(); ++taken) {
        // Both the task and the exact data pointer from NextToken must match. A copy of the bytes,
        // or a token taken by another task, is not found.
        if (taken->task == task && taken->bytes.data() == token) {
            m_taken.erase(taken);
            return true;
        }
    }
    return false;
}

// The answer is the full length even when fewer bytes are copied. With null bytes or capacity 0
// the call only asks for the length.
int32_t CStandInControlData::Message(int32_t index, void* bytes, int32_t capacity) const {
    if (index < 0 || size_t(index) >= m_messages.size()) return -1;
    const std::vector<uint8_t>& message = m_messages[size_t(index)];
    if (bytes != nullptr && capacity > 0)
        std::memcpy(bytes, message.data(), std::min(message.size(), size_t(capacity)));
    return int32_t(message.size());
}

int32_t CStandInControlData::Name(uint32_t id, uint32_t* parent, char* text,
                                  int32_t capacity) const {
    // The root is answered without a lookup: parent 0 and empty text.
    if (id == kRootNameID) {
        if (parent != nullptr) *parent = 0;
        if (text != nullptr && capacity > 0) text[0] = 0;
        return 0;
    }
    auto found = m_names.find(id);
    if (found == m_names.end()) return -1;
    if (parent != nullptr) *parent = found->second.parent;
    if (text != nullptr && capacity > 0) {
        // One byte is kept for the terminator. With capacity 5, "hello" becomes "hell" followed by
        // a 0.
        const size_t count = std::min(found->second.text.size(), size_t(capacity - 1));
        std::memcpy(text, found->second.text.data(), count);
        text[count] = 0;
    }
    return 0;
}
