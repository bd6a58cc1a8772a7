// Save-game slots: the running map's body, its camera, the game state and
// every object's record, then the parked world map's, read as the game
// reads them before any file they name is looked at.
#include "FuzzCheck.h"

#include "game/Game.h"
#include "platform/Stream.h"
#include "world/ObjectFactory.h"

FUZZ_INIT(ObjectsModuleInit())

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::StreamPtr s = platform::MemoryStream(FuzzBytes(data, size));
    ReadSaveGameRecords(*s);
    return 0;
}
