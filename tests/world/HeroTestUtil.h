#pragma once

#include "ObjectTestUtil.h"

#include "world/Camera.h"
#include "world/GameMath.h"
#include "world/GameState.h"
#include "world/ObjectList.h"
#include "world/Varn.h"

#include <memory>
#include <string>

// The hero in a fixture level of 40 x 30 tiles with a solid floor in row 15
// (pixels 240 to 255): standing on it the hero's Y is 239. The camera has
// the default 320 x 240 view. A frame is what the level loop does with the
// hero: its input, the camera's scrolls, then its Update.
class HeroTest : public ObjectTest {
protected:
    static constexpr int kFloorY = 239;

    void SetUp() override {
        ObjectTest::SetUp();
        Build();
    }
    void TearDown() override {
        Drop();
        ObjectTest::TearDown();
    }

    // A fresh level, camera, game state, list and hero (tests of several
    // cases start each case with it).
    void Build() {
        if (hero) Drop();
        map = FixtureLevel(40, 30);
        FillRow(*map, 0, 39, 15, 1);
        cam = std::make_shared<TCamera>();
        cam->SetRes(320, 240);
        cam->SetMap(40 * 16, 30 * 16);
        cam->SetCamX(0, 1);
        cam->SetCamY(100, 1);
        state = std::make_shared<TGameState>();
        state->Init(2);
        list = std::make_shared<TObjectList>();
        hero = std::make_shared<TVarn>();
        hero->Init(map, nullptr, cam, nullptr, list);
        hero->GameState = state;
    }
    void Drop() {
        list->Clear();
        hero->Free();
        hero.reset();
    }

    // Placed standing at (x, y), after one frame without input (which makes
    // a jump possible).
    void Put(int x, int y = kFloorY) {
        hero->Action = 0;
        hero->Do = 0;
        hero->Timer = 0;
        hero->VelX = 0.0f;
        hero->VelY = 0.0f;
        hero->X = x;
        hero->Y = y;
        hero->Prep();
        Frame("");
    }

    // Inputs as letters: R right, L left, U up, D down, J jump (held),
    // P pogo and F fire (pressed this frame).
    void Input(const std::string& in) {
        auto has = [&in](char c) { return in.find(c) != std::string::npos ? 1 : 0; };
        hero->ActOnInput(has('R'), has('L'), has('U'), has('D'), has('J'), has('P'), has('F'));
    }
    void Frame(const std::string& in) {
        Input(in);
        cam->Update();
        hero->Update();
    }
    void Frames(int n, const std::string& in) {
        for (int i = 0; i < n; ++i) Frame(in);
    }
    // Frames of input until the hero is in action, at most limit; the count
    // or -1.
    int FramesUntil(int action, const std::string& in, int limit) {
        for (int i = 1; i <= limit; ++i) {
            Frame(in);
            if (hero->Action == action) return i;
        }
        return -1;
    }
    int PosX() const { return Int(hero->PosX); }
    int PosY() const { return Int(hero->PosY); }

    TLevelMapPtr map;
    TCameraPtr cam;
    TGameStatePtr state;
    TObjectListPtr list;
    std::shared_ptr<TVarn> hero;
};
