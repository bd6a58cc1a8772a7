// Text pages with their picture references, read as the help menu and the
// text viewer read them (a view without a screen only logs what is wrong).
#include "FuzzCheck.h"

#include "foundation/GlobalConsts.h"
#include "foundation/RessourceManager.h"
#include "game/TextView.h"
#include "platform/FileSystem.h"
#include "platform/Stream.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

std::string g_dir;
std::string g_page;

// The folder goes with the run; every worker of a parallel run has its own.
void RemovePageFolder() {
    ::unlink(g_page.c_str());
    ::rmdir(g_dir.c_str());
}

} // namespace

FUZZ_INIT({
    GameConsts = TGlobalConsts::CreateFrom("no-such-game.ini");
    // A folder of its own: the page is written there for each run (the
    // current folder stays, libFuzzer's paths are relative to it). It goes
    // at exit; a run that ends on a finding leaves it under TMPDIR, which
    // scripts/fuzz.sh points at a folder of its own that it empties.
    const char* tmp = std::getenv("TMPDIR");
    std::string dir = std::string(tmp && *tmp ? tmp : "/tmp") + "/quorvane-fuzz-textpage-XXXXXX";
    if (::mkdtemp(dir.data())) {
        g_dir = dir;
        g_page = g_dir + "/page.txt";
        std::atexit(RemovePageFolder);
    }
})

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (g_page.empty()) return 0;
    FILE* f = std::fopen(g_page.c_str(), "wb");
    if (!f) return 0;
    const bool written = std::fwrite(data, 1, size, f) == size;
    if (std::fclose(f) != 0 || !written) return 0;
    TTextView view;
    view.ResMan = TRessourceManager::Create();
    view.ImageDir = "Data/Graphics/Help/";
    if (view.LoadFile(g_page)) {
        FUZZ_CHECK(view.MaxPage == static_cast<int>(view.Pages.size()) - 1);
        FUZZ_CHECK(view.Pages.size() <= static_cast<size_t>(TXV_MAX_PAGES));
        for (const TTextViewPage& p : view.Pages) {
            for (const TTextViewText& l : p.Lines) FUZZ_CHECK(l.Text.size() <= TXV_MAX_LINE_LENGTH);
            // Positions the renderer can place.
            for (const TTextViewImage& i : p.Images)
                FUZZ_CHECK(std::abs(i.X) <= TXV_MAX_IMAGE_POS && std::abs(i.Y) <= TXV_MAX_IMAGE_POS);
        }
    }
    return 0;
}
