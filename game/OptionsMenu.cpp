/*
 * Builds the four settings screens under one menu and hands control to the shared submenu loop.
 */
#include "game/OptionsMenu.h"

#include "game/AudioMenu.h"
#include "game/ControlsMenu.h"
#include "game/GraphicsMenu.h"
#include "game/LanguageMenu.h"

int TOptionsMenu::Init(TWristMenu* parent, const std::string& title) {
    TWristMenuScreen::Init(parent, title);
    const TLanguage& lang = Lang();
    SetMenuItems(lang.OptionsMenuItems);
    SubMenus = {std::make_shared<TGraphicsMenu>(), std::make_shared<TAudioMenu>(), std::make_shared<TControlsMenu>(),
                std::make_shared<TLanguageMenu>()};
    // Paired with SubMenus by index: a screen added there needs its title at the same place here,
    // or the loop reads past this array.
    const std::string titles[] = {lang.GraphicsMenuTitle, lang.AudioMenuTitle, lang.ControlsMenuTitle,
                                  lang.LanguageMenuTitle};
    for (size_t i = 0; i < SubMenus.size(); ++i) SubMenus[i]->Init(parent, titles[i]);
    return 0;
}

int TOptionsMenu::MenuLoop() {
    SubMenuLoop(SubMenus);
    return 0;
}
