// The child menu's status page (1) and skills page (2): the own child's
// portrait and name over the body picture with its wandering dot, page 1's
// record values, page 2's work skills, kept resources and pick-up items on
// three sub-pages.
#include <cstdio>

#include "platform/errors.h"
#include "platform/gb_text.h"
#include "role/wb_randompath.h"
#include "shell/tables/item_table.h"
#include "social/family/child_menu.h"
#include "social/family/children.h"
#include "ui/dorv_menu.h"
#include "ui/wb_dialogs.h"
#include "ui/ui_colours.h"

namespace {

constexpr float kInfoDotSpeed = 0.004f;  // px per ms
// Row k of the list is drawn at 136 + 20 * k, so the tenth row stands at 316.
constexpr int32_t kInfoLabelX = 215, kInfoTop = 136, kInfoStep = 20;
constexpr int32_t kInfoListX = 215, kInfoListTop = 156;
constexpr int32_t kColumnRows = 9;  // the tenth kept name stands beside the first
constexpr uint16_t kBigCarrier = 58413, kSmallCarrier = 58415;
constexpr uint8_t kCarrierCharges = 200;

// The birthday in game time; a value beyond the calendar's range shows
// nothing rather than failing the page.
std::string ChildBirthText(int32_t Ke) {
  // This test must come before the cast below, which would turn -1 into 4294967295.
  if (Ke < 0) return std::string();
  try {
    return GameTimeToText(uint32_t(Ke));
  } catch (const ERangeError&) {
    return std::string();
  }
}

// The order must match the values array in PaintInfoPage, which pairs label and value by index.
const char* const kInfoLabels[10] = {"姓名:",         "性别:",         "生日:",          "父亲名字:",
                                     "母亲名字:",     "监护人:",       "身上物品数量:", "负重/负重Max:",
                                     "补气的最低值:", "补内力的最低值:"};

// Page 2's skill rows, named as the work-skill table names them.
const char* const kSkillRows[4] = {"伐木", "捕鱼", "采矿", "农夫"};

}  // namespace

// Page 1 returns before the arrows are made, so the other methods test the arrow pointers before
// using them.
void TDorv_ChildMenu::BuildInfoPage() {
  SetBounds(240, 30, 523, 458);
  FPicture = MenuPictureNumber("inf007");
  Twb_Button* close = new Twb_CloseButton(this);
  close->FPicture = MenuPictureNumber("cls002");
  close->SetBounds(435, 67, 16, 16);
  close->OnMouseDown = [this] { Close(); };
  FPath = std::make_unique<Twb_RandomPath>();
  FPath->FSpeed = kInfoDotSpeed;
  FPath->Reset();
  if (FPageMode != 2) return;
  FLeftArrow = new Twb_Button(this);
  FLeftArrow->FPicture = MenuPictureNumber("arr201");
  FLeftArrow->SetBounds(267, 95, 36, 20);
  FLeftArrow->OnMouseDown = [this] { PreviousSubPage(); };
  FRightArrow = new Twb_Button(this);
  FRightArrow->FPicture = MenuPictureNumber("arr202");
  FRightArrow->SetBounds(340, 95, 36, 20);
  FRightArrow->OnMouseDown = [this] { NextSubPage(); };
}

// Takes a snapshot of names, load and lists for painting. The skills, the two thresholds and the
// keep-all and pick-up-all flags are instead read live by PaintInfoPage.
void TDorv_ChildMenu::FillInfoPage() {
  FPortrait.clear();
  FSexText.clear();
  FName.clear();
  // Without the own child on the map the portrait, sex and name stay empty.
  if (const TDorv_ChildMan* child = ChildManager ? ChildManager->FOwnChild : nullptr) {
    ChildPortraitOfLook(child->Look, FPortrait, FSexText);
    FName = child->Name.Text();
  }
  if (FLeftArrow) FLeftArrow->SetVisible(false);
  if (!ChildManager) return;
  const TDorv_ChildManager& m = *ChildManager;
  const TOwnChildRecord& r = m.FRecord;
  FBirthText = ChildBirthText(m.FBirthday);
  FFatherName = r.FatherName.Text();
  FMotherName = r.MotherName.Text();
  FGuardianName.clear();
  // A guardian is named only when the id matches a parent, the father being tried first. The zero
  // test keeps an unset guardian from matching an unset parent; any other guardian leaves the name
  // empty.
  if (r.GuardianId != 0 && r.GuardianId == r.FatherId) FGuardianName = FFatherName;
  else if (r.GuardianId != 0 && r.GuardianId == r.MotherId) FGuardianName = FMotherName;
  FItemCountText = std::to_string(m.CountUsedSlots());
  // The big carrier wins when both are in the bag: a load of 40 then reads 40/300, with only the
  // small one 40/200 and with neither 40/50.
  const char* limit = m.CountBagItems(kBigCarrier, kCarrierCharges) >= 1     ? "/300"
                      : m.CountBagItems(kSmallCarrier, kCarrierCharges) >= 1 ? "/200"
                                                                             : "/50";
  FLoadText = std::to_string(m.GetBagWeight()) + limit;
  FKeptNames.clear();
  FPickupNames.clear();
  // Empty codes are skipped, so the names close up and a name's position need not equal its slot
  // number.
  for (int32_t k = 0; k < 10; ++k) {
    if (m.FKeepCodes[k]) FKeptNames.push_back(ItemName(m.FKeepCodes[k]));
    if (m.FPickupCodes[k]) FPickupNames.push_back(ItemName(m.FPickupCodes[k]));
  }
}

