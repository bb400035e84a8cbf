// Runs every step of a teardown even when one of them throws: the objects of the later steps are
// still released and freed. The first exception is kept and can be passed on once every step has
// run (Finish), or dropped where nothing may leave (a destructor).
#pragma once

#include <exception>

class CTeardownSteps {
public:
    template <typename Step>
    void Run(Step step) noexcept {
        try {
            step();
        } catch (...) {
            if (!m_first) m_first = std::current_exception();
        }
    }
    bool Failed() const { return bool(m_first); }
    // Throws the first exception of the steps, if one threw.
    void Finish() {
        if (m_first) std::rethrow_exception(m_first);
    }

private:
    std::exception_ptr m_first;
};
