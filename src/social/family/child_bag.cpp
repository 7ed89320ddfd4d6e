// The own child's record, its bag of four sections, its equipment and work
// skills, its work at the work places of a map, the work animation of
// working children, and the restoring items it hands the player in battle.
#include <algorithm>
#include <array>
#include <map>
#include <utility>

#include "chat/notice.h"
#include "net/wb_msgsender.h"
#include "net/wb_netcommon.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "scene/Mirt_Draw.h"
#include "scene/wb_mapctrl.h"
#include "shell/tables/item_table.h"
#include "skills/advanced/HighLevelSkill.h"
#include "social/family/children.h"
#include "ui/wb_cursor.h"
#include "ui/wb_menu_type.h"
#include "world/man_helpers.h"
#include "world/wb_man.h"

namespace {

// Code 2, durability 2 and charges 1, as ReadPiece takes them; the length checks before each read
// depend on this sum.
constexpr size_t BagEntrySize = 5;

// The bag section (0-3) of an item code; -1 for a code without an item row
// or of a kind no section holds.
int32_t SectionOfCode(uint16_t Code) {
  // Code 0 marks an empty slot, so it is turned away before the item table is asked.
  if (Code == 0 || GetItemRow(Code) == 0) return -1;
  const uint8_t kind = ItemRow(Code).Kind;
  if (IsBag1ItemKind(kind)) return 0;
  if (IsBag2ItemKind(kind)) return 1;
  if (IsBag3ItemKind(kind)) return 2;
  if (IsBag4ItemKind(kind)) return 3;
  return -1;
}

// Tools whose removal takes the piece with the fewest charges.
bool IsSpecialTool(uint16_t Code) {
  switch (Code) {
    case 45001: case 45002: case 45007: case 45010: case 45014: case 45018: case 45021: case 45023:
    case 45026:
      return true;
    default:
      return Code >= 45033 && Code <= 45040;
  }
}

// The order counts: FindWorkTool returns the first of these the child holds.
constexpr uint16_t SeedCodes[40] = {44201, 44202, 44203, 44204, 44205, 44211, 44218, 44219, 44220, 44221,
                                    44222, 44226, 44227, 44228, 44229, 44231, 55001, 55002, 55003, 55028,
                                    55029, 55030, 55031, 55032, 55033, 55034, 55035, 55036, 55037, 55038,
                                    55039, 55040, 55041, 55042, 55043, 55044, 55045, 55046, 55047, 55048};
constexpr uint16_t SeedWorkTool = 45014;

// The tools of work kinds 1 to 4, 0-terminated.
constexpr std::array<std::array<uint16_t, 4>, 4> WorkTools = {{
    {45010, 45023, 0, 0},
    {45001, 45002, 45018, 0},
    {45007, 45021, 0, 0},
    {45014, 45026, 0, 0},
}};

// The greatest squared distance from the own child to a work point for the
// tool or seed of the work; 0: never in reach.
int64_t WorkReachSquared(int32_t Code) {
  // The limits are squares, which spares a root: 12100 is 110 pixels, 16900 is 130, 40000 is 200
  // and 52900 is 230.
  for (uint16_t seed : SeedCodes)
    if (Code == seed) return 12100;
  switch (Code) {
    case 45014: case 45026: case 45036: case 45040: case 45214: return 12100;
    case 45007: case 45010: case 45021: case 45023: case 45034: case 45035: case 45038: case 45039: return 16900;
    case 45001: case 45018: case 45033: case 45037: return 40000;
    case 45002: return 52900;
    // A squared distance is at least 0, so -1 fails even when the child stands on the point
    // itself.
    default: return -1;
  }
}

// The order of the three reads is the order on the wire, shared by the equipment and the bag
// entries.
void ReadPiece(RecordReader& R, TChildPiece& Piece) {
  Piece.Code = R.U16();
  Piece.Durability = R.U16();
  Piece.Charges = R.U8();
}

// Equipment slots 1, 3 and 6 map to shown pieces 0, 1 and 2; other slots leave the looks alone. A
// piece with code 0 blanks the shown one.
void SetShownPiece(TDorv_ChildMan& Child, int32_t Slot, const TChildPiece& Piece) {
  const int32_t shown = Slot == 1 ? 0 : Slot == 3 ? 1 : Slot == 6 ? 2 : -1;
  if (shown < 0) return;
  Child.Shown[shown].Code = Piece.Code;
  Child.Shown[shown].Durability = Piece.Durability;
  Child.Shown[shown].Charges = Piece.Charges;
}

}  // namespace

