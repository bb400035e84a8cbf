/*
 * Collects 32-bit words, then copies them into a buffer that the builder keeps until the next
 * Finish.
 */
#include "WordBlock.h"

#include <cstring>
#include <new>

#include "PlugInSet.h"

void CWordBlockBuilder::AppendWord(int32_t word) {
    m_words.push_back(uint32_t(word));
}

void CWordBlockBuilder::AppendPointer(const void* pointer) {
    uintptr_t value = uintptr_t(pointer);
    for (size_t i = 0; i < sizeof(void*) / sizeof(uint32_t); ++i) {
        m_words.push_back(uint32_t(value & 0xFFFFFFFFu));
        // Two 16-bit shifts stand in for one 32-bit shift, which is undefined when uintptr_t has
        // 32 bits; that build runs the loop once.
        value >>= 16;
        value >>= 16;
    }
}

const SWordBlock& CWordBlockBuilder::Finish() {
    m_block = SWordBlock{nullptr, nullptr, 0};
    // One extra word keeps the allocation nonzero for an empty builder.
    std::unique_ptr<uint32_t[]> buffer(new (std::nothrow) uint32_t[m_words.size() + 1]());
    if (!buffer) throw kSetAllocationError;
    if (!m_words.empty())
        std::memcpy(buffer.get(), m_words.data(), m_words.size() * sizeof(uint32_t));
    m_block.words = buffer.get();
    m_block.sizeInBytes = m_words.size() * sizeof(uint32_t);
    m_block.buffer = std::move(buffer);
    return m_block;
}
