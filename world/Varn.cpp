/*
 * Drives the hero as a state machine around Action. ActOnInput turns the held and newly pressed
 * keys into a new Action, a phase in Do or a speed. Update then runs the one method that belongs
 * to Action, which moves the hero and picks the cell in PicNum. Timer counts within the current
 * phase, so most changes of action set it back to 0. JumpTime, JumpAgain and Shoot outlast a
 * single action: they link the jump, the pogo, the pole and the shooting pose.
 */
#include "world/Varn.h"

#include "world/AIActor.h"
#include "world/GameMath.h"
#include "world/GameState.h"
#include "world/TileSize.h"

#include <algorithm>
#include <cmath>

namespace {

// How long the shooting pose stands.
constexpr int32_t kShootFrames = 10;

// Input bits of LastInput.
constexpr uint8_t IN_RIGHT = 1, IN_LEFT = 2, IN_UP = 4, IN_DOWN = 8, IN_JUMP = 16, IN_POGO = 32, IN_FIRE = 64;

bool OneOf(int v, std::initializer_list<int> set) { return std::find(set.begin(), set.end(), v) != set.end(); }

// The view scrolls toward the height that puts the top of the hero's box in
// its middle: after a landing and after the climb onto a ledge.
void ScrollToHero(TVarn& v) {
    if (v.Cam) v.Cam->ScrollToY(Int(v.PosY - static_cast<float>(v.Cam->ScreenHeight / 2) - static_cast<float>(v.BlockY)));
}

} // namespace

TVarn::TVarn() {
    ClassID = 2;
    Anims = 20;
    PicW = 48;
    PicH = 48;
    // By the box rule of the physics object this covers columns X - 6 to X + 7 and rows Y - 30 to
    // Y: 14 x 31 pixels, with (X, Y) at the feet.
    BlockX = 7;
    BlockY = 31;
}

void TVarn::Update() {
    switch (Action) {
    case 0: Stand(); break;
    case 1: Walk(); break;
    case 2: Jump(); break;
    case 3: Hangle(); break;
    case 4: Pogo(); break;
    case 6: DieAnimation(); break;
    case 7: LookUp(); break;
    case 8: LookDown(); break;
    case 9: Teleport(); break;
    case 10: UseObject(); break;
    case 11: UseKeyGem(); break;
    case 12: ClimbPole(); break;
    case 13: Shrug(); break;
    case 14: ReadBook(); break;
    default: break;
    }
    // Runs for every action, also for numbers without a method of their own. The map gets the
    // hero's position last, after the action has had its chance to move him.
    CheckBonusItems();
    if (Map) {
        Map->VarnX = X;
        Map->VarnY = Y;
    }
}

int TVarn::GetImageIndex() {
    // These actions leave the choice of row to the actor; the others below use PicNum as it is.
    // With 20 cells per row, climbing a pole while facing left turns cell 65 into 85, while
    // sliding cells from 80 on stay unchanged.
    if (Action >= 0 && Action <= 4) return TActor::GetImageIndex();
    // The pole's sliding frames (row 4) have no left-facing row of their own.
    if (Action == 12 && Direction == 0 && PicNum < 4 * Anims) return SatInt(static_cast<int64_t>(PicNum) + Anims);
    return PicNum;
}

// --- input ---------------------------------------------------------------

void TVarn::GrabPole() {
    Action = 12;
    // Centres the hero on the pole's column: with 16-pixel tiles, PosX 100 lies in column 6 and
    // becomes 6.5 * 16 = 104.
    PosX = (static_cast<float>(Int(PosX) / TW()) + 0.5f) * static_cast<float>(TW());
    VelX = 0.0f;
    Timer = 0;
    JumpAgain = 1;
}

