/*
 * Runs the building of a ship on the client: HandleMessage reads the server's messages, keeps the
 * hull positions, the builders and the stock of finished parts, and refreshes the pictures.
 * Placing a part takes two steps: PlacePart just sends a request, and the stock and the hull
 * change when message 11 arrives in OnPartPlaced. A part displaced by this waits in Held until
 * then. Stock pages group parts by code / 10 and are filled without gaps from entry 1, which the
 * search, insert and remove methods rely on. Positions, builders, pages and entries count from 1.
 */
#include "travel/shipyard.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "frame/wb_commandform.h"
#include "frame/wb_controlform.h"
#include "net/wb_msgsender.h"
#include "net/wb_netcommon.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "platform/locale_compare.h"
#include "platform/record_bytes.h"
#include "role/wb_role.h"
#include "role/wb_role_type.h"
#include "scene/wb_scene.h"
#include "shell/tables/item_table.h"
#include "skills/rules/skill_helpers.h"
#include "ui/dorv_textinput.h"
#include "ui/toolkit_game.h"
#include "ui/wb_dialogs.h"
#include "world/wb_player.h"

// Both globals can be empty, BuildShip for instance after FreePictures, so code that reaches them
// from outside, such as the answer to a dialogue, has to test them first.
std::unique_ptr<TDorv_BuildShip> BuildShip;
std::unique_ptr<TDorv_BuildStock> BuildStock;

namespace {

// The hull positions each ship kind 1-6 enables: ten listed positions (0
// none) and two ranges, applied when both bounds are set and in order.
struct TShipKindLayout {
  uint8_t Listed[10];
  uint8_t From1, To1, From2, To2;
};
// Indexed by ship kind less 1. Kind 1 enables 5, 10 and 9 from the list and 14 to 17 from the
// first range; its second range is 0, 0 and is skipped.
constexpr TShipKindLayout ShipKindLayouts[6] = {
    {{0, 0, 0, 5, 0, 0, 10, 9, 0, 0}, 14, 17, 0, 0},   {{2, 0, 0, 5, 0, 0, 10, 9, 11, 0}, 14, 17, 28, 30},
    {{1, 0, 0, 4, 6, 0, 10, 9, 11, 12}, 14, 19, 28, 33}, {{1, 3, 0, 4, 6, 0, 10, 9, 11, 12}, 14, 22, 28, 33},
    {{1, 2, 3, 4, 5, 6, 10, 9, 11, 0}, 14, 22, 28, 37},  {{1, 3, 0, 4, 5, 6, 10, 9, 11, 12}, 14, 23, 28, 38},
};

// The kind of part each hull position accepts (index 0 unused): 1-3, 7 and 8
// kind 1; 4-6 kind 2; 9 kind 4; 10 kind 3; 11 and 12 kind 5; 13-42 kind 6.
constexpr uint8_t ShipPositionKinds[TDorv_BuildShip::PositionCount + 1] = {
    0, 1, 1, 1, 2, 2, 2, 1, 1, 4, 3, 5, 5, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6,
    6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6};
static_assert(ShipPositionKinds[TDorv_BuildShip::PositionCount] == 6, "every position has its kind");

// What a ship kind costs when the server accepts it: money, then up to
// three item pairs (count, item code).
struct TShipKindCost {
  uint32_t Money;
  uint8_t Count[3];
  uint16_t Item[3];
};
// Indexed by ship kind less 1. Kind 3 costs 150000 in money, 20 of item 44153, 10 of 44152 and 20
// of 44019. An item code of 0 marks an unused pair.
constexpr TShipKindCost ShipKindCosts[6] = {
    {50000, {10, 0, 0}, {44155, 0, 0}},
    {80000, {20, 0, 0}, {44154, 0, 0}},
    {150000, {20, 10, 20}, {44153, 44152, 44019}},
    {200000, {30, 20, 20}, {44153, 44152, 44018}},
    {500000, {30, 10, 30}, {44151, 44169, 44017}},
    {800000, {40, 20, 30}, {44151, 44169, 44016}},
};

// The discard refund raises the captain's money only below this sum.
constexpr int64_t DiscardMoneyLimit = 6000000;

int32_t OwnId() { return OwnRole ? OwnRole->FId : 0; }

// A directory player's name; empty when unknown.
bool DirectoryName(int32_t Id, std::string& Name) {
  const Twb_Player* p = FindPlayerById(Id);
  // Name is written on success alone; on false it keeps whatever the caller had in it.
  if (!p) return false;
  Name = p->GetName();
  return true;
}

// Both bounds are allowed values. Many of the bytes checked here become array indexes. The throw
// leaves the message at that point, and changes made from its earlier bytes remain.
uint8_t CheckedByte(uint8_t Value, uint8_t Low, uint8_t High) {
  if (Value < Low || Value > High) throw ERangeError("ship construction: field out of range");
  return Value;
}

void SendShipCommand(uint8_t SubCode, const std::string& Payload) {
  // Without a sender the command is silently dropped.
  if (MsgSender) MsgSender->SendShipCommand(SubCode, Payload);
}

// Count pieces of an item go, each from the bags or else the shortcut bar.
void RemoveItems(int32_t Count, uint16_t Item) {
  if (!OwnRole) return;
  // A piece found in neither place is passed over and the loop goes on with the next.
  for (int32_t k = 0; k < Count; ++k)
    if (!OwnRole->RemoveItem(Item, 0, 200, 0)) OwnRole->RemoveItem(Item, 0, 200, 20);
}

std::string PartPicture(uint16_t Code) {
  // The last three digits of the code, padded with zeros: 7 gives B007 and 1012 gives B012. The
  // remainder has at most three digits, so the unsigned subtraction below cannot wrap.
  std::string digits = std::to_string(Code % 1000);
  return "B" + std::string(3 - digits.size(), '0') + digits;
}

}  // namespace

