#pragma once
// Whether the own character may read a martial-art book or manual, asked by
// the inventory before it sends the use request: room for another art, the
// level a Special-art book would teach, and the rules of the single-art
// manuals. The server does the learning; these only decide what is sent and
// what the player is told. Refusal texts are GB bytes; empty allows.
#include <cstdint>
#include <string>

// Text := "身上武功已满,不能习得" when all 50 art slots are used, else empty.
void CheckArtListRoom(std::string& Text);
// The level a Special-art book teaches: 200, 180, 150, 1, or 0 for none.
int32_t GetBookLearnLevel(int32_t Code);
// Whether the prerequisite arts (and sect) of Special art Art are met for
// Mode 1 (the 200 level) or 3 (the 150 level).
bool CheckArtPrerequisites(int32_t Art, uint8_t Mode);
// Text holds the art id (decimal) of a single-art manual; it becomes empty
// or the refusal.
void CheckArtManualUse(std::string& Text);
// Text := empty or the refusal for manuals 58652..58661 and 58998.
void CheckManualUse(int32_t Code, std::string& Text);
// Whether a learned-art slot holds Art at Level or more (0: learned at all).
bool HasArtAtLevel(int32_t Art, int32_t Level);
