/*
 * Shows the own character's attributes in a window of eleven pages, numbered 0 to 10, and supplies
 * the parts it shares with the second attribute window. The constructor builds the labels once;
 * Refresh later rewrites their captions from OwnRole, and ShowPage switches visibility by FPage.
 * Refresh also works out FHighSkillPages and FLastPage, which PrevPage and NextPage use to step
 * over pages without content. The resistance figures and the attribute weapon's values have no
 * labels: Paint draws them afresh on pages 4 and 3.
 */
#include "role/wb_infoform.h"

#include <string>

#include "battle/DZ_Fight_Unit.h"
#include "engine/wb_db.h"
#include "engine/wb_range.h"
#include "items/item_list_popup.h"
#include "net/wb_msgsender.h"
#include "world/pets.h"
#include "platform/date_time_text.h"
#include "platform/gb_text.h"
#include "role/role_helpers.h"
#include "role/wb_infoform2.h"
#include "role/wb_randompath.h"
#include "role/wb_role.h"
#include "shell/tables/npc_table.h"
#include "shell/wb_newrole.h"
#include "shell/wb_stage.h"
#include "skills/rules/skill_helpers.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_scroll.h"
#include "world/wb_faction.h"
#include "world/wb_man.h"
#include "world/wb_org.h"
#include "world/wb_party.h"
#include "world/wb_player.h"

std::unique_ptr<Twb_InfoForm> InfoForm;

using namespace InfoWindow;

namespace {

// The order is that of OwnRole->FBasicSkills: entries 0 to 10 go on page 8, entries 11 to 14 on
// page 9.
const char* const kBasicSkillNames[15] = {"基本刀法", "基本枪法", "基本剑法", "基本鞭法",
                                          "基本棍法", "基本内功", "基本刺术", "基本身法",
                                          "基本毒术", "基本医术", "基本阵法", "搏击格斗",
                                          "闪躲纵跃", "拆招卸力", "基本暗器"};
const char* const kResistNames[5] = {"抗流血", "抗混乱", "抗麻痹", "抗内伤", "抗一般毒"};
const char* const kOfficialRanks[11] = {"无",   "上将军", "大将军", "统军", "骁卫", "都事",
                                        "参军事", "典军",   "中郎将", "中郎", "百夫长"};
const char* const kGradeNames[4] = {"", "日", "月", "星"};
const char* const kSectSkillNames[16] = {
#define SECT_SKILL_NAME(Index, Name) Name,
#include "role/sect_skill_names.def"
#undef SECT_SKILL_NAME
};

constexpr int32_t kPetWithLightness = 52008;
// Index into the basic skills, 基本身法, whose level is marked while a pet of the kind above is out.
constexpr int32_t kLightnessEntry = 7;

// A row holds the caption, its x, y and width, the value's x, y and width, and the value's
// alignment. The order must match the page1 array in Refresh, which fills the values by position;
// row 13 (煞气) is also coloured by index in FillRelations.
const TRow kPage1[] = {
    {"饱食度", 217, 136, 48, 277, 136, 32, 0},   {"饮水度", 217, 153, 48, 277, 153, 32, 0},
    {"金钱", 217, 170, 32, 267, 170, 80, 0},     {"臂力", 217, 187, 32, 267, 187, 80, 0},
    {"胆识", 217, 204, 32, 267, 204, 80, 0},     {"悟性", 217, 221, 32, 267, 221, 80, 0},
    {"福缘", 217, 238, 32, 267, 238, 80, 0},     {"定力", 300, 187, 32, 340, 187, 72, 1},
    {"机敏", 300, 204, 32, 340, 204, 72, 1},     {"根骨", 300, 221, 32, 340, 221, 72, 1},
    {"名声", 300, 238, 32, 340, 238, 72, 2},     {"武器强度", 217, 255, 64, 300, 255, 96, 0},
    {"防具强度", 217, 272, 64, 300, 272, 96, 0}, {"煞气", 217, 289, 32, 267, 289, 64, 0},
    {"学习点数", 217, 306, 64, 307, 306, 80, 0}, {"实战经验", 217, 323, 64, 307, 323, 80, 0},
};
// Row order must match the enum that starts with kSpouse, since the fill methods address the
// values through it.
const TRow kPage2[] = {
    {"配偶", 217, 136, 64, 287, 136, 128, 0},     {"师承", 217, 153, 64, 287, 153, 128, 0},
    {"门派", 217, 170, 64, 287, 170, 128, 0},     {"门派位阶", 217, 187, 64, 287, 187, 128, 0},
    {"门派技能", 217, 204, 64, 289, 204, 64, 0},  {"等级", 233, 221, 64, 265, 221, 32, 2},
    {"熟练度", 305, 221, 64, 353, 221, 72, 2},    {"组织", 217, 238, 64, 287, 238, 128, 0},
    {"组织位阶", 217, 255, 64, 287, 255, 128, 0}, {"组织头衔", 217, 272, 64, 287, 272, 128, 0},
    {"PK值", 217, 289, 64, 287, 289, 128, 0},     {"江湖历练", 217, 306, 64, 287, 306, 128, 0},
    {"善恶度", 217, 323, 64, 287, 323, 128, 0},
};
// FillRelations fills these five rows by the plain indexes 0 to 4, so a new row belongs at the
// end.
const TRow kPage3[] = {
    {"配合度", 217, 136, 80, 309, 136, 128, 0}, {"默契值", 217, 153, 80, 309, 153, 128, 0},
    {"合体对象", 217, 170, 80, 309, 170, 128, 0}, {"自宫", 217, 187, 80, 309, 187, 128, 0},
    {"娱乐币", 217, 204, 80, 309, 204, 128, 0},
};

// Row indexes of the values the refresh writes.
enum { kGender, kBirthday, kNickname, kJing, kQi, kShen, kNeili, kLoad };
enum { kSpouse, kMaster, kSect, kSectRank, kSectSkill, kSectSkillLevel, kSectSkillExp, kOrg,
       kOrgRank, kOrgTitle, kPk, kWorldExp, kGoodEvil };

// Prefers the player attached to the own man on the map and falls back to a search by role id. The
// result can be null, and callers then treat sect and organisation as 0.
const Twb_Player* OwnPlayer() {
  Twb_Man* man = OwnMan();
  if (man && man->FPlayer) return man->FPlayer;
  if (!PlayerManager || !OwnRole) return nullptr;
  const int index = PlayerManager->IndexOf(OwnRole->FId);
  return index >= 0 ? PlayerManager->GetPlayer(index) : nullptr;
}

// The figure of the man on the map goes before the one stored in the role; 0 when neither exists.
int32_t OwnFigure() {
  Twb_Man* man = OwnMan();
  return man ? man->GetFigure() : OwnRole ? OwnRole->FFigure : 0;
}


// The position in kSects is the index into kSectSkillNames, so both lists must keep the same
// order. Sect 15, for example, stands at position 5 and gets the sixth name; a sect not listed
// gives -1 and an empty caption.
int32_t SectSkillIndex(uint16_t Sect) {
  static const uint16_t kSects[16] = {10, 11, 12, 23, 25, 15, 19, 32, 36, 33, 26, 21, 22, 27, 14, 13};
  for (int32_t i = 0; i < 16; ++i)
    if (kSects[i] == Sect) return i;
  return -1;
}

std::string PaddedDate(double Value) { return FormatDateTime("yyyy'/'m'/'d','hh:mm'", Value); }

// Sets the colour on each call too, so a value once shown red turns white again when its rule is
// no longer broken.
void SetValue(Twb_FixedLabel* Label, const std::string& Text, TColor565 Colour = White) {
  if (!Label) return;
  Label->SetCaption(Text);
  Label->SetFontColor(Colour);
}

}  // namespace

