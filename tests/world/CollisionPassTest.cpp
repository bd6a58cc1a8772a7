// The collision pass against the plain loop over all pairs it replaces:
// scenes run once through each, the calls and the objects compared frame by
// frame.
#include "CreatureTestUtil.h"

#include "world/CollisionPass.h"
#include "world/Creatures.h"
#include "world/Effects.h"
#include "world/Glorplet.h"
#include "world/Goodies.h"
#include "world/Slug.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Every actor in list order against every other physics object in list
// order; an actor that has left the list collides no further.
void AllPairs(TObjectList& list) {
    list.ForEachOf<TActor>([&list](const std::shared_ptr<TActor>& a) {
        list.ForEachOf<TPhysicsObject>([&](const std::shared_ptr<TPhysicsObject>& b) {
            if (b.get() == a.get() || !ObjectsOverlap(*a, *b)) return true;
            a->CollideWith(b);
            return list.Contains(a.get());
        });
    });
}

using Pass = std::function<void(TObjectList&)>;

Pass Binned() {
    auto pass = std::make_shared<TCollisionPass>();
    return [pass](TObjectList& list) { pass->Run(list); };
}

// --- scripted reactions --------------------------------------------------------

struct Call {
    int frame, a, b;
    bool operator==(const Call&) const = default;
};

void PrintTo(const Call& c, std::ostream* os) { *os << "frame " << c.frame << ": " << c.a << " with " << c.b; }

struct Script;

// A physics object that is no actor: an item.
class ProbeItem : public TPhysicsObject {
public:
    explicit ProbeItem(int id) : id(id) {}
    void Init(const TLevelMapPtr&, const TNoiseMakerPtr&, const TCameraPtr&, const TRessourceManagerPtr&,
              const TObjectListPtr& list) override {
        ObjectList = list;
    }
    void LoadSounds() override {}
    void LoadSprites() override {}
    void Update() override {}
    int GetImageIndex() override { return 0; }
    int id;
};

// An actor that logs its calls and reacts as the script draws for the pair,
// two reactions a contact: moving itself or its partner, removing either or
// any other object, appending or inserting new objects at the front,
// widening its box.
class Probe : public TestActor {
public:
    Probe(Script& script, int id, TCollisionPartners partners) : script(script), id(id), partners(partners) {}
    void Update() override {
        // Drifts over the scene's strip of 400 x 120 pixels.
        X = (X + VelStepX + 400) % 400;
        Y = 20 + (Y - 20 + VelStepY + 120) % 120;
    }
    TCollisionPartners CollisionPartners() const override { return partners; }
    void CollideWith(const std::shared_ptr<TPhysicsObject>& other) override;
    // One reaction drawn for a contact.
    void React(uint32_t r, TPhysicsObject& other);

    Script& script;
    int id;
    TCollisionPartners partners;
    int VelStepX = 0, VelStepY = 0;
};

int IdOf(const TLevelObject& o) {
    if (auto* p = dynamic_cast<const Probe*>(&o)) return p->id;
    if (auto* i = dynamic_cast<const ProbeItem*>(&o)) return i->id;
    return -1;
}

struct Script {
    uint32_t seed = 0;
    int frame = 0;
    int nextId = 1000;
    bool react = true;
    // Given, in place of the drawn reactions.
    std::function<void(Probe& self, TPhysicsObject& other)> reaction;
    std::vector<Call> calls;
    TObjectListPtr list;

    uint32_t Draw(int a, int b) const {
        uint32_t h = seed ^ (static_cast<uint32_t>(frame) * 0x9E3779B9u) ^ (static_cast<uint32_t>(a) * 0x85EBCA6Bu) ^
                     (static_cast<uint32_t>(b) * 0xC2B2AE35u);
        h ^= h >> 15;
        h *= 0x2C1B3C6Du;
        h ^= h >> 12;
        return h;
    }
    std::shared_ptr<Probe> NewProbe(int x, int y, int bx, int by, TCollisionPartners partners) {
        auto p = std::make_shared<Probe>(*this, nextId++, partners);
        p->ObjectList = list;
        p->Place(x, y, bx, by);
        return p;
    }
    std::shared_ptr<ProbeItem> NewItem(int x, int y, int bx, int by) {
        auto i = std::make_shared<ProbeItem>(nextId++);
        i->ObjectList = list;
        i->BlockX = static_cast<uint8_t>(bx);
        i->BlockY = static_cast<uint8_t>(by);
        i->X = x;
        i->Y = y;
        return i;
    }
};

