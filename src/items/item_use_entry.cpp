// The inventory item-use dispatcher: the entry with its common refusals and
// the classification stages S1 to S8 and S11 (the plain-use items, the gates
// and the use classes).
#include <string>

#include "battle/DZ_Fight_Unit.h"
#include "chat/notice.h"
#include "engine/wb_range.h"
#include "frame/dorv_form.h"
#include "frame/wb_commandform.h"
#include "frame/wb_controlform.h"
#include "items/item_use_table.h"
#include "items/code_ranges.h"
#include "items/item_answers.h"
#include "items/item_fields.h"
#include "items/item_preconditions.h"
#include "items/item_use.h"
#include "items/tool_items.h"
#include "items/wb_itemform.h"
#include "net/wb_commute.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/game_input.h"
#include "scene/wb_scene.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "skills/rules/battle_item_rules.h"
#include "world/vehicle_state.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "world/wb_man.h"

namespace {

// With no own figure the answer is false, so the gates built on it let the item through instead of
// refusing it.
bool InTeam() {
  const Twb_Man* own = OwnMan();
  return own && own->FGroupId != 0;
}

// The leader is the member whose own id equals the group id. Zero is not tested here, so StageOne
// asks InTeam first.
bool TeamLeader() {
  const Twb_Man* own = OwnMan();
  return own && own->FGroupId == own->FId;
}

// Map 0 stands for no own figure, and none of the map tests in this file match it.
int32_t OwnMap() {
  const Twb_Man* own = OwnMan();
  return own ? own->NowMap : 0;
}

// Online time is counted in units of 48 to the hour, so 1500 hours need 72000 and 2500 need
// 120000. Without StageCtrl the condition fails and the item is refused.
bool HasOnlineHours(int32_t Hours) { return StageCtrl && StageCtrl->FOnlineTime >= Hours * 48; }

// Capacity (16 bits) against the load and Extra more.
bool RoomFor(int32_t Extra) {
  // The sum is made in 64 bits so that it cannot wrap. An exact fit passes: with capacity 100 and
  // Extra 10, a load of 90 is accepted and 91 is refused.
  return int64_t(OwnRole->GetMaxLoad()) >= int64_t(OwnRole->GetLoad()) + Extra;
}

// The plain-use items and their conditions.
enum class TInventoryPlain : uint8_t {
  // Also the fallback handed to FindCodeRule, so a code without a row is passed on to the later
  // stages.
  None,
  UseHide,        // use, hide
  UseStay,        // use, the window stays
  UseStayNoBattle63585,
  // The press ends without a use and without a notice, and no later stage sees the code.
  Nothing,
  Fame,
  WorldExp,
  Hours2500,
  Hours2000,
  Hours1500,
  Organisation,
  NoPlayerTeam,
  // Apart from None, the only rule that can pass its code on.
  MazeMapCarried,
  Room10,
  Room60,
  Room61,
  Room5,
  // The window hides either way; only the use is left out during a battle.
  HideOnlyInBattle,
  RefuseInBattle,
  NeedsHorse,
};

// Stage S4 and S5 and S7 rows, one sorted table (the stages differ only in
// their gates, which run before the table).
constexpr TCodeRule<TInventoryPlain> kInventoryPlain[] = {
    {28062, 28062, TInventoryPlain::UseStay},       {28199, 28200, TInventoryPlain::HideOnlyInBattle},
    {28206, 28215, TInventoryPlain::Nothing},       {28269, 28269, TInventoryPlain::UseStay},
    {28273, 28273, TInventoryPlain::UseStay},       {28274, 28274, TInventoryPlain::UseHide},
    {28276, 28279, TInventoryPlain::UseStay},       {28280, 28281, TInventoryPlain::UseHide},
    {28283, 28283, TInventoryPlain::Fame},          {28284, 28284, TInventoryPlain::WorldExp},
    {28289, 28298, TInventoryPlain::UseHide},       {28306, 28308, TInventoryPlain::UseHide},
    {28310, 28310, TInventoryPlain::UseHide},       {28319, 28319, TInventoryPlain::Hours2500},
    {28356, 28356, TInventoryPlain::Hours2000},     {28388, 28388, TInventoryPlain::UseStay},
    {29018, 29018, TInventoryPlain::UseStay},       {31082, 31082, TInventoryPlain::UseStay},
    {31132, 31132, TInventoryPlain::Nothing},       {31195, 31218, TInventoryPlain::Hours1500},
    {33035, 33035, TInventoryPlain::UseStay},       {35053, 35053, TInventoryPlain::UseStay},
    {37113, 37113, TInventoryPlain::UseStay},       {37117, 37121, TInventoryPlain::UseStay},
    {37126, 37129, TInventoryPlain::UseStay},       {37132, 37135, TInventoryPlain::UseStay},
    {37138, 37139, TInventoryPlain::UseHide},       {37142, 37145, TInventoryPlain::UseHide},
    {37149, 37151, TInventoryPlain::UseHide},       {37152, 37155, TInventoryPlain::Organisation},
    {37157, 37157, TInventoryPlain::UseHide},       {37167, 37168, TInventoryPlain::UseHide},
    {37169, 37169, TInventoryPlain::MazeMapCarried}, {37170, 37172, TInventoryPlain::Room60},
    {37173, 37173, TInventoryPlain::UseHide},       {37174, 37176, TInventoryPlain::Room10},
    {37182, 37182, TInventoryPlain::Room61},        {37183, 37184, TInventoryPlain::UseHide},
    {37193, 37196, TInventoryPlain::UseHide},       {37201, 37202, TInventoryPlain::UseHide},
    {37214, 37214, TInventoryPlain::UseHide},       {37880, 37880, TInventoryPlain::UseHide},
    {40295, 40295, TInventoryPlain::UseStay},       {40331, 40331, TInventoryPlain::Nothing},
    {40332, 40332, TInventoryPlain::UseStay},       {40333, 40333, TInventoryPlain::Nothing},
    {40515, 40515, TInventoryPlain::Nothing},       {40781, 40781, TInventoryPlain::UseStay},
    {40825, 40826, TInventoryPlain::NeedsHorse},    {40840, 40840, TInventoryPlain::Nothing},
    {48008, 48008, TInventoryPlain::UseStay},       {48023, 48023, TInventoryPlain::HideOnlyInBattle},
    {48029, 48029, TInventoryPlain::HideOnlyInBattle}, {48040, 48040, TInventoryPlain::UseHide},
    {48042, 48043, TInventoryPlain::UseHide},       {58233, 58233, TInventoryPlain::Nothing},
    {58241, 58242, TInventoryPlain::UseStay},       {58494, 58494, TInventoryPlain::Nothing},
    {58523, 58523, TInventoryPlain::UseHide},       {58589, 58589, TInventoryPlain::UseHide},
    {58596, 58602, TInventoryPlain::UseStay},       {58637, 58637, TInventoryPlain::UseStay},
    {63010, 63010, TInventoryPlain::UseStay},       {63025, 63025, TInventoryPlain::UseHide},
    {63031, 63035, TInventoryPlain::UseStay},       {63040, 63043, TInventoryPlain::RefuseInBattle},
    {63044, 63044, TInventoryPlain::UseStay},       {63056, 63056, TInventoryPlain::UseHide},
    {63062, 63062, TInventoryPlain::Room10},        {63066, 63066, TInventoryPlain::UseHide},
    {63067, 63067, TInventoryPlain::NoPlayerTeam},  {63531, 63531, TInventoryPlain::UseStay},
    {63532, 63532, TInventoryPlain::UseHide},       {63535, 63535, TInventoryPlain::UseHide},
    {63536, 63536, TInventoryPlain::UseStay},       {63537, 63537, TInventoryPlain::UseHide},
    {63538, 63538, TInventoryPlain::UseStay},       {63551, 63552, TInventoryPlain::UseHide},
    {63561, 63562, TInventoryPlain::UseHide},       {63578, 63578, TInventoryPlain::UseHide},
    {63585, 63585, TInventoryPlain::UseStayNoBattle63585}, {63586, 63586, TInventoryPlain::UseHide},
    {63592, 63592, TInventoryPlain::UseHide},       {63593, 63594, TInventoryPlain::Room5},
    {63598, 63598, TInventoryPlain::UseHide}};

// The plain-use row of the code; false when the code has none (or its row
// passes it on).
bool UsePlainItem(const TInventoryUse& P) {
  // Both outcomes return true, because a refused item is dealt with as well; returning false would
  // let the later stages handle it again. On a refusal the window stays open.
  const auto refuseUnless = [&P](bool Allowed, const char* Refusal) {
    if (!Allowed) {
      Notice(Refusal);
      return true;
    }
    P.Use();
    P.Hide();
    return true;
  };
  switch (FindCodeRule(kInventoryPlain, P.Code, TInventoryPlain::None)) {
    case TInventoryPlain::None: return false;
    case TInventoryPlain::UseHide:
      P.Use();
      P.Hide();
      return true;
    case TInventoryPlain::UseStay: P.Use(); return true;
    case TInventoryPlain::UseStayNoBattle63585:
      // A battle is running exactly when DZ_Fight is set; the other battle tests here read it the
      // same way.
      if (DZ_Fight) {
        Notice("战斗中不能使用此物品");
        return true;
      }
      P.Use();
      return true;
    case TInventoryPlain::Nothing: return true;
    // The limit itself is refused: 99999999 still passes, 100000000 does not.
    case TInventoryPlain::Fame: return refuseUnless(OwnRole->FFame < 100000000, "名声已达100000000!");
    case TInventoryPlain::WorldExp:
      return refuseUnless(OwnRole->FWorldExp < 100000000, "江湖历练已达100000000!");
    case TInventoryPlain::Hours2500: return refuseUnless(HasOnlineHours(2500), "累计在线时间不足！");
    case TInventoryPlain::Hours2000: return refuseUnless(HasOnlineHours(2000), "累计在线时间不足！");
    case TInventoryPlain::Hours1500: return refuseUnless(HasOnlineHours(1500), "累计在线时间不足！");
    case TInventoryPlain::Organisation:
      // Written out instead of using refuseUnless because this refusal hides the window too.
      if (OwnRole->GetOrgId() == 0) {
        Notice("你不属于任何组织,无法使用此功能");
        P.Hide();
        return true;
      }
      P.Use();
      P.Hide();
      return true;
    case TInventoryPlain::NoPlayerTeam:
      // This asks the role's party id, while InTeam reads the group id of the figure.
      return refuseUnless(OwnRole->GetPartyId() == 0, "组队状况下,不能使用此指令");
    case TInventoryPlain::MazeMapCarried:
      // When the check on item 41004 fails, 37169 is not finished here but goes on to the stage S8
      // gates and whatever follows them.
      if (!OwnRole->CompareItemCount(41004, 0, 1)) return false;
      P.Use();
      P.Hide();
      return true;
    case TInventoryPlain::Room10: return refuseUnless(RoomFor(10), "空间或负重不足");
    case TInventoryPlain::Room60: return refuseUnless(RoomFor(60), "空间或负重不足");
    case TInventoryPlain::Room61: return refuseUnless(RoomFor(61), "空间或负重不足");
    case TInventoryPlain::Room5: return refuseUnless(RoomFor(5), "空间或负重不足");
    case TInventoryPlain::HideOnlyInBattle:
      if (!DZ_Fight) P.Use();
      P.Hide();
      return true;
    case TInventoryPlain::RefuseInBattle: return refuseUnless(!DZ_Fight, "战斗中不能使用此物品");
    case TInventoryPlain::NeedsHorse: {
      // A missing figure gets the same notice as a missing horse. The window stays open in both
      // outcomes.
      const Twb_Man* own = OwnMan();
      if (!own || !own->FHorse) {
        Notice("无马匹跟随");
        return true;
      }
      P.Use();
      return true;
    }
  }
  // Each enumerator returns inside the switch, so only a value outside the enumeration could get
  // here.
  return false;
}

// Stage S1: the gates, the three plain items and the graduation items
// (which pass on to their family).
bool StageOne(const TInventoryUse& P) {
  const uint16_t c = P.Code;
  static constexpr TCodeRange kStatusTen[] = {{28046, 28046}, {28094, 28095}, {28143, 28143},
                                              {28172, 28172}, {58084, 58085}};
  // Ends the press silently, and only in battle; outside it the same state does not stop these
  // codes.
  if (InCodeRanges(kStatusTen, c) && DZ_Fight && OwnRole->FStates[10] != 0) return true;
  // The first range covers several UseHide rows of kInventoryPlain, such as 28289 to 28298. Those
  // rows have no battle test of their own and rely on this gate running first.
  static constexpr TCodeRange kNotInBattle[] = {{28285, 28310}, {40788, 40797}, {63026, 63027}};
  if (InCodeRanges(kNotInBattle, c) && DZ_Fight) {
    Notice("战斗中不能使用此物品");
    return true;
  }
  // A leader and a player without a team both pass; only an ordinary member is refused.
  if ((c == 48013 || c == 48014) && InTeam() && !TeamLeader()) {
    Notice("队员无法使用此物品");
    return true;
  }
  // Here the leader is refused too. Once past this gate, 58523 is used by its UseHide row in
  // UsePlainItem.
  if ((c == 58521 || c == 58523) && InTeam()) {
    Notice("组队状态下不可使用此物品");
    return true;
  }
  if (c == 28409 || c == 28410 || c == 28421) {
    P.Use();
    P.Hide();
    return true;
  }
  return UseGraduationItem(P);
}

// Stage S2: the duel invitation of map 2807.
bool StageTwo(const TInventoryUse& P) {
  if (P.Code != 33780) return false;
  // Anywhere else the press is swallowed without a notice, so the code never reaches the later
  // stages.
  if (OwnMap() != 2807) return true;
  P.Hide();
  if (MouseCursor) {
    MouseCursor->SetShape(105);
    // The callback captures nothing and looks CommandForm up when it runs, so it does not depend
    // on P or on this call still being active.
    MouseCursor->BeginTargetPick([] {
      if (CommandForm) CommandForm->DuelTargetPicked();
    });
  }
  return true;
}

// Stages S5 and S6: their gates.
bool GatesFiveSix(const TInventoryUse& P) {
  const uint16_t c = P.Code;
  // Passing the gate uses nothing yet: 63537 still has to reach its UseHide row in UsePlainItem,
  // which tests neither battle nor team.
  if (c == 63534 || c == 63537) {
    if (DZ_Fight) {
      Notice("战斗中不能使用此物品");
      return true;
    }
    if (InTeam()) {
      Notice("组队状态下不可使用此物品");
      return true;
    }
  }
  if (InRange(c, 31701, 31705) && !OwnRole->FTransmigrated) {
    Notice("使用条件不符");
    return true;
  }
  if (InRange(c, 31706, 31708) && !OwnRole->FVeinsFreed) {
    Notice("使用条件不符");
    return true;
  }
  // A missing ControlForm blocks this item, whereas the 28263 test below lets its item through in
  // that case.
  if (c == 29017 && (!ControlForm || ControlForm->FCompanionMaxWound < 1)) return true;
  // The event's item while the panel's event count has reached 50.
  if (c == 28263 && ControlForm && ControlForm->FEventCount >= 50) return true;
  return false;
}

// Stage S8: the gates of special scenes and battles.
bool StageEightGates(const TInventoryUse& P) {
  static constexpr TCodeRange kSpecial[] = {{28055, 28056}, {28168, 28168}, {28173, 28173},
                                            {28205, 28205}, {28267, 28268}, {28331, 28331},
                                            {48016, 48016}};
  if (InCodeRanges(kSpecial, P.Code)) {
    const int32_t map = OwnMap();
    // The map is tested before the battle, so on these two maps the scene notice appears whether
    // or not a battle is running.
    if (map == 1744 || map == 1755) {
      Notice("特殊场景,不能使用此物品");
      return true;
    }
    if (DZ_Fight && IsSpecialBattle()) {
      Notice("特殊战役不能使用此物品");
      return true;
    }
    return false;
  }
  // These wait for the own ship to lie still.
  static constexpr TCodeRange kMoored[] = {{45001, 45002}, {45018, 45018}, {45033, 45033}, {45037, 45037},
                                           {45211, 45211}, {45405, 45405}, {45425, 45425}};
  // The ship is asked about only for the listed codes; the code test has to stay first in the
  // condition.
  if (InCodeRanges(kMoored, P.Code) && VehicleState().IsOwnShipMoving()) {
    Notice("船必须停泊");
    return true;
  }
  return false;
}

// Stage S11: use class 1.
void StageEleven(const TInventoryUse& P) {
  // This is the end of the chain, so an item of another class that nothing has claimed does
  // nothing.
  if (UseClass(*P.Row) != 1) return;
  switch (UseParam(*P.Row)) {
    case 3: ItemUses().Hooks.OpenSlotMachine(P.Code); return;
    case 4: {
      // The box's contents listed for one pick; the pick names the box.
      if (!Dorv_Form || Dorv_Form->Shown) return;
      TDorv_Form& w = *Dorv_Form;
      w.SetBounds(250, 80, 312, 263);
      w.BackPicture = "lote02";
      w.Title = GB("请选择兑换物品");
      w.LargeTitle = 1;
      w.RowColor = 2113;
      // Copied by value because P refers to a local of UseInventoryItem, which may be gone by the
      // time a row is chosen.
      const uint16_t box = P.Code;
      w.OnChoose = [box](int32_t Row) { OnBoxChoice(box, Row); };
      w.FillBoxItems(2, box);
      // After the show, whose layout would put back its own 20.
      w.SetLineHeight(21);
      return;
    }
    // Parameters other than 3 and 4 mean a plain use with the window left open.
    default: P.Use();
  }
}

// Only the item half of the merchant refusal: UseInventoryItem combines it with IsMerchantCode on
// the own figure's look, so this list alone blocks nobody.
bool MerchantCode(uint16_t c) {
  static constexpr TCodeRange kMerchantItems[] = {
      {28285, 28310}, {33788, 33813}, {35001, 35054}, {37162, 37163}, {37185, 37191},
      {40787, 40787}, {44001, 44400}, {45001, 45360}, {56001, 57999}};
  return InCodeRanges(kMerchantItems, c);
}

}  // namespace

