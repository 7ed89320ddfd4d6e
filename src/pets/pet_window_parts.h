#pragma once
// What the pet windows share: the own man's pet companion, the pictures
// that have a simplified-character variant, and their text colours.
#include <cstdint>
#include <string>

class Ttul_Pet;

// The pet walking beside the own man; nullptr without one.
Ttul_Pet* OwnPetCompanion();
// The picture name with "s" added when the player reads simplified characters.
std::string LocalisedPicture(const char* Name);
// The milliseconds between the pet picture's frames: slow while ill, else
// by the mood kind.
uint16_t PetFrameInterval(bool Ill, int32_t Emotion);

constexpr uint16_t PetTextRed = 0xF800, PetTextYellow = 0xFFE0, PetTextWhite = 0xFFFF, PetTextPlain = 31;
