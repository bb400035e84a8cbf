// Paths past the basic Latin range for the install log's tests: each in UTF-16, in UTF-8, and as
// the log holds it in its "path" attribute. Portable: the native tests use the UTF-8 column.
#pragma once

#include <ostream>
#include <string>
#include <vector>

struct UnusualPath {
    const char* what;
    std::wstring path;
    std::string utf8;
    std::string written;  // between the quotes of path="..." (or '...' when it holds '"')
};

inline std::ostream& operator<<(std::ostream& out, const UnusualPath& path) {
    return out << path.what;
}

// U+FEFF, U+FFFE and U+FFFF are written as they stand: EF BB BF, EF BF BE and EF BF BF.
inline std::vector<UnusualPath> UnusualPaths() {
    const std::string feff = "\xEF\xBB\xBF", fffe = "\xEF\xBF\xBE", ffff = "\xEF\xBF\xBF";
    std::vector<UnusualPath> paths = {
        {"zero-width no-break space", L"C:\\VST\\\ufeffPlugins\\a.dll",
         "C:\\VST\\" + feff + "Plugins\\a.dll", ""},
        {"U+FFFE", L"C:\\VST\\x\ufffe\\a.dll", "C:\\VST\\x" + fffe + "\\a.dll", ""},
        {"U+FFFF", L"C:\\VST\\a.dll\uffff", "C:\\VST\\a.dll" + ffff, ""},
        {"all three first and last", L"\ufeff\ufffe\uffffC:\\\uffff\ufffe\ufeff",
         feff + fffe + ffff + "C:\\" + ffff + fffe + feff, ""},
        {"accented Latin", L"C:\\Fran\u00e7ais\\\u00c5ngstr\u00f6m \u0153uvre \u0151\u0171.dll",
         "C:\\Fran\xC3\xA7"
         "ais\\\xC3\x85ngstr\xC3\xB6m \xC5\x93uvre \xC5\x91\xC5\xB1.dll",
         ""},
        {"Greek and Cyrillic",
         L"C:\\\u0395\u03bb\u03bb\u03b7\u03bd\u03b9\u03ba\u03ac\\\u0420\u0443\u0441\u0441\u043a"
         L"\u0438\u0439.dll",
         "C:\\\xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD\xCE\xB9\xCE\xBA\xCE\xAC\\\xD0\xA0\xD1\x83"
         "\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9.dll",
         ""},
        {"CJK, kana and Hangul", L"C:\\\u97f3\u697d\\\u30d7\u30e9\u30b0\\\ud55c\uad6d\uc5b4.dll",
         "C:\\\xE9\x9F\xB3\xE6\xA5\xBD\\\xE3\x83\x97\xE3\x83\xA9\xE3\x82\xB0\\\xED\x95\x9C\xEA\xB5"
         "\xAD\xEC\x96\xB4.dll",
         ""},
        {"right to left", L"C:\\\u05e2\u05d1\u05e8\u05d9\u05ea\\\u0639\u0631\u0628\u064a.dll",
         "C:\\\xD7\xA2\xD7\x91\xD7\xA8\xD7\x99\xD7\xAA\\\xD8\xB9\xD8\xB1\xD8\xA8\xD9\x8A.dll", ""},
        {"combining marks", L"C:\\e\u0301\u0308\\a\u20dd.dll",
         "C:\\e\xCC\x81\xCC\x88\\a\xE2\x83\x9D.dll", ""},
        // Surrogate pairs in UTF-16, four bytes in UTF-8; U+10FFFF is the last code point.
        {"astral characters", L"C:\\\U0001F3B5\\\U00020000\\\U0010FFFF.dll",
         "C:\\\xF0\x9F\x8E\xB5\\\xF0\xA0\x80\x80\\\xF4\x8F\xBF\xBF.dll", ""},
        {"spaces, private use, replacement", L"C:\\\u00a0\u200b\u2028\u3000\ue000\ufffd\\a.dll",
         "C:\\\xC2\xA0\xE2\x80\x8B\xE2\x80\xA8\xE3\x80\x80\xEE\x80\x80\xEF\xBF\xBD\\a.dll", ""},
        {"markup and references as text", L"C:\\a&#x41;&amp;&#65;]]>--\\<b> 'c' \"d\".dll",
         "C:\\a&#x41;&amp;&#65;]]>--\\<b> 'c' \"d\".dll",
         "C:\\a&amp;#x41;&amp;amp;&amp;#65;]]&gt;--\\&lt;b&gt; &apos;c&apos; &quot;d&quot;.dll"},
    };
    for (UnusualPath& path : paths) {
        if (path.written.empty()) path.written = path.utf8;
    }
    return paths;
}
