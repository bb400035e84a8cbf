/*
 * Implements sizing, storage and interpolated reads of the delay line. Resize with no buffer only
 * records the size, so a later Allocate makes a zeroed buffer of that size; with a buffer it
 * rebuilds the history, and Clear zeroes it and rewinds. The element at index size stays a copy of
 * element 0, so a read of i + 1 needs no wrap.
 */
#include "DelayLine.h"

#include <algorithm>
#include <new>

unsigned CDelayLine::ClampSize(double samples) {
    if (!(samples >= 1.0)) return 1;  // also NaN
    if (samples >= static_cast<double>(kMaxSize)) return kMaxSize;
    // Truncates: 441.9 samples gives 441.
    return static_cast<unsigned>(samples);
}

void CDelayLine::Resize(unsigned n) {
    n = std::min(std::max(n, 1u), kMaxSize);
    if (n == m_size) return;
    if (!m_buffer) {
        m_size = n;
        return;
    }
    const unsigned m = m_size;
    const unsigned p = m_position;
    float* old = m_buffer;
    float* fresh = new (std::nothrow) float[n + 1]();
    if (fresh) {
        // The newest min(m, n) samples, newest last.
        const unsigned keep = std::min(m, n);
        // Position is the next slot to write, so p - 1 is the newest; with m 8, p 3 and n 4, j 1
        // copies old[2] to fresh[3].
        for (unsigned j = 1; j <= keep; ++j) fresh[n - j] = old[(p + m - j) % m];
        if (n < m) {
            // The oldest kept samples fade in from the oldest dropped ones.
            const unsigned count = std::min(n, 20u);
            for (unsigned j = 0; j < count; ++j) {
                float t = static_cast<float>(j) / static_cast<float>(count);
                fresh[j] = old[(p + j) % m] * (1.0f - t) + t * fresh[j];
            }
        } else {
            // With m 4 and n 10, index is min(6, 5), so 5, and count is 5: elements 5..9 fade in
            // from 0 to 0.8 while copies scaled from 1 down to 0.2 land at 0..4.
            const unsigned index = std::min(n - m, n / 2);
            const unsigned count = std::min(index, 20u);
            for (unsigned j = 0; j < count; ++j) {
                float t = static_cast<float>(j) / static_cast<float>(count);
                fresh[j] = fresh[index + j] * (1.0f - t);
                fresh[index + j] = t * fresh[index + j];
            }
        }
        // Restores the mirror of element 0 after the blends rewrote it.
        fresh[n] = fresh[0];
    }
    m_buffer = fresh;
    m_position = 0;
    m_size = n;
    delete[] old;
}

void CDelayLine::Allocate() {
    if (m_buffer) return;
    m_buffer = new (std::nothrow) float[m_size + 1]();
    m_position = 0;
}

void CDelayLine::Free() {
    delete[] m_buffer;
    m_buffer = nullptr;
}

void CDelayLine::Clear() {
    if (!m_buffer) return;
    std::fill(m_buffer, m_buffer + m_size + 1, 0.0f);
    m_position = 0;
}

float CDelayLine::ReadFractional(float d) const {
    if (!m_buffer) return 0.0f;
    if (!(d >= 2.0f)) d = 2.0f;  // also NaN
    unsigned a;
    float frac;
    if (d >= static_cast<float>(m_size)) {
        a = m_size;
        frac = 0.0f;
    } else {
        a = static_cast<unsigned>(d);
        frac = d - static_cast<float>(a);
    }
    const unsigned i = (m_size + m_position - a) % m_size;
    // With size 100, position 10 and d 5.25: a is 5, frac 0.25, i is 5, giving buffer[6] +
    // (buffer[5] - buffer[6]) * 0.25.
    return m_buffer[i + 1] + (m_buffer[i] - m_buffer[i + 1]) * frac;
}
