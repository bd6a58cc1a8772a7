/*
 * Serves pictures and sounds by looking in a list first, loading on a miss and storing the result
 * only when the load succeeded. Pictures share one list whichever method asked for them. A failed
 * sound name is remembered as well, while a failed picture is not.
 */
#include "foundation/RessourceManager.h"

#include "foundation/Log.h"

std::shared_ptr<TRessourceManager> TRessourceManager::Create() { return std::make_shared<TRessourceManager>(); }

platform::Sound TRessourceManager::GetSound(const std::string& name, int flags) {
    if (platform::Sound cached = SoundList.GetItem(name)) return cached;
    // A sound that is missing stays missing for the run; trying both files
    // again at every request would only repeat the two log lines.
    if (MissingSounds.count(name)) return nullptr;
    platform::Sound sound = LoadSoundEx(name, flags);
    if (sound)
        SoundList.AddItem(name, sound);
    else
        MissingSounds.insert(name);
    return sound;
}

platform::ImagePtr TRessourceManager::GetImage(const std::string& url) {
    if (platform::ImagePtr cached = ImageList.GetItem(url)) return cached;
    // Notify and stop: the program cannot draw without its pictures.
    platform::ImagePtr image = LoadImageLogged(url, 0, 1, 1);
    if (image) ImageList.AddItem(url, image);
    return image;
}

platform::ImagePtr TRessourceManager::FindImage(const std::string& url) {
    if (platform::ImagePtr cached = ImageList.GetItem(url)) return cached;
    // With nothing stored on failure, the next request for the same path tries the file again.
    platform::ImagePtr image = LoadImageLogged(url, 0, 0, 0);
    if (image) ImageList.AddItem(url, image);
    return image;
}

platform::ImagePtr TRessourceManager::GetAnimImage(const std::string& url, int cellWidth, int cellHeight,
                                                   int firstCell, int cellCount) {
    if (platform::ImagePtr cached = ImageList.GetItem(url)) return cached;
    platform::ImagePtr image = LoadAnimImageLogged(url, cellWidth, cellHeight, firstCell, cellCount, -1, 1, 1);
    if (image) ImageList.AddItem(url, image);
    return image;
}

platform::Sound TRessourceManager::LoadSoundEx(const std::string& name, int flags) {
    // The first form that yields a sound wins: "jump" tries "jump.wav" and turns to "jump.ogg"
    // only when that gave null. The flags go to whichever form is built.
    for (const char* ext : {".wav", ".ogg"})
        if (platform::Sound sound = platform::MakeSound(LoadAudioLogged(name + ext, 0, 0), flags)) return sound;
    return nullptr;
}