void Probe::CollideWith(const std::shared_ptr<TPhysicsObject>& other) {
    if (partners == TCollisionPartners::None) return;
    if (partners == TCollisionPartners::Hero && other->ClassID != 2) return;
    script.calls.push_back({script.frame, id, IdOf(*other)});
    if (script.reaction) {
        script.reaction(*this, *other);
        return;
    }
    if (!script.react) return;
    // Two at once, as the game's reactions go: a pick-up appends its picture
    // and removes the item, a shot ends and throws its partner off.
    React(script.Draw(id, IdOf(*other)), *other);
    React(script.Draw(id + 7777, IdOf(*other)), *other);
}

void Probe::React(uint32_t r, TPhysicsObject& other) {
    const int dx = static_cast<int>(r >> 8 & 31) - 16, dy = static_cast<int>(r >> 13 & 15) - 8;
    // New objects touch their makers: a bounded number, or a frame would
    // never end.
    const bool mayAdd = script.nextId < 1300;
    switch (r % 32 < 6 || mayAdd ? r % 32 : 31) {
    case 0: case 1: X += dx; Y += dy; break;
    case 2: case 3: other.X += dx; other.Y += dy; break;
    case 4: other.KillSelf(); break;
    case 5: KillSelf(); break;
    case 6: BlockX = static_cast<uint8_t>(BlockX + 6); break;
    case 7: script.list->AddLast(script.NewProbe(X + dx, Y + dy, 8, 16, TCollisionPartners::All)); break;
    case 8: script.list->AddLast(script.NewItem(X - dx, Y, 6, 10)); break;
    case 9: script.list->AddFirst(script.NewItem(X + dx, Y - dy, 10, 20)); break;
    case 10: script.list->AddFirst(script.NewProbe(X, Y, 12, 24, TCollisionPartners::All)); break;
    case 11: {
        // Anyone may be removed, also a partner still to come.
        const std::vector<TLevelObjectPtr> all = script.list->Objects();
        if (!all.empty()) all[(r >> 4) % all.size()]->KillSelf();
        break;
    }
    default: break;  // most contacts change nothing
    }
}

// A crowded strip: actors of every partner kind with boxes from nothing to
// wide, items, two objects of the hero's class, and pictures without boxes.
struct ProbeScene {
    explicit ProbeScene(uint32_t seed) : list(std::make_shared<TObjectList>()) {
        script.seed = seed;
        script.list = list;
        for (int k = 0; k < 90; ++k) {
            const uint32_t r = script.Draw(-1, k);
            const int x = static_cast<int>(r % 400), y = 20 + static_cast<int>(r >> 9 & 127) % 120;
            const int bx = static_cast<int>(r >> 16) % 21, by = static_cast<int>(r >> 21) % 41;
            if (k % 9 == 4) {
                auto item = script.NewItem(x, y, bx, by);
                if (k == 13 || k == 67) item->ClassID = 2;
                list->AddLast(item);
            } else if (k % 11 == 7) {
                auto pic = std::make_shared<TStunnedStars>();
                pic->X = x;
                pic->Y = y;
                list->AddLast(pic);
            } else {
                const auto partners = k % 5 == 1   ? TCollisionPartners::Hero
                                      : k % 7 == 3 ? TCollisionPartners::None
                                                   : TCollisionPartners::All;
                auto p = script.NewProbe(x, y, bx, by, partners);
                p->VelStepX = static_cast<int>(r >> 26 & 7) - 3;
                p->VelStepY = static_cast<int>(r >> 29) - 3;
                if (k == 40) p->ClassID = 2;
                list->AddLast(p);
            }
        }
    }
    ~ProbeScene() {
        for (const TLevelObjectPtr& o : list->Objects()) o->Free();
        list->Clear();
    }
    void Frames(int n, const Pass& pass) {
        for (script.frame = 0; script.frame < n; ++script.frame) {
            pass(*list);
            list->ForEach([](TLevelObject& o) { o.Update(); });
        }
    }
    // Who stands where, in list order.
    std::vector<std::vector<int>> Layout() const {
        std::vector<std::vector<int>> out;
        for (const TLevelObjectPtr& o : list->Objects()) {
            auto* p = dynamic_cast<TPhysicsObject*>(o.get());
            out.push_back({IdOf(*o), o->X, o->Y, p ? p->BlockX : -1});
        }
        return out;
    }

