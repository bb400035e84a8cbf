/*
 * Drives install and uninstall around the one InstallLog held in log_. Install loads the log from
 * the program folder and runs each description found there, section by section: it collects the
 * source files, proposes target folders, lets the user confirm them, and then copies and logs each
 * file. Uninstall walks the logged files newest first and deletes only what a RemovalGuard allows.
 * It prunes the emptied folder and its parent, then either deletes the log or rewrites it with the
 * files still present.
 */
#include "InstallManager.h"

#include <tinyxml.h>

#include "CInstallPathDialogHelper.h"
#include "CPathFinder.h"
#include "FileFinder.h"
#include "FileHelpers.h"
#include "PathLibrary.h"
#include "PathRules.h"
#include "RemovalGuard.h"
#include "XmlFile.h"

namespace {

// Matches a registry token's root by its short or long name, ignoring case; any other root, "HKU"
// included, yields null, and ExpandPathTokens turns that into an empty path.
HKEY RegistryRootNamed(const TDUnicodeString& name) {
    struct RootName {
        const wchar_t* shortName;
        const wchar_t* longName;
        HKEY root;
    };
    static const RootName kRoots[] = {
        {L"HKLM", L"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},
        {L"HKCU", L"HKEY_CURRENT_USER", HKEY_CURRENT_USER},
        {L"HKCC", L"HKEY_CURRENT_CONFIG", HKEY_CURRENT_CONFIG},
        {L"HKCR", L"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},
    };
    for (const RootName& entry : kRoots) {
        if (name.EqualsNoCase(TDUnicodeString(entry.shortName)) ||
            name.EqualsNoCase(TDUnicodeString(entry.longName)))
            return entry.root;
    }
    return nullptr;
}

// Picks the smaller index, so it is only right while npos compares above every real position; in
// "HKLM/Software\X" the slash at 4 beats the backslash at 13.
size_t FirstOf(const TDUnicodeString& text, const TDUnicodeString& a, const TDUnicodeString& b) {
    const size_t first = text.Find(a, 0);
    const size_t second = text.Find(b, 0);
    return first < second ? first : second;
}

bool IsYes(const TDUnicodeString& text) {
    return text.EqualsNoCase(TDUnicodeString(L"yes"));
}

}  // namespace

InstallManager::InstallManager(HINSTANCE instance, int iconId)
    : InstallManager(instance, iconId, PathLibrary::ModuleFolderFile(instance, TDUnicodeString())) {
}

InstallManager::InstallManager(HINSTANCE instance, int iconId, const TDUnicodeString& programFolder)
    : iconId_(iconId), instance_(instance), programFolder_(programFolder) {}

TDUnicodeString InstallManager::GetLogPath() const {
    // Plain concatenation: "C:\App\" gives "C:\App\InstallLog.ixml", and an empty program folder
    // gives an empty path.
    return programFolder_.IsNotEmpty() ? programFolder_ + L"InstallLog.ixml" : TDUnicodeString();
}

void InstallManager::Run(const TDUnicodeString& commandLine) {
    if (commandLine.FindNoCase(TDUnicodeString(L"-u"), 0) != npos)
        Uninstall();
    else
        Install();
}

void InstallManager::Install() {
    if (!programFolder_.IsNotEmpty()) return;
    // The result is ignored: with no usable log the default list is used, and after an earlier
    // install the new copies are appended after its entries.
    log_.Load(GetLogPath());
    // FindScripts yields bare names, hence the folder prefix. The log itself matches "*.ixml", but
    // ProcessScript drops it because its root is "FileList", not "SetupMate".
    for (const TDUnicodeString& name : FindScripts()) ProcessScript(programFolder_ + name);
    log_.Save();
}

TDUnicodeStringList InstallManager::FindScripts() const {
    if (!programFolder_.IsNotEmpty()) return TDUnicodeStringList();
    return FileFinder::Find(TDUnicodeString(L"*.ixml"), programFolder_, false);
}

void InstallManager::ProcessScript(const TDUnicodeString& path) {
    TiXmlDocument description;
    if (!LoadXmlFile(description, path)) return;
    const TiXmlElement* root = description.FirstChildElement("SetupMate");
    if (!root) return;
    for (const TiXmlElement* platform = root->FirstChildElement("Platform"); platform;
         platform = platform->NextSiblingElement("Platform")) {
        const TDUnicodeStringList sources = CollectSourceFiles(platform);
        TDUnicodeStringList noUninstall;
        const TDUnicodeStringList targets = ProposeTargets(platform, noUninstall);

        // The window stays on the screen, unserved, until the section's files are copied.
        CInstallPathDialogHelper window;
        window.SetPaths(targets);
        const TDUnicodeStringList confirmed =
            window.Show(platform->FirstChildElement("Dialog"), instance_, nullptr, iconId_);
        // The confirmed folders come back from the window and may differ from the proposals, which
        // is why CopyToTargets checks each one again; keep marks apply only where a confirmed
        // folder equals a proposed one.
        CopyToTargets(sources, confirmed, noUninstall);
    }
}

TDUnicodeStringList InstallManager::CollectSourceFiles(const TiXmlElement* platform) const {
    TDUnicodeStringList sources;
    const TiXmlElement* files = platform ? platform->FirstChildElement("Files") : nullptr;
    if (!files) return sources;
    for (const TiXmlElement* item = files->FirstChildElement("Item"); item;
         item = item->NextSiblingElement("Item"))
        sources.Append(FileFinder::Find(AttributeText(item, "name"), programFolder_, true));
    return sources;
}

TDUnicodeStringList InstallManager::CollectTargets(const TiXmlElement* platform,
                                                   TDUnicodeStringList& noUninstall) const {
    TDUnicodeStringList targets;
    if (!platform) return targets;
    for (const TiXmlElement* group = platform->FirstChildElement("Targets"); group;
         group = group->NextSiblingElement("Targets")) {
        // The sub-folder is taken as written: a line feed has no place in a folder name.
        const TDUnicodeString subdir = AttributeText(group, "subdir");
        for (const TiXmlElement* item = group->FirstChildElement("Item"); item;
             item = item->NextSiblingElement("Item")) {
            // An unresolved token expands to an empty path, which drops the item.
            const TDUnicodeString base = ExpandPathTokens(AttributeText(item, "path"));
            if (!base.IsNotEmpty()) continue;
            const TDUnicodeString searchName = AttributeText(item, "recursiveSearch");
            TDUnicodeStringList folders;
            // With "recursiveSearch" the base itself is no target, only the folders the search
            // returns, so a search with no hits adds nothing.
            if (searchName.IsNotEmpty())
                folders = CPathFinder().Search(base, searchName, true);
            else
                folders.Add(base);
            const bool keep = IsYes(AttributeText(item, "disableUninstall"));
            for (const TDUnicodeString& folder : folders) {
                const TDUnicodeString target = PathLibrary::JoinPath(folder, subdir);
                targets.Add(target);
                if (keep) noUninstall.Add(target);
            }
        }
    }
    return targets;
}

TDUnicodeStringList InstallManager::ProposeTargets(const TiXmlElement* platform,
                                                   TDUnicodeStringList& noUninstall) const {
    TDUnicodeStringList targets = CollectTargets(platform, noUninstall);
    for (TDUnicodeStringList* list : {&targets, &noUninstall}) {
        // Folding comes before the acceptance check, which rejects any "." or ".." part, and
        // duplicates go last so that spellings folding to the same text collapse to one.
        NormalisePaths(*list);
        RemoveUnacceptedPaths(*list);
        RemoveDuplicates(*list);
    }
    return targets;
}

TDUnicodeString InstallManager::ExpandPathTokens(const TDUnicodeString& text) {
    const size_t open = text.Find(TDUnicodeString(L"["), 0);
    const size_t close = text.Find(TDUnicodeString(L"]"), 0);
    if (open == npos || close == npos || open >= close) return text;
    const TDUnicodeString tail = text.Mid(close + 1);

    const TDUnicodeString valueSeparator(L"::");
    // Without "::" only "[PROGRAM_FILES]" is expanded: "[PROGRAM_FILES]\App" becomes the Program
    // Files folder followed by "\App". Text before the first "[" is dropped, and any other
    // bracketed text is returned unchanged.
    if (text.Find(valueSeparator, 0) == npos) {
        if (text.Find(TDUnicodeString(L"[PROGRAM_FILES]"), 0) != npos)
            return PathLibrary::GetProgramFilesFolder() + tail;
        return text;
    }

    // For "[HKLM\Software\Vendor::InstallDir]\bin" the key part is "HKLM\Software\Vendor", the
    // value name "InstallDir" and the tail "\bin"; when "::" lies only in the tail, the value name
    // stays empty.
    const TDUnicodeString token = text.Mid(open + 1, close - open - 1);
    const size_t separator = token.Find(valueSeparator, 0);
    const TDUnicodeString keyPart = separator == npos ? token : token.Mid(0, separator);
    const TDUnicodeString valueName =
        separator == npos ? TDUnicodeString() : token.Mid(separator + 2);

    const size_t split = FirstOf(keyPart, TDUnicodeString(L"\\"), TDUnicodeString(L"/"));
    if (split == npos) return TDUnicodeString();
    const HKEY root = RegistryRootNamed(keyPart.Mid(0, split));
    const TDUnicodeString subKey = keyPart.Mid(split + 1);
    // An unknown root or a missing sub-key names no folder.
    if (!root || !subKey.IsNotEmpty()) return TDUnicodeString();

    const TDUnicodeString value = PathLibrary::ReadRegistryString(root, subKey, valueName);
    if (!value.IsNotEmpty() || !tail.IsNotEmpty()) return value;
    return PathLibrary::FoldParentRefs(value + tail);
}

void InstallManager::NormalisePaths(TDUnicodeStringList& paths) {
    for (size_t i = 0; i < paths.size(); ++i) paths[i] = PathLibrary::FoldParentRefs(paths[i]);
}

void InstallManager::RemoveDuplicates(TDUnicodeStringList& paths) {
    for (size_t i = 0; i < paths.size(); ++i) {
        // Walks from the end down to just past i, so RemoveAt never shifts an entry still to be
        // compared and the first spelling wins: ["C:\A", "c:\a", "C:\B"] becomes ["C:\A", "C:\B"].
        for (size_t j = paths.size(); j-- > i + 1;) {
            if (paths[j].EqualsNoCase(paths[i])) paths.RemoveAt(j);
        }
    }
}

void InstallManager::RemoveUnacceptedPaths(TDUnicodeStringList& paths) {
    for (size_t i = paths.size(); i-- > 0;) {
        if (!IsAcceptedPath(paths[i])) paths.RemoveAt(i);
    }
}

void InstallManager::CopyToTargets(const TDUnicodeStringList& sources,
                                   const TDUnicodeStringList& targets,
                                   const TDUnicodeStringList& noUninstall) {
    for (const TDUnicodeString& target : targets) {
        if (!IsAcceptedPath(target) || !CreateFolder(target, true)) continue;
        const bool keep = noUninstall.Contains(target);
        for (const TDUnicodeString& source : sources) {
            if (!source.IsNotEmpty()) continue;
            const TDUnicodeString destination =
                PathLibrary::JoinPath(target, PathLibrary::FileNameOf(source));
            if (CopyFileTo(source, destination)) log_.AddFile(destination, keep);
        }
    }
}

void InstallManager::Uninstall() {
    const TDUnicodeString logPath = GetLogPath();
    // The existence check comes first because Load falls back to the default list and succeeds for
    // a missing log.
    if (!PathExists(logPath, false) || !log_.Load(logPath)) return;
    const TDUnicodeStringList files = log_.GetFiles();
    const RemovalGuard guard(programFolder_, log_.GetKeptFiles());

    // Files that could not be deleted (held open, say), newest first.
    TDUnicodeStringList remaining;
    for (size_t i = files.size(); i-- > 0;) {
        const TDUnicodeString& path = files[i];
        if (guard.MayDeleteFile(path)) {
            RemoveFile(path);
            if (PathExists(path, false)) {
                remaining.Add(path);
                continue;
            }
        } else if (!guard.IsGoneFile(path)) {
            continue;
        }
        // The file is gone, by this run or before it: its folders go too when they are empty.
        const TDUnicodeString folder = PathLibrary::FolderOf(path);
        // At most two levels go: the parent is tried only when the file's own folder was removed.
        if (guard.MayPruneFolder(folder) && RemoveFolder(folder)) {
            const TDUnicodeString parent = PathLibrary::ParentFolder(folder);
            if (guard.MayPruneFolder(parent)) RemoveFolder(parent);
        }
    }

    // Kept files never enter the remaining list, so the log is deleted once every other file is
    // gone, though kept files stay installed.
    if (remaining.IsEmpty()) {
        RemoveFile(logPath);
        return;
    }
    // Keep the record of what is still installed, in log order, so that uninstall can be run
    // again once the files are free.
    TDUnicodeStringList inLogOrder;
    // Remaining was filled newest first; reading it backwards restores log order, so [C, A]
    // becomes [A, C].
    for (size_t i = remaining.size(); i-- > 0;) inLogOrder.Add(remaining[i]);
    RemoveDuplicates(inLogOrder);
    // Reset also drops the kept entries but keeps the stored path, so Save rewrites the same file,
    // with every entry re-added as removable.
    log_.Reset();
    for (const TDUnicodeString& path : inLogOrder) log_.AddFile(path, false);
    log_.Save();
}
