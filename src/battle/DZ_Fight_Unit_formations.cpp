// Formations: a fighter who has laid out a formation art marks the cells of
// its 5 x 5 pattern (turned by its facing) as formation cells of its camp;
// fighters of that camp standing there with a fitting weapon and an art of
// the formation's family are its members, and the formation is complete when
// their number equals its size. The server decides the effects; the client
// marks, counts and sends the formation requests (232, 236).
#include "battle/DZ_ConnectUnit.h"
#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "platform/gb_text.h"
#include "role/wb_role_type.h"

namespace {


// Index 0 stands for every other art code.
constexpr TFormationRow kFormations[10] = {
    {0, 0, 0, 10, 10},          {101901, 3, 10, 3, 3},  {111301, 7, 11, 2, 11}, {230601, 7, 23, 2, 11},
    {261501, 7, 26, 4, 11},     {190701, 5, 19, 2, 2},  {121201, 4, 12, 2, 11}, {361101, 3, 36, 11, 11},
    {212301, 3, 21, 2, 2},      {223301, 5, 22, 11, 11}};

// Rows top to bottom, columns left to right; 1 = a formation cell.
constexpr const char* kPatterns[10][5] = {
    {"00000", "00000", "00000", "00000", "00000"}, {"00000", "01010", "00100", "00000", "00000"},
    {"00000", "00000", "10101", "01010", "10001"}, {"00100", "10001", "00100", "10001", "00100"},
    {"00000", "01010", "10101", "01010", "00000"}, {"00000", "00000", "00100", "01010", "10001"},
    {"00000", "00000", "00100", "01010", "00100"}, {"00000", "00000", "00100", "01010", "00000"},
    {"00000", "00000", "00100", "01010", "00000"}, {"00000", "01010", "00100", "01010", "00000"}};

// The two maps from a weapon class to a weapon kind.
int32_t WeaponKindOfClass(int32_t Class, int32_t Map) {
  switch (Class) {
    case 2: return 12;
    case 3: return 15;
    case 4: return 13;
    case 11: return Map == 1 ? 0 : 18;
    default: return 20;
  }
}

// The art slot a weapon kind selects.
int32_t SlotOfWeaponKind(int32_t Kind) {
  switch (Kind) {
    case 0: case 18: return 11;
    case 12: return 2;
    case 13: return 4;
    case 15: return 3;
    default: return 0;
  }
}

// A fighter's weapon kind: bare hands 0, else the weapon's class (12-15).
int32_t WeaponKindOf(int32_t Item) {
  const int32_t cls = TDZ_Fight::WeaponClass(Item);
  return cls == 11 ? 0 : cls;
}

void ClearFormationCell(TCellRd& Cell) {
  Cell.InFormation = 0;
  Cell.FormationCamp = 0;
  Cell.FormationArt = 0;
  Cell.FormationSize = 0;
  Cell.FormationFamily = 0;
  Cell.WeaponClassA = Cell.WeaponClassB = 10;
}

// The two art slots that the weapon classes of a formation cell name.
void ClearCellSlots(Human& F, const TCellRd& Cell) {
  F.FSlotArts[SlotOfWeaponKind(WeaponKindOfClass(Cell.WeaponClassA, 1))] = 0;
  F.FSlotArts[SlotOfWeaponKind(WeaponKindOfClass(Cell.WeaponClassB, 2))] = 0;
}

}  // namespace

int32_t FormationIndex(int32_t ArtCode) {
  for (int32_t i = 1; i <= 9; ++i)
    if (kFormations[i].Art == ArtCode) return i;
  return 0;
}

const TFormationRow& FormationRow(int32_t ArtCode) { return kFormations[FormationIndex(ArtCode)]; }

int32_t TDZ_Fight::IsInFormationShape(int32_t X, int32_t Y, int32_t Index) const {
  if (Index < 0 || Index >= kCampSlots) return 0;
  const Human& f = FFighters1[Index];
  const int32_t dx = X - f.FCellX + 2, dy = Y - f.FCellY + 2;
  if (dx < 0 || dx > 4 || dy < 0 || dy > 4) return 0;
  const char* const* p = kPatterns[FormationIndex(f.FFormationArt)];
  char c = '0';
  switch (f.FFacing) {
    case 0: case 1: c = p[dy][dx]; break;
    case 2: case 3: c = p[4 - dx][dy]; break;
    case 4: case 5: c = p[4 - dy][4 - dx]; break;
    case 6: case 7: c = p[dx][dy]; break;
    default: break;
  }
  return c == '1' ? 1 : 0;
}

