#include "ObjectTestUtil.h"

#include "world/AIActor.h"
#include "world/Creatures.h"
#include "world/Effects.h"
#include "world/Glorplet.h"
#include "world/Goodies.h"
#include "world/MapVarn.h"
#include "world/ObjectFactory.h"
#include "world/Slug.h"
#include "world/Varn.h"

#include <functional>
#include <map>

namespace {

using Check = std::function<bool(TLevelObject*)>;
// Wraps a dynamic_cast as a value so that a table row can hold a class. The cast also accepts
// subclasses, so a TRedGlorplet passes Is<TGlorplet>; a null pointer gives false.
template <typename T>
Check Is() {
    return [](TLevelObject* o) { return dynamic_cast<T*>(o) != nullptr; };
}

struct ClassCase {
    int id;
    Check isClass;  // the class the id names
    Check isBase;   // the base the class has
    // Bytes of the whole record, the four of the class id included.
    int recordSize;
};

// The class table: id, class, base and the size of its save-state record.
const std::vector<ClassCase>& ClassTable() {
    // Built at the first call and shared after that. Row order does not matter, as each row is
    // tested on an object of its own.
    static const std::vector<ClassCase> table = {
        {1, Is<TMapVarn>(), Is<TPlayer>(), ACTOR_STATE_SIZE},
        {2, Is<TVarn>(), Is<TPlayer>(), VARN_STATE_SIZE},
        {3, Is<TClone>(), Is<TAIActor>(), ACTOR_STATE_SIZE},
        {4, Is<TMadMushroom>(), Is<TAIActor>(), MADMUSHROOM_STATE_SIZE},
        {5, Is<TSittingFenk>(), Is<TAIActor>(), ACTOR_STATE_SIZE},
        {6, Is<TBexel>(), Is<TVarn>(), VARN_STATE_SIZE},
        {7, Is<TSlug>(), Is<TAIActor>(), SLUG_STATE_SIZE},
        {8, Is<TGlorp>(), Is<TGlorplet>(), ACTOR_STATE_SIZE},
        {9, Is<TGlorpGuard>(), Is<TGlorp>(), GLORPGUARD_STATE_SIZE},
        {10, Is<TRedGlorplet>(), Is<TGlorplet>(), ACTOR_STATE_SIZE},
        {11, Is<TYellowGlorplet>(), Is<TGlorplet>(), ACTOR_STATE_SIZE},
        {12, Is<TBlueGlorplet>(), Is<TGlorplet>(), ACTOR_STATE_SIZE},
        {13, Is<TGlorplet>(), Is<TAIActor>(), ACTOR_STATE_SIZE},
        {30, Is<TAmmo>(), Is<TGoodie>(), PHYSICSOBJECT_STATE_SIZE},
        {31, Is<TKegOBrumol>(), Is<TLife>(), PHYSICSOBJECT_STATE_SIZE},
        {32, Is<TBonus100>(), Is<TGoodie>(), PHYSICSOBJECT_STATE_SIZE},
        {33, Is<TBonus200>(), Is<TGoodie>(), PHYSICSOBJECT_STATE_SIZE},
        {34, Is<TBonus500>(), Is<TGoodie>(), PHYSICSOBJECT_STATE_SIZE},
        {35, Is<TBonus1000>(), Is<TGoodie>(), PHYSICSOBJECT_STATE_SIZE},
        {36, Is<TBonus2000>(), Is<TGoodie>(), PHYSICSOBJECT_STATE_SIZE},
        {37, Is<TBonus5000>(), Is<TGoodie>(), PHYSICSOBJECT_STATE_SIZE},
        {39, Is<TLife>(), Is<TGoodie>(), PHYSICSOBJECT_STATE_SIZE},
        {50, Is<TKeyRed>(), Is<TGoodie>(), PHYSICSOBJECT_STATE_SIZE},
        {51, Is<TKeyYellow>(), Is<TGoodie>(), PHYSICSOBJECT_STATE_SIZE},
        {52, Is<TKeyBlue>(), Is<TGoodie>(), PHYSICSOBJECT_STATE_SIZE},
        {53, Is<TKeyGreen>(), Is<TGoodie>(), PHYSICSOBJECT_STATE_SIZE},
        {300, Is<TVarnShot>(), Is<TProjectile>(), ACTOR_STATE_SIZE},
        {301, Is<TSlugPoo>(), Is<TPhysicsObject>(), PHYSICSOBJECT_STATE_SIZE},
        {500, Is<TPickUpSprite>(), Is<TVisibleObject>(), VISIBLEOBJECT_STATE_SIZE},
        {501, Is<TPickUpSplash>(), Is<TPickUpSprite>(), VISIBLEOBJECT_STATE_SIZE},
        {502, Is<TFlag>(), Is<TVisibleObject>(), VISIBLEOBJECT_STATE_SIZE},
        {503, Is<TStunnedStars>(), Is<TVisibleObject>(), VISIBLEOBJECT_STATE_SIZE},
    };
    return table;
}

} // namespace