// Picks the picture by gender (set 0 or 1), group and index, and gives -1 when there is none to
// draw. Ordinary figures above 127 count from there, so 130 becomes index 3.
int32_t OwnPortraitPicture() {
  if (!CachePicDB || !OwnRole) return -1;
  const int32_t set = OwnRole->FGender - 1;
  const int32_t figure = OwnFigure();
  int32_t group = 1, index = OwnRole->FFigure > 127 ? OwnRole->FFigure - 127 : OwnRole->FFigure;
  // Merchant figures have their own group, with two numbering ranges that meet in the same
  // indexes: 11 and 138 give 2, 15 and 142 both give 13. The check below turns down what falls
  // outside 1 to 16.
  if (IsMerchantCode(figure)) {
    group = 4;
    if (figure == 11 || figure == 138) index = 2;
    else if (figure == 12 || figure == 139) index = 4;
    else if (figure <= 18) index = figure - 2;
    else index = figure - 129;
  }
  if (!InRange(set, 0, 1) || !InRange(index, 1, 16)) return -1;
  return CachePicDB->GetRolePicture(set, group, index);
}

// ---------------------------------------------------------------------------
// What both attribute windows share
// ---------------------------------------------------------------------------

std::string InfoWindow::Num(int64_t Value) { return std::to_string(Value); }

// Collects what there is to show as numbers that StatusText later turns into words: 1 to 27 are
// status values, 101 to 105 are extra lines without a status value. The order matters, because the
// attribute window shows just the first four.
std::vector<int32_t> InfoWindow::BuildStatusList(const std::string& PoisonResist,
                                                 const std::string& ItemPoisonResist) {
  std::vector<int32_t> list;
  if (!OwnRole) return list;
  // Values 13 and 14 are held back and appended after the plain ones, 14 first. With states 3, 13
  // and 14 set the list reads 3, 14, 13.
  for (int32_t n = 1; n <= 27; ++n)
    if (n != 13 && n != 14 && OwnRole->FStates[n] != 0) list.push_back(n);
  if (OwnRole->FStates[14] != 0) list.push_back(14);
  if (OwnRole->FStates[13] != 0) list.push_back(13);
  if (!PoisonResist.empty()) list.push_back(101);
  if (!ItemPoisonResist.empty()) list.push_back(102);
  if (OwnRole->FPregnantSince != 0) {
    // Pregnancy takes two lines, the state and its start date.
    list.push_back(103);
    list.push_back(104);
  }
  if (OwnRole->FFertileFrom != 0) list.push_back(105);
  return list;
}

// Reads OwnRole without a check for the entries that carry numbers or dates. That holds for
// entries from BuildStatusList, which gives an empty list when there is no role.
std::string InfoWindow::StatusText(int32_t Entry, const std::string& PoisonResist,
                                   const std::string& ItemPoisonResist) {
  switch (Entry) {
    case 13: return GB("中毒程度 ") + Num(OwnRole->FStates[13]);
    case 14: return GB("中了物品毒 ") + Num(OwnRole->FStates[14]) + GB(" 单");
    case 101: return PoisonResist;
    case 102: return ItemPoisonResist;
    case 103: return GB("怀孕中");
    case 104: return "(" + PaddedDate(OwnRole->FPregnantSince) + GB(",开始怀孕)");
    case 105: return GB("(可怀孕时间:") + PaddedDate(OwnRole->FFertileFrom) + ")";
    default: return StatusName(Entry);
  }
}

// Ranks outside 1 to 4 read as 无, which covers a person without a rank.
std::string InfoWindow::RankText(int32_t Rank) {
  static const char* const kRanks[4] = {"一阶", "二阶", "三阶", "四阶"};
  return GB(InRange(Rank, 1, 4) ? kRanks[Rank - 1] : "无");
}