// --- Record and bag -------------------------------------------------------------

void TDorv_ChildManager::LoadOwnChild(const std::string& Data) {
  // A short record reads as if its missing rest were zeros.
  std::string bytes = Data.substr(0, TOwnChildRecord::Size);
  // Pads to the full size, so every read below stays inside the record and the fields keep their
  // offsets.
  bytes.resize(TOwnChildRecord::Size, '\0');
  RecordReader r(bytes);
  TOwnChildRecord& rec = FRecord;
  rec.Value0 = r.U16();
  // One byte of the record is passed over here; without the skip every later field would shift.
  r.Skip(1);
  rec.Value3 = r.I32();
  rec.Value7 = r.I32();
  rec.ChildId = r.I32();
  rec.MotherId = r.I32();
  rec.FatherId = r.I32();
  rec.GuardianId = r.I32();
  rec.Value27 = r.U8();
  rec.Body = r.U8();
  rec.Look = r.U8();
  rec.Grade = r.U8();
  r.Bytes(rec.Values31, sizeof rec.Values31);
  rec.X = r.U16();
  rec.Y = r.U16();
  rec.Map = r.U16();
  r.Str(rec.Name);
  r.Str(rec.FatherName);
  r.Str(rec.MotherName);
  FBirthday = r.I32();
  // Equipment counts from 1, as the slot numbers in the commands do, so index 0 is not filled.
  for (int32_t slot = 1; slot <= 9; ++slot) ReadPiece(r, FEquipment[slot]);
  // The bag is only marked and skipped here, because the fields behind it are read first and the
  // bag is filled once the actor is known to exist.
  const size_t bagAt = r.Position();
  r.Skip(BagEntries * BagEntrySize);
  for (TChildWorkSkill& skill : FWorkSkills) {
    skill.Kind = r.U8();
    skill.Level = r.U8();
    skill.Proficiency = r.I32();
  }
  for (uint16_t& code : FKeepCodes) code = r.U16();
  for (uint16_t& code : FPickupCodes) code = r.U16();
  FKeepAll = r.U8();
  FPickupAll = r.U8();
  FQiThreshold = r.I32();
  FNeiliThreshold = r.I32();

  // An actor of this id already there keeps its bag and looks.
  const int32_t slot = AddChild(rec.ChildId);
  TDorv_ChildMan* child = GetChild(slot);
  // Without an actor the record, equipment, skills and thresholds are already stored, but the bag
  // and FOwnChild keep their earlier state.
  if (!child) return;
  child->Name = rec.Name;
  child->Body = rec.Body;
  child->Look = rec.Look;
  child->Map = rec.Map;
  if (wb_Mans && wb_Mans->MyRole) child->Speed = wb_Mans->MyRole->GetTeamSpeed();
  child->Direction = 4;
  LoadBag(bytes.substr(bagAt, BagEntries * BagEntrySize), BagEntries - 1);
  // Both start at the recorded position, which therefore stands if the search leaves them
  // unchanged.
  int32_t x = rec.X, y = rec.Y;
  FindFreeSpotAround(rec.X, rec.Y, 60, x, y, 4);
  child->PlaceAt(x, y, 4);
  child->Direction = 4;
  for (int32_t shown : {1, 3, 6}) SetShownPiece(*child, shown, FEquipment[shown]);
  FOwnChild = child;
  if (wb_Mans && wb_Mans->MyRole) wb_Mans->MyRole->FHasChild = 1;
}

// Replaces the whole bag. High is the last index, not a count. Entries need no order by section,
// since AddBagItem files each by its code; empty entries are passed over and a cut-off last one
// ends the loop.
void TDorv_ChildManager::LoadBag(const std::string& Entries, int32_t High) {
  ClearBag();
  RecordReader r(Entries);
  for (int32_t i = 0; i <= High && r.Has(BagEntrySize); ++i) {
    TChildPiece piece;
    ReadPiece(r, piece);
    if (piece.Code != 0) AddBagItem(piece.Code, piece.Durability, piece.Charges);
  }
}

void TDorv_ChildManager::ClearBag() {
  for (auto& section : FBag)
    for (TChildBagSlot& s : section) s = TChildBagSlot{};
}

