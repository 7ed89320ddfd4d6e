// The offline practice window: the character's learned arts listed, the
// practice rules that a chosen art must pass, and the choice sent with one
// offline-practice item used.
#include <algorithm>
#include <cstdint>

#include "chat/notice.h"
#include "events/service_windows.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/wb_stage.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "ui/form_slot.h"
#include "ui/gorp_unit.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_pictures.h"

namespace {

// Open leaves this art out of the list and CanPractise refuses it.
constexpr int32_t HiddenArt = 2501;
constexpr uint16_t PracticeWaiver = 40787;  // practice without the basic-skill tests
// Nine rows of 20 pixels from 67 end at 247, just above the hint line drawn at 250.
constexpr int32_t RowTop = 67, RowHeight = 20;
// From this art level on, CanPractise no longer compares the art with its basic skill.
constexpr int32_t RestrictedLevel = 195;

// One sect, the item its member must hold, and the arts that then count as the sect's own.
struct TSectArts {
  uint16_t Sect;
  uint16_t Item;
  int32_t Arts[4];
};
// An art may stand in several rows, as 1052 does, so an art id alone does not identify a sect.
constexpr TSectArts SectArts[] = {
    {10, 58184, {1050, 1051, 1052, 1053}}, {11, 58185, {1125, 1126, 1127, 1128}},
    {12, 58186, {1213, 1214, 1215, 1216}}, {13, 33781, {1334, 1335, 1336, 1052}},
    {14, 33617, {1424, 1425, 1426, 1052}}, {15, 58187, {1522, 1523, 1524, 1525}},
    {19, 58190, {1910, 1911, 1912, 1913}}, {21, 64806, {2130, 2131, 2133, 1052}},
    {22, 64807, {2225, 2226, 2227, 1052}}, {23, 58188, {2310, 2311, 2312, 2313}},
    {25, 58189, {2513, 2514, 2515, 2516}}, {26, 58194, {2622, 2623, 2624, 2625}},
    {27, 33542, {2727, 2728, 2729, 1052}}, {32, 58191, {3206, 3207, 3208, 3209}},
    {33, 58193, {3309, 3310, 3311, 3312}}, {36, 58192, {3612, 3613, 3614, 3615}}};

// The caps are inclusive: an art listed here passes at level 200 and is refused at 201. An art in
// neither list has no cap.
constexpr int32_t CappedAt200[] = {1050, 1125, 1214, 1424, 1523, 1915, 2130, 2212,
                                   2311, 2514, 2623, 2727, 3207, 3314, 3613};
constexpr int32_t CappedAt100[] = {1051, 1127, 1215, 1336, 1524, 1912, 2312, 2515, 2624, 3208, 3311, 3614};

// Arts a castrated character may not practise: single ids and ranges.
struct TArtRange {
  // Both ends belong to the range; a single id has First equal to Last.
  int32_t First, Last;
};
constexpr TArtRange CastrationBarred[] = {
    {1001, 1002}, {1008, 1008}, {1011, 1011}, {1014, 1014}, {1017, 1019}, {1027, 1030}, {1040, 1040},
    {1046, 1046}, {1101, 1102}, {1107, 1107}, {1110, 1110}, {1112, 1112}, {1114, 1114}, {1121, 1121},
    {1201, 1201}, {1504, 1504}, {1520, 1520}, {1702, 1702}, {2202, 2202}, {2206, 2206}, {2212, 2212},
    {2300, 2308}, {2606, 2606}, {2618, 2619}, {2702, 2702}, {3008, 3008}, {3101, 3101}, {3107, 3107},
    {3402, 3402}, {3406, 3409}, {3501, 3502}, {3800, 3800}, {3827, 3827}, {3842, 3842}, {3848, 3848},
    {3858, 3858}, {3891, 3891}, {4018, 4021}, {4023, 4028}, {4031, 4031}};

// Indexed by skill number minus 1, so skill 6 is "基本内功".
const char* const BasicSkillNames[15] = {"基本刀法", "基本枪法", "基本剑法", "基本鞭法", "基本棍法",
                                         "基本内功", "基本刺术", "基本身法", "基本毒术", "基本医术",
                                         "基本阵法", "搏击格斗", "闪躲纵跃", "拆招卸力", "基本暗器"};

template <size_t N>
bool Listed(const int32_t (&Ids)[N], int32_t Id) {
  return std::find(std::begin(Ids), std::end(Ids), Id) != std::end(Ids);
}

// Basic skill 1-15 of the own character; a number outside them counts as
// none.
const TBasicSkillSlot* BasicSkill(int32_t Number) {
  if (!OwnRole || Number < 1 || Number > Twb_Role::BasicSkillCount) return nullptr;
  return &OwnRole->FBasicSkills[Number - 1];
}

int32_t BasicLevel(int32_t Number) {
  const TBasicSkillSlot* s = BasicSkill(Number);
  return s ? s->Level : 0;
}

bool Holds(uint16_t Code) { return OwnRole && OwnRole->CompareItemCount(Code, 0, 1); }

// The basic skill tests: the number's level at least 100.
bool BasicAtLeast100(int32_t Number, const std::string& Refusal) {
  // The notice is given here, so a caller only has to pass the failure on.
  if (BasicLevel(Number) >= 100) return true;
  Notice(Refusal);
  return false;
}

}  // namespace

