#pragma once

#include "foundation/LiveCount.h"
#include "foundation/NoiseMaker.h"
#include "platform/Stream.h"
#include "world/Camera.h"
#include "world/Level.h"
#include "world/ObjectList.h"

#include <cstdint>
#include <memory>

namespace platform {
class Image;
}
class TRessourceManager;
using TRessourceManagerPtr = std::shared_ptr<TRessourceManager>;

// Everything that lives in a running level. An object is made (by the
// factory or by its creator), given its references by Init, its sounds and
// pictures, placed, and joins the game's object list; it leaves by KillSelf.
// References are shared: Free drops them so that no cycle outlives a level.
class TLevelObject : public std::enable_shared_from_this<TLevelObject>, private TLiveCount<TLevelObject> {
public:
    virtual ~TLevelObject() = default;

    int32_t X = 0;  // horizontal centre, level pixels
    int32_t Y = 0;  // bottom pixel row
    int32_t Timer = 0;
    int32_t ClassID = 0;
    uint8_t ClassGroup = 0;
    TLevelMapPtr Map;
    TObjectListPtr ObjectList;

    virtual void Init(const TLevelMapPtr& map, const TNoiseMakerPtr& snd, const TCameraPtr& cam,
                      const TRessourceManagerPtr& resman, const TObjectListPtr& list) = 0;
    virtual void LoadSounds() = 0;
    virtual void LoadSprites() = 0;
    virtual void Update() = 0;
    virtual void Free();
    // Leaves the object list, then Free. The object stays alive until the
    // pass that runs it is over (see TObjectList), so it may go on touching
    // its own fields.
    virtual void KillSelf();
    // The save-state record without the class id, which the factory reads.
    // Timer is kept within 0 to LEVELOBJECT_MAX_TIMER.
    virtual void ReadState(platform::Stream& s);
    // The save-state record, class id first.
    virtual void WriteState(platform::Stream& s);
    // Timer + 1, back to 0 on reaching limit.
    virtual void RiseAction(int limit);
    virtual int GetPosX() const;
    virtual int GetPosY() const;
};

// A level object with a picture strip.
class TVisibleObject : public TLevelObject {
public:
    std::shared_ptr<platform::Image> Pic;
    int32_t PicNum = 0;
    uint8_t PicW = 0;
    uint8_t PicH = 0;
    uint8_t IsForeGround = 0;  // 1: drawn again after the foreground layer
    TRessourceManagerPtr ResMan;

    // The frame of Pic to draw.
    virtual int GetImageIndex() = 0;
    void Free() override;
    void ReadState(platform::Stream& s) override;
    void WriteState(platform::Stream& s) override;
};

// The largest Timer of any class: the hero's idle count runs to 9999.
constexpr int32_t LEVELOBJECT_MAX_TIMER = 9999;

// Record sizes, class id included.
constexpr int LEVELOBJECT_STATE_SIZE = 16;
constexpr int VISIBLEOBJECT_STATE_SIZE = LEVELOBJECT_STATE_SIZE + 5;
