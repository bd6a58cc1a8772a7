#pragma once

#include "game/Game.h"
#include "game/WristMenu.h"

#include <memory>
#include <vector>

// Skill values of a new game: bits, tested by the map items' skill masks.
constexpr uint8_t SKILL_EASY = 1;
constexpr uint8_t SKILL_NORMAL = 2;
constexpr uint8_t SKILL_HARD = 4;

// The root screen of the wrist computer and the owner of the one game object.
class TMainMenu : public TWristMenuScreen {
public:
    // 0 mini-games, 1 options, 2 load, 3 save, 4 skill.
    std::vector<std::shared_ptr<TWristMenuScreen>> SubMenus;
    std::shared_ptr<TGame> Game;

    int Init(TWristMenu* parent, const std::string& title) override;
    // 1 when quitting was confirmed, 0 to go back to the attract sequence.
    int MenuLoop() override;
    // The eight items; save game and end game only while a level is loaded.
    virtual int SetItems();
    // 1 when the user answers the quit question with the yes key.
    virtual int AskQuit();
    // Runs the level loop until the game ends or the user goes back to the
    // menu, then brings the menu back.
    virtual int PlayGame();

private:
    void NewGame();
    // After game over, game won and end game.
    void EndGame();
};

// The skill of a new game; while a game runs, asks first to give it up.
class TSkillMenu : public TWristMenuScreen {
public:
    std::shared_ptr<TGame> Game;

    int Init(TWristMenu* parent, const std::string& title) override;
    // SKILL_EASY, SKILL_NORMAL or SKILL_HARD; 0 when left with Escape.
    int MenuLoop() override;
    virtual int AskRestart();
};
