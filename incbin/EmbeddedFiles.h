#pragma once

// Registers every file embedded in the program under its "incbin/..." name.
// Safe to call more than once: a name keeps its first registration.
void RegisterEmbeddedFiles();
