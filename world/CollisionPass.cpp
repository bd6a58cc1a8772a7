#include "world/CollisionPass.h"

#include "world/ObjectFactory.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>

namespace {

constexpr int kHeroClassID = 2;

// Two tiles: an actor's reach spans a few bins.
constexpr int64_t kBinWidth = 32;

struct Box {
    int32_t x, y;
    uint8_t bx, by;
    bool operator==(const Box&) const = default;
};

Box BoxOf(const TPhysicsObject& o) { return {o.X, o.Y, o.BlockX, o.BlockY}; }

} // namespace

void TCollisionPass::Run(TObjectList& list) {
    TObjectList::Pass pass(list);
    Snapshot(pass);
    BuildBins();
    // The actors appended by reactions join actors_ as the pass runs.
    for (size_t k = 0; k < actors_.size(); ++k) Collide(pass, actors_[k]);
}

void TCollisionPass::Snapshot(const TObjectList::Pass& pass) {
    slots_.clear();
    actors_.clear();
    loose_.clear();
    heroes_.clear();
    for (ptrdiff_t place = 0; place < pass.End(); ++place) AddSlot(pass, place, true, false);
    seenFronts_ = pass.Fronts();
    seenEnd_ = pass.End();
}

void TCollisionPass::AddSlot(const TObjectList::Pass& pass, ptrdiff_t place, bool asActor, bool loose) {
    const uint8_t kinds = pass.Kinds(place);
    if (!(kinds & OBJECT_PHYSICS) || pass.Removed(place)) return;
    const auto slot = static_cast<uint32_t>(slots_.size());
    auto* obj = static_cast<TPhysicsObject*>(pass.Object(place).get());
    TCollisionPartners partners = TCollisionPartners::None;
    if (kinds & OBJECT_ACTOR) {
        partners = static_cast<const TActor*>(obj)->CollisionPartners();
        if (asActor && partners != TCollisionPartners::None) actors_.push_back(slot);
    }
    if (obj->ClassID == kHeroClassID) heroes_.push_back(slot);
    slots_.push_back({obj, place, kNoItem, partners});
    if (loose) loose_.push_back(slot);
}

void TCollisionPass::BuildBins() {
    binStart_.clear();
    items_.clear();
    maxBlockX_ = 0;
    if (slots_.empty()) return;
    int64_t lo = std::numeric_limits<int64_t>::max(), hi = std::numeric_limits<int64_t>::min();
    for (const Slot& s : slots_) {
        lo = std::min<int64_t>(lo, s.obj->X);
        hi = std::max<int64_t>(hi, s.obj->X);
        maxBlockX_ = std::max<int64_t>(maxBlockX_, s.obj->BlockX);
    }
    // Objects far apart (a save game's, a shot far outside the level) widen
    // the bins rather than make many.
    const int64_t span = hi - lo;
    const auto maxBins = static_cast<int64_t>(2 * slots_.size() + 64);
    binWidth_ = std::max(kBinWidth, span / maxBins + 1);
    binX0_ = lo;
    const auto bins = static_cast<size_t>(span / binWidth_ + 1);
    auto binOf = [this](const Slot& s) { return static_cast<size_t>((s.obj->X - binX0_) / binWidth_); };
    // A counting sort: sizes, starts, then the boxes in slot order, so that
    // each bin keeps the list order.
    binStart_.assign(bins + 1, 0);
    for (const Slot& s : slots_) ++binStart_[binOf(s) + 1];
    for (size_t i = 1; i <= bins; ++i) binStart_[i] += binStart_[i - 1];
    items_.resize(slots_.size());
    for (uint32_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        s.item = binStart_[binOf(s)]++;
        const TPhysicsObject& o = *s.obj;
        items_[s.item] = {o.X, o.Y, o.BlockX, o.BlockY, false, i};
    }
    // Each start has moved on to the next bin's.
    for (size_t i = bins; i > 0; --i) binStart_[i] = binStart_[i - 1];
    binStart_[0] = 0;
}

bool TCollisionPass::TakeNewObjects(const TObjectList::Pass& pass) {
    bool appended = false;
    for (; seenEnd_ < pass.End(); ++seenEnd_) {
        AddSlot(pass, seenEnd_, true, true);
        appended = true;
    }
    // Inserted at the front: partners of the actors that follow, never
    // actors of this pass.
    while (seenFronts_ < pass.Fronts()) AddSlot(pass, -++seenFronts_, false, true);
    return appended;
}

void TCollisionPass::Loosen(uint32_t slot) {
    Slot& s = slots_[slot];
    if (s.item == kNoItem) return;
    items_[s.item].loose = true;
    s.item = kNoItem;
    loose_.push_back(slot);
}

