#pragma once

// Turns TDUnicodeStringList values into std::vector<std::wstring> for readable expectations.
#include <algorithm>
#include <vector>

#include "ScratchFolder.h"
#include "TDUnicodeStringList.h"

inline std::vector<std::wstring> Strings(const TDUnicodeStringList& list) {
    std::vector<std::wstring> strings;
    for (const TDUnicodeString& entry : list) strings.push_back(Wide(entry));
    return strings;
}

inline TDUnicodeStringList ListOf(const std::vector<std::wstring>& strings) {
    TDUnicodeStringList list;
    for (const std::wstring& entry : strings) list.Add(Text(entry));
    return list;
}

// The strings in order, for comparing lists whose order does not matter.
inline std::vector<std::wstring> Sorted(std::vector<std::wstring> strings) {
    std::sort(strings.begin(), strings.end());
    return strings;
}
