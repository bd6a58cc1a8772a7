/*
 * Drives the main menu and the skill choice, and runs the level loop behind them. Enter on an item
 * opens a sub-screen, starts, resumes or ends a game, or asks to quit. Whether a level is loaded,
 * seen from Game->Map, decides which items are enabled and what the back item does, so SetItems
 * runs again after play and after a game ends. A new game takes its skill from TSkillMenu and its
 * level from a path or the file dialog before PlayGame runs it.
 */
#include "game/MainMenu.h"

#include "foundation/Dialogs.h"
#include "foundation/GlobalConsts.h"
#include "foundation/KeyRepeat.h"
#include "foundation/Log.h"
#include "game/HelpMenu.h"
#include "game/LoadSaveMenus.h"
#include "game/MiniGames.h"
#include "game/OptionsMenu.h"
#include "platform/FileSystem.h"
#include "platform/Input.h"

namespace {

constexpr int kItemNewGame = 0, kItemLoad = 1, kItemSave = 2, kItemConfigure = 3, kItemBack = 4, kItemEndGame = 5,
              kItemMiniGames = 6, kItemQuit = 7;
constexpr size_t kMainItems = 8;
// Indexes into SubMenus, so they must follow the order of the list built in Init.
constexpr int kSubMiniGames = 0, kSubOptions = 1, kSubLoad = 2, kSubSave = 3, kSubSkill = 4;
constexpr float kFadeFrames = 20;

} // namespace

int TMainMenu::Init(TWristMenu* parent, const std::string& title) {
    TWristMenuScreen::Init(parent, title);
    Game = TGame::Create(parent->Settings, parent->Rend, parent->ResMan, parent->Snd);
    IsQuitting = 1;
    SetItems();
    const TLanguage& lang = Lang();
    auto skill = std::make_shared<TSkillMenu>();
    SubMenus = {std::make_shared<TMiniGamesMenu>(), std::make_shared<TOptionsMenu>(),
                std::make_shared<TLoadGameMenu>(), std::make_shared<TSaveGameMenu>(), skill};
    // Matched to SubMenus by index: a screen added there needs a title at the same place, or the
    // loop below reads past this array.
    const std::string titles[] = {lang.MinigamesMenuTitle, lang.OptionsMenuTitle, lang.LoadMenuTitle,
                                  lang.SaveMenuTitle, lang.NewgameMenuTitle};
    for (size_t i = 0; i < SubMenus.size(); ++i) SubMenus[i]->Init(parent, titles[i]);
    // Without this the skill screen would not ask before a running game is given up, since it
    // tests Game first.
    skill->Game = Game;
    return 0;
}

int TMainMenu::SetItems() {
    const std::vector<std::string>& texts = Lang().MainMenuItems;
    // A short language list is filled up with empty items: six texts give six items and two
    // blanks.
    MenuItems.assign(texts.begin(), texts.begin() + static_cast<long>(std::min(kMainItems, texts.size())));
    MenuItems.resize(kMainItems);
    // The ninth text, index 8, replaces item 4 while a level is loaded; without one the usual text
    // stays.
    if (Game->Map && texts.size() > kMainItems) MenuItems[kItemBack] = texts[kMainItems];
    if (MenuStates.size() != MenuItems.size()) MenuStates.assign(MenuItems.size(), MENU_ITEM_NORMAL);
    const uint8_t state = Game->Map ? MENU_ITEM_NORMAL : MENU_ITEM_DISABLED;
    MenuStates[kItemSave] = state;
    MenuStates[kItemEndGame] = state;
    return 0;
}

int TMainMenu::AskQuit() {
    const TLanguage& lang = Lang();
    return AskKey(lang.MainMenuAskQuit, {lang.MainMenuKeyQuit, UpperMenuText(lang.MenuEscBack)}) == lang.YesKey
               ? 1
               : 0;
}

void TMainMenu::EndGame() {
    // Freed before SetItems, which reads Game->Map to grey out save and end game.
    Game->FreeLevel(0);
    Game->HighscoreDemoLoop(1);  // the table, with name entry when the score qualifies
    SetItems();
    Game->FreeGame();
}