void TDZ_Fight::MarkFormationCell(int32_t X, int32_t Y, int32_t Index) {
  if (X < 0 || Y < 0 || X > FGridMax || Y > FGridMax || !FTerrain[X][Y][0]) return;
  if (Index < 0 || Index >= kCampSlots) return;
  const Human& f = FFighters1[Index];
  if (!f.FPresent || f.FDead) return;
  TCellRd& cell = Cell(X, Y);
  if (f.FFormationArt == 0 || IsInFormationShape(X, Y, Index) == 0) {
    if (f.FFormationArt != 0 && f.FFormationArt == cell.FormationArt) return;
    if (cell.FormationCamp == f.FCamp) ClearFormationCell(cell);
    return;
  }
  if (cell.InFormation) return;
  if (cell.FStepDist >= 99 && IsBlockingObstacle(cell.FObstacle)) return;
  const TFormationRow& row = FormationRow(f.FFormationArt);
  cell.InFormation = 1;
  cell.FormationCamp = f.FCamp;
  cell.FormationArt = f.FFormationArt;
  cell.FormationSize = uint8_t(row.Size);
  cell.FormationFamily = uint16_t(row.Family);
  cell.WeaponClassA = uint8_t(row.ClassA);
  cell.WeaponClassB = uint8_t(row.ClassB);
  FFormationsChanged = 1;
}

void TDZ_Fight::RecountFormations() {
  Human& own = FFighters1[0];
  const bool wasComplete = own.FFormationComplete != 0;
  // 1. The own readied arts from the role.
  if (OwnRole) {
    own.FSlotArts[0] = 0;
    for (int32_t slot : {2, 3, 4}) own.FSlotArts[slot] = OwnRoleReadiedArts()[slot];
    own.FSlotArts[11] = OwnRoleReadiedArts()[11] == 3800 ? 2307 : OwnRoleReadiedArts()[11];
    own.FReadiedFormation = OwnRoleReadiedArts()[10] ? OwnRoleReadiedArts()[10] * 100 + 1 : 0;
  }
  // 2. The members by camp.
  int32_t counts[256] = {};
  const int32_t slots = FSlotCount1 < kCampSlots ? FSlotCount1 : kCampSlots;
  for (int32_t j = 0; j < slots; ++j) {
    const Human& f = FFighters1[j];
    if (!f.FPresent || f.FDead || f.FCellX > FGridMax || f.FCellY > FGridMax) continue;
    // The others' weapon is their map character's: the painter's copy is
    // refreshed only while a fighter is drawn.
    const Twb_Man* man = j == 0 ? nullptr : FighterMan(f.FId);
    if (j != 0 && !man) continue;
    const TCellRd& cell = Cell(f.FCellX, f.FCellY);
    if (!cell.InFormation || cell.FormationCamp != f.FCamp) continue;
    if (f.FReadiedFormation == 0 || f.FReadiedFormation != cell.FormationArt) continue;
    const int32_t weapon = man ? FighterWeapon(*man) : OwnRole ? uint16_t(OwnRoleEquipment()[6].ItemId) : f.FWeaponId;
    const int32_t kind = WeaponKindOf(weapon);
    const int32_t art = f.FSlotArts[SlotOfWeaponKind(kind)];
    if (art == 0 || art / 100 != cell.FormationFamily) continue;
    bool shared = false;
    for (int32_t k = 0; k < slots && !shared; ++k)
      shared = k != j && FFighters1[k].FPresent && !FFighters1[k].FDead &&
               FFighters1[k].FCellX == f.FCellX && FFighters1[k].FCellY == f.FCellY;
    if (shared) continue;
    if (kind != WeaponKindOfClass(cell.WeaponClassA, 1) && kind != WeaponKindOfClass(cell.WeaponClassA, 2) &&
        kind != WeaponKindOfClass(cell.WeaponClassB, 1) && kind != WeaponKindOfClass(cell.WeaponClassB, 2))
      continue;
    ++counts[f.FCamp];
  }
  // 3. Counts and completeness.
  for (int32_t k = 0; k < slots; ++k) {
    Human& f = FFighters1[k];
    f.FFormationCount = uint8_t(counts[f.FCamp]);
    bool complete = false;
    if (f.FCellX <= FGridMax && f.FCellY <= FGridMax) {
      const TCellRd& cell = Cell(f.FCellX, f.FCellY);
      complete = cell.InFormation && cell.FormationCamp == f.FCamp && cell.FormationSize == f.FFormationCount;
    }
    f.FFormationComplete = complete ? 1 : 0;
  }
  if (own.FFormationComplete && !wasComplete && own.FFormationArt != 0) DZSendRequest(232, 1, 0);
  // 4.
  if (wasComplete && !own.FFormationComplete) {
    DZSendRequest(232, 0, 0);
    CancelInvalidAim();
  }
}

