#pragma once

#include <memory>
#include <string>

// First-in first-out queues of strings. The message list is the game's list
// of on-screen messages: a few texts at most, the oldest leaving after a
// display time counted in frames.

class TQueueElement;
using TQueueElementPtr = std::shared_ptr<TQueueElement>;

class TQueueElement {
public:
    std::string Value;
    TQueueElementPtr NextEl;

    static TQueueElementPtr Create(const std::string& text);
    int SetNext(TQueueElementPtr el);
    TQueueElementPtr GetNext() const;
    std::string GetValue() const;
};

class TStringQueue;
using TStringQueuePtr = std::shared_ptr<TStringQueue>;

class TStringQueue {
public:
    TQueueElementPtr First;  // the oldest text
    int Length = 0;

    TStringQueue() = default;
    TStringQueue(const TStringQueue&) = delete;
    TStringQueue& operator=(const TStringQueue&) = delete;
    virtual ~TStringQueue();

    static TStringQueuePtr Init();
    virtual int Insert(const std::string& text);
    // The oldest text, "" when the queue is empty.
    virtual std::string Remove();
};

class TMessageList;
using TMessageListPtr = std::shared_ptr<TMessageList>;

class TMessageList : public TStringQueue {
public:
    int Maxi = 1;        // most texts held at once
    int WaitCycles = 0;  // display time in frames
    int Counter = 0;     // frames since the oldest text started its time

    // A maximum below 1 holds one text: with none, inserting could never
    // make room.
    static TMessageListPtr Create(int maxCount, int waitFrames);
    int Insert(const std::string& text) override;
    std::string Remove() override;
    // 1 = oldest, Length = newest; "" outside.
    std::string GetStringAt(int position) const;
    // Once per frame: ages the oldest text and drops it when its time is up.
    int Update();
};
