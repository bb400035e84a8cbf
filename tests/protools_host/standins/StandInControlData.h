// The stand-in engine's control data service: a tree of names, listeners that turn the messages
// sent to a name into tokens for a task, and the dispatcher, which also keeps every message for
// the test host. The engine's records are read as bytes at the host's offsets: the listener record
// of the 32-bit layout in a 32-bit build and of the widened one in an x86_64 build, the messages
// (packed, the same in both) at theirs. The engine objects (listeners, tasks) are opaque here.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

class CStandInControlData {
public:
    // The empty name at the root, reserved from the start.
    static constexpr uint32_t kRootNameID = 1;

    // A name under the root (parent 0) or under a reserved name; -2 when the parent already holds
    // that name, -1 for a bad argument or an unknown parent.
    int32_t ReserveName(uint32_t parent, const char* name, uint32_t* id);
    // -1 for the root or an unknown id, -3 while names are reserved under it.
    int32_t FreeName(uint32_t id);
    // The id of the name under root (0 for the root itself); -1 when there is none.
    int32_t GetNameID(uint32_t root, const char* name, uint32_t* id) const;

    // Sets the listener up from its record for the task; -1 for a null listener, record or task.
    int32_t SetUpListener(void* listener, const void* record);
    // The task of a listener set up, or null.
    void* ListenerTask(void* listener) const;
    // The listener or task was deleted: its set-up and the tokens waiting for it go.
    void ForgetObject(void* object);

    // Keeps the message and hands a copy as a token to every listener of its target name, type,
    // subtype, protocol and maker; a listener that keeps only its latest token drops the one
    // still waiting. -1 when the message is not a whole record (length below 38 or not the one
    // written at 36, name id at 20 not the target's), -2 when the target name is not reserved.
    int32_t Dispatch(const void* message, int16_t length);
    // The oldest token waiting for the task and its listener's task value, or null.
    const void* NextToken(void* task, void** taskValue);
    // A token handed out and not yet given back; false for any other pointer.
    bool ReleaseToken(void* task, const void* token);

    // For the test host.
    int32_t MessageCount() const { return int32_t(m_messages.size()); }
    // The message's length, its first capacity bytes copied; -1 for a bad index.
    int32_t Message(int32_t index, void* bytes, int32_t capacity) const;
    void ClearMessages() { m_messages.clear(); }
    // 0 and the name's parent and text (cut to capacity - 1), or -1 for an unknown id.
    int32_t Name(uint32_t id, uint32_t* parent, char* text, int32_t capacity) const;
    int32_t NamesReserved() const { return int32_t(m_names.size()); }  // the root not counted
    int32_t ListenersSetUp() const { return int32_t(m_listeners.size()); }
    int32_t TokensWaiting() const { return int32_t(m_waiting.size()); }
    int32_t TokensTaken() const { return int32_t(m_taken.size()); }

private:
    struct SName {
        uint32_t parent;
        std::string text;
    };
    struct SListener {
        uint32_t name;
        uint32_t type;
        uint32_t subtype;
        uint8_t latest;
        void* taskValue;
        void* task;
        uint32_t protocol;
        uint32_t manufacturer;
    };
    struct SToken {
        void* listener;
        void* task;
        void* taskValue;
        std::vector<uint8_t> bytes;
    };

    bool IsName(uint32_t id) const { return id == kRootNameID || m_names.count(id) != 0; }

    std::map<uint32_t, SName> m_names;
    uint32_t m_nextNameID = 0x100;
    std::map<void*, SListener> m_listeners;
    std::list<SToken> m_waiting;
    std::list<SToken> m_taken;
    std::vector<std::vector<uint8_t>> m_messages;
};
