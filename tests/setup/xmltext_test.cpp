// The setup's reading of XML text (ParseXmlText) with the XML library's writing: install log
// paths past the basic Latin range, in UTF-8, read back as they were written.
#include "XmlText.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>
#include <vector>

#include "UnusualPaths.h"

namespace {

// The install log as it starts: byte-order mark, declaration, comment, an empty list.
const char kNewLog[] =
    "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
    "<!-- Tidemar SetupMate log file -->\n"
    "<FileList>\n"
    "</FileList>";

// The document as the library writes it. Its printer leaves out the byte-order mark that the
// library's file writing puts first.
std::string Written(const TiXmlDocument& document) {
    TiXmlPrinter printer;
    document.Accept(&printer);
    return "\xEF\xBB\xBF" + std::string(printer.CStr());
}

std::vector<std::string> LoggedPaths(const TiXmlDocument& document) {
    std::vector<std::string> paths;
    const TiXmlElement* list = document.FirstChildElement("FileList");
    for (const TiXmlElement* file = list ? list->FirstChildElement("File") : nullptr; file;
         file = file->NextSiblingElement("File")) {
        const char* path = file->Attribute("path");
        paths.push_back(path ? path : "(none)");
    }
    return paths;
}

TEST(XmlText, LogPathsReadBackAsWritten) {
    std::vector<std::string> paths;
    for (const UnusualPath& path : UnusualPaths()) paths.push_back(path.utf8);
    TiXmlDocument log;
    ASSERT_TRUE(ParseXmlText(log, kNewLog));
    for (const std::string& path : paths) {
        TiXmlElement file("File");
        file.SetAttribute("path", path.c_str());
        log.FirstChildElement("FileList")->InsertEndChild(file);
    }
    const std::string text = Written(log);

    TiXmlDocument read;
    EXPECT_TRUE(ParseXmlText(read, text));
    EXPECT_EQ(LoggedPaths(read), paths);
    // And again, with lines ending in CR LF as the log's file has them.
    std::string crlf;
    for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    TiXmlDocument again;
    EXPECT_TRUE(ParseXmlText(again, crlf));
    EXPECT_EQ(LoggedPaths(again), paths);
}

}  // namespace
