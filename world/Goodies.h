#pragma once

#include "platform/Audio.h"
#include "world/PhysicsObject.h"

#include <string>

// The items: ammunition, extra lives, points and key gems. An item blinks
// where it was placed until the hero touches it; then PickUp shows the
// rising picture of its value, plays its sound and removes the item, and
// the hero applies the item's effect to the game state. Items do not move
// and keep the physics object's save-state record.
class TGoodie : public TPhysicsObject {
public:
    TGoodie();

    TNoiseMakerPtr Snd;
    TCameraPtr Cam;
    platform::Sound PickUpSound;

    // The sound on the bonus channel, at priority 0.
    virtual void PlaySnd(const platform::Sound& sound);
    // Rising picture of the item's value from its position, sound, removal.
    virtual void PickUp();

    // Keeps all five references.
    void Init(const TLevelMapPtr& map, const TNoiseMakerPtr& snd, const TCameraPtr& cam,
              const TRessourceManagerPtr& resman, const TObjectListPtr& list) override;
    // Each of the two frames for 30 frames in turn.
    void Update() override;
    int GetImageIndex() override { return PicNum; }
    void Free() override;

protected:
    // The strip in "Data/Graphics/Actors/": two cells of PicW x PicH.
    void LoadItemSprites(const std::string& file, int blockX, int blockY, int cellW = 16, int cellH = 16);
    // "Data/Sounds/" + name.
    void LoadItemSound(const std::string& name);
};

class TAmmo : public TGoodie {
public:
    TAmmo() { ClassID = 30; }
    void LoadSprites() override { LoadItemSprites("item_stunzor.png", 8, 16); }
    void LoadSounds() override { LoadItemSound("get_ammo"); }
};

// An extra life; its sound is never refused on the bonus channel.
class TLife : public TGoodie {
public:
    TLife() { ClassID = 39; }
    void LoadSprites() override { LoadItemSprites("item_lumo.png", 8, 16, PicW, PicH); }
    void LoadSounds() override { LoadItemSound("varn_getlife"); }
    // Priority 255.
    void PlaySnd(const platform::Sound& sound) override;
};

// The large extra life, 32 x 25.
class TKegOBrumol : public TLife {
public:
    TKegOBrumol();
    void LoadSprites() override { LoadItemSprites("item_keg_o_brumol.png", 16, 25, PicW, PicH); }
};

class TBonus100 : public TGoodie {
public:
    TBonus100() { ClassID = 32; }
    void LoadSprites() override { LoadItemSprites("item_tazzik_gum.png", 8, 16); }
    void LoadSounds() override { LoadItemSound("get_score"); }
};

class TBonus200 : public TGoodie {
public:
    TBonus200() { ClassID = 33; }
    void LoadSprites() override { LoadItemSprites("item_marshmallow.png", 8, 16); }
    void LoadSounds() override { LoadItemSound("get_score"); }
};

class TBonus500 : public TGoodie {
public:
    TBonus500() { ClassID = 34; }
    void LoadSprites() override { LoadItemSprites("item_chocolate_milk.png", 8, 16); }
    void LoadSounds() override { LoadItemSound("get_score"); }
};

class TBonus1000 : public TGoodie {
public:
    TBonus1000() { ClassID = 35; }
    void LoadSprites() override { LoadItemSprites("item_pimbar.png", 8, 16); }
    void LoadSounds() override { LoadItemSound("get_score"); }
};

class TBonus2000 : public TGoodie {
public:
    TBonus2000() { ClassID = 36; }
    void LoadSprites() override { LoadItemSprites("item_sugar_zoggles_cereal.png", 8, 16); }
    void LoadSounds() override { LoadItemSound("get_score"); }
};

class TBonus5000 : public TGoodie {
public:
    TBonus5000() { ClassID = 37; }
    void LoadSprites() override { LoadItemSprites("item_bag_o_sugar.png", 8, 16); }
    void LoadSounds() override { LoadItemSound("get_score"); }
};

class TKeyRed : public TGoodie {
public:
    TKeyRed() { ClassID = 50; }
    void LoadSprites() override { LoadItemSprites("item_gem_red.png", 8, 16); }
    void LoadSounds() override { LoadItemSound("get_gem"); }
};

class TKeyYellow : public TGoodie {
public:
    TKeyYellow() { ClassID = 51; }
    void LoadSprites() override { LoadItemSprites("item_gem_yellow.png", 8, 16); }
    void LoadSounds() override { LoadItemSound("get_gem"); }
};

class TKeyBlue : public TGoodie {
public:
    TKeyBlue() { ClassID = 52; }
    void LoadSprites() override { LoadItemSprites("item_gem_blue.png", 8, 16); }
    void LoadSounds() override { LoadItemSound("get_gem"); }
};

class TKeyGreen : public TGoodie {
public:
    TKeyGreen() { ClassID = 53; }
    void LoadSprites() override { LoadItemSprites("item_gem_green.png", 8, 16); }
    void LoadSounds() override { LoadItemSound("get_gem"); }
};