void TDZ_Fight::CancelInvalidAim() {
  const uint8_t command = FCmd.FCommand;
  if (FFighters1[0].FAction == 0 && (command == 3 || command == 27) && !CheckCommand()) CancelCommand();
}

void TDZ_Fight::ClearFighterFormation(int32_t Index) {
  if (Index < 0 || Index >= kCampSlots) return;
  Human& f = FFighters1[Index];
  f.FFormationArt = 0;
  f.FFormationCount = 0;
  f.FReadiedFormation = 0;
  if (f.FCellX <= FGridMax && f.FCellY <= FGridMax) ClearCellSlots(f, Cell(f.FCellX, f.FCellY));
  f.FFormationComplete = 0;
  FFormationBlocked = 0;
  FFormationsChanged = 0;
  MarkRangeCells(4, Index);
  bool ownCleared = false;
  const int32_t slots = FSlotCount1 < kCampSlots ? FSlotCount1 : kCampSlots;
  for (int32_t k = 0; k < slots; ++k) {
    Human& m = FFighters1[k];
    if (k == Index || !m.FPresent || m.FCamp != f.FCamp) continue;
    m.FFormationCount = 0;
    m.FReadiedFormation = 0;
    if (m.FCellX <= FGridMax && m.FCellY <= FGridMax) ClearCellSlots(m, Cell(m.FCellX, m.FCellY));
    m.FFormationComplete = 0;
    ownCleared = ownCleared || k == 0;
  }
  if (ownCleared) DZSendRequest(232, 0, 0);
  if (f.FCamp == FFighters1[0].FCamp) CancelInvalidAim();
}

void TDZ_Fight::LeaveFormation() {
  Human& own = FFighters1[0];
  if (own.FFormationArt == 0) return;
  own.FFormationArt = 0;
  MarkRangeCells(4, 0);
  DZSendRequest(236, 0, 0);
}

void TDZ_Fight::UseFormationArt(int32_t ArtId) {
  Human& own = FFighters1[0];
  if (own.FCellX > FGridMax || own.FCellY > FGridMax) return;
  const TCellRd& cell = Cell(own.FCellX, own.FCellY);
  // Only on a cell of the art's family does the formation's art take over;
  // elsewhere the chosen art keeps its form.
  const bool family = cell.FormationFamily != 0 &&
                      (cell.FormationFamily == ArtId / 100 || (ArtId == 3800 && cell.FormationFamily == 23));
  if (!family) return;
  const int32_t art = cell.FormationArt / 100;
  own.FArtCode = art * 100 + 1;
  own.FArtLevel = uint16_t(OwnRole ? OwnRoleSkillLevel(art) : 0);
}

void TDZ_Fight::FormationCommand() {
  Human& own = FFighters1[0];
  const TableStructure& button = FButtons[16];
  int32_t row = FCmd.FSubChoice;
  if (row < 1 || row > button.FChoiceCount) row = button.FChoiceCount;
  if (row < 0 || row > 16) return;
  const int32_t n = button.FChoices[row].FArtId;
  const auto sendPlaced = [](int32_t Code) { DZSendPlacedFormation(Code); };
  if (n >= 4127 && n <= 4130) {
    if (own.FFormationArt != 0) {
      own.FFormationArt = 0;
      MarkRangeCells(4, 0);
      DZSendRequest(236, 0, 0);
    }
    if (own.FPlacedCode == n * 100 + 1) {
      sendPlaced(0);
      return;
    }
    if (own.FPlacedCode != 0) sendPlaced(0);
    sendPlaced(n * 100 + 1);
    SetupCommandButtons();
    return;
  }
  if (own.FPlacedCode != 0) sendPlaced(0);
  DZSendRequest(231, 0, 0);
  if (own.FFormationArt != 0 && own.FFormationArt != n * 100 + 1) {
    own.FFormationArt = 0;
    MarkRangeCells(4, 0);
    DZSendRequest(236, 0, 0);
  }
  own.FFormationArt = n * 100 + 1;
  DZSendRequest(236, 0, 0);
  SetupCommandButtons();
}
