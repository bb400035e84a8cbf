// The setup program's install descriptions and install log, read as the setup reads them
// (ParseXmlText): never a crash, never a read past the buffer, and the nesting guard never counts
// fewer levels than TinyXML builds.
#include <tinyxml.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "XmlNesting.h"
#include "XmlText.h"

namespace {

// The deepest element level of the tree the library built, without recursion.
size_t TreeDepth(const TiXmlNode* root) {
    size_t deepest = 0;
    size_t depth = 0;
    const TiXmlNode* node = root->FirstChild();
    while (node) {
        if (node->ToElement() && depth + 1 > deepest) deepest = depth + 1;
        if (node->FirstChild()) {
            ++depth;
            node = node->FirstChild();
            continue;
        }
        while (node && !node->NextSibling()) {
            node = node->Parent();
            if (node == root) return deepest;
            --depth;
        }
        if (node) node = node->NextSibling();
    }
    return deepest;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const size_t counted = DeepestNesting(ParserText(bytes));
    TiXmlDocument document;
    const bool parsed = ParseXmlText(document, bytes);
    if (counted > kMaximumXmlNesting) {
        if (parsed || document.FirstChild()) __builtin_trap();  // refused texts are never parsed
        return 0;
    }
    if (TreeDepth(&document) > counted) __builtin_trap();  // the guard counted fewer levels

    // What the setup then reads from a log or a description.
    if (const TiXmlElement* list = document.FirstChildElement("FileList")) {
        for (const TiXmlElement* file = list->FirstChildElement("File"); file;
             file = file->NextSiblingElement("File")) {
            (void)file->Attribute("path");
            (void)file->Attribute("disableUninstall");
        }
    }
    if (const TiXmlElement* root = document.FirstChildElement("SetupMate")) {
        for (const TiXmlElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement())
            (void)e->Attribute("text");
    }
    return 0;
}