    Script script;
    TObjectListPtr list;
};

} // namespace

using CollisionPassTest = ObjectTest;

TEST_F(CollisionPassTest, ScriptedReactionsGetTheSameCallsInTheSameOrder) {
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        ProbeScene plain(seed), binned(seed);
        plain.Frames(60, AllPairs);
        binned.Frames(60, Binned());
        // Enough of every reaction happened for the comparison to mean
        // something.
        ASSERT_GT(plain.script.calls.size(), 600u) << seed;
        EXPECT_GT(plain.script.nextId, 1100) << seed;
        ASSERT_EQ(binned.script.calls.size(), plain.script.calls.size()) << seed;
        for (size_t i = 0; i < plain.script.calls.size(); ++i) {
            const Call& p = plain.script.calls[i];
            const Call& b = binned.script.calls[i];
            ASSERT_EQ(b, p) << "seed " << seed << ", call " << i << ": frame " << p.frame << ", " << p.a << " with "
                            << p.b << " expected, frame " << b.frame << ", " << b.a << " with " << b.b << " made";
        }
        EXPECT_EQ(binned.Layout(), plain.Layout()) << seed;
    }
}

TEST_F(CollisionPassTest, FarApartAndEmptyLists) {
    // Boxes at the ends of the coordinates widen the bins instead of making
    // billions; an empty list and one without actors are passed.
    for (bool withActors : {false, true}) {
        auto list = std::make_shared<TObjectList>();
        TCollisionPass pass;
        pass.Run(*list);
        Script script;
        script.react = false;
        script.list = list;
        auto right = script.NewItem(INT32_MAX - 3, 100, 8, 16);
        auto left = script.NewItem(INT32_MIN + 3, 100, 8, 16);
        list->AddLast(right);
        list->AddLast(left);
        std::vector<Call> expected;
        if (withActors) {
            auto a = script.NewProbe(INT32_MAX - 10, 100, 8, 16, TCollisionPartners::All);
            auto b = script.NewProbe(INT32_MIN + 10, 100, 8, 16, TCollisionPartners::All);
            list->AddLast(a);
            list->AddLast(b);
            // Each touches the item beside it, not the far one, nor the other.
            expected = {{0, a->id, right->id}, {0, b->id, left->id}};
        }
        pass.Run(*list);
        EXPECT_EQ(script.calls, expected) << withActors;
        for (const TLevelObjectPtr& o : list->Objects()) o->Free();
        list->Clear();
    }
}

