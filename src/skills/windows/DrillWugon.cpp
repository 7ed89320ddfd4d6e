/*
 * Lists the learned arts in a scrolling window and turns a click on a row into a practice request
 * to the server. Open copies the arts of OwnRole into four parallel vectors, whose common index is
 * the row number. MouseDown holds the checks: waiting time, the state of the role, the row hit,
 * then the requirements of the art's kind, and SendDrillArt comes last. The click is kept in
 * StageCtrl->FResume, from which ResumePractice can replay it on a window that has been opened.
 * FLastArtId remembers a special art that has passed, so repeating it skips its requirements.
 */
#include "skills/windows/DrillWugon.h"

#include <algorithm>
#include <iterator>

#include "chat/notice.h"
#include "frame/wb_commandform.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/effect_manager.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "skills/kungfu/art_name.h"
#include "skills/rules/skill_helpers.h"
#include "skills/windows/window_layout.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

std::unique_ptr<TDorv_DrillWugon> DrillWugon;
std::unique_ptr<TDorv_DrillSelect> DrillSelect;

namespace {

constexpr int32_t kDrillRowsVisible = 9;
// Row i begins at 80 + 21 * i inside the window; the pixels below its text height up to the next
// row belong to no row.
constexpr int32_t kDrillFirstRowY = 80, kDrillRowStep = 21, kDrillRowHeight = 16;
constexpr int32_t kDrillRowLeft = 10, kDrillRowRight = 282;
constexpr int32_t kDrillThumbMin = 78;
// A practice request opens the next click only this long after it.
constexpr uint32_t kPracticeSpacing = 5000;
constexpr int32_t kJointPracticeArt = 2501;
// The item that waives the basic-skill and experience checks.
constexpr uint16_t kPracticeWaiver = 40787;
// The learning-point items used in this order when none are left.
constexpr uint16_t kLearnPointItems[] = {58265, 63524, 58182, 48027};
// Bags count from 1 in GetBag and UseSlotItem, while FBagTop counts from 0, hence the -1 where it
// is read.
constexpr int kLearnPointBag = 3;

constexpr TIdSpan kCastrationArts[] = {
#define RANGE(A, B) {A, B},
#include "skills/windows/castration_arts.def"
#undef RANGE
};

// For one sect, the item that must be carried and the four arts it opens.
struct TStoneWall {
  uint16_t Sect;
  uint16_t Item;
  int32_t Arts[4];
};
constexpr TStoneWall kStoneWalls[] = {
#define WALL(S, I, A, B, C, D) {S, I, {A, B, C, D}},
#include "skills/windows/stone_walls.def"
#undef WALL
};

// Kind-1 arts capped at level 200 and at level 100.
constexpr int32_t kCappedAt200[] = {1050, 1125, 1214, 1424, 1523, 1915, 2130, 2212,
                                    2311, 2514, 2623, 2727, 3207, 3314, 3613};
constexpr int32_t kCappedAt100[] = {1051, 1127, 1215, 1336, 1524, 1912,
                                    2312, 2515, 2624, 3208, 3311, 3614};

// The practice list's names of the basic skills 1..15.
const char* const kBasicSkillNames[15] = {
    "基本刀法", "基本枪法", "基本剑法", "基本鞭法", "基本棍法", "基本内功", "基本刺术", "基本身法",
    "基本毒术", "基本医术", "基本阵法", "搏击格斗", "闪躲纵跃", "拆招卸力", "基本暗器"};

// Skill must be 1-15; it is not checked here, and 0 would read before the array.
int32_t BasicLevel(int32_t Skill) { return OwnRole ? OwnRole->FBasicSkills[Skill - 1].Level : 0; }

// A skill at level 0 that has gained some experience already counts as known.
bool KnowsBasic(int32_t Skill) {
  if (!OwnRole || Skill < 1 || Skill > 15) return false;
  const TBasicSkillSlot& basic = OwnRole->FBasicSkills[Skill - 1];
  return basic.Level != 0 || basic.Exp != 0;
}

uint32_t BattleExp() { return OwnRole ? OwnRole->FBattleExpLow : 0; }

bool HoldsItem(uint16_t Item) { return OwnRole && OwnRole->CompareItemCount(Item, 0, 1); }

// The basic skill a weapon is used with: by the item kind, the guns by code.
int32_t WeaponSkill(uint16_t Weapon) {
  // The guns are mapped one by one: 15901 goes with skill 8, 15902 with 1, and so on to 15906 with
  // 5.
  if (Weapon >= 15901 && Weapon <= 15906) {
    static constexpr int32_t kGuns[6] = {8, 1, 2, 3, 4, 5};
    return kGuns[Weapon - 15901];
  }
  int row = 0;
  const uint8_t kind = GetItemRecord(Weapon, row).Kind;
  // Item kinds and basic skills number the weapons differently: kind 2 is skill 3, kind 3 is skill
  // 5, kind 4 is skill 2 and kind 5 is skill 4. A kind outside 1-5 is returned unchanged.
  static constexpr int32_t kByKind[6] = {0, 1, 3, 5, 2, 4};
  return kind >= 1 && kind <= 5 ? kByKind[kind] : kind;
}

int32_t OwnMap() {
  if (wb_Mans && wb_Mans->MyRole) return wb_Mans->MyRole->NowMap;
  return SceneCtrl ? SceneCtrl->FMapNo : 0;
}

// The partner pick of the joint practice: a known character other than the
// own one is invited.
void PickJointPartner() {
  if (!MenuHandler) return;
  // The cast gives null when the mouse is over nothing or over an object that is not a character,
  // and the pick then ends without a message.
  const auto* man = dynamic_cast<const Twb_Man*>(MenuHandler->FHovered.MapObject());
  if (!man || (OwnRole && man->FId == OwnRole->FId)) return;
  if (!PlayerManager || PlayerManager->IndexOf(man->FId) < 0) return;
  if (MsgSender) MsgSender->SendFamily94(1, man->FId, 0, std::string());
  Notice("讯息已送出等待回应");
  // The partner's id is kept in FArtWeaponSkill of the command form, so that field holds a
  // character id after an invitation.
  if (CommandForm) CommandForm->FArtWeaponSkill = man->FId;
}

}  // namespace

