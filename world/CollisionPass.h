#pragma once

#include "world/Actor.h"
#include "world/ObjectList.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The collision pass of a frame: for every actor a of the list, in list
// order, and for every physics object b of the list other than a, in list
// order, a.CollideWith(b) when ObjectsOverlap(a, b).
//
// The reactions change the list and the objects while the pass runs, and
// the pass sees every change as that plain loop over all pairs does: an
// object removed is skipped from then on (an actor that removes itself
// collides no further), an object appended takes part as actor and as
// partner, an object inserted at the front is a partner of the actors that
// follow. The calls, their order and so the frame's outcome are the same.
//
// The pairs are not all tested. An actor whose CollideWith reacts to
// nothing (TCollisionPartners) is left out, one that reacts only to the
// hero tests only the hero's box; the rest find their partners among the
// boxes of the physics objects, put into bins by x once per pass, in the
// bins their own box can reach. A reaction may move either of its two
// partners (a push, a kick, a stunned hop, the hero's death); the pass
// follows such moves. It must not move a third object, whose box the pass
// would go on looking for where it stood before; the debug and sanitizer
// builds check that after every reaction and stop the program at one that
// does.
//
// The buffers are kept from pass to pass, so that a frame allocates nothing.
class TCollisionPass {
public:
    // The list must outlive the pass: hold it while it runs.
    void Run(TObjectList& list);

#if !defined(NDEBUG) || defined(QUORVANE_SANITIZED)
    static constexpr bool kChecksReactions = true;
#else
    static constexpr bool kChecksReactions = false;
#endif

private:
    struct Slot {
        // The list keeps it alive for the pass, also once removed.
        TPhysicsObject* obj;
        ptrdiff_t place;  // in the list pass (TObjectList::Pass)
        uint32_t item;    // its box in the bins, or kNoItem once loose
        TCollisionPartners partners;  // of an actor
    };
    // A binned box as it stood when the pass began.
    struct Item {
        int32_t x, y;
        uint8_t bx, by;
        bool loose;  // moved since: its slot is tested through loose_
        uint32_t slot;
    };
    static constexpr uint32_t kNoItem = UINT32_MAX;

    void Snapshot(const TObjectList::Pass& pass);
    void BuildBins();
    // Slots for the objects that joined the list since the last look; true
    // when some were appended (and so may be partners of the running actor).
    bool TakeNewObjects(const TObjectList::Pass& pass);
    void AddSlot(const TObjectList::Pass& pass, ptrdiff_t place, bool asActor, bool loose);
    // A slot whose box has moved away from its bin.
    void Loosen(uint32_t slot);
    // The slots after place whose boxes overlap the actor's, in list order,
    // into hits_.
    void FindPartners(const TObjectList::Pass& pass, uint32_t actor, ptrdiff_t after);
    void Collide(const TObjectList::Pass& pass, uint32_t actor);
    // The check of the debug and sanitizer builds: the boxes before a
    // reaction, then the end of the program when it moved one but those of
    // its actor and partner.
    void RememberBoxes();
    void CheckThirdObjects(const TObjectList::Pass& pass, uint32_t actor, uint32_t partner) const;

    std::vector<Slot> slots_;       // the physics objects
    std::vector<uint32_t> actors_;  // the slots that are actors, in list order
    std::vector<uint32_t> loose_;   // slots appended, inserted or moved
    std::vector<uint32_t> heroes_;  // the slots of class id 2
    std::vector<uint32_t> hits_;
    // Bin i holds items_[binStart_[i]] up to items_[binStart_[i + 1]], in
    // list order.
    std::vector<uint32_t> binStart_;
    std::vector<Item> items_;
    std::vector<Item> before_;  // of the check, by slot
    int64_t binX0_ = 0;
    int64_t binWidth_ = 1;
    int64_t maxBlockX_ = 0;  // of the binned boxes
    ptrdiff_t seenFronts_ = 0;
    ptrdiff_t seenEnd_ = 0;
};
