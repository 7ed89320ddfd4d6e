/*
 * Builds and runs the four-page attribute window for a merchant figure on top of the helpers in
 * InfoWindow. The constructor creates the labels and arrows of the pages once and leaves the
 * window hidden; Refresh later writes the own role's current values into those labels. Paging only
 * switches visibility, so captions stay as the last Refresh left them until it runs again. Drawing
 * and hit testing go through the shared body routines, with this window's own pictures and
 * wandering dot.
 */
#include "role/wb_infoform2.h"

#include <string>

#include "platform/gb_text.h"
#include "role/wb_infoform.h"
#include "role/wb_randompath.h"
#include "role/wb_role.h"
#include "ui/wb_dialogs.h"

std::unique_ptr<Twb_InfoForm2> InfoForm2;

using namespace InfoWindow;

namespace {

// The row order is a contract with Refresh, which writes by index: rows 0-10 take its number
// array, 11-13 the organisation labels, 14 and 15 the last two values. 名声 is row 10 and so gets
// page1[10], the fame. Moving a row here means moving its value there.
const TRow kMerchantPage1[] = {
    {"饱食度", 217, 136, 48, 277, 136, 32, 0},    {"饮水度", 217, 153, 48, 277, 153, 32, 0},
    {"金钱", 217, 170, 32, 267, 170, 80, 0},      {"臂力", 217, 187, 32, 267, 187, 80, 0},
    {"胆识", 217, 204, 32, 267, 204, 80, 0},      {"悟性", 217, 221, 32, 267, 221, 80, 0},
    {"福缘", 217, 238, 32, 267, 238, 80, 0},      {"定力", 300, 187, 32, 340, 187, 72, 1},
    {"机敏", 300, 204, 32, 340, 204, 72, 1},      {"根骨", 300, 221, 32, 340, 221, 72, 1},
    {"名声", 300, 238, 32, 340, 238, 72, 2},      {"组织", 217, 256, 64, 287, 256, 128, 0},
    {"组织位阶", 217, 273, 64, 287, 273, 128, 0}, {"组织头衔", 217, 290, 64, 287, 290, 128, 0},
    {"江湖历练", 217, 307, 64, 287, 307, 128, 0}, {"娱乐币", 217, 324, 64, 287, 324, 128, 0},
};

}  // namespace

Twb_InfoForm2::Twb_InfoForm2() {
  SetBounds(Left, Top, Width, Height);
  FPicture = MenuPictureNumber("inf007");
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
  // The name label goes into this throwaway list instead of a page's list, so ShowPage never hides
  // it and it stays under the portrait on all four pages.
  std::vector<Twb_GrBasic*> always;
  FNameLabel = AddLabel(this, always, 71, 202, 128, White, 1, std::string());
  const auto rows = [this](int32_t Page, const TRow* Table, size_t Count) {
    AddRows(this, FPageControls[Page], FValues[Page], Table, Count);
  };
  rows(0, IdentityRows, std::size(IdentityRows));
  rows(1, kMerchantPage1, std::size(kMerchantPage1));
  auto& page2 = FPageControls[2];
  AddLabel(this, page2, 217, 136, 64, Yellow, 0, GB("修练点数"));
  FValues[2][0] = AddLabel(this, page2, 320, 136, 80, White, 0, std::string());
  auto& page3 = FPageControls[3];
  AddLabel(this, page3, 297, 136, 32, Yellow, 0, GB("等级"));
  AddLabel(this, page3, 363, 136, 48, Yellow, 0, GB("熟练度"));
  const char* const skills[3] = {"交易之道", "经商之道", "炼金术"};
  // Level and experience alternate in FValues[3]: r = 1 gives y = 170 and slots 2 and 3, matching
  // the order of the skills array in Refresh.
  for (int32_t r = 0; r < 3; ++r) {
    const int32_t y = 153 + 17 * r;
    AddLabel(this, page3, 217, y, 64, Yellow, 0, GB(skills[r]));
    FValues[3][2 * r] = AddLabel(this, page3, 293, y, 32, White, 2, std::string());
    FValues[3][2 * r + 1] = AddLabel(this, page3, 335, y, 88, White, 2, std::string());
  }
  AddLabel(this, page3, 217, 204, 208, Yellow, 0, GB("-----------状态-----------"));
  FStatusLine = AddLabel(this, page3, 217, 323, 224, Yellow, 0, std::string());
  SetVisible(false);
  ShowPage();
}

