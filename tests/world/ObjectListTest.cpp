#include "LevelSceneUtil.h"

#include "world/ObjectList.h"
#include "world/Effects.h"
#include "world/Goodies.h"
#include "world/Slug.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// An object that records its visits and runs a step of the test on them.
class Probe : public TStunnedStars {
public:
    explicit Probe(std::string name) : name_(std::move(name)) {}
    void Update() override {
        if (onUpdate) onUpdate(*this);
    }
    std::string name_;
    std::function<void(Probe&)> onUpdate;
};

std::shared_ptr<Probe> MakeProbe(const TObjectListPtr& list, const std::string& name, std::vector<std::string>& log) {
    auto p = std::make_shared<Probe>(name);
    p->ObjectList = list;
    p->onUpdate = [&log](Probe& self) { log.push_back(self.name_); };
    list->AddLast(p);
    return p;
}

void UpdateAll(TObjectList& list) {
    list.ForEach([](const TLevelObjectPtr& o) { o->Update(); });
}

} // namespace

TEST(ObjectListTest, KillSelfDuringAPassKeepsTheObjectAliveUntilThePassEnds) {
    auto list = std::make_shared<TObjectList>();
    std::vector<std::string> log;
    std::weak_ptr<Probe> watched;
    {
        auto a = MakeProbe(list, "a", log);
        auto b = MakeProbe(list, "b", log);
        MakeProbe(list, "c", log);
        // b leaves the list in its own update and then still writes its own
        // fields (the hero's shot does so); the sanitizer build catches a
        // use after free here.
        b->onUpdate = [&log](Probe& self) {
            self.KillSelf();
            self.Timer = 77;
            log.push_back(self.name_ + "-gone");
        };
        // a, visited first, sees b still in the list.
        a->onUpdate = [&log, l = list.get(), bp = b.get()](Probe& self) { log.push_back(self.name_ + (l->Contains(bp) ? "+b" : "-b")); };
        watched = b;
    }
    bool aliveInPass = false;
    list->ForEach([&](const TLevelObjectPtr& o) {
        o->Update();
        if (!watched.expired() && !list->Contains(watched.lock().get())) aliveInPass = true;
    });
    EXPECT_TRUE(aliveInPass);
    EXPECT_TRUE(watched.expired());  // released once the pass ended
    EXPECT_EQ(log, (std::vector<std::string>{"a+b", "b-gone", "c"}));
    EXPECT_EQ(list->Count(), 2u);
    EndLevelScene(*list);
}

TEST(ObjectListTest, AppendedDuringAPassAreVisitedAndFrontInsertsAreNot) {
    auto list = std::make_shared<TObjectList>();
    std::vector<std::string> log;
    auto a = MakeProbe(list, "a", log);
    MakeProbe(list, "b", log);
    a->onUpdate = [&log, list = list.get()](Probe& self) {
        log.push_back(self.name_);
        auto shot = std::make_shared<Probe>("shot");
        shot->onUpdate = [&log](Probe& s) { log.push_back(s.name_); };
        list->AddLast(shot);
        auto poo = std::make_shared<Probe>("poo");
        poo->onUpdate = [&log](Probe& s) { log.push_back(s.name_); };
        list->AddFirst(poo);
        self.onUpdate = [&log](Probe& s) { log.push_back(s.name_); };
    };
    UpdateAll(*list);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "shot"}));
    log.clear();
    UpdateAll(*list);
    EXPECT_EQ(log, (std::vector<std::string>{"poo", "a", "b", "shot"}));
    EndLevelScene(*list);
}

TEST(ObjectListTest, NestedPassesKeepTheRule) {
    // The collision pass: each object against each object. One removes
    // another mid-way; an insert at the front inside the inner pass is seen
    // by the inner passes that start later, never by the running ones.
    auto list = std::make_shared<TObjectList>();
    std::vector<std::string> log;
    auto a = MakeProbe(list, "a", log);
    auto b = MakeProbe(list, "b", log);
    auto c = MakeProbe(list, "c", log);
    std::vector<std::string> pairs;
    bool inserted = false;
    list->ForEach([&](const TLevelObjectPtr& outer) {
        list->ForEach([&](const TLevelObjectPtr& inner) {
            auto* o = static_cast<Probe*>(outer.get());
            auto* i = static_cast<Probe*>(inner.get());
            pairs.push_back(o->name_ + i->name_);
            if (o == a.get() && i == b.get()) c->KillSelf();
            if (!inserted) {
                inserted = true;
                list->AddFirst(std::make_shared<Probe>("z"));
            }
        });
    });
    EXPECT_EQ(pairs, (std::vector<std::string>{"aa", "ab", "bz", "ba", "bb"}));
    EXPECT_EQ(list->Count(), 3u);  // z, a, b
    EXPECT_FALSE(list->Contains(c.get()));
    EXPECT_FALSE(c->ObjectList);  // Free dropped the reference
    EndLevelScene(*list);
}

TEST(ObjectListTest, RemoveOutsideAPassAndEarlyEnd) {
    auto list = std::make_shared<TObjectList>();
    std::vector<std::string> log;
    auto a = MakeProbe(list, "a", log);
    auto b = MakeProbe(list, "b", log);
    EXPECT_TRUE(list->Remove(a.get()));
    EXPECT_FALSE(list->Remove(a.get()));
    EXPECT_EQ(list->Objects(), std::vector<TLevelObjectPtr>{b});
    MakeProbe(list, "c", log);
    int seen = 0;
    list->ForEach([&](const TLevelObjectPtr&) { return ++seen < 1; });
    EXPECT_EQ(seen, 1);
    EndLevelScene(*list);
    EXPECT_TRUE(list->IsEmpty());
}

TEST(ObjectListTest, ForEachOfVisitsItsKindByReferenceUnderTheSameRule) {
    // Pictures, an item (physics), a creature (computer-controlled actor)
    // and a plain actor. The creature removes itself and the item and then
    // still writes its own fields; a creature appended mid-pass is visited.
    auto list = std::make_shared<TObjectList>();
    auto stars = std::make_shared<TStunnedStars>();
    auto item = std::make_shared<TAmmo>();
    auto slug = std::make_shared<TSlug>();
    auto actor = std::make_shared<TestActor>();
    for (const TLevelObjectPtr& o : std::vector<TLevelObjectPtr>{stars, item, slug, actor}) {
        o->ObjectList = list;
        list->AddLast(o);
    }
    std::weak_ptr<TSlug> watched = slug;
    slug.reset();
    item.reset();
    std::vector<TLevelObject*> seen;
    list->ForEachOf<TAIActor>([&](TAIActor& a) {
        seen.push_back(&a);
        if (seen.size() > 1) return;
        list->AddLast(std::make_shared<TSlug>());
        list->Objects()[1]->KillSelf();
        a.KillSelf();
        a.Timer = 5;
    });
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(watched.expired());
    std::vector<std::string> kinds;
    list->ForEachOf<TPhysicsObject>([&](const std::shared_ptr<TPhysicsObject>& p) {
        kinds.push_back(dynamic_cast<TSlug*>(p.get()) ? "slug" : "actor");
    });
    EXPECT_EQ(kinds, (std::vector<std::string>{"actor", "slug"}));
    int visible = 0;
    list->ForEachOf<TVisibleObject>([&](TVisibleObject&) { ++visible; });
    EXPECT_EQ(visible, 3);
    EndLevelScene(*list);
}
