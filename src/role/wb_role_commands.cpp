// The commands of the own character on its bag pieces: using and dropping a
// piece, holding a tool for work, reading a book, the own horse and the
// marriage choice.
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "chat/notice.h"
#include "engine/wb_range.h"
#include "items/wb_itemform.h"
#include "net/wb_msgsender.h"
#include "world/pets.h"
#include "platform/gb_text.h"
#include "role/role_helpers.h"
#include "role/wb_role.h"
#include "scene/Mirt_Draw.h"
#include "scene/ground_items.h"
#include "scene/wb_scene.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "items/item_transfer.h"
#include "ui/wb_cursor.h"
#include "ui/wb_menu_type.h"
#include "world/wb_faction.h"
#include "world/wb_man.h"
#include "world/wb_npc.h"

namespace {

// Carries out what the player does with bag pieces: using, dropping, working with a tool, reading,
// and also the horse record, map arrival and marriage choice. A command first checks the
// character's state and shows a notice when it refuses; then it marks the piece or cursor locally
// and sends a message through MsgSender. Pieces are named to the server by code, durability and
// charges, not by their place. The work commands share FWorkTool and its two companion fields,
// which must be set before SendWorkCommand reads them.
constexpr int32_t kStudyCursor = 15;

void ShowStudyCursor() {
  if (!MouseCursor) return;
  MouseCursor->SetActionCursor(0, kStudyCursor, "cursor\\cur29_02.ani");
}

}  // namespace

// UseKind picks both the bag and the mark: 1 and 5 use bag 1, 4 and 8 bag 4, 3 and 7 bag 3. Any
// other kind does nothing.
void Twb_Role::UseSlotItem(int UseKind, int Place, int32_t Target) {
  if (FStates[9] > 30) return Notice("昏迷中......");
  if (Place < 0 || Place >= BagPlaces) return;
  TBagSlot* piece = nullptr;
  switch (UseKind) {
    case 1:
      piece = &FBag1[Place];
      // Sets two bits and keeps the rest, so a free piece goes from 0 to 17. UsableState rejects
      // 17, so the piece leaves the used slots and the load at once.
      piece->State |= 0x11;
      break;
    case 3:
    // Pieces of bag 3 keep their state; kind 7 differs from 3 only in sending Target.
    case 7: piece = &FBag3[Place]; break;
    case 4:
      piece = &FBag4[Place];
      piece->State |= 0x11;
      break;
    case 5:
      piece = &FBag1[Place];
      // Sets the top bit as well; masked, the state reads 127, which the counting queries also
      // reject.
      piece->State = 255;
      break;
    case 8:
      piece = &FBag4[Place];
      piece->State = 255;
      break;
    default: return;
  }
  if (MsgSender)
    MsgSender->SendUseItem(piece->ItemId, piece->Durability, piece->Charges, 1,
                           UseKind == 7 ? Target : 0);
}

void Twb_Role::DropSlotItem(int Bag, int Place) {
  // Only the four item bags drop; any other number does nothing.
  if (Bag < 1 || Bag > 4 || Place < 0 || Place >= BagPlaces) return;
  if (StageCtrl && StageCtrl->FActionLock) return;
  if (StageCtrl && StageCtrl->FInContest) return Notice("比赛中无法丢弃物品");
  TBagSlot& piece = GetBag(Bag)[Place];
  const uint8_t state = piece.State & 0x7F;
  // Only free pieces and those in state 4 can be dropped. A piece on a shortcut, in state 20, is
  // refused without a notice.
  if (piece.ItemId == 0 || (state != 0 && state != 4)) return;
  const uint16_t id = uint16_t(piece.ItemId);
  if (Bag == 3 && id == 40943) {
    if (HasWaistBagItems()) return Notice("请先卸下霹雳腰包上的东西");
    if (ItemForm) ItemForm->ApplyLayout(2);
  }
  if (!CanTransferItem(id, 0)) return Notice("此物品无法丢弃");
  if (CheckItemActivated(id, piece.Durability, piece.Charges)) return;
  // State 19 takes the piece out of the free counts and the load while its values stay in the bag.
  // It also makes a second drop of the same place fail the state test above.
  piece.State = 19;
  uint16_t x = 0, y = 0;
  // One point is drawn and used for both the ground piece and the message, so the two agree on the
  // place.
  GetNearbyPoint(x, y);
  if (GdItemManager) GdItemManager->AddOwnedItem(id, piece.Durability, x, y, piece.Charges, -1, 16);
  if (MsgSender) MsgSender->SendDropItem(piece.ItemId, piece.Durability, piece.Charges, x, y);
}

