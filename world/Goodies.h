#pragma once

#include "world/PhysicsObject.h"
#include "platform/Audio.h"

// The items: ammunition, extra lives, points and key gems. So far their
// class ids, bases and save-state record (the physics object's, which they
// keep); blinking and being picked up come with the items' own work, and
// until then the operations every item supplies do nothing here.
class TGoodie : public TPhysicsObject {
public:
    TNoiseMakerPtr Snd;
    TCameraPtr Cam;
    platform::Sound PickUpSound;

    void Init(const TLevelMapPtr&, const TNoiseMakerPtr&, const TCameraPtr&, const TRessourceManagerPtr&,
              const TObjectListPtr&) override {}
    void LoadSounds() override {}
    void LoadSprites() override {}
    void Update() override {}
    int GetImageIndex() override { return PicNum; }
};

class TAmmo : public TGoodie {
public:
    TAmmo() { ClassID = 30; }
};

class TLife : public TGoodie {
public:
    TLife() { ClassID = 39; }
};

class TKegOBrumol : public TLife {
public:
    TKegOBrumol() { ClassID = 31; }
};

class TBonus100 : public TGoodie {
public:
    TBonus100() { ClassID = 32; }
};

class TBonus200 : public TGoodie {
public:
    TBonus200() { ClassID = 33; }
};

class TBonus500 : public TGoodie {
public:
    TBonus500() { ClassID = 34; }
};

class TBonus1000 : public TGoodie {
public:
    TBonus1000() { ClassID = 35; }
};

class TBonus2000 : public TGoodie {
public:
    TBonus2000() { ClassID = 36; }
};

class TBonus5000 : public TGoodie {
public:
    TBonus5000() { ClassID = 37; }
};

class TKeyRed : public TGoodie {
public:
    TKeyRed() { ClassID = 50; }
};

class TKeyYellow : public TGoodie {
public:
    TKeyYellow() { ClassID = 51; }
};

class TKeyBlue : public TGoodie {
public:
    TKeyBlue() { ClassID = 52; }
};

class TKeyGreen : public TGoodie {
public:
    TKeyGreen() { ClassID = 53; }
};
