/*
 * Implements CSampleFifo's buffer handling. Allocate and Clear leave a full FIFO of zeros. Push
 * compacts and then appends after the write position. PopInto reads from the front and then
 * compacts, so the read position is 0 again after every pop.
 */
#include "SampleFifo.h"

#include <cstring>
#include <new>

bool CSampleFifo::Allocate(int n) {
    delete[] m_buffer;
    m_buffer = n > 0 ? new (std::nothrow) float[n] : nullptr;
    m_size = m_buffer ? n : 0;
    m_read = 0;
    m_write = 0;
    if (!m_buffer) return false;
    Clear();
    return true;
}

void CSampleFifo::Clear() {
    if (m_buffer) std::memset(m_buffer, 0, sizeof(float) * m_size);
    m_read = 0;
    // Setting write to the size makes the fill equal the buffer size.
    m_write = m_size;
}

void CSampleFifo::Compact() {
    if (m_read <= 0 || !m_buffer) return;
    std::memmove(m_buffer, m_buffer + m_read, sizeof(float) * (m_size - m_read));
    // Zeroing the freed end keeps overlap-add tails clean once they reach it.
    std::memset(m_buffer + m_size - m_read, 0, sizeof(float) * m_read);
    m_write -= m_read;
    m_read = 0;
}

void CSampleFifo::Push(const float* samples, int n) {
    if (!m_buffer) return;
    Compact();
    // Compact has already run, so the space left is everything after the write position.
    if (n > m_size - m_write) n = m_size - m_write;  // never past the end of the buffer
    if (n <= 0) return;
    std::memcpy(m_buffer + m_write, samples, sizeof(float) * n);
    m_write += n;
}

void CSampleFifo::PopInto(float* out, int n, bool accumulate) {
    if (!m_buffer) return;
    const int fill = GetFill();
    const int taken = fill > n ? n : fill;
    // With n = 8 and 5 held, taken is 5 and lead is 3, so out[3..7] receive the samples.
    const int lead = n - taken;
    const float* src = m_buffer + m_read;
    if (accumulate) {
        for (int i = 0; i < taken; ++i) out[lead + i] += src[i];
    } else {
        for (int i = 0; i < lead; ++i) out[i] = 0.0f;
        for (int i = 0; i < taken; ++i) out[lead + i] = src[i];
    }
    m_read += taken;
    Compact();
}
