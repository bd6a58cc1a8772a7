/*
 * Puts the actor picture or sound folder in front of a bare name and fetches the result from the
 * resource manager; without a manager both functions return null.
 */
#include "world/ObjectResources.h"

#include "foundation/RessourceManager.h"

std::shared_ptr<platform::Image> ActorPicture(const TRessourceManagerPtr& resman, const std::string& file, int w, int h,
                                              int first, int count) {
    if (!resman) return nullptr;
    return resman->GetAnimImage("Data/Graphics/Actors/" + file, w, h, first, count);
}

platform::Sound ActorSound(const TRessourceManagerPtr& resman, const std::string& name) {
    if (!resman) return nullptr;
    return resman->GetSound("Data/Sounds/" + name, 0);
}
