#include "social/family/child_menu.h"

#include <algorithm>
#include <cstdio>

#include "chat/wb_noteform.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "shell/tables/item_table.h"
#include "shell/wb_gameset.h"
#include "ui/wb_dialogs.h"
#include "social/family/children.h"

std::unique_ptr<TDorv_ChildMenu> ChildMenu;

namespace {

constexpr uint8_t kKeepAllRequest = 25, kKeepListRequest = 18;
constexpr uint8_t kPickupAllRequest = 26, kPickupListRequest = 19;
constexpr uint8_t kListFollows = 2;
constexpr int32_t kRowLeft = 30, kRowRight = 222, kRowTop = 140, kRowStep = 20, kRowHeight = 16;
constexpr int32_t kTabTop = 44, kTabBottom = 60, kTabWidth = 32;

// Page 9's marks live in the settings: tab t's shown codes in flag group
// t, its extra codes in group t + 4, entry by entry.
constexpr int32_t kExtraGroupOffset = 4;

uint8_t* OwnResourceFlag(int32_t Tab, const TChildMarkList& List, size_t Entry) {
  if (!GameSet) return nullptr;
  const bool extra = int32_t(Entry) >= List.Shown;
  const int32_t group = Tab + (extra ? kExtraGroupOffset : 0);
  const int32_t e = int32_t(Entry) - (extra ? List.Shown : 0) + 1;
  if (e > (extra ? 100 : 50)) return nullptr;
  return &GameSet->ResourceFlag(group, e);
}

const char* const kTabTitles[4] = {"伐木", "采矿", "农夫", "捕鱼"};
constexpr int32_t kRowsShown = 12;
constexpr TColor565 kWhite = 0xFFFF, kYellow = 0xFFE0, kNoteColour = 2113;

void SendMarkedCodes(uint8_t Announce, uint8_t ListRequest, const uint16_t (&Codes)[10]) {
  if (!MsgSender) return;
  MsgSender->SendChildCommand(Announce, std::string(1, char(kListFollows)));
  MsgSender->SendChildCommand(ListRequest, MarkedCodesPayload(Codes));
}

}  // namespace

TDorv_ChildMenu::TDorv_ChildMenu(int32_t PageMode) : FPageMode(PageMode) {
  if (PageMode >= 3 && PageMode <= 6) BuildBagPage();
  if (PageMode >= 7 && PageMode <= 9) {
    SetBounds(290, 45, 317, 449);
    FPicture = MenuPictureNumber("lote04");
    Twb_Button* close = new Twb_CloseButton(this);
    close->FPicture = MenuPictureNumber("cls002");
    close->SetBounds(290, 11, 16, 16);
    close->OnMouseDown = [this] { Close(); };
    Twb_Button* ok = FOkButton = new Twb_Button(this);
    ok->FPicture = MenuPictureNumber("Buy002");
    ok->SetBounds(70, 390, 56, 30);
    ok->OnMouseDown = [this] {
      if (FPageMode == 7) KeepConfirm();
      else if (FPageMode == 8) PickupConfirm();
      else OwnKeepConfirm();
    };
    Twb_Button* clear = new Twb_Button(this);
    clear->FPicture = MenuPictureNumber("Buy003");
    clear->SetBounds(190, 390, 56, 30);
    clear->OnMouseDown = [this] {
      if (FPageMode == 8) PickupClear();
      else KeepClearTab();
    };
  }
  if (PageMode == 7 || PageMode == 9) BuildResourceTabs(PageMode, FTabs);
  if (PageMode == 9)
    for (int32_t t = 0; t < 4; ++t)
      for (size_t e = 0; e < FTabs[t].Codes.size(); ++e)
        if (const uint8_t* flag = OwnResourceFlag(t, FTabs[t], e)) FTabs[t].Marks[e] = *flag ? 1 : 0;
  if (PageMode == 8) {
    const uint16_t none[10] = {};
    BuildPickupList(FPickup, none);
  }
}

void ChildPortraitOfLook(uint8_t Look, std::string& Portrait, std::string& Sex) {
  if (Look >= 128) {
    Portrait = "hgd10" + std::to_string(Look - 127);
    Sex = GB("女");
  } else {
    Portrait = "hbd10" + std::to_string(Look);
    Sex = GB("男");
  }
}

