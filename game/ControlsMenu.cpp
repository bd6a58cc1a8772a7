/*
 * Lists the bound keys and rebinds one at a time. CONTROLS_BINDINGS ties each row to a settings
 * field. SetKeyTexts turns those fields into the names Draw shows, so it has to run again after a
 * binding changes.
 */
#include "game/ControlsMenu.h"

#include "foundation/KeyCodes.h"

namespace {

constexpr int kValueColumn = 80;

} // namespace

int TControlsMenu::Init(TWristMenu* parent, const std::string& title) {
    TWristMenuScreen::Init(parent, title);
    ItemsX = 15;
    SetMenuItems(Lang().ControlsMenuItems);
    SetKeyTexts();
    return 0;
}

int TControlsMenu::SetKeyTexts() {
    const std::vector<std::string>& names = Lang().KeyNames;
    KeyTexts.clear();
    for (auto binding : CONTROLS_BINDINGS) {
        const int32_t code = (*Parent->Settings).*binding;
        // A code the name table does not hold (a hand-edited settings file)
        // is named like the table's unnamed keys.
        const bool named = code >= 0 && static_cast<size_t>(code) < names.size();
        KeyTexts.push_back(named ? names[static_cast<size_t>(code)] : "KEY_" + std::to_string(code));
    }
    return 0;
}

int TControlsMenu::Draw(int grid) {
    DrawWithValues(KeyTexts, kValueColumn, grid);
    return 0;
}

int TControlsMenu::NewKey(const std::string& name) {
    const TLanguage& lang = Lang();
    // The name goes in before the upper-casing, so it is converted along with the sentence.
    return AskKey(UpperMenuText(ReplaceAll(lang.ControlsMenuNewKey, "%1", name)), {UpperMenuText(lang.MenuEscAbort)});
}

int TControlsMenu::MenuLoop() {
    ScreenKeys keys;
    keys.enter = [this](int&) {
        // MenuPos indexes both the binding table and the item texts, which come from the language
        // data, so it is checked against both sizes.
        if (MenuPos < 0 || MenuPos >= CONTROLS_COUNT || MenuPos >= static_cast<int>(MenuItems.size())) return false;
        const int k = NewKey(MenuItems[static_cast<size_t>(MenuPos)]);
        // Escape keeps the old binding, so it can't itself be bound here.
        if (k != kKeyEscape) {
            (*Parent->Settings).*CONTROLS_BINDINGS[MenuPos] = k;
            SetKeyTexts();
        }
        return false;
    };
    ScreenLoop(static_cast<int>(KeyTexts.size()), keys);
    return 0;
}
