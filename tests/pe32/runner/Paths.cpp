// Windows paths over Linux files: drive letters mapped to folders, backslashes to slashes.
#include <cctype>
#include <map>

#include "Implementation.h"

namespace pe32 {
namespace {

// Created on first use with only Z: mapped to the root; letters are stored upper case, so every
// lookup ignores case.
std::map<char, std::string>& Drives() {
    static std::map<char, std::string> drives = {{'Z', "/"}};
    return drives;
}

}  // namespace

void MapDrive(char letter, const std::string& linuxFolder) {
    // The unsigned char cast keeps toupper defined for negative chars; mapping a letter again
    // replaces its folder.
    Drives()[static_cast<char>(std::toupper(static_cast<unsigned char>(letter)))] = linuxFolder;
}

std::string ToLinuxPath(const std::string& windowsPath) {
    std::string path = windowsPath;
    for (char& c : path)
        if (c == '\\') c = '/';
    // Only a letter followed by a colon counts as a drive. With C: mapped to "/mnt/c", "C:\\a\\b"
    // becomes "/mnt/c/a/b"; an unmapped letter falls to "/".
    if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]))) {
        const auto found =
            Drives().find(static_cast<char>(std::toupper(static_cast<unsigned char>(path[0]))));
        std::string root = found == Drives().end() ? "/" : found->second;
        std::string rest = path.substr(2);
        while (!rest.empty() && rest[0] == '/') rest.erase(0, 1);
        // Leading slashes of the rest are dropped and the root given one trailing slash, so
        // exactly one slash joins them.
        if (root.empty() || root.back() != '/') root += '/';
        return root + rest;
    }
    return path;
}

std::string ToWindowsPath(const std::string& linuxPath) {
    // The longest mapped folder the path lies in names the drive; Z: otherwise.
    char letter = 'Z';
    std::string rest = linuxPath;
    size_t best = 0;
    for (const auto& drive : Drives()) {
        std::string root = drive.second;
        if (!root.empty() && root.back() != '/') root += '/';
        // With Z: "/" and C: "/mnt/c", "/mnt/c/x" matches "/" (size 1), then "/mnt/c/" (size 7),
        // so it becomes "C:\\x"; the rest keeps its leading slash, and "/mnt/c" alone stays on Z:.
        if (root.size() > best && linuxPath.compare(0, root.size(), root) == 0) {
            best = root.size();
            letter = drive.first;
            rest = linuxPath.substr(root.size() - 1);
        }
    }
    for (char& c : rest)
        if (c == '/') c = '\\';
    return std::string(1, letter) + ":" + rest;
}

}  // namespace pe32