// The steps build on each other, since later ones see the Action that earlier ones set. Right and
// jump pressed together while standing first give Action 1, so the jump in step 6 already starts
// with the walking speed of 2.
void TVarn::ActOnInput(int right, int left, int up, int down, int jump, int pogo, int fire) {
    const int tw = TW(), th = TH();

    // 1. The jump press is new only on the frame it begins.
    bool jumpPressed = jump && !JumpKeyWasDown;
    JumpKeyWasDown = jump ? 1 : 0;
    // The tile lookups below need whole pixels that match the float position.
    X = Int(PosX);
    Y = Int(PosY);

    // 2. Horizontal: right wins over left.
    if (right || left) {
        const int dir = right ? 1 : 0;
        switch (Action) {
        case 0: case 1: case 7: case 8: case 13:
            // The shooting pose holds the hero in place: he neither walks nor turns until Shoot is
            // 0 again.
            if (Shoot == 0) {
                if (Action != 1) {
                    Timer = 0;
                    Action = 1;
                }
                Direction = dir;
            }
            break;
        case 2: case 4:
            // Steering in the air adds a quarter pixel per frame, so from rest the limit of 2
            // takes at least eight frames. The second test catches an overshoot, such as 1.9 +
            // 0.25.
            if (dir == 1) {
                if (VelX < 2.0f) VelX += 0.25f;
                if (VelX > 2.0f) VelX = 2.0f;
            } else {
                if (VelX > -2.0f) VelX -= 0.25f;
                if (VelX < -2.0f) VelX = -2.0f;
            }
            break;
        case 3:
            // Accepts input only once the hero hangs still. Pushing toward the ledge starts the
            // climb; pushing away lets go with a small speed away from the wall.
            if (Do == 2) {
                if (Direction == dir) {
                    Do = 3;
                } else {
                    Action = 2;
                    Timer = 0;
                    VelX = dir == 1 ? 0.25f : -0.25f;
                    VelY = 0.0f;
                    Do = 0;
                }
            }
            break;
        case 12: {
            Direction = dir;
            // The hero can step off a pole sideways only when the row below his feet row is solid
            // or a one-way platform. With 16-pixel tiles, feet at Y 47 (the tile's last row) walk
            // on, while feet at Y 40 first have to fall.
            int below = Map ? Map->GetCollisionID(X / tw, Y / th + 1) : 0;
            if (below == 1 || below == 8) Action = Y % th == th - 1 ? 1 : 2;
            break;
        }
        default:
            break;
        }
    }

    // 3. Vertical: up wins over down; with no direction held at all the
    //    walking and looking actions come to rest.
    if (up) {
        switch (Action) {
        case 0: case 13: case 1: {
            const int col = X / tw, row = Y / th - 1;
            const int type = Map ? Map->GetTileType(col, row) : 0;
            if (type == 1) {
                Timer = 0;
                Action = 9;
                Do = 1;
                // For a pair of type 1 tiles this is the middle, whichever half the hero stands
                // in. With 16-pixel tiles and a pair from 96 to 127, X 100 gives 96 + 16 = 112,
                // and X 115 gives 112 directly because no further tile of the type follows.
                HelpTimer = X - X % tw;
                if (Map->GetTileType(col + 1, row) == 1) HelpTimer += tw;
            } else if (type == 2) {
                Timer = 0;
                Action = 10;
                Do = 1;
                HelpTimer = X - X % tw + tw / 2;
            } else if (IsOverPole()) {
                GrabPole();
            } else if (Action != 1 || (!left && !right)) {
                Timer = 0;
                Action = 7;
            }
            break;
        }
        case 2:
            // JumpTime restarts at 0 with a jump, so a hero who leaps off a pole with up still
            // held does not grab it again at once.
            if (IsOverPole() && JumpTime > 8) {
                GrabPole();
                VelY = 0.0f;
            }
            break;
        case 12:
            VelY = -1.0f;
            break;
        case 3:
            if (Do == 2) Do = 3;
            break;
        default:
            break;
        }
    } else if (down) {
        switch (Action) {
        case 0: case 13: case 1:
            // The flag ignores one-way platforms, so a pole can be entered downward through one.
            // On solid ground the test fails and the hero looks down instead.
            if (IsOverPole() && !BlockedDown(1)) {
                GrabPole();
            } else if (Action != 1 || (!left && !right)) {
                Timer = 0;
                Action = 8;
            }
            break;
        case 2:
            if (IsOverPole() && !BlockedDown(1)) {
                GrabPole();
                VelY = 0.0f;
            }
            break;
        case 12:
            VelY = 2.0f;
            break;
        case 3:
            if (Do == 2) {
                Action = 2;
                Timer = 0;
                VelX = 0.25f;
                VelY = 0.0f;
                Do = 0;
                if (Direction == 1) VelX = -0.25f;
            }
            break;
        default:
            break;
        }
    } else if (!right && !left) {
        if (OneOf(Action, {1, 7, 8})) Action = 0;
    }

    // 4. Pogo.
    if (pogo) {
        switch (Action) {
        case 0: case 7: case 8: case 13: case 1:
            PlaySnd(PogoSound);
            // A pogo begun from a walk keeps moving at 2 pixels per frame, otherwise it goes
            // straight up. With jump newly pressed in the same frame, JumpTime -1 makes step 6
            // turn the -3 below into -5 - 1 = -6.
            VelX = Action == 1 ? (Direction == 1 ? 2.0f : -2.0f) : 0.0f;
            Action = 4;
            JumpTime = -1;
            Timer = 0;
            Do = 2;
            VelY = -3.0f;
            break;
        case 2: case 12:
            // Switching in the air or on a pole keeps the current speed and JumpTime, so it gives
            // no extra lift by itself.
            Action = 4;
            Do = 2;
            break;
        case 4:
            Action = 2;
            Do = 0;
            JumpAgain = 0;
            break;
        default:
            break;
        }
    }

    // 5. Fire.
    if (fire && OneOf(Action, {0, 1, 2, 4, 7, 12, 13})) Fire(up, down);

    // 6. Jump held.
    if (jump) {
        switch (Action) {
        case 0: case 1: case 7: case 8: case 12: case 13:
            if (Action == 8 && Map && Map->GetCollisionID(X / tw, (Y + 1) / th) == 8) {
                // Through the one-way platform under the feet.
                StartFalling();
                // StartFalling has put JumpTime beyond the lift limit, so the held key cannot
                // raise the hero again. The extra pixel takes him off the platform, which carries
                // only at its top row: with 16-pixel tiles, Y 47 tests row 48 % 16 = 0, but Y 48
                // tests row 1.
                Timer = 0;
                PosY += 1.0f;
            } else if (JumpAgain && (Action != 12 || jumpPressed)) {
                // JumpAgain is cleared below and comes back when the key is released, so holding
                // jump does not repeat the jump on landing. GrabPole sets it even while the key is
                // held, which is why leaving a pole also asks for a new press.
                PlaySnd(JumpSound);
                JumpTime = 0;
                VelX = Action == 1 ? (Direction == 0 ? -2.0f : 2.0f) : 0.0f;
                Action = 2;
                VelY = -4.0f;
                Timer = 0;
                JumpAgain = 0;
            }
            break;
        // JumpTime is 1 on the frame after takeoff, so a held key cancels gravity for at most nine
        // frames; releasing it earlier gives a lower jump.
        case 2:
            // Cancels this frame's gravity: the jump keeps its start speed.
            if (JumpTime < 10) VelY -= Gravity;
            break;
        case 4:
            // Just after a bounce a held jump lifts the speed to -5; from JumpTime 2 to 9 it only
            // cancels gravity.
            if (JumpTime < 2 && JumpAgain) {
                Do = 2;
                if (VelY > -5.0f) VelY = -5.0f;
                if (JumpTime < 0) VelY += static_cast<float>(JumpTime);
            } else if (JumpTime < 10) {
                VelY -= Gravity;
            }
            break;
        default:
            break;
        }
    } else if (Action == 0 || Action == 1) {
        CheckKeyHolder();
        JumpAgain = 1;
    }

    // 7.
    if (!jump) JumpAgain = 1;

    // 8.
    LastInput = static_cast<uint8_t>((right ? IN_RIGHT : 0) | (left ? IN_LEFT : 0) | (up ? IN_UP : 0) |
                                     (down ? IN_DOWN : 0) | (jump ? IN_JUMP : 0) | (pogo ? IN_POGO : 0) |
                                     (fire ? IN_FIRE : 0));

    // 9. Any input closes the book.
    if (Action == 14 && Do != 3 && LastInput != 0) {
        // Phase 3 is left out of the test, or a key held down would restart the closing each frame
        // and the book would never shut.
        Do = 3;
        Timer = 0;
    }

    // 10.
    if (ShootTimer != 0) {
        // Fire sets the timer to 10 earlier in the same call, so the tenth call, counting the one
        // that fired, clears Shoot.
        ShootTimer -= 1;
        if (ShootTimer == 0) Shoot = 0;
    }
}

