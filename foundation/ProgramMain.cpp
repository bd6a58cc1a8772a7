#include "incbin/EmbeddedFiles.h"
#include "platform/System.h"

int main(int argc, char** argv) {
    platform::CoreStartUp(argc, argv);
    RegisterEmbeddedFiles();
    platform::Print("QUORVANE: no mode is built yet.");
    return 1;
}
