#pragma once

#include <memory>
#include <string>

// One queued action text.
class TActionEvent {
public:
    virtual ~TActionEvent() = default;

    std::shared_ptr<TActionEvent> pointer;  // the next entry; null at the end
    std::string Action;
};

// First-in first-out queue of action texts by which objects ask the game
// loop for what only it can do ("ENTER " and a level number).
class TActionQueue {
public:
    TActionQueue() = default;
    TActionQueue(const TActionQueue&) = delete;
    TActionQueue& operator=(const TActionQueue&) = delete;
    virtual ~TActionQueue();

    std::shared_ptr<TActionEvent> First;  // the oldest entry
    int Length = 0;

    virtual void Insert(const std::string& action);
    // The oldest entry, taken out; "" when the queue is empty.
    virtual std::string Remove();
};

using TActionQueuePtr = std::shared_ptr<TActionQueue>;