void TMainMenu::NewGame() {
    const int skill = SubMenus[kSubSkill]->MenuLoop();
    if (skill == 0) return;
    std::string path = NamedWorldMapPath();
    if (path.empty() || platform::GetFileType(platform::ResolvePath(path)) != platform::FileType::File)
        path = OpenFileDialog(LEVEL_FOLDER, Rend, 1, LEVEL_FOLDER);  // saves and demos name only its levels
    if (path.empty()) return;
    // The running game is kept up to this point, so leaving the skill list or the file dialog
    // loses nothing.
    Game->FreeGame();
    Game->RecordDemo = 1;
    if (Game->LoadLevel(path, 1, 0, 1, static_cast<uint8_t>(skill))) {
        PlayGame();
    } else if (Game->Map) {
        // A level without a hero stays loaded: the loop must never run it.
        Game->FreeLevel(0);
        Game->FreeGame();
    }
    Game->RecordDemo = 0;
}

int TMainMenu::PlayGame() {
    Rend->FadeOut(kFadeFrames);
    int first = 1, result = 0;
    do {
        // first is 1 for the opening pass only; after the help screen the loop is entered again
        // with 0.
        result = Game->LevelLoop(first);
        first = 0;
        if (result == TGame::LOOP_HELP) {
            Parent->HelpMenu->MenuLoop();
        } else if (result == TGame::LOOP_WON) {
            const std::string text = "Data/Text/" + GameConsts->TF_VICTORY + ".txt";
            if (AcceptDataName(GameConsts->TF_VICTORY, text)) Parent->HelpMenu->ShowTextFile(text);
            EndGame();
        } else if (result == TGame::LOOP_GAMEOVER) {
            EndGame();
        }
    } while (result == TGame::LOOP_HELP);
    // Needed even when EndGame has not run: the level may still be loaded, and save and end game
    // must then be enabled before the menu is drawn.
    SetItems();
    Draw(0);
    Rend->FadeIn(kFadeFrames);
    return 0;
}

int TMainMenu::MenuLoop() {
    ScreenKeys keys;
    // Returning false keeps the menu open; true leaves it with result, which DemoLoop takes as
    // quit when non-zero.
    keys.enter = [this](int& result) {
        const bool loaded = Game->Map != nullptr;
        switch (MenuPos) {
        case kItemNewGame: NewGame(); break;
        case kItemLoad: SubMenus[kSubLoad]->MenuLoop(); break;
        case kItemSave:
            if (loaded) SubMenus[kSubSave]->MenuLoop();
            break;
        case kItemConfigure: SubMenus[kSubOptions]->MenuLoop(); break;
        case kItemBack:
            if (loaded) {
                PlayGame();
                break;
            }
            // Drops waiting keys, as one left over could end the next attract step at once.
            ForgetHits();
            result = 0;
            return true;
        case kItemEndGame:
            if (loaded) EndGame();
            break;
        case kItemMiniGames: SubMenus[kSubMiniGames]->MenuLoop(); break;
        case kItemQuit:
            if (AskQuit() == 1) {
                Draw(0);
                Rend->FadeOut(kFadeFrames);
                ForgetHits(true);
                result = 1;
                return true;
            }
            break;
        default: break;
        }
        return false;
    };
    keys.escape = [this](int& result) {
        if (AskQuit() != 1) return false;
        ForgetHits(true);
        result = 1;
        return true;
    };
    keys.clearKeysBeforeHelp = true;
    return ScreenLoop(static_cast<int>(MenuItems.size()), keys);
}

int TSkillMenu::Init(TWristMenu* parent, const std::string& title) {
    TWristMenuScreen::Init(parent, title);
    SetMenuItems(Lang().NewgameMenuItems);
    ItemsX = 21;
    return 0;
}

int TSkillMenu::AskRestart() {
    const TLanguage& lang = Lang();
    return AskKey(lang.NewgameIngame, {lang.NewgameAccept, UpperMenuText(lang.MenuEscAbort)}) == lang.YesKey ? 1 : 0;
}

int TSkillMenu::MenuLoop() {
    // Looked up by item place: the third item gives 4, not 3, since skills are bits.
    static constexpr int kSkills[] = {SKILL_EASY, SKILL_NORMAL, SKILL_HARD};
    ScreenKeys keys;
    keys.enter = [this](int& result) {
        // The language sets how many items there are, so a fourth one must not index past the
        // three skills.
        if (MenuPos < 0 || MenuPos > 2) return false;
        if (Game && Game->IsInGame() && AskRestart() != 1) return false;
        result = kSkills[MenuPos];
        return true;
    };
    const int result = ScreenLoop(static_cast<int>(MenuItems.size()), keys);
    ForgetHits();
    return result;
}