// The rows follow the enum that starts with kGender. The five pools put their value 17 pixels
// below the caption instead of beside it.
const InfoWindow::TRow InfoWindow::IdentityRows[8] = {
    {"性别", 217, 136, 32, 257, 136, 16, 0},         {"生日", 325, 136, 32, 365, 136, 64, 0},
    {"外号", 217, 153, 32, 257, 153, 128, 0},        {"精/精Max", 217, 170, 64, 247, 187, 176, 0},
    {"气/气Max", 217, 204, 64, 247, 221, 176, 0},    {"神/神Max", 217, 238, 64, 247, 255, 176, 0},
    {"内力/内力Max", 217, 272, 128, 247, 289, 176, 0}, {"负重/负重Max", 217, 306, 128, 247, 323, 176, 0},
};

// Values must have room for Count labels. Caption and value both join Page, so they show and hide
// together; the values start empty until a refresh fills them.
void InfoWindow::AddRows(Twb_GrBasic* Window, std::vector<Twb_GrBasic*>& Page,
                         Twb_FixedLabel** Values, const TRow* Table, size_t Count) {
  for (size_t r = 0; r < Count; ++r) {
    const TRow& row = Table[r];
    AddLabel(Window, Page, row.X, row.Y, row.Width, Yellow, 0, GB(row.Caption));
    Values[r] = AddLabel(Window, Page, row.ValueX, row.ValueY, row.ValueWidth, White,
                         row.Alignment, std::string());
  }
}

// Page merely records the label for switching visibility, so a label put in a list that no page
// uses stays out of ShowPage's reach.
Twb_FixedLabel* InfoWindow::AddLabel(Twb_GrBasic* Window, std::vector<Twb_GrBasic*>& Page,
                                     int32_t X, int32_t Y, int32_t Width, TColor565 Colour,
                                     uint8_t Alignment, const std::string& Text) {
  auto* label = new Twb_FixedLabel(Window);
  label->SetBounds(X, Y, Width, 15);
  label->SetFontColor(Colour);
  label->SetAlignment(Alignment);
  label->SetCaption(Text);
  Page.push_back(label);
  return label;
}

// Draws from back to front: window, portrait, body, then the wandering dot. Without a role it
// stops after the background. The path moves on with each call, so the dot's pace depends on the
// painting.
void InfoWindow::PaintBody(const Twb_GrBasic& Window, const int32_t (&StatePics)[8],
                           Twb_RandomPath& Path) {
  DrawMenuPicture(Window.FPicture, Window.FLeft, Window.FTop, true);
  const int32_t portrait = OwnPortraitPicture();
  if (portrait >= 0) DrawMenuPicture(portrait, Window.FLeft + 103, Window.FTop + 130, true);
  if (!OwnRole) return;
  Path.Advance();
  TPoint at;
  Path.GetPosition(at);
  const int16_t* s = OwnRole->FStates;
  // The states fall into two groups, and the second outranks the first: a non-zero sumB picks pair
  // 0/4, otherwise a non-zero sumA picks 1/5. The castrated body 3/7 appears when both sums are 0,
  // and 2/6 is the normal case.
  const int32_t sumA = s[2] + s[3] + s[4] + s[6] + s[7] + s[8];
  int32_t sumB = s[5];
  for (int32_t n = 11; n <= 27; ++n) sumB += s[n];
  // The pictures are body/dot pairs: inf001/inf004, inf002/inf005,
  // inf003/inf006, inf008/inf009.
  int32_t body = StatePics[2], dot = StatePics[6];
  if (sumA != 0 && sumB == 0) {
    body = StatePics[1];
    dot = StatePics[5];
  } else if (sumB != 0) {
    body = StatePics[0];
    dot = StatePics[4];
  } else if (OwnRole->FCastrated == 1) {
    body = StatePics[3];
    dot = StatePics[7];
  }
  // The dot picture holds two 12 by 12 frames side by side. Taking 6 off both coordinates below
  // centres the frame on the path's point: at (40, 50) it starts at (34, 44) within the body.
  const TRect frame = Path.FFrame == 0 ? TRect{0, 0, 12, 12} : TRect{12, 0, 24, 12};
  DrawMenuPicture(body, Window.FLeft + 86, Window.FTop + 239, true);
  DrawMenuPictureRect(dot, Window.FLeft + 86 + at.X - 6, Window.FTop + 239 + at.Y - 6, frame, true);
}

// Tests the picture's opaque pixels instead of the rectangle, so the mouse over a transparent
// corner does not count as over the window.
void InfoWindow::HitTestBody(Twb_GrBasic& Window, Twb_MenuHandler& Handler) {
  if (MenuPictureOpaqueAt(Window.FPicture, Handler.FMouseX - Window.FLeft,
                          Handler.FMouseY - Window.FTop))
    Handler.FHovered = &Window;
}

// OwnRole must exist, as it is dereferenced without a check; Refresh returns early when it is
// null.
void InfoWindow::FillIdentity(const TIdentityLabels& Labels) {
  Twb_Man* man = OwnMan();
  Labels.Name->SetCaption(man ? man->GetName() : std::string());
  Twb_Role& role = *OwnRole;
  Labels.Birthday->SetCaption(Num(role.FBirthday[4]) + GB("月") + Num(role.FBirthday[5]) + GB("日"));
  // A gender other than 1 or 2 leaves the caption as it was.
  if (role.FGender == 1) Labels.Gender->SetCaption(GB("男"));
  if (role.FGender == 2) Labels.Gender->SetCaption(GB("女"));
  const Twb_Player* player = man ? man->FPlayer : nullptr;
  Labels.Nickname->SetCaption(player ? player->FNickname : std::string());
  // Filling the labels also updates the role: the load is worked out anew and stored before it is
  // shown.
  role.FLoad = uint16_t(role.GetLoad());
  Labels.Pools[0]->SetCaption(Num(role.FJing) + "/" + Num(role.FMaxJing));
  Labels.Pools[1]->SetCaption(Num(role.FQi) + "/" + Num(role.FMaxQi));
  Labels.Pools[2]->SetCaption(Num(role.FShen) + "/" + Num(role.FMaxShen));
  Labels.Pools[3]->SetCaption(Num(role.FNeili) + "/" + Num(role.FMaxNeili));
  Labels.Pools[4]->SetCaption(Num(role.FLoad) + "/" + Num(role.GetMaxLoad()));
}

