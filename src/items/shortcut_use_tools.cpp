// The shortcut-bar items of the advanced life skills: tools and seeds taken
// in hand, the cursor tools of the resource spots, exploring and restoring,
// and the items that open one of the composition windows on a category.
#include "frame/wb_commandform.h"
#include "items/ComChoose.h"
#include "items/code_ranges.h"
#include "items/shortcut_use.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/game_input.h"
#include "shell/item_table.h"
#include "shell/sect_constants.h"
#include "skills/advanced/HighLevelSkill.h"
#include "ui/wb_cursor.h"
#include "ui/wb_menu.h"
#include "world/wb_man.h"

namespace {

void SetWorkMode(uint8_t Mode) {
  if (HighLevelSkill) HighLevelSkill->SetWorkMode(Mode);
}

void SetSlotState(int Bag, int Place, uint8_t State) {
  if (TBagSlot* pieces = OwnRole->GetBag(Bag))
    if (Place >= 0 && Place < Twb_Role::BagPlaces)
      pieces[Place].State = uint8_t((pieces[Place].State & 0x80) | State);
}

// The bag-3 slot a linked entry records, else the slot found.
int LinkedOrFound(const TShortcutUse& U, int Found) {
  const TShortcutSlot& slot = OwnRole->FShortcuts[U.Entry];
  return slot.Linked ? slot.Bag3Slot : Found;
}

void Remember(const TShortcutUse& U) {
  if (!CommandForm) return;
  CommandForm->FUseItemCode = int16_t(U.Code);
  CommandForm->FUseItemDurability = U.Key;
  CommandForm->FUseItemCharges = U.Charges;
}

void SendToolItem(const TShortcutUse& U) {
  if (MsgSender) MsgSender->SendUseItem5F(int16_t(U.Code), uint16_t(U.Key), U.Charges);
}

// A tool or seed of bag 4 goes into the hand; the entry is blanked.
void TakeBagFourTool(const TShortcutUse& U) {
  int bag = 0, place = 0;
  if (FindShortcutPiece(U, bag, place)) {
    SetSlotState(bag, place, 17);
    OwnRole->HoldWorkItem(U.Code, U.Key, U.Charges);
  }
  BlankShortcutEntry(U);
}

// A bag-3 tool goes into the hand (its slot held, state 4); the entry is
// blanked and marked.
void TakeBagThreeTool(const TShortcutUse& U) {
  int bag = 0, place = 0;
  if (FindShortcutPiece(U, bag, place)) {
    SetSlotState(3, LinkedOrFound(U, place), 4);
    OwnRole->HoldWorkItem(U.Code, U.Key, U.Charges);
  }
  BlankShortcutEntry(U);
  MarkShortcutEntry(U);
}

// The piece is taken over for a composition window: its bag-3 slot held
// (state 4) and remembered as the second tool while the window opens, then
// freed. UseLink: a linked entry's recorded slot stands for the found one.
struct THandOver {
  int Slot = -1;
};
THandOver HandOver(const TShortcutUse& U, bool UseLink) {
  THandOver h;
  int bag = 0, place = 0;
  if (!FindShortcutPiece(U, bag, place)) return h;
  h.Slot = UseLink ? LinkedOrFound(U, place) : place;
  SetSlotState(3, h.Slot, 4);
  OwnRole->FWorkTool2 = U.Code;
  OwnRole->FWorkTool2Durability = U.Key;
  OwnRole->FWorkTool2Charges = U.Charges;
  return h;
}

void Release(const THandOver& H) {
  if (H.Slot >= 0) SetSlotState(3, H.Slot, 0);
}

void OpenClassWindow(int32_t Category) {
  if (!ComChooseForm1) {
    ComChooseForm1 = std::make_unique<TMirt_ComChooseForm1>();
    if (MenuHandler) MenuHandler->AddForm(ComChooseForm1.get());
  }
  ComChooseForm1->FillClasses(Category);
  if (MenuHandler) MenuHandler->ShowForm(ComChooseForm1.get());
}

// Exploring tools: kind and tier by code (three codes per row).
struct TExplore {
  uint16_t Codes[3];
  uint8_t Kind, Tier;
};
constexpr TExplore kExplore[] = {
    {{45201, 45256, 45308}, 6, 1},  {{45202, 45257, 45309}, 6, 2}, {{45203, 45258, 45310}, 6, 3},
    {{45206, 45261, 45313}, 1, 1},  {{45207, 45262, 45314}, 1, 2}, {{45208, 45263, 45315}, 1, 3},
    {{45210, 45265, 45317}, 10, 1}, {{45221, 45276, 45328}, 9, 1}, {{45222, 45277, 45329}, 9, 2},
    {{45223, 45278, 45330}, 9, 3}};

const TExplore* FindExplore(uint16_t Code) {
  for (const TExplore& e : kExplore)
    for (const uint16_t c : e.Codes)
      if (c == Code) return &e;
  return nullptr;
}

// The work-skill record a composition tool needs above 0; -1 none.
constexpr TCodeRule<int8_t> kWorkSkillNeeded[] = {
    {45402, 45402, 5},  {45404, 45404, 0},  {45406, 45407, 9},  {45409, 45410, 4},
    {45411, 45411, 9},  {45412, 45413, 2},  {45414, 45414, 6},  {45418, 45418, 10},
    {45419, 45419, 1},  {45422, 45422, 5},  {45424, 45424, 0},  {45426, 45427, 9},
    {45429, 45430, 4},  {45431, 45431, 9},  {45432, 45433, 2},  {45434, 45434, 6},
    {45438, 45438, 10}, {45439, 45439, 1}};

enum class TTool : uint8_t {
  None,
  HandTool,        // 44201-..., 55001-...: bag 4 into the hand
  FishingHand,     // 16121-16125
  Seed,
  SpotTool,        // bag-3 tools taken in hand, with the map rules
  Fishing,         // 45002
  WorkFishing,     // 45405, 45425
  SecondTool,      // 45003, 45004, ...
  CursorTool,      // shape 63
  InviteTool,      // shape 6, the invitation pick
  Explore,
  Restore,
  ClassWindow,     // 45006, 45020
  CategoryOne,     // window 1 on the code
  CategoryTwoLinked,  // 45011, 45024
  CategoryTwo,     // with the work-skill rule
  Category45017,
  Category40145,
  SectCategory,    // 58098
  PoisonCategory,  // 45031
};

constexpr TCodeRule<TTool> kTools[] = {
    {16121, 16125, TTool::FishingHand},  {40145, 40145, TTool::Category40145},
    {44201, 44205, TTool::HandTool},     {44211, 44211, TTool::HandTool},
    {44218, 44222, TTool::HandTool},     {44226, 44229, TTool::HandTool},
    {44231, 44231, TTool::HandTool},     {45001, 45001, TTool::SpotTool},
    {45002, 45002, TTool::Fishing},      {45003, 45004, TTool::SecondTool},
    {45006, 45006, TTool::ClassWindow},  {45007, 45007, TTool::SpotTool},
    {45009, 45009, TTool::SecondTool},   {45010, 45010, TTool::SpotTool},
    {45011, 45011, TTool::CategoryTwoLinked}, {45012, 45013, TTool::SecondTool},
    {45014, 45014, TTool::SpotTool},     {45017, 45017, TTool::Category45017},
    {45018, 45018, TTool::SpotTool},     {45019, 45019, TTool::SecondTool},
    {45020, 45020, TTool::ClassWindow},  {45021, 45021, TTool::SpotTool},
    {45022, 45022, TTool::SecondTool},   {45023, 45023, TTool::SpotTool},
    {45024, 45024, TTool::CategoryTwoLinked}, {45025, 45025, TTool::SecondTool},
    {45026, 45026, TTool::SpotTool},     {45031, 45031, TTool::PoisonCategory},
    {45033, 45040, TTool::SpotTool},     {45201, 45203, TTool::Explore},
    {45204, 45204, TTool::CursorTool},   {45205, 45205, TTool::CategoryTwo},
    {45206, 45208, TTool::Explore},      {45209, 45209, TTool::CategoryTwo},
    {45210, 45210, TTool::Explore},      {45211, 45211, TTool::CursorTool},
    {45212, 45213, TTool::CategoryTwo},  {45214, 45214, TTool::SpotTool},
    {45215, 45220, TTool::CategoryTwo},  {45221, 45223, TTool::Explore},
    {45224, 45226, TTool::CategoryTwo},  {45227, 45229, TTool::Restore},
    {45230, 45232, TTool::CategoryOne},  {45233, 45235, TTool::InviteTool},
    {45236, 45238, TTool::CategoryOne},  {45239, 45244, TTool::CategoryTwo},
    {45245, 45247, TTool::CategoryOne},  {45251, 45251, TTool::CursorTool},
    {45252, 45255, TTool::CategoryTwo},  {45256, 45258, TTool::Explore},
    {45259, 45259, TTool::CursorTool},   {45260, 45260, TTool::CategoryTwo},
    {45261, 45263, TTool::Explore},      {45264, 45264, TTool::CategoryTwo},
    {45265, 45265, TTool::Explore},      {45266, 45266, TTool::CursorTool},
    {45267, 45268, TTool::CategoryTwo},  {45269, 45269, TTool::SpotTool},
    {45270, 45275, TTool::CategoryTwo},  {45276, 45278, TTool::Explore},
    {45279, 45281, TTool::CategoryTwo},  {45282, 45284, TTool::Restore},
    {45285, 45287, TTool::CategoryOne},  {45288, 45290, TTool::InviteTool},
    {45291, 45293, TTool::CategoryOne},  {45294, 45298, TTool::CategoryTwo},
    {45299, 45301, TTool::CategoryOne},  {45302, 45302, TTool::CursorTool},
    {45303, 45306, TTool::CategoryTwo},  {45308, 45310, TTool::Explore},
    {45311, 45311, TTool::CursorTool},   {45312, 45312, TTool::CategoryTwo},
    {45313, 45315, TTool::Explore},      {45316, 45316, TTool::CategoryTwo},
    {45317, 45317, TTool::Explore},      {45318, 45318, TTool::CursorTool},
    {45319, 45320, TTool::CategoryTwo},  {45321, 45321, TTool::SpotTool},
    {45322, 45327, TTool::CategoryTwo},  {45328, 45330, TTool::Explore},
    {45331, 45333, TTool::CategoryTwo},  {45334, 45336, TTool::Restore},
    {45337, 45339, TTool::CategoryOne},  {45340, 45342, TTool::InviteTool},
    {45343, 45345, TTool::CategoryOne},  {45346, 45350, TTool::CategoryTwo},
    {45351, 45353, TTool::CategoryOne},  {45354, 45354, TTool::CursorTool},
    {45355, 45358, TTool::CategoryTwo},  {45401, 45401, TTool::SpotTool},
    {45402, 45402, TTool::CategoryTwo},  {45403, 45403, TTool::SpotTool},
    {45404, 45404, TTool::CategoryTwo},  {45405, 45405, TTool::WorkFishing},
    {45406, 45407, TTool::CategoryTwo},  {45408, 45408, TTool::SpotTool},
    {45409, 45414, TTool::CategoryTwo},  {45415, 45415, TTool::CategoryOne},
    {45416, 45416, TTool::InviteTool},   {45417, 45417, TTool::CategoryOne},
    {45418, 45419, TTool::CategoryTwo},  {45420, 45420, TTool::CategoryOne},
    {45421, 45421, TTool::SpotTool},     {45422, 45422, TTool::CategoryTwo},
    {45423, 45423, TTool::SpotTool},     {45424, 45424, TTool::CategoryTwo},
    {45425, 45425, TTool::WorkFishing},  {45426, 45427, TTool::CategoryTwo},
    {45428, 45428, TTool::SpotTool},     {45429, 45434, TTool::CategoryTwo},
    {45435, 45435, TTool::CategoryOne},  {45436, 45436, TTool::InviteTool},
    {45437, 45437, TTool::CategoryOne},  {45438, 45439, TTool::CategoryTwo},
    {45440, 45440, TTool::CategoryOne},  {55001, 55003, TTool::HandTool},
    {55028, 55048, TTool::HandTool},     {58098, 58098, TTool::SectCategory},
    {59601, 59630, TTool::Seed},         {59634, 59663, TTool::Seed},
    {59667, 59696, TTool::Seed}};

// The spot tools that go on on the maps of the two work grounds.
bool SpotToolAllowedHere(uint16_t Code) {
  const Twb_Man* own = OwnMan();
  const int32_t map = own ? own->NowMap : 0;
  if (map == 9122)
    for (const uint16_t c : {45403, 45423, 45007, 45021, 45034, 45038})
      if (c == Code) return true;
  if (map == 9123)
    for (const uint16_t c : {45401, 45421, 45010, 45023, 45035, 45039})
      if (c == Code) return true;
  return map != 9122 && map != 9123;
}

const char* CursorToolFile(uint16_t Code) {
  switch (Code) {
    case 45204: case 45259: case 45311: return "cursor\\cur08_03.ani";
    case 45211: case 45266: case 45318: return "cursor\\cur14_03.ani";
    default: return "cursor\\cur01_04.ani";
  }
}

}  // namespace