class ObjectFactoryTest : public ObjectTest {};

TEST_F(ObjectFactoryTest, EveryClassIdMakesItsClassWithItsRecord) {
    for (const ClassCase& c : ClassTable()) {
        SCOPED_TRACE("class id " + std::to_string(c.id));
        std::shared_ptr<TLevelObject> o = CreateObjectByClassID(c.id);
        // Ends the test at the first id that makes nothing, since the lines below dereference the
        // object.
        ASSERT_TRUE(o);
        // The casts below would let a subclass through: a TYellowGlorplet made for id 13 passes
        // both and has the same record size. The stored id tells them apart.
        EXPECT_EQ(o->ClassID, c.id);
        EXPECT_TRUE(c.isClass(o.get()));
        EXPECT_TRUE(c.isBase(o.get()));
        EXPECT_EQ(o->X, 0);
        EXPECT_EQ(o->Y, 0);
        EXPECT_FALSE(o->Map);
        // Writing needs no level: the object has no Map yet and still gives its full record.
        std::string bytes = StateBytes(*o);
        EXPECT_EQ(static_cast<int>(bytes.size()), c.recordSize);
        EXPECT_EQ(bytes.substr(0, 4), Int32(c.id));
    }
    // The record sizes the save games hold.
    EXPECT_EQ(VISIBLEOBJECT_STATE_SIZE, 21);
    // The visible part is the id, X, Y, Timer and PicNum at four bytes each and one byte for
    // IsForeGround, 21 in all. Six floats make it 45, and the actor's three ints make it 57.
    EXPECT_EQ(PHYSICSOBJECT_STATE_SIZE, 45);
    EXPECT_EQ(ACTOR_STATE_SIZE, 57);
}

TEST_F(ObjectFactoryTest, IdsOutsideTheTableMakeNothing) {
    // The neighbours of each run of ids in the table, the hole at 38, and the extremes of the int
    // range.
    for (int id : {0, -1, 14, 29, 38, 40, 49, 54, 299, 302, 499, 504, 1000, INT32_MIN, INT32_MAX}) {
        EXPECT_FALSE(CreateObjectByClassID(id)) << id;
        // Nothing after the unknown id is read: the rest cannot be trusted.
        auto s = platform::MemoryStream(Int32(id) + std::string(60, '\x01'));
        // The 60 filler bytes would cover the 53 that follow the id in an actor's record, so the
        // null comes from the id and not from a short stream.
        EXPECT_FALSE(CreateObjectFromStream(*s)) << id;
        EXPECT_EQ(s->Pos(), 4) << id;
    }
}

