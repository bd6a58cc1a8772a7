#include "world/Varn.h"

#include "foundation/Log.h"
#include "platform/Random.h"
#include "world/Effects.h"
#include "world/GameMath.h"
#include "world/GameState.h"
#include "world/Goodies.h"
#include "world/ObjectResources.h"
#include "world/TileSize.h"

#include <memory>

// What the hero does with the world around it: items it touches, item and
// hostile tiles under its body, switches, gem sockets, teleporters, damage
// and death, creatures' pushes and kicks, and the sounds and pictures it
// loads.

namespace {

// The points of the six score items, as objects (classes 32 to 37) and as
// tiles (22 to 27).
constexpr int kPoints[6] = {100, 200, 500, 1000, 2000, 5000};

// The cell a link value names, when it is a link to a cell of the level.
// A link outside the level is taken as no link: nothing there can be
// toggled, and a teleport there would drop the hero out of the world.
bool LinkTarget(const TLevelMap& map, int32_t v, int& x, int& y) {
    if (InfoTopByte(v) != 1) return false;
    x = InfoLow(v);
    y = InfoHigh(v);
    return x < map.MapWidth && y < map.MapHeight;
}

// Toggles the cell and the cell its link names; without a link, the
// warning line.
void ToggleWithLink(TLevelMap& map, int x, int y, const char* warning) {
    map.ToggleTile(x, y);
    int lx = 0, ly = 0;
    if (LinkTarget(map, map.GetInfo(x, y), lx, ly)) map.ToggleTile(lx, ly);
    else LogWriteLine(warning);
}

bool IsStanding(int action) {
    return action == 0 || action == 1 || action == 7 || action == 8 || action == 13 || action == 14;
}

// Step 1 of the walk-to actions: a pixel a frame toward HelpTimer; there,
// step 2 begins.
void WalkToSpot(TVarn& v) {
    v.PicNum = 3 * v.Anims;
    int x = Int(v.PosX);
    if (x < v.HelpTimer) {
        v.PosX += 1.0f;
    } else if (x > v.HelpTimer) {
        v.PosX -= 1.0f;
    } else {
        v.Do = 2;
        v.Timer = 0;
        v.HelpTimer = 0;
    }
}

// Action 11 (socket in the feet row) and 10 (switch in the body row): walk
// to the spot, then at frame 15 the click and the toggles, at 25 stand.
void UseStep(TVarn& v, const platform::Sound& sound, int rowOffset, const char* warning) {
    v.PicNum = 3 * v.Anims;
    if (v.Do == 1) {
        WalkToSpot(v);
    } else if (v.Do == 2) {
        v.X = Int(v.PosX);
        v.Y = Int(v.PosY);
        v.RiseAction(30);
        if (v.Timer == 15) {
            v.PlaySnd(sound);
            if (v.Map) ToggleWithLink(*v.Map, v.X / TW(), v.Y / TH() + rowOffset, warning);
        }
        if (v.Timer == 25) v.Stand();
    }
}

// A switch hit with the head or landed on, in cell (x, y): the click and the
// toggles. 1 when the tile is such a switch.
int SwitchTest(TVarn& v, int x, int y) {
    if (!v.Map || v.Map->GetTileType(x, y) != 5) return 0;
    v.PlaySnd(v.NoAmmoSound);
    ToggleWithLink(*v.Map, x, y, "WARNUNG: Schalter ohne Koordinaten");
    return 1;
}

// A small creature walking into the hero from the side opposite to dir
// (-1 pushed left, +1 right); n is the overlap in pixels.
void Push(TVarn& v, int n, int dir) {
    if (IsStanding(v.Action)) {
        for (int k = 0; k < n; ++k) {
            if (dir < 0 ? v.BlockedLeft() : v.BlockedRight()) break;
            v.PosX += static_cast<float>(dir);
            v.PlaceOnGround();
        }
    } else if (v.Action == 2) {
        v.VelX = static_cast<float>(dir * n);
        v.Jump();
        v.VelX = 0.0f;
    } else if (v.Action == 4) {
        v.VelX = static_cast<float>(dir * n);
        v.Pogo();
        v.VelX = 0.0f;
    }
}

// The look-alike's kick toward dir: into the air from the ground (not while
// shooting), a new push in the air.
void Kick(TVarn& v, int dir) {
    if (IsStanding(v.Action)) {
        if (v.Shoot != 0) return;
        v.Action = 2;
    } else if (v.Action != 2 && v.Action != 4) {
        return;
    }
    v.VelX = 4.0f * static_cast<float>(dir);
    v.VelY = -2.0f;
}

} // namespace