void TVarn::EndPogo() {
    Action = 2;
    Do = 0;
    JumpAgain = 0;
}

void TVarn::Fire(int up, int down) {
    // The pose shows with or without ammunition.
    const bool loaded = GameState && GameState->Ammo > 0;
    // The ammunition is looked at once, before the shot, so spending the last round does not
    // change which branch below applies.
    auto shoot = [this, loaded](int way) {
        if (loaded) {
            PlaySnd(ShootSound);
            GameState->LoseAmmo(1);
            StartShot(way);
        } else {
            PlaySnd(NoAmmoSound);
        }
    };
    if (up) {
        Shoot = 2;
        ShootTimer = kShootFrames;
        shoot(2);
        // Going to Action 0 lets Stand show the pose, which the walking and shrugging cells would
        // otherwise cover.
        if (loaded && (Action == 1 || Action == 13)) {
            Action = 0;
            Timer = 0;
        } else if (!loaded && Action == 1) {
            Action = 0;
        }
        if (Action == 4) EndPogo();
    } else if (down && OneOf(Action, {2, 4, 12})) {
        Shoot = 3;
        ShootTimer = kShootFrames;
        shoot(3);
        if (Action == 4) EndPogo();
    } else {
        // A walker who holds down also ends up here and shoots forward; down counts only in the
        // air, on the pogo or on a pole.
        Shoot = 1;
        ShootTimer = kShootFrames;
        shoot(1);
        if (Action == 1 || Action == 13) {
            Action = 0;
            Timer = 0;
        }
        if (Action == 4) EndPogo();
    }
}

