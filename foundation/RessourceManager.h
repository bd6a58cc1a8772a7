#pragma once

#include "foundation/IniTables.h"
#include "platform/Audio.h"
#include "platform/Image.h"

#include <memory>
#include <set>
#include <string>

// Pictures and sounds by name, loaded on first request and shared by every
// later one, so that the many objects of one kind hold one picture and one
// sound. Nothing is ever freed. A missing picture ends the program inside the
// logged loader; a missing sound is logged and gives no sound.
class TRessourceManager {
public:
    // Key: the sound name as requested, without extension.
    TKeyValueList<const platform::SoundData> SoundList;
    // Key: the picture path as requested (letter case included), shared by
    // single pictures and strips: the first load of a path decides its cells.
    TKeyValueList<platform::Image> ImageList;
    // Sound names found in neither form: looked up (and logged) once per run.
    std::set<std::string> MissingSounds;

    static std::shared_ptr<TRessourceManager> Create();

    // flags: platform sound flags (kSoundLoop); the first successful request
    // of a name decides whether it loops. Null when neither name + ".wav" nor
    // name + ".ogg" loads.
    platform::Sound GetSound(const std::string& name, int flags);
    platform::ImagePtr GetImage(const std::string& url);
    // GetImage for a picture the program can go on without: Null (and the
    // failure in the log) when it cannot be loaded.
    platform::ImagePtr FindImage(const std::string& url);
    platform::ImagePtr GetAnimImage(const std::string& url, int cellWidth, int cellHeight, int firstCell,
                                    int cellCount);
    // Loads name + ".wav", else name + ".ogg", without looking at the cache.
    platform::Sound LoadSoundEx(const std::string& name, int flags);
};

using TRessourceManagerPtr = std::shared_ptr<TRessourceManager>;