TShortcutEnd UseShortcutTool(const TShortcutUse& U) {
  const uint16_t c = U.Code;
  switch (FindCodeRule(kTools, c, TTool::None)) {
    case TTool::None: return TShortcutEnd::KindBranch;
    case TTool::FishingHand:
      if (OwnRole->FTierThreeSkills[8].Level == 0) {
        ItemUseNotice("技能等级不足..");
        break;
      }
      SetWorkMode(3);
      TakeBagFourTool(U);
      SetWorkMode(1);
      break;
    case TTool::HandTool: TakeBagFourTool(U); break;
    case TTool::Seed: {
      const Twb_Man* own = OwnMan();
      if (own && own->FGroupId != 0) {
        ItemUseNotice("组队中 不能工作");
        break;
      }
      const int32_t tier = c <= 59630 ? 1 : c <= 59663 ? 2 : 3;
      const int32_t seed = c - (tier == 1 ? 59600 : tier == 2 ? 59633 : 59666);
      if (!HighLevelSkill || !HighLevelSkill->HasSeedRank(seed, 9, tier)) {
        ItemUseNotice("此进阶技能等级不足 无法种植");
        break;
      }
      SetWorkMode(2);
      TakeBagFourTool(U);
      break;
    }
    case TTool::SpotTool:
      if (!SpotToolAllowedHere(c)) break;
      if (c == 45214 || c == 45269 || c == 45321) OwnRole->FWorkSkill = 0;
      TakeBagThreeTool(U);
      break;
    case TTool::Fishing:
      if (OwnRole->FLifeSkills[9].Level <= 30) {
        ItemUseNotice("捕鱼技能等级不足");
        break;
      }
      TakeBagThreeTool(U);
      break;
    case TTool::WorkFishing:
      if (OwnRole->FTierThreeSkills[9].Level <= 30) {
        ItemUseNotice("捕鱼技能等级不足");
        break;
      }
      TakeBagThreeTool(U);
      break;
    case TTool::SecondTool: {
      int bag = 0, place = 0;
      if (FindShortcutPiece(U, bag, place)) {
        SetSlotState(3, LinkedOrFound(U, place), 4);
        SendToolItem(U);
        ComposeWindowsHidden = true;
        OwnRole->BeginCompound(U.Code, U.Key, U.Charges);
      }
      BlankShortcutEntry(U);
      MarkShortcutEntry(U);
      break;
    }
    case TTool::CursorTool:
      OwnRole->FWorkTool = c;
      OwnRole->FWorkToolDurability = U.Key;
      OwnRole->FWorkToolCharges = U.Charges;
      ClearOrBlankShortcutEntry(U);
      LoadItemCursor(63, CursorToolFile(c));
      if (MouseCursor) MouseCursor->FPicking = 1;
      break;
    case TTool::InviteTool:
      Remember(U);
      ClearOrBlankShortcutEntry(U);
      if (MouseCursor) MouseCursor->SetShape(6);
      if ((c == 45416 || c == 45436) && CommandForm) CommandForm->FArtInvitePending = 1;
      if (MouseCursor)
        MouseCursor->BeginTargetPick([] {
          if (HighLevelSkill) HighLevelSkill->InviteTargetCallback();
        });
      return TShortcutEnd::KindBranch;
    case TTool::Explore: {
      if (OwnRole->FCartId != 0) {
        ItemUseNotice("在渡轮上无法探勘");
        break;
      }
      Remember(U);
      ClearOrBlankShortcutEntry(U);
      const TExplore* e = FindExplore(c);
      if (e && HighLevelSkill) HighLevelSkill->ShowExploreList(e->Kind, e->Tier);
      break;
    }
    case TTool::Restore:
      Remember(U);
      ClearOrBlankShortcutEntry(U);
      if (HighLevelSkill) HighLevelSkill->ShowRestoreList(c, uint16_t(U.Key), U.Charges);
      return TShortcutEnd::KindBranch;
    case TTool::ClassWindow: {
      BlankShortcutEntry(U);
      const THandOver h = HandOver(U, true);
      OpenClassWindow(45006);
      Release(h);
      MarkShortcutEntry(U);
      SendToolItem(U);
      break;
    }
    case TTool::CategoryOne: {
      BlankShortcutEntry(U);
      const THandOver h = HandOver(U, false);
      OpenClassWindow(c);
      Release(h);
      MarkShortcutEntry(U);
      SendToolItem(U);
      break;
    }
    case TTool::CategoryTwoLinked: {
      BlankShortcutEntry(U);
      const THandOver h = HandOver(U, true);
      OpenComposition(int16_t(c));
      Release(h);
      MarkShortcutEntry(U);
      SendToolItem(U);
      break;
    }
    case TTool::CategoryTwo: {
      const int8_t record = FindCodeRule(kWorkSkillNeeded, c, int8_t(-1));
      if (record >= 0 && OwnRole->FTierThreeSkills[record].Level == 0) {
        ItemUseNotice("技能等级不足..");
        break;
      }
      BlankShortcutEntry(U);
      const THandOver h = HandOver(U, false);
      if (h.Slot < 0) break;
      OpenComposition(int16_t(c));
      Release(h);
      MarkShortcutEntry(U);
      SendToolItem(U);
      break;
    }
    case TTool::Category45017:
    case TTool::Category40145: {
      BlankShortcutEntry(U);
      const THandOver h = HandOver(U, false);
      OpenComposition(int16_t(c));
      Release(h);
      if (c == 45017) MarkShortcutEntry(U);
      break;
    }
    case TTool::SectCategory: {
      const uint16_t sect = OwnRole->GetSectId();
      if (sect != 19 && sect != 0 && sect < 100) {
        ItemUseNotice(GB("你不是") + GetSectName(19));
        return TShortcutEnd::KindBranch;
      }
      BlankShortcutEntry(U);
      const THandOver h = HandOver(U, false);
      OpenComposition(int16_t(uint16_t(58098)));
      Release(h);
      if (h.Slot >= 0) {
        TShortcutSlot& slot = OwnRole->FShortcuts[U.Entry];
        slot.Bag3Slot = uint16_t(h.Slot);
        slot.Linked = 1;
      }
      MarkShortcutEntry(U);
      break;
    }
    case TTool::PoisonCategory: {
      if (OwnRole->FBasicSkills[8].Level < 60) {
        ItemUseNotice(GB("基毒等级未达六十级，不能使用") + ItemNameOf(c));
        break;
      }
      int bag = 0, place = 0;
      if (FindShortcutPiece(U, bag, place)) {
        OwnRole->FWorkTool2 = c;
        OwnRole->FWorkTool2Durability = U.Key;
        OwnRole->FWorkTool2Charges = U.Charges;
      }
      OpenComposition(int16_t(uint16_t(45031)));
      break;
    }
  }
  return TShortcutEnd::Done;
}
