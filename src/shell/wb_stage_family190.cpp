// Message family 190: small answers of many features told apart by the
// first body byte: the study window, the chat-list editor, the gun, the
// couple's embrace and child, the slot machine, the search for a player,
// item and state notices.
#include "chat/chat_lists.h"
#include "chat/notice.h"
#include "frame/wb_commandform.h"
#include "games/luck/slot_machine.h"
#include "items/wb_itemform.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/place_names.h"
#include "scene/wb_scene.h"
#include "shell/message_body.h"
#include "shell/tables/npc_table.h"
#include "shell/wb_stage.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "skills/rules/battle_item_rules.h"
#include "skills/skill_windows.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

// The directory's player with this id, nullptr when unknown.
const Twb_Player* KnownPlayer(int32_t Id) {
  // Null also covers the time before PlayerManager exists, so callers need only one test.
  return PlayerManager ? PlayerManager->GetPlayer(PlayerManager->IndexOf(Id)) : nullptr;
}

// Gives an empty string when there is no own role, no kept NPC (0), or no matching table row. Row
// 0 counts as no match, so its name is never shown.
std::string KeptNpcName() {
  if (!OwnRole || OwnRole->FKeptNpc == 0) return std::string();
  const int row = FindNpcRecord(uint16_t(OwnRole->FKeptNpc));
  return row > 0 ? NpcTableA[row].Name.Text() : std::string();
}

// Maps at sea or abroad: a found player there is not shown on the map.
bool IsOverseasMap(int32_t Map) {
  // Both ends of a range belong to it: 9825 counts as overseas, 9826 does not. A single map is
  // written as a range with equal ends.
  static const struct {
    int32_t First, Last;
  } Ranges[] = {{9122, 9122},   {9801, 9825},   {10100, 10102}, {10200, 10201},
                {10300, 10311}, {10400, 10404}};
  for (const auto& range : Ranges)
    if (Map >= range.First && Map <= range.Last) return true;
  return false;
}

// The place each farm map (9501-9521) belongs to: a region of the region
// name table, or (negative) a town of the town name table.
const char* FarmRegionName(int32_t Map) {
  // Indexed by Map - 9501, with the sign choosing the name table. Map 9501 reads 1 and gives
  // RegionNames[1]; map 9519 reads -6 and gives VillageNames[6]. A new farm map needs both a new
  // entry here and wider bounds in the check below and in OnPlayerFound.
  static const int8_t Places[21] = {1,  4,  5,  5,  5,  6,  11, 10, 12, 13, 13,
                                    13, 14, 22, 22, 19, 7,  32, -6, -11, -7};
  if (Map < 9501 || Map > 9521) return "";
  const int8_t place = Places[Map - 9501];
  return place > 0 ? RegionNames[size_t(place)] : VillageNames[size_t(-place)];
}

// The texts of the effects whose period can end.
const char* const EffectTexts[] = {"", "", "法国面包饱食度时效已过", "矿泉水饮水度时效已过"};

// The answer to an embrace request P sent, refusing it with its reason.
void RefuseEmbrace(int32_t Player, const char* Reason) {
  if (const Twb_Player* player = KnownPlayer(Player)) Notice(player->GetName() + GB(Reason));
  // The refusal goes out even when the player is unknown and no notice could be shown, so the
  // asking side still gets its answer.
  if (MsgSender) MsgSender->SendFamilyA3(10, std::string(1, '\x02'));
}

}  // namespace

