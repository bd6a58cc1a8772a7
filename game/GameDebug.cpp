// Debug mode of the level loop for level designers: the key combination
// that switches it on, the debug keys (god mode, draw switches, slow
// motion, free items, restart, sound pause, tint), the statistics window
// and the frame-rate box.
#include "game/Game.h"

#include "foundation/GlobalConsts.h"
#include "foundation/KeyCodes.h"
#include "foundation/KeyRepeat.h"
#include "foundation/Language.h"
#include "platform/Font.h"
#include "platform/Input.h"
#include "world/Actor.h"

#include <malloc.h>

#include <cstdio>

namespace {

constexpr int kBlendLight = 4;
constexpr int kBlendShade = 5;
// The statistics window's height plus its margins: the camera keeps the
// hero above it.
constexpr int kStatsHeight = 44;

std::string Nine(float v) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%#.9g", static_cast<double>(v));
    return buf;
}

// The bytes the C heap hands out right now.
size_t HeapInUse() { return mallinfo2().uordblks; }

} // namespace

void TGame::DebugKeys(int savedFrameLimit) {
    const TLanguage& lang = *Config->Language;
    if (!debugmode && platform::KeyDown(kKeyA) && platform::KeyDown(kKey2) && platform::KeyDown(kKeyEnter)) {
        debugmode = 1;
        MessageList->Insert(lang.MsgDebug);
        ForgetHits();
    }
    if (debugmode != 1) return;

    auto onOff = [&](const std::string& text, bool on) { MessageList->Insert(text + " " + (on ? lang.MsgOn : lang.MsgOff)); };
    auto toggle = [](auto& flag) {
        flag = flag ? 0 : 1;
        return flag != 0;
    };

    // One command key a frame: asking no further keeps their hits for the
    // next frames.
    if (platform::KeyHit(kKeyG)) {
        onOff(lang.MsgGodmode, toggle(Gamestate->GodMode));
    } else if (platform::KeyHit(kKeyC)) {
        const bool on = toggle(drawstats);
        const int w = static_cast<int>(GameConsts->GR_WIDTH), h = static_cast<int>(GameConsts->GR_HEIGHT);
        Cam->SetRes(w, on ? h - kStatsHeight : h);
        onOff(lang.MsgCoords, on);
    } else if (platform::KeyHit(kKeyF)) {
        onOff(lang.MsgFramerate, toggle(drawfps));
    } else if (platform::KeyHit(kKeyF2)) {
        Snd->Pause();
        MessageList->Insert(lang.MsgSoundPause);
    } else if (platform::KeyHit(kKeyF3)) {
        Snd->Resume();
        MessageList->Insert(lang.MsgSoundResume);
    } else if (platform::KeyHit(kKeyB)) {
        MessageList->Insert("DrawBack " + (toggle(drawback) ? lang.MsgOn : lang.MsgOff));
    } else if (platform::KeyHit(kKeyN)) {
        onOff(lang.MsgDrawMap, toggle(drawunder));
    } else if (platform::KeyHit(kKeyM)) {
        onOff(lang.MsgDrawOver, toggle(drawover));
    } else if (platform::KeyHit(kKeyO)) {
        onOff(lang.MsgDrawObjects, toggle(drawobjects));
    } else if (platform::KeyHit(kKeyZ)) {
        onOff(lang.MsgDrawGrid, toggle(drawgrid));
    } else if (platform::KeyHit(kKeyS)) {
        const bool on = Rend->FrameLimit == savedFrameLimit;
        Rend->SetFrameLimit(on ? 1 : savedFrameLimit);
        onOff(lang.MsgSlomo, on);
    } else if (platform::KeyHit(kKeyI)) {
        MessageList->Insert(lang.MsgFreeItems);
        Gamestate->AddAmmo(5);
        Gamestate->AddScore(3000);
        Gamestate->Keys = 255;
    } else if (platform::KeyHit(kKeyR)) {
        DrawLevel(1);
        MessageList->Insert(lang.MsgRestartMap);
        const TLevelMapPtr before = Map;
        // On the world map the parked world map is the one being played: the
        // restart is a new game on it, and a new game has none parked.
        const bool onWorldMap = WorldMap && WorldMap == Map;
        const uint8_t loaded = LoadLevel(CurrentLevel, 1, 0, 1, 2);
        // A map file that can no longer be read changed nothing.
        if (Map == before) return;
        if (onWorldMap) {
            WorldMap = nullptr;
            WorldCam = nullptr;
            WorldPlayer = nullptr;
            WorldActorList = nullptr;
            WorldBGImage = nullptr;
        }
        if (!loaded) {
            // The map lost its hero since it started (edited meanwhile):
            // nothing is left to play here.
            if (WorldMap && WorldMap != Map) {
                ReturnToWorldMap(0);
            } else {
                quitRequested_ = true;  // leaves the loop as Escape does
                return;
            }
        }
        Gamestate->Player = Player;
        SnapCamera();
    } else if (platform::KeyHit(kKeyE)) {
        if (WorldMap && WorldMap != Map) ReturnToWorldMap(1);
    }

    // The tint, held keys acting every frame; the bytes wrap.
    int step = 0;
    if (platform::KeyDown(kKeyPadPlus)) step = 1;
    else if (platform::KeyDown(kKeyPadMinus)) step = -1;
    if (step) {
        if (platform::KeyDown(kKeyPad1)) SRed = static_cast<uint8_t>(SRed + step);
        else if (platform::KeyDown(kKeyPad2)) SGreen = static_cast<uint8_t>(SGreen + step);
        else if (platform::KeyDown(kKeyPad3)) SBlue = static_cast<uint8_t>(SBlue + step);
    }
    if (platform::KeyHit(kKeyPadDivide)) {
        BlendMode = BlendMode == kBlendLight ? kBlendShade : kBlendLight;
        MessageList->Insert(lang.MsgBlendMode + " " + (BlendMode == kBlendShade ? lang.MsgShadeblend : lang.MsgLightblend));
    }
    if (platform::KeyHit(kKeyPadMultiply)) {
        SRed = SGreen = SBlue = 0;
        BlendMode = kBlendLight;
    }
}

void TGame::DrawDebugStats() {
    const float w = GameConsts->GR_WIDTH, h = GameConsts->GR_HEIGHT;
    Rend->DrawWindow(7, h - 37, w - 14, 30);
    const int colour = Rend->GetColorValue();
    Rend->SetColor16(GameConsts->WIN_TEXTCOLOR);
    Rend->DrawTxt("Cam:  X=" + std::to_string(Cam->X) + " Y=" + std::to_string(Cam->Y) + " RGB=" +
                      std::to_string(SRed) + " " + std::to_string(SGreen) + " " + std::to_string(SBlue),
                  10, h - 37);
    if (auto* hero = dynamic_cast<TActor*>(Player.get())) {
        Rend->DrawTxt("Varn: X=" + Nine(hero->PosX) + " Y=" + Nine(hero->PosY) + " VY=" + Nine(hero->VelY) +
                          " Action=" + std::to_string(hero->Action) + " Do=" + std::to_string(hero->Do),
                      10, h - 27);
    }
    Rend->DrawTxt("Actors: " + std::to_string(ActorList->Count()) + "; Mem-Use:" + std::to_string(HeapInUse()), 10,
                  h - 17);
    Rend->SetColorValue(colour);
}

void TGame::DrawDebugFrameRate() {
    const std::string t = std::to_string(Rend->FrameRate);
    Rend->DrawMsgEx(t, GameConsts->GR_WIDTH - static_cast<float>(platform::TextWidth(t) + 17), 7, 5, 0);
}