void TInventoryUse::Remember() const {
  if (!CommandForm) return;
  // Codes above 32767 turn negative in the 16-bit field: 40825 is stored as -24711. A reader has
  // to cast back to uint16_t before comparing with the code tables.
  CommandForm->FUseItemCode = int16_t(Code);
  CommandForm->FUseItemDurability = Durability;
  CommandForm->FUseItemCharges = Charges;
}

void TInventoryUse::Use() const {
  // The first argument is a fixed 3, not Bag. Equipment items that need 4 there call UseSlotItem
  // themselves instead of going through this method.
  if (OwnRole) OwnRole->UseSlotItem(3, Slot, 0);
}

void TInventoryUse::Hide() const {
  // Does nothing without a handler or window, so the stages call it without testing either.
  if (MenuHandler && Window) MenuHandler->HideForm(Window);
}

// Takes one press on an inventory cell through a fixed chain. Refusals that hold for a map or a
// player state come first, then the stages, each returning true once it has dealt with the code by
// use, refusal or silence. The order carries meaning because gates and tables share codes: 28290
// is refused in battle by StageOne before its UseHide row could use it.
void UseInventoryItem(Twb_ItemImage& Cell) {
  // The stages dereference OwnRole without testing it and depend on this check.
  if (!OwnRole) return;
  // Read from the scene, unlike OwnMap, which reads the own figure. Without a scene it is 0, which
  // lies in none of the ranges below.
  const int32_t map = SceneCtrl ? SceneCtrl->FMapNo : 0;
  static constexpr TCodeRange kNoItemMaps[] = {
      {1741, 1743}, {6457, 6457}, {15904, 15933}, {15935, 15949}};
  if (InCodeRanges(kNoItemMaps, uint16_t(map))) {
    Notice("特殊场景不能使用此指令");
    return;
  }
  if ((map == 1300 || map == 2800 || map == 3300 || map == 8100) && OwnRole->FInQuizEvent == 1) {
    Notice("「智力大挑战活动尚未结束」");
    return;
  }
  Cell.FHintPending = 0;
  // A cell whose parent is not an item form ends the press here, after its pending hint flag has
  // been cleared.
  auto* window = dynamic_cast<Twb_ItemForm*>(Cell.FParent);
  if (!window) return;
  TInventoryUse p;
  p.Window = window;
  p.Bag = window->CurrentTab();
  p.Slot = window->CellSlot(Cell.FTag);
  const TCellItem item = GetCellItem(Cell);
  // The range tests need the code unsigned; as a signed 16-bit number everything above 32767 would
  // be negative and match no table row.
  p.Code = uint16_t(item.Code);
  p.Durability = item.Durability;
  p.Charges = item.Charges;
  p.State = item.State;
  int row = 0;
  // Row holds the address of a returned reference, so it can be dereferenced even when row stays
  // 0. HasRow is what tells a real record from none.
  p.Row = &GetItemRecord(p.Code, row);
  p.HasRow = row != 0;
  // This and the waiver below are reset before any item is handled, so a value left by an earlier
  // action cannot carry over into this use.
  if (MouseCursor) MouseCursor->FShortcutSlot = 255;
  if (OKCancelForm) OKCancelForm->FLearnPointWaiver = 0;
  if (p.Code == 28408) return;
  if (p.Bag == 1 && DZ_Fight && DZ_Fight->AnyAttrWeaponEffect()) {
    Notice("属性武器效果尚未结束,无法卸下此装备");
    return;
  }
  // Bags 1 and 2 take the equipment path; the press ends there.
  if (p.Bag == 1 || p.Bag == 2) {
    UseEquipmentPiece(p);
    return;
  }
  // The top bit is ignored: 0x84 counts as 4 and passes, while 0x01 ends the press silently.
  const uint8_t state = p.State & 0x7F;
  if (state != 0 && state != 4) return;
  if (!MeetsItemRequirements(p.Code)) {
    Notice("使用条件不符");
    return;
  }
  if (OwnMap() == 1802) {
    Notice("狱中不能使用任何物品");
    return;
  }
  if (Commute && Commute->FContestMode &&
      (InRange(p.Code, 37122, 37124) || p.Code == 37162 || p.Code == 37163))
    return;
  const Twb_Man* own = OwnMan();
  // Without an own figure the merchant test is skipped and the item goes on.
  if (MerchantCode(p.Code) && own && IsMerchantCode(own->GetFigure())) {
    Notice("商人,不能使用此指令");
    return;
  }
  if (DZ_Fight && DZ_Fight->FStudyPuppet != 0) {
    Notice("绝学泥偶效用仍在,不得使用此指令");
    return;
  }
  // A state value of 30 still passes; the refusal starts at 31.
  if (OwnRole->FStates[9] > 30) {
    Notice("昏迷状态下无法使用");
    return;
  }
  if (DZ_Fight && DZ_Fight->FBattleKind == 25 &&
      (p.Code == 48016 || p.Code == 63026 || p.Code == 63027)) {
    Notice("战斗中不能使用此物品");
    return;
  }
  if (StageOne(p) || StageTwo(p)) return;
  // Class 6 items that UseTimedEffectItem does not claim continue down the chain like the rest.
  if (UseClass(*p.Row) == 6 && UseTimedEffectItem(p)) return;
  // The gates have to run before UsePlainItem, whose table does not repeat their conditions.
  if (GatesFiveSix(p) || UseCompanionItem(p) || UsePlainItem(p)) return;
  if (StageEightGates(p) || RefuseToolUse(p.Code)) return;
  if (UseEquipmentItem(p)) return;
  // A second result of UseManualItem. When it returns false with passOn set, the window,
  // consumable, craft and cursor stages are skipped and the item goes straight to the rule for its
  // kind.
  bool passOn = false;
  if (UseManualItem(p, passOn)) return;
  if (!passOn) {
    if (UseWindowItem(p)) return;
    if (UseConsumableItem(p)) return;
    if (UseCraftItem(p)) return;
    if (UseCursorItem(p)) return;
  }
  bool used = false;
  if (UseItemByKind(p, used)) return;
  // A piece its kind's rule used already is not used again by its class.
  if (!used) StageEleven(p);
}