TGorp_LogoutStudy::TGorp_LogoutStudy() {
  SetBounds(230, 85, 290, 300);
  SetBorderWidth(8);
  LoadFrameStyle2();
  FPicture = MenuPictureNumber("add011");
  FCloseButton = new Twb_CloseButton(this);
  FCloseButton->FPicture = MenuPictureNumber("cls002");
  FCloseButton->SetBounds(294, 3, 16, 16);
  FCloseButton->OnMouseDown = [] { Close(); };
  FConfirmButton = new Twb_Button(this);
  FConfirmButton->FPicture = MenuPictureNumber("log011");
  FConfirmButton->SetBounds(124, 260, 48, 20);
  FConfirmButton->OnMouseDown = [this] { Confirm(); };
  FScroll = std::make_unique<TGorp_Scroll>(this, 1);
  // Arrows at (296, 42) and (296, 232), the thumb moving from 56 to 222.
  FScroll->Layout(296, 41, 12, 203);
  FScroll->SetPageSize(VisibleRows);
  // Nothing can scroll until Open has counted the arts.
  FScroll->SetMax(0);
}

// Defined here, not in the header, because the header only declares TGorp_Scroll and the
// unique_ptr needs the full type to delete it.
TGorp_LogoutStudy::~TGorp_LogoutStudy() = default;

// Rebuilds the list from the character on every opening. The four vectors run in parallel, one
// index naming the same art in each.
void TGorp_LogoutStudy::Open() {
  FNames.clear();
  FArtIds.clear();
  FLevels.clear();
  FExperiences.clear();
  FSelected = -1;
  if (OwnRole)
    for (const TWugonSlot& art : OwnRole->FArts) {
      // Empty slots are skipped, so a list index is not a slot index in FArts.
      if (art.Id == 0 || art.Id == HiddenArt) continue;
      // A name is pushed even without the manager; leaving it out would shift the names against
      // the ids and levels.
      FNames.push_back(KFManager ? KFManager->GetKFName(art.Id) : std::string());
      FArtIds.push_back(art.Id);
      FLevels.push_back(art.Level);
      FExperiences.push_back(art.Exp);
    }
  // The maximum is the highest index that can be the top row: 12 arts give 3, and nine or fewer
  // give 0.
  FScroll->SetMax(std::max<int32_t>(int32_t(FNames.size()) - VisibleRows, 0));
  SetVisible(true);
  if (!MenuHandler) return;
  MenuHandler->FocusControl(this);
  MenuHandler->SetModal(true, this);
}

void TGorp_LogoutStudy::Close() {
  if (Gorp_LogoutStudy) DisposeFormSlot(Gorp_LogoutStudy, Gorp_LogoutStudy.get());
}

int32_t TGorp_LogoutStudy::RowAt(int32_t X, int32_t Y) const {
  // Points above the list must be turned away before the division, which rounds toward zero and
  // would count the 19 pixels above the first row as row 0.
  if (X < FLeft + 10 || X >= FLeft + 300 || Y < FTop + RowTop) return -1;
  const int32_t row = (Y - FTop - RowTop) / RowHeight;
  if (row >= VisibleRows) return -1;
  // Scrolled down by 3, a point 40 pixels below the list's top is on row 2 and gives index 5.
  const int32_t index = FScroll->FPosition + row;
  return index < int32_t(FNames.size()) ? index : -1;
}

void TGorp_LogoutStudy::MouseDown(uint8_t Shift, int32_t X, int32_t Y) {
  Twb_Form::MouseDown(Shift, X, Y);
  // The old choice is dropped first, so a click on no row, or on an art that fails the rules,
  // leaves nothing selected. CanPractise shows the reasons.
  FSelected = -1;
  const int32_t row = RowAt(X, Y);
  if (row < 0) return;
  FSelected = row;
  if (!CanPractise(FArtIds[size_t(row)], FLevels[size_t(row)])) FSelected = -1;
}

