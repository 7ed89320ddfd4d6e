/*
 * Answers small questions about the own character, item kinds, maps, directions and texts, keeping
 * no state of its own but reading globals such as OwnRole, SceneCtrl and NoteForm. The two
 * building line checks take their points from the same pair of local helpers, so they agree on
 * which pixels a walk touches. FixNameText relies on IsNameEdgeCode for the pairs it has to
 * replace.
 */
#include "world/man_helpers.h"

#include <algorithm>
#include <cstdlib>

#include "chat/wb_noteform.h"
#include "engine/wb_util_grid.h"
#include "scene/building_grid.h"
#include "role/wb_role_type.h"
#include "scene/wb_scene.h"
#include "shell/wb_game.h"
#include "text/CVCode.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

// The order of the entries matters: IsNameEdgeCode can be told to look at only the first ones.
const uint16_t NameEdgeCodes[] = {
#define NAME_EDGE_CODE(lead, trail) uint16_t((lead) << 8 | (trail)),
#include "world/name_edge_codes.def"
#undef NAME_EDGE_CODE
};
// The search loop in IsNameEdgeCode has the same 60 written into it, so both must change together.
static_assert(sizeof NameEdgeCodes / sizeof NameEdgeCodes[0] == 60, "sixty name edge codes");

constexpr int32_t BuildingLineStep = 6;

// The steps of the line from A to B on a building grid: 6 pixels along the
// longer axis with that axis's sign, 0 along the other, and their number.
struct TBuildingLine {
  int32_t StepX = 0, StepY = 0, Count = 0;
};

// The differences are taken in 64 bits because two far apart 32-bit coordinates could overflow.
// From (0, 0) to (20, -45) the longer distance is 45, which gives StepY -6 and Count 7; the last 3
// pixels are not covered by a step.
TBuildingLine BuildingLineOf(const TPoint& A, const TPoint& B) {
  const int64_t dx = int64_t(B.X) - A.X, dy = int64_t(B.Y) - A.Y;
  const int64_t longer = std::max(std::llabs(dx), std::llabs(dy));
  TBuildingLine line;
  line.Count = int32_t(longer / BuildingLineStep);
  if (std::llabs(dy) > std::llabs(dx))
    line.StepY = dy < 0 ? -BuildingLineStep : BuildingLineStep;
  else
    line.StepX = dx < 0 ? -BuildingLineStep : BuildingLineStep;
  return line;
}

TPoint BuildingLinePoint(const TPoint& A, const TPoint& B, const TBuildingLine& Line, int32_t K) {
  TPoint p;
  StepTowards(A.X, A.Y, B.X, B.Y, Line.StepX, Line.StepY, K, p);
  return p;
}

}  // namespace

// A itself is not tested, and the remainder before B is not either: over 20 pixels the tests fall
// at 6, 12 and 18.
bool IsBuildingLineClear(const TLayoutEditor& Grid, const TPoint& A, const TPoint& B) {
  const TBuildingLine line = BuildingLineOf(A, B);
  for (int32_t k = 1; k <= line.Count; ++k) {
    const TPoint p = BuildingLinePoint(A, B, line, k);
    if (Grid.IsPixelBlocked(p.X, p.Y)) return false;
  }
  return true;
}

// Step is written only when a free step is found, so on false the caller's value is unchanged.
bool LastFreeBuildingStep(const TLayoutEditor& Grid, const TPoint& A, const TPoint& B, TPoint& Step) {
  const TBuildingLine line = BuildingLineOf(A, B);
  bool found = false;
  for (int32_t k = 1; k <= line.Count; ++k) {
    const TPoint p = BuildingLinePoint(A, B, line, k);
    // Stopping here keeps free pixels behind an obstacle from counting.
    if (Grid.IsPixelBlocked(p.X, p.Y)) break;
    Step = p;
    found = true;
  }
  return found;
}

void BuildingWindowCorner(const TLayoutEditor& Grid, int32_t ViewLeft, int32_t ViewTop, int32_t& CellX,
                          int32_t& CellY) {
  Grid.PixelToCell(ViewLeft, ViewTop, CellX, CellY);
  // There is no clamping, so a corner at cell 4 becomes -5.
  CellX -= 9;
}

int32_t OwnPlayerId() { return OwnRole ? OwnRoleId() : 0; }

int32_t OwnManOrgId() {
  const Twb_Man* own = OwnMan();
  return own && own->FPlayer ? own->FPlayer->FOrgId : 0;
}

std::string OwnManName() {
  const Twb_Man* own = OwnMan();
  return own ? own->GetName() : std::string();
}

bool IsBag1ItemKind(uint8_t Kind) { return Kind <= 9; }
bool IsBag2ItemKind(uint8_t Kind) { return Kind >= 10 && Kind <= 17; }
// The gaps at 34 and 45 are the two kinds of bag 4.
bool IsBag3ItemKind(uint8_t Kind) {
  return (Kind >= 18 && Kind <= 33) || (Kind >= 35 && Kind <= 39) || Kind == 44 || Kind == 46 ||
         Kind == 47;
}
bool IsBag4ItemKind(uint8_t Kind) { return Kind == 34 || Kind == 45; }
bool IsBag5ItemKind(uint8_t Kind) { return (Kind >= 40 && Kind <= 43) || Kind == 50; }
// Kind 42 also lies in bag 5's range, so both tests are true for it.
bool IsItemKind42(uint8_t Kind) { return Kind == 42; }

