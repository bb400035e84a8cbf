// A float FIFO over one linear buffer, as the noise reduction uses it: the fill runs from the read
// to the write position, and everything after the write position is kept too (the overlap-add
// tail of an output FIFO). Reads move the contents down to the start of the buffer (Compact), so
// readers and writers always see contiguous samples. Allocate and the destructor allocate and
// free; everything else works in place.
#pragma once

class CSampleFifo {
public:
    CSampleFifo() : m_buffer(nullptr), m_size(0), m_read(0), m_write(0) {}
    ~CSampleFifo() { delete[] m_buffer; }
    CSampleFifo(const CSampleFifo&) = delete;
    CSampleFifo& operator=(const CSampleFifo&) = delete;

    // Replaces the buffer by n zeros, full (Clear). False, with no buffer and size 0, when the
    // allocation fails or n is not positive.
    bool Allocate(int n);
    // Zeroes the whole buffer; read 0, write at the end: a full FIFO of zeros.
    void Clear();
    // Moves everything from the read position to the end of the buffer down to the start and
    // zeroes the vacated tail.
    void Compact();
    // Appends n samples (Compact first); at most as many as fit. Nothing without a buffer.
    void Push(const float* samples, int n);
    void Consume(int n) {
        m_read += n;
        Compact();
    }
    // Takes the n oldest samples into out (added when accumulating). With fewer than n held, all
    // are taken and placed at the end of out; the leading positions are zeroed unless
    // accumulating.
    void PopInto(float* out, int n, bool accumulate);

    float* ReadPointer() { return m_buffer + m_read; }
    float* WritePointer() { return m_buffer + m_write; }
    void SetRead(int position) { m_read = position; }
    void SetWrite(int position) { m_write = position; }
    void Advance(int n) { m_write += n; }

    bool HasBuffer() const { return m_buffer != nullptr; }
    int GetSize() const { return m_size; }
    int GetFill() const { return m_write - m_read; }

private:
    float* m_buffer;
    int m_size;
    int m_read;
    int m_write;
};