void Twb_StageCtrl::OnFamily190(const std::string& Body) {
  const uint8_t sub = BodyByte(Body, 0);
  // The handlers get the body without its sub-code byte, so every offset they use counts from the
  // byte after it.
  const std::string data = Body.substr(1);
  switch (sub) {
    case 1: {
      // A study window already open is kept and the new offer is dropped.
      if (StudyWugon) return;
      if (data.empty()) {
        Notice(GB("未记录武功无法开启抄本"));
        return;
      }
      std::vector<std::pair<int32_t, int32_t>> offered;
      const size_t n = BodyRecords(data, 0, 2);
      // Each record is one 16-bit word, so record i starts at 2 * i. Every word is paired with the
      // same 100.
      for (size_t i = 0; i < n; ++i) offered.emplace_back(BodyWord(data, 2 * i), 100);
      OpenStudyWindow(2, 0, KeptNpcName(), offered);
      return;
    }
    case 2: RemoveEventItems(); return;
    case 3:
      if (OwnRole) OwnRole->ScaleSkillLevels(4, 5);
      return;
    case 4:
      // Only one such window exists at a time. The global keeps it alive while MenuHandler gets a
      // plain pointer, so it must be stored before it is added and opened.
      if (Dorv_StopListen) return;
      Dorv_StopListen = std::make_unique<TDorv_StopListen>();
      if (MenuHandler) MenuHandler->AddForm(Dorv_StopListen.get());
      Dorv_StopListen->OpenPage(3, data);
      return;
    case 5:
      if (Dorv_StopListen) Dorv_StopListen->RefuseAnswer(data);
      return;
    case 9:
    case 10: OnGunLoad(sub == 9, data); return;
    case 11: OnEmbraceRequest(BodyId(data, 0)); return;
    case 12: {
      const int32_t player = BodyId(data, 0);
      // The answer byte follows the four bytes of the player id. 1 accepts; every other value is
      // taken as a refusal, and its notice needs a known player.
      const uint8_t answer = BodyByte(data, 4);
      if (answer == 1) {
        InstallScreenCursor(54, "cursor\\Cur25_02.ani", true);
        if (wb_Mans) wb_Mans->JoinFlight(FOwnId, player);
      } else if (const Twb_Player* p = KnownPlayer(player)) {
        Notice(p->GetName() + GB("感到很抱歉，无法接受你的请求"));
      }
      return;
    }
    case 13:
      // The callback captures this, so the stage has to outlive a question still waiting for its
      // answer. The tag is 0 because no player id is passed along, unlike in OnEmbraceRequest.
      if (Dorv_OKCancelForm)
        Dorv_OKCancelForm->ShowCountdown(0, GB("是否要小孩？"), 10,
                                         [this](bool OK, int32_t Tag) { OnAnswerA3Sub12(OK, Tag); });
      return;
    case 14: {
      const int32_t player = BodyId(data, 0);
      const uint8_t answer = BodyByte(data, 4);
      if (const Twb_Player* p = KnownPlayer(player))
        Notice(p->GetName() + GB(answer == 1 ? "回答要小孩" : "回答不要小孩"));
      return;
    }
    case 15: OnEmbraceActions(data); return;
    case 16: {
      const uint16_t prize = BodyWord(data, 0);
      // A result arriving while the slot machine is closed or hidden is dropped.
      if (Dorv_Laba && Dorv_Laba->FVisible) Dorv_Laba->ShowSpinResult(prize);
      return;
    }
    case 17: OnPlayerFound(data); return;
    case 18: DowngradeFighterSpecialStates(); return;
    case 19:
      // A free piece first, else one on the shortcut bar.
      if (OwnRole && CommandForm) {
        // The second RemoveItem runs only when the first returns false, so one message never takes
        // a piece from both places.
        const uint8_t charges = CommandForm->FSelectedSlot.Charges;
        if (!OwnRole->RemoveItem(58204, 0, charges, 0)) OwnRole->RemoveItem(58204, 0, charges, 20);
      }
      return;
    case 20:
    case 21:
    case 52: OnLifelongSect(sub, data); return;
    case 22: ApplyGunReplacement(data); return;
    case 23: ApplyKiteReplacement(data); return;
    case 24:
    case 25:
    case 26:
    case 27:
    case 28:
    case 29: OnBonusEnded(sub); return;
    case 50: OnSocketDone(data); return;
    case 51: {
      // Item word at 0, value word at 2, charges byte at 4: the same five bytes that OnGunLoad and
      // OnSocketDone read.
      const uint16_t item = BodyWord(data, 0), value = BodyWord(data, 2);
      const uint8_t charges = BodyByte(data, 4);
      if (OwnRole) OwnRole->AddItem(item, value, charges, 0);
      return;
    }
    default: return;
  }
}

