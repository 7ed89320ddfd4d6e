#include "social/family/receive_handlers.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "chat/notice.h"
#include "frame/dorv_form.h"
#include "net/wb_netcommon.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/Mirt_Draw.h"
#include "shell/message_body.h"
#include "shell/receive_table.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "skills/advanced/HighLevelSkill.h"
#include "social/family/child_menu.h"
#include "social/family/children.h"
#include "social/family/view_child.h"
#include "text/ChineseCharactersConvert.h"
#include "ui/server_lists.h"
#include "ui/wb_dialogs.h"
#include "world/man_helpers.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

// 191/82: [82][count:2, not used][39-byte child records to the end].
void OnChildList(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (ChildManager && Body.size() > 3) ChildManager->LoadChildList(Body.substr(3));
}

// 191/101: [101][a word, not used][35-byte walker records to the end].
void OnWalkerList(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (KidManager && Body.size() > 3) KidManager->LoadWalkerList(Body.substr(3));
}

// 191/83: [83][child id:4][location code:2].
void OnWalkerLocation(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t id = BodyId(Body, 1);
  const uint16_t code = BodyWord(Body, 5);
  if (KidManager) KidManager->SetWalkerLocation(id, code);
}

// 191/78: [78][child id:4], the child left the map.
void OnChildRemoved(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t id = BodyId(Body, 1);
  if (ChildManager) ChildManager->RemoveChild(id);
  if (Twb_Player* parent = FindPlayerById(id - TDorv_ChildMan::IdOffset)) parent->FHasChild = 0;
}

// --- Pregnancy and birth --------------------------------------------------------