// Takes the first free slot of the code's own section, with no mark set. False means that the code
// belongs to no section or that its section is full, even if others have room.
bool TDorv_ChildManager::AddBagItem(uint16_t Code, uint16_t Durability, uint8_t Charges) {
  const int32_t section = SectionOfCode(Code);
  if (section < 0) return false;
  for (TChildBagSlot& s : FBag[section])
    if (s.Code == 0) {
      s = TChildBagSlot{Code, Durability, Charges, 0};
      return true;
    }
  return false;
}

// Section counts from 1 here, while SectionOfCode counts from 0. The strict comparison keeps the
// first slot on a tie: charges 5, 2, 2 give index 1.
int32_t TDorv_ChildManager::FindSlotOfCode(int32_t Section, uint16_t Code) const {
  if (Section < 1 || Section > BagSections || Code == 0) return -1;
  int32_t best = -1;
  for (int32_t i = 0; i < BagSlots; ++i) {
    const TChildBagSlot& s = FBag[Section - 1][i];
    if (s.Code == Code && (best < 0 || s.Charges < FBag[Section - 1][best].Charges)) best = i;
  }
  return best;
}

// Clears the slot it finds and reports nothing. Mode 1 wants the same durability and charges, mode
// 2 any piece of the code marked for sale, mode 3 the same piece marked to be put on. Special
// tools ignore the mode and the marks.
void TDorv_ChildManager::FindBagItem(int32_t Mode, uint16_t Code, uint8_t Charges, uint16_t Durability) {
  const int32_t section = SectionOfCode(Code);
  if (section < 0) return;
  int32_t found = -1;
  if (IsSpecialTool(Code)) {
    found = FindSlotOfCode(section + 1, Code);
  } else {
    for (int32_t i = 0; i < BagSlots && found < 0; ++i) {
      const TChildBagSlot& s = FBag[section][i];
      if (s.Code != Code) continue;
      const bool samePiece = s.Durability == Durability && s.Charges == Charges;
      if ((Mode == 1 && samePiece) || (Mode == 2 && s.State == TChildBagSlot::ForSale) ||
          (Mode == 3 && samePiece && s.State == TChildBagSlot::ToPutOn))
        found = i;
    }
  }
  if (found >= 0) FBag[section][found] = TChildBagSlot{};
}

void TDorv_ChildManager::RemoveBagItems(const std::string& Data) {
  RecordReader r(Data);
  while (r.Has(BagEntrySize)) {
    TChildPiece piece;
    ReadPiece(r, piece);
    // Mode 2 looks at the sale mark and not at durability or charges, so ordinary pieces must have
    // been marked through SetBagItemState before this runs.
    FindBagItem(2, piece.Code, piece.Charges, piece.Durability);
  }
}

void TDorv_ChildManager::AddBagItemCounts(const std::string& Data) {
  RecordReader r(Data);
  // Entries here are 4 bytes, a code and a count, unlike the 5-byte pieces elsewhere.
  while (r.Has(4)) {
    const uint16_t code = r.U16(), count = r.U16();
    if (SectionOfCode(code) < 0) continue;
    // The data carries no condition of the pieces, so they come in with full charges and
    // durability 0.
    const uint8_t charges = ItemRow(code).FullCharges;
    // A section that refuses a piece refuses every later one: the record
    // ends there, however many pieces it counts.
    for (uint16_t k = 0; k < count; ++k)
      if (!AddBagItem(code, 0, charges)) break;
  }
}

int32_t TDorv_ChildManager::CountBagItems(uint16_t Code, uint8_t Charges) const {
  int32_t n = 0;
  // An empty slot has code 0 and charges 0, so without this line a query for 0, 0 would count the
  // free slots.
  if (Code == 0) return 0;
  for (const auto& section : FBag)
    for (const TChildBagSlot& s : section) n += s.Code == Code && s.Charges == Charges;
  return n;
}

// Type 1 counts every piece of the code, type 2 those that also match in durability and charges;
// another type gives 0. The result is a number of slots, not a sum of charges.
int32_t TDorv_ChildManager::CountItem(int32_t Type, uint16_t Code, uint8_t Charges, uint16_t Durability) const {
  const int32_t section = SectionOfCode(Code);
  if (section < 0) return 0;
  int32_t n = 0;
  for (const TChildBagSlot& s : FBag[section]) {
    if (s.Code != Code) continue;
    if (Type == 1 || (Type == 2 && s.Durability == Durability && s.Charges == Charges)) ++n;
  }
  return n;
}