bool IsCastrationBarredArt(int32_t Art) {
  return InIdSpans(kCastrationArts, Art);
}

TDorv_DrillWugon::TDorv_DrillWugon() {
  SetLeft(290);
  SetTop(85);
  SetWidth(290);
  SetHeight(300);
  SetBorderWidth(kSkillWindowBorder);
  LoadFrameStyle2();
  FPicture = MenuPictureNumber("add011");
  FTrackPic = MenuPictureNumber("scr004");
  FRefillLabel = GB("自动补精");
  // Children stand relative to the client area, inside the border.
  auto* close = new Twb_Button(this);
  close->FPicture = MenuPictureNumber("cls002");
  close->SetBounds(277 - kSkillWindowBorder, 5 - kSkillWindowBorder, 16, 16);
  close->OnMouseDown = [this] { Close(); };
  FUpButton = new Twb_Button(this);
  FUpButton->FPicture = MenuPictureNumber("scr007");
  FUpButton->SetBounds(284 - kSkillWindowBorder, 60 - kSkillWindowBorder, 12, 12);
  FUpButton->OnMouseDown = [this] { ScrollBy(-1); };
  FDownButton = new Twb_Button(this);
  FDownButton->FPicture = MenuPictureNumber("scr008");
  FDownButton->SetBounds(284 - kSkillWindowBorder, FHeight - 32 - kSkillWindowBorder, 12, 12);
  FDownButton->OnMouseDown = [this] { ScrollBy(1); };
  FThumb = new Twb_ScrollButton(this);
  FThumb->FPicture = MenuPictureNumber("scr005");
  FThumb->FOrientation = 1;
  FThumb->SetBounds(285 - kSkillWindowBorder, kDrillThumbMin - kSkillWindowBorder, 10, 10);
  FThumb->SetMinPos(kDrillThumbMin - kSkillWindowBorder);
  // The positions are worked out from FHeight, so the height has to be set first: with 300 the
  // thumb runs from 78 to 250, both less the border.
  FThumb->SetMaxPos(FHeight - 50 - kSkillWindowBorder);
  FThumb->OnChange = [this] { ThumbMoved(); };
  FButtons[0] = FUpButton;
  FButtons[1] = FDownButton;
  FButtons[2] = FThumb;
  FButtons[3] = close;
}

