// Ordered sets of object pointers for the plug-in object model: insertion order kept in a doubly
// linked list, membership found through an index. A count of live sets and the highest count ever
// reached ("Maximum # of CSet<T>") are kept for all sets together. Allocation failures throw the
// 16-bit code -1.
#pragma once

#include <cstdint>
#include <new>
#include <unordered_map>

struct SSetStatistics {
    const char* name;
    int32_t maximum;
};

class CSetBase {
public:
    static int32_t GetLiveSets() { return s_liveSets; }
    static const SSetStatistics& GetStatistics() { return s_statistics; }

protected:
    CSetBase();
    ~CSetBase();

private:
    static int32_t s_liveSets;
    static SSetStatistics s_statistics;
};

template <typename T>
class CSet : public CSetBase {
public:
    CSet() = default;
    ~CSet() { Clear(); }
    CSet(const CSet&) = delete;
    CSet& operator=(const CSet&) = delete;

    // Appends the element unless it is present.
    void Add(T* element);
    // Unlinks the element; nothing when absent.
    void Remove(T* element);
    bool Contains(T* element) const { return m_index.count(element) != 0; }
    void Clear();
    // Add for every element of other, in its order.
    void AddAll(const CSet& other);
    // Clears, then appends every element of other in its order (no presence test).
    void Assign(const CSet& other);
    // The element at the 1-based position in insertion order; null when there is none.
    T* GetAt(int32_t position) const;
    int32_t Count() const { return m_count; }
    // Deletes every element, then clears.
    void DeleteAll();

private:
    struct SEntry {
        T* element;
        SEntry* next;
        SEntry* previous;
    };
    void Append(T* element);

    SEntry* m_first = nullptr;
    SEntry* m_last = nullptr;
    int32_t m_count = 0;
    std::unordered_map<const T*, SEntry*> m_index;
};

// Thrown for a failed allocation of a set.
constexpr int16_t kSetAllocationError = -1;

template <typename T>
void CSet<T>::Append(T* element) {
    SEntry* entry = new (std::nothrow) SEntry{element, nullptr, m_last};
    if (entry == nullptr) throw kSetAllocationError;
    try {
        m_index[element] = entry;
    } catch (...) {
        delete entry;
        throw kSetAllocationError;
    }
    (m_last ? m_last->next : m_first) = entry;
    m_last = entry;
    ++m_count;
}

template <typename T>
void CSet<T>::Add(T* element) {
    if (!Contains(element)) Append(element);
}

template <typename T>
void CSet<T>::Remove(T* element) {
    auto found = m_index.find(element);
    if (found == m_index.end()) return;
    SEntry* entry = found->second;
    m_index.erase(found);
    (entry->previous ? entry->previous->next : m_first) = entry->next;
    (entry->next ? entry->next->previous : m_last) = entry->previous;
    delete entry;
    --m_count;
}

template <typename T>
void CSet<T>::Clear() {
    for (SEntry* entry = m_first; entry != nullptr;) {
        SEntry* next = entry->next;
        delete entry;
        entry = next;
    }
    m_first = m_last = nullptr;
    m_count = 0;
    m_index.clear();
}

template <typename T>
void CSet<T>::AddAll(const CSet& other) {
    for (SEntry* entry = other.m_first; entry != nullptr; entry = entry->next) Add(entry->element);
}

template <typename T>
void CSet<T>::Assign(const CSet& other) {
    if (&other == this) return;
    Clear();
    for (SEntry* entry = other.m_first; entry != nullptr; entry = entry->next)
        Append(entry->element);
}

template <typename T>
T* CSet<T>::GetAt(int32_t position) const {
    if (position < 1 || position > m_count) return nullptr;
    SEntry* entry = m_first;
    while (--position > 0) entry = entry->next;
    return entry->element;
}

template <typename T>
void CSet<T>::DeleteAll() {
    for (SEntry* entry = m_first; entry != nullptr; entry = entry->next) delete entry->element;
    Clear();
}