Twb_InfoForm2::~Twb_InfoForm2() = default;

// Touches the page controls only; the arrows are left to the callers.
void Twb_InfoForm2::ShowPage() {
  for (int32_t page = 0; page < PageCount; ++page)
    for (Twb_GrBasic* control : FPageControls[page]) control->SetVisible(page == FPage);
}

// Stops at page 0. Going from page 1 to 0 hides this arrow and shows the other, since a later page
// now exists.
void Twb_InfoForm2::PrevPage() {
  if (FPage > 0) --FPage;
  FNextButton->SetVisible(true);
  if (FPage == 0) FPrevButton->SetVisible(false);
  ShowPage();
}

// The upper bound is FLastPage, which Refresh sets to 3.
void Twb_InfoForm2::NextPage() {
  if (FPage < FLastPage) ++FPage;
  FPrevButton->SetVisible(true);
  if (FPage == FLastPage) FNextButton->SetVisible(false);
  ShowPage();
}

void Twb_InfoForm2::Refresh() {
  // Without an own role the labels keep their earlier captions.
  if (!OwnRole) return;
  Twb_Role& role = *OwnRole;
  auto** p0 = FValues[0];
  // Page 0 slots 0-2 are gender, birthday and nickname, and slots 3-7 the five pools.
  FillIdentity({FNameLabel, p0[0], p0[1], p0[2], {p0[3], p0[4], p0[5], p0[6], p0[7]}});
  const int64_t page1[11] = {role.FSatiety,  role.FThirst,    role.FMoney,    role.FStrength,
                             role.FCourage,  role.FInsight,   role.FFortune,  role.FComposure,
                             role.FAgility,  role.FConstitution, role.FFame};
  for (int32_t r = 0; r < 11; ++r) FValues[1][r]->SetCaption(Num(page1[r]));
  FillOrganisation(FValues[1][11], FValues[1][12], FValues[1][13]);
  FValues[1][14]->SetCaption(Num(role.FWorldExp));
  FValues[1][15]->SetCaption(Num(role.FFunCoins));
  FValues[2][0]->SetCaption(Num(role.FPracticePoints));
  const int64_t skills[6] = {role.FTradeLevel,    role.FTradeExp,     role.FBusinessLevel,
                             role.FBusinessExp,   role.FAlchemyLevel, role.FAlchemyExp};
  for (int32_t i = 0; i < 6; ++i) FValues[3][i]->SetCaption(Num(skills[i]));
  // The merchant window shows no resistance texts: the poison-resistance
  // message keeps them on the character window.
  const std::string noResist;
  FStatusList = BuildStatusList(noResist, noResist);
  FLastPage = 3;
  // There is room for one status only, so the last list entry is shown, or a blank line when the
  // list is empty.
  FStatusLine->SetCaption(FStatusList.empty()
                              ? std::string()
                              : StatusText(FStatusList.back(), noResist, noResist));
  // The page survives closing, so the arrow that leads nowhere is hidden again for the page the
  // window reopens on.
  if (FPage == 0) FPrevButton->SetVisible(false);
  else if (FPage == 3) FNextButton->SetVisible(false);
  ShowPage();
}

void Twb_InfoForm2::Paint() { PaintBody(*this, FStatePics, *FPath); }

// A hidden window neither draws nor takes the hover. The body comes first so that the labels and
// buttons are painted over its background.
void Twb_InfoForm2::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  HitTestBody(*this, Handler);
  PaintChildren(Handler);
}