// There is one window at a time: while it exists a second call changes nothing, not even the
// practice item.
void OpenPracticeWindow(uint16_t PracticeItem) {
  if (DrillWugon) return;
  DrillWugon = std::make_unique<TDorv_DrillWugon>();
  DrillWugon->FPracticeItem = PracticeItem;
  if (MenuHandler) MenuHandler->AddForm(DrillWugon.get());
  // Open comes last because it may close the window again on the restricted map; DrillWugon can be
  // null afterwards.
  DrillWugon->Open(0);
}

void ClosePracticeWindow() {
  if (DrillWugon) DrillWugon->Close();
}

void TDorv_DrillWugon::Open(uint8_t) {
  FNames.clear();
  FIds.clear();
  FLevels.clear();
  FProficiency.clear();
  const bool restricted = IsRestrictedPracticeMap(SceneCtrl ? SceneCtrl->FMapNo : 0);
  if (OwnRole) {
    for (const TWugonSlot& art : OwnRole->FArts) {
      if (art.Id == 0) continue;
      // On the restricted map an art needs both a level of at least 200 and a place in the list of
      // allowed arts.
      if (restricted && (art.Level < 200 || !IsRestrictedPracticeArt(art.Id))) continue;
      FNames.push_back(ArtName(art.Id));
      FIds.push_back(art.Id);
      FLevels.push_back(art.Level);
      FProficiency.push_back(art.Exp);
    }
  }
  // An empty list is refused on the restricted map alone; elsewhere the window opens without rows.
  if (restricted && FIds.empty()) {
    Notice("『修练等级不符』！");
    // Close may destroy this object, so the method must return without touching a field.
    Close();
    return;
  }
  FCount = int32_t(FIds.size());
  FRowsShown = std::min(FCount, kDrillRowsVisible);
  FTopRow = 0;
  PlaceThumb();
  SetVisible(true);
  if (MenuHandler) MenuHandler->FocusControl(this);
}

// Needs a window already filled by Open, since it scrolls and clicks in the list. The refill is
// switched on directly, without the message that ToggleRefill shows.
void TDorv_DrillWugon::ResumePractice(bool Refill) {
  if (!Refill) return;
  FRefillOn = 1;
  FRefillLabel = GB("取消补精");
  if (!StageCtrl) return;
  for (int32_t i = 0; i < StageCtrl->FResume.Top; ++i) ScrollBy(1);
  // The saved click is in screen coordinates and 0 in either one means there is none. It goes
  // through MouseDown, so every check there applies again.
  if (StageCtrl->FResume.X != 0 && StageCtrl->FResume.Y != 0)
    MouseDown(0, StageCtrl->FResume.X, StageCtrl->FResume.Y);
}

void TDorv_DrillWugon::Close() {
  if (OwnRole) OwnRole->FBusyMode = 0;
  FIdle = 1;
  // Ends a partner pick of the joint practice that may still be waiting for a click.
  if (MouseCursor) MouseCursor->CancelMode();
  if (StageCtrl) StageCtrl->FResume.Kind = 0;
  FNames.clear();
  FIds.clear();
  FLevels.clear();
  FProficiency.clear();
  FCount = FRowsShown = 0;
  // The global pointer gives up ownership before the menu handler disposes of the form, so the
  // object is not deleted twice. A window that is not the global one is merely taken off the
  // handler. Nothing of this object may be used after this block.
  if (DrillWugon.get() == this) {
    if (MenuHandler)
      MenuHandler->DisposeForm(DrillWugon.release());
    else
      DrillWugon.reset();
  } else if (MenuHandler) {
    MenuHandler->RemoveForm(this);
  }
}

