#include "world/TilePicture.h"

// Stand-in until the platform's images exist: the sheet's pixels have been
// checked by the caller, the picture itself is not kept yet.
std::shared_ptr<platform::Image> LoadTilePicture(const std::string&, int, int, int) { return nullptr; }