namespace {

// The six sects with headquarters equipment and their home maps.
int32_t SectHomeMap(uint16_t Sect) {
  switch (Sect) {
    case 10: return 1710;
    case 15: return 1713;
    case 19: return 1714;
    case 23: return 1715;
    case 32: return 1718;
    case 36: return 1720;
    default: return 0;
  }
}

// The headquarters flag of a sect in the sect directory (player sects: the
// entry of a sect above 100).
bool HeadquartersFlagged(uint16_t Sect, uint8_t Flag) {
  // All sects above 100 share the first entry above 100; a lower sect needs its own. No entry
  // counts as not flagged.
  if (!FactionManager) return false;
  for (const auto& entry : FactionManager->FContestSects)
    if ((Sect > 100 ? entry.SectId > 100 : entry.SectId == Sect)) return entry.Flag == Flag;
  return false;
}

// Two bytes, low byte first: sect 10 gives 0A 00. The braces build the string from single
// characters, so a zero byte is kept.
std::string SectPayload(uint16_t Sect) { return std::string{char(Sect & 0xFF), char(Sect >> 8)}; }

}  // namespace

// On maps 64 and 1744 banned equipment is taken off first. After that, the map and sect decide
// whether headquarters equipment is asked for or handed back.
void Twb_Role::CheckMapArrival() {
  const int32_t map = SceneCtrl ? SceneCtrl->FMapNo : 0;
  if (map == 64 || map == 1744) {
    bool takenOff = false;
    for (uint8_t slot = 1; slot <= EquipSlots; ++slot) {
      const int16_t id = FEquipment[slot].ItemId;
      if (id == 0 || !IsTournamentBannedItem(uint16_t(id))) continue;
      Unequip(slot);
      // Unequip can leave the piece in its slot, so the notice depends on the slot being empty
      // afterwards.
      takenOff |= FEquipment[slot].ItemId == 0;
    }
    if (takenOff) Notice("进入武林大会会场，卸下总坛装备");
  }
  int pieces = 0;
  // Counted after the unequipping, so a piece that has just gone into bag 1 is included. Any one
  // of the six codes is enough to stop a new request.
  for (int place = 0; place < FBagTop[0]; ++place)
    pieces += InList(uint16_t(FBag1[place].ItemId), {11128, 12122, 13062, 14050, 15073, 18057});
  const uint16_t sect = GetSectId();
  const auto askForEquipment = [&] {
    // More than 385 items brings just a warning; the request is still sent.
    if (FItemCount > 385) Notice("身上物品太多，门派装备可能放不下");
    if (pieces == 0 && MsgSender) MsgSender->SendTournamentCommand(9, SectPayload(sect));
  };
  const auto handBack = [&] {
    if (pieces > 0 && MsgSender) MsgSender->SendTournamentCommand(10, SectPayload(sect));
  };
  // Sects up to 100 go by their home map. A sect above 100 acts on maps 1744 and 2000 alone;
  // elsewhere its home is 0 and nothing happens.
  if (sect <= 100 || (map != 1744 && map != 2000)) {
    const int32_t home = SectHomeMap(sect);
    if (home == 0) return;
    // Inside this range a sect asks on its own home map and keeps what it has on the others;
    // handing back happens on the maps listed below.
    if (map >= 1706 && map <= 1721) {
      if (map == home && HeadquartersFlagged(sect, 1)) askForEquipment();
      return;
    }
    if (InList(map, {2100, 2201, 2401, 3100, 4000, 5100, 5101})) handBack();
    return;
  }
  if (map == 1744) {
    if (HeadquartersFlagged(sect, 1)) askForEquipment();
  } else {
    handBack();
  }
}

