/*
 * Loads and saves TinyXML documents at UTF-16 paths by opening them with _wfopen. Loading reads
 * the whole file into memory and hands the bytes to ParseXmlText. Saving hands the stream to the
 * document's printer. FileCloser makes every early return close the file. The remaining helpers
 * read attribute values as Unicode strings.
 */
#include "XmlFile.h"

#include <tinyxml.h>

#include <cstdio>
#include <string>

#include "XmlText.h"

namespace {

// The whole file; false when it cannot be read.
bool ReadAll(FILE* file, std::string& bytes) {
    // The loop stops at end of file or at a read error, and ferror tells the two apart.
    char buffer[65536];
    size_t count;
    while ((count = fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, count);
    return !ferror(file);
}

// Closes the file when it goes out of scope unless it was closed by hand.
class FileCloser {
public:
    explicit FileCloser(FILE* file) : file_(file) {}
    FileCloser(const FileCloser&) = delete;
    FileCloser& operator=(const FileCloser&) = delete;
    ~FileCloser() {
        if (file_) fclose(file_);
    }

    FILE* Get() const { return file_; }
    bool Close() {
        // Buffered data is written at fclose, so its result is part of whether the save succeeded.
        // Clearing the pointer stops the destructor from closing the file again.
        const bool closed = fclose(file_) == 0;
        file_ = nullptr;
        return closed;
    }

private:
    FILE* file_;
};

}  // namespace

bool LoadXmlFile(TiXmlDocument& document, const TDUnicodeString& path) {
    if (!path.IsNotEmpty()) return false;
    // Binary mode passes the bytes to the parser unchanged.
    FileCloser file(_wfopen(path.GetBuffer(), L"rb"));
    if (!file.Get()) return false;
    std::string bytes;
    // After a read error, the partial bytes are dropped and the document is not touched.
    if (!ReadAll(file.Get(), bytes)) return false;
    return ParseXmlText(document, bytes);
}

bool SaveXmlFile(const TiXmlDocument& document, const TDUnicodeString& path) {
    if (!path.IsNotEmpty()) return false;
    FileCloser file(_wfopen(path.GetBuffer(), L"wt"));
    if (!file.Get()) return false;
    const bool written =
        document.SaveFile(file.Get()) && fflush(file.Get()) == 0 && !ferror(file.Get());
    // The file is closed even when writing failed, and success requires both a complete write and
    // a clean close.
    return file.Close() && written;
}

TDUnicodeString AttributeText(const TiXmlElement* element, const char* name) {
    TDUnicodeString text;
    if (element) text.SetFromUTF8(element->Attribute(name));
    return text;
}

TDUnicodeString UnescapeText(const TDUnicodeString& text) {
    return text.Replace(TDUnicodeString(L"\\n"), TDUnicodeString(L"\n"));
}

TDUnicodeString ChildText(const TiXmlElement* parent, const char* name) {
    return parent ? UnescapeText(AttributeText(parent->FirstChildElement(name), "text"))
                  : TDUnicodeString();
}