void TDorv_ChildMenu::Open() {
  if (FPageMode == 5 || FPageMode == 6) NoteReceivingSide();
  ++FOpens;
  if (MenuHandler) {
    MenuHandler->ShowForm(this);
    MenuHandler->FocusControl(this);
    MenuHandler->SetModal(true, this);
  }
  if (FPageMode != 1 && FPageMode != 2) return;
  FPortrait.clear();
  FSexText.clear();
  FName.clear();
  // Without the own child on the map the portrait and name stay empty.
  const TDorv_ChildMan* child = ChildManager ? ChildManager->FOwnChild : nullptr;
  if (!child) return;
  ChildPortraitOfLook(child->Look, FPortrait, FSexText);
  FName = child->Name.Text();
}

bool OpenChildMenuPage(int32_t Page) {
  if (ChildMenu) return false;
  ChildMenu = std::make_unique<TDorv_ChildMenu>(Page);
  if (MenuHandler) MenuHandler->AddForm(ChildMenu.get());
  ChildMenu->Open();
  return true;
}

void TDorv_ChildMenu::LoadKeptCodes(const uint16_t (&Kept)[10]) {
  if (FPageMode == 7) FMarkCount = MarkKeptCodes(FTabs, Kept);
}

void TDorv_ChildMenu::LoadPickupCodes(const uint16_t (&Picked)[10]) {
  if (FPageMode == 8) FMarkCount = BuildPickupList(FPickup, Picked);
}

void TDorv_ChildMenu::SelectTab(int32_t Tab) {
  if (Tab < 1 || Tab > 4 || Tab == FTab) return;
  FTab = Tab;
  FTopRow = 0;
}

void TDorv_ChildMenu::PressRow(int32_t Row) {
  if (FPageMode < 7 || FPageMode > 9) return;
  const int32_t limit = FPageMode == 9 ? 0 : MarkLimit;
  if (!ToggleMark(ShownList(), FTopRow + Row, FMarkCount, limit)) {
    if (NoteForm) NoteForm->AddNotice(GB("最多只能设定10项"), 0);
    return;
  }
  FMarkCount = FPageMode == 8 ? CountMarks(&FPickup, 1) : CountMarks(FTabs, 4);
}

void TDorv_ChildMenu::KeepConfirm() {
  uint16_t codes[10];
  FirstMarkedCodes(FTabs, 4, codes);
  SendMarkedCodes(kKeepAllRequest, kKeepListRequest, codes);
  Close();
}

void TDorv_ChildMenu::PickupConfirm() {
  uint16_t codes[10];
  FirstMarkedCodes(&FPickup, 1, codes);
  SendMarkedCodes(kPickupAllRequest, kPickupListRequest, codes);
  Close();
}

void TDorv_ChildMenu::OwnKeepConfirm() {
  for (int32_t t = 0; t < 4; ++t)
    for (size_t e = 0; e < FTabs[t].Codes.size(); ++e)
      if (uint8_t* flag = OwnResourceFlag(t, FTabs[t], e)) *flag = FTabs[t].Marks[e];
  if (GameSet) GameSet->BuildUsableResourceList();
  if (NoteForm) NoteForm->AddNotice(GB("设定技能要保留的资源 完成"), 0);
  Close();
}

void TDorv_ChildMenu::KeepClearTab() {
  std::fill(FTabs[FTab - 1].Marks.begin(), FTabs[FTab - 1].Marks.end(), uint8_t(0));
  FMarkCount = CountMarks(FTabs, 4);
}

void TDorv_ChildMenu::PickupClear() {
  std::fill(FPickup.Marks.begin(), FPickup.Marks.end(), uint8_t(0));
  FMarkCount = 0;
}

void TDorv_ChildMenu::Close() {
  if (MenuHandler) MenuHandler->SetModal(false, this);
  SetVisible(false);
  if (ChildMenu.get() == this) {
    if (MenuHandler)
      MenuHandler->DisposeForm(ChildMenu.release());
    else
      ChildMenu.reset();
  } else if (MenuHandler) {
    MenuHandler->RemoveForm(this);
  }
}

