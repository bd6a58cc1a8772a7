#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

class TLevelObject;
using TLevelObjectPtr = std::shared_ptr<TLevelObject>;

// The game's list of level objects, in drawing and update order.
//
// Objects change the list while a pass over it runs: shots and pick-up
// pictures are appended, droppings inserted at the front, items and shots
// remove themselves (KillSelf) in the middle of the collision or update pass
// and may still touch their own fields afterwards. Every loop over the list
// goes through ForEach, which keeps one rule:
//   - an object removed during a pass is skipped by every running pass from
//     then on and no longer counts as contained, but the list keeps it alive
//     until the outermost pass has ended;
//   - an object appended (AddLast) during a pass is visited later in that
//     same pass, by every pass that is running;
//   - an object inserted at the front (AddFirst) during a pass is not
//     visited by the passes that are running.
// Passes nest (the collision pass runs one inside the other).
class TObjectList {
public:
    TObjectList() = default;
    TObjectList(const TObjectList&) = delete;
    TObjectList& operator=(const TObjectList&) = delete;

    void AddLast(TLevelObjectPtr obj);
    void AddFirst(TLevelObjectPtr obj);
    // False when the object is not in the list.
    bool Remove(const TLevelObject* obj);
    bool Contains(const TLevelObject* obj) const;
    // The objects in the list (removed ones not counted).
    size_t Count() const { return entries_.size() - removed_; }
    bool IsEmpty() const { return Count() == 0; }
    // Removes every object (under the same rule as Remove).
    void Clear();
    // The objects in their order, as they are now.
    std::vector<TLevelObjectPtr> Objects() const;

    // Calls fn(const TLevelObjectPtr&) for every object in order. When fn
    // returns bool, false ends the pass early.
    template <typename Fn>
    void ForEach(Fn&& fn);

    // ForEach over the objects of one type.
    template <typename T, typename Fn>
    void ForEachOf(Fn&& fn);

private:
    struct Entry {
        TLevelObjectPtr obj;
        bool removed = false;
    };

    void BeginPass(size_t* pos) { passes_.push_back(pos); }
    void EndPass();
    void Compact();

    std::vector<Entry> entries_;
    size_t removed_ = 0;
    // Positions of the running passes, outermost first.
    std::vector<size_t*> passes_;
};

using TObjectListPtr = std::shared_ptr<TObjectList>;

template <typename Fn>
void TObjectList::ForEach(Fn&& fn) {
    size_t pos = 0;
    BeginPass(&pos);
    // Size and entries are read afresh each step: the list may grow or be
    // shifted by AddFirst (which moves pos along) while fn runs.
    for (; pos < entries_.size(); ++pos) {
        if (entries_[pos].removed) continue;
        TLevelObjectPtr obj = entries_[pos].obj;
        if constexpr (std::is_same_v<std::invoke_result_t<Fn&, const TLevelObjectPtr&>, bool>) {
            if (!fn(obj)) break;
        } else {
            fn(obj);
        }
    }
    EndPass();
}

template <typename T, typename Fn>
void TObjectList::ForEachOf(Fn&& fn) {
    ForEach([&fn](const TLevelObjectPtr& obj) {
        std::shared_ptr<T> typed = std::dynamic_pointer_cast<T>(obj);
        if constexpr (std::is_same_v<std::invoke_result_t<Fn&, const std::shared_ptr<T>&>, bool>) {
            return typed ? fn(typed) : true;
        } else {
            if (typed) fn(typed);
        }
    });
}
