#pragma once

#include "foundation/LiveCount.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

class TLevelObject;
class TVisibleObject;
class TPhysicsObject;
class TActor;
class TAIActor;
using TLevelObjectPtr = std::shared_ptr<TLevelObject>;

// Kinds the per-frame passes ask for. Each object is tagged once, when it
// joins a list, so that a pass over one kind tests a bit instead of casting
// every object.
enum : uint8_t {
    OBJECT_VISIBLE = 1,
    OBJECT_PHYSICS = 2,
    OBJECT_ACTOR = 4,
    OBJECT_AIACTOR = 8,
};
// The tag of a class; 0 for classes without one (ForEachOf casts for them).
template <typename T>
inline constexpr uint8_t ObjectKindOf = 0;
template <>
inline constexpr uint8_t ObjectKindOf<TVisibleObject> = OBJECT_VISIBLE;
template <>
inline constexpr uint8_t ObjectKindOf<TPhysicsObject> = OBJECT_PHYSICS;
template <>
inline constexpr uint8_t ObjectKindOf<TActor> = OBJECT_ACTOR;
template <>
inline constexpr uint8_t ObjectKindOf<TAIActor> = OBJECT_AIACTOR;

// The game's list of level objects, in drawing and update order.
//
// Objects change the list while a pass over it runs: shots and pick-up
// pictures are appended, droppings inserted at the front, items and shots
// remove themselves (KillSelf) in the middle of the collision or update pass
// and may still touch their own fields afterwards. Every loop over the list
// goes through ForEach or a Pass, which keep one rule:
//   - an object removed during a pass is skipped by every running pass from
//     then on and no longer counts as contained, but the list keeps it alive
//     until the outermost pass has ended;
//   - an object appended (AddLast) during a pass is visited later in that
//     same pass, by every pass that is running;
//   - an object inserted at the front (AddFirst) during a pass is not
//     visited by the passes that are running.
// Passes nest.
class TObjectList : private TLiveCount<TObjectList> {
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

    // Calls fn for every object in order. fn takes the object itself
    // (TLevelObject&: the list keeps it alive until the pass is over, so
    // this costs nothing) or a shared reference (const TLevelObjectPtr&).
    // When fn returns bool, false ends the pass early.
    template <typename Fn>
    void ForEach(Fn&& fn);

    // ForEach over the objects of one type: fn takes T& or
    // const std::shared_ptr<T>&.
    template <typename T, typename Fn>
    void ForEachOf(Fn&& fn);

private:
    struct Entry {
        TLevelObjectPtr obj;
        bool removed = false;
        uint8_t kinds = 0;
    };

public:
    // A pass that reads the list by place, under the rule above (the
    // collision pass). Place k is the object that stood k-th (from 0) when
    // the pass began; objects appended since take the places after those,
    // and objects inserted at the front since the places -1 (the first so
    // inserted), -2, ...: a smaller place is always earlier in the list.
    class Pass {
    public:
        explicit Pass(TObjectList& list) : list_(list) { list_.BeginPass(&front_); }
        ~Pass() { list_.EndPass(); }
        Pass(const Pass&) = delete;
        Pass& operator=(const Pass&) = delete;

        // The places run from -Fronts() to End() - 1.
        ptrdiff_t Fronts() const { return static_cast<ptrdiff_t>(front_); }
        ptrdiff_t End() const { return static_cast<ptrdiff_t>(list_.entries_.size() - front_); }
        const TLevelObjectPtr& Object(ptrdiff_t place) const { return At(place).obj; }
        bool Removed(ptrdiff_t place) const { return At(place).removed; }
        uint8_t Kinds(ptrdiff_t place) const { return At(place).kinds; }

    private:
        const Entry& At(ptrdiff_t place) const {
            return list_.entries_[static_cast<size_t>(static_cast<ptrdiff_t>(front_) + place)];
        }
        TObjectList& list_;
        // Moved on by every insert at the front, like a pass's position.
        size_t front_ = 0;
    };

private:
    // Ends the pass also when fn throws.
    class PassScope {
    public:
        PassScope(TObjectList& list, size_t* pos) : list_(list) { list_.BeginPass(pos); }
        ~PassScope() { list_.EndPass(); }
        PassScope(const PassScope&) = delete;
        PassScope& operator=(const PassScope&) = delete;

    private:
        TObjectList& list_;
    };

    // fn's answer; true when fn answers nothing.
    template <typename Fn, typename Arg>
    static bool Call(Fn& fn, Arg&& arg) {
        if constexpr (std::is_same_v<std::invoke_result_t<Fn&, Arg&&>, bool>) {
            return fn(std::forward<Arg>(arg));
        } else {
            fn(std::forward<Arg>(arg));
            return true;
        }
    }

    static uint8_t KindsOf(const TLevelObject& obj);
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
    PassScope scope(*this, &pos);
    // Size and entries are read afresh each step: the list may grow or be
    // shifted by AddFirst (which moves pos along) while fn runs.
    for (; pos < entries_.size(); ++pos) {
        if (entries_[pos].removed) continue;
        if constexpr (std::is_invocable_v<Fn&, TLevelObject&>) {
            if (!Call(fn, *entries_[pos].obj.get())) break;
        } else {
            // A copy: appending moves the entries while fn runs.
            TLevelObjectPtr obj = entries_[pos].obj;
            if (!Call(fn, obj)) break;
        }
    }
}

template <typename T, typename Fn>
void TObjectList::ForEachOf(Fn&& fn) {
    constexpr uint8_t kind = ObjectKindOf<T>;
    size_t pos = 0;
    PassScope scope(*this, &pos);
    for (; pos < entries_.size(); ++pos) {
        const Entry& e = entries_[pos];
        if (e.removed) continue;
        T* typed;
        if constexpr (kind != 0) {
            if (!(e.kinds & kind)) continue;
            typed = static_cast<T*>(e.obj.get());
        } else {
            typed = dynamic_cast<T*>(e.obj.get());
            if (!typed) continue;
        }
        if constexpr (std::is_invocable_v<Fn&, T&>) {
            if (!Call(fn, *typed)) break;
        } else {
            // Shares ownership with the entry, which appending may move.
            const std::shared_ptr<T> shared(e.obj, typed);
            if (!Call(fn, shared)) break;
        }
    }
}
