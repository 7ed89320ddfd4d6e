#pragma once
// The dice tables' picture archives for tests: every picture the tables
// load (both the plain and the simplified names), each a small block of its
// own colour, and the two 800 x 600 JPEG backgrounds.
#include <cstdint>
#include <string>

// Writes pic\Gamble1.mrg, pic\Gamble2.mrg, pic\GambleBG.mrg and
// pic\GambleB2.mrg into the client folder Folder (ending with '\').
void WriteDiceArchives(const std::string& Folder);
// The colour of the picture Name in those archives.
uint16_t DicePictureColour(const std::string& Name);