void TCollisionPass::FindPartners(const TObjectList::Pass& pass, uint32_t actor, ptrdiff_t after) {
    hits_.clear();
    const TPhysicsObject& a = *slots_[actor].obj;
    const int64_t ax = a.X, ay = a.Y;
    const int abx = a.BlockX, aby = a.BlockY;
    auto take = [&](uint32_t i) {
        const Slot& s = slots_[i];
        if (s.place > after && s.obj != &a && !pass.Removed(s.place)) hits_.push_back(i);
    };
    auto takeNow = [&](uint32_t i) {
        const TPhysicsObject& b = *slots_[i].obj;
        if (BoxesOverlap(ax, ay, abx, aby, b.X, b.Y, b.BlockX, b.BlockY)) take(i);
    };
    if (slots_[actor].partners == TCollisionPartners::Hero) {
        for (uint32_t i : heroes_) takeNow(i);
    } else if (!binStart_.empty()) {
        const int64_t reach = abx + maxBlockX_;
        const int64_t last = static_cast<int64_t>(binStart_.size()) - 2;
        const int64_t from = std::clamp((ax - reach - binX0_) / binWidth_, int64_t{0}, last);
        const int64_t to = std::clamp((ax + reach - binX0_) / binWidth_, int64_t{-1}, last);
        if (from <= to) {
            // The bins in range are neighbours in items_.
            const Item* it = items_.data() + binStart_[static_cast<size_t>(from)];
            const Item* end = items_.data() + binStart_[static_cast<size_t>(to) + 1];
            for (; it != end; ++it)
                if (BoxesOverlap(ax, ay, abx, aby, it->x, it->y, it->bx, it->by) && !it->loose) take(it->slot);
        }
    }
    if (slots_[actor].partners == TCollisionPartners::All)
        for (uint32_t i : loose_) takeNow(i);
    // Few: the bins' runs and the loose ones merged by place.
    for (size_t i = 1; i < hits_.size(); ++i) {
        const uint32_t h = hits_[i];
        size_t j = i;
        for (; j > 0 && slots_[hits_[j - 1]].place > slots_[h].place; --j) hits_[j] = hits_[j - 1];
        hits_[j] = h;
    }
}

void TCollisionPass::Collide(const TObjectList::Pass& pass, uint32_t actor) {
    const ptrdiff_t self = slots_[actor].place;
    if (pass.Removed(self)) return;
    auto& a = static_cast<TActor&>(*slots_[actor].obj);
    FindPartners(pass, actor, std::numeric_limits<ptrdiff_t>::min());
    for (size_t h = 0; h < hits_.size();) {
        const uint32_t partner = hits_[h++];
        const ptrdiff_t place = slots_[partner].place;
        // Removed by one of this actor's reactions.
        if (pass.Removed(place)) continue;
        const TPhysicsObject& b = *slots_[partner].obj;
        const Box boxA = BoxOf(a), boxB = BoxOf(b);
        if constexpr (kChecksReactions) RememberBoxes();
        // A copy: the list's entries move when a reaction appends.
        a.CollideWith(std::static_pointer_cast<TPhysicsObject>(pass.Object(place)));
        if constexpr (kChecksReactions) CheckThirdObjects(pass, actor, partner);
        // Taken in also when the reaction removed this actor: what it added
        // and moved on its way out meets the actors that follow.
        bool again = TakeNewObjects(pass);
        if (!(BoxOf(b) == boxB)) Loosen(partner);
        if (pass.Removed(self)) return;
        if (!(BoxOf(a) == boxA)) {
            Loosen(actor);
            again = true;
        }
        // The partners found so far hold while neither this actor nor they
        // have moved; otherwise look again past this one.
        if (again) {
            FindPartners(pass, actor, place);
            h = 0;
        }
    }
}

void TCollisionPass::RememberBoxes() {
    before_.resize(slots_.size());
    for (uint32_t i = 0; i < slots_.size(); ++i) {
        const TPhysicsObject& o = *slots_[i].obj;
        before_[i] = {o.X, o.Y, o.BlockX, o.BlockY, false, i};
    }
}

void TCollisionPass::CheckThirdObjects(const TObjectList::Pass& pass, uint32_t actor, uint32_t partner) const {
    // The objects the reaction added are new slots, looked at where they are.
    for (uint32_t i = 0; i < before_.size(); ++i) {
        const Slot& s = slots_[i];
        const Item& was = before_[i];
        if (i == actor || i == partner || pass.Removed(s.place) || BoxOf(*s.obj) == Box{was.x, was.y, was.bx, was.by})
            continue;
        const TPhysicsObject& o = *s.obj;
        std::fprintf(stderr,
                     "Collision pass: the reaction of class %d to class %d moved a third object, of class %d, from "
                     "(%d, %d, box %d x %d) to (%d, %d, box %d x %d)\n",
                     slots_[actor].obj->ClassID, slots_[partner].obj->ClassID, o.ClassID, was.x, was.y, was.bx, was.by,
                     o.X, o.Y, o.BlockX, o.BlockY);
        std::abort();
    }
}