void TVarn::StartShot(int way) {
    auto shot = std::make_shared<TVarnShot>();
    shot->Init(Map, Snd, Cam, ResMan, ObjectList);
    shot->LoadSprites();
    shot->LoadSounds();
    if (way == 2) {
        shot->Direction = 2;
        shot->VelY = -4.0f;
        shot->X = X - 1;
        shot->Y = Y - 32;
    } else if (way == 3) {
        shot->Direction = 3;
        shot->VelY = 4.0f;
        shot->X = X - 1;
        shot->Y = Y + 8;
    } else {
        shot->Direction = Direction;
        shot->VelX = Direction == 0 ? -4.0f : 4.0f;
        shot->X = X;
        shot->Y = Y - 12;
    }
    // Must follow the placing above, because it copies X and Y into the float position that the
    // loop then moves.
    shot->Prep();
    if (way == 1) {
        // Out of the hero's body, but not into a wall.
        for (int i = 0; i < 5; ++i) {
            if (shot->BlockedLeft() || shot->BlockedRight()) break;
            // Up to five steps of 4 pixels: from X 100 facing right, the shot starts at 120 at the
            // furthest. The walls are tested before each step.
            shot->PosX += shot->VelX;
        }
    }
    if (ObjectList) ObjectList->AddLast(shot);
}

// --- ground and air --------------------------------------------------------

void TVarn::Stand() {
    if (Action != 0) {
        Action = 0;
        Timer = 0;
    }
    Do = 0;
    PicNum = 0;
    VelX = 0.0f;
    RiseAction(10000);
    if (Shoot == 1) {
        PicNum = 15;
        Timer = 0;
    } else if (Shoot == 2) {
        PicNum = 16;
        Timer = 0;
    } else if (Timer > 600 && Timer < 650) {
        // Shrug hands back Timer 650, just past this window, so the hero shrugs once and then
        // waits on for the book.
        Shrug();
    } else if (Timer > 1250) {
        ReadBook();
    }
    // No fall sound: the floor went away under a standing hero.
    if (!BlockedDown(0)) {
        // Tested last, so that falling overrides a shrug or book begun just above.
        Action = 2;
        Timer = 0;
    }
}

void TVarn::Walk() {
    // Timer 0 to 23 gives cells 1 to 4, six frames each.
    PicNum = Timer / 6 + 1;
    RiseAction(24);
    TActor::Walk();
}

void TVarn::StartFalling() {
    TActor::StartFalling();
    // No held-jump lift for a fall; a pole may be grabbed at once.
    JumpTime = 255;
    PlaySnd(FallSound);
    PicNum = 6;
}

