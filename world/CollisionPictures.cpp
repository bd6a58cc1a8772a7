/*
 * Cuts the embedded sheet into frames and zeroes their white pixels, ignoring the top byte in the
 * comparison; a failed load is returned as null.
 */
#include "world/CollisionPictures.h"

#include "platform/PixelBuffer.h"
#include "world/CollisionShapes.h"

platform::ImagePtr LoadCollisionPictures() {
    platform::ImagePtr pic = platform::LoadAnimImage(COLLISION_PICTURES, 16, 16, 0, COLLISION_SHAPES, -1);
    if (!pic) return pic;
    for (int f = 0; f < pic->Frames(); ++f) {
        platform::PixelBuffer& px = pic->EditFrame(f);
        for (int y = 0; y < px.Height(); ++y)
            for (int x = 0; x < px.Width(); ++x)
                if ((px.GetPixel(x, y) & 0xFFFFFF) == 0xFFFFFF) px.SetPixel(x, y, 0);
        // Called once per frame, after its last pixel edit.
        pic->PixelsChanged(f);
    }
    return pic;
}