// Adds up the bag alone; worn equipment has no part in it.
int32_t TDorv_ChildManager::GetBagWeight() const {
  int32_t weight = 0;
  for (const auto& section : FBag)
    for (const TChildBagSlot& s : section)
      if (s.Code != 0) weight += ItemRow(s.Code).Weight;
  return weight;
}

int32_t TDorv_ChildManager::CountUsedSlots() const {
  int32_t n = 0;
  for (const auto& section : FBag)
    for (const TChildBagSlot& s : section) n += s.Code != 0;
  // Worn pieces in slots 1 to 8 count as used too; slot 9 is left out of the total.
  for (int32_t slot = 1; slot <= 8; ++slot) n += FEquipment[slot].Code != 0;
  return n;
}

// Closes the gaps within each section and keeps the order and marks: A, empty, B becomes A, B,
// empty. The write index is at most the read index, so no unread piece is overwritten.
void TDorv_ChildManager::CompactBag() {
  for (auto& section : FBag) {
    int32_t to = 0;
    for (int32_t i = 0; i < BagSlots; ++i)
      if (section[i].Code != 0) section[to++] = section[i];
    for (; to < BagSlots; ++to) section[to] = TChildBagSlot{};
  }
}

// Marks one unmarked piece per call. Two identical pieces therefore need two calls, and the second
// passes over the one already marked; a mark once set is not changed here.
void TDorv_ChildManager::SetBagItemState(uint16_t Code, uint16_t Durability, uint8_t State, uint8_t Charges) {
  const int32_t section = SectionOfCode(Code);
  if (section < 0) return;
  for (TChildBagSlot& s : FBag[section])
    if (s.Code == Code && s.Durability == Durability && s.Charges == Charges && s.State == 0) {
      s.State = State;
      return;
    }
}

// Changes the first piece that matches, whatever its mark, so OldCharges has to be the value the
// bag still holds.
void TDorv_ChildManager::SetBagItemCharges(uint16_t Code, uint16_t Durability, uint8_t NewCharges,
                                           uint8_t OldCharges) {
  const int32_t section = SectionOfCode(Code);
  if (section < 0) return;
  for (TChildBagSlot& s : FBag[section])
    if (s.Code == Code && s.Durability == Durability && s.Charges == OldCharges) {
      s.Charges = NewCharges;
      return;
    }
}

// --- Equipment and skills ---------------------------------------------------------

void TDorv_ChildManager::ShowEquipment(int32_t ChildId, uint16_t Code, int32_t Slot, uint8_t Charges,
                                       uint16_t Durability) {
  if (TDorv_ChildMan* child = GetChild(IndexOfChild(ChildId)))
    SetShownPiece(*child, Slot, TChildPiece{Code, Durability, Charges});
}

void TDorv_ChildManager::EquipOwnChild(int32_t ChildId, uint16_t Code, int32_t Slot, uint8_t Charges,
                                       uint16_t Durability) {
  ShowEquipment(ChildId, Code, Slot, Charges, Durability);
  // A slot outside 1 to 9 would index past the equipment, so it ends here with the bag untouched.
  if (Slot < 1 || Slot > 9) return;
  TChildPiece& worn = FEquipment[Slot];
  if (worn.Code != 0) AddBagItem(worn.Code, worn.Durability, worn.Charges);
  worn = TChildPiece{Code, Durability, Charges};
  // Mode 3 takes the piece marked to be put on, so an equal but unmarked one stays in the bag. A
  // special tool goes by fewest charges instead.
  FindBagItem(3, Code, Charges, Durability);
}

// The piece put into the bag is the one named by the arguments, not the one stored in FEquipment,
// so the caller must pass its current durability and charges.
void TDorv_ChildManager::UnequipOwnChild(int32_t ChildId, uint16_t Code, int32_t Slot, uint8_t Charges,
                                         uint16_t Durability) {
  ShowEquipment(ChildId, 0, Slot, 0, 0);
  AddBagItem(Code, Durability, Charges);
  if (Slot >= 1 && Slot <= 9) FEquipment[Slot] = TChildPiece{};
}