// Organisation 0 means no membership and sets 无 throughout. When the id is known but its record is
// not in the directory, the captions keep their former text.
void InfoWindow::FillOrganisation(Twb_FixedLabel* Name, Twb_FixedLabel* Rank,
                                  Twb_FixedLabel* Title) {
  const Twb_Player* player = OwnPlayer();
  const uint16_t org = player ? player->FOrgId : 0;
  if (org == 0) {
    for (Twb_FixedLabel* label : {Name, Rank, Title}) label->SetCaption(GB("无"));
    return;
  }
  const int index = OrgManager ? OrgManager->IndexOf(org) : -1;
  Twb_Organization* record = index >= 0 ? OrgManager->GetOrg(index) : nullptr;
  if (!record) return;
  Name->SetCaption(record->FName);
  Rank->SetCaption(RankText(record->GetRankOf(OwnRole->FId)));
  // The directory keeps no member titles.
  Title->SetCaption(GB("无"));
}

// The close button runs this; outside a battle DZ_Fight is null and nothing happens.
void InfoWindow::CancelBattleCommand() {
  if (DZ_Fight) DZ_Fight->CancelCommand();
}

// ---------------------------------------------------------------------------
// The window
// ---------------------------------------------------------------------------

Twb_InfoForm::Twb_InfoForm() {
  SetBounds(Left, Top, Width, Height);
  FPicture = MenuPictureNumber("inf007");
  // The four bodies come first and their dots follow in the same order, so body i belongs to dot i
  // + 4. PaintBody relies on this.
  const char* const pics[8] = {"inf001", "inf002", "inf003", "inf008",
                               "inf004", "inf005", "inf006", "inf009"};
  for (int32_t i = 0; i < 8; ++i) FStatePics[i] = MenuPictureNumber(pics[i]);
  FPath = std::make_unique<Twb_RandomPath>();
  FPath->FSpeed = 0.004f;
  FPath->Reset();
  FPrevButton = new Twb_Button(this);
  FPrevButton->SetBounds(267, 95, 36, 20);
  FPrevButton->FPicture = MenuPictureNumber("arr201");
  FPrevButton->OnMouseDown = [this] { PrevPage(); };
  FNextButton = new Twb_Button(this);
  FNextButton->SetBounds(340, 95, 36, 20);
  FNextButton->FPicture = MenuPictureNumber("arr202");
  FNextButton->OnMouseDown = [this] { NextPage(); };
  FCloseButton = new Twb_CloseButton(this);
  FCloseButton->SetBounds(432, 70, 16, 16);
  FCloseButton->FPicture = MenuPictureNumber("cls002");
  FCloseButton->OnMouseDown = [] { CancelBattleCommand(); };
  // A throwaway list: the name label belongs to no page, so ShowPage never hides it.
  std::vector<Twb_GrBasic*> always;
  FNameLabel = AddLabel(this, always, 71, 202, 128, White, 1, std::string());
  BuildPages();
  FAttrPointButton = new Twb_AddButton(this);
  FAttrPointButton->SetBounds(348, 290, 15, 15);
  FAttrPointButton->FPicture = MenuPictureNumber("cwugon22");
  FAttrPointButton->SetVisible(false);
  // The tag is the weapon key that PaintAttributeWeapon stores when it shows the button.
  FAttrPointButton->OnClick = [](int32_t Tag) { OpenItemListPopup(0, 6, std::to_string(Tag)); };
  SetVisible(false);
  ShowPage();
}

Twb_InfoForm::~Twb_InfoForm() = default;

