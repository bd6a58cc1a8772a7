#pragma once

// Drives the map editor headless: scripted keyboard and mouse input fed one
// step per tick, where a tick is the end of a frame (a flip: a frame of a
// modal loop, a redrawn pass of the edit loop, a progress step; or a frame
// of a modal loop that showed nothing new) or a sleep (an idle pass of the
// edit loop), over a clock that both advance. File requests and message
// boxes are answered and recorded by the fixture.

#include "GraphicsTestUtil.h"
#include "TestUtil.h"

#include "editors/MapEditor.h"
#include "foundation/GlobalConsts.h"
#include "foundation/KeyRepeat.h"
#include "platform/Dialogs.h"
#include "platform/Input.h"
#include "platform/System.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

constexpr int kEnter = 13, kEscape = 27, kUp = 38, kDown = 40, kLeft = 37, kRight = 39;
constexpr int kF2 = 113, kF3 = 114, kF4 = 115, kF5 = 116, kF9 = 120;
constexpr int kMouseLeft = 1, kMouseRight = 2;

class EditorScript {
public:
    // startMs: the clock's first value; msPerRead: how far each look at the
    // clock moves it on (the time the code between two looks takes).
    explicit EditorScript(uint32_t startMs = 0, uint32_t msPerRead = 0) : now_(startMs) {
        platform::ResetInput();
        ClearKeys();
        platform::SetClockSource([this, msPerRead] {
            ++clockReads;
            const uint32_t now = now_;
            now_ += msPerRead;
            return now;
        });
        platform::SetDelayFunction([this](uint32_t ms) {
            now_ += ms;
            ++sleeps;
            if (onSleep) onSleep();
            Tick();
        });
        // A flip takes a frame of a 60 Hz display, so the frame limit has
        // nothing left to wait for after it.
        platform::SetFlipHook([this](bool) {
            now_ += 17;
            ++flips;
            Tick();
        });
        // A frame that showed nothing new ends the same way, without a flip.
        platform::SetKeepPictureHook([this] {
            now_ += 17;
            ++kept;
            Tick();
        });
    }
    ~EditorScript() {
        RestoreFrameHooks();
    }
    EditorScript(const EditorScript&) = delete;
    EditorScript& operator=(const EditorScript&) = delete;

    // Down for one tick, up the next.
    EditorScript& Key(int code) {
        KeyDown(code);
        steps_.push_back({Kind::Release, [code] { platform::InjectKeyUp(code); }, nullptr});
        return *this;
    }
    EditorScript& Keys(int code, int times) {
        for (int i = 0; i < times; ++i) Key(code);
        return *this;
    }
    // Backspace, Tab, Enter and Escape also type their character, as the
    // window's keys do.
    EditorScript& KeyDown(int code) {
        return Input([code] {
            platform::InjectKeyDown(code);
            if (code == 8 || code == 9 || code == 13 || code == 27) platform::InjectChar(code);
        });
    }
    EditorScript& KeyUp(int code) { return Input([code] { platform::InjectKeyUp(code); }); }
    // Typed characters, one a tick.
    EditorScript& Type(const std::string& text) {
        for (unsigned char c : text) Input([c] { platform::InjectChar(c); });
        return *this;
    }
    EditorScript& Move(int x, int y) { return Input([x, y] { platform::InjectMouseMove(x, y); }); }
    EditorScript& Press(int button) { return Input([button] { platform::InjectMouseDown(button); }); }
    EditorScript& Release(int button) { return Input([button] { platform::InjectMouseUp(button); }); }
    EditorScript& Idle(int ticks) {
        for (int i = 0; i < ticks; ++i) Input([] {});
        return *this;
    }
    // The window's close button, through the platform's event pump.
    EditorScript& CloseWindow() {
        return Input([] {
            SDL_Event e{};
            e.type = SDL_QUIT;
            SDL_PushEvent(&e);
        });
    }
    // Runs at once, between ticks' input (checks, set-up).
    EditorScript& Do(std::function<void()> fn) {
        steps_.push_back({Kind::Do, std::move(fn), nullptr});
        return *this;
    }
    // Waits, tick by tick, until the condition holds.
    EditorScript& Until(std::function<bool()> condition) {
        steps_.push_back({Kind::Until, nullptr, std::move(condition)});
        return *this;
    }

    // Every step was taken (a key's last release aside).
    bool Done() const {
        return std::all_of(steps_.begin(), steps_.end(), [](const Step& st) { return st.kind == Kind::Release; });
    }
    bool RanDry() const { return dry_; }
    uint32_t Now() const { return now_; }
    int flips = 0, kept = 0, sleeps = 0, clockReads = 0;
    // Called at every sleep, before its tick's step.
    std::function<void()> onSleep;

private:
    enum class Kind { Input, Release, Do, Until };
    struct Step {
        Kind kind;
        std::function<void()> fn;
        std::function<bool()> condition;
        int waited = 0;
    };

    EditorScript& Input(std::function<void()> fn) {
        steps_.push_back({Kind::Input, std::move(fn), nullptr});
        return *this;
    }