TDorv_BuildShip::TDorv_BuildShip() {
  const std::string items = DataFolder + "dat\\ShipItem.dat";
  // Without the file the table stays empty: part names are then empty and part kinds 0.
  if (Files::FileExists(items)) ShipItems = ReadShipItemTable(Files::ReadAll(items));
}

TDorv_BuildShip::~TDorv_BuildShip() = default;

int32_t TDorv_BuildShip::FindShipItem(uint16_t Code) const {
  // Searches from the end, so the last of several records with one code wins. The test comes
  // before the decrement takes effect, which lets the unsigned index stop at 0.
  for (size_t i = ShipItems.size(); i-- > 0;)
    if (ShipItems[i].Code == Code) return int32_t(i);
  return -1;
}

std::string TDorv_BuildShip::GetPartName(uint16_t Code) const {
  const int32_t i = FindShipItem(Code);
  return i < 0 ? std::string() : ShipItems[size_t(i)].Name;
}

int32_t TDorv_BuildShip::GetPartKind(uint16_t Code) const {
  const int32_t i = FindShipItem(Code);
  // An unknown part has kind 0, which matches none of the kinds 1-6 that ApplyShipKind gives the
  // positions.
  return i < 0 ? 0 : ShipItems[size_t(i)].HullKind;
}

// Leaves Kind, Durability and Maker alone; callers set what they need. Kind has two uses: in
// Builders it is the slot number, elsewhere the kind of part.
void TDorv_BuildShip::FillPart(TShipPartRecord& Record, uint16_t Code) const {
  Record.Code = Code;
  Record.Name = GetPartName(Code);
  Record.Picture = PartPicture(Code);
  Record.Filled = 1;
  Record.Flag = 1;
}

