// The blocks of 32-bit words in which the plug-in object model's objects describe themselves to
// the host. A pointer takes one word in the 32-bit library (two, low half first, in the x86_64
// build).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

struct SWordBlock {
    const uint32_t* words;
    std::unique_ptr<uint32_t[]> buffer;
    size_t sizeInBytes;
};

class CWordBlockBuilder {
public:
    void AppendWord(int32_t word);
    void AppendPointer(const void* pointer);
    // Drops the block finished before, then copies the words into a new zero-filled buffer of four
    // bytes per word (failure throws the 16-bit code -1). The builder keeps the block.
    const SWordBlock& Finish();

private:
    std::vector<uint32_t> m_words;
    SWordBlock m_block{nullptr, nullptr, 0};
};
