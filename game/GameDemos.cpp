// Demos: recording the level loop's input into "demo.dmo", playing demo
// files back, and the high-score screen over its demo level.
//
// A demo file: the level path (string), the 15-byte game-state block at the
// start, then one input byte per updated frame up to the end of the file.
#include "game/Game.h"

#include "foundation/CloseRoute.h"
#include "foundation/GlobalConsts.h"
#include "foundation/KeyNames.h"
#include "foundation/KeyRepeat.h"
#include "foundation/Log.h"
#include "foundation/Widgets.h"
#include "platform/DrawState.h"
#include "platform/FileSystem.h"
#include "platform/Font.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/System.h"

#include <algorithm>

namespace {

constexpr const char* kDemoFile = "demo.dmo";
constexpr const char* kHighscoreDemo = "Data/Demos/highscore.dmo";
// How long the table stands without its demo: as long as the title picture.
constexpr int kPlainTableFrames = 601;


// Opens a demo file and reads its head into the game state; the stream
// stands at the first input byte. Null, without a word, when the file
// cannot be opened or its level cannot be played.
platform::StreamPtr OpenDemo(const std::string& url, TGame& game, std::string& level) {
    platform::StreamPtr s = platform::OpenStream(url);
    if (!s || !s->Good()) return nullptr;
    std::string failed;
    if (!ReadDemoLevel(*s, level) || !game.Gamestate || !game.ReadPlayableMap(level, failed)) return nullptr;
    ReadDemoState(*s, *game.Gamestate);
    return s;
}

} // namespace

bool ReadDemoLevel(platform::Stream& s, std::string& level) {
    level = s.ReadString();
    return GameLevelPath(level);
}

void ReadDemoState(platform::Stream& s, TGameState& state) {
    state.Init(2);
    state.ReadState(s);
}

std::array<int, 7> DecodeDemoInput(uint8_t b) {
    std::array<int, 7> bit{};
    for (int& v : bit) {
        v = b % 2;
        b = static_cast<uint8_t>(b / 2);
    }
    return bit;
}

void TGame::PlayDemoFrame(platform::Stream& s) {
    const std::array<int, 7> b = DecodeDemoInput(s.ReadByte());
    // The level loop's own order: computer-controlled actors that acted
    // before the collision pass and the camera would go out of step with
    // the recording.
    TickWorld({b[0], b[1], b[2], b[3], b[4], b[5], b[6]});
}

void TGame::FollowDemoRecording() {
    const bool fresh = Map && freshMap_.lock() == Map;
    freshMap_.reset();  // played from this frame on
    if (!RecordDemo) {
        demoRecording_.reset();
        demoMap_.reset();
        return;
    }
    if (demoRecording_ && demoMap_.lock() == Map) return;
    if (!fresh) {
        // Back on the world map: the recording ends and stays as it is.
        demoMap_.reset();
        return;
    }
    const std::string level = StoredLevelPath(CurrentLevel);
    if (!GameLevelPath(level)) {
        // No demo could play it back: nothing is recorded, and demo.dmo
        // keeps the last recording.
        demoRecording_.reset();
        demoMap_.reset();
        return;
    }
    demoRecording_ = std::make_unique<platform::BufferStream>();
    demoRecording_->WriteString(level);
    Gamestate->WriteState(*demoRecording_);
    demoMap_ = Map;
}

void TGame::RecordDemoInput(uint8_t input) {
    if (demoRecording_ && Map && demoMap_.lock() == Map) demoRecording_->WriteByte(static_cast<uint8_t>(input & 0x7F));
}

void TGame::WriteDemoRecording() {
    if (!demoRecording_) return;
    if (!platform::WriteFileAtomic(kDemoFile, demoRecording_->Bytes()))
        LogWriteLine(std::string("Demo konnte nicht gespeichert werden: ") + kDemoFile);
}

int TGame::DemoLevelLoop(const std::string& url) {
    const platform::DrawStateKeeper keep(platform::kKeepPaint);
    FreeGame();
    std::string level;
    platform::StreamPtr s = OpenDemo(url, *this, level);
    if (!s) return 0;
    if (!LoadLevel(level, 0, 1, 1, Gamestate->Skill) || !Player) {
        // No hero to play with.
        FreeGame();
        ForgetHits();
        return 0;
    }
    SnapCamera();
    DrawLevel(0);
    Rend->FadeIn(20);
    Snd->PlayMus();
    const float x = static_cast<float>(static_cast<int>((Rend->Width - (DemoPic ? DemoPic->Width() : 0)) / 2));
    const float y = 11;

    int result = 0;
    for (;;) {
        platform::Cls();
        PlayDemoFrame(*s);
        DrawLevel(0);
        if (DemoPic) Rend->DrawImg(DemoPic, x, y, 0);
        Rend->Refresh();
        if (GetHitKey()) {
            result = 1;
            break;
        }
        if (Player->IsDead() || s->Eof()) break;
    }
    s.reset();
    DrawLevel(0);
    Gamestate->Free();
    if (ActorList) ActorList->ForEach([](const TLevelObjectPtr& o) { o->Free(); });
    ActorList = nullptr;
    if (DemoPic) Rend->DrawImg(DemoPic, x, y, 0);
    Snd->StopAll();
    ForgetHits();
    FreeGame();
    if (result == 0) Rend->FadeOut(20);
    return result;
}

