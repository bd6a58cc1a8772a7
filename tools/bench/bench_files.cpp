// Times the readers and writers of the game's own files against moving the
// same bytes, side by side, on SDL's dummy drivers: a 1000 x 200 level (the
// largest level of a copy of the sample game repeated over it) loaded and
// saved, and an INI file of 200,000 keys read. Prints medians over the runs:
//   "level cells=1000x200 load_ms=A read_ms=B save_ms=C write_ms=D"
//   "ini keys=200000 load_ms=A read_ms=B"
// A reader that takes longer than the time limit is run once.
//
//   bench_files [--data DIR] [--runs R] [--keys K] [--limit-s S]
#include "BenchScene.h"

#include "foundation/IniParser.h"
#include "platform/Stream.h"

namespace {

struct Options {
    bench::fs::path data = bench::DefaultData();
    int runs = 5;
    int keys = 200000;
    double limitS = 20;
};

bool ParseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--data") o.data = argv[i + 1];
        else if (a == "--runs") o.runs = std::max(1, std::atoi(argv[i + 1]));
        else if (a == "--keys") o.keys = std::max(1, std::atoi(argv[i + 1]));
        else if (a == "--limit-s") o.limitS = std::atof(argv[i + 1]);
        else return false;
    }
    return argc % 2 == 1;
}

// Runs each measure in turn, the runs interleaved, until the runs are done
// or a measure went past the limit.
std::vector<double> Interleaved(const Options& o, const std::vector<std::function<void()>>& measures) {
    std::vector<std::vector<double>> ms(measures.size());
    for (int r = 0; r < o.runs; ++r) {
        bool over = false;
        for (size_t i = 0; i < measures.size(); ++i) {
            ms[i].push_back(bench::TimeMs(measures[i]));
            over = over || ms[i].back() > o.limitS * 1000;
        }
        if (over) break;
    }
    std::vector<double> medians;
    for (const auto& m : ms) medians.push_back(bench::Median(m));
    return medians;
}

int Run(const Options& o) {
    GameConsts = TGlobalConsts::Create();
    const std::string source = bench::LargestLevel();
    if (source.empty()) {
        std::fprintf(stderr, "bench_files: no level\n");
        return 1;
    }
    auto level = bench::TiledLevel(source, 1000, 200);
    const std::string bytes = level->WriteLevelFile(15);
    std::string read;
    if (!platform::WriteFileAtomic("level.map", bytes)) return 1;
    const auto m = Interleaved(
        o, {[&] { TLevel().LoadLevel("level.map", 0); }, [&] { platform::ReadWholeFile("level.map", read); },
            [&] { level->SaveLevel("level.map", 15); }, [&] { platform::WriteFileAtomic("level.map", bytes); }});
    std::printf("level cells=1000x200 load_ms=%.2f read_ms=%.2f save_ms=%.2f write_ms=%.2f\n", m[0], m[1], m[2], m[3]);

    // One section of them all, as a large language file holds its texts.
    std::string ini = "; many keys\r\n[Texts]\r\n";
    for (int k = 0; k < o.keys; ++k) ini += "Key" + std::to_string(k) + " = text " + std::to_string(k * 7) + "\r\n";
    if (!platform::WriteFileAtomic("big.ini", ini)) return 1;
    const auto n = Interleaved(o, {[&] {
                                       TIniParser p;
                                       p.LoadIniFile("big.ini");
                                   },
                                   [&] { platform::ReadWholeFile("big.ini", read); }});
    std::printf("ini keys=%d load_ms=%.2f read_ms=%.2f\n", o.keys, n[0], n[1]);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    return bench::Main<Options>(argc, argv, "bench_files", "[--data DIR] [--runs R] [--keys K] [--limit-s S]",
                                ParseArgs, Run);
}
