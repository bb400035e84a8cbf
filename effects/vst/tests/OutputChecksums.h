// The stored output checksums (effects/vst/tests/data/output_checksums.txt): one line per effect,
// program and block scheme, as output_render::Line writes it.
#pragma once

#include <fstream>
#include <map>
#include <string>

namespace output_render {

// The first three fields of a line (the whole line when it has fewer).
inline std::string KeyOf(const std::string& line) {
    size_t bar = line.find('|');
    for (int field = 0; field < 2 && bar != std::string::npos; ++field)
        bar = line.find('|', bar + 1);
    return line.substr(0, bar);
}

// Lines keyed by "effect|program|blocks"; empty when the file cannot be read. '#' starts a comment.
inline std::map<std::string, std::string> ReadStoredChecksums(const char* path) {
    std::map<std::string, std::string> lines;
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        lines[KeyOf(line)] = line;
    }
    return lines;
}

}  // namespace output_render
