#pragma once
// The program's fixed table of 357 texts whose entries 0 to 152 name the
// moves of the Special martial arts 5500..5532 (UTF-8; GB() gives the game's bytes).
constexpr int SpecialMoveNameCount = 357;
extern const char* const SpecialMoveNames[SpecialMoveNameCount];