TEST_F(ObjectFactoryTest, EveryRecordShapeRoundTrips) {
    // One class of each shape, filled with distinct values, written, read
    // back through the factory and written again: the same bytes, and the
    // fields where they belong.
    auto ammo = std::make_shared<TAmmo>();
    // The fractions are sums of powers of two, so the floats are exact and can be compared for
    // equality after the trip.
    ammo->X = 40; ammo->Y = -7; ammo->Timer = 3; ammo->PicNum = 1; ammo->IsForeGround = 1;
    ammo->Gravity = 0.5f; ammo->CW = 0.25f; ammo->VelX = -1.5f; ammo->VelY = 2.75f; ammo->PosX = 40.5f; ammo->PosY = -7.25f;

    auto flag = std::make_shared<TFlag>();
    flag->X = 1000; flag->Y = 2000; flag->Timer = 9; flag->PicNum = 10; flag->IsForeGround = 0;

    auto clone = std::make_shared<TClone>();
    clone->X = 5; clone->PosX = 5.5f; clone->Action = 6; clone->Direction = 0; clone->Do = 2;

    auto hero = std::make_shared<TVarn>();
    hero->Action = 4; hero->JumpAgain = 1; hero->JumpTime = -1; hero->Shoot = 3; hero->ShootTimer = 7; hero->HelpTimer = 136;

    auto slug = std::make_shared<TSlug>();
    slug->PooTimer = 321;
    auto guard = std::make_shared<TGlorpGuard>();
    guard->Health = 2;
    auto shroom = std::make_shared<TMadMushroom>();
    shroom->Bounces = 2; shroom->Health = 4;

    // This order fixes the indices into back further down: 0 is the ammo, 3 the hero, 4 the slug,
    // 5 the guard and 6 the mushroom.
    std::vector<std::shared_ptr<TLevelObject>> all = {ammo, flag, clone, hero, slug, guard, shroom};
    platform::BufferStream out;
    // Records stand end to end with no length or separator, so a reader that takes one byte too
    // few or too many would misread the next class id.
    for (auto& o : all) o->WriteState(out);
    auto in = platform::MemoryStream(out.Bytes());
    std::vector<std::shared_ptr<TLevelObject>> back;
    for (size_t i = 0; i < all.size(); ++i) back.push_back(CreateObjectFromStream(*in));
    EXPECT_EQ(in->Remaining(), 0);
    platform::BufferStream again;
    for (auto& o : back) {
        ASSERT_TRUE(o);
        o->WriteState(again);
    }
    // Covers the written fields that are not checked singly below, such as those of the flag and
    // the clone.
    EXPECT_EQ(again.Bytes(), out.Bytes());

    auto* a = dynamic_cast<TAmmo*>(back[0].get());
    ASSERT_TRUE(a);
    EXPECT_EQ(a->Y, -7);
    EXPECT_EQ(a->IsForeGround, 1);
    EXPECT_EQ(a->VelX, -1.5f);
    EXPECT_EQ(a->PosY, -7.25f);
    EXPECT_EQ(a->Gravity, 0.5f);  // the saved value, not the one Prep sets
    auto* v = dynamic_cast<TVarn*>(back[3].get());
    ASSERT_TRUE(v);
    EXPECT_EQ(v->Action, 4);
    EXPECT_EQ(v->JumpTime, -1);
    EXPECT_EQ(v->HelpTimer, 136);
    // A reference cast throws on a wrong class, so these lines need no null test before the field
    // is read.
    EXPECT_EQ(dynamic_cast<TSlug&>(*back[4]).PooTimer, 321);
    EXPECT_EQ(dynamic_cast<TGlorpGuard&>(*back[5]).Health, 2);
    EXPECT_EQ(dynamic_cast<TMadMushroom&>(*back[6]).Health, 4);
}

