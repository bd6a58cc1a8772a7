#include "platform/DrawState.h"

#include "platform/Image.h"

namespace platform {

DrawStateKeeper::DrawStateKeeper(KeptState kept) : kept_(kept) {
    GetColor(r_, g_, b_);
    alpha_ = GetAlpha();
    blend_ = GetBlend();
    if (kept_ != KeptState::All) return;
    GetPixelBlock(blockX_, blockY_);
    GetScale(scaleX_, scaleY_);
    GetClsColor(clsR_, clsG_, clsB_);
    GetViewport(clipX_, clipY_, clipW_, clipH_);
    rotation_ = GetRotation();
    font_ = GetFont();
    imageFlags_ = AutoImageFlags();
}

DrawStateKeeper::~DrawStateKeeper() {
    if (kept_ == KeptState::Paint) {
        SetColor(r_, g_, b_);
        SetAlpha(alpha_);
        SetBlend(blend_);
        return;
    }
    SetPixelBlock(blockX_, blockY_);
    SetScale(scaleX_, scaleY_);
    SetColor(r_, g_, b_);
    SetClsColor(clsR_, clsG_, clsB_);
    SetViewport(clipX_, clipY_, clipW_, clipH_);
    SetAlpha(alpha_);
    SetRotation(rotation_);
    SetBlend(blend_);
    SetFont(font_);
    SetAutoImageFlags(imageFlags_);
}

} // namespace platform
