#pragma once

#include <memory>

#include "TDUnicodeString.h"
#include "TDUnicodeStringList.h"

class TiXmlDocument;
class TiXmlElement;

// The record of every file the setup program copied, "InstallLog.ixml" beside the program: a
// "FileList" element with one "File" element per copy ("path", and "disableUninstall"="yes" for
// the copies that uninstall keeps).
class InstallLog {
public:
    InstallLog();
    InstallLog(const InstallLog&) = delete;
    InstallLog& operator=(const InstallLog&) = delete;
    virtual ~InstallLog();

    // Stores the path and reads the log from it. A log that cannot be read, has a parse error or
    // no top-level "FileList" gets the default document parsed into it (after whatever was read).
    // True when the document has no error afterwards.
    bool Load(const TDUnicodeString& path);
    // Drops everything and starts again from the default document; the stored path stays.
    void Reset();

    // The first top-level "FileList", or null.
    TiXmlElement* GetFileList() const;
    // Appends a "File" element for path (nothing for an empty path or a missing list).
    void AddFile(const TDUnicodeString& path, bool noUninstall);
    // The logged paths in log order, without those marked to keep.
    TDUnicodeStringList GetFiles() const;
    // The logged paths marked to keep, in log order.
    TDUnicodeStringList GetKeptFiles() const;

    // Writes the document to the stored path: into a temporary file beside it first, which then
    // replaces the log, so a failed write never leaves a cut-short log. True on success.
    bool Save() const;

    const TDUnicodeString& GetPath() const { return path_; }

private:
    TDUnicodeStringList CollectPaths(bool kept) const;

    TDUnicodeString path_;
    std::unique_ptr<TiXmlDocument> document_;
};