void TDorv_ChildManager::SetSkills(const std::string& Data) {
  // 24 bytes are four skills of 1 + 1 + 4. Shorter data is filled with zeros, which resets the
  // skills it does not reach.
  std::string bytes = Data.substr(0, 24);
  bytes.resize(24, '\0');
  RecordReader r(bytes);
  for (TChildWorkSkill& skill : FWorkSkills) {
    skill.Kind = r.U8();
    skill.Level = r.U8();
    skill.Proficiency = r.I32();
  }
}

// --- Work -----------------------------------------------------------------------

int32_t TDorv_ChildManager::FindWorkTool() const {
  // Guards the table lookup below; WorkAtCursor sets the kind to 0 after a failed try.
  if (FWorkKind < 1 || FWorkKind > 4) return -1;
  const auto held = [&](uint16_t Code) { return CountItem(1, Code, 0, 0) > 0; };
  bool tool = false;
  for (uint16_t code : WorkTools[FWorkKind - 1])
    if (code != 0 && held(code)) {
      // Kinds 1 to 3 are done with the tool. Kind 4 goes on to look for a seed and returns the
      // seed's code: with 45026, 44203 and 55001 in the bag the answer is 44203.
      if (FWorkKind != 4) return code;
      tool = true;
      break;
    }
  if (FWorkKind != 4) return -1;
  // -2 keeps a missing tool of kind 4 apart from a missing seed, which is -1, so that WorkAtCursor
  // can choose its notice.
  if (!tool) return -2;
  for (uint16_t seed : SeedCodes)
    if (held(seed)) return seed;
  return -1;
}

bool TDorv_ChildManager::IsInReach(int32_t ScreenX, int32_t ScreenY, int32_t Code) const {
  if (!FOwnChild) return false;
  // The child stands in map coordinates and the point in screen ones, so the view's corner is
  // taken off first. For code 45007 an offset of 120 and 50 gives 14400 + 2500 = 16900, just
  // within reach. The 64-bit type keeps the squares from overflowing.
  const int64_t dx = int64_t(FOwnChild->X) - (MapCtrl ? MapCtrl->FViewLeft : 0) - ScreenX;
  const int64_t dy = int64_t(FOwnChild->Y) - (MapCtrl ? MapCtrl->FViewTop : 0) - ScreenY;
  return dx * dx + dy * dy <= WorkReachSquared(Code);
}

void TDorv_ChildManager::WorkAtCursor() {
  if (!MirtDraw || !MirtDraw->FChildHit) return;
  // The cursor mode and both hover flags are cleared before the checks, so a refused try ends the
  // mode as well.
  if (MouseCursor) MouseCursor->CancelMode();
  MirtDraw->FChildHover = 0;
  MirtDraw->FChildHit = 0;
  const int32_t code = FindWorkTool();
  if (code < 0) {
    // The notice depends on FWorkKind, so the kind is reset after it.
    Notice(FWorkKind == 4 && code == -1 ? GB("没有种子") : GB("小孩身上没有此技能的工具"), 0);
    FWorkKind = 0;
    return;
  }
  const int32_t mouseX = MenuHandler ? MenuHandler->FMouseX : 0;
  const int32_t mouseY = MenuHandler ? MenuHandler->FMouseY : 0;
  if (!FOwnChild || !IsInReach(mouseX, mouseY, code)) {
    Notice(GB("距离太远，无法工作"), 0);
    FWorkKind = 0;
    return;
  }
  // Work areas are looked up in map coordinates, so the view's corner is added back to the mouse
  // position.
  const int32_t mapX = (MapCtrl ? MapCtrl->FViewLeft : 0) + mouseX;
  const int32_t mapY = (MapCtrl ? MapCtrl->FViewTop : 0) + mouseY;
  const int32_t area = MirtWork ? MirtWork->FindWorkArea(mapX, mapY, FWorkKind) : -1;
  if (area < 0) return;
  // Kind and area take a byte each, the codes two bytes with the low one first. Kind 4, area 3 and
  // seed 44201 give 04 03 D6 AF A9 AC; the other kinds leave out the tool word in the middle.
  std::string payload{char(FWorkKind), char(uint8_t(area))};
  if (FWorkKind == 4) payload += WordToLEBytes2(SeedWorkTool);
  payload += WordToLEBytes2(uint16_t(code));
  if (MsgSender) MsgSender->SendChildCommand(16, payload);
  // Kept for StartWork and TickWork, which pass them to MirtWork; the work itself is not started
  // here.
  FOwnChild->WorkPlace = uint8_t(area);
  FOwnChild->WorkItem = uint16_t(code);
}