// The right arrow is shown again first, since stepping back from sub-page 3 leaves one to go
// forward to. On sub-page 1 the number stays put and the left arrow is hidden.
void TDorv_ChildMenu::PreviousSubPage() {
  if (FRightArrow) FRightArrow->SetVisible(true);
  if (FSubPage > 1) --FSubPage;
  if (FSubPage == 1 && FLeftArrow) FLeftArrow->SetVisible(false);
}

void TDorv_ChildMenu::NextSubPage() {
  if (FLeftArrow) FLeftArrow->SetVisible(true);
  if (FSubPage < 3) ++FSubPage;
  if (FSubPage == 3 && FRightArrow) FRightArrow->SetVisible(false);
}

void TDorv_ChildMenu::PaintInfoPage() {
  using UiColour::White;
  using UiColour::Yellow;
  const TPoint o = GetClientOrigin();
  // Adds the window origin itself, so callers pass positions inside the window. The picture calls
  // below add it by hand.
  const auto text = [&](int32_t X, int32_t Y, TColor565 Colour, const std::string& Text) {
    DrawControlText(0, o.X + X, o.Y + Y, 0, Colour, 0, 300, 16, Text, true);
  };
  DrawMenuPicture(FPicture, o.X, o.Y, true);
  if (!FPortrait.empty()) DrawMenuPicture(MenuPictureNumber(FPortrait), o.X + 103, o.Y + 130, true);
  // Centred under the portrait, halved downwards.
  const int32_t span = 130 - 8 * int32_t(FName.size());
  // Each byte of the name counts as 8 px. Six bytes leave a span of 82 and start at 72 + 41 = 113;
  // 17 bytes give -6 and start at 69.
  const int32_t nameX = 72 + (span >= 0 ? span / 2 : -((1 - span) / 2));
  text(nameX, 208, White, FName);
  DrawMenuPicture(MenuPictureNumber("inf003"), o.X + 86, o.Y + 239, true);
  if (FPath) {
    // The dot is moved by painting, so it stands still while the page is not drawn.
    FPath->Advance();
    TPoint at;
    FPath->GetPosition(at);
    // The picture holds two 12 px frames side by side, and FFrame chooses between them.
    const TRect frame = FPath->FFrame == 0 ? TRect{0, 0, 12, 12} : TRect{12, 0, 24, 12};
    DrawMenuPictureRect(MenuPictureNumber("inf006"), o.X + 80 + at.X, o.Y + 233 + at.Y, frame, true);
  }
  if (FPageMode == 1) {
    const std::string values[10] = {
        FName,          FSexText,  FBirthText,
        FFatherName,    FMotherName, FGuardianName,
        FItemCountText, FLoadText, std::to_string(ChildManager ? ChildManager->FQiThreshold : 0),
        std::to_string(ChildManager ? ChildManager->FNeiliThreshold : 0)};
    for (int32_t k = 0; k < 10; ++k) {
      const std::string label = GB(kInfoLabels[k]);
      const int32_t y = kInfoTop + kInfoStep * k;
      text(kInfoLabelX, y, Yellow, label);
      // The value starts where its label ends, so labels of different length need no column of
      // their own.
      text(kInfoLabelX + ControlTextWidth(0, label, 0), y, White, values[k]);
    }
    return;
  }
  if (FSubPage == 1) {
    text(215, 136, Yellow, GB("一般技能  等级    熟练度"));
    for (int32_t k = 0; k < 4; ++k) {
      const int32_t y = 156 + kInfoStep * k;
      text(231, y, White, GB(kSkillRows[k]));
      const TChildWorkSkill skill = ChildManager ? ChildManager->FWorkSkills[k] : TChildWorkSkill{};
      char line[32];
      // Right-aligns the level in 3 characters and the proficiency in 12. The temporary strings
      // live until the call ends, so their c_str pointers stay valid.
      std::snprintf(line, sizeof line, "%3s%12s", std::to_string(skill.Level).c_str(),
                    std::to_string(skill.Proficiency).c_str());
      text(304, y, White, line);
    }
    return;
  }
  // Sub-pages 2 and 3 share the code below and differ only in title, flag and list.
  const bool kept = FSubPage == 2;
  text(285, 136, Yellow, GB(kept ? "保留资源" : "设定捡取物品"));
  const bool all = ChildManager && (kept ? ChildManager->FKeepAll : ChildManager->FPickupAll);
  if (all) {
    text(230, 156, White, GB(kept ? "全部保留" : "全部捡取"));
    return;
  }
  const std::vector<std::string>& names = kept ? FKeptNames : FPickupNames;
  for (size_t k = 0; k < names.size(); ++k) {
    // With exactly ten names the tenth stands beside the first.
    const bool beside = names.size() == 10 && k == size_t(kColumnRows);
    // Nine names fill the column down to y 316. A tenth would fall at 336, so it goes to x 327 on
    // the first row instead.
    text(beside ? 327 : kInfoListX, beside ? kInfoListTop : kInfoListTop + kInfoStep * int32_t(k), White,
         names[k]);
  }
}