void TVarn::Jump() {
    const int tw = TW(), th = TH();
    AirMove();

    if (VelY < 0.0f) PicNum = 5;
    else PicNum = Timer <= 24 ? 6 : 7;
    RiseAction(49);

    // A ledge at the hands while pushing toward it: a solid tile at the body
    // row with room above it.
    if ((Direction == 1 && (LastInput & IN_RIGHT)) || (Direction == 0 && (LastInput & IN_LEFT))) {
        const float reach = static_cast<float>(BlockX + 2);
        const int c = Direction == 1 ? Int((PosX + reach) / static_cast<float>(tw)) : Int((PosX - reach) / static_cast<float>(tw));
        const float rows = PosY / static_cast<float>(th);
        if (Map && Map->GetCollisionID(c, Int(rows - 1.0f)) == 1 && Map->GetCollisionID(c, Int(rows - 2.0f)) == 0 &&
            VelY >= 0.0f) {
            Action = 3;
            Timer = 0;
            Do = 1;
            // Snaps to the tile's last pixel row and middle column, the fixed start the climb
            // counts on. With 16-pixel tiles, (103, 40) becomes (104, 47).
            PosY += static_cast<float>(th - 1) - std::fmod(PosY, static_cast<float>(th));
            PosX += static_cast<float>(tw / 2) - std::fmod(PosX, static_cast<float>(tw));
        }
    }

    if (Shoot == 1) PicNum = 17;
    else if (Shoot == 3) PicNum = 18;
    else if (Shoot == 2) PicNum = 19;

    VelX -= Sign(VelX) * CW;
    if ((VelX < 0.0f && BlockedLeft()) || (VelX > 0.0f && BlockedRight())) VelX = 0.0f;

    // Added in 64 bits, so a count at the top of the int range does not overflow before SatInt.
    JumpTime = SatInt(static_cast<int64_t>(JumpTime) + 1);
}

void TVarn::HitGround() {
    FloorSwitchTest();
    if (Action == 2) {
        Land();
    } else if (Action == 4) {
        // The bounce itself is the next pogo frame.
        PicNum = 9;
        Do = 1;
    }
}

void TVarn::Land() {
    TActor::Land();
    ScrollToHero(*this);
    CheckKeyHolder();
}

void TVarn::HitCeiling() {
    TActor::HitCeiling();
    // A ceiling switch that was hit replaces the bump sound.
    if (!CeilingSwitchTest()) PlaySnd(HitCeilingSound);
}

void TVarn::Pogo() {
    if (VelX > 0.0f) Direction = 1;
    else if (VelX < 0.0f) Direction = 0;
    PicNum = VelY >= 0.0f ? 8 : 9;
    if (Do == 2) {
        AirMove();
    } else if (Do == 1) {
        // The count at the end makes this 1, so the next input still falls under the limit of 2
        // that lets a held jump strengthen the bounce.
        JumpTime = 0;
        PicNum = 9;
        PlaySnd(PogoSound);
        VelY = -3.0f;
        Do = 2;
    } else {
        Do = 2;
    }
    JumpTime = SatInt(static_cast<int64_t>(JumpTime) + 1);
}

// --- ledges, poles, looking, idling --------------------------------------

void TVarn::Hangle() {
    // Phase 1 catches the ledge and ignores input, phase 2 waits for ActOnInput, and phase 3
    // climbs. Timer stays 0 through phase 2, so the climb starts from its first cell.
    switch (Do) {
    case 1:
        PicNum = 10;
        RiseAction(16);
        if (Timer >= 12) {
            Do = 2;
            Timer = 0;
        }
        break;
    case 2:
        PicNum = 10;
        break;
    case 3:
        // Cells 11 to 14 last eight frames each, and the move up at 24 falls together with cell
        // 14.
        if (Timer < 32) PicNum = 11 + Timer / 8;
        // Fixed pixel distances: the picture's climb, whatever the tile size.
        if (Timer == 24) PosY -= 32.0f;
        if (Timer == 32) {
            // From (104, 47) a climb to the right ends at (120, 15), on top of the ledge tile when
            // tiles are 16 pixels. Stand leaves Action 3 and checks the floor there.
            PosX += Direction == 1 ? 16.0f : -16.0f;
            Stand();
            ScrollToHero(*this);
            Do = 0;
        }
        RiseAction(33);
        break;
    default:
        break;
    }
}