void TVarn::LoadSounds() {
    JumpSound = ActorSound(ResMan, "varn_jump");
    FallSound = ActorSound(ResMan, "varn_fall");
    HitCeilingSound = ActorSound(ResMan, "varn_helmethit");
    PogoSound = ActorSound(ResMan, "varn_pogo");
    ShootSound = ActorSound(ResMan, "varn_shoot");
    NoAmmoSound = ActorSound(ResMan, "varn_noammo");
    GetAmmoSound = ActorSound(ResMan, "get_ammo");
    GetBonusSound = ActorSound(ResMan, "get_score");
    GetLifeSound = ActorSound(ResMan, "varn_getlife");
    GetDropSound = ActorSound(ResMan, "get_drop");
    DieSound = ActorSound(ResMan, "varn_die");
    UseGemSound = ActorSound(ResMan, "use_gem");
    // Cached for the shots, which load it on every shot.
    ActorSound(ResMan, "varn_shot_hit");
}

void TVarn::LoadSprites() {
    Pic = ActorPicture(ResMan, "Varn.png", 48, 48, 0, 5 * Anims);
    // Cached for the shots and pick-up pictures the hero makes.
    ActorPicture(ResMan, "varnshot.png", 16, 16, 0, 6);
    ActorPicture(ResMan, "goodies_pickupImages.png", 24, 16, 0, 10);
}

void TVarn::CollideWith(const std::shared_ptr<TPhysicsObject>& other) {
    if (!other) return;
    int id = other->ClassID;
    if (id == 4 || id == 7) {
        // A stunned or dying creature is harmless.
        auto creature = std::dynamic_pointer_cast<TActor>(other);
        if (creature && creature->Action != 6 && Action != 6) Hurt(1);
        return;
    }
    if (id == 301) {
        Hurt(1);
        return;
    }
    auto item = std::dynamic_pointer_cast<TGoodie>(other);
    if (!item) return;
    switch (id) {
    case 30:
        item->PickUp();
        if (GameState) GameState->AddAmmo(8);
        break;
    case 31:
    case 39:
        item->PickUp();
        if (GameState) GameState->AddLife(1);
        break;
    case 32: case 33: case 34: case 35: case 36: case 37:
        item->PickUp();
        if (GameState) GameState->AddScore(kPoints[id - 32]);
        break;
    case 50: case 51: case 52: case 53:
        item->PickUp();
        if (GameState) GameState->SetKeyState(static_cast<uint8_t>(id - 50), 1);
        break;
    default:
        break;
    }
}

void TVarn::CheckBonusItems() {
    X = Int(PosX);
    Y = Int(PosY);
    if (!Map) return;
    const int tw = TW(), th = TH();
    // The scan's bounds are fixed here: a death on a hostile tile runs a
    // frame of its own (with its own scan) in the middle of this one.
    const int i0 = (X - BlockX) / tw, i1 = (X + BlockX) / tw;
    const int j0 = (Y - BlockY) / th, j1 = Y / th;
    auto pickUpPicture = [this, tw, th](int type, int i, int j) {
        auto sprite = std::make_shared<TPickUpSprite>();
        sprite->Init(Map, Snd, Cam, ResMan, ObjectList);
        sprite->LoadSprites();
        sprite->SetType(type, Int((static_cast<float>(i) + 0.5f) * tw), Int((static_cast<float>(j) + 0.5f) * th));
        if (ObjectList) ObjectList->AddLast(sprite);
    };
    for (int i = i0; i <= i1; ++i) {
        for (int j = j0; j <= j1; ++j) {
            int t = Map->GetTileType(i, j);
            if (t == 3) {
                Hurt(1);
            } else if (t == 20) {
                if (GameState) GameState->AddAmmo(8);
                pickUpPicture(30, i, j);
                Map->LevelMap.Set(i, j, 0);
                PlayBonusSnd(GetAmmoSound, 0);
            } else if (t == 21) {
                if (GameState) GameState->AddLife(1);
                pickUpPicture(39, i, j);
                Map->LevelMap.Set(i, j, 0);
                PlayBonusSnd(GetLifeSound, 0);
            } else if (t >= 22 && t <= 27) {
                if (GameState) GameState->AddScore(kPoints[t - 22]);
                pickUpPicture(t + 10, i, j);
                Map->LevelMap.Set(i, j, 0);
                PlayBonusSnd(GetBonusSound, 0);
            } else if (t == 28) {
                PlayBonusSnd(GetDropSound, 0);
                auto splash = std::make_shared<TPickUpSplash>();
                splash->Init(Map, Snd, Cam, ResMan, ObjectList);
                splash->LoadSprites();
                splash->SetType(t, Int((static_cast<float>(i) + 0.5f) * tw), Int((static_cast<float>(j) + 0.5f) * th));
                if (ObjectList) ObjectList->AddFirst(splash);
                if (GameState && GameState->AddDrop(1)) {
                    PlayBonusSnd(GetLifeSound, 0);
                    pickUpPicture(38, i, j);
                }
                Map->LevelMap.Set(i, j, 0);
            }
        }
    }
}

