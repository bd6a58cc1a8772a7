/*
 * Keeps a stack of window-close handlers, linked from newest to oldest through g_newest. The
 * newest route owns the platform's quit handler, and each one saves the handler it displaced, so a
 * close can be passed down the chain.
 */
#include "foundation/CloseRoute.h"

#include "foundation/KeyCodes.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/System.h"

namespace {

TCloseRoute* g_newest = nullptr;

} // namespace

TCloseRoute::TCloseRoute(std::function<void()> onClose, After after)
    : onClose_(std::move(onClose)), after_(after), previous_(platform::GetQuitHandler()), older_(g_newest) {
    g_newest = this;
    platform::SetQuitHandler([this] { Close(); });
}

TCloseRoute::~TCloseRoute() {
    if (g_newest == this) {
        g_newest = older_;
        platform::SetQuitHandler(previous_);
        return;
    }
    // Ended out of order: the next newer route saved a handler that calls this one, so it inherits
    // this route's saved handler and link instead.
    for (TCloseRoute* newer = g_newest; newer; newer = newer->older_) {
        if (newer->older_ != this) continue;
        newer->older_ = older_;
        newer->previous_ = previous_;
        return;
    }
}

void TCloseRoute::Close() const {
    // Copies: what they do may end this route.
    const std::function<void()> onClose = onClose_, previous = previous_;
    const After after = after_;
    // From here only the local copies are used, since onClose may destroy this object. With PassOn
    // and no earlier handler, the program exits with code 0.
    onClose();
    if (after != PassOn) return;
    if (previous) previous();
    else platform::Exit(0);
}

void PressEscape(bool typed) {
    // Releasing first makes the press go from up to down even while Escape is held.
    platform::InjectKeyUp(kKeyEscape);
    platform::InjectKeyDown(kKeyEscape);
    platform::InjectKeyUp(kKeyEscape);
    if (typed) platform::InjectChar(kKeyEscape);
}
