/*
 * Texts hang in a singly linked chain from oldest to newest: inserting walks to the tail, removing
 * takes the head, and Length changes with both. The message list adds a size limit and a frame
 * counter that belongs to the head alone. Its own removal clears that counter, so whichever way a
 * text leaves, the next one starts its time at zero.
 */
#include "foundation/MessageQueue.h"

#include <algorithm>

TQueueElementPtr TQueueElement::Create(const std::string& text) {
    auto el = std::make_shared<TQueueElement>();
    el->Value = text;
    return el;
}

int TQueueElement::SetNext(TQueueElementPtr el) {
    NextEl = std::move(el);
    return 0;
}

TQueueElementPtr TQueueElement::GetNext() const { return NextEl; }

std::string TQueueElement::GetValue() const { return Value; }

TStringQueue::~TStringQueue() {
    // Unlink node by node: dropping a long chain at once would recurse once
    // per node.
    while (First) First = std::move(First->NextEl);
}

TStringQueuePtr TStringQueue::Init() { return std::make_shared<TStringQueue>(); }

int TStringQueue::Insert(const std::string& text) {
    TQueueElementPtr el = TQueueElement::Create(text);
    if (!First) {
        First = el;
    } else {
        TQueueElement* tail = First.get();
        while (tail->NextEl) tail = tail->NextEl.get();
        tail->SetNext(el);
    }
    ++Length;
    return 0;
}

std::string TStringQueue::Remove() {
    if (!First) return "";
    // Keeps the node alive after First moves on, as its text is still read for the return value.
    TQueueElementPtr head = First;
    First = head->NextEl;
    --Length;
    return head->Value;
}

TMessageListPtr TMessageList::Create(int maxCount, int waitFrames) {
    auto list = std::make_shared<TMessageList>();
    list->Maxi = std::max(maxCount, 1);
    list->WaitCycles = waitFrames;
    return list;
}

int TMessageList::Insert(const std::string& text) {
    while (Length >= Maxi && First) Remove();
    return TStringQueue::Insert(text);
}

std::string TMessageList::Remove() {
    Counter = 0;
    return TStringQueue::Remove();
}

std::string TMessageList::GetStringAt(int position) const {
    if (position < 1 || position > Length) return "";
    const TQueueElement* el = First.get();
    for (int i = 1; i < position && el; ++i) el = el->NextEl.get();
    return el ? el->Value : "";
}

int TMessageList::Update() {
    // The test comes before the count: with WaitCycles 2, three calls raise Counter to 3 and the
    // fourth removes the text.
    if (Counter > WaitCycles) {
        Remove();
    } else if (First) {
        ++Counter;
    }
    return 0;
}