TEST_F(CollisionPassTest, AnActorThatLeavesLeavesWhatItDidToTheOthers) {
    // The reaction that removes its actor may have moved the partner or
    // added an actor: the actors after it see that as in the plain loop.
    struct Case {
        const char* what;
        std::function<void(Script&, Probe&, TPhysicsObject&)> leave;
        std::vector<Call> expected;
    };
    // The first actor (1000) touches the item (1001); the second actor
    // (1002) stands far off; an actor added gets 1003.
    const std::vector<Case> cases = {
        {"moves its partner to the far actor",
         [](Script&, Probe& self, TPhysicsObject& other) { other.X = 300; self.KillSelf(); },
         {{0, 1000, 1001}, {0, 1002, 1001}}},
        {"appends an actor over its partner",
         [](Script& script, Probe& self, TPhysicsObject&) {
             script.list->AddLast(script.NewProbe(110, 100, 8, 16, TCollisionPartners::All));
             self.KillSelf();
         },
         {{0, 1000, 1001}, {0, 1003, 1001}}},
    };
    for (const Case& c : cases) {
        for (const auto& [name, run] : {std::pair{"plain", Pass(AllPairs)}, std::pair{"binned", Binned()}}) {
            auto list = std::make_shared<TObjectList>();
            Script script;
            script.list = list;
            list->AddLast(script.NewProbe(100, 100, 8, 16, TCollisionPartners::All));
            list->AddLast(script.NewItem(110, 100, 8, 16));
            list->AddLast(script.NewProbe(300, 100, 8, 16, TCollisionPartners::All));
            script.reaction = [&script, &c](Probe& self, TPhysicsObject& other) {
                if (self.id == 1000) c.leave(script, self, other);
            };
            run(*list);
            EXPECT_EQ(script.calls, c.expected) << name << ": " << c.what;
            for (const TLevelObjectPtr& o : list->Objects()) o->Free();
            list->Clear();
        }
    }
}

TEST_F(CollisionPassTest, AReactionThatMovesAThirdObjectStopsTheCheckedBuilds) {
    if (!TCollisionPass::kChecksReactions) GTEST_SKIP() << "checked in the debug and sanitizer builds only";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The actor (1000) touches the item (1001) and brings the far item
    // (1002) over to itself: the bins still hold that one where it stood,
    // and the plain loop's next call, 1000 with 1002, would be missed.
    auto list = std::make_shared<TObjectList>();
    Script script;
    script.list = list;
    list->AddLast(script.NewProbe(100, 100, 8, 16, TCollisionPartners::All));
    list->AddLast(script.NewItem(110, 100, 8, 16));
    auto far = script.NewItem(300, 100, 8, 16);
    far->ClassID = 77;
    list->AddLast(far);
    script.reaction = [&far](Probe&, TPhysicsObject&) { far->X = 104; };
    TCollisionPass pass;
    EXPECT_DEATH(pass.Run(*list), "moved a third object, of class 77, from \\(300, 100, box 8 x 16\\) to \\(104, 100,");
    for (const TLevelObjectPtr& o : list->Objects()) o->Free();
    list->Clear();
}

// --- the game's objects -------------------------------------------------------

namespace {

// The creatures' level with a crowd of every creature, items of every kind
// and the hero among them; the hero walks and jumps through it and shoots.
struct Crowd {
    Crowd(Pass p, bool mortal) : pass(std::move(p)) {
        // Ledges to fall from and walls to turn at.
        FillRow(*s.map, 8, 14, 11, 1);
        FillRow(*s.map, 22, 27, 12, 1);
        s.map->LevelMap.Set(30, 14, 1);
        s.map->LevelMap.Set(4, 14, 1);
        const int creatures[] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
        const int items[] = {30, 31, 32, 33, 34, 35, 36, 37, 39, 50, 51, 52, 53};
        for (int k = 0; k < 60; ++k) {
            const int x = 90 + (k * 37) % 380;
            const int y = k % 3 == 0 ? 150 : Scene::kFloorY;
            s.Join(CreateObjectByClassID(creatures[k % 11]), x, y, k % 2);
            if (k % 2 == 0) s.Join(CreateObjectByClassID(items[k % 13]), x + 11, Scene::kFloorY - 20 * (k % 4), 0);
        }
        s.AddHero(120);
        // Immortal, neither the kicks nor the crowd end its life: the scene
        // goes on with it. Mortal, it dies at the first touch.
        s.state->GodMode = mortal ? 0 : 1;
        s.state->Ammo = 200;
    }
    void Frame(int f) {
        const int right = f % 160 < 110, left = !right, jump = f % 45 < 12, fire = f % 17 == 0;
        if (s.Has(*s.hero)) s.hero->ActOnInput(right, left, 0, 0, jump, 0, fire);
        const bool dying = s.hero->IsDying();
        pass(*s.list);
        if (!dying && s.hero->IsDying()) diedIn = f;
        // The death picture is drawn from the program's one random sequence,
        // which the second scene finds further on: both show the first.
        if (s.hero->IsDying()) s.hero->PicNum = 2 * s.hero->Anims + 16;
        s.cam->Update();
        s.list->ForEachOf<TAIActor>([](TAIActor& a) { a.Act(); });
        s.list->ForEach([](TLevelObject& o) { o.Update(); });
    }
    std::string State() const {
        const TGameState& g = *s.state;
        return s.Records() + "|" + std::to_string(g.Score) + " " + std::to_string(g.Lives) + " " +
               std::to_string(g.Ammo) + " " + std::to_string(g.Keys);
    }