// Category 1 and 2 arts can pass by their own tests. Failing those is not final: the art then goes
// on to the basic skill tests, like one of another category.
bool TGorp_LogoutStudy::CanPractise(int32_t ArtId, int32_t Level) {
  if (ArtId == HiddenArt || !OwnRole) return false;
  if (OwnRole->FCastrated == 1 && std::any_of(std::begin(CastrationBarred), std::end(CastrationBarred),
                                              [ArtId](TArtRange r) { return ArtId >= r.First && ArtId <= r.Last; })) {
    Notice("自宫者不能再自修此武功");
    return false;
  }
  const uint8_t category = KFManager ? KFManager->GetKFKind(ArtId) : 3;
  // The order matters, since each test shows its own notice and the chain stops at the first one
  // that fails.
  if (category == 1 && IsOwnSectArt(ArtId) && CheckAttributes(1, ArtId) && CheckLevelCap(ArtId, Level)) return true;
  if (category == 2 && CheckAttributes(2, ArtId)) return true;
  // Otherwise the art is judged by the basic skills it rests on.
  std::vector<int32_t> basics;
  if (!KFManager) return false;
  const int32_t index = KFManager->IndexOfKF(ArtId);
  if (index < 0) return false;
  // Ids up to 9999 name up to three basic skills in the attribute table, where 0 means none. For a
  // higher id the index itself gives the skill, index 5 being skill 6.
  if (ArtId <= 9999) {
    if (size_t(index) >= KFAttrTable.size()) return false;
    const TKFAttrRecord& r = KFAttrTable[size_t(index)];
    for (const uint8_t b : {r.Category1, r.Category2, r.Category3})
      if (b != 0) basics.push_back(b);
  } else {
    basics.push_back(index + 1);
  }
  if (basics.empty()) return false;
  // The first listed skill with any training is the one used, even if a later one is higher.
  // Experience at level 0 is enough to count.
  const TBasicSkillSlot* basic = nullptr;
  for (const int32_t number : basics) {
    const TBasicSkillSlot* s = BasicSkill(number);
    if (s && (s->Level != 0 || s->Exp != 0)) {
      basic = s;
      break;
    }
  }
  if (!basic) {
    Notice("无符合的基本武功");
    return false;
  }
  // Holding the waiver skips both the level and the battle experience test, but a trained basic
  // skill is still required above.
  if (Holds(PracticeWaiver)) return true;
  // The division is done in doubles so that fractions count. An art at level 90 gives 30, so a
  // basic skill of 60 is enough while 59 gives 29.5 and is refused.
  if (Level < RestrictedLevel && Level / 3.0 > basic->Level / 2.0) {
    Notice("基本武功等级不足");
    return false;
  }
  // The experience needed is five times the level squared, 50000 at level 100. The product is
  // formed in 64 bits so that it cannot overflow.
  if (int64_t(Level) * Level * 5 > int64_t(OwnRole->FBattleExpLow)) {
    Notice("实战经验不足");
    return false;
  }
  return true;
}

bool TGorp_LogoutStudy::IsOwnSectArt(int32_t ArtId) {
  const uint16_t sect = OwnRole ? OwnRole->GetSectId() : 0;
  // Sect, art and held item must all match in the same row; without a character the sect is 0,
  // which no row has.
  for (const TSectArts& s : SectArts)
    if (s.Sect == sect && Listed(s.Arts, ArtId) && Holds(s.Item)) return true;
  Notice("非自身门派武功");
  return false;
}

bool TGorp_LogoutStudy::CheckAttributes(int32_t Category, int32_t ArtId) {
  if (!OwnRole) return false;
  const Twb_Role& r = *OwnRole;
  auto refuse = [](const std::string& Text) {
    Notice(Text);
    return false;
  };
  if (Category == 1) {
    if (r.FMaxJing < 888) return refuse(GB("精最大值不够喔"));
    if (r.FMaxQi < 8888) return refuse(GB("气最大值不够喔"));
    if (r.FMaxShen < 888) return refuse(GB("神最大值不够喔"));
    if (r.FBattleExpLow < 10000000) return refuse(GB("实战经验不足"));
    if (r.FSectSkillLevel < 100) return refuse(GB("门派技能等级不足"));
    // Tested in this order, and the first skill below 100 decides which notice appears.
    for (const int32_t number : {6, 8, 14, 13}) {
      const std::string refusal =
          number == 6 ? GB("基本内功等级不足") : GB(BasicSkillNames[number - 1]) + GB("等级不足");
      if (!BasicAtLeast100(number, refusal)) return false;
    }
    return true;
  }
  if (Category == 2) {
    // These two arts pass without any of the tests below.
    if (ArtId == 3862 || ArtId == 3801) return true;
    // Each count is worth 75 seconds, so 1500 hours take 72000 counts. Without a stage the time is
    // 0 and art 3972 is refused.
    const int64_t hours = StageCtrl ? int64_t(StageCtrl->FOnlineTime) * 75 / 3600 : 0;
    if (ArtId == 3972 && hours < 1500) return refuse(GB("你在线时间还不够喔！"));
    if (r.FComposure < 20) return refuse(GB("定力不足"));
    if (r.FAgility < 25) return refuse(GB("机敏不足"));
    if (!BasicAtLeast100(6, GB("基本内功等级不足"))) return false;
    if (r.FBattleExpLow < 10000000) return refuse(GB("实战经验不足"));
    if (r.FWorldExp < 27000) return refuse(GB("江湖历练不足"));
    return true;
  }
  return false;
}

