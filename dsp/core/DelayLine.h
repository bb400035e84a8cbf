// The circular float delay line of the compander, the cross-channel delay, the echo and the
// chorus. The buffer holds size + 1 elements: the last mirrors element 0, so that reading the
// element after the last one needs no wrap. No lock of its own: its owner's lock covers it.
#pragma once

class CDelayLine {
public:
    // Sizes are kept between 1 and kMaxSize, whatever a caller computes from a sample rate or an
    // out-of-range parameter.
    static constexpr unsigned kMaxSize = 1u << 23;
    static unsigned ClampSize(double samples);

    CDelayLine() : m_buffer(nullptr), m_size(1), m_position(0) {}
    ~CDelayLine() { Free(); }
    CDelayLine(const CDelayLine&) = delete;
    CDelayLine& operator=(const CDelayLine&) = delete;

    // Changes the size; with a buffer, a new one is made keeping the newest samples (blended at
    // the seam) and the old one freed. Allocates: never call it from the audio thread.
    void Resize(unsigned n);
    void Allocate();
    void Free();
    void Clear();

    void Push(float x) {
        if (!m_buffer) return;
        m_buffer[m_position] = x;
        if (m_position == 0) m_buffer[m_size] = x;
        if (++m_position >= m_size) m_position = 0;
    }
    // After a Push: the sample pushed size - 2 pushes before the latest one.
    float Read() const {
        if (!m_buffer) return 0.0f;
        return m_buffer[m_position + 1];
    }
    // A delay of d - 2 samples, linearly interpolated (d below 2 counts as 2).
    float ReadFractional(float d) const;

    bool HasBuffer() const { return m_buffer != nullptr; }
    unsigned GetSize() const { return m_size; }
    unsigned GetPosition() const { return m_position; }
    const float* Buffer() const { return m_buffer; }

private:
    float* m_buffer;
    unsigned m_size;
    unsigned m_position;
};
