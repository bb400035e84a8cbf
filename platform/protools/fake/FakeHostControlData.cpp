/*
 * Records what the code under test asks of the control data service and answers from fields the
 * test sets. Reserved names go into names with ids counting up from nextNameID, dispatched
 * messages are copied byte for byte into messages, and queued tokens leave tokens from the front.
 * The constructor installs the fake and keeps the service it replaced; the destructor puts that
 * one back.
 */
#include "FakeHostControlData.h"

#include <cstring>

CFakeHostControlData::CFakeHostControlData() : m_previous(SetHostControlData(this)) {}

CFakeHostControlData::~CFakeHostControlData() {
    SetHostControlData(m_previous);
}

int32_t CFakeHostControlData::FicSDSSetUpListener(FicObject, const SFicListenerSpec& spec) {
    listeners.push_back(spec);
    return 0;
}

int32_t CFakeHostControlData::FicSDSReserveName(FicObject, uint32_t parent, const char* name,
                                                uint32_t* id) {
    // A non-zero reserveStatus fails the call before an id is taken, so nextNameID does not
    // advance.
    if (reserveStatus != 0) return reserveStatus;
    *id = nextNameID++;
    names[*id] = {parent, name};
    return 0;
}

int32_t CFakeHostControlData::FicSDSFreeName(FicObject, uint32_t id) {
    ++freedNames;
    // Every call is counted, but an id that is not live, such as one freed twice, answers -1.
    return names.erase(id) == 1 ? 0 : -1;
}

int32_t CFakeHostControlData::FicSDSGetNameID(FicObject, uint32_t root, const char* name,
                                              uint32_t* id) {
    if (root != 0 || name[0] != 0) return -1;
    *id = rootNameID;
    return 0;
}

int32_t CFakeHostControlData::FicSDSDispatchToken(const void* message, int16_t length) {
    const auto* bytes = static_cast<const uint8_t*>(message);
    messages.emplace_back(bytes, bytes + length);
    return dispatchStatus;
}

const void* CFakeHostControlData::FicSDSGetNextToken(FicObject, void** taskValue) {
    if (tokens.empty()) return nullptr;
    // The token is kept in m_taken so the bytes returned stay alive after it leaves the queue.
    m_taken.push_back(tokens.front());
    tokens.erase(tokens.begin());
    *taskValue = m_taken.back().taskValue;
    return m_taken.back().bytes.data();
}

void CFakeHostControlData::FicSDSReleaseToken(FicObject, const void*) {
    ++released;
}

int32_t CFakeHostControlData::FicPersonalityDoIdle() {
    ++idleCalls;
    return idleStatus;
}

void CFakeHostControlData::QueueToken(std::vector<uint8_t> bytes, void* taskValue) {
    tokens.push_back({std::move(bytes), taskValue});
}
