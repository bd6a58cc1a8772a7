// Times the map editor's PNG export of a 256 x 256 level (the largest level
// of a copy of the sample game repeated over it) against libpng writing the
// same pixels at level 9, side by side, in the editor's window.
// SDL_RENDER_DRIVER chooses the renderer. Prints
// "export renderer=R export_ms=X libpng_ms=Y compose_ms=Z": medians over the
// runs, Z the export's picture alone (without the PNG).
//
//   bench_export [--data DIR] [--runs R] [--size N]
#include "BenchScene.h"

#include "editors/MapEditor.h"
#include "platform/Dialogs.h"
#include "platform/Graphics.h"
#include "platform/Png.h"

namespace {

struct Options {
    bench::fs::path data = bench::DefaultData();
    int runs = 3;
    int size = 256;
};

bool ParseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--data") o.data = argv[i + 1];
        else if (a == "--runs") o.runs = std::max(1, std::atoi(argv[i + 1]));
        else if (a == "--size") o.size = std::max(5, std::atoi(argv[i + 1]));
        else return false;
    }
    return argc % 2 == 1;
}

int Run(const Options& o) {
    GameConsts = TGlobalConsts::Create();
    GameConsts->EDIT_PRELOADPICS = 0;
    const std::string source = bench::LargestLevel();
    if (source.empty() || bench::TiledLevel(source, o.size, o.size)->SaveLevel("Data/Levels/Export.map", 15) != 0) {
        std::fprintf(stderr, "bench_export: no level to export\n");
        return 1;
    }
    std::string answer = "Data/Levels/Export.map";
    platform::SetFileRequestHandler(
        [&](const std::string&, const std::string&, bool, const std::string&) { return answer; });
    platform::SetNotifyHandler(
        [](const std::string& text, bool) { std::fprintf(stderr, "bench_export: %s\n", text.c_str()); });
    std::shared_ptr<TMapEditor> editor = TMapEditor::Create();
    if (!editor->LoadLevel()) return 1;
    answer = "export.png";
    std::vector<double> exportMs, libpngMs, composeMs;
    for (int r = 0; r < o.runs; ++r) {
        exportMs.push_back(bench::TimeMs([&] { editor->SaveLevelPNG(); }));
        platform::PixelBuffer px;
        if (!platform::LoadPng("export.png", px)) {
            std::fprintf(stderr, "bench_export: no picture written\n");
            return 1;
        }
        libpngMs.push_back(bench::TimeMs([&] { platform::SavePng(px, "libpng.png", 9); }));
        composeMs.push_back(bench::TimeMs([&] { editor->LevelToPixmap(); }));
    }
    std::printf("export renderer=%s export_ms=%.1f libpng_ms=%.1f compose_ms=%.1f\n",
                platform::RendererName().c_str(), bench::Median(exportMs), bench::Median(libpngMs),
                bench::Median(composeMs));
    editor.reset();
    platform::SetFileRequestHandler(nullptr);
    platform::SetNotifyHandler(nullptr);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    return bench::Main<Options>(argc, argv, "bench_export", "[--data DIR] [--runs R] [--size N]",
                                ParseArgs, Run);
}
