#pragma once

#include "platform/Audio.h"
#include "world/LevelObject.h"

#include <memory>
#include <string>

// The pictures and sounds of level objects, through the object's resource
// manager (which caches them). An object without a resource manager (one
// that only its logic needs, as in tests) gets no picture and no sound.

// "Data/Graphics/Actors/" + file, cut into count cells of w x h from first.
std::shared_ptr<platform::Image> ActorPicture(const TRessourceManagerPtr& resman, const std::string& file, int w, int h,
                                              int first, int count);
// "Data/Sounds/" + name (".wav", else ".ogg"), played once; null when missing.
platform::Sound ActorSound(const TRessourceManagerPtr& resman, const std::string& name);