double BodyDate(const std::string& Body, size_t Offset) {
  const std::string bytes = BodyBytes(Body, Offset, 8);
  uint64_t bits = 0;
  for (size_t k = 8; k-- > 0;) bits = bits << 8 | uint8_t(bytes[k]);
  double value;
  static_assert(sizeof value == sizeof bits);
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

void UnmarkManById(int32_t Id) {
  if (wb_Mans) wb_Mans->UnmarkMan(wb_Mans->IndexOf(Id));
}

// 191/61: [61][sex:1], a child was born.
void OnChildBorn(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t sex = BodyByte(Body, 1);
  if (sex == 2) Notice(GB("恭喜你生了一个漂亮的女儿"));
  if (sex == 1) Notice(GB("恭喜你生了一个胖嘟嘟的儿子"));
  if (!OwnRole) return;
  const int32_t mother = OwnRole->FPregnantSince != 0 ? OwnPlayerId() : OwnRole->FSpouseId;
  if (OwnRole->FPregnantSince != 0) OwnRole->FPregnantSince = 0;
  if (Twb_Player* record = FindPlayerById(mother)) record->FPregnant = 0;
  UnmarkManById(mother);
}

// 191/62: [62][fertile from: date].
void OnFertileFrom(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const double from = BodyDate(Body, 1);
  if (OwnRole) {
    OwnRole->FFertileFrom = from;
    OwnRole->FPregnantSince = 0;
  }
  Notice(DateTimeToDisplayText(from) + GB("之后,才能再怀孕"));
  if (PlayerManager) PlayerManager->ClearPregnant({OwnPlayerId()});
}

// 191/95: [95][fertile from: date][pregnant since: date].
void OnPregnancyDates(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const double from = BodyDate(Body, 1), since = BodyDate(Body, 9);
  if (OwnRole) {
    OwnRole->FFertileFrom = from;
    OwnRole->FPregnantSince = since;
  }
  if (since != 0 && wb_Mans) wb_Mans->MarkMan(OwnPlayerId());
}

// 191/99, 100: [sub][count:2][ids:4 each]; only the whole ids present are
// read, whatever the count says. A negative id is no character: the list ends
// there, and the ids before it still count.
std::vector<int32_t> PregnancyIds(const std::string& Body) {
  const size_t count = std::min<size_t>(BodyWord(Body, 1), BodyRecords(Body, 3, 4));
  std::vector<int32_t> ids;
  for (size_t i = 0; i < count; ++i) {
    const int32_t id = BodyInt32(Body, 3 + 4 * i);
    if (id < 0) break;
    ids.push_back(id);
  }
  return ids;
}
void OnPregnantMarked(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (PlayerManager) PlayerManager->SetPregnant(PregnancyIds(Body));
}
void OnPregnantCleared(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (PlayerManager) PlayerManager->ClearPregnant(PregnancyIds(Body));
}

// 191/63, 64: the pregnancy dates and the guardian choice in the list window.
void OnChildListPopup(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  OpenServerListPopup(191, BodyByte(Body, 0), BodyRest(Body, 1));
}

// --- Naming and giving away -------------------------------------------------------

// 191/85: [85][child number:2]: the name prompt, which cannot be cancelled.
void OnNameChild(Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
  Stage.FChildNumber = BodyWord(Body, 1);
  Stage.AskChildName();
  if (TextInputForm && TextInputForm->FCancelButton) TextInputForm->FCancelButton->SetVisible(false);
}

// 191/65: [65][child id:4][name: the rest].
void OnChildNamed(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t id = BodyId(Body, 1);
  if (ChildManager) ChildManager->SetChildName(id, BodyRest(Body, 5));
}

// 191/66: [66][fame:4][money:4][good and evil + 2000:2, when present].
void OnChildGivenAway(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t fame = BodyInt32(Body, 1), money = BodyInt32(Body, 5);
  if (OwnRole) {
    OwnRole->UpdateAttribute(61, fame);
    OwnRole->UpdateAttribute(60, money);
    if (Body.size() >= 11) OwnRole->UpdateAttribute(69, int32_t(BodyWord(Body, 9)) - 2000);
  }
  Notice(GB("已成功将小孩送给系统"));
}

// --- The child card ------------------------------------------------------------------

// 191/67: [67][the children list], the nursery's answer: the card in the mode
// the player's nursery choice left in the list window's tag (1 visit a minor
// child, 2 take a grown-up one back). A tag no mode can be reads as none.
void OnChildrenForCard(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t tag = Dorv_Form ? Dorv_Form->FTag : 0;
  OpenChildCard(uint8_t(tag >= 0 && tag <= 0xFF ? tag : 0), BodyRest(Body, 1));
}

// 191/84: [84][the visit records] of the open card.
void OnChildCardVisits(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  RefreshChildCardVisits(BodyRest(Body, 1));
}

// --- The own child's record, modes and work ---------------------------------------

// 191/68: [68][the own child's record].
void OnOwnChildRecord(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (ChildManager) ChildManager->LoadOwnChild(BodyRest(Body, 1));
}

// 191/73: [73][work skills:24]; the answer to the kids menu's skill-list
// request, shown on the child menu's page 2 unless a child menu is open.
void OnChildSkills(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (ChildManager) ChildManager->SetSkills(BodyRest(Body, 1));
  OpenChildMenuPage(2);
}

TDorv_ChildMan* ChildActor(int32_t Id) {
  return ChildManager ? ChildManager->GetChild(ChildManager->IndexOfChild(Id)) : nullptr;
}

bool IsOwnChild(int32_t Id) { return Id == TDorv_ChildMan::ChildIdOf(OwnPlayerId()); }

void EndWork(TDorv_ChildMan& Child) {
  Child.Working = 0;
  if (MirtWork) MirtWork->SetAreaState(Child.WorkPlace, 0);
}

// 191/76: [76][child id:4][mode:1].
void OnChildMode(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t id = BodyId(Body, 1);
  const uint8_t mode = BodyByte(Body, 5);
  TDorv_ChildMan* child = ChildActor(id);
  if (!child) return;
  child->Mode = mode;
  if (KidManager) KidManager->SetKidMode(id, mode);
  if (mode == 5 || mode == 6) ChildManager->StartEffect(ChildManager->IndexOfChild(id), 1);
  if (mode == 4 && IsOwnChild(id)) child->StartWork();
}

// 191/77: [77][child id:4], the child is back with its parent.
void OnChildBack(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t id = BodyId(Body, 1);
  if (KidManager) KidManager->SetKidMode(id, 0);
  if (!ChildManager) return;
  const int32_t slot = ChildManager->IndexOfChild(id);
  if (TDorv_ChildMan* child = ChildManager->GetChild(slot)) {
    if (child->Mode == 5 || child->Mode == 6) {
      ChildManager->StartEffect(slot, 2);
      // Back in mode 0 first: only a following child boards its parent's cart.
      child->Mode = 0;
      ChildManager->PlaceChildOfMan(id, slot);
    } else if (child->Mode == 4) {
      EndWork(*child);
    }
    child->Mode = 0;
  } else {
    ChildManager->PlaceChildOfMan(id, -1);
  }
  if (Twb_Man* parent = wb_Mans ? wb_Mans->FindMan(id - TDorv_ChildMan::IdOffset) : nullptr) parent->FHasChild = 1;
}

// 191/79: [79][child id:4], the child stopped working.
void OnChildStoppedWork(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t id = BodyId(Body, 1);
  TDorv_ChildMan* child = ChildActor(id);
  if (!child) return;
  if (child->Mode == 4) EndWork(*child);
  child->Mode = 7;
  if (MirtDraw) {
    MirtDraw->FChildHover = 0;
    MirtDraw->FChildHit = 0;
  }
  ChildManager->FWorkKind = 0;
  if (IsOwnChild(id)) Notice(GB("工具或种子用完，小孩停止做技能"));
  if (KidManager) KidManager->SetKidMode(id, 7);
}

// 191/94: [94][mode:1] of the own child.
void OnOwnChildMode(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t mode = BodyByte(Body, 1);
  if (ChildManager && ChildManager->FOwnChild) ChildManager->FOwnChild->Mode = mode;
  if (KidManager) KidManager->SetKidMode(TDorv_ChildMan::ChildIdOf(OwnPlayerId()), 7);
}

// --- Equipment ----------------------------------------------------------------------

struct TEquipMessage {
  int32_t Id;
  uint16_t Code, Durability;
  uint8_t Charges, Slot;
};

TEquipMessage ReadEquip(const std::string& Body) {
  return {BodyId(Body, 1), BodyWord(Body, 5), BodyWord(Body, 7), BodyByte(Body, 9), BodyByte(Body, 10)};
}

// 191/71: [71][child id:4][code:2][durability:2][charges:1][slot:1].
void OnChildPutOn(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const TEquipMessage m = ReadEquip(Body);
  if (!ChildManager) return;
  if (IsOwnChild(m.Id)) {
    ChildManager->EquipOwnChild(m.Id, m.Code, m.Slot, m.Charges, m.Durability);
    if (ChildMenu && ChildMenu->FPageMode == 3) ChildMenu->EquipmentPutOn(m.Code, m.Durability, m.Slot - 1, m.Charges);
  } else {
    ChildManager->ShowEquipment(m.Id, m.Code, m.Slot, m.Charges, m.Durability);
  }
}

// 191/72: as 71, the child took the piece off.
void OnChildTookOff(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const TEquipMessage m = ReadEquip(Body);
  if (!ChildManager) return;
  if (IsOwnChild(m.Id)) {
    ChildManager->UnequipOwnChild(m.Id, m.Code, m.Slot, m.Charges, m.Durability);
    if (ChildMenu && ChildMenu->FPageMode == 3) ChildMenu->EquipmentTakenOff(m.Slot - 1);
  } else {
    ChildManager->ShowEquipment(m.Id, 0, m.Slot, 0, 0);
  }
}

// --- The own child's bag ------------------------------------------------------------

constexpr size_t PieceSize = 5;

// 191/69: pieces the player put into the child's bag. Each came out of his
// bags, which hold at most BagPlaces pieces: records past that many are none
// of his, and each would search the bags twice.
void OnPutIntoChild(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const size_t count = std::min<size_t>(BodyRecords(Body, 1, PieceSize), Twb_Role::BagPlaces);
  if (count == 0) return;
  Notice(GB("放置物品成功"));
  for (size_t i = 0; i < count; ++i) {
    const size_t at = 1 + i * PieceSize;
    const uint16_t code = BodyWord(Body, at), durability = BodyWord(Body, at + 2);
    const uint8_t charges = BodyByte(Body, at + 4);
    if (ChildManager) ChildManager->AddBagItem(code, durability, charges);
    if (OwnRole && !OwnRole->RemoveItem(code, durability, charges, 0))
      OwnRole->RemoveItem(code, durability, charges, 20);
  }
}

// 191/70: pieces the player took out of the child's bag.
void OnTakenFromChild(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const size_t count = BodyRecords(Body, 1, PieceSize);
  if (count == 0) return;
  Notice(GB("取出物品成功"));
  for (size_t i = 0; i < count; ++i) {
    const size_t at = 1 + i * PieceSize;
    const uint16_t code = BodyWord(Body, at), durability = BodyWord(Body, at + 2);
    const uint8_t charges = BodyByte(Body, at + 4);
    if (OwnRole) OwnRole->AddItem(code, durability, charges, 0);
    if (ChildManager) ChildManager->FindBagItem(1, code, charges, durability);
  }
}

// 191/74: [74][not used:1][code:2, count:2 each].
void OnChildGathered(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (ChildManager) ChildManager->AddBagItemCounts(BodyRest(Body, 2));
}

// 191/75: [75][money:4][not used:1][pieces sold].
void OnChildSold(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t money = BodyInt32(Body, 1);
  if (OwnRole) OwnRole->UpdateAttribute(60, money);
  if (ChildManager) ChildManager->RemoveBagItems(BodyRest(Body, 6));
}

// The item code at offset 1; a row beyond the table's rows ends the message.
uint16_t BodyItemCode(const std::string& Body) {
  const uint16_t code = BodyWord(Body, 1);
  if (GetItemRow(code) > 30000) throw ERangeError("item row beyond the table");
  return code;
}

// 191/80: [80][code:2], the child picked an item up.
void OnChildPickedUp(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint16_t code = BodyItemCode(Body);
  if (ChildManager) ChildManager->AddBagItem(code, 0, ItemRow(code).FullCharges);
  Notice(GB("小孩捡到") + ItemName(code));
}

// 191/81: [81][code:2], an item fell to the ground.
void OnChildDropped(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  Notice(ItemName(BodyItemCode(Body)) + GB("掉落地上"));
}

// 191/92, 93: [sub][code:2][durability:2][charges:1] into or out of the bag.
void OnChildPieceAdded(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint16_t code = BodyWord(Body, 1), durability = BodyWord(Body, 3);
  const uint8_t charges = BodyByte(Body, 5);
  if (ChildManager) ChildManager->AddBagItem(code, durability, charges);
}
void OnChildPieceRemoved(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint16_t code = BodyWord(Body, 1), durability = BodyWord(Body, 3);
  const uint8_t charges = BodyByte(Body, 5);
  if (ChildManager) ChildManager->FindBagItem(1, code, charges, durability);
}

// 191/98: [98][code:2][durability:2][old charges:1][new charges:1].
void OnChildPieceCharges(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint16_t code = BodyWord(Body, 1), durability = BodyWord(Body, 3);
  const uint8_t oldCharges = BodyByte(Body, 5), newCharges = BodyByte(Body, 6);
  if (ChildManager) ChildManager->SetBagItemCharges(code, durability, newCharges, oldCharges);
}

// --- Settings and notices -----------------------------------------------------------

void OnKeepAll(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const bool on = BodyByte(Body, 1) == 1;
  if (ChildManager) ChildManager->FKeepAll = on;
  if (on) Notice(GB("设定技能要保留的资源 完成"));
}

void OnPickupAll(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const bool on = BodyByte(Body, 1) == 1;
  if (ChildManager) ChildManager->FPickupAll = on;
}

void OnChildNotice(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  switch (BodyByte(Body, 0)) {
    case 86: Notice(GB("设定技能要保留的资源 完成")); break;
    case 87: Notice(GB("设定战斗时要捡的物品 完成")); break;
    case 97: Notice(GB("小孩空间或负重不足")); break;
    case 102: Notice(GB("输入密码或暗码错误")); break;
    default: break;
  }
}

// 191/103: [103][place:1].
void OnResourcePlace(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  switch (BodyByte(Body, 1)) {
    case 0: Notice(GB("设定资源放置小孩身上 完成")); break;
    case 1: Notice(GB("设定资源放置钱庄 完成")); break;
    case 2: Notice(GB("设定资源放置保险箱 完成")); break;
    default: break;
  }
}

// 191/96: the shared list window closes while it shows.
void OnCloseSharedList(Twb_StageCtrl&, uint8_t, const std::string&) {
  if (ServerListWindow && ServerListWindow->Shown) ServerListWindow->Close();
}

}  // namespace

