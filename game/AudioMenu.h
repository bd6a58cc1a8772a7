#pragma once

#include "game/WristMenu.h"

// Sound and music volume, changed in steps with Left and Right and applied
// to the settings and the sound player at once.
class TAudioMenu : public TWristMenuScreen {
public:
    std::vector<std::string> VolumeTexts;  // sound, music: as shown beside the items

    int Init(TWristMenu* parent, const std::string& title) override;
    int Draw(int grid) override;
    // Returns 0.
    int MenuLoop() override;
    // The first four characters of each volume in "%#.9g" form (1.0: 1.00).
    virtual int SetVolumeTexts();
};

// Volumes step by AUDIO_VOLUME_STEP within 0 .. AUDIO_MAX_VOLUME; a step that
// ends below AUDIO_MIN_VOLUME gives silence. A volume from the settings file
// outside the range is kept and shown as it is; a step up from above the
// range gives AUDIO_MAX_VOLUME, a step down goes on from the value.
constexpr float AUDIO_VOLUME_STEP = 0.05f;
constexpr float AUDIO_MIN_VOLUME = 0.01f;
constexpr float AUDIO_MAX_VOLUME = TNoiseMaker::MaxVolume;
