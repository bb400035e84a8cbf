/*
 * Writes an image as a minimal RGB PNG without any compression library: pixels become
 * filtered-free rows, the rows go into stored deflate blocks inside a zlib stream, and each chunk
 * carries its length and CRC. WritePng builds the whole file in memory and writes it in one go.
 */
#include "PngWriter.h"

#include <cstdio>

namespace {

// Bitwise reflected CRC-32 as PNG requires, starting from all ones and inverted at the end; 0u -
// (crc & 1u) is all ones exactly when the low bit is set, so the polynomial is applied only then.
uint32_t Crc32(const std::string& bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

void PutBigEndian(std::string& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

// The CRC covers the four type bytes and the data, but not the length in front of them.
void PutChunk(std::string& out, const char* type, const std::string& data) {
    PutBigEndian(out, static_cast<uint32_t>(data.size()));
    const std::string typed = std::string(type, 4) + data;
    out += typed;
    PutBigEndian(out, Crc32(typed));
}

// A zlib stream of stored deflate blocks.
std::string StoredZlib(const std::string& raw) {
    std::string out("\x78\x01", 2);
    size_t position = 0;
    do {
        // A stored block holds at most 65535 bytes because its length is 16 bits. Data of 70000
        // bytes gives one block of 65535 and a final one of 4465.
        const size_t count = raw.size() - position < 65535 ? raw.size() - position : 65535;
        const bool last = position + count == raw.size();
        // The do-while emits one final block of length 0 even when raw is empty, so the stream is
        // always terminated.
        out += static_cast<char>(last ? 1 : 0);
        // The length goes in low byte first and is followed by its one's complement, e.g. 100
        // gives 64 00 9B FF.
        out += static_cast<char>(count & 0xFF);
        out += static_cast<char>(count >> 8);
        out += static_cast<char>(~count & 0xFF);
        out += static_cast<char>((~count >> 8) & 0xFF);
        out.append(raw, position, count);
        position += count;
    } while (position < raw.size());
    // Adler-32 of the uncompressed bytes, appended big-endian as the zlib trailer.
    uint32_t a = 1, b = 0;
    for (unsigned char byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    PutBigEndian(out, (b << 16) | a);
    return out;
}

}  // namespace

bool WritePng(const std::string& path, int width, int height,
              const std::vector<uint32_t>& bgraPixels) {
    std::string raw;
    // The pixels must hold at least width * height entries; a width of 2 gives rows of 1 + 6 = 7
    // bytes.
    for (int y = 0; y < height; ++y) {
        raw += '\0';  // no filter
        for (int x = 0; x < width; ++x) {
            const uint32_t pixel = bgraPixels[static_cast<size_t>(y) * width + x];
            // The red, green and blue bytes sit at bits 16, 8 and 0 of each pixel; the alpha byte
            // is dropped.
            raw += static_cast<char>((pixel >> 16) & 0xFF);
            raw += static_cast<char>((pixel >> 8) & 0xFF);
            raw += static_cast<char>(pixel & 0xFF);
        }
    }
    std::string header;
    PutBigEndian(header, static_cast<uint32_t>(width));
    PutBigEndian(header, static_cast<uint32_t>(height));
    header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB

    std::string png("\x89PNG\r\n\x1a\n", 8);
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", StoredZlib(raw));
    PutChunk(png, "IEND", std::string());

    FILE* file = fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool written = fwrite(png.data(), 1, png.size(), file) == png.size();
    // The file counts as written only when every byte went out and the close succeeded.
    return fclose(file) == 0 && written;
}