int TGame::HighscoreDemoLoop(int enterName) {
    const platform::DrawStateKeeper keep(platform::kKeepPaint);
    ForgetHits();
    int result = 0;
    const int32_t score = Gamestate ? Gamestate->Score : 0;
    FreeGame();
    std::string level;
    platform::StreamPtr s = OpenDemo(kHighscoreDemo, *this, level);
    // A game made with the tools need not have the demo: the table then
    // stands over a plain background, and a new high score is not lost.
    const bool demo = s && LoadLevel(level, 0, 1, 0, Gamestate->Skill) && Player;
    if (demo) {
        SnapCamera();
    } else {
        s.reset();
        FreeGame();
    }
    auto drawBehind = [&] {
        if (demo) {
            DrawParallaxBackground();
            DrawBackgroundLayer();
            DrawMainLayer();
        } else {
            const int colour = Rend->GetColorValue();
            Rend->SetColor16(GameConsts->HS_BACK_COLOR);
            Rend->DrawRec(0, 0, Rend->Width, Rend->Height);
            Rend->SetColorValue(colour);
        }
    };

    if (enterName && HighScores && HighScores->IsHighScore(score)) {
        const int row = HighScores->Insert("", score, 0);
        drawBehind();
        DrawHighScores();
        auto field = TEdit::Create(GameConsts->HS_NAMES_X, GameConsts->HS_NAMES_Y + GameConsts->TILE_HEIGHT * row,
                                   GameConsts->HS_NAMES_WIDTH, 10, Rend->PaletteColor(GameConsts->HS_TEXT_COLOR),
                                   Rend->PaletteColor(GameConsts->HS_BACK_COLOR), Rend);
        {
            // A quit meanwhile (the window closed, SIGTERM) first puts what
            // was typed so far into the row, then goes on as it would have.
            const TCloseRoute onQuit([&scores = *HighScores, &edit = *field, row] { scores.SetName(edit.Text, row); },
                                     TCloseRoute::PassOn);
            field->EditText();
        }
        HighScores->SetName(field->Text, row);
        // Saved at once: a game that ends any other way than through the
        // menu's quit keeps its high score.
        if (HighScores->SaveToFile() != 0) LogWriteLine("HighScores konnten nicht gespeichert werden");
    }
    Snd->PlayMus();

    for (int frame = 0;; ++frame) {
        if (GetHitKey()) {
            result = 1;
            break;
        }
        platform::Cls();
        if (demo) PlayDemoFrame(*s);
        drawBehind();
        DrawHighScores();
        if (demo) {
            DrawActors(0, 0);
            DrawForegroundLayer(0);
            DrawActors(1, 0);
            if (s->Eof() || Player->IsDead()) break;
        } else if (frame >= kPlainTableFrames) {
            break;
        }
        Rend->Refresh();
    }
    s.reset();
    Snd->StopAll();
    FreeGame();
    ForgetHits();
    if (result == 0) Rend->FadeOut(20);
    FreeGame();
    return result;
}

int TGame::DrawHighScores() {
    if (!HighScores) return 0;
    const TGlobalConsts& c = *GameConsts;
    const int colour = Rend->GetColorValue();
    Rend->SetColorValue(Rend->PaletteColor(c.HS_TEXT_COLOR));
    const int rows = std::min<int>(THighScoreList::MaxEntries, static_cast<int>(HighScores->Entries.size()));
    for (int i = 0; i < rows; ++i) {
        const THighScoreEntry& e = HighScores->Entries[static_cast<size_t>(i)];
        const float dy = static_cast<float>(c.TILE_HEIGHT * i);
        const std::string score = std::to_string(e.Score);
        // A name ends at its column, and a blank before its score where
        // game.ini lets the column reach that far: a long name never hides a
        // score. Scores that end left of the names are no bound.
        const int64_t scoreLeft = int64_t(c.HS_SCORES_X) - platform::TextWidth(score) - platform::TextWidth(" ");
        const int64_t room = c.HS_SCORES_X > c.HS_NAMES_X
                                 ? std::min<int64_t>(c.HS_NAMES_WIDTH, scoreLeft - c.HS_NAMES_X)
                                 : c.HS_NAMES_WIDTH;
        const size_t shown = room > 0 ? platform::CharsThatFit(e.Name, static_cast<int>(room)) : 0;
        Rend->DrawTxt(e.Name.substr(0, shown), static_cast<float>(c.HS_NAMES_X), c.HS_NAMES_Y + dy);
        Rend->DrawTxtRight(score, static_cast<float>(c.HS_SCORES_X), c.HS_SCORES_Y + dy);
    }
    Rend->SetColorValue(colour);
    return 0;
}