void TDorv_ChildMenu::MouseDown(uint8_t, int32_t X, int32_t Y) {
  if (FPageMode < 7 || FPageMode > 9) return;
  const TPoint o = GetClientOrigin();
  const int32_t x = X - o.X, y = Y - o.Y;
  if (FPageMode != 8 && y >= kTabTop && y <= kTabBottom) {
    const int32_t step = FPageMode == 7 ? 45 : 55;
    for (int32_t tab = 1; tab <= 4; ++tab) {
      const int32_t left = 50 + step * (tab - 1);
      if (x >= left && x <= left + kTabWidth) return SelectTab(tab);
    }
    return;
  }
  if (x < kRowLeft || x > kRowRight || y < kRowTop) return;
  const int32_t row = (y - kRowTop) / kRowStep;
  if ((y - kRowTop) % kRowStep <= kRowHeight) PressRow(row);
}

void TDorv_ChildMenu::Paint() {
  if (FPageMode >= 3 && FPageMode <= 6) return PaintBagPage();
  if (FPageMode >= 7 && FPageMode <= 9) PaintSettingsPage();
}

void TDorv_ChildMenu::PaintSettingsPage() {
  const TPoint o = GetClientOrigin();
  DrawMenuPicture(FPicture, o.X, o.Y, false);
  static const char* const corners[4] = {"bullet01", "bullet02", "bullet03", "bullet04"};
  static const int32_t cornerAt[4][2] = {{11, 11}, {274, 11}, {11, 405}, {274, 405}};
  for (int32_t k = 0; k < 4; ++k)
    DrawMenuPicture(MenuPictureNumber(corners[k]), o.X + cornerAt[k][0], o.Y + cornerAt[k][1], true);
  const int32_t title = MenuPictureNumber("Life01");
  DrawMenuPictureRect(title, o.X + 30, o.Y + 35, TRect{0, 0, 233, 40}, true);
  DrawMenuPictureRect(title, o.X + 263, o.Y + 35, TRect{300, 0, 324, 40}, true);
  const auto text = [&](int32_t X, int32_t Y, TColor565 Colour, const std::string& Text) {
    DrawControlText(0, o.X + X, o.Y + Y, 0, Colour, 0, 300, 16, Text, true);
  };
  if (FPageMode == 8) {
    DrawControlText(0, o.X + 70, o.Y + 44, 0, kWhite, 0x001F, 300, 16, GB("设定捡取物品"), false);
    text(180, 44, kWhite, GB("全部保留"));
    text(180, 100, kWhite, GB("输入物品名称"));
  } else {
    const int32_t step = FPageMode == 7 ? 45 : 55;
    for (int32_t t = 0; t < 4; ++t) text(50 + step * t, 44, kWhite, GB(kTabTitles[t]));
    if (FPageMode == 7) {
      text(230, 44, kWhite, GB("全留"));
      text(46, 75, kWhite, GB("[设定资源归放处]"));
      text(46, 95, kNoteColour, GB("(设定做技能时获得资源的筛选)"));
      text(46, 115, kNoteColour, GB("共已设定   项(最多10项)"));
      char count[8];
      std::snprintf(count, sizeof count, "%2d", FMarkCount);
      text(110, 115, kNoteColour, count);
    } else {
      text(46, 75, kNoteColour, GB("(设定做技能时获得资源的筛选)"));
      text(46, 95, kWhite, GB("(黑方块->保留,白方块->舍弃)"));
    }
  }
  const TChildMarkList& list = ShownList();
  const int32_t box = MenuPictureNumber("Skl007");
  for (int32_t r = 0; r < kRowsShown; ++r) {
    const int32_t e = FTopRow + r;
    if (e >= list.Shown || size_t(e) >= list.Codes.size()) break;
    text(70, kRowTop + kRowStep * r, kYellow, ItemName(list.Codes[size_t(e)]));
    DrawMenuPictureRect(box, o.X + 40, o.Y + 142 + kRowStep * r, TRect{11, 0, 23, 12}, true);
    if (list.Marks[size_t(e)])
      DrawMenuPictureRect(box, o.X + 40, o.Y + 142 + kRowStep * r, TRect{0, 0, 11, 12}, true);
  }
}