// The first byte selects the action. The result is true for sub code 13, and for 12 when somebody
// else owns the ship; otherwise it is false, also for unknown codes.
bool TDorv_BuildShip::HandleMessage(const std::string& Body) {
  RecordReader r(Body);
  const uint8_t sub = r.U8();
  switch (sub) {
    case 1: {
      if (r.U8() != 1) return false;
      OwnerId = OwnId();
      ShipKind = 0;
      if (CommandForm) {
        // The kind chosen in the command form is taken once and cleared. Without the form ShipKind
        // stays 0 and PayShipKind charges nothing.
        ShipKind = uint8_t(CommandForm->FPendingValue);
        CommandForm->FPendingValue = 0;
      }
      PayShipKind();
      return false;
    }
    case 2: {
      const int32_t captain = r.I32();
      const uint8_t code = r.U8();
      const uint32_t salary = r.U32();
      // Slot and reference are kept because OnHireAnswer has to send them back. An unknown captain
      // ends the case below, with no question asked and no answer sent.
      ShipSlot = CheckedByte(r.U8(), 0, 127);
      HireRef = CheckedByte(r.U8(), 0, 127);
      std::string name;
      if (!DirectoryName(captain, name)) return false;
      OwnerId = captain;
      if (OKCancelForm)
        OKCancelForm->ShowConfirm(code,
                                  name + GB("愿意出价 ") + std::to_string(salary) + GB("元") +
                                      GB("聘雇你帮他制造") + GetPartName(code) + GB("，你是否答应？"),
                                  [](bool OK, int32_t Tag) {
                                    // The answer may come after this object is gone, so the
                                    // callback goes through the global instead of capturing this.
                                    // The part code travels as the tag.
                                    if (BuildShip) BuildShip->OnHireAnswer(OK, uint16_t(Tag));
                                  });
      return false;
    }
    case 3: {
      const uint8_t answer = r.U8();
      std::string name;
      if (!DirectoryName(r.I32(), name)) return false;
      // The same codes OnHireAnswer sends: 2 for a refusal, 3 for missing materials or skills.
      if (answer == 2) ShipyardNotice(name + GB("不答应"));
      if (answer == 3) ShipyardNotice(name + GB("条件不足"));
      return false;
    }
    case 4: {
      ShipSlot = CheckedByte(r.U8(), 0, 127);
      const uint8_t kind = r.U8();
      // A kind outside the six tables ends the message.
      if (kind < 1 || kind > 6) throw ERangeError("ship construction: ship kind");
      ShipKind = kind;
      const uint8_t n = r.U8();
      // The buffer must have its full size before Bytes writes into it.
      ShipName.resize(n);
      r.Bytes(ShipName.data(), n);
      // -1 is what OnHireAnswer leaves after an answer other than yes; the owner is then taken
      // from the command form.
      if (OwnerId == -1 && CommandForm) {
        OwnerId = CommandForm->FPendingValue;
        CommandForm->FPendingValue = 0;
      }
      LoadPictures();
      EnterView();
      // Takes the rest of the body as position records. ShipKind must be set by now, since it
      // decides which positions are enabled.
      ReadPositions(r);
      return false;
    }
    case 5:
      ReadBuilders(r);
      return false;
    case 6:
      ReadStock(r);
      return false;
    case 7: {
      // The fields go into locals in wire order, because C++ does not fix the order in which
      // arguments are evaluated. At most one read is left inside the call.
      const int32_t id = r.I32();
      const uint8_t c = CheckedByte(r.U8(), 1, BuilderSlots);
      OnBuilderStarted(c, id, r.U8());
      return false;
    }
    case 8: {
      const int32_t id = r.I32();
      OnBuilderLeft(id, CheckedByte(r.U8(), 1, BuilderSlots));
      return false;
    }
    case 9: {
      const int32_t id = r.I32();
      const uint8_t b = CheckedByte(r.U8(), 1, BuilderSlots);
      OnPartMade(id, b, r.U8());
      return false;
    }
    case 10: {
      const uint32_t money = r.U32();
      const uint8_t p = CheckedByte(r.U8(), 0, PositionCount);
      const uint8_t code = r.U8();
      const uint8_t durability = r.U8();
      // The captain alone gets the refund. 5900000 plus 50000 is paid, while a sum of exactly
      // 6000000 is not. The addition is made in 64 bits so that it cannot wrap before the
      // comparison.
      if (OwnRole && OwnerId == OwnId() && int64_t(OwnRole->FMoney) + money < DiscardMoneyLimit)
        OwnRole->UpdateAttribute(60, int64_t(OwnRole->FMoney) + money);
      // Position 0 means that the part was thrown away from the stock. Pieces with equal code and
      // durability are interchangeable, so the first match goes.
      if (p != 0) {
        ClearPosition(p);
      } else {
        int32_t page = 0, entry = 0;
        if (FindStockEntry(code, durability, page, entry)) RemoveStockEntry(page, entry);
      }
      ShipyardNotice(GB("船长已成功丢弃") + GetPartName(code));
      return false;
    }
    case 11: {
      const uint8_t p = CheckedByte(r.U8(), 1, PositionCount);
      const uint8_t code = r.U8();
      OnPartPlaced(p, code, r.U8());
      return false;
    }
    case 12:
      return OwnerId != OwnId();
    case 13:
      if (r.U8() == 1)
        ShipyardNotice(GB("恭喜你建造「") + ShipName + GB("」号，大功告成"));
      else
        ShipyardNotice(GB("建造「") + ShipName + GB("」号，尚未完成，加油！"));
      return true;
    case 40: {
      const uint8_t p = CheckedByte(r.U8(), 1, PositionCount);
      const uint8_t result = r.U8();
      if (result == 1) {
        // Held is a copy made earlier by HoldPart, so the part can still be stored after its
        // position is emptied.
        ClearPosition(p);
        if (HeldValid) StoreHeldPart();
      } else if (result == 2) {
        ShipyardNotice(GB("仓库已满"));
        // The copy taken out of the position must not reach the stock with
        // the next placement: the part stays where it is.
        HeldValid = false;
      }
      return false;
    }
    default:
      return false;
  }
}

