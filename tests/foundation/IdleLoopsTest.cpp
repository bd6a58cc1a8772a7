// The widgets' and dialogs' loops over a screen that sits still: they keep
// the frame limit by sleeping and flip only when their picture changes.
#include "GuiTestUtil.h"
#include "IdleTestUtil.h"

#include "foundation/Dialogs.h"
#include "foundation/Widgets.h"
#include "platform/FileSystem.h"

#include <functional>
#include <string>

namespace {

constexpr int kEnter = 13, kEscape = 27;

} // namespace

class IdleLoopsTest : public GuiTest {};

TEST_F(IdleLoopsTest, EveryDialogSleepsThroughAnIdleSecond) {
    rend_->SetFrameLimit(TOOL_FRAME_LIMIT);
    ASSERT_TRUE(platform::CreateDirectory("tree"));
    // Gives the file chooser and the save form an entry to list; its extension passes the save
    // form's "map" filter.
    WriteFile("tree/a.map", "x");
    // The three widgets are built here, not inside the lambdas, which capture them by reference;
    // they stay alive until ExpectIdleLoops returns.
    auto edit = TEdit::Create(10, 10, 100, 10, 0, 0xFCFCFC, rend_);
    auto list = TListBox::Create(10, 30, 100, 50, rend_, 10);
    list->SetItems({"one", "two", "three"});
    auto combo = TComboBox::Create(10, 90, 100, 40, rend_, 10);
    combo->SetItems({"one", "two"});
    // Each entry pairs a call that runs its own loop with the key that ends it: Enter for the
    // message box, Escape for the rest.
    ExpectIdleLoops({
        {"choice menu", [&] { ChoiceMenu("Menu", {"New", "Quit"}, rend_); }, {kEscape}, 3},
        {"text field", [&] { edit->EditText(); }, {kEscape}, 3},
        {"list", [&] { list->Focus(); }, {kEscape}, 1},
        {"drop-down list", [&] { combo->Focus(); }, {kEscape}, 1},
        {"message box", [&] { ShowMessageBox("Note", "Nothing moves.", rend_); }, {kEnter}, 1},
        {"file chooser", [&] { OpenFileDialog("tree", rend_, 0); }, {kEscape}, 1},
        {"save form", [&] { SaveFileDialog("tree", "map", rend_); }, {kEscape}, 3},
    });
}
