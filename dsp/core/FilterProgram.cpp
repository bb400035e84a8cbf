/*
 * Implements the named parameter set: a heap array of m_count floats and a fixed 24-byte name.
 * Allocations use nothrow new, so failure shows as count 0 after Resize or an unchanged set after
 * AppendValue, never as an exception.
 */
#include "FilterProgram.h"

#include <new>

void CopyText(char* dst, const char* src, int max) {
    int i = 0;
    // A null src gives an empty string; a 30-character name with max 23 keeps its first 23
    // characters plus the terminator.
    if (src) {
        for (; i < max && src[i]; ++i) dst[i] = src[i];
    }
    dst[i] = 0;
}

FilterProgram::FilterProgram() : m_values(nullptr), m_count(0) {
    CopyText(m_name, "Init", kNameSize - 1);
}

FilterProgram::~FilterProgram() {
    delete[] m_values;
}

void FilterProgram::Resize(int count) {
    delete[] m_values;
    m_values = nullptr;
    m_count = 0;
    if (count <= 0) return;
    m_values = new (std::nothrow) float[count]();
    if (m_values) m_count = count;
}

float FilterProgram::GetValue(int index) const {
    return (index >= 0 && index < m_count) ? m_values[index] : 0.0f;
}

void FilterProgram::SetValue(int index, float value) {
    if (index >= 0 && index < m_count) m_values[index] = value;
}

bool FilterProgram::AppendValue() {
    float* grown = new (std::nothrow) float[m_count + 1]();
    if (!grown) return false;
    for (int i = 0; i < m_count; ++i) grown[i] = m_values[i];
    delete[] m_values;
    m_values = grown;
    ++m_count;
    return true;
}

void FilterProgram::RemoveLastValue() {
    if (m_count <= 0) return;
    // With two or more values the array stays allocated and only the count drops.
    if (m_count < 2) {
        delete[] m_values;
        m_values = nullptr;
    }
    --m_count;
}

void FilterProgram::SetName(const char* name) {
    CopyText(m_name, name, kNameSize - 1);
}

void FilterProgram::Assign(const FilterProgram& other) {
    if (this == &other) return;
    // Equal counts reuse the array; if Resize fails, count is 0 and the loop copies nothing.
    if (m_count != other.m_count) Resize(other.m_count);
    for (int i = 0; i < m_count; ++i) m_values[i] = other.m_values[i];
    SetName(other.m_name);
}
