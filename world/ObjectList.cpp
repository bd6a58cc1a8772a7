#include "world/ObjectList.h"

#include "world/AIActor.h"

#include <algorithm>
#include <iterator>

uint8_t TObjectList::KindsOf(const TLevelObject& obj) {
    uint8_t kinds = 0;
    if (dynamic_cast<const TVisibleObject*>(&obj)) kinds |= OBJECT_VISIBLE;
    if (dynamic_cast<const TPhysicsObject*>(&obj)) kinds |= OBJECT_PHYSICS;
    if (dynamic_cast<const TActor*>(&obj)) kinds |= OBJECT_ACTOR;
    if (dynamic_cast<const TAIActor*>(&obj)) kinds |= OBJECT_AIACTOR;
    return kinds;
}

void TObjectList::AddLast(TLevelObjectPtr obj) {
    if (!obj) return;
    const uint8_t kinds = KindsOf(*obj);
    entries_.push_back({std::move(obj), false, kinds});
}

void TObjectList::AddFirst(TLevelObjectPtr obj) {
    if (!obj) return;
    const uint8_t kinds = KindsOf(*obj);
    entries_.insert(entries_.begin(), Entry{std::move(obj), false, kinds});
    // Every running pass keeps its place: the new object lies behind it.
    for (size_t* pos : passes_) ++*pos;
}

bool TObjectList::Remove(const TLevelObject* obj) {
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.removed || e.obj.get() != obj) continue;
        if (passes_.empty()) {
            // Released after the list is consistent again.
            TLevelObjectPtr hold = std::move(e.obj);
            entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            // A pass may be standing on it or about to call into it: keep
            // it alive until the outermost pass is over.
            e.removed = true;
            ++removed_;
        }
        return true;
    }
    return false;
}

bool TObjectList::Contains(const TLevelObject* obj) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [obj](const Entry& e) { return !e.removed && e.obj.get() == obj; });
}

void TObjectList::Clear() {
    if (passes_.empty()) {
        std::vector<Entry> dropped;
        dropped.swap(entries_);
        removed_ = 0;
        return;
    }
    for (Entry& e : entries_) e.removed = true;
    removed_ = entries_.size();
}

std::vector<TLevelObjectPtr> TObjectList::Objects() const {
    std::vector<TLevelObjectPtr> out;
    out.reserve(Count());
    for (const Entry& e : entries_)
        if (!e.removed) out.push_back(e.obj);
    return out;
}

void TObjectList::EndPass() {
    passes_.pop_back();
    if (passes_.empty()) Compact();
}

void TObjectList::Compact() {
    if (removed_ == 0) return;
    // Release the removed objects only once the list is consistent again.
    std::vector<Entry> dropped;
    dropped.reserve(removed_);
    auto keep = std::stable_partition(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.removed; });
    std::move(keep, entries_.end(), std::back_inserter(dropped));
    entries_.erase(keep, entries_.end());
    removed_ = 0;
}
