#pragma once

#include <memory>
#include <string>

namespace platform {
class Image;
}

// The tile set's picture sheet as an image of cells x (tw x th) frames,
// counted left to right, then top to bottom; null when the platform cannot
// make it.
std::shared_ptr<platform::Image> LoadTilePicture(const std::string& path, int tw, int th, int cells);
