/*
 * Reads the chosen parts of the global drawing state on construction and writes the same parts
 * back on destruction. Keepers nest by scope, the inner one restoring first.
 */
#include "platform/DrawState.h"

#include "platform/Image.h"

namespace platform {

DrawStateKeeper::DrawStateKeeper(unsigned kept) : kept_(kept) {
    if (Keeps(kKeepColor)) GetColor(r_, g_, b_);
    if (Keeps(kKeepAlpha)) alpha_ = GetAlpha();
    if (Keeps(kKeepBlend)) blend_ = GetBlend();
    if (Keeps(kKeepClip)) GetViewport(clipX_, clipY_, clipW_, clipH_);
    // Keeps asks for every bit of its argument, so only the full mask gets past here; that mask
    // also passed each single test above.
    if (!Keeps(kKeepAll)) return;
    grid_ = GetPixelGrid();
    GetScale(scaleX_, scaleY_);
    GetClsColor(clsR_, clsG_, clsB_);
    rotation_ = GetRotation();
    font_ = GetFont();
    imageFlags_ = AutoImageFlags();
}

DrawStateKeeper::~DrawStateKeeper() {
    // Must match the constructor's tests, or unread defaults would be written back.
    const bool all = Keeps(kKeepAll);
    if (all) {
        SetPixelGrid(grid_);
        SetScale(scaleX_, scaleY_);
    }
    if (Keeps(kKeepColor)) SetColor(r_, g_, b_);
    if (all) SetClsColor(clsR_, clsG_, clsB_);
    if (Keeps(kKeepClip)) SetViewport(clipX_, clipY_, clipW_, clipH_);
    if (Keeps(kKeepAlpha)) SetAlpha(alpha_);
    if (all) SetRotation(rotation_);
    if (Keeps(kKeepBlend)) SetBlend(blend_);
    if (all) {
        SetFont(font_);
        SetAutoImageFlags(imageFlags_);
    }
}

} // namespace platform