// The tests run upward, so each needs only its upper limit; negative values fall into the first
// band.
uint8_t PetMoodCode(int32_t Value) {
  if (Value < 25) return 3;
  if (Value < 50) return 4;
  if (Value <= 75) return 0;
  if (Value <= 100) return 2;
  return 0;
}

bool IsStateOne(uint8_t Value) { return Value == 1; }

int32_t GetTownCode() {
  if (!SceneCtrl) return -1;
  const int32_t m = SceneCtrl->FMapNo;
  // Map 3305 gives 33 and 10702 gives 107, while 5000 gives 50, which is no city, and becomes 5 in
  // the next test. Map 0 gives 0, not -1.
  const int32_t h = m / 100;
  if (h == 13 || h == 28 || h == 33 || h == 81 || h == 107) return h;
  if (m % 1000 == 0) return m / 1000;
  if (m == 9852) return 98;
  if (m == 9804) return 7;
  return -1;
}

// Finds the sector by the signs of two cross products, without computing an angle. For an offset
// of (10, 10), the border (1, t) gives about 5.9 and the next one (t, 1) about -5.9, so the point
// lies between them and the code is 5, down-right.
uint8_t DirectionToPoint(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
  const double dx = double(X2) - X1, dy = double(Y2) - Y1;
  if (dx == 0 && dy == 0) return 4;
  constexpr double t = 0.41421;  // tan 22.5 degrees
  // The clockwise first border of each sector, in the order right,
  // down-right, down, down-left, left, up-left, up, up-right; a sector runs
  // from its border (inside) to the next one (outside).
  static const double Borders[8][2] = {{1, -t}, {1, t},   {t, 1},   {-t, 1},
                                       {-1, t}, {-1, -t}, {-t, -1}, {t, -1}};
  static const uint8_t Codes[8] = {6, 5, 4, 3, 2, 1, 0, 7};
  for (int k = 0; k < 8; ++k) {
    const double* from = Borders[k];
    // The wrap lets the last sector end at the first border.
    const double* to = Borders[(k + 1) % 8];
    // Screen-clockwise of a border (Y down): the cross product is positive.
    if (from[0] * dy - from[1] * dx >= 0 && to[0] * dy - to[1] * dx < 0) return Codes[k];
  }
  return 4;
}

// Kind 1 ignores Byte2 and Codes. For kind 2 a Codes above 60 is cut to the table's size, and 0 or
// less finds nothing.
bool IsNameEdgeCode(int Kind, uint8_t Byte1, uint8_t Byte2, int Codes) {
  if (Kind == 1) return Byte1 == 0 || Byte1 == 32;
  if (Kind != 2) return false;
  const uint16_t pair = uint16_t(Byte1 << 8 | Byte2);
  for (int i = 0; i < Codes && i < 60; ++i)
    if (NameEdgeCodes[i] == pair) return true;
  return false;
}

std::string Twb_ManManager::FixNameText(const std::string& Text) {
  std::string fixed;
  fixed.reserve(Text.size());
  for (size_t i = 0; i < Text.size();) {
    const uint8_t lead = uint8_t(Text[i]);
    if (lead > 127) {
      // A lead byte without its trail byte discards the whole name, including the part already
      // converted.
      if (i + 1 >= Text.size()) return std::string();
      const uint8_t trail = uint8_t(Text[i + 1]);
      // A pair is replaced when it is an edge code, is not valid Big5, or lies in the excluded
      // range under lead 0xFA.
      const bool replace = IsNameEdgeCode(2, lead, trail) || !IsBig5Pair(Text.substr(i, 2)) ||
                           (lead == 0xFA && trail >= 0x1E);
      fixed += replace ? PairToSymbols(lead, trail) : Text.substr(i, 2);
      i += 2;
      continue;
    }
    // A single byte must stay a single byte, so only the second character of the replacement is
    // used.
    if (lead == 0 || lead == 32)
      fixed += PairToSymbols(0, lead)[1];
    else
      fixed += char(lead);
    ++i;
  }
  return fixed;
}

std::string BracketItemLinks(const std::string& Text, bool CheckFlag) {
  constexpr size_t LinkBytes = 6;  // the NUL and the five link bytes
  std::string text = Text;
  size_t from = 0;
  for (;;) {
    const size_t at = text.find('\0', from);
    // No more links, or one cut short: the text as far as it got.
    if (at == std::string::npos || text.size() - at < LinkBytes) return text;
    // This points into text itself, so it has to be used before the replace below changes the
    // string.
    const char* link = text.data() + at + 1;
    // The code is stored low byte first: 34 12 reads as 0x1234.
    const uint16_t code = uint16_t(uint8_t(link[0]) | uint8_t(link[1]) << 8);
    // With CheckFlag set and no chat window, no link is shown; each is replaced by an empty
    // string.
    const bool shown = !CheckFlag || (NoteForm && NoteForm->IsLinkAccepted(link));
    const std::string name = shown ? ItemLinkText(code) : std::string();
    text.replace(at, LinkBytes, name);
    // Go on after the name: a name holding a NUL is not a link.
    from = at + name.size();
  }
}