void TVarn::CheckKeyHolder() {
    if (!Map) return;
    int t = Map->GetTileType(X / TW(), Y / TH());
    if (t >= 10 && t <= 16 && GameState && GameState->HasKey(static_cast<uint8_t>(t - 10))) {
        GameState->SetKeyState(static_cast<uint8_t>(t - 10), 0);
        Action = 11;
        Do = 1;
        HelpTimer = X - (X % TW()) + TW() / 2;
    }
}

void TVarn::UseKeyGem() { UseStep(*this, UseGemSound, 0, "WARNUNG: Gem Socket ohne Koordinaten"); }

void TVarn::UseObject() { UseStep(*this, NoAmmoSound, -1, "WARNUNG: Schalter ohne Koordinaten"); }

void TVarn::Teleport() {
    if (Do == 1) {
        PicNum = 3 * Anims;
        WalkToSpot(*this);
    } else if (Do == 2) {
        X = Int(PosX);
        Y = Int(PosY);
        RiseAction(255);
        PicNum = 3 * Anims + Timer / 10;
        if (Timer % 10 == 0) PosY -= 3.0f;
        if (Timer == 49) {
            int lx = 0, ly = 0;
            bool link = Map && LinkTarget(*Map, Map->GetInfo(X / TW(), Y / TH() - 1), lx, ly);
            if (!link) {
                LogWriteLine("WARNUNG: Teleporter ohne Koordinaten");
            } else if (lx != 0 || ly != 0) {
                PosX = static_cast<float>(lx * TW() + BlockX);
                PosY = static_cast<float>((ly + 1) * TH() - 1);
                if (Cam) {
                    Cam->SetCamX(Int(PosX - static_cast<float>(Cam->ScreenWidth / 2)), 1);
                    Cam->SetCamY(Int(PosY - static_cast<float>(Cam->ScreenHeight / 2)), 1);
                }
            }
            Stand();
        }
    }
}

int TVarn::CeilingSwitchTest() {
    // The tile just above the head.
    return SwitchTest(*this, Int(PosX / static_cast<float>(TW())),
                      Int((PosY - static_cast<float>(BlockY)) / static_cast<float>(TH())));
}

int TVarn::FloorSwitchTest() {
    // The tile just below the feet.
    return SwitchTest(*this, Int(PosX / static_cast<float>(TW())), Int((PosY + 1.0f) / static_cast<float>(TH())));
}

void TVarn::Hurt(int) {
    bool god = GameState && GameState->GodMode != 0;
    if (!god && Action != 6) Die();
}

void TVarn::Die() {
    Timer = 0;
    float middle = Cam ? static_cast<float>(Cam->X + Cam->ScreenWidth / 2) : 0.0f;
    float d = PosX - middle;
    // Flung away from the middle of the view.
    VelX = d < 0.0f ? -3.0f : 3.0f;
    VelY = -5.0f;
    PicNum = 2 * Anims + platform::Rand(16, 17);
    if (Cam) Cam->Active = 0;
    Action = 6;
    PlaySnd(DieSound);
    IsForeGround = 1;
    Update();
}

void TVarn::DieAnimation() {
    RiseAction(32);
    PosX += VelX;
    PosY += VelY;
    VelY += Gravity;
}

int TVarn::IsDying() { return Action == 6 ? 1 : 0; }

int TVarn::IsDead() {
    X = Int(PosX);
    Y = Int(PosY);
    if (Action != 6) return 0;
    int cx = Cam ? Cam->X : 0, cy = Cam ? Cam->Y : 0;
    int sw = Cam ? Cam->ScreenWidth : 0, sh = Cam ? Cam->ScreenHeight : 0;
    int64_t dx = static_cast<int64_t>(X) - cx, dy = static_cast<int64_t>(Y) - cy;
    return dx < -25 || dx > sw + 25 || dy < -25 || dy > sh + 50 ? 1 : 0;
}

void TVarn::PushLeft(const std::shared_ptr<TActor>& actor) {
    if (actor) Push(*this, Int(static_cast<float>(BlockX + actor->BlockX) - (actor->PosX - PosX)), -1);
}

void TVarn::PushRight(const std::shared_ptr<TActor>& actor) {
    if (actor) Push(*this, Int(static_cast<float>(BlockX + actor->BlockX) - (PosX - actor->PosX)), 1);
}

void TVarn::KickLeft() { Kick(*this, -1); }

void TVarn::KickRight() { Kick(*this, 1); }
