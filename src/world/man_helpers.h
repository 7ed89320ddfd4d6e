#pragma once
// Free helpers of the character code that many features call: the bag an
// item kind goes into, the 8-way direction between two points, the name
// edge codes, the town code of the map and the item links of speech texts.
#include <cstdint>
#include <string>

// Kind 1: Byte1 is a NUL or a blank; kind 2: (Byte1, Byte2) is one of the
// 60 name edge codes; other kinds: false. Codes lists only the first Codes
// of the table (the name plate checks 56).
bool IsNameEdgeCode(int Kind, uint8_t Byte1, uint8_t Byte2, int Codes = 60);

// The item links of a speech text (a NUL and five link bytes, the item code
// first) become the item's name in brackets; with CheckFlag a link the chat
// window did not accept goes. A link cut short ends the work there.
std::string BracketItemLinks(const std::string& Text, bool CheckFlag);
