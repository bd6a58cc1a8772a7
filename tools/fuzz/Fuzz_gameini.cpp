// game.ini's constants, the user's varn.ini and language files, each read
// through its own loader from one parsed INI table.
#include "FuzzCheck.h"

#include "foundation/GlobalConsts.h"
#include "foundation/IniParser.h"
#include "foundation/Language.h"
#include "foundation/Settings.h"
#include "platform/Stream.h"

FUZZ_INIT(GameConsts = TGlobalConsts::CreateFrom("no-such-game.ini"))

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TIniParser ini;
    ini.LoadIniFile(*platform::MemoryStream(FuzzBytes(data, size)));

    std::shared_ptr<TGlobalConsts> consts = TGlobalConsts::CreateFromIni(ini);
    FUZZ_CHECK(consts);
    FUZZ_CHECK(consts->ColorTable.size() <= 4096);

    TSettings settings;
    settings.ReadSettings(ini);
    // Whatever the table holds, each of the eight bindings must come out of ReadSettings as a code
    // from 1 to 255; a 0 or a 256 fails here.
    for (int32_t key : {settings.UpKey, settings.DownKey, settings.LeftKey, settings.RightKey, settings.JumpKey,
                        settings.PogoKey, settings.FireKey, settings.StatusKey})
        FUZZ_CHECK(key >= 1 && key <= 255);

    TLanguage language;
    language.ReadLanguage(ini);
    // The indexes run from 0 to 255, so there is an entry for every key code the range check above
    // lets through.
    FUZZ_CHECK(language.KeyNames.size() == 256);
    FUZZ_CHECK(language.MainMenuItems.size() == 9);
    return 0;
}