TEST_F(ObjectFactoryTest, RecordLayoutIsBigEndianInDeclaredOrder) {
    // A slug: class id 7, the actor's chain, then its own int.
    TSlug slug;
    // Four different bytes in X make the byte order visible.
    slug.X = 0x01020304; slug.Y = 2; slug.Timer = 3; slug.PicNum = 4; slug.IsForeGround = 5;
    slug.Gravity = 1.0f; slug.CW = -2.0f; slug.VelX = 0.5f; slug.VelY = 0.25f; slug.PosX = 3.0f; slug.PosY = 4.0f;
    slug.Action = 6; slug.Direction = 7; slug.Do = 8; slug.PooTimer = 9;
    // The lengths are given because the literals hold zero bytes, where a plain C string would
    // end. The pieces are 4 + 4 + 13 + 24 + 16 = 61 bytes: the id, X, the rest of the visible
    // part, six floats and four ints. 1.0f is 3f 80 00 00 and -2.0f is c0 00 00 00.
    std::string expect = std::string("\0\0\0\x07", 4) + "\x01\x02\x03\x04" + std::string("\0\0\0\x02\0\0\0\x03\0\0\0\x04\x05", 13) +
                         std::string("\x3f\x80\0\0\xc0\0\0\0\x3f\0\0\0\x3e\x80\0\0\x40\x40\0\0\x40\x80\0\0", 24) +
                         std::string("\0\0\0\x06\0\0\0\x07\0\0\0\x08\0\0\0\x09", 16);
    EXPECT_EQ(StateBytes(slug), expect);
}

TEST_F(ObjectFactoryTest, ARecordCutShortReadsZeros) {
    // A physics record cut after the visible part: the floats read past the
    // end and are 0, like every number of an own binary file.
    TAmmo ammo;
    ammo.X = 12;
    ammo.VelX = 3.0f;
    platform::BufferStream out;
    ammo.WriteState(out);
    // Keeps 21 of the 45 bytes, so X survives. A short record still gives an object, not null.
    auto in = platform::MemoryStream(out.Bytes().substr(0, VISIBLEOBJECT_STATE_SIZE));
    auto back = CreateObjectFromStream(*in);
    ASSERT_TRUE(back);
    auto& a = dynamic_cast<TAmmo&>(*back);
    EXPECT_EQ(a.X, 12);
    EXPECT_EQ(a.Gravity, 0.0f);
    EXPECT_EQ(a.PosX, 0.0f);
}

TEST_F(ObjectFactoryTest, ObjectsOverlapAtItsStrictEdges) {
    // a: box 2 * 7 wide, 31 high; b: 2 * 8 wide, 16 high.
    TClone a;
    // Across, the distance in X must be below 7 + 8 = 15: with a at 100, b overlaps at 114 and 86
    // but not at 115 and 85.
    a.BlockX = 7; a.BlockY = 31; a.X = 100; a.Y = 200;
    TAmmo b;
    b.BlockX = 8; b.BlockY = 16;
    struct Case { int bx, by, overlap; };
    // Vertical centres: a at 200 - 15 = 185, b at by - 8; the limit is
    // (31 + 16) div 2 = 23.
    for (Case c : {Case{100, 200, 1}, Case{115, 200, 0}, Case{114, 200, 1}, Case{85, 200, 0}, Case{86, 200, 1},
                   Case{100, 216, 0}, Case{100, 215, 1}, Case{100, 170, 0}, Case{100, 171, 1}, Case{114, 215, 1},
                   Case{115, 215, 0}}) {
        // For by 216 the centres are 208 - 185 = 23 apart, the limit itself, so there is no
        // overlap; for 215 they are 22 apart and there is.
        b.X = c.bx;
        b.Y = c.by;
        EXPECT_EQ(ObjectsOverlap(a, b), c.overlap) << c.bx << ", " << c.by;
    }
    // Far-apart positions from a damaged save game do not overflow.
    b.X = INT32_MIN;
    // b.Y is still 215 from the last case, which overlaps vertically, so the 0 must come from X.
    // In 32 bits the difference would wrap to 1 or -1 and look like a near hit.
    a.X = INT32_MAX;
    EXPECT_EQ(ObjectsOverlap(a, b), 0);
}

