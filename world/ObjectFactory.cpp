/*
 * Turns class ids into new level objects, either directly or from a saved record, and tests two
 * objects for overlap. The stream path reads the id that WriteState puts first, picks the class by
 * it and lets the object read the rest of its own record. Neither path calls Init or the load
 * methods; that is left to the caller.
 */
#include "world/ObjectFactory.h"

#include "foundation/GlobalConsts.h"
#include "world/AIActor.h"
#include "world/Creatures.h"
#include "world/Effects.h"
#include "world/Glorplet.h"
#include "world/Goodies.h"
#include "world/MapVarn.h"
#include "world/Slug.h"
#include "world/Varn.h"

// The ids are stored in save games, so renumbering a case makes old records come back as another
// class. An id without a case gives null, which callers must test for.
std::shared_ptr<TLevelObject> CreateObjectByClassID(int id) {
    switch (id) {
    case 1: return std::make_shared<TMapVarn>();
    case 2: return std::make_shared<TVarn>();
    case 3: return std::make_shared<TClone>();
    case 4: return std::make_shared<TMadMushroom>();
    case 5: return std::make_shared<TSittingFenk>();
    case 6: return std::make_shared<TBexel>();
    case 7: return std::make_shared<TSlug>();
    case 8: return std::make_shared<TGlorp>();
    case 9: return std::make_shared<TGlorpGuard>();
    case 10: return std::make_shared<TRedGlorplet>();
    case 11: return std::make_shared<TYellowGlorplet>();
    case 12: return std::make_shared<TBlueGlorplet>();
    case 13: return std::make_shared<TGlorplet>();
    case 30: return std::make_shared<TAmmo>();
    case 31: return std::make_shared<TKegOBrumol>();
    case 32: return std::make_shared<TBonus100>();
    case 33: return std::make_shared<TBonus200>();
    case 34: return std::make_shared<TBonus500>();
    case 35: return std::make_shared<TBonus1000>();
    case 36: return std::make_shared<TBonus2000>();
    case 37: return std::make_shared<TBonus5000>();
    case 39: return std::make_shared<TLife>();
    case 50: return std::make_shared<TKeyRed>();
    case 51: return std::make_shared<TKeyYellow>();
    case 52: return std::make_shared<TKeyBlue>();
    case 53: return std::make_shared<TKeyGreen>();
    case 300: return std::make_shared<TVarnShot>();
    case 301: return std::make_shared<TSlugPoo>();
    case 500: return std::make_shared<TPickUpSprite>();
    case 501: return std::make_shared<TPickUpSplash>();
    case 502: return std::make_shared<TFlag>();
    case 503: return std::make_shared<TStunnedStars>();
    default: return nullptr;  // 0 (the snow) and every id without a class
    }
}

std::shared_ptr<TLevelObject> CreateObjectFromStream(platform::Stream& s) {
    std::shared_ptr<TLevelObject> obj = CreateObjectByClassID(s.ReadInt());
    // With an unknown id only its four bytes are consumed. The rest of the record stays in the
    // stream, so the next read would not start at a new record.
    if (obj) obj->ReadState(s);
    return obj;
}

int ObjectsOverlap(const TActor& a, const TPhysicsObject& b) {
    // X is the horizontal centre and Y the bottom row of each box, not its top left corner.
    return BoxesOverlap(a.X, a.Y, a.BlockX, a.BlockY, b.X, b.Y, b.BlockX, b.BlockY);
}

void ObjectsModuleInit() {
    static bool done = false;
    if (done) return;
    // Set before the calls below, so that a call coming back here during them returns at once.
    done = true;
    GlobalConstsModuleInit();
    LevelModuleInit();
}