// Needs WorkPlace and WorkItem set beforehand. It starts the clock that TickWork measures against
// and puts the area in state 1.
void TDorv_ChildMan::StartWork() {
  Working = 1;
  WorkTime = TickClock;
  WorkStep = 0;
  if (MirtWork) {
    MirtWork->SetAreaWorker(Id, WorkPlace, WorkItem);
    MirtWork->SetAreaState(WorkPlace, 1);
  }
}

void TDorv_ChildMan::TickWork() {
  // The step changes once more than 3200 ticks have passed; at exactly 3200 it still waits.
  if (!Working || TickClock - WorkTime <= 3200) return;
  ++WorkStep;
  // Steps run 0 to 6, and the seventh change wraps to 0 and claims the area again, so one round
  // lasts seven waits.
  if (WorkStep > 6) {
    WorkStep = 0;
    if (MirtWork) {
      MirtWork->SetAreaWorker(Id, WorkPlace, WorkItem);
      MirtWork->SetAreaState(WorkPlace, 1);
    }
  }
  if (MirtWork) {
    if (WorkStep == 1) MirtWork->MarkAreaDone(WorkPlace);
    // Steps 2 to 5 are written to the area for other children alone; for the own child this method
    // sets just state 1 at the wrap and 0 at step 6.
    const bool own = ChildManager && ChildManager->FOwnChild == this;
    if (WorkStep >= 6)
      MirtWork->SetAreaState(WorkPlace, 0);
    else if (!own && WorkStep >= 2)
      MirtWork->SetAreaState(WorkPlace, WorkStep);
  }
  // Counts from now rather than from the time the step was due, so a long pause yields one step
  // and not a burst.
  WorkTime = TickClock;
}

// --- Battle supply ----------------------------------------------------------------

bool TDorv_ChildManager::SupplyFromBag(int32_t Attribute, int32_t Value, int32_t Limit) {
  // Points into a single section, so BagSlots entries suffice; the slots stay in place until they
  // are cleared below.
  TChildBagSlot* taken[BagSlots];
  int32_t takenCount = 0;
  int64_t sum = 0;
  for (TChildBagSlot& s : FBag[2]) {
    if (s.Code == 0 || GetItemRow(s.Code) == 0) continue;
    const TItemRecord& row = ItemRow(s.Code);
    int32_t amount;
    // The first attribute wins when both are of the wanted kind, and the second is then not added.
    if (int16_t(row.Attr1Kind) == Attribute)
      amount = row.Attr1Value;
    else if (int16_t(row.Attr2Kind) == Attribute)
      amount = row.Attr2Value;
    else
      continue;
    sum += amount;
    // Stops at the first piece that would pass the limit, without trying smaller ones behind it.
    // From 50 towards 100, pieces of 20 give 70, 90, 110, so two are taken. From 90 the first
    // already passes, and it is taken alone so that a match still helps.
    if (Value + sum > Limit) {
      if (takenCount == 0) taken[takenCount++] = &s;
      break;
    }
    taken[takenCount++] = &s;
  }
  // One request per piece, grouped by code and charges with the durability
  // of the group's first piece.
  std::map<std::pair<uint16_t, uint8_t>, std::pair<uint16_t, int32_t>> groups;
  // The map sorts by its key; this list keeps the order in which the bag held the groups.
  std::vector<std::pair<uint16_t, uint8_t>> order;
  for (int32_t i = 0; i < takenCount; ++i) {
    const auto key = std::make_pair(taken[i]->Code, taken[i]->Charges);
    // An existing group is left as it is, so pieces with durabilities 5 and 9 go out as two
    // requests that both name 5.
    auto [it, added] = groups.try_emplace(key, taken[i]->Durability, 0);
    if (added) order.push_back(key);
    ++it->second.second;
    *taken[i] = TChildBagSlot{};
  }
  for (const auto& key : order) {
    const auto& [durability, pieces] = groups[key];
    for (int32_t k = 0; k < pieces; ++k)
      if (MsgSender)
        MsgSender->SendChildCommand(27, WordToLEBytes2(key.first) + WordToLEBytes2(durability) + char(key.second));
  }
  // Tells whether a piece left the bag, which holds even when there was no sender.
  return takenCount > 0;
}
