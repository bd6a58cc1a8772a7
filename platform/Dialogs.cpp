#include "platform/Dialogs.h"

#include "platform/System.h"

#include <SDL.h>

namespace platform {

namespace {
std::function<void(const std::string&, bool)>& Handler() {
    static std::function<void(const std::string&, bool)> handler;
    return handler;
}
} // namespace

void SetNotifyHandler(std::function<void(const std::string&, bool)> handler) { Handler() = std::move(handler); }

void Notify(const std::string& text, bool serious) {
    if (Handler()) {
        Handler()(text, serious);
        return;
    }
    PrintError(text);
    // Without a display this fails at once, and the line above has been shown.
    SDL_ShowSimpleMessageBox(serious ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION, AppTitle().c_str(), text.c_str(),
                             nullptr);
}

} // namespace platform
