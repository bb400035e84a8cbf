// Pictures of the plug-in's resources shared by the picture views: one CCachedPicture per
// resource id, counted by its users, held by the process's one CCachedPictureManager.
#pragma once

#include <cstdint>
#include <vector>

#include "ViewHost.h"

class CCachedPicture {
public:
    CCachedPicture() = default;
    CCachedPicture(const CCachedPicture&) = delete;
    CCachedPicture& operator=(const CCachedPicture&) = delete;
    virtual ~CCachedPicture();
    // Draws the picture into the rectangle; nothing without a picture.
    virtual void Draw(const Rect& rect);

    // (Re)loads 'PICT' id from the plug-in's resources, releasing the previous handle first; a
    // missing one leaves no handle and id -1, and so does a read that throws (the resource file
    // cannot be opened) before the error goes on.
    void Load(int16_t id);
    int16_t GetID() const { return id_; }
    HostHandle GetHandle() const { return handle_; }
    int16_t GetUseCount() const { return useCount_; }

private:
    friend class CCachedPictureManager;
    HostHandle handle_ = nullptr;
    int16_t id_ = -1;
    int16_t useCount_ = 0;
};

class CCachedPictureManager {
public:
    CCachedPictureManager() = default;
    CCachedPictureManager(const CCachedPictureManager&) = delete;
    CCachedPictureManager& operator=(const CCachedPictureManager&) = delete;
    // Deletes every picture.
    virtual ~CCachedPictureManager();
    // The held picture with the id (first in list order), else a new empty one appended; its use
    // count goes up by one.
    virtual CCachedPicture* AcquirePicture(int16_t id);
    // One use less of the picture with the id (first in list order); at zero it is removed and
    // deleted.
    virtual void ReleasePicture(int16_t id);
    // One use less of this held picture; at zero it is removed and deleted. Pictures that failed
    // to load all carry id -1, so a user gives back the very picture it acquired.
    void ReleasePicture(CCachedPicture* picture);
    virtual int32_t GetPictureCount();

    // The process's manager: created by the picture views when there is none, deleted with the
    // last picture view when it holds no picture.
    static CCachedPictureManager* Get();
    static CCachedPictureManager* GetOrCreate();
    static void DeleteIfEmpty();

private:
    std::vector<CCachedPicture*>* pictures_ = nullptr;  // made on first use
};