int32_t TDorv_DrillWugon::RowOf(int32_t ArtId) const {
  const auto at = std::find(FIds.begin(), FIds.end(), ArtId);
  return at == FIds.end() ? -1 : int32_t(at - FIds.begin());
}

void TDorv_DrillWugon::ToggleRefill() {
  // The message appears when the refill is being switched on, not off. Its callback just adds a
  // notice; the switch itself is made below and does not depend on it.
  if (!FRefillOn && MessageForm) {
    MessageForm->ShowTextNotify(
        GB("请把要补精的物品放置快捷列，系统会自动由快捷列扣除物品补精"),
        [] { Notice("自动补精启动，若要停止请按「取消补精」"); });
  }
  FRefillOn = !FRefillOn;
  if (StageCtrl) StageCtrl->FResume.Refill = FRefillOn;
  FRefillLabel = GB(FRefillOn ? "取消补精" : "自动补精");
  if (!OwnRole) return;
  if (FRefillOn) {
    OwnRole->FBusyMode = 1;
    if (StageCtrl) StageCtrl->FResume.Busy = 1;
    // Medicine is taken at once if the value is already low, without waiting for the next loss.
    if (OwnRole->IsJingLow(OwnRole->FJing)) OwnRole->AutoUseJingMedicine();
  } else {
    OwnRole->FBusyMode = 0;
  }
}

bool TDorv_DrillWugon::StoneWallPasses(int32_t Art) {
  // Forgets the art that passed earlier, so that after a refusal the next click is checked in full
  // again.
  FLastArtId = 0;
  const uint16_t sect = OwnRole ? OwnRole->GetSectId() : 0;
  for (const TStoneWall& wall : kStoneWalls) {
    if (wall.Sect != sect) continue;
    if (std::find(std::begin(wall.Arts), std::end(wall.Arts), Art) != std::end(wall.Arts) &&
        HoldsItem(wall.Item))
      return true;
    // One table row stands for a sect, so the search ends at the first match of the sect, whether
    // or not the art and the item fit.
    break;
  }
  Notice("缺少石壁抄本");
  return false;
}

bool TDorv_DrillWugon::KindOneRequirementsPass() {
  FLastArtId = 0;
  if (!OwnRole) return false;
  const char* refusal = nullptr;
  int32_t namedSkill = 0;
  // The chain stops at the first value that is too low, so the player is told one reason at a
  // time.
  if (OwnRole->FMaxJing < 888) refusal = "精最大值不够喔";
  else if (OwnRole->FMaxQi < 8888) refusal = "气最大值不够喔";
  else if (OwnRole->FMaxShen < 888) refusal = "神最大值不够喔";
  else if (BattleExp() < 10000000) refusal = "实战经验不足";
  else if (OwnRole->FSectSkillLevel < 100) refusal = "门派技能等级不足";
  else if (BasicLevel(6) < 100) refusal = "基本内功等级不足";
  else {
    // These three share one refusal text built from the skill's name: with 8 at 100 and 14 at 99
    // the notice names entry 13 of the table, 拆招卸力.
    for (const int32_t skill : {8, 14, 13})
      if (BasicLevel(skill) < 100) {
        namedSkill = skill;
        break;
      }
  }
  if (namedSkill != 0) {
    Notice(GB(kBasicSkillNames[namedSkill - 1]) + GB("等级不足"));
    return false;
  }
  if (refusal) {
    Notice(refusal);
    return false;
  }
  FLastPracticeTick = TickClock;
  FIdle = 0;
  return true;
}