// Reads records of six bytes, slot, player id and part code, until the body ends.
void TDorv_BuildShip::ReadBuilders(RecordReader& r) {
  while (r.Remaining() > 0) {
    const uint8_t a = CheckedByte(r.U8(), 1, BuilderSlots);
    const int32_t id = r.I32();
    const uint8_t code = r.U8();
    if (id == OwnerId) OwnMakingSlot = a;
    TShipPartRecord& b = Builders[a];
    DirectoryName(id, b.Maker);
    FillPart(b, code);
    b.Kind = a;
    // Part codes in the tens 10-19 and 60-69 show figure P004, the others P003.
    Figures[a] = code / 10 == 1 || code / 10 == 6 ? "P004" : "P003";
    LoadPicture(FFigurePics[a], Figures[a]);
  }
  ReloadBuilderPictures();
}

// Turns the records of two bytes into texts such as 12#80, sorts them so that parts of one group
// stand together, and deals them out to pages.
void TDorv_BuildShip::ReadStock(RecordReader& r) {
  std::vector<std::string> texts;
  while (r.Remaining() > 0) {
    const uint8_t code = r.U8();
    const uint8_t durability = r.U8();
    texts.push_back(std::to_string(code) + "#" + std::to_string(durability));
  }
  // Ship pieces made alike (equal code and durability) are each an entry
  // of their own, so the stock counts every one.
  LocaleSort(texts);
  if (texts.size() == StockCapacity) StockNotFull = false;
  int32_t page = 0, entry = 0, group = 0;
  for (const std::string& t : texts) {
    const size_t hash = t.find('#');
    const uint16_t code = uint16_t(std::stoi(t.substr(0, hash)));
    const uint8_t durability = uint8_t(std::stoi(t.substr(hash + 1)));
    if (page == 0 && code < 10) throw ERangeError("ship construction: stock code");
    // A change of code / 10 opens a new page. Codes 12, 15 and 21 give entries 1 and 2 of page 1
    // and entry 1 of page 2.
    if (page == 0 || code / 10 != group) {
      if (++page > Pages) throw ERangeError("ship construction: stock pages");
      entry = 1;
      CurrentEntry[size_t(page)] = 1;
    } else if (++entry > PageEntries) {
      throw ERangeError("ship construction: stock entries");
    }
    group = code / 10;
    TShipPartRecord& e = Stock[size_t(page)][size_t(entry)];
    FillPart(e, code);
    e.Durability = durability;
    e.Kind = GetPartKind(code);
  }
  // Each stock slot shows the first part of its page at once, an empty page
  // the empty frame.
  for (int32_t i = 1; i <= StockSlots; ++i) {
    const auto& entries = Stock[size_t(i)];
    // Element 0 of a page is unused, so the search starts one further on.
    const auto first = std::find_if(entries.begin() + 1, entries.end(),
                                    [](const TShipPartRecord& e) { return e.Filled == 1; });
    LoadPicture(FStockPics[size_t(i)], first == entries.end() ? std::string("Empty03") : first->Picture);
  }
  // The loop above put page i into slot i, which is right just for a view that starts at page 1.
  FirstPage = 1;
}