// Pages 0 to 3 are caption and value rows in FValues, page 4 has just the scroll bar and buttons,
// and pages 5 to 10 are skill grids in FGrid, indexed by page, row and column (name, level,
// experience).
void Twb_InfoForm::BuildPages() {
  const auto rows = [this](int32_t Page, const TRow* Table, size_t Count) {
    AddRows(this, FPageControls[Page], FValues[Page], Table, Count);
  };
  rows(0, IdentityRows, std::size(IdentityRows));
  rows(1, kPage1, std::size(kPage1));
  rows(2, kPage2, std::size(kPage2));
  rows(3, kPage3, std::size(kPage3));

  FScrollBar = new TDorv_ScrollBar(this);
  FScrollBar->SetBounds(420, 166, 25, 170);
  FScrollBar->SetItemCount(5);
  for (int32_t i = 1; i <= 5; ++i) {
    auto* button = new Twb_AddButton(this);
    // The buttons are 20 pixels apart, like the lines PaintResistances draws beside them: button 1
    // at y 167, its text at 165.
    button->SetBounds(400, 147 + 20 * i, 11, 11);
    button->FPicture = MenuPictureNumber("lottery3");
    // Tags run from 1 to 5 while the arrays start at 0, hence the i - 1 here and in
    // ResistanceClick.
    button->FTag = i;
    button->OnClick = [this](int32_t Tag) { ResistanceClick(Tag); };
    FResistButtons[i - 1] = button;
  }

  // The skill grids: header labels, then name, level and experience per row.
  struct TGrid {
    int32_t Page;
    const char* Header;
    int32_t HeaderWidth, LevelX, ExpX, NameX, NameWidth, LevelValueX, ExpValueX, FirstY, RowCount;
  };
  const TGrid grids[] = {
      {5, "一般技能", 64, 297, 363, 233, 32, 293, 335, 153, 11},
      {6, "进阶技能", 192, 329, 383, 217, 192, 323, 332, 153, 11},
      {7, "进阶技能", 64, 297, 363, 217, 64, 293, 335, 153, 11},
      {8, nullptr, 0, 297, 363, 217, 64, 293, 335, 153, 11},
      {9, nullptr, 0, 297, 363, 217, 64, 293, 335, 153, 6},
      {10, "三阶技能", 320, 297, 363, 234, 192, 297, 332, 153, 12},
  };
  for (const TGrid& g : grids) {
    auto& page = FPageControls[g.Page];
    if (g.Header) AddLabel(this, page, 217, 136, g.HeaderWidth, Yellow, 0, GB(g.Header));
    const int32_t wide = g.Page == 9 ? 64 : 32;
    AddLabel(this, page, g.LevelX, 136, wide, Yellow, 0, GB("等级"));
    AddLabel(this, page, g.ExpX, 136, g.Page == 9 ? 64 : 48, Yellow, 0, GB("熟练度"));
    for (int32_t r = 0; r < g.RowCount; ++r) {
      // Rows are 17 pixels apart from FirstY: in an eleven-row grid the last one is at 153 + 170 =
      // 323.
      const int32_t y = g.FirstY + 17 * r;
      FGrid[g.Page][r][0] = AddLabel(this, page, g.NameX, y, g.NameWidth, Yellow, 0, std::string());
      FGrid[g.Page][r][1] = AddLabel(this, page, g.LevelValueX, y, 32, White, 2, std::string());
      FGrid[g.Page][r][2] = AddLabel(this, page, g.ExpValueX, y, 88, White, 2, std::string());
    }
  }
  // These names are fixed and written once. Pages 6, 7 and 10 get theirs in the refresh, since
  // they depend on the character's skills.
  for (int32_t n = 0; n < 11; ++n) FGrid[8][n][0]->SetCaption(GB(kBasicSkillNames[n]));
  for (int32_t p = 0; p < 4; ++p) FGrid[9][p][0]->SetCaption(GB(kBasicSkillNames[11 + p]));
  FGrid[9][4][0]->SetCaption(GB("读书识字"));
  FGrid[9][5][0]->SetCaption(GB("交易之道"));
  for (int32_t i = 0; i < 11; ++i) FGrid[5][i][0]->SetCaption(GB(LifeSkillNames[i]));
  // The status block sits under the six rows of page 9, the last of which is at 238: its heading
  // at 255 and four lines from 272 to 323.
  AddLabel(this, FPageControls[9], 217, 255, 208, Yellow, 0, GB("-----------状态-----------"));
  for (int32_t k = 0; k < 4; ++k)
    FStatusLines[k] = AddLabel(this, FPageControls[9], 217, 272 + 17 * k, 224, Yellow, 0, std::string());
}

// The scroll bar and the resistance buttons are not in the page lists, so they are switched
// separately for page 4.
void Twb_InfoForm::ShowPage() {
  for (int32_t page = 0; page < PageCount; ++page)
    for (Twb_GrBasic* control : FPageControls[page]) control->SetVisible(page == FPage);
  FScrollBar->SetAllVisible(FPage == 4);
  for (Twb_AddButton* button : FResistButtons) button->SetVisible(FPage == 4);
}

// Pages 6 and 7 exist for the player only as far as FHighSkillPages says. Going back from 8, the
// step lands on 7 and is moved to 5 with no such page, or to 6 with one.
void Twb_InfoForm::PrevPage() {
  --FPage;
  if (FHighSkillPages == 0 && FPage == 7) FPage = 5;
  else if (FHighSkillPages == 1 && FPage == 7) FPage = 6;
  if (FPage < 1) FPage = 0;
  FNextButton->SetVisible(true);
  if (FPage == 0) FPrevButton->SetVisible(false);
  ShowPage();
}

// Mirrors PrevPage: with no advanced skills 5 goes on to 8, with one page of them 6 goes on to 8.
// The result is held at FLastPage, which is 9 or 10.
void Twb_InfoForm::NextPage() {
  ++FPage;
  if (FHighSkillPages == 0 && FPage == 6) FPage = 8;
  if (FHighSkillPages == 1 && FPage == 7) FPage = 8;
  if (FPage > FLastPage) FPage = FLastPage;
  FPrevButton->SetVisible(true);
  if (FPage == FLastPage) FNextButton->SetVisible(false);
  ShowPage();
}

// Kind picks the value tested: 1 the evil aura, 3 the PK value, 4 good and evil. The bounds differ
// by sect, also in whether they include the limit: an aura of 2000 breaks the rule of sect 10 but
// not that of 25. A good/evil value of -299 still passes for sect 10, -300 does not. Unlisted
// sects and kinds break nothing.
bool Twb_InfoForm::BreaksSectRule(int32_t Sect, int32_t Kind) const {
  if (!OwnRole) return false;
  const int32_t aura = OwnRole->FEvilAura, pk = OwnRole->FPkValue, good = OwnRole->FGoodEvil;
  switch (Sect) {
    case 10: return Kind == 1 ? aura >= 2000 : Kind == 3 ? pk >= 3 : Kind == 4 && good < -299;
    case 11: return Kind == 4 && good < -99;
    case 12: return Kind == 4 && good < -299;
    case 15: return Kind == 3 ? pk >= 2 : Kind == 4 && good < -299;
    case 19: return Kind == 1 ? aura > 3000 : Kind == 3 ? pk >= 2 : Kind == 4 && good < 0;
    case 23: return Kind == 3 ? pk >= 11 : Kind == 4 && good < -299;
    case 25: return Kind == 1 ? aura > 2000 : Kind == 3 ? pk >= 4 : Kind == 4 && good < -299;
    default: return false;
  }
}