TEST_F(ObjectFactoryTest, RiseActionWrapsAtItsLimit) {
    TFlag f;
    struct Case { int timer, limit, after; };
    // The timer goes up by one and returns to 0 once it reaches the limit: 1 of 4 gives 2, 3 of 4
    // gives 0. A timer already past the limit, such as 5 with limit 0, also gives 0.
    for (Case c : {Case{3, 4, 0}, Case{1, 4, 2}, Case{0, 1, 0}, Case{5, 0, 0}, Case{9998, 10000, 9999}, Case{9999, 10000, 0}}) {
        f.Timer = c.timer;
        f.RiseAction(c.limit);
        EXPECT_EQ(f.Timer, c.after) << c.timer << " / " << c.limit;
    }
}

TEST_F(ObjectFactoryTest, DamagedRecordsKeepTimersAndTheHerosCountersInTheirRanges) {
    auto readBack = [](TLevelObject& o) {
        auto in = platform::MemoryStream(StateBytes(o));
        return CreateObjectFromStream(*in);
    };
    // Timers pick step pictures (the world-map hero's from a table of four)
    // and count up to a limit: none from a record is negative or at the end
    // of the int range (whose next count wraps to the lowest int).
    for (int32_t timer : {-5, -9, INT32_MIN, INT32_MAX}) {
        SCOPED_TRACE(timer);
        TMapVarn walker;
        walker.Timer = timer;
        walker.Action = 1;
        walker.VelX = 2.0f;
        auto back = std::dynamic_pointer_cast<TMapVarn>(readBack(walker));
        ASSERT_TRUE(back);
        EXPECT_GE(back->Timer, 0);
        EXPECT_LE(back->Timer, LEVELOBJECT_MAX_TIMER);
        back->Update();
        EXPECT_GE(back->PicNum, 0);
        EXPECT_LE(back->PicNum, 2);
        TSlug slug;
        slug.Timer = timer;
        auto read = readBack(slug);
        EXPECT_GE(read->Timer, 0);
        EXPECT_LE(read->Timer, LEVELOBJECT_MAX_TIMER);
    }
    // The longest count of all, the hero's idle time, comes back as it was.
    TVarn idle;
    idle.Timer = LEVELOBJECT_MAX_TIMER;
    EXPECT_EQ(readBack(idle)->Timer, LEVELOBJECT_MAX_TIMER);

    // The hero's shooting pose lasts 10 frames and ends with its timer; a
    // pogo's jump time starts at -1.
    const struct {
        int32_t shoot, shootTimer, jumpTime;
        int32_t wantShoot, wantShootTimer, wantJumpTime;
    } cases[] = {
        {1, INT32_MIN, INT32_MIN, 0, 0, -1},
        {2, INT32_MAX, 300, 2, 10, 300},
        {3, 4, -1, 3, 4, -1},
        {7, 5, 0, 0, 5, 0},
        {-1, 5, 0, 0, 5, 0},
        {2, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.shoot) + ", " + std::to_string(c.shootTimer) + ", " + std::to_string(c.jumpTime));
        TVarn hero;
        hero.Action = 4;
        hero.JumpAgain = 1;
        hero.Shoot = c.shoot;
        hero.ShootTimer = c.shootTimer;
        hero.JumpTime = c.jumpTime;
        auto back = std::dynamic_pointer_cast<TVarn>(readBack(hero));
        ASSERT_TRUE(back);
        EXPECT_EQ(back->Shoot, c.wantShoot);
        EXPECT_EQ(back->ShootTimer, c.wantShootTimer);
        EXPECT_EQ(back->JumpTime, c.wantJumpTime);
        // Jump held in the pogo adds a negative jump time to the speed; the
        // pose's timer counts down.
        back->ActOnInput(0, 0, 0, 0, 1, 0, 0);
        EXPECT_GE(back->VelY, -6.0f);
        EXPECT_GE(back->ShootTimer, 0);
    }
}