void TDorv_BuildShip::OnBuilderLeft(int32_t Id, uint8_t Slot) {
  if (BuildStock) BuildStock->FreeTimeBar(Slot);
  // When this player is the one who left, the whole yard is cleared and the view closed; for
  // another player it is just the slot.
  if (Id == OwnId()) {
    Reset();
    LeaveScene();
  } else {
    ClearBuilder(Slot);
  }
}

void TDorv_BuildShip::OnPartMade(int32_t Id, uint8_t Slot, uint8_t Durability) {
  // A hired builder is done after one part: the materials go and the yard is left. They must be
  // removed before Reset, which clears the code they are looked up by.
  if (Id != OwnerId && Id == OwnId()) {
    RemovePartMaterials(Builders[Slot].Code);
    Reset();
    LeaveScene();
    return;
  }
  // The captain's side: the part enters the stock. The builder's slot is cleared last because both
  // calls before it read the part code from there.
  AddMadePart(Slot, Durability);
  // Only the maker's own bags gave the materials.
  if (Id == OwnId()) RemovePartMaterials(Builders[Slot].Code);
  ClearBuilder(Slot);
}

void TDorv_BuildShip::OnPartPlaced(uint8_t p, uint8_t code, uint8_t durability) {
  int32_t page = 0, entry = 0;
  // The placed part leaves the stock before the displaced one enters, so the entry it frees is
  // already available.
  if (FindStockEntry(code, durability, page, entry)) RemoveStockEntry(page, entry);
  if (HeldValid) StoreHeldPart();
  TShipPartRecord& pos = Positions[p];
  const int32_t kind = pos.Kind;
  FillPart(pos, code);
  pos.Kind = kind;
  pos.Durability = durability;
  // Positions below FirstUpper have fixed pictures. The upper row shows five positions and the
  // lower four. A position in view gets its picture alone; otherwise the row scrolls to it, at
  // most to 23 or 39, so that it ends at 27 or 42. Position 25 out of view gives a row from 23 to
  // 27.
  if (p < FirstUpper) {
    LoadPicture(FPositionPics[p], pos.Picture);
  } else if (p <= 27) {
    if (p >= UpperFirst && p <= UpperFirst + 4)
      LoadPicture(FUpperPics[size_t(p - UpperFirst + 1)], pos.Picture);
    else
      ReloadUpperRow(UpperFirst = uint8_t(std::min<int32_t>(p, 23)));
  } else if (p >= LowerFirst && p <= LowerFirst + 3) {
    LoadPicture(FLowerPics[size_t(p - LowerFirst + 1)], pos.Picture);
  } else {
    ReloadLowerRow(LowerFirst = uint8_t(std::min<int32_t>(p, 39)));
  }
  // PlacePart leaves Drag set after sending, so the drag ends here, when the placement arrives.
  Drag = 0;
}

// Needs ShipKind between 1 and 6, which message 4 checks. Flags are set here but not cleared, so
// positions of an earlier ship stay enabled until Reset.
void TDorv_BuildShip::ApplyShipKind() {
  const TShipKindLayout& l = ShipKindLayouts[ShipKind - 1];
  for (uint8_t p : l.Listed)
    if (p != 0) Positions[p].Flag = 1;
  if (l.From1 != 0 && l.To1 >= l.From1)
    for (int32_t p = l.From1; p <= l.To1; ++p) Positions[size_t(p)].Flag = 1;
  if (l.From2 != 0 && l.To2 >= l.From2)
    for (int32_t p = l.From2; p <= l.To2; ++p) Positions[size_t(p)].Flag = 1;
  Positions[CabinPosition].Flag = 1;
  // Positions the ship kind does not enable get their part kind too.
  for (int32_t p = 1; p <= PositionCount; ++p) Positions[size_t(p)].Kind = ShipPositionKinds[p];
}

