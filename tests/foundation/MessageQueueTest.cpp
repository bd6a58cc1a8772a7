/*
 * Tests the two text containers: a first-in, first-out queue and a bounded message list whose
 * texts expire as Update is called. The list's Counter measures the time of the oldest text, and
 * both dropping and expiring a text set it back to 0.
 */
#include "foundation/MessageQueue.h"

#include <gtest/gtest.h>

TEST(StringQueueTest, FirstInFirstOutAndEmptyRemove) {
    TStringQueuePtr q = TStringQueue::Init();
    EXPECT_EQ(q->Remove(), "");
    EXPECT_EQ(q->Length, 0);
    q->Insert("a");
    q->Insert("b");
    q->Insert("c");
    EXPECT_EQ(q->Length, 3);
    EXPECT_EQ(q->Remove(), "a");
    EXPECT_EQ(q->Remove(), "b");
    EXPECT_EQ(q->Length, 1);
    EXPECT_EQ(q->Remove(), "c");
    EXPECT_EQ(q->Remove(), "");
    EXPECT_FALSE(q->First);
}

TEST(StringQueueTest, LongQueueIsDroppedWithoutDeepRecursion) {
    TStringQueuePtr q = TStringQueue::Init();
    q->Insert("x");
    TQueueElement* tail = q->First.get();
    for (int i = 1; i < 1000000; ++i) {
        // Links nodes at the tail directly, bypassing Insert, so Length has to be set by hand
        // afterwards.
        tail->SetNext(TQueueElement::Create("x"));
        tail = tail->NextEl.get();
    }
    q->Length = 1000000;
    q.reset();  // would overflow the stack if nodes were freed recursively
}

TEST(MessageListTest, FullListDropsOldestAndRestartsCounter) {
    TMessageListPtr m = TMessageList::Create(3, 180);
    m->Insert("a");
    m->Insert("b");
    m->Insert("c");
    for (int i = 0; i < 50; ++i) m->Update();
    EXPECT_EQ(m->Counter, 50);
    // The list is full, so "a" makes room and "b" starts with its full time instead of inheriting
    // the 50 updates already counted.
    m->Insert("d");
    EXPECT_EQ(m->Counter, 0);
    EXPECT_EQ(m->Length, 3);
    EXPECT_EQ(m->GetStringAt(1), "b");
    EXPECT_EQ(m->GetStringAt(2), "c");
    EXPECT_EQ(m->GetStringAt(3), "d");
    // Positions run from 1 to Length; outside that range the result is an empty text.
    EXPECT_EQ(m->GetStringAt(0), "");
    EXPECT_EQ(m->GetStringAt(4), "");
}

TEST(MessageListTest, TextsLeaveOneAtATime) {
    TMessageListPtr m = TMessageList::Create(3, 180);
    m->Update();
    EXPECT_EQ(m->Counter, 0);  // an empty list does not count
    m->Insert("a");
    m->Insert("b");
    m->Insert("c");
    std::vector<int> leftAfter;
    // The limit of 600 ends the loop even if a text never leaves.
    for (int n = 1; n <= 600 && m->Length > 0; ++n) {
        int before = m->Length;
        m->Update();
        if (m->Length < before) leftAfter.push_back(n);
    }
    // With a time of 180 each text goes on the 182nd update of its turn, and the next starts from
    // 0: 182, 364, 546.
    EXPECT_EQ(leftAfter, (std::vector<int>{182, 364, 546}));
    EXPECT_EQ(m->Counter, 0);
}

// A maximum of 0 or -5 is treated as 1, so the newest text still shows.
TEST(MessageListTest, MaximumBelowOneHoldsOneText) {
    for (int maxi : {0, -5}) {
        TMessageListPtr m = TMessageList::Create(maxi, 10);
        m->Insert("first");
        m->Insert("second");
        EXPECT_EQ(m->Length, 1);
        EXPECT_EQ(m->GetStringAt(1), "second");
    }
}
