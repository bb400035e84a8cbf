/*
 * Keeps the list of installed files in an owned TinyXML document tied to one path. Load or Reset
 * must come first: a new log's document has no "FileList", so AddFile does nothing and both
 * queries return empty lists. The queries split the "File" elements by the keep marker, and Save
 * writes the document through a temporary file.
 */
#include "InstallLog.h"

#include <windows.h>
#include <tinyxml.h>

#include "XmlFile.h"

namespace {

// The log as it starts: byte-order mark, declaration, comment and an empty list.
const char kDefaultLog[] =
    "\xEF\xBB\xBF"
    "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
    "<!-- Tidemar SetupMate log file -->\n"
    "<FileList>\n"
    "</FileList>";

// Only a "disableUninstall" value equal to "yes", in any case, marks a file; a missing attribute
// or any other value, such as "true", does not.
bool IsMarkedToKeep(const TiXmlElement* file) {
    const char* value = file->Attribute("disableUninstall");
    return value && TDString(value).EqualsNoCase(TDString("yes"));
}

}  // namespace

InstallLog::InstallLog() : document_(new TiXmlDocument) {}

InstallLog::~InstallLog() = default;

bool InstallLog::Load(const TDUnicodeString& path) {
    path_ = path;
    document_->Clear();
    document_->ClearError();
    if (!LoadXmlFile(*document_, path_) || document_->Error() || !GetFileList())
        document_->Parse(kDefaultLog);
    // A missing or unreadable file still returns true once the default document parses, so a
    // caller that needs to know whether the log existed must check the file first.
    return !document_->Error();
}

void InstallLog::Reset() {
    document_.reset(new TiXmlDocument);
    document_->Parse(kDefaultLog);
}

TiXmlElement* InstallLog::GetFileList() const {
    return document_->FirstChildElement("FileList");
}

void InstallLog::AddFile(const TDUnicodeString& path, bool noUninstall) {
    TiXmlElement* list = GetFileList();
    if (!list || !path.IsNotEmpty()) return;
    TiXmlElement file("File");
    const TDString utf8 = path.ToUTF8();
    file.SetAttribute("path", utf8.GetBuffer() ? utf8.GetBuffer() : "");
    if (noUninstall) file.SetAttribute("disableUninstall", "yes");
    list->InsertEndChild(file);
}

TDUnicodeStringList InstallLog::GetFiles() const {
    return CollectPaths(false);
}

TDUnicodeStringList InstallLog::GetKeptFiles() const {
    return CollectPaths(true);
}

TDUnicodeStringList InstallLog::CollectPaths(bool kept) const {
    TDUnicodeStringList paths;
    const TiXmlElement* list = GetFileList();
    if (!list) return paths;
    for (const TiXmlElement* file = list->FirstChildElement("File"); file;
         file = file->NextSiblingElement("File")) {
        if (IsMarkedToKeep(file) == kept) paths.Add(AttributeText(file, "path"));
    }
    return paths;
}

bool InstallLog::Save() const {
    if (!path_.IsNotEmpty()) return false;
    // For "C:\App\InstallLog.ixml" the temporary file is "C:\App\InstallLog.ixml.tmp"; deleting it
    // on either failure leaves no half-written copy behind.
    const TDUnicodeString temporary = path_ + L".tmp";
    if (!SaveXmlFile(*document_, temporary)) {
        DeleteFileW(temporary.GetBuffer());
        return false;
    }
    if (!MoveFileExW(temporary.GetBuffer(), path_.GetBuffer(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileW(temporary.GetBuffer());
        return false;
    }
    return true;
}