void TDorv_BuildShip::ReadPositions(RecordReader& Reader) {
  // Comes first because the records below replace the kind of an occupied position with that of
  // its part.
  ApplyShipKind();
  while (Reader.Remaining() > 0) {
    const uint8_t p = CheckedByte(Reader.U8(), 1, PositionCount);
    const uint8_t code = Reader.U8();
    const uint8_t durability = Reader.U8();
    TShipPartRecord& pos = Positions[p];
    FillPart(pos, code);
    pos.Durability = durability;
    pos.Kind = GetPartKind(code);
  }
  // Set after the records, so the cabin keeps this code and picture whatever the message says
  // about its position.
  Positions[CabinPosition].Code = 99;
  Positions[CabinPosition].Picture = "B070";
  LoadHullPictures();
}

void TDorv_BuildShip::OnBuilderStarted(int32_t Slot, int32_t Id, uint8_t Code) {
  if (Id == OwnerId) OwnMakingSlot = uint8_t(Slot);
  TShipPartRecord& b = Builders[size_t(Slot)];
  DirectoryName(Id, b.Maker);
  FillPart(b, Code);
  b.Kind = Slot;
  Figures[size_t(Slot)] = Code / 10 == 1 || Code / 10 == 6 ? "P004" : "P003";
  LoadPicture(FFigurePics[size_t(Slot)], Figures[size_t(Slot)]);
  LoadPicture(FBuilderPics[size_t(Slot)], b.Picture);
  // The captain sees a time bar for each builder who starts; a hired builder sees just their own.
  if (BuildStock && (IsCaptain() || Id == OwnId())) BuildStock->StartTimeBar(Slot);
}

// Checks the page's current part against the position and sends the request. True means that it
// was sent; stock and hull are still unchanged.
bool TDorv_BuildShip::PlacePart(int32_t Page, int32_t Position) {
  if (Page < 1 || Page > Pages || Position < 1 || Position > PositionCount) return false;
  const TShipPartRecord& part = Stock[size_t(Page)][CurrentEntry[size_t(Page)]];
  if (part.Kind != Positions[size_t(Position)].Kind) {
    ShipyardNotice(GB("装错位置"));
    Drag = 0;
    return false;
  }
  // The position is taken, so its part is copied to Held. OnPartPlaced moves it to the stock once
  // the new part is in place.
  if (Positions[size_t(Position)].Filled == 1) HoldPart(1, Position, 0);
  std::string payload;
  payload += char(ShipSlot);
  payload += char(Position);
  payload += char(part.Code & 0xFF);
  payload += char(part.Durability);
  // One byte each: ship slot, position, part code and durability.
  SendShipCommand(6, payload);
  return true;
}

// Source 1 copies from a hull position, where Page is not used, and 2 from a stock entry. The
// original stays where it is.
void TDorv_BuildShip::HoldPart(int32_t Source, int32_t Index, int32_t Page) {
  if (Source == 1 && Index >= 1 && Index <= PositionCount) Held = Positions[size_t(Index)];
  if (Source == 2 && Page >= 1 && Page <= Pages && Index >= 1 && Index <= PageEntries)
    Held = Stock[size_t(Page)][size_t(Index)];
  HeldValid = true;
}

void TDorv_BuildShip::StoreHeldPart() {
  HeldValid = false;
  // Held itself is passed, not a copy, because InsertIntoStock recognises it by its address.
  InsertIntoStock(Held);
}

void TDorv_BuildShip::AddMadePart(int32_t Slot, uint8_t Durability) {
  TShipPartRecord part;
  FillPart(part, Builders[size_t(Slot)].Code);
  part.Durability = Durability;
  // The builder's record cannot supply this value, since its Kind holds the slot number.
  part.Kind = GetPartKind(part.Code);
  InsertIntoStock(part);
}