// A level equal to the cap still passes: art 1050 is allowed at 200 and refused at 201, art 1051
// at 100 and 101. Arts in neither list have no cap.
bool TDorv_DrillWugon::LevelCapPasses(int32_t Art, int32_t Level) {
  // The whole level is compared: a level above 255 is above either cap.
  const bool over200 = std::find(std::begin(kCappedAt200), std::end(kCappedAt200), Art) !=
                           std::end(kCappedAt200) && Level > 200;
  const bool over100 = std::find(std::begin(kCappedAt100), std::end(kCappedAt100), Art) !=
                           std::end(kCappedAt100) && Level > 100;
  if (!over200 && !over100) return true;
  Notice("武功等级过高，无法再练");
  return false;
}

bool TDorv_DrillWugon::KindTwoRequirementsPass(int32_t Art) {
  if (!OwnRole) return false;
  const char* refusal = nullptr;
  // These two arts have no requirements, so the branch is empty on purpose and the method goes on
  // to its success part.
  if (Art == 3862 || Art == 3801) {
  } else if (Art == 2203) {
    if (BasicLevel(6) < 100) refusal = "基本内功等级不足";
    else if (BasicLevel(14) < 100) refusal = "拆招卸力等级不足";
    else if (BattleExp() < 1500000) refusal = "实战经验不足";
    else if (BasicLevel(13) < 100) refusal = "闪躲踪跃等级不足";
  } else {
    // One unit of FOnlineTime counts as 75 seconds: 72000 * 75 / 3600 = 1500 hours, the least that
    // art 3972 accepts. The product is formed in 64 bits so that it cannot overflow.
    const int64_t hours = int64_t(StageCtrl ? StageCtrl->FOnlineTime : 0) * 75 / 3600;
    if (Art == 3972 && hours < 1500) {
      Notice("你在线时间还不够喔！");
      return false;
    }
    if (OwnRole->FComposure < 20) refusal = "定力不足";
    else if (OwnRole->FAgility < 25) refusal = "机敏不足";
    else if (BasicLevel(6) < 100) refusal = "基本内功等级不足";
    else if (BattleExp() < 4000000) refusal = "实战经验不足";
    else if (OwnRole->FWorldExp < 27000) refusal = "江湖历练不足";
  }
  FLastArtId = 0;
  if (refusal) {
    Notice(refusal);
    return false;
  }
  FLastPracticeTick = TickClock;
  FIdle = 0;
  return true;
}

