#pragma once
// Free helpers of the character code that many features call: the bag an
// item kind goes into, the 8-way direction between two points, the name
// edge codes, the town code of the map, the item links of speech texts and
// the straight line on a building grid.
#include <cstdint>
#include <string>

#include "platform/rect.h"  // TPoint

class TLayoutEditor;

// The own character's id; 0 while there is none.
int32_t OwnPlayerId();
// The own man's name (GB); empty while there is none.
std::string OwnManName();
// The organisation of the own man's player record; 0 for none.
int32_t OwnManOrgId();

// The kind code of a man: the low six bits of his kind flags.
constexpr uint8_t KindCodeMask = 0x3F;

// The bag of the own character an item-table kind goes into: bag 1 holds
// kinds 0-9, bag 2 10-17, bag 3 18-33, 35-39, 44, 46 and 47, bag 4 34 and
// 45, bag 5 40-43 and 50; kinds 48, 49 and 51 up go into none.
bool IsBag1ItemKind(uint8_t Kind);
bool IsBag2ItemKind(uint8_t Kind);
bool IsBag3ItemKind(uint8_t Kind);
bool IsBag4ItemKind(uint8_t Kind);
bool IsBag5ItemKind(uint8_t Kind);
bool IsItemKind42(uint8_t Kind);
// The code of a pet's mood value: below 25 3, 25-49 4, 50-75 0, 76-100 2,
// above 100 0.
uint8_t PetMoodCode(int32_t Value);
// True for 1 only.
bool IsStateOne(uint8_t Value);

// The town code of the scene's map M: M div 100 for the cities 13, 28, 33,
// 81 and 107, M div 1000 for a multiple of 1000, 98 for 9852, 7 for 9804,
// else -1 (also without a scene).
int32_t GetTownCode();
// The direction code (0 up, counter-clockwise to 7 up-right; Y grows
// downward) of the 45-degree sector around (X1, Y1) that holds (X2, Y2); a
// point on a sector border belongs to the next sector clockwise on the
// screen; 4 for the same point.
uint8_t DirectionToPoint(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);

// The straight line from A to B on a building grid (the own man's and the
// own child's walks on headquarters and home maps) is looked at in 6-pixel
// steps along its longer axis (X when both are equal), as many as the longer
// distance div 6. It is clear when its ends coincide or no step lies on a
// blocked pixel.
bool IsBuildingLineClear(const TLayoutEditor& Grid, const TPoint& A, const TPoint& B);
// The last of those steps from A toward B before the first blocked one (the
// last step when none is); false when the first step is blocked or B lies
// less than 6 pixels away along the longer axis.
bool LastFreeBuildingStep(const TLayoutEditor& Grid, const TPoint& A, const TPoint& B, TPoint& Step);
// Those walks search a path in a window of BuildingWindow x BuildingWindow
// cells. Its first cell is the one under the view's top-left corner moved 9
// cells back along CellX: CellX grows down-left, so the screen's upper right
// lies up to 9 cells back along it, and the window then holds every cell of
// the screen.
constexpr int32_t BuildingWindow = 28;
void BuildingWindowCorner(const TLayoutEditor& Grid, int32_t ViewLeft, int32_t ViewTop, int32_t& CellX,
                          int32_t& CellY);

// Kind 1: Byte1 is a NUL or a blank; kind 2: (Byte1, Byte2) is one of the
// 60 name edge codes; other kinds: false. Codes lists only the first Codes
// of the table (the name plate checks 56).
bool IsNameEdgeCode(int Kind, uint8_t Byte1, uint8_t Byte2, int Codes = 60);

// The item links of a speech text (a NUL and five link bytes, the item code
// first) become the item's name in brackets; with CheckFlag a link the chat
// window did not accept goes. A link cut short ends the work there.
std::string BracketItemLinks(const std::string& Text, bool CheckFlag);