void TVarn::ClimbPole() {
    Action = 12;
    if (VelY < 0.0f) {
        // At a ceiling or the pole's upper end the hero simply stays where he is.
        if (!BlockedUp(0) && IsOverPole()) {
            RiseAction(30);
            PicNum = 3 * Anims + 5 + Timer / 10;
            PosY += VelY;
        }
    } else if (VelY > 0.0f) {
        RiseAction(20);
        // Both directions use cells 80 to 83, but facing left starts three cells on: 83, 80, 81,
        // 82.
        PicNum = 4 * Anims + (Direction == 1 ? Timer / 5 : (Timer / 5 + 3) % 4);
        if (!BlockedDown(1)) PosY += VelY;
        // Tested again after the move, so reaching the floor ends the slide in the same frame;
        // only then does a missing pole mean a fall.
        if (BlockedDown(1)) Land();
        else if (!IsOverPole()) StartFalling();
    } else {
        PicNum = 3 * Anims + 5;
        Timer = 0;
    }
    // The speed is an order for one frame that held up or down renews; without this the hero would
    // go on after the key is released.
    VelY = 0.0f;
    if (Shoot == 1) PicNum = 3 * Anims + 10;
    else if (Shoot == 2) PicNum = 3 * Anims + 8;
    else if (Shoot == 3) PicNum = 3 * Anims + 9;
}

void TVarn::LookUp() {
    if (Shoot == 2) {
        PicNum = 16;
    } else {
        PicNum = 2 * Anims;
        // The view moves one pixel per frame and pauses while the upward shooting pose shows.
        if (Cam) Cam->SetCamY(SatInt(static_cast<int64_t>(Cam->Y) - 1), 1);
    }
}

void TVarn::LookDown() {
    // A short press of down leaves the view alone. Timer then rests at 10, since the other branch
    // does not raise it.
    if (Timer < 10) {
        PicNum = 2 * Anims + 14;
        RiseAction(20);
    } else {
        PicNum = 2 * Anims + 15;
        if (Cam) Cam->SetCamY(SatInt(static_cast<int64_t>(Cam->Y) + 1), 1);
    }
}

void TVarn::Shrug() {
    if (Action != 13) {
        Action = 13;
        Timer = 0;
    }
    RiseAction(900);
    if (Timer < 60) PicNum = 2 * Anims + 2;
    else if (Timer < 80) PicNum = 2 * Anims + 1;
    else if (Timer < 150) PicNum = 2 * Anims + 2;
    else if (Timer < 200) PicNum = 2 * Anims + 3;
    else {
        // Standing on from 650 reaches the book 600 frames later.
        PicNum = 0;
        Action = 0;
        Timer = 650;
    }
}

void TVarn::ReadBook() {
    if (Action != 14) {
        Action = 14;
        Do = 1;
        Timer = 0;
    }
    if (Do == 0) {
        Do = 1;
        Timer = 0;
    }
    RiseAction(120);
    switch (Do) {
    case 1:
        if (Timer < 20) {
            // Cells 44 to 47, five frames each, open the book.
            PicNum = 2 * Anims + 4 + Timer / 5;
        } else {
            Do = 2;
            Timer = 0;
        }
        break;
    case 2:
        if (Timer < 100) PicNum = 2 * Anims + 8;
        else if (Timer < 110) PicNum = 2 * Anims + 9;
        else PicNum = 2 * Anims + 10;
        break;
    case 3:
        if (Timer < 10) {
            PicNum = 2 * Anims + 11 + Timer / 5;
        } else {
            // Timer 0 starts the whole idle wait again, so the next shrug comes before the next
            // book.
            Timer = 0;
            Action = 0;
            Do = 0;
            PicNum = 0;
        }
        break;
    default:
        break;
    }
}

// --- record ----------------------------------------------------------------

void TVarn::ReadState(platform::Stream& s) {
    TPlayer::ReadState(s);
    JumpAgain = s.ReadInt();
    // The hero's own counters as its actions leave them: a pogo's jump
    // time starts at -1 (lower, the held jump would add it to the speed),
    // the shooting pose lasts 10 frames and ends with its timer (which
    // counts down to 0), and there are three poses.
    JumpTime = std::max(s.ReadInt(), -1);
    Shoot = s.ReadInt();
    // A pose without a running timer would never be cleared and would keep the hero from walking,
    // so Shoot is checked after both values are read.
    ShootTimer = std::clamp(s.ReadInt(), 0, kShootFrames);
    if (Shoot < 0 || Shoot > 3 || ShootTimer == 0) Shoot = 0;
    HelpTimer = s.ReadInt();
}

void TVarn::WriteState(platform::Stream& s) {
    // The five values follow the player's record untagged, so their order must match ReadState.
    TPlayer::WriteState(s);
    s.WriteInt(JumpAgain);
    s.WriteInt(JumpTime);
    s.WriteInt(Shoot);
    s.WriteInt(ShootTimer);
    s.WriteInt(HelpTimer);
}
