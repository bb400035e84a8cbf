// The call log of one stand-in host library: "name;" per logged call.
#pragma once

#include <string>

class CStandInLog {
public:
    void Add(const char* entry) {
        m_text += entry;
        m_text += ';';
    }
    void Add(const std::string& entry) { Add(entry.c_str()); }
    const char* Text() const { return m_text.c_str(); }
    void Clear() { m_text.clear(); }

private:
    std::string m_text;
};
