/*
 * Builds, draws and runs a keyboard-driven form of ten rows, numbered from 0: three text fields,
 * five lists and two buttons. Init must run first, since it creates the widgets that Draw and
 * MenuLoop use without checking. MenuLoop moves MenuPos, hands control to the chosen field or list
 * on Enter, and returns when a button row is confirmed or Escape is hit. MenuPos ties the parts
 * together: it picks the marker in Draw, the widget in MenuLoop and the result at the end.
 */
#include "editors/PropertiesMenu.h"

#include "foundation/Dialogs.h"
#include "foundation/KeyCodes.h"
#include "foundation/KeyRepeat.h"
#include "platform/FileSystem.h"
#include "platform/Graphics.h"
#include "platform/Input.h"

namespace {

constexpr int kRows = 10;
constexpr int kRowOK = 8, kRowCancel = 9;
constexpr int kListRow = 10;  // height of a list row

// The lists show names without folder or extension, so whoever uses a chosen name has to add both
// again.
std::vector<std::string> BareNames(const std::string& dir, const std::vector<std::string>& filter) {
    std::vector<std::string> names;
    for (const std::string& file : ListDirectory(dir, filter, 1)) names.push_back(platform::BareName(file));
    return names;
}

// Positions are offsets from the window's X and Y. In the texts below, a literal is split where a
// hex digit follows an escape, because "\xDFe" would be read as one longer escape.
struct Label {
    const char* text;
    int x, y;
};

// Latin-1 texts: "Höhe", "Größe".
constexpr Label kLabels[] = {
    {"Level-Gr\xF6\xDF" "e (Minimalgr\xF6\xDF" "e = 24x19)", 10, 10},
    {"Breite:", 10, 25},
    {"H\xF6he:", 140, 25},
    {"Titel:", 10, 40},
    {"TileSet:", 10, 65},
    {"Hintergrund:", 10, 90},
    {"Hintergrund-Scrolling:", 10, 115},
    {"X-Dir:", 10, 125},
    {"Y-Dir:", 130, 125},
    {"Musik:", 10, 140},
};

// The row marker of rows 0 to 7.
constexpr int kMarkers[8][2] = {{3, 28}, {133, 28}, {3, 54}, {3, 79}, {3, 104}, {3, 128}, {123, 128}, {3, 154}};

float F(int v) { return static_cast<float>(v); }

} // namespace

// Unlike the two lists below, this one has no entry for "none", so a folder without tile sets
// gives an empty list.
std::vector<std::string> TPropertiesMenu::GetTilesetList() { return BareNames(PROPS_TILESET_FOLDER, {"til"}); }

std::vector<std::string> TPropertiesMenu::GetBackgroundList() {
    // The entry for "none" goes in first, so it has index 0 whatever the folder holds.
    std::vector<std::string> list = {PROPS_NO_BACKGROUND};
    for (std::string& name : BareNames(PROPS_BACKGROUND_FOLDER, {"png"})) list.push_back(std::move(name));
    return list;
}

std::vector<std::string> TPropertiesMenu::GetMusicList() {
    std::vector<std::string> list = {PROPS_NO_MUSIC};
    for (std::string& name : BareNames(PROPS_MUSIC_FOLDER, {})) list.push_back(std::move(name));
    return list;
}

// X, Y and Rend are set before the helpers below run, because these read them from the object. The
// widgets get absolute positions here, while Draw adds X and Y to labels and markers each time; a
// later change of X or Y would move only the latter.
void TPropertiesMenu::Init(TRendererPtr rend) {
    X = 10;
    Y = 22;
    Rend = std::move(rend);

    auto field = [this](int x, int y, int w, const std::string& text, int digitsOnly) {
        auto e = TEdit::Create(X + x, Y + y, w, 10, TextColor, BackColor, Rend);
        e->Text = text;
        e->Filter = digitsOnly;
        e->DrawBorder = 1;
        return e;
    };
    EditMapWidth = field(60, 25, 50, "64", 1);
    EditMapHeight = field(180, 25, 50, "64", 1);
    EditMapTitle = field(10, 50, 220, "", 0);

    auto list = [this](int x, int y, int w, int h, const std::vector<std::string>& items) {
        auto c = TComboBox::Create(X + x, Y + y, w, h, Rend, kListRow);
        c->SetItems(items);
        return c;
    };
    const std::vector<std::string> scrollModes = {"NONE", "NORMAL", "PARALLAX"};
    ComboMapTileSet = list(10, 75, 220, 40, GetTilesetList());
    ComboMapBackground = list(10, 100, 220, 40, GetBackgroundList());
    ComboMapBackgroundScrollX = list(50, 125, 60, 30, scrollModes);
    ComboMapBackgroundScrollY = list(170, 125, 60, 30, scrollModes);
    ComboMapMusic = list(10, 150, 220, 40, GetMusicList());

    ButtonOK = TButton::Create("OK", X + 10, Y + 180, 70, 16, Rend);
    ButtonCancel = TButton::Create("Abbrechen", X + 160, Y + 180, 70, 16, Rend);
}