// Finds the basic skill (1-based) an ordinary art is practised with and checks its level and the
// battle experience. 0 means refused; a missing manager or role, an unknown art and an art without
// categories are refused without a notice.
int32_t TDorv_DrillWugon::MatchBasicSkill(int32_t Art, int32_t Level) {
  if (!KFManager || !OwnRole) return 0;
  const int32_t index = KFManager->IndexOfKF(Art);
  if (index == -1) return 0;
  std::vector<int32_t> skills;
  if (Art < 10000) {
    if (index < 0 || size_t(index) >= KFAttrTable.size()) return 0;
    const TKFAttrRecord& record = KFAttrTable[size_t(index)];
    for (const uint8_t skill : {record.Category1, record.Category2, record.Category3})
      if (skill != 0) skills.push_back(skill);
  } else {
    // From id 10000 on the art is itself a basic skill, numbered by its place in the manager's
    // list.
    skills.push_back(index + 1);
  }
  if (skills.empty()) return 0;
  const char* weaponRefusal = "练习武功必须搭配相对应的武器";
  int32_t chosen = 0;
  const uint16_t weapon = uint16_t(OwnRole->FEquipment[6].ItemId);
  if (weapon != 0) {
    const int32_t wanted = WeaponSkill(weapon);
    // Items 18000-18999 and 15901 may be held while practising an art of skill 7 or 12; with
    // another weapon such an art is refused.
    const bool anyWeapon = weapon / 1000 == 18 || weapon == 15901;
    if (!anyWeapon && std::any_of(skills.begin(), skills.end(),
                                  [](int32_t s) { return s == 7 || s == 12; })) {
      Notice(weaponRefusal);
      return 0;
    }
    bool mismatch = false;
    for (const int32_t skill : skills) {
      // The first known skill that fits wins. Skills from 6 up fit with any weapon, 1-5 must be
      // the weapon's own: with wanted 3 and known categories 1 and 3, skill 1 is passed over and 3
      // chosen.
      if (!KnowsBasic(skill)) continue;
      if (skill >= 6 || skill == wanted) {
        chosen = skill;
        break;
      }
      // Remembers that a known skill failed on the weapon alone, so that the notice blames the
      // weapon and not a missing skill.
      mismatch = true;
    }
    if (chosen == 0) {
      Notice(mismatch ? weaponRefusal : "无符合的基本武功");
      return 0;
    }
  } else {
    // Bare-handed, the list's last entry decides whether a weapon is needed.
    if (skills.back() >= 1 && skills.back() <= 5) {
      Notice(weaponRefusal);
      return 0;
    }
    for (const int32_t skill : skills)
      if (skill >= 6 && KnowsBasic(skill)) {
        chosen = skill;
        break;
      }
    if (chosen == 0) {
      Notice("无符合的基本武功");
      return 0;
    }
  }
  if (OwnRole->FReadiedArts[chosen - 1] == 0) {
    Notice("必须先装备该武功才可以练习");
    return 0;
  }
  if (!HoldsItem(kPracticeWaiver)) {
    // Both divisions drop the remainder: level 194 gives 64, so the basic skill must be at least
    // 128. From level 195 on this check no longer applies.
    if (Level < 195 && Level / 3 > BasicLevel(chosen) / 2) {
      Notice("基本武功等级不足");
      return 0;
    }
    // Level 200 asks for 5 * 200 * 200 = 200000 experience. The product is 64 bits wide, as a
    // 16-bit level could push it past 32 bits.
    if (5 * uint64_t(uint32_t(Level)) * uint64_t(uint32_t(Level)) > BattleExp()) {
      Notice("实战经验不足");
      return 0;
    }
  }
  return chosen;
}

void TDorv_DrillWugon::StartJointPractice(int32_t Level) {
  const int32_t map = OwnMap();
  if (map < 9501 || map > 9522) {
    Notice("在菜园场景内才可以练习");
    return;
  }
  if (!OwnRole) return;
  if (OwnRole->FLearnPoints == 0) {
    Notice("没有学习点数不能学");
    return;
  }
  if (OwnRole->FJing < 10) {
    Notice("精不足无法学习");
    return;
  }
  if (5 * uint64_t(uint32_t(Level)) * uint64_t(uint32_t(Level)) > BattleExp()) {
    Notice("实战经验不足");
    return;
  }
  // This only starts the pick and returns; PickJointPartner runs later, when a target is chosen,
  // and sends the invitation.
  if (MouseCursor) {
    MouseCursor->SetShape(6);
    MouseCursor->BeginTargetPick(PickJointPartner);
  }
  Notice("请点选要一起练习的对象");
}