// Looks first for a page of the same group with a free entry: code 23 joins a page that begins
// with 21. Failing that, the part opens the first empty page. If there is none, the method returns
// and the stock stays as it was.
void TDorv_BuildShip::InsertIntoStock(const TShipPartRecord& Part) {
  int32_t page = 0, entry = 0;
  for (int32_t p = 1; p <= Pages && page == 0; ++p) {
    const auto& first = Stock[size_t(p)][1];
    if (first.Filled != 1 || first.Code / 10 != Part.Code / 10) continue;
    for (int32_t e = 2; e <= PageEntries; ++e)
      if (Stock[size_t(p)][size_t(e)].Filled != 1) {
        page = p;
        entry = e;
        break;
      }
  }
  if (page == 0) {
    for (int32_t p = 1; p <= Pages; ++p)
      if (Stock[size_t(p)][1].Filled != 1) {
        page = p;
        entry = 1;
        break;
      }
    if (page == 0) return;
  }
  const bool intoExistingPage = entry >= 2;
  Stock[size_t(page)][size_t(entry)] = Part;
  // Scrolls the view just far enough: a page before it becomes the first one shown, a page behind
  // it the last. SelectedSlot is the place within the view, counted from 1.
  if (page < FirstPage) FirstPage = uint8_t(page);
  if (page > FirstPage + ShownPages - 1) FirstPage = uint8_t(page - (ShownPages - 1));
  CurrentEntry[size_t(page)] = uint8_t(entry);
  SelectedSlot = uint8_t(page - FirstPage + 1);
  ShownEntry = uint8_t(entry);
  StockNotFull = IsStockNotFull();
  ReloadStockSlots(FirstPage);
  // Holds for a part that came through StoreHeldPart and joined others. Its page now has at least
  // two entries to leaf through.
  if (&Part == &Held && intoExistingPage && BuildStock) {
    BuildStock->FPreviousButton->SetVisible(true);
    BuildStock->FNextButton->SetVisible(true);
  }
}

// Returns the first match in page order. Page and Entry keep their values when nothing is found.
bool TDorv_BuildShip::FindStockEntry(uint16_t Code, uint8_t Durability, int32_t& Page, int32_t& Entry) const {
  for (int32_t p = 1; p <= Pages; ++p)
    for (int32_t e = 1; e <= PageEntries; ++e) {
      const TShipPartRecord& s = Stock[size_t(p)][size_t(e)];
      if (s.Code == Code && s.Durability == Durability && s.Filled == 1) {
        Page = p;
        Entry = e;
        return true;
      }
    }
  return false;
}

void TDorv_BuildShip::RemoveStockEntry(int32_t Page, int32_t Entry) {
  if (Page < 1 || Page > Pages || Entry < 1 || Entry > PageEntries) return;
  auto& page = Stock[size_t(Page)];
  // Later entries move up by one so that no gap arises. The loop stops before the last entry
  // because it reads the one after, and the last is then cleared.
  for (int32_t e = Entry; e < PageEntries; ++e) page[size_t(e)] = page[size_t(e) + 1];
  page[PageEntries] = {};
  if (page[1].Filled != 1) {
    page[1] = {};
    SelectedSlot = 0;
  }
  // The entry before the removed one becomes current: removing 3 shows 2, and removing 1 shows the
  // part that moved up into 1.
  CurrentEntry[size_t(Page)] = uint8_t(std::max(Entry - 1, 1));
  ShownEntry = CurrentEntry[size_t(Page)];
  StockNotFull = IsStockNotFull();
  ReloadStockSlots(FirstPage);
}

// Kind and Flag are kept, so the emptied position stays enabled and accepts the same kind of part.
void TDorv_BuildShip::ClearPosition(int32_t Position) {
  if (Position < 1 || Position > PositionCount) return;
  TShipPartRecord& p = Positions[size_t(Position)];
  p.Code = 0;
  p.Durability = 0;
  p.Name.clear();
  p.Picture.clear();
  p.Filled = 0;
}

// Clears the slot's record except for its durability.
void TDorv_BuildShip::ClearBuilder(int32_t Slot) {
  TShipPartRecord& b = Builders[size_t(Slot)];
  const uint8_t durability = b.Durability;
  b = {};
  b.Durability = durability;
}

bool TDorv_BuildShip::IsStockNotFull() const {
  int32_t filled = 0;
  for (int32_t p = 1; p <= Pages; ++p)
    for (int32_t e = 1; e <= PageEntries; ++e) filled += Stock[size_t(p)][size_t(e)].Filled == 1;
  return filled < StockCapacity;
}

