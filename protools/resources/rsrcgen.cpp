// Writes a Pro Tools library's resource file from its description:
//   rsrcgen <description> <output file>
// Built with the build machine's compiler and run at build time, also in the cross builds.
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "ResourceDescription.h"
#include "ResourceFork.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: rsrcgen <description> <output file>\n");
        return 2;
    }
    std::vector<SResourceEntry> resources;
    std::string error;
    if (!ReadResourceDescription(argv[1], resources, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::vector<uint8_t> file;
    try {
        file = WriteResourceFork(resources);
    } catch (const std::length_error& e) {
        std::fprintf(stderr, "%s: %s\n", argv[1], e.what());
        return 1;
    }
    // Written under a temporary name and renamed, so that a failed run leaves no partial file.
    const std::string temporary = std::string(argv[2]) + ".part";
    std::FILE* out = std::fopen(temporary.c_str(), "wb");
    if (out == nullptr) {
        std::fprintf(stderr, "%s: cannot be written\n", temporary.c_str());
        return 1;
    }
    const bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
    if (std::fclose(out) != 0 || !written || std::rename(temporary.c_str(), argv[2]) != 0) {
        std::remove(temporary.c_str());
        std::fprintf(stderr, "%s: cannot be written\n", argv[2]);
        return 1;
    }
    return 0;
}
