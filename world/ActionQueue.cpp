/*
 * Appends action texts at the tail of a linked chain and takes them from its head; Insert walks
 * the whole chain, as only First is kept.
 */
#include "world/ActionQueue.h"

TActionQueue::~TActionQueue() {
    // Unlinked one by one: a long chain must not release itself recursively.
    while (First) First = std::move(First->pointer);
}

void TActionQueue::Insert(const std::string& action) {
    auto e = std::make_shared<TActionEvent>();
    e->Action = action;
    if (!First) {
        First = e;
    } else {
        TActionEvent* last = First.get();
        while (last->pointer) last = last->pointer.get();
        last->pointer = e;
    }
    ++Length;
}

std::string TActionQueue::Remove() {
    if (!First) return "";
    std::shared_ptr<TActionEvent> e = std::move(First);
    // Moving the link out leaves e as a lone entry.
    First = std::move(e->pointer);
    --Length;
    return e->Action;
}
