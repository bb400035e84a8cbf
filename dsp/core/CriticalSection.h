// The per-object lock of filters: a Windows critical section in the Windows builds, an
// equivalent recursive mutex elsewhere. Recursive in both, so a filter may take its own lock
// again from inside an operation that already holds it.
#pragma once

#ifdef _WIN32
#include <windows.h>
#else
#include <mutex>
#endif

class CCriticalSection {
public:
    CCriticalSection() {
#ifdef _WIN32
        InitializeCriticalSection(&m_section);
#endif
    }
    ~CCriticalSection() {
#ifdef _WIN32
        DeleteCriticalSection(&m_section);
#endif
    }
    CCriticalSection(const CCriticalSection&) = delete;
    CCriticalSection& operator=(const CCriticalSection&) = delete;

    void Enter() {
#ifdef _WIN32
        EnterCriticalSection(&m_section);
#else
        m_mutex.lock();
#endif
    }
    void Leave() {
#ifdef _WIN32
        LeaveCriticalSection(&m_section);
#else
        m_mutex.unlock();
#endif
    }

private:
#ifdef _WIN32
    CRITICAL_SECTION m_section;
#else
    std::recursive_mutex m_mutex;
#endif
};

// Holds a lock for the lifetime of a scope.
template <class Lockable>
class TScopedLock {
public:
    explicit TScopedLock(Lockable& l) : m_lock(l) { m_lock.Lock(); }
    ~TScopedLock() { m_lock.Unlock(); }
    TScopedLock(const TScopedLock&) = delete;
    TScopedLock& operator=(const TScopedLock&) = delete;

private:
    Lockable& m_lock;
};