void TPropertiesMenu::Draw() {
    platform::Cls();
    Rend->DrawTitledWindow("Level-Eigenschaften", F(X), F(Y), 240, 210);

    Rend->SetColorValue(TextColor);
    for (const Label& l : kLabels) Rend->DrawTxt(l.text, F(X + l.x), F(Y + l.y));

    // The button rows 8 and 9 have no marker and show their selection themselves. The test also
    // keeps the index inside kMarkers. Row 4, for example, puts its marker at (10 + 3, 22 + 104).
    if (MenuPos >= 0 && MenuPos < 8) {
        Rend->SetColor16(12);
        Rend->DrawRec(F(X + kMarkers[MenuPos][0]), F(Y + kMarkers[MenuPos][1]), 4, 4);
    }

    Rend->SetColorValue(0xFFFFFF);
    for (const auto& e : {EditMapWidth, EditMapHeight, EditMapTitle}) e->Draw(0);
    for (const auto& c : {ComboMapTileSet, ComboMapBackground, ComboMapBackgroundScrollX, ComboMapBackgroundScrollY,
                          ComboMapMusic})
        c->Draw(0);
    ButtonOK->Draw(MenuPos == kRowOK ? 1 : 0);
    ButtonCancel->Draw(MenuPos == kRowCancel ? 1 : 0);
}

// Handles at most one key action per pass. MenuPos is not reset on entry, so a dialog left with
// "OK" opens on that button the next time.
int TPropertiesMenu::MenuLoop() {
    const std::shared_ptr<TEdit> fields[3] = {EditMapWidth, EditMapHeight, EditMapTitle};
    const std::shared_ptr<TComboBox> lists[5] = {ComboMapTileSet, ComboMapBackground, ComboMapBackgroundScrollX,
                                                 ComboMapBackgroundScrollY, ComboMapMusic};
    // Only keys change the dialog: the frames between them are not drawn.
    bool draw = true;
    for (;;) {
        if (draw) Draw();
        bool acted = true;
        if (KeyRepeat(kKeyDown, 20, 4)) {
            MenuPos = (MenuPos + 1) % kRows;
        } else if (KeyRepeat(kKeyUp, 20, 4)) {
            // Adding kRows - 1 steps back without a negative remainder: row 0 becomes 9 % 10 = 9.
            MenuPos = (MenuPos + kRows - 1) % kRows;
        } else if (platform::KeyHit(kKeyEnter)) {
            if (MenuPos >= 0 && MenuPos <= 2) {
                fields[MenuPos]->EditText();
            } else if (MenuPos >= 3 && MenuPos <= 7) {
                // The array follows the row order, starting at row 3: row 5 is lists[2], the
                // horizontal scroll mode.
                lists[MenuPos - 3]->Focus();
            } else {
                // The keys are flushed so that the Enter which closed the dialog does not also act
                // in the caller.
                platform::FlushKeys();
                return MenuPos == kRowOK ? 1 : 0;
            }
        } else if (platform::KeyHit(kKeyEscape)) {
            ClearKeys();
            platform::FlushKeys();
            return 0;
        } else {
            acted = false;
        }
        Rend->Refresh(draw);
        // A key handled in this pass shows up in the next one, which is drawn again; after an idle
        // pass the old picture stays.
        draw = acted;
    }
}

void PropertiesMenuModuleInit() {
    static bool done = false;
    if (done) return;
    done = true;
    GuiModuleInit();
}