void Twb_StageCtrl::OnGunLoad(bool Loading, const std::string& Data) {
  // The value packs two six-bit counts, each 0 to 63. For example, 0x2814 gives 5 shots left
  // (0x2814 >> 2, masked) and 10 loaded (0x2814 >> 10).
  const uint16_t code = BodyWord(Data, 0), value = BodyWord(Data, 2);
  const uint8_t charges = BodyByte(Data, 4);
  // The gun value holds the shots left in bits 2-7, those loaded in 10-15.
  const int32_t left = (value >> 2) & 0x3F, loaded = (value >> 10) & 0x3F;
  Notice(GB(Loading ? "装弹成功 目前剩余弹发" : "取弹成功 目前剩余弹发") + std::to_string(left) +
         GB(" 已装过弹发") + std::to_string(loaded));
  if (OwnRole) {
    // One ammunition pack goes into the gun, or comes back out of it.
    if (Loading)
      OwnRole->RemoveItem(58214, 0, 200, 0);
    else
      OwnRole->AddItem(58214, 0, 200, 0);
  }
  // The exchange below needs the selected slot, which tells which gun leaves the bag. The
  // ammunition pack above has been moved either way.
  if (!CommandForm) return;
  Twb_CommandForm::TSlotRecord& slot = CommandForm->FSelectedSlot;
  if (OwnRole) {
    // The slot must still describe the old gun here. Writing the new code, value and charges into
    // it first would make this call look for the new gun instead.
    OwnRole->RemoveItem(slot.Item, slot.Value, slot.Charges, 0);
    OwnRole->AddItem(code, value, charges, 0);
  }
  slot.Item = code;
  slot.Value = value;
  slot.Charges = charges;
  slot.ShotsLeft = left;
  if (Loading) slot.Ammunition -= loaded;
}

// The checks run in order and the first that applies refuses at once with its own reason, without
// asking the user. Only when none applies does the question appear.
void Twb_StageCtrl::OnEmbraceRequest(int32_t Player) {
  if (ItemForm && ItemForm->GetBlockingState(2) != 0) {
    RefuseEmbrace(Player, "邀你恩爱，但你身边携带非相关者");
    return;
  }
  if (OwnRole && OwnRole->FStates[9] >= 31) {
    RefuseEmbrace(Player, "邀你恩爱，但你昏迷中");
    return;
  }
  if (OwnRole && OwnRole->FCartId != 0) {
    RefuseEmbrace(Player, "邀你恩爱，但你在马车上");
    return;
  }
  const Twb_Player* player = KnownPlayer(Player);
  if (!player || !Dorv_OKCancelForm) return;
  // The asking player's id travels as the tag, so OnAnswerA3Sub10 learns whom the answer concerns.
  Dorv_OKCancelForm->ShowCountdown(Player, GB("是否答应") + player->GetName() + GB("恩爱请求"), 10,
                                   [this](bool OK, int32_t Tag) { OnAnswerA3Sub10(OK, Tag); });
}

void Twb_StageCtrl::OnEmbraceActions(const std::string& Data) {
  const size_t n = BodyRecords(Data, 0, 9);
  for (size_t i = 0; i < n; ++i) {
    // Records are nine bytes: id a, id b at 4, action at 8. The second record starts at 9 and has
    // its action at 17.
    const size_t at = 9 * i;
    const int32_t a = BodyId(Data, at), b = BodyId(Data, at + 4);
    const uint8_t action = BodyByte(Data, at + 8);
    // A pair on another ship than the own one, or ashore while the own
    // character sails, ends the handling; so does the own carriage ride.
    const Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr;
    // Only a is looked up. If a is not among the men here, the ship tests are skipped and the
    // record is still handled.
    if (const Twb_Man* man = wb_Mans ? wb_Mans->FindMan(a) : nullptr) {
      const bool ownAboard = own && own->FBoatId;
      if (ownAboard && man->FBoatId && man->FShipId != own->FShipId) return;
      // This stops when a is on a boat and the own character is not; a missing own man counts as
      // ashore. With the own character aboard and a ashore, neither test stops the record. Each
      // return also drops the records that follow.
      if (!ownAboard && man->FBoatId) return;
    }
    if (OwnRole && OwnRole->FCartId != 0) return;
    const bool ownInPair = a == FOwnId || b == FOwnId;
    switch (action) {
      case 1:
        if (wb_Mans) wb_Mans->StartFlight(wb_Mans->IndexOf(a));
        // Everyone sees a start the flight, but only the client playing a gets the cursor and
        // picks a target.
        if (a == FOwnId) {
          InstallScreenCursor(61, "cursor\\Cur25_02.ani", false);
          if (CommandForm) CommandForm->StartTargetPick();
        }
        break;
      case 2:
        if (wb_Mans) wb_Mans->JoinFlight(a, b);
        // Set for either half of the pair and cleared again by action 3; other pairs leave the own
        // cursor alone.
        if (ownInPair && MouseCursor) MouseCursor->FEmbrace = 1;
        break;
      case 3:
        if (OKCancelForm && OKCancelForm->FVisible && OKCancelForm->FAnswerTag == a) {
          OKCancelForm->CancelClick();
          Notice(GB("对方结束爱的请求"));
        }
        if (ownInPair && MouseCursor) MouseCursor->FEmbrace = 0;
        if (wb_Mans) wb_Mans->EndFlight(a, b);
        break;
      default: break;
    }
  }
}

