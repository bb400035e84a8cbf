// What a process asks of the objects around it: its owning type, the library's process group and,
// for effect processes, the effect type and the effect group. The process types and groups
// implement these; tests implement fakes.
#pragma once

#include "HostControlData.h"
#include "HostRecords.h"
#include "ResourceCache.h"

#include <cstdint>

// The owning process type as its processes see it.
class IProcessTypeLink {
public:
    virtual ~IProcessTypeLink() = default;
    // The type's answer to selector query 21 through out; its status.
    virtual int32_t Routine134(int32_t ignored, uint32_t* out) = 0;
    // The type's cached resource of that four-character type; null when there is none.
    virtual const ResourceBytes* GetCachedResource(uint32_t resourceType) = 0;
};

// An effect type as its processes see it (the owning type link of an effect process may also
// implement this).
class IEffectTypeLink {
public:
    virtual ~IEffectTypeLink() = default;
    virtual int16_t GetStemNumInputs(int32_t stem) = 0;
    virtual int16_t GetStemNumOutputs(int32_t stem) = 0;
    virtual int32_t GetKind() = 0;
    virtual SFicPlugInStemFormats GetStemFormats() = 0;
    // The type's answer to a selector query (AnswerSelector).
    virtual int32_t AnswerSelector(int32_t selector) = 0;
};

// The library-wide values of the process group that its processes use.
class IProcessGroupLink {
public:
    virtual ~IProcessGroupLink() = default;
    // The control data server and object the group made before its first process (null when the
    // host has no control data service).
    virtual FicObject GetControlDataServer() = 0;
    virtual FicObject GetControlDataObject() = 0;
    // The count of processes created so far (0 while the first one is made).
    virtual int16_t GetProcessesCreated() = 0;
};

// An effect group as its processes see it.
class IEffectGroupLink {
public:
    virtual ~IEffectGroupLink() = default;
    // "Plug-Ins/<manufacturer>/<product>/<product id>", zero-terminated, at most 255 characters.
    virtual void GetCategoryPath(char* text) = 0;
};