// Order counts here: the status list must be built before FillStatusLines shows it, and that
// method sets FLastPage, which the arrow test near the end compares with FPage.
void Twb_InfoForm::Refresh() {
  if (!OwnRole) return;
  Twb_Role& role = *OwnRole;
  FillIdentity({FNameLabel, FValues[0][kGender], FValues[0][kBirthday], FValues[0][kNickname],
                {FValues[0][kJing], FValues[0][kQi], FValues[0][kShen], FValues[0][kNeili],
                 FValues[0][kLoad]}});
  // Same order as the rows of kPage1, widened to 64 bits so that one loop can print them.
  const int64_t page1[16] = {role.FSatiety,       role.FThirst,         role.FMoney,
                             role.FStrength,      role.FCourage,        role.FInsight,
                             role.FFortune,       role.FComposure,      role.FAgility,
                             role.FConstitution,  role.FFame,           role.FWeaponStrength,
                             role.FArmourStrength, role.FEvilAura,      role.FLearnPoints,
                             role.GetBattleExp()};
  for (int32_t r = 0; r < 16; ++r) FValues[1][r]->SetCaption(Num(page1[r]));
  FillRelations();
  FillSkills();
  FStatusList = BuildStatusList(FPoisonResist, FItemPoisonResist);
  FillHighSkills();
  FillStatusLines();
  if (FPage == 0) FPrevButton->SetVisible(false);
  else if (FPage == FLastPage) FNextButton->SetVisible(false);
  ShowPage();
}

void Twb_InfoForm::FillRelations() {
  Twb_Role& role = *OwnRole;
  auto** v = FValues[2];
  SetValue(v[kSpouse], role.FSpouseId != 0 ? role.FSpouseName : GB("无"));
  const Twb_Player* player = OwnPlayer();
  const uint16_t sect = player ? player->FSectId : 0;
  // In sects 1 to 99 the master is an NPC looked up in the NPC table; for other sect numbers, 0
  // included, it is a player's name kept in the role.
  if (InRange(sect, 1, 99)) {
    std::string name = GB("无");
    if (role.FMasterNpc != 0) {
      // Row 0 stands for an NPC id that is not in the table and gives an empty name, whereas a
      // master id of 0 gives 无.
      const uint16_t row = InRange(role.FMasterNpc, 1, 65535) ? NpcIdMap[role.FMasterNpc] : 0;
      name = row != 0 ? NpcTableA[row].Name.Text() : std::string();
    }
    v[kMaster]->SetCaption(name);
  } else {
    v[kMaster]->SetCaption(role.FHasPlayerMaster != 0 ? role.FMasterName : GB("无"));
  }
  FillSect(sect);
  v[kSectSkillLevel]->SetCaption(Num(role.FSectSkillLevel));
  v[kSectSkillExp]->SetCaption(Num(role.FLevel));
  // This row is on page 1 but is coloured here, where the sect is known.
  FValues[1][13]->SetFontColor(sect != 0 && BreaksSectRule(sect, 1) ? Red : White);
  FillOrganisation(v[kOrg], v[kOrgRank], v[kOrgTitle]);
  SetValue(v[kPk], Num(role.FPkValue), BreaksSectRule(sect, 3) ? Red : White);
  v[kWorldExp]->SetCaption(Num(role.FWorldExp));
  SetValue(v[kGoodEvil], Num(role.FGoodEvil), BreaksSectRule(sect, 4) ? Red : White);
  auto** p3 = FValues[3];
  p3[0]->SetCaption(Num(role.FTeamwork));
  p3[1]->SetCaption(Num(role.FRapport));
  std::string partner = role.FPartnerName;
  // Strips blanks at both ends, so a name made up of spaces becomes empty and reads as 无.
  const size_t first = partner.find_first_not_of(' '), last = partner.find_last_not_of(' ');
  partner = first == std::string::npos ? std::string() : partner.substr(first, last - first + 1);
  p3[2]->SetCaption(partner.empty() ? GB("无") : partner);
  p3[3]->SetCaption(GB(role.FCastrated == 1 ? "有" : "无"));
  p3[4]->SetCaption(Num(role.FFunCoins));
}

void Twb_InfoForm::FillSect(uint16_t Sect) {
  auto** v = FValues[2];
  if (Sect == 0) {
    for (int32_t r : {kSect, kSectRank, kSectSkill}) v[r]->SetCaption(GB("无"));
    return;
  }
  const int32_t index = FactionManager ? FactionManager->IndexOf(int16_t(Sect)) : -1;
  // A sect missing from the directory leaves its three rows as they were.
  if (index < 0) return;
  const Twb_Faction& record = *FactionManager->GetFaction(index);
  std::string name = record.FName;
  if (name.empty()) {
    name = GB("无");
  } else if (OwnRole->FLifelongDisciple) {
    // Limited to 30 bytes. The suffix takes 10 bytes in GB, so a name of up to 20 bytes keeps it
    // whole.
    name = (name + GB("(终身弟子)")).substr(0, 30);
  }
  v[kSect]->SetCaption(name);
  const Twb_Player* player = OwnPlayer();
  // Above 100 the rank is the title carried by the player; up to 100 it is the post the sect's
  // record holds for the own role id.
  if (record.FId > 100)
    v[kSectRank]->SetCaption(player ? player->GetSectTitle() : std::string());
  else
    v[kSectRank]->SetCaption(RankText(record.PostOf(OwnRole->FId)));
  const int32_t skill = SectSkillIndex(Sect);
  v[kSectSkill]->SetCaption(skill >= 0 ? GB(kSectSkillNames[skill]) : std::string());
}

