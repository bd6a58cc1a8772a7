/*
 * Lists the language files behind a built-in entry, marks the one in the settings and loads the
 * one chosen with Enter. Each visit rebuilds the list before marking, since the marks are sized
 * and matched by it.
 */
#include "game/LanguageMenu.h"

#include "foundation/Dialogs.h"
#include "foundation/IniParser.h"
#include "platform/FileSystem.h"

#include <algorithm>

int TLanguageMenu::GetLanguages() {
    std::vector<std::string> files = ListDirectory(LANGUAGE_FOLDER, {"ini"}, 1);
    if (files.size() > LANGUAGE_MAX_FILES) files.resize(LANGUAGE_MAX_FILES);
    // The built-in entry is always index 0, so the list is never empty and MenuLoop's clamp has a
    // valid range.
    MenuItems = {LANGUAGE_BUILT_IN};
    for (const std::string& f : files) MenuItems.push_back(platform::BareName(f));
    return 0;
}

int TLanguageMenu::MarkLanguage() {
    MenuStates.assign(MenuItems.size(), MENU_ITEM_UNMARKED);
    const std::string current = LowerAscii(Parent->Settings->LanguageFile);
    // Stays 0, the built-in entry, when no name matches, as when the chosen file is gone.
    int marked = 0;
    for (size_t i = 0; i < MenuItems.size(); ++i)
        if (LowerAscii(MenuItems[i]) == current) marked = static_cast<int>(i);
    if (!MenuStates.empty()) MenuStates[static_cast<size_t>(marked)] = MENU_ITEM_NORMAL;
    return 0;
}

int TLanguageMenu::MenuLoop() {
    GetLanguages();
    MarkLanguage();
    // Files may have gone since the last visit: the cursor stays on the list.
    MenuPos = std::clamp(MenuPos, 0, static_cast<int>(MenuItems.size()) - 1);
    ScreenKeys keys;
    keys.enter = [this](int&) {
        TSettings& s = *Parent->Settings;
        s.LanguageFile = MenuPos == 0 ? "" : MenuItems[static_cast<size_t>(MenuPos)];
        s.LoadLanguage(s.LanguageFile);
        MarkLanguage();
        AskKey(Lang().LanguageMenuRestart, {});
        return false;
    };
    ScreenLoop(static_cast<int>(MenuItems.size()), keys);
    return 0;
}
