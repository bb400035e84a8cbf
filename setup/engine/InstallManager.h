#pragma once

#include <windows.h>

#include "InstallLog.h"
#include "TDUnicodeString.h"
#include "TDUnicodeStringList.h"

class TiXmlElement;

// The setup program's engine. Without "-u" it reads every install description beside the
// program, lets the user confirm each platform section's target folders, copies the section's
// files there and logs every copy; with "-u" it deletes the logged files again, prunes the
// folders that became empty and removes the log.
class InstallManager {
public:
    InstallManager(HINSTANCE instance, int iconId);
    // A program folder other than the executable's (with its trailing backslash): the folder that
    // holds the descriptions, the product files and the log.
    InstallManager(HINSTANCE instance, int iconId, const TDUnicodeString& programFolder);
    InstallManager(const InstallManager&) = delete;
    InstallManager& operator=(const InstallManager&) = delete;
    virtual ~InstallManager() = default;

    // Uninstall when "-u" occurs anywhere in the command line (ignoring case), else install.
    void Run(const TDUnicodeString& commandLine);
    void Install();
    void Uninstall();

    // Names of the descriptions ("*.ixml") in the program folder, in the system's order.
    TDUnicodeStringList FindScripts() const;
    // Runs every "Platform" section of one description.
    void ProcessScript(const TDUnicodeString& path);
    // Full paths of the files named by the section's "Files"/"Item" patterns.
    TDUnicodeStringList CollectSourceFiles(const TiXmlElement* platform) const;
    // The target folders of every "Targets" element, as built; those of items marked
    // "disableUninstall"="yes" are appended to noUninstall too.
    TDUnicodeStringList CollectTargets(const TiXmlElement* platform,
                                       TDUnicodeStringList& noUninstall) const;
    // The folders proposed in the confirmation window: the collected targets folded, stripped of
    // every path of a form the setup program does not write to, and without duplicates. The
    // no-uninstall list gets the same treatment, so that it matches the proposed folders.
    TDUnicodeStringList ProposeTargets(const TiXmlElement* platform,
                                       TDUnicodeStringList& noUninstall) const;
    // Creates the target folders, copies the sources into each and logs every copy.
    void CopyToTargets(const TDUnicodeStringList& sources, const TDUnicodeStringList& targets,
                       const TDUnicodeStringList& noUninstall);

    // "[PROGRAM_FILES]" and registry tokens "[ROOT\sub-key::value]tail"; empty when a token
    // cannot be resolved (unreadable value, unknown root, no sub-key).
    static TDUnicodeString ExpandPathTokens(const TDUnicodeString& text);
    static void NormalisePaths(TDUnicodeStringList& paths);
    // Removes every entry equal, ignoring case, to an earlier one.
    static void RemoveDuplicates(TDUnicodeStringList& paths);
    // Removes every entry that is not an accepted absolute path.
    static void RemoveUnacceptedPaths(TDUnicodeStringList& paths);

    const TDUnicodeString& GetProgramFolder() const { return programFolder_; }
    TDUnicodeString GetLogPath() const;

private:
    int iconId_;
    HINSTANCE instance_;
    InstallLog log_;
    TDUnicodeString programFolder_;
};