    void Tick() {
        if (++ticks_ > 200000) {
            std::fprintf(stderr, "EditorScript: the editor never ended\n");
            std::abort();
        }
        while (!steps_.empty()) {
            Step& s = steps_.front();
            if (s.kind == Kind::Do) {
                auto fn = std::move(s.fn);
                steps_.pop_front();
                fn();
                continue;
            }
            if (s.kind == Kind::Until) {
                if (s.condition()) {
                    steps_.pop_front();
                    continue;
                }
                if (++s.waited > 5000) {
                    ADD_FAILURE() << "EditorScript: a condition never came true";
                    steps_.clear();
                    break;
                }
                return;
            }
            auto fn = std::move(s.fn);
            steps_.pop_front();
            fn();
            return;
        }
        if (++dryTicks_ > 5000) GiveUp();
    }
    // A loop that outlives its script: close the window and leave the quit
    // menu without saving, again and again, so the test fails instead of
    // hanging.
    void GiveUp() {
        if (!dry_) ADD_FAILURE() << "EditorScript: the script ran dry";
        dry_ = true;
        static const int keys[] = {0, kUp, kUp, kEnter};
        const int k = keys[(dryTicks_ / 2) % 4];
        if (dryTicks_ % 2 == 1) {
            if (k) platform::InjectKeyUp(k);
        } else if (k == 0) {
            SDL_Event e{};
            e.type = SDL_QUIT;
            SDL_PushEvent(&e);
        } else {
            platform::InjectKeyDown(k);
        }
    }

    std::deque<Step> steps_;
    uint32_t now_ = 0;
    int ticks_ = 0, dryTicks_ = 0;
    bool dry_ = false;
};

struct FileRequest {
    std::string title, filter;
    bool save;
    std::string dir;
};

// Each test runs in a fresh folder holding a copy of the sample game's Data
// as generated (not the one beside the program, which a user may edit),
// with pre-loading off (a test switches it on where it is the subject).
class EditorTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        std::filesystem::copy(QUORVANE_TEST_DATA, "Data",
                              std::filesystem::copy_options::recursive);
        // The start-ups first, as in the program: they build GameConsts once.
        MapEditorModuleInit();
        savedConsts_ = GameConsts;
        GameConsts = TGlobalConsts::Create();
        GameConsts->EDIT_PRELOADPICS = 0;
        platform::SetAppTitle("QUORVANE Map Editor v0.11");
        platform::SetNotifyHandler([this](const std::string& text, bool) { notes_.push_back(text); });
        platform::SetFileRequestHandler(
            [this](const std::string& title, const std::string& filter, bool save, const std::string& dir) {
                requests_.push_back({title, filter, save, dir});
                if (answers_.empty()) return std::string();
                std::string a = answers_.front();
                answers_.pop_front();
                return a;
            });
        platform::SetDateTimeSource([](bool time) { return std::string(time ? "12:34:56" : "05 Mar 2024"); });
        platform::ResetInput();
        ClearKeys();
    }
    void TearDown() override {
        ed_.reset();
        platform::SetNotifyHandler(nullptr);
        platform::SetFileRequestHandler(nullptr);
        platform::SetDateTimeSource(nullptr);
        platform::SetQuitHandler(nullptr);
        platform::ResetInput();
        platform::CloseGraphics();
        platform::SetAppTitle(platform::kDefaultAppTitle);
        GameConsts = savedConsts_;
        TempDirTest::TearDown();
    }

    TMapEditor& Start() {
        ed_ = TMapEditor::Create();
        return *ed_;
    }
    // A new level made through the dialog's OK button, then the edit
    // loop's start state.
    void NewLevel(int width, int height) {
        TPropertiesMenu& p = *ed_->PropertiesMenu;
        p.EditMapWidth->Text = std::to_string(width);
        p.EditMapHeight->Text = std::to_string(height);
        p.MenuPos = 8;
        EditorScript s;
        s.Key(kEnter);
        ASSERT_EQ(ed_->NewLevel(), 1);
        ed_->InitEditor();
    }

    // Window pixel of the middle of a map cell (scroll included), of a tile
    // or object selector cell.
    int MapX(int cx) const { return ed_->MapPosX + (cx - ed_->MapCamX) * 16 + 8; }
    int MapY(int cy) const { return ed_->MapPosY + (cy - ed_->MapCamY) * 16 + 8; }
    int ChipX(int n) const { return ed_->ChipPosX + (n % 18) * 16 + 8; }
    int ChipY(int n, int camY) const { return ed_->ChipPosY + (n / 18 - camY) * 16 + 8; }

    // One input pass with the pointer at (x, y).
    uint8_t PassAt(int x, int y) {
        platform::InjectMouseMove(x, y);
        return ed_->UpdateInput();
    }
    // A right click (press and release in one place): the cell becomes the selection.
    void RightClick(int x, int y) {
        platform::InjectMouseDown(kMouseRight);
        PassAt(x, y);
        platform::InjectMouseUp(kMouseRight);
        PassAt(x, y);
    }
    void RightDrag(int x1, int y1, int x2, int y2) {
        platform::InjectMouseDown(kMouseRight);
        PassAt(x1, y1);
        PassAt(x2, y2);
        platform::InjectMouseUp(kMouseRight);
        PassAt(x2, y2);
    }
    void LeftClick(int x, int y) {
        platform::InjectMouseDown(kMouseLeft);
        PassAt(x, y);
        platform::InjectMouseUp(kMouseLeft);
        PassAt(x, y);
    }
    // A key hit seen by one input pass.
    void HitKey(int code) {
        platform::InjectKeyDown(code);
        ed_->UpdateInput();
        platform::InjectKeyUp(code);
    }

    std::shared_ptr<TMapEditor> ed_;
    std::vector<std::string> notes_;
    std::deque<std::string> answers_;
    std::vector<FileRequest> requests_;

private:
    std::shared_ptr<TGlobalConsts> savedConsts_;
};