    Scene s;
    Pass pass;
    int diedIn = -1;  // the frame whose pass the hero died in
};

} // namespace

TEST_F(CreatureTest, TheGamesObjectsFareAlikeUnderBothPasses) {
    for (bool mortal : {false, true}) {
        SCOPED_TRACE(mortal ? "mortal hero" : "immortal hero");
        // One scene at a time: the two would share the sound device.
        std::vector<std::string> states;
        int diedIn = -1;
        {
            Crowd plain(AllPairs, mortal);
            const int startScore = plain.s.state->Score;
            states.push_back(plain.State());
            for (int f = 0; f < 600; ++f) {
                plain.Frame(f);
                states.push_back(plain.State());
            }
            diedIn = plain.diedIn;
            if (mortal) {
                // Killed by a creature's touch, inside the pass.
                EXPECT_GE(diedIn, 0);
            } else {
                // The crowd did touch the hero: items were taken, creatures
                // stunned.
                EXPECT_EQ(diedIn, -1);
                EXPECT_GT(plain.s.state->Score, startScore);
                int stunned = 0;
                for (const auto& a : plain.s.All<TAIActor>()) stunned += a->Action == 6;
                EXPECT_GT(stunned, 3);
            }
        }
        Crowd binned(Binned(), mortal);
        ASSERT_EQ(binned.State(), states[0]);
        for (int f = 0; f < 600; ++f) {
            binned.Frame(f);
            ASSERT_EQ(binned.State(), states[static_cast<size_t>(f) + 1]) << "frame " << f;
        }
        EXPECT_EQ(binned.diedIn, diedIn);
    }
}

TEST_F(CreatureTest, CreaturesThatNarrowTheirPartnersIgnoreAllOthers) {
    // What the pass leaves out must be a call that does nothing: each such
    // creature against a partner of every class it does not react to.
    const std::vector<int> ids = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 30, 31, 32, 39, 50, 53, 300, 301};
    int narrowed = 0;
    for (int id : ids) {
        const TCollisionPartners partners = std::dynamic_pointer_cast<TActor>(CreateObjectByClassID(id)) ?
            std::dynamic_pointer_cast<TActor>(CreateObjectByClassID(id))->CollisionPartners() : TCollisionPartners::All;
        if (partners == TCollisionPartners::All) continue;
        ++narrowed;
        for (int other : ids) {
            if (other == 2 && partners == TCollisionPartners::Hero) continue;
            Scene s;
            auto a = std::dynamic_pointer_cast<TActor>(CreateObjectByClassID(id));
            s.Join(a, 200, Scene::kFloorY, 1);
            std::shared_ptr<TPhysicsObject> b;
            if (other == 2) {
                b = s.AddHero(204);
            } else {
                b = std::dynamic_pointer_cast<TPhysicsObject>(CreateObjectByClassID(other));
                ASSERT_TRUE(b) << other;
                s.Join(b, 204, Scene::kFloorY, 0);
            }
            const std::string before = s.Records();
            a->CollideWith(b);
            EXPECT_EQ(s.Records(), before) << id << " with " << other;
            EXPECT_EQ(s.list->Count(), 2u) << id << " with " << other;
        }
    }
    // The world-map hero, clone, mushroom, seated creature, hero variant,
    // slug, glorp, guard and the four glorplets.
    EXPECT_EQ(narrowed, 12);
}