void Social::RegisterChildHandlers(SubcodeTable& Message191) {
  Message191.Register(61, 61, "OnChildBorn", OnChildBorn);
  Message191.Register(62, 62, "OnFertileFrom", OnFertileFrom);
  Message191.Register(63, 64, "OnChildListPopup", OnChildListPopup);
  Message191.Register(65, 65, "OnChildNamed", OnChildNamed);
  Message191.Register(66, 66, "OnChildGivenAway", OnChildGivenAway);
  Message191.Register(67, 67, "OnChildrenForCard", OnChildrenForCard);
  Message191.Register(68, 68, "OnOwnChildRecord", OnOwnChildRecord);
  Message191.Register(69, 69, "OnPutIntoChild", OnPutIntoChild);
  Message191.Register(70, 70, "OnTakenFromChild", OnTakenFromChild);
  Message191.Register(71, 71, "OnChildPutOn", OnChildPutOn);
  Message191.Register(72, 72, "OnChildTookOff", OnChildTookOff);
  Message191.Register(73, 73, "OnChildSkills", OnChildSkills);
  Message191.Register(74, 74, "OnChildGathered", OnChildGathered);
  Message191.Register(75, 75, "OnChildSold", OnChildSold);
  Message191.Register(76, 76, "OnChildMode", OnChildMode);
  Message191.Register(77, 77, "OnChildBack", OnChildBack);
  Message191.Register(79, 79, "OnChildStoppedWork", OnChildStoppedWork);
  Message191.Register(80, 80, "OnChildPickedUp", OnChildPickedUp);
  Message191.Register(81, 81, "OnChildDropped", OnChildDropped);
  Message191.Register(84, 84, "OnChildCardVisits", OnChildCardVisits);
  Message191.Register(85, 85, "OnNameChild", OnNameChild);
  Message191.Register(86, 87, "OnChildNotice", OnChildNotice);
  Message191.Register(90, 90, "OnKeepAll", OnKeepAll);
  Message191.Register(91, 91, "OnPickupAll", OnPickupAll);
  Message191.Register(92, 92, "OnChildPieceAdded", OnChildPieceAdded);
  Message191.Register(93, 93, "OnChildPieceRemoved", OnChildPieceRemoved);
  Message191.Register(94, 94, "OnOwnChildMode", OnOwnChildMode);
  Message191.Register(95, 95, "OnPregnancyDates", OnPregnancyDates);
  Message191.Register(96, 96, "OnCloseSharedList", OnCloseSharedList);
  Message191.Register(97, 97, "OnChildNotice", OnChildNotice);
  Message191.Register(98, 98, "OnChildPieceCharges", OnChildPieceCharges);
  Message191.Register(99, 99, "OnPregnantMarked", OnPregnantMarked);
  Message191.Register(100, 100, "OnPregnantCleared", OnPregnantCleared);
  Message191.Register(102, 102, "OnChildNotice", OnChildNotice);
  Message191.Register(103, 103, "OnResourcePlace", OnResourcePlace);
  Message191.Register(78, 78, "OnChildRemoved", OnChildRemoved);
  Message191.Register(82, 82, "OnChildList", OnChildList);
  Message191.Register(83, 83, "OnWalkerLocation", OnWalkerLocation);
  Message191.Register(101, 101, "OnWalkerList", OnWalkerList);
}