void TDorv_BuildShip::PayShipKind() {
  if (!OwnRole || ShipKind < 1 || ShipKind > 6) return;
  const TShipKindCost& cost = ShipKindCosts[ShipKind - 1];
  // With too little money neither money nor items are taken; exactly the price is enough and
  // leaves 0.
  if (OwnRole->FMoney < cost.Money) return;
  OwnRole->UpdateAttribute(60, int64_t(OwnRole->FMoney) - cost.Money);
  for (int k = 0; k < 3; ++k)
    if (cost.Item[k] != 0) RemoveItems(cost.Count[k], cost.Item[k]);
}

void TDorv_BuildShip::RemovePartMaterials(uint16_t Code) {
  const int32_t i = FindShipItem(Code);
  // A part that is not in the table costs no materials.
  if (i < 0) return;
  const TShipItemRecord& rec = ShipItems[size_t(i)];
  for (int k = 0; k < 5; ++k)
    if (rec.MaterialItem[k] != 0) RemoveItems(rec.MaterialCount[k], rec.MaterialItem[k]);
}

bool TDorv_BuildShip::CheckMakeConditions(uint16_t Code) const {
  const int32_t i = FindShipItem(Code);
  // A part missing from the table, or no own role, counts as fulfilled. Otherwise materials are
  // tested before skills, and the first shortage is reported and ends the check.
  if (i < 0 || !OwnRole) return true;
  const TShipItemRecord& rec = ShipItems[size_t(i)];
  for (int k = 0; k < 5; ++k)
    if (rec.MaterialItem[k] != 0 && !OwnRole->CompareItemCount(rec.MaterialItem[k], 0, rec.MaterialCount[k])) {
      ShipyardNotice(ItemName(rec.MaterialItem[k]) + GB("原料不够"));
      return false;
    }
  for (int k = 0; k < 3; ++k) {
    const uint8_t n = rec.LifeSkill[k];
    // Skill numbers count from 1 and the role's array from 0. A number outside the array means
    // that this place asks for no skill.
    if (n < 1 || n > Twb_Role::LifeSkillCount) continue;
    if (OwnRole->FLifeSkills[n - 1].Level < rec.LifeSkillLevel[k]) {
      ShipyardNotice(LifeSkillName(n - 1) + GB("技能不足"));
      return false;
    }
  }
  return true;
}

void TDorv_BuildShip::OnHireAnswer(bool OK, uint16_t Code) {
  // Copied first, because OwnerId may become -1 below while the answer must still name the
  // captain.
  const int32_t captain = OwnerId;
  uint8_t answer = 2;
  // 1 accepts, 2 refuses, and 3 means willing but short of materials or skill.
  if (OK) answer = CheckMakeConditions(Code) ? 1 : 3;
  if (answer != 1) OwnerId = -1;
  std::string payload = IntToLEBytes4(captain);
  payload += char(ShipSlot);
  payload += char(answer);
  payload += char(HireRef);
  SendShipCommand(3, payload);
}

// Empties the tables and moves the views back to their start. OwnerId, ShipKind and ShipName are
// not touched.
void TDorv_BuildShip::Reset() {
  for (auto& b : Builders) b = {};
  for (auto& p : Positions) p = {};
  for (auto& page : Stock)
    for (auto& e : page) e = {};
  CurrentEntry.fill(0);
  PartFrame.fill(0);
  PartTime.fill(0);
  UpperFirst = FirstUpper;
  LowerFirst = FirstLower;
  FirstPage = 1;
}

// Goes back to the town but keeps the BuildShip object, unlike FreePictures, which destroys it.
void TDorv_BuildShip::LeaveScene() {
  if (BuildStock) BuildStock->Close();
  if (SceneCtrl) SceneCtrl->FSceneMode = TSceneMode::Town;
  if (ControlForm) ControlForm->SetVisible(true);
}

void FreePictures() {
  // The windows are closed while BuildShip still exists. The reset below destroys it, so a
  // BuildShip method must not call this and then go on using its members.
  if (BuildStock) BuildStock->Close();
  if (DoShipItem) DoShipItem->Close();
  BuildShip.reset();
  if (BackBuffer) BackBuffer->SetSize(800, 600);
  if (SceneCtrl) SceneCtrl->FSceneMode = TSceneMode::Town;
  if (ControlForm) ControlForm->SetVisible(true);
}