void TDorv_DrillWugon::MouseDown(uint8_t, int32_t X, int32_t Y) {
  // Clicks within 5000 ticks of the last request are dropped without a notice, those on the refill
  // label included: after a request at 20000 the window listens again at 25000.
  if (TickClock - FLastPracticeTick < kPracticeSpacing) return;
  FSelected = -1;
  if (SceneCtrl && SceneCtrl->FSceneMode == TSceneMode::Battle) {
    Notice("战斗中不得执行本指令");
    return;
  }
  if (!OwnRole) return;
  if (OwnRole->FStates[9] > 30) {
    FIdle = 1;
    Notice("昏迷中......");
    return;
  }
  if (EffectManager && EffectManager->TestFlag(1, 7)) {
    FIdle = 1;
    Notice("[自修效果]使用期间内，无法自修");
    return;
  }
  const int32_t x = X - FLeft, y = Y - FTop;
  if (x >= 15 && x < 79 && y >= 25 && y < 45) {
    ToggleRefill();
    return;
  }
  const int32_t offset = y - kDrillFirstRowY;
  // A negative offset is caught separately because C++ division rounds towards zero: -5 / 21 is 0
  // and would hit the first row.
  const int32_t row = offset >= 0 ? offset / kDrillRowStep : -1;
  // Offset 42 is row 2; offset 18 leaves the remainder 18, which lies in the gap under row 0 and
  // is ignored.
  if (x < kDrillRowLeft || x > kDrillRowRight || row < 0 || row >= FRowsShown ||
      offset % kDrillRowStep > kDrillRowHeight || FTopRow + row >= FCount)
    return;
  FSelected = FTopRow + row;
  FClickX = X;
  FClickY = Y;
  // The place and the top row are saved together, since the same point means another art once the
  // list is scrolled.
  if (StageCtrl) {
    StageCtrl->FResume.X = X;
    StageCtrl->FResume.Y = Y;
    StageCtrl->FResume.Top = FTopRow;
  }
  // Counts as idle until the checks below have passed, so a refused click leaves no practice
  // running.
  FIdle = 1;
  const int32_t art = FIds[size_t(FSelected)];
  const int32_t level = FLevels[size_t(FSelected)];
  if (OwnRole->FCastrated == 1 && IsCastrationBarredArt(art)) {
    Notice("自宫者不能再自修此武功");
    return;
  }
  if (OwnRole->FJing < 10) {
    Notice("精不足");
    return;
  }
  if (OwnRole->FLearnPoints == 0) {
    bool used = false;
    // The order of the item list decides, not the place in the bag: the first listed item found is
    // used, one piece of it, and the click then goes on.
    for (const uint16_t item : kLearnPointItems) {
      const TBagSlot* bag = OwnRole->GetBag(kLearnPointBag);
      for (int place = 0; place < OwnRole->FBagTop[kLearnPointBag - 1] && !used; ++place)
        if (uint16_t(bag[place].ItemId) == item) {
          OwnRole->UseSlotItem(kLearnPointBag, place, 0);
          used = true;
        }
      if (used) break;
    }
    if (!used) {
      Notice("学习点数不足");
      return;
    }
  }
  // Handled before the kind is looked up: it sends no drill request from here, but the waiting
  // time starts all the same.
  if (art == kJointPracticeArt) {
    StartJointPractice(level);
    FLastPracticeTick = TickClock;
    return;
  }
  // The request counts basic skills from 0, so 5 stands for skill 6, which kinds 1 and 2 use; an
  // ordinary art sends its matched skill less 1.
  uint8_t skillIndex = 5;
  const uint8_t kind = KFManager ? KFManager->GetKFKind(art) : 0;
  if (kind == 1) {
    if (art != FLastArtId) {
      if (!StoneWallPasses(art) || !KindOneRequirementsPass() || !LevelCapPasses(art, level))
        return;
      // Set after the checks because they reset the field to 0; set earlier, it would be lost and
      // a repeated click would be checked again.
      FLastArtId = uint16_t(art);
    }
  } else if (kind == 2) {
    if (art != FLastArtId) {
      if (!KindTwoRequirementsPass(art)) return;
      FLastArtId = uint16_t(art);
    }
  } else {
    const int32_t skill = MatchBasicSkill(art, level);
    if (skill == 0) return;
    skillIndex = uint8_t(skill - 1);
  }
  FLastPracticeTick = TickClock;
  FIdle = 0;
  // With a practice item the request also frees this window.
  if (MsgSender) MsgSender->SendDrillArt(uint16_t(art), skillIndex);
}

void TDorv_DrillWugon::ScrollBy(int32_t Step) {
  if (FCount <= kDrillRowsVisible) return;
  // Keeps the last page full: with 12 arts the top row stays within 0-3.
  FTopRow = std::clamp(FTopRow + Step, 0, FCount - kDrillRowsVisible);
  PlaceThumb();
}