void Twb_InfoForm::FillSkills() {
  Twb_Role& role = *OwnRole;
  for (int32_t i = 0; i < 11; ++i) {
    FGrid[5][i][1]->SetCaption(Num(role.FLifeSkills[i].Level));
    FGrid[5][i][2]->SetCaption(Num(role.FLifeSkills[i].Exp));
  }
  for (int32_t n = 0; n < 11; ++n) {
    FGrid[8][n][1]->SetCaption(Num(role.FBasicSkills[n].Level));
    FGrid[8][n][2]->SetCaption(Num(role.FBasicSkills[n].Exp));
  }
  // Page 9 carries on where page 8 stopped, so its row p shows basic skill 11 + p.
  for (int32_t p = 0; p < 4; ++p) {
    FGrid[9][p][1]->SetCaption(Num(role.FBasicSkills[11 + p].Level));
    FGrid[9][p][2]->SetCaption(Num(role.FBasicSkills[11 + p].Exp));
  }
  FGrid[9][4][1]->SetCaption(Num(role.FReadingLevel));
  FGrid[9][4][2]->SetCaption(Num(role.FReadingExp));
  FGrid[9][5][1]->SetCaption(Num(role.FTradeLevel));
  FGrid[9][5][2]->SetCaption(Num(role.FTradeExp));
  // The loop above has just written the bare level, so the mark is added once per refresh: 40
  // becomes 40+3 and never 40+3+3. White is set first to clear the yellow once the pet is gone.
  Twb_FixedLabel* lightness = FGrid[8][kLightnessEntry][1];
  lightness->SetFontColor(White);
  Twb_Man* man = OwnMan();
  if (man && man->FPet && man->FPet->FKind == kPetWithLightness) {
    lightness->SetFontColor(Yellow);
    lightness->SetCaption(lightness->FCaption + "+3");
  }
}

void Twb_InfoForm::FillHighSkills() {
  const auto fill = [this](int32_t Page, int32_t Row, const THighSkillSlot& slot) {
    std::string name;
    // Ids run from 1 to 11 and name a life skill; the grade in brackets is put before it for kinds
    // 1 to 3. Another id leaves the name empty.
    if (InRange(slot.Id, 1, 11)) {
      name = GB(LifeSkillNames[slot.Id - 1]);
      if (InRange(slot.Kind, 1, 3)) name = "(" + GB(kGradeNames[slot.Kind]) + ")" + name;
    }
    FGrid[Page][Row][0]->SetCaption(name);
    if (slot.Level == 0 && slot.Value == 0) {
      FGrid[Page][Row][1]->SetCaption(std::string());
      FGrid[Page][Row][2]->SetCaption(std::string());
      return;
    }
    const int64_t side = int64_t(slot.Level) + 4;
    // Percentage of the step's full amount, (Level + 4) squared times 10. Level 6 with a value of
    // 250 gives 25000 / 1000 = 25 %. The 64-bit type keeps the multiplication by 100 from
    // overflowing, and the fraction is cut off.
    const int64_t progress = int64_t(slot.Value) * 100 / (side * side * 10);
    FGrid[Page][Row][1]->SetCaption(Num(slot.Level));
    FGrid[Page][Row][2]->SetCaption(Num(progress) + " %");
  };
  int32_t used = 0;
  for (const THighSkillSlot& slot : OwnRole->FHighSkills) used += slot.Id != 0;
  // One page holds 11 skills, so 11 used slots need one page and 12 need two.
  FHighSkillPages = used > 11 ? 2 : used > 0 ? 1 : 0;
  // Slots keep their place, so an empty one shows as a blank row and slot 11 opens page 7.
  if (FHighSkillPages >= 1)
    for (int32_t i = 0; i < 11; ++i) fill(6, i, OwnRole->FHighSkills[i]);
  if (FHighSkillPages == 2)
    for (int32_t i = 0; i < 5; ++i) fill(7, i, OwnRole->FHighSkills[11 + i]);
}

void Twb_InfoForm::FillStatusLines() {
  for (Twb_FixedLabel* line : FStatusLines) line->SetCaption(std::string());
  for (int32_t s = 0; s < 12; ++s) FGrid[10][s][0]->SetCaption(std::string());
  FHasTierThree = 0;
  for (const TLifeSkillSlot& skill : OwnRole->FTierThreeSkills) FHasTierThree |= skill.Level != 0;
  // Page 10 can be reached only when at least one third-tier skill has a level.
  FLastPage = FHasTierThree ? 10 : 9;
  if (FStatusList.empty() && FLastPage == 9) {
    FStatusLines[0]->SetCaption(GB("无"));
  } else if (FLastPage == 10) {
    for (int32_t s = 0; s < Twb_Role::LifeSkillCount; ++s) {
      const TLifeSkillSlot& skill = OwnRole->FTierThreeSkills[s];
      // Row s belongs to skill s, so a skill at level 0 leaves a gap instead of moving the later
      // ones up.
      if (skill.Level == 0) continue;
      FGrid[10][s][0]->SetCaption(GB(LifeSkillNames[s]));
      FGrid[10][s][1]->SetCaption(Num(skill.Level));
      FGrid[10][s][2]->SetCaption(Num(skill.Exp));
    }
  } else {
    // Four lines: the entries beyond the fourth are not shown.
    for (size_t k = 0; k < FStatusList.size() && k < 4; ++k)
      FStatusLines[k]->SetCaption(StatusText(FStatusList[k], FPoisonResist, FItemPoisonResist));
  }
}

