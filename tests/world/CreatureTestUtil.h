#pragma once

#include "LevelSceneUtil.h"

#include "foundation/NoiseMaker.h"
#include "platform/Audio.h"
#include "world/AIActor.h"
#include "world/Camera.h"
#include "world/GameMath.h"
#include "world/GameState.h"
#include "world/ObjectFactory.h"
#include "world/ObjectList.h"
#include "world/Varn.h"

#include <memory>
#include <string>
#include <vector>

// A running level for the creatures: a fixture level of 40 x 20 tiles
// (640 x 320 pixels) with a solid floor in row 15, so that an object
// standing on it has Y 239; a sound player on the dummy audio driver; a
// camera with the 320 x 240 view at (32, 32), the level's top-left limit;
// the object list and a game state. Objects get no resource manager, so
// they load no pictures or sounds; tests give them sounds where the sounds
// matter. A scene is built inside a test, after the fixture's constants.
struct Scene {
    static constexpr int kFloorY = 239;

    Scene() {
        BuildLevelScene(map, snd, cam, list, state);
        FillRow(*map, 0, 39, 15, 1);
    }
    ~Scene() {
        EndLevelScene(*list);
    }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Made, given the scene's references, placed at (x, y) facing direction
    // and appended to the list.
    template <typename T>
    std::shared_ptr<T> Add(int x, int y = kFloorY, int direction = 1) {
        auto obj = std::make_shared<T>();
        Join(obj, x, y, direction);
        return obj;
    }
    void Join(const std::shared_ptr<TLevelObject>& obj, int x, int y, int direction) {
        obj->Init(map, snd, cam, nullptr, list);
        obj->LoadSounds();
        obj->LoadSprites();
        obj->X = x;
        obj->Y = y;
        if (auto actor = std::dynamic_pointer_cast<TActor>(obj)) actor->Direction = direction;
        if (auto physics = std::dynamic_pointer_cast<TPhysicsObject>(obj)) physics->Prep();
        list->AddLast(obj);
    }
    // The hero, standing at (x, y), as the player: appended last.
    std::shared_ptr<TVarn> AddHero(int x, int y = kFloorY) {
        hero = Add<TVarn>(x, y, 1);
        hero->GameState = state;
        state->Player = hero;
        return hero;
    }
    // A shot as the hero starts one, in the direction (0-3) at (x, y).
    std::shared_ptr<TVarnShot> AddShot(int direction, int x, int y) {
        auto shot = std::make_shared<TVarnShot>();
        shot->Init(map, snd, cam, nullptr, list);
        shot->LoadSprites();
        shot->LoadSounds();
        shot->Direction = direction;
        if (direction < 2) shot->VelX = direction == 0 ? -4.0f : 4.0f;
        else shot->VelY = direction == 2 ? -4.0f : 4.0f;
        shot->X = x;
        shot->Y = y;
        shot->Prep();
        list->AddLast(shot);
        return shot;
    }

    // The collision pass: every actor against every other physics object
    // whose box overlaps its own.
    void Collide() {
        list->ForEachOf<TActor>([this](const std::shared_ptr<TActor>& a) {
            list->ForEachOf<TPhysicsObject>([&a](const std::shared_ptr<TPhysicsObject>& b) {
                if (b.get() != a.get() && ObjectsOverlap(*a, *b)) a->CollideWith(b);
            });
        });
    }
    // One frame of the level loop: the hero's input (none), the collision
    // pass, the camera, Act of every computer-controlled actor, Update of
    // every object.
    void Frame() {
        if (hero && list->Contains(hero.get())) hero->ActOnInput(0, 0, 0, 0, 0, 0, 0);
        Collide();
        cam->Update();
        list->ForEachOf<TAIActor>([](const std::shared_ptr<TAIActor>& a) { a->Act(); });
        list->ForEach([](const TLevelObjectPtr& o) { o->Update(); });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    template <typename T>
    std::vector<std::shared_ptr<T>> All() const {
        return ObjectsOf<T>(*list);
    }
    bool Has(const TLevelObject& o) const { return list->Contains(&o); }

    // The records of every object in list order.
    std::string Records() const {
        platform::BufferStream s;
        for (const TLevelObjectPtr& o : list->Objects()) o->WriteState(s);
        return s.Bytes();
    }

    TLevelMapPtr map;
    TNoiseMakerPtr snd;
    TCameraPtr cam;
    TObjectListPtr list;
    TGameStatePtr state;
    std::shared_ptr<TVarn> hero;
};

// A silent sound that plays for a few seconds: long enough to be still
// playing when a test asks.
inline platform::Sound LongSound() {
    return platform::MakeSound(platform::CreateAudioSample(22050 * 4, 22050, 1, 16), 0);
}

inline bool Plays(const platform::Channel& channel, const platform::Sound& s) {
    return channel.Playing() && channel.Current() == s;
}

using CreatureTest = ObjectTest;
