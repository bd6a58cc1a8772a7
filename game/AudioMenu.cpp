/*
 * Shows both volumes from cached texts and steps them by key. Init fills the cache from the
 * settings, and MenuLoop passes Quieter or Louder to one lambda that updates the setting, the
 * player and the cache.
 */
#include "game/AudioMenu.h"

#include "foundation/KeyCodes.h"
#include "foundation/KeyRepeat.h"

#include <cstdio>

namespace {

constexpr int kValueColumn = 100;

std::string VolumeText(float volume) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%#.9g", static_cast<double>(volume));
    // The # flag keeps trailing zeros, so 1.0 still has four characters to take. The text is cut,
    // not rounded: 0.7f prints as 0.699999988 and shows 0.69.
    return std::string(buf).substr(0, 4);
}

float Quieter(float volume) {
    const float v = volume - AUDIO_VOLUME_STEP;
    // Repeated float steps can leave a tiny remainder instead of zero; this turns it into exact
    // silence.
    return v >= AUDIO_MIN_VOLUME ? v : 0.0f;
}

float Louder(float volume) {
    const float v = volume + AUDIO_VOLUME_STEP;
    return v <= AUDIO_MAX_VOLUME ? v : AUDIO_MAX_VOLUME;
}

} // namespace

int TAudioMenu::Init(TWristMenu* parent, const std::string& title) {
    TWristMenuScreen::Init(parent, title);
    ItemsX = 15;
    SetMenuItems(Lang().AudioMenuItems);
    SetVolumeTexts();
    return 0;
}

int TAudioMenu::SetVolumeTexts() {
    VolumeTexts = {VolumeText(Parent->Settings->SoundVol), VolumeText(Parent->Settings->MusicVol)};
    return 0;
}

int TAudioMenu::Draw(int grid) {
    DrawWithValues(VolumeTexts, kValueColumn, grid);
    return 0;
}

int TAudioMenu::MenuLoop() {
    TSettings& s = *Parent->Settings;
    // Item 0 is the sound volume, item 1 the music volume.
    auto change = [&](float (*step)(float)) {
        if (MenuPos == 0) {
            s.SoundVol = step(s.SoundVol);
            Parent->Snd->SetSndVol(s.SoundVol);
        } else if (MenuPos == 1) {
            s.MusicVol = step(s.MusicVol);
            Parent->Snd->SetMusVol(s.MusicVol);
        }
        // Draw reads only the cached texts, so without this the old number would stay on screen.
        SetVolumeTexts();
    };
    ScreenKeys keys;
    keys.extra = [&] {
        if (KeyRepeat(kKeyLeft, 20, 4)) change(Quieter);
        else if (KeyRepeat(kKeyRight, 20, 4)) change(Louder);
        else return false;
        return true;
    };
    keys.escape = [](int& result) {
        ClearKeys();
        result = 0;
        return true;
    };
    keys.clearKeysBeforeHelp = true;
    ScreenLoop(static_cast<int>(VolumeTexts.size()), keys);
    return 0;
}