void Twb_InfoForm::ResistanceClick(int32_t Resistance) {
  // A resistance without points has nothing to give back, so no question is asked.
  if (!OwnRole || !InRange(Resistance, 1, 5) || OwnRole->FResistPoints[Resistance - 1] == 0) return;
  if (!OKCancelForm) return;
  const std::string question =
      GB("确定扣除「") + GB(kResistNames[Resistance - 1]) + GB("」") + GB("属性") + GB("的点数");
  OKCancelForm->ShowConfirm(
      Resistance, question,
      [](bool OK, int32_t Tag) {
        if (OK && MsgSender) MsgSender->SendGiveBackResistPoints(uint8_t(Tag));
      },
      TDialogOwner(*this));
}

void Twb_InfoForm::Paint() {
  PaintBody(*this, FStatePics, *FPath);
  // Hidden at each paint and shown again by PaintAttributeWeapon when it applies, so the button
  // vanishes once page 3 is left or the points are used up.
  FAttrPointButton->SetVisible(false);
  if (FPage == 3) PaintAttributeWeapon();
  if (FPage == 4) PaintResistances();
  if (!OwnRole) return;
  // Rank 0 means no office and draws no line, although the name table has an entry for it.
  if (InRange(OwnRole->FOfficialRank, 1, 10))
    DrawControlText(2, FLeft + 78, FTop + 72, 0, White, 0, 192, 20,
                    GB("官衔") + ":" + GB(kOfficialRanks[OwnRole->FOfficialRank]), true);
  DrawControlText(0, FLeft + 78, FTop + 370, 0, White, 0, 192, 20,
                  GB("学识点数") + ":" + Num(OwnRole->FKnowledgePoints), true);
}

// Works for items 15901 to 15906 in equipment slot 6. The weapon's Durability serves as the key
// that finds its record among the stage's attribute weapons; without a match nothing is drawn.
void Twb_InfoForm::PaintAttributeWeapon() {
  if (!OwnRole || !StageCtrl) return;
  const TEquipSlot& weapon = OwnRole->FEquipment[6];
  if (!InRange(weapon.ItemId, 15901, 15906)) return;
  const Twb_Player* player = OwnPlayer();
  // Without a sect the whole block, button included, moves 17 pixels down, the height of one row.
  const int32_t d = (player ? player->FSectId : 0) == 0 ? 17 : 0;
  for (const auto& record : StageCtrl->FOwnAttrWeapons) {
    // The record is raw bytes with the low byte first: 0x34, 0x12 make the key 0x1234. The
    // proficiency at bytes 18 and 19 is put together the same way.
    const int16_t key = int16_t(record[0] | record[1] << 8);
    if (key != int16_t(weapon.Durability)) continue;
    const int32_t points = record[13];
    const int32_t proficiency = record[18] | record[19] << 8;
    DrawControlText(0, FLeft + 218, FTop + 272 + d, 0, Yellow, 0, 200, 30, GB("熟练值"), true);
    DrawControlText(0, FLeft + 218, FTop + 289 + d, 0, Yellow, 0, 200, 30, GB("属性点"), true);
    DrawControlText(0, FLeft + 308, FTop + 272 + d, 0, White, 0, 200, 30, Num(proficiency), true);
    DrawControlText(0, FLeft + 308, FTop + 289 + d, 0, White, 0, 200, 30, Num(points), true);
    // The add button appears just while points remain, and its tag tells the item popup which
    // weapon is meant.
    if (points > 0) {
      FAttrPointButton->SetBounds(348, 290 + d, 15, 15);
      FAttrPointButton->FTag = key;
      FAttrPointButton->SetVisible(true);
    }
    return;
  }
}

void Twb_InfoForm::PaintResistances() {
  // Page 4 lies between other pages, so both directions are open here.
  FPrevButton->SetVisible(true);
  FNextButton->SetVisible(true);
  DrawControlText(0, FLeft + 220, FTop + 140, 1, Yellow, 0, 250, 30, GB("绝技"), true);
  for (int32_t i = 1; i <= 5; ++i) {
    const int32_t y = FTop + 145 + 20 * i;
    DrawControlText(0, FLeft + 230, y, 0, Yellow, 0, 250, 30, GB(kResistNames[i - 1]), true);
    DrawControlText(0, FLeft + 360, y, 0, White, 0, 250, 30,
                    OwnRole ? Num(OwnRole->FResistPoints[i - 1]) : std::string(), true);
  }
  DrawControlText(0, FLeft + 230, FTop + 305, 0, Yellow, 0, 250, 30, "-------------------", true);
  DrawControlText(0, FLeft + 230, FTop + 320, 0, Yellow, 0, 250, 30, GB("剩余点数"), true);
  if (!OwnRole) return;
  DrawControlText(0, FLeft + 356, FTop + 320, 0, White, 0, 250, 30, Num(OwnRole->FFreeResistPoints), true);
  // The limit shown beside the free points is 250 for a transmigrated character and 210 otherwise.
  DrawControlText(0, FLeft + 380, FTop + 320, 0, Yellow, 0, 250, 30,
                  OwnRole->FTransmigrated ? "/250" : "/210", true);
}

// Paint must come before PaintChildren, because it decides whether the arrows and the add button
// are visible for this frame.
void Twb_InfoForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  HitTestBody(*this, Handler);
  PaintChildren(Handler);
}

// Merchant figures have a window of their own. Either window is refreshed on opening, so its
// captions follow the role's present values.
void OpenAttributeWindow() {
  if (!MenuHandler) return;
  if (IsMerchantCode(OwnFigure())) {
    if (!InfoForm2) return;
    MenuHandler->FocusControl(InfoForm2.get());
    InfoForm2->Refresh();
    return;
  }
  if (!InfoForm) return;
  MenuHandler->FocusControl(InfoForm.get());
  InfoForm->Refresh();
}
