#pragma once
// The ship builder of scene mode 5: the construction state that the
// server's ship messages (186, sub-codes 1-13 and 40) drive, the hull
// positions of the ship kind, the stock of finished parts and the four
// builder slots. Its view, mouse and parts window stand at their least:
// they take the mouse and the arrow keys the input routing hands them.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "travel/ships.h"

// One part in a builder slot, a hull position, a stock entry or the held
// part. Kind: a stock entry's part kind, the kind a hull position accepts,
// or a builder slot's number. Flag: filled (stock, builder) or enabled
// for this ship (hull position).
struct TShipPartRecord {
  uint16_t Code = 0;  // 0 empty
  int32_t Kind = 0;
  std::string Name;     // GB, at most 20 bytes
  std::string Picture;  // "B" and the code in three digits
  uint8_t Durability = 0;
  int32_t Filled = 0;
  uint8_t Flag = 0;
  std::string Maker;  // GB: a builder slot's player name
};

class TDorv_BuildShip {
public:
  static constexpr int32_t BuilderSlots = 4, PositionCount = 42, Pages = 12, PageEntries = 50,
                           StockCapacity = 50, ShownPages = 7;
  static constexpr int32_t CabinPosition = 13, FirstUpper = 13, FirstLower = 28;
  // Loads the part table; nothing is shown.
  TDorv_BuildShip();

  int32_t OwnerId = -1;  // the captain, -1 not yet known
  uint8_t ShipSlot = 0;  // 0-127
  uint8_t HireRef = 0;   // 0-127, sent back with a hire answer
  std::string ShipName;  // GB
  uint8_t ShipKind = 0;  // 1-6
  // Index 1-based as the messages number them; element 0 unused.
  std::array<TShipPartRecord, BuilderSlots + 1> Builders;
  std::array<TShipPartRecord, PositionCount + 1> Positions;
  std::array<std::array<TShipPartRecord, PageEntries + 1>, Pages + 1> Stock;
  std::array<uint8_t, Pages + 1> CurrentEntry{};
  uint8_t FirstPage = 1;
  uint8_t UpperFirst = FirstUpper, LowerFirst = FirstLower;
  // 0 none; 1-7 from that stock slot; 101-121 from a hull rectangle.
  int32_t Drag = 0;
  TShipPartRecord Held;
  bool HeldValid = false;
  uint8_t SelectedSlot = 0;
  uint8_t OwnMakingSlot = 0;
  bool StockNotFull = true;
  bool MakingOpen = false;
  bool Loaded = false;
  // The entry number the parts panel shows.
  uint8_t ShownEntry = 0;
  // The builder figure per slot ("P003", "P004", ...).
  std::array<std::string, BuilderSlots + 1> Figures;

  std::vector<TShipItemRecord> ShipItems;

  // A message of code 186 (the sub-code byte first). True when the
  // construction is over and the caller frees the instance.
  bool HandleMessage(const std::string& Body);

  // The part table's record of a code (the last one), -1 none.
  int32_t FindShipItem(uint16_t Code) const;
  std::string GetPartName(uint16_t Code) const;
  int32_t GetPartKind(uint16_t Code) const;

  // Drops the current entry of stock page P onto position p: refused with
  // a notice when the kinds differ; else the occupant is held and the
  // placement requested.
  bool PlacePart(int32_t Page, int32_t Position);
  // Source 1 a hull position, 2 a stock entry.
  void HoldPart(int32_t Source, int32_t Index, int32_t Page);
  void StoreHeldPart();
  void AddMadePart(int32_t Slot, uint8_t Durability);
  // The page and entry of the first stock part with that code and
  // durability; false none.
  bool FindStockEntry(uint16_t Code, uint8_t Durability, int32_t& Page, int32_t& Entry) const;
  void RemoveStockEntry(int32_t Page, int32_t Entry);
  void ClearPosition(int32_t Position);
  bool IsStockNotFull() const;
  // Whether the own character has the part's materials and life skills;
  // the first lack is noticed.
  bool CheckMakeConditions(uint16_t Code) const;
  void OnHireAnswer(bool OK, uint16_t Code);
  void Reset();

  // The view, mouse and parts window at their least.
  void MouseDown(int32_t, uint8_t, int32_t, int32_t) {}
  void MouseUp(int32_t, uint8_t, int32_t, int32_t) {}
  void MouseMove(uint8_t, int32_t, int32_t) {}

private:
  void FillPart(TShipPartRecord& Record, uint16_t Code) const;
  void ApplyShipKind();
  void InsertIntoStock(const TShipPartRecord& Part);
  void ClearBuilder(int32_t Slot);
  void PayShipKind();
  void RemovePartMaterials(uint16_t Code);
  // Ends the hired builder's or the captain's stay in the scene.
  void LeaveScene();
};
extern std::unique_ptr<TDorv_BuildShip> BuildShip;
// The construction is over: the builder is freed and the scene goes back
// to the town.
void LeaveConstruction();

class TDorv_BuildStock {
public:
  // The whisper-target entry's name for the window's own chat input.
  void SetTalkTargetByName(const std::string& Name) { FTalkTargetName = Name; }
  std::string FTalkTargetName;  // GB
  // The stock's paging (also the arrow keys): seven of the twelve pages
  // are shown; the entry of the selected slot's page steps within it.
  void PageLeft();
  void PageRight();
  void PreviousEntry();
  void NextEntry();
};
extern std::unique_ptr<TDorv_BuildStock> BuildStock;