bool TGorp_LogoutStudy::CheckLevelCap(int32_t ArtId, int32_t Level) {
  const int32_t cap = Listed(CappedAt200, ArtId) ? 200 : Listed(CappedAt100, ArtId) ? 100 : 0;
  if (cap == 0 || Level <= cap) return true;
  Notice("武功等级过高，无法再练");
  return false;
}

void TGorp_LogoutStudy::Confirm() {
  // A selection exists only if MouseDown's check passed, so the practice rules are not tested
  // again here.
  if (FSelected < 0 || FSelected >= int32_t(FArtIds.size())) return;
  const int32_t slot = FindBagItemIndex(int16_t(PracticeItem));
  if (slot >= 0 && OwnRole) OwnRole->UseSlotItem(3, slot, 0);
  if (MsgSender) MsgSender->SendOfflinePracticeArt(uint16_t(FArtIds[size_t(FSelected)]));
  // Closing comes last because the art id is read from this window's own list.
  Close();
}

void TGorp_LogoutStudy::Paint() {
  // "add011" in two pieces: the window's width but its last 10 pixels, then
  // the picture's own last 100 columns closing the window.
  const int32_t pictureWidth = MenuPictureWidth(FPicture);
  DrawMenuPictureRect(FPicture, FLeft, FTop, TRect{0, 0, FWidth - 10, FHeight}, true);
  // This piece starts 50 pixels before the first one ends and is drawn second, so it covers the
  // overlap.
  DrawMenuPictureRect(FPicture, FLeft + FWidth - 60, FTop, TRect{pictureWidth - 100, 0, pictureWidth, FHeight}, true);
  FScroll->PaintTrack();
}

void TGorp_LogoutStudy::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  DrawControlText(2, FLeft + 125, FTop + 15, 0, 0x07FF, 0, 96, 18, GB("离线练功"), true);
  DrawControlText(0, FLeft + 10, FTop + 48, 0, 0xFFE0, 0, 64, 16, GB("武功名称"), true);
  DrawControlText(0, FLeft + 170, FTop + 48, 0, 0xFFE0, 0, 96, 16, GB("等级/熟练度"), true);
  DrawControlText(0, FLeft + 10, FTop + 250, 0, 0xFFFF, 0, 300, 16, GB("※请选择一套武功"), true);
  // Hovered and selected rows are both list indexes, not screen rows, so the comparisons below
  // hold at any scroll position.
  const int32_t hovered = RowAt(Handler.FMouseX, Handler.FMouseY);
  const int32_t first = FScroll->FPosition;
  for (int32_t row = 0; row < VisibleRows && first + row < int32_t(FNames.size()); ++row) {
    const size_t i = size_t(first + row);
    const int32_t y = FTop + RowTop + RowHeight * row;
    // The selected colour wins over the hover colour, but a selected row under the mouse still
    // gets the frame.
    const TColor565 colour = int32_t(i) == FSelected ? 0xF800 : int32_t(i) == hovered ? 0xFE04 : 0xFFFF;
    if (int32_t(i) == hovered)
      for (const TRect& edge : {TRect{FLeft + 8, y - 1, FLeft + 300, y}, TRect{FLeft + 8, y + 18, FLeft + 300, y + 19},
                                TRect{FLeft + 8, y - 1, FLeft + 9, y + 19}, TRect{FLeft + 299, y - 1, FLeft + 300, y + 19}})
        FillControlRect(edge, 0xF800);
    DrawControlText(0, FLeft + 10, y, 0, colour, 0, 160, 16, FNames[i], true);
    const std::string level = std::to_string(FLevels[i]) + "/" + std::to_string(FExperiences[i]);
    DrawControlText(0, FLeft + 170, y, 0, colour, 0, 128, 16, level, true);
  }
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}
