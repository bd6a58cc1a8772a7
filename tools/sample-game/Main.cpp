// Generates the sample game: sample-game <folder> writes <folder>/Data/.
#include "CreatureData.h"
#include "SampleGame.h"

#include "platform/FileSystem.h"

#include <cstdio>

// Builds the whole sample game by running the writers one after another inside the folder given as
// the argument. The writers take no parameters and share data through the current folder and the
// files already written there, so their order matters. The first failure prints a message and ends
// the run with 1, leaving earlier output in place; a wrong argument count gives 2.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sample-game <output folder>\n");
        return 2;
    }
    // The writers use paths such as "Data/Levels/", relative to the current folder, so this has to
    // come before anything is created.
    if (!platform::ChangeDir(argv[1])) {
        std::fprintf(stderr, "sample-game: no folder %s\n", argv[1]);
        return 1;
    }
    // Parents stand before their subfolders, so Data exists by the time Data/Levels is made.
    for (const char* dir : {"Data", "Data/Levels", "Data/Tileset", "Data/Graphics", "Data/Graphics/Backgrounds"}) {
        if (!platform::CreateDirectory(dir)) {
            std::fprintf(stderr, "sample-game: cannot create %s\n", dir);
            return 1;
        }
    }
    if (!platform::CreateDirectory("Data/Graphics/Actors")) {
        std::fprintf(stderr, "sample-game: cannot create Data/Graphics/Actors\n");
        return 1;
    }
    // The label completes the message "writing the %s failed", so it carries no article of its
    // own.
    struct Writer {
        const char* what;
        bool (*write)();
    };
    // game.ini leads because WriteMenuPictures later reads its window size, colours and picture
    // names from it.
    for (const Writer& w : {Writer{"game.ini", sample::WriteGameIni}, Writer{"tile set", sample::WriteTileset},
                            Writer{"levels", sample::WriteLevels}, Writer{"backgrounds", sample::WriteBackgrounds}}) {
        if (!w.write()) {
            std::fprintf(stderr, "sample-game: writing the %s failed\n", w.what);
            return 1;
        }
    }
    if (!sample::WriteHeroPictures()) {
        std::fprintf(stderr, "sample-game: writing the hero's pictures failed\n");
        return 1;
    }
    // Items, effects and sounds.
    if (!sample::WriteItemPictures() || !sample::WriteSounds()) {
        std::fprintf(stderr, "sample-game: writing the item pictures or sounds failed\n");
        return 1;
    }
    // The creatures, after the hero's sheet that two of them are made from.
    if (!sample::WriteCreaturePictures() || !sample::WriteCreatureSounds()) {
        std::fprintf(stderr, "sample-game: writing the creatures' pictures or sounds failed\n");
        return 1;
    }
    // The || chain stops at the first writer that fails, so the later ones do not run.
    if (!sample::WriteMenuPictures() || !sample::WriteHelpMenuPictures() || !sample::WriteMiniGamePictures() ||
        !sample::WriteLanguages()) {
        std::fprintf(stderr, "sample-game: writing the menu pictures or the language file failed\n");
        return 1;
    }
    // Help pages and the victory text, with their pictures.
    if (!platform::CreateDirectory("Data/Text") || !platform::CreateDirectory("Data/Graphics/Help") ||
        !sample::WriteTextPages()) {
        std::fprintf(stderr, "sample-game: writing the text pages failed\n");
        return 1;
    }
    if (!sample::WriteTilesetForms()) {
        std::fprintf(stderr, "sample-game: writing the tile set's INI form or chip-set failed\n");
        return 1;
    }
    // The map editor's object sheet.
    if (!sample::WriteEditorPictures()) {
        std::fprintf(stderr, "sample-game: writing the map editor's object sheet failed\n");
        return 1;
    }
    if (!sample::WriteMusic() || !sample::WriteGameScreens()) {
        std::fprintf(stderr, "sample-game: writing the music or the game's screen pictures failed\n");
        return 1;
    }
    return 0;
}