// Different tools can share a skill: 45011, 45012 and 45024 all give 2. A code outside the table
// gives 0, so holding such an item clears FWorkSkill.
uint8_t Twb_Role::WorkSkillOfItem(uint16_t Code) {
  static const struct {
    uint8_t Skill;
    std::initializer_list<int32_t> Codes;
  } table[] = {
      {1, {45010, 45023, 45035, 45039}},
      {2, {45011, 45012, 45024}},
      {3, {45009, 45022}},
      {4, {45006, 45020}},
      {5, {45008}},
      {6, {45007, 45021, 45034, 45038}},
      {7, {45013, 45025}},
      {9, {45014, 45015, 45026, 45027, 45036, 45040}},
      {10, {45001, 45002, 45018, 45033, 45037}},
      {11, {45003, 45004, 45019}},
      {201, {45403, 45423}},
      {206, {45401, 45421}},
      {209, {45408, 45428}},
      {210, {45405, 45425}},
  };
  for (const auto& row : table)
    if (InList(Code, row.Codes)) return row.Skill;
  return 0;
}

void Twb_Role::SetWorkSkill(uint16_t Code) {
  FWorkSkill = WorkSkillOfItem(Code);
}

void Twb_Role::HoldAutoWorkItem(uint16_t Code, int16_t Durability, uint8_t Charges) {
  SetWorkSkill(Code);
  FWorkTool = Code;
  FWorkToolDurability = Durability;
  FWorkToolCharges = Charges;
  // The work cursor's three slots show the tool taken (an axe, a rod...).
  if (MouseCursor) {
    MouseCursor->LoadToolCursors(Code);
    MouseCursor->SetShape(kWorkCursor);
  }
  if (MirtDraw) MirtDraw->FWorkHover = 1;
}

// The old mode is cancelled before the tool and cursor are set, so that the cancelling can't undo
// them. The target pick starts last.
void Twb_Role::HoldWorkItem(uint16_t Code, int16_t Durability, uint8_t Charges) {
  if (MouseCursor) MouseCursor->CancelMode();
  HoldAutoWorkItem(Code, Durability, Charges);
  // The pick is answered later, so the callback looks up OwnRole at that time instead of keeping
  // this pointer.
  if (MouseCursor) MouseCursor->BeginTargetPick([] {
      if (OwnRole) OwnRole->WorkAtTarget();
    });
}

bool Twb_Role::IsToolForHoveredNpc() const {
  // The cast gives null when nothing is hovered or the object is no Twb_NPC, and the answer is
  // then false.
  const auto* npc =
      MenuHandler ? dynamic_cast<const Twb_NPC*>(MenuHandler->FHovered.MapObject()) : nullptr;
  if (!npc) return false;
  // The tool tested is FWorkTool2, not the FWorkTool that HoldAutoWorkItem fills.
  const int32_t id = npc->FNpcId, tool = FWorkTool2;
  if (InList(id, {41001, 41002, 41007, 41008, 41025, 41026})) return InList(tool, {45013, 45025});
  if (InList(id, {41010, 41055})) return InList(tool, {45003, 45004, 45019});
  if (InList(id, {41011, 41029})) return InList(tool, {45009, 45022});
  if (id == 41037) return tool == 45012;
  return false;
}

