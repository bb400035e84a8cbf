#pragma once

#include "TDUnicodeString.h"

class TiXmlDocument;
class TiXmlElement;

// TinyXML documents opened by their UTF-16 paths and handed to the library as FILE*.

// Reads the document from path without newline translation, with the library's encoding
// detection (a byte-order mark or an encoding declaration selects UTF-8), through ParseXmlText
// (XmlText.h). False when the file cannot be opened or read, when its text is refused, or when the
// library reports an error; the document then holds whatever the library built before the error.
bool LoadXmlFile(TiXmlDocument& document, const TDUnicodeString& path);

// Writes the document with the library's printer into path opened in text mode, so every line
// ends with CR LF. True when the whole file was written and closed without a stream error.
bool SaveXmlFile(const TiXmlDocument& document, const TDUnicodeString& path);

// The attribute's value decoded from UTF-8; empty when the element or the attribute is missing.
TDUnicodeString AttributeText(const TiXmlElement* element, const char* name);

// The text with every two-character sequence backslash, "n" turned into a line feed.
TDUnicodeString UnescapeText(const TDUnicodeString& text);

// The "text" attribute of the first child element called name, unescaped; empty when missing.
TDUnicodeString ChildText(const TiXmlElement* parent, const char* name);