void Twb_StageCtrl::OnPlayerFound(const std::string& Data) {
  // The body holds the id at 0, the map word at 4, x at 6 and y at 10. An id of 0 means nobody was
  // found, and an earlier mark stays as it was.
  const int32_t id = BodyId(Data, 0);
  if (id == 0) {
    Notice(GB("搜寻不到此人的下落"));
    return;
  }
  const uint16_t map = BodyWord(Data, 4);
  int32_t x = BodyId(Data, 6), y = BodyId(Data, 10);
  std::string where;
  if (IsOverseasMap(map)) {
    where = GB("行踪  但此人正在海外 位置将不会显示于地图");
    x = y = -2000;
  } else if (map >= 9501 && map <= 9521) {
    where = GB("行踪  此人正在") + GB(FarmRegionName(map)) + GB("的耕种区");
  } else {
    where = GB("行踪  位置将显示于地图(用绿点表示)");
  }
  // The mark is set before the name lookup, so it appears even if the player is unknown and no
  // notice follows. For overseas maps it carries -2000, -2000 in place of the received position.
  if (SceneCtrl) {
    SceneCtrl->FMarkTime = TickClock;
    SceneCtrl->FMarkMap = map;
    SceneCtrl->FMarkX = x;
    SceneCtrl->FMarkY = y;
  }
  if (const Twb_Player* player = KnownPlayer(id))
    Notice(GB("你已成功找到") + player->GetName() + where);
}

void Twb_StageCtrl::RemoveEventItems() {
  if (!OwnRole) return;
  OwnRole->PackArts();
  static const struct {
    uint16_t First, Last;
  } Ranges[] = {{58184, 58194}, {57901, 57950}, {33550, 33552}, {33620, 33622}, {33727, 33728}};
  // Ends are inclusive, which makes 11 + 50 + 3 + 3 + 2 = 69 item ids, each removed by its own
  // call.
  for (const auto& range : Ranges)
    for (uint32_t item = range.First; item <= range.Last; ++item)
      OwnRole->RemoveItemsInState(uint16_t(item), 0, Twb_Role::BagPlaces);
  OwnRole->ApplyFixedAdjustment(211, 3, 1);
  // Comes last, so that the keys are rebuilt after the removals and the adjustment.
  OwnRole->RebuildArtKeys();
}

void Twb_StageCtrl::OnLifelongSect(uint8_t SubCode, const std::string& Data) {
  switch (SubCode) {
    case 20: {
      // Only sub-code 20 carries a result. Any value but 1 or 2 passes without a notice and leaves
      // the flag unchanged; 21 and 52 set and clear it silently.
      const uint8_t result = BodyByte(Data, 0);
      if (result == 1) {
        if (OwnRole) OwnRole->FLifelongDisciple = 1;
        Notice(GB("设定终身NPC门派成功"));
      } else if (result == 2) {
        Notice(GB("设定终身NPC门派失败"));
      }
      return;
    }
    case 21:
      if (OwnRole) OwnRole->FLifelongDisciple = 1;
      return;
    case 52:
      if (OwnRole) OwnRole->FLifelongDisciple = 0;
      return;
    default: return;
  }
}

void Twb_StageCtrl::OnBonusEnded(uint8_t SubCode) {
  switch (SubCode) {
    case 27:
      // The texts are picked by fixed position, 2 for food and 3 for drink, so the empty entries
      // at the head of EffectTexts must stay.
      Notice(GB(EffectTexts[2]));
      if (OwnRole) OwnRole->FFoodState = 0;
      return;
    case 28:
      Notice(GB(EffectTexts[3]));
      if (OwnRole) OwnRole->FDrinkState = 0;
      return;
    case 24:
    case 25:
    case 26:
    case 29:
      // Sub-codes 24, 25, 26 and 29 all clear this one field, so whichever arrives ends the whole
      // bonus.
      if (OwnRole) OwnRole->FProficiencyBonus = 0;
      Notice(GB("你的熟练度加倍加成状态 已经结束了"));
      return;
    default: return;
  }
}

void Twb_StageCtrl::OnSocketDone(const std::string& Data) {
  const uint16_t item = BodyWord(Data, 0), value = BodyWord(Data, 2);
  const uint8_t charges = BodyByte(Data, 4);
  // This only adds the finished item; nothing is taken from the bag here.
  if (OwnRole) OwnRole->AddItem(item, value, charges, 0);
  Notice(GB("武防镶嵌成功"));
}
