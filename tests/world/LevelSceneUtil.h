#pragma once

#include "ObjectTestUtil.h"

#include "foundation/NoiseMaker.h"
#include "platform/Audio.h"
#include "world/Camera.h"
#include "world/GameState.h"
#include "world/ObjectList.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

// What a running level hands its objects, over a fixture level of 40 x 20
// tiles: a sound player on the dummy audio driver, a camera with the 320 x 240
// view at the level's top-left, the object list and a game state.
inline void BuildLevelScene(TLevelMapPtr& map, TNoiseMakerPtr& snd, TCameraPtr& cam, TObjectListPtr& list,
                            TGameStatePtr& state) {
        map = FixtureLevel(40, 20);
        snd = TNoiseMaker::Create();
        snd->SetSndVol(1.0f);
        cam = std::make_shared<TCamera>();
        cam->SetRes(320, 240);
        cam->SetMap(map->MapWidth * 16, map->MapHeight * 16);
        cam->SetCamX(0, 1);
        cam->SetCamY(0, 1);
        list = std::make_shared<TObjectList>();
        state = std::make_shared<TGameState>();
        state->Init(2);
}

// The level's end: objects and list point at each other.
inline void EndLevelScene(TObjectList& list) {
    for (const TLevelObjectPtr& o : list.Objects()) o->Free();
    list.Clear();
}

// The list's objects of type T, in list order.
template <typename T>
std::vector<std::shared_ptr<T>> ObjectsOf(const TObjectList& list) {
    std::vector<std::shared_ptr<T>> out;
    for (const TLevelObjectPtr& o : list.Objects())
        if (auto t = std::dynamic_pointer_cast<T>(o)) out.push_back(t);
    return out;
}

// What a running level hands its objects: a fixture level, a sound player
// on the dummy audio driver, a camera over the level and the object list.
// Objects get no resource manager, so they load no pictures or sounds; the
// tests give them sounds of their own where the sounds matter.
class LevelSceneTest : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        BuildLevelScene(map, snd, cam, list, state);
    }
    void TearDown() override {
        EndLevelScene(*list);
        ObjectTest::TearDown();
    }

    // Init with the scene's references, then placed at (x, y).
    template <typename T>
    void Prepare(T& obj, int x, int y) {
        obj.Init(map, snd, cam, nullptr, list);
        obj.LoadSounds();
        obj.LoadSprites();
        obj.X = x;
        obj.Y = y;
        if constexpr (std::is_base_of_v<TPhysicsObject, T>) obj.Prep();
    }
    template <typename T>
    std::shared_ptr<T> Add(int x, int y) {
        auto obj = std::make_shared<T>();
        Prepare(*obj, x, y);
        list->AddLast(obj);
        return obj;
    }

    // The object pass of a frame.
    void UpdateAll() {
        list->ForEach([](const TLevelObjectPtr& o) { o->Update(); });
    }
    template <typename T>
    std::vector<std::shared_ptr<T>> All() const {
        return ObjectsOf<T>(*list);
    }

    // A silent sound that plays for a few seconds: long enough to be still
    // playing when a test asks.
    static platform::Sound LongSound() {
        return platform::MakeSound(platform::CreateAudioSample(22050 * 4, 22050, 1, 16), 0);
    }
    bool BonusPlays(const platform::Sound& s) const {
        return snd->BonusSoundChannel.Playing() && snd->BonusSoundChannel.Current() == s;
    }

    TLevelMapPtr map;
    TNoiseMakerPtr snd;
    TCameraPtr cam;
    TObjectListPtr list;
    TGameStatePtr state;
};