void TDorv_DrillWugon::PlaceThumb() { FThumb->PlaceForTopRow(FTopRow, FCount, kDrillRowsVisible); }

void TDorv_DrillWugon::ThumbMoved() {
  const int32_t top = FThumb->TopRowAtThumb(FCount, kDrillRowsVisible);
  // A negative answer leaves the list where it is.
  if (top >= 0) FTopRow = top;
}

void TDorv_DrillWugon::DrawRows() {
  const int32_t mx = MenuHandler ? MenuHandler->FMouseX - FLeft : -1;
  const int32_t my = MenuHandler ? MenuHandler->FMouseY - FTop : -1;
  for (int32_t i = 0; i < FRowsShown && FTopRow + i < FCount; ++i) {
    const size_t k = size_t(FTopRow + i);
    const int32_t y = kDrillFirstRowY + kDrillRowStep * i;
    const bool hovered = mx >= kDrillRowLeft && mx <= kDrillRowRight && my >= y && my < y + kDrillRowHeight;
    const TColor565 colour = hovered || int32_t(k) == FSelected ? 0xFFE0 : 0xFFFF;
    const TColor565 back = hovered ? 0xF800 : 0;
    // Arts chosen for automatic practice get their name in black on red, even under the mouse; the
    // two number columns keep the usual colours.
    bool chosen = false;
    if (CommandForm)
      for (const uint16_t auto_art : CommandForm->FAutoPracticeArts)
        chosen = chosen || (auto_art != 0 && auto_art == FIds[k]);
    std::string name = FNames[k];
    // Cuts trailing blanks; for a name of blanks alone the search gives npos, npos + 1 is 0, and
    // the name becomes empty.
    name.erase(name.find_last_not_of(' ') + 1);
    if (chosen)
      DrawRowText(FLeft + kDrillRowLeft, FTop + y, 0x0000, 0xF800, name);
    else
      DrawRowText(FLeft + kDrillRowLeft, FTop + y, colour, back, name);
    DrawRowTextRight(FLeft + 194, FTop + y, colour, back, std::to_string(FLevels[k]));
    DrawRowTextRight(FLeft + kDrillRowRight, FTop + y, colour, back, std::to_string(FProficiency[k]));
  }
}

void TDorv_DrillWugon::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  // The track is joined from two cuts of one picture: 40 pixels from its top, then rows 150-296
  // directly below, at 85 + 40 = 125.
  DrawMenuPictureRect(FTrackPic, FLeft + 293, FTop + 85, TRect{0, 0, 10, 40}, true);
  DrawMenuPictureRect(FTrackPic, FLeft + 293, FTop + 125, TRect{0, 150, 10, 296}, true);
  DrawControlText(2, FLeft + 95, FTop + 15, 0, 0xFFFF, 0, 800, 24, GB("练习武功"), true);
  DrawRowText(FLeft + 10, FTop + 50, 0xFFFF, 0, GB("(可自动修练且边聊天)"));
  DrawRowText(FLeft + 170, FTop + 50, 0xFFE0, 0, GB("等级/熟练度"));
  // The same rectangle as the refill label in MouseDown; both must change together, or the
  // highlight and the click no longer agree.
  const bool overLabel = MenuHandler && MenuHandler->FMouseX - FLeft >= 15 &&
                         MenuHandler->FMouseX - FLeft < 79 && MenuHandler->FMouseY - FTop >= 25 &&
                         MenuHandler->FMouseY - FTop < 45;
  FillControlRect(TRect{FLeft + 15, FTop + 25, FLeft + 79, FTop + 45}, overLabel ? 0xFFE0 : 0x0540);
  DrawRowText(FLeft + 15, FTop + 25, overLabel ? 0x0540 : 0xFFFF, 0, FRefillLabel);
  DrawRows();
}

TDorv_DrillSelect::TDorv_DrillSelect() {
  // The loop takes a reference to the pointer, so that the new button is stored in the array and
  // not in a copy.
  for (Twb_Button*& button : FButtons) button = new Twb_Button(this);
}