void Twb_Role::SendWorkCommand(uint8_t SubCode) {
  const uint8_t kind = MouseCursor ? MouseCursor->FWorkKind : 0;
  // Work of kind 4 needs no tool, so zeros are sent even while one is held.
  const bool noPiece = kind == 4;
  if (MsgSender)
    MsgSender->SendDoWork(SubCode, kind, 32, noPiece ? 0 : uint16_t(FWorkTool),
                          noPiece ? 0 : uint16_t(FWorkToolDurability),
                          noPiece ? 0 : FWorkToolCharges, 0);
  // Sub code 3 ends the work. The kind is cleared after the message, which still carries the old
  // one.
  if (SubCode == 3) {
    if (MouseCursor) MouseCursor->FWorkKind = 0;
    FWorkTargetKind = 0;
  }
}

// Three books have their own conditions; any other code is treated as teaching a special art. A
// check that fails shows its notice and sends nothing.
void Twb_Role::ReadBook(uint16_t Code, uint16_t Durability, uint8_t Charges) {
  auto send = [](uint16_t Item, uint16_t Value, uint8_t Byte) {
    if (MsgSender) MsgSender->SendRoleValues60(Item, Value, Byte);
  };
  switch (Code) {
    case 35041:
      if (FShen <= 14) return Notice("神不足");
      if (FReadingLevel >= 51) return Notice("此书已阅读完毕");
      send(Code, Durability, Charges);
      return ShowStudyCursor();
    case 35048:
      if (FShen <= 19) return Notice("神不足");
      if (FEvilAura <= 0) return Notice("煞气已除");
      send(Code, Durability, Charges);
      return ShowStudyCursor();
    case 35052:
      if (FJing <= 19) return Notice("精不足");
      if (FShen <= 19) return Notice("神不足");
      if (FLearnPoints == 0) return Notice("学习点数不足");
      if (!CheckSkillLevel(1007, 30, 1)) return Notice("武功等级过高，无法再练");
      return send(Code, Durability, Charges);
    default:
      if (FArtCount >= ArtCount) return Notice("可以学习的特殊武功已经满了");
      // Half the insight makes up for missing shen, but at least 2 shen are needed: shen 10 with
      // insight 20 just reaches 20.
      if (FShen + FInsight / 2 < 20 || FShen <= 1) return Notice("神不足");
      return send(Code, 0, 0);
  }
}

// Unpacks the byte record FHorse onto the own man's horse. Byte 1 is the kind plus one, byte 2 the
// name length, the name starts at byte 3, and the numbers follow from byte 13, low byte first.
void Twb_Role::ApplyHorseRecord() {
  Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr;
  if (!own) return;
  // A kind byte the horse table does not know leaves him without a horse.
  if (!HorseKindOf(int32_t(FHorse[1]) - 1)) return own->ClearHorse();
  own->SetHorse(FHorse[1] - 1);
  // The cap of 10 keeps the name within bytes 3 to 12, whatever length the record gives.
  own->FHorse->SetName(std::string(reinterpret_cast<const char*>(FHorse + 3), std::min<size_t>(FHorse[2], 10)));
  own->FHorse->FStamina = FHorse[17] | FHorse[18] << 8;
  own->FHorse->FStaminaMax = FHorse[19] | FHorse[20] << 8;
  // Shifted as unsigned, because a high top byte would not fit a signed 32-bit value.
  own->FHorse->FLifeLeft = int32_t(uint32_t(FHorse[13]) | uint32_t(FHorse[14]) << 8 | uint32_t(FHorse[15]) << 16 |
                                   uint32_t(FHorse[16]) << 24);
}

// Tag 0 sends the request directly, while tag 1 first lets the player pick a partner with the
// target cursor. Declining, or another tag, does nothing.
void Twb_Role::OnMarriageConfirm(bool OK, int32_t Tag) {
  if (!OK) return;
  if (Tag == 0) {
    if (MsgSender) MsgSender->SendFamily8A(std::string(1, '\x01'));
  } else if (Tag == 1) {
    if (MouseCursor) {
      MouseCursor->SetShape(kTargetCursor);
      MouseCursor->BeginTargetPick(CursorGame ? CursorGame->CommandWindowPick() : nullptr);
    }
    Notice("请慎重点选你的结婚对象");
  }
}
