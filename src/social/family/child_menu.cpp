/*
 * Runs the child's menu window, whose page number, fixed at construction, decides what is built,
 * filled, painted and clicked. Pages 1 to 6 go to separate info and bag routines; pages 7 to 9 are
 * lists of item codes, each with a mark. Clicking a row changes only the mark in the window. OK
 * sends the marks to the server and copies them into ChildManager, or on page 9 writes them into
 * GameSet, and then closes the window. Questions put to the player are answered later through
 * callbacks, which either close the window or make it modal again.
 */
#include "social/family/child_menu.h"

#include <algorithm>
#include <cstdio>

#include "chat/wb_noteform.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "shell/tables/item_table.h"
#include "shell/wb_gameset.h"
#include "role/wb_randompath.h"
#include "ui/server_lists.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_scroll.h"
#include "social/family/children.h"

// Owns the open window. Null means that none is open, which is what OpenChildMenuPage tests.
std::unique_ptr<TDorv_ChildMenu> ChildMenu;

namespace {

// Each setting has two requests: the first carries one flag byte, the second the codes. Flag 2 is
// followed by the list; flag 1, for "everything", is sent alone.
constexpr uint8_t kKeepAllRequest = 25, kKeepListRequest = 18;
constexpr uint8_t kPickupAllRequest = 26, kPickupListRequest = 19;
constexpr uint8_t kListFollows = 2;
constexpr int32_t kRowLeft = 30, kRowRight = 222, kRowTop = 140, kRowStep = 20, kRowHeight = 16;
constexpr int32_t kTabTop = 44, kTabBottom = 60, kTabWidth = 32;

// Page 9's marks live in the settings: tab t's shown codes in flag group
// t, its extra codes in group t + 4, entry by entry.
constexpr int32_t kExtraGroupOffset = 4;

// Flags count from 1 within their group. With Shown = 3, entry 2 of tab 0 is flag 3 of group 0,
// and entry 3, the first extra one, is flag 1 of group 4.
uint8_t* OwnResourceFlag(int32_t Tab, const TChildMarkList& List, size_t Entry) {
  if (!GameSet) return nullptr;
  const bool extra = int32_t(Entry) >= List.Shown;
  const int32_t group = Tab + (extra ? kExtraGroupOffset : 0);
  const int32_t e = int32_t(Entry) - (extra ? List.Shown : 0) + 1;
  // An entry past the last flag of its group gets null, so its mark is neither read from the
  // settings nor stored there.
  if (e > (extra ? 100 : 50)) return nullptr;
  return &GameSet->ResourceFlag(group, e);
}

const char* const kTabTitles[4] = {"伐木", "采矿", "农夫", "捕鱼"};
constexpr int32_t kRowsShown = 12;
constexpr TColor565 kWhite = 0xFFFF, kYellow = 0xFFE0, kNoteColour = 2113, kSettingsHoverBack = 0x001F,
                    kRowHoverText = 0xF800, kRowHoverBack = 0x07E0;
constexpr int32_t kKeepAllTab = 5;  // page 7's "全留", after the four tabs
constexpr uint8_t kResourcePlaceList = 120;
constexpr uint8_t kChildSettingsAllFlag = 1;

// Areas of pages 7 and 8 (window-relative, right and bottom inside).
struct TSettingsArea {
  int32_t Left, Top, Right, Bottom;
  bool Holds(int32_t X, int32_t Y) const { return X >= Left && X <= Right && Y >= Top && Y <= Bottom; }
};
constexpr TSettingsArea kPlaceLink{46, 75, 174, 91};     // page 7 "[设定资源归放处]"
constexpr TSettingsArea kPickAllLink{180, 44, 244, 64};  // page 8 "全部保留"
constexpr TSettingsArea kByNameLink{180, 100, 276, 116};  // page 8 "输入物品名称"

// The tab (1 to 5 on page 7, 1 to 4 on page 9) under a window point; 0 none.
int32_t SettingsTabAt(int32_t Page, int32_t X, int32_t Y) {
  // Page 8 has its heading and a link at this height instead of tabs.
  if (Page == 8 || Y < kTabTop || Y > kTabBottom) return 0;
  const int32_t step = Page == 7 ? 45 : 55, tabs = Page == 7 ? kKeepAllTab : 4;
  for (int32_t tab = 1; tab <= tabs; ++tab) {
    // On page 7 the second tab covers 95 to 127 and the fifth starts at 230; on page 9 the second
    // covers 105 to 137. The space between two tabs hits nothing. The painting code uses the same
    // 50 and steps, so both have to change together.
    const int32_t left = 50 + step * (tab - 1);
    if (X >= left && X <= left + kTabWidth) return tab;
  }
  return 0;
}

// The visible row (0-based) under a window point; -1 none.
int32_t SettingsRowAt(int32_t X, int32_t Y) {
  // The test against kRowTop must come before the division, which rounds towards zero: y = 139
  // would give -1 / 20 = 0 and count as the first row.
  if (X < kRowLeft || X > kRowRight || Y < kRowTop) return -1;
  const int32_t row = (Y - kRowTop) / kRowStep;
  // A row answers for 17 of its 20 pixels: y = 156 is still row 0, while 157 to 159 lie in the gap
  // before row 1.
  if (row >= kRowsShown || (Y - kRowTop) % kRowStep > kRowHeight) return -1;
  return row;
}

// The flag goes out first and tells that a list follows, then the list itself. The parameter type
// accepts only arrays of exactly ten codes.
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
    FScrollBar = new TDorv_ScrollBar(this);
    FScrollBar->SetBounds(287, 120, 25, 265);
    FScrollBar->SetRowHeight(kRowStep);
    FScrollBar->FPageRows = kRowsShown;
    // The fill comes after the scroll bar is made, because it sets the bar's row count and skips
    // that while there is no bar.
    if (PageMode == 8) FillPickupList();
    else FillResourceTab();
  }
  if (PageMode == 1 || PageMode == 2) BuildInfoPage();
}

TDorv_ChildMenu::~TDorv_ChildMenu() = default;

void TDorv_ChildMenu::FillResourceTab() {
  if (FPageMode != 7 && FPageMode != 9) return;
  // The lists and their marks are made once; a tab change only changes the
  // rows shown, so marks set on another tab survive it.
  if (FTabs[0].Codes.empty()) {
    BuildResourceTabs(FPageMode, FTabs);
    if (FPageMode == 7) {
      // Page 7 starts from the codes last confirmed, held by ChildManager; page 9 starts from the
      // flags in GameSet, where a nonzero value counts as marked.
      if (ChildManager) FMarkCount = MarkKeptCodes(FTabs, ChildManager->FKeepCodes);
    } else {
      for (int32_t t = 0; t < 4; ++t)
        for (size_t e = 0; e < FTabs[t].Codes.size(); ++e)
          if (const uint8_t* flag = OwnResourceFlag(t, FTabs[t], e)) FTabs[t].Marks[e] = *flag ? 1 : 0;
      FMarkCount = CountMarks(FTabs, 4);
    }
  }
  if (FScrollBar) {
    FScrollBar->ScrollToTop();
    // Only the shown codes get rows. The extra ones stay in the list with their marks and are
    // saved with them, but can't be scrolled to.
    FScrollBar->SetItemCount(ShownList().Shown);
  }
}

void TDorv_ChildMenu::FillPickupList() {
  if (FPageMode != 8) return;
  // Without a ChildManager, ten zero codes are passed as the stored choice.
  const uint16_t none[10] = {};
  FMarkCount = BuildPickupList(FPickup, ChildManager ? ChildManager->FPickupCodes : none);
  if (FScrollBar) {
    FScrollBar->ScrollToTop();
    FScrollBar->SetItemCount(FPickup.Shown);
  }
}

// Looks from 128 up are female and numbered from 1, the others male and numbered from 0: 130 gives
// "hgd103", 5 gives "hbd105".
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
  if (MenuHandler) {
    MenuHandler->ShowForm(this);
    MenuHandler->FocusControl(this);
    MenuHandler->SetModal(true, this);
  }
  if (FPageMode == 1 || FPageMode == 2) FillInfoPage();
}

// Returns false and leaves the open window alone if there is one. MenuHandler gets a plain pointer
// while ChildMenu keeps ownership, so the window has to leave through Close, which settles both.
bool OpenChildMenuPage(int32_t Page) {
  if (ChildMenu) return false;
  ChildMenu = std::make_unique<TDorv_ChildMenu>(Page);
  if (MenuHandler) MenuHandler->AddForm(ChildMenu.get());
  ChildMenu->Open();
  return true;
}

// Tabs count from 1, and FTabs is indexed with FTab - 1. The fifth caption of page 7 is a command
// and is refused here.
void TDorv_ChildMenu::SelectTab(int32_t Tab) {
  if (Tab < 1 || Tab > 4 || Tab == FTab) return;
  FTab = Tab;
  FillResourceTab();
}

void TDorv_ChildMenu::PressRow(int32_t Row) {
  if (FPageMode < 7 || FPageMode > 9) return;
  // Pages 7 and 8 are limited because their request has room for ten codes. Page 9 stores each
  // mark in a flag of its own and passes 0.
  const int32_t limit = FPageMode == 9 ? 0 : MarkLimit;
  const int32_t top = FScrollBar ? FScrollBar->FTopIndex : 0;
  // Row is the position on screen: with the list scrolled to 20, row 3 is entry 23.
  if (!ToggleMark(ShownList(), top + Row, FMarkCount, limit)) {
    if (NoteForm) NoteForm->AddNotice(GB("最多只能设定10项"), 0);
    return;
  }
  // On page 7 the marks of all four tabs count together, so six on one tab leave room for four on
  // the others.
  FMarkCount = FPageMode == 8 ? CountMarks(&FPickup, 1) : CountMarks(FTabs, 4);
}

void TDorv_ChildMenu::KeepConfirm() {
  uint16_t codes[10];
  FirstMarkedCodes(FTabs, 4, codes);
  SendMarkedCodes(kKeepAllRequest, kKeepListRequest, codes);
  // The copy is made without waiting for an answer from the server; page 7 reads it the next time
  // it opens.
  if (ChildManager) std::copy(std::begin(codes), std::end(codes), ChildManager->FKeepCodes);
  Close();
}

void TDorv_ChildMenu::PickupConfirm() {
  uint16_t codes[10];
  FirstMarkedCodes(&FPickup, 1, codes);
  SendMarkedCodes(kPickupAllRequest, kPickupListRequest, codes);
  // FillPickupList marks its rows from this copy when page 8 is opened again.
  if (ChildManager) std::copy(std::begin(codes), std::end(codes), ChildManager->FPickupCodes);
  Close();
}

// Consent sends the single flag for "everything" and leaves FKeepCodes as it was, so the earlier
// choice is marked again next time. A refusal makes this window modal again with its marks
// untouched.
void TDorv_ChildMenu::KeepAllAnswer(bool OK) {
  if (!OK) {
    if (MenuHandler) MenuHandler->SetModal(true, this);
    return;
  }
  if (MsgSender) MsgSender->SendChildCommand(kKeepAllRequest, std::string(1, char(kChildSettingsAllFlag)));
  Close();
}

void TDorv_ChildMenu::PickupAllAnswer(bool OK) {
  if (!OK) {
    if (MenuHandler) MenuHandler->SetModal(true, this);
    return;
  }
  if (MsgSender) MsgSender->SendChildCommand(kPickupAllRequest, std::string(1, char(kChildSettingsAllFlag)));
  Close();
}

// Also runs when the input was cancelled, since the window must become modal again in either case.
// A name that isn't found leaves the list as it is.
void TDorv_ChildMenu::AddPickupByName(bool OK, const std::string& Text) {
  if (OK && FPageMode == 8) {
    // The lookup answers a table row; the list holds item codes.
    const int row = FindFirstItemRowByName(Text);
    const uint16_t code = row >= 0 ? ItemTable[row].Code : 0;
    if (code != 0) {
      // Codes and Marks share one index, so both grow at the same place. The new entry starts
      // unmarked, which keeps FMarkCount right, and the jump to the top brings it into view.
      FPickup.Codes.insert(FPickup.Codes.begin(), code);
      FPickup.Marks.insert(FPickup.Marks.begin(), 0);
      FPickup.Shown = int32_t(FPickup.Codes.size());
      if (FScrollBar) {
        FScrollBar->ScrollToTop();
        FScrollBar->SetItemCount(FPickup.Shown);
      }
    }
  }
  if (MenuHandler) MenuHandler->SetModal(true, this);
}

// Stores all four tabs, not just the one in view, and the extra codes too. Nothing is sent to the
// server from here.
void TDorv_ChildMenu::OwnKeepConfirm() {
  for (int32_t t = 0; t < 4; ++t)
    for (size_t e = 0; e < FTabs[t].Codes.size(); ++e)
      if (uint8_t* flag = OwnResourceFlag(t, FTabs[t], e)) *flag = FTabs[t].Marks[e];
  // Has to follow the loop; before it, the rebuild would run while the old flags still stand.
  if (GameSet) GameSet->BuildUsableResourceList();
  if (NoteForm) NoteForm->AddNotice(GB("设定技能要保留的资源 完成"), 0);
  Close();
}

// Clears only the current tab and therefore counts again: with 3 marks here and 2 on another tab,
// 2 remain. Nothing is stored until OK.
void TDorv_ChildMenu::KeepClearTab() {
  std::fill(FTabs[FTab - 1].Marks.begin(), FTabs[FTab - 1].Marks.end(), uint8_t(0));
  FMarkCount = CountMarks(FTabs, 4);
}

void TDorv_ChildMenu::PickupClear() {
  std::fill(FPickup.Marks.begin(), FPickup.Marks.end(), uint8_t(0));
  // Page 8 has a single list, so no recount is needed.
  FMarkCount = 0;
}

// The window may be gone when this returns, so callers do it last and touch no member afterwards.
void TDorv_ChildMenu::Close() {
  if (MenuHandler) MenuHandler->SetModal(false, this);
  SetVisible(false);
  if (ChildMenu.get() == this) {
    if (MenuHandler)
      MenuHandler->DisposeForm(ChildMenu.release());
    else
      ChildMenu.reset();
  } else if (MenuHandler) {
    // A window that ChildMenu doesn't hold is only taken off the handler; its owner still has to
    // destroy it.
    MenuHandler->RemoveForm(this);
  }
}

void TDorv_ChildMenu::MouseDown(uint8_t, int32_t X, int32_t Y) {
  if (FPageMode < 7 || FPageMode > 9) return;
  const TPoint o = GetClientOrigin();
  // The areas, tabs and rows are all measured from the window's corner, so the origin comes off
  // first.
  const int32_t x = X - o.X, y = Y - o.Y;
  if (FPageMode == 7 && kPlaceLink.Holds(x, y)) {
    OpenServerListPopup(255, kResourcePlaceList, std::string());
    return;
  }
  if (FPageMode == 8 && kPickAllLink.Holds(x, y)) {
    if (OKCancelForm)
      OKCancelForm->ShowConfirm(0, GB("是否设定小孩在战斗中，捡取所有掉落的物品"),
                                [this](bool OK, int32_t) { PickupAllAnswer(OK); }, TDialogOwner(*this));
    return;
  }
  if (FPageMode == 8 && kByNameLink.Holds(x, y)) {
    if (TextInputForm)
      TextInputForm->ShowTextInput(GB("请输入物品名称"),
                                   [this](bool OK, const std::string& Text) { AddPickupByName(OK, Text); },
                                   TDialogOwner(*this));
    return;
  }
  if (const int32_t tab = SettingsTabAt(FPageMode, x, y)) {
    // Only page 7 can yield the fifth tab. It asks for confirmation instead of showing a list.
    if (tab != kKeepAllTab) return SelectTab(tab);
    if (OKCancelForm)
      OKCancelForm->ShowConfirm(0, GB("确定小孩做技能时，开采系所获得的资源全部保留"),
                                [this](bool OK, int32_t) { KeepAllAnswer(OK); }, TDialogOwner(*this));
    return;
  }
  const int32_t row = SettingsRowAt(x, y);
  if (row >= 0) PressRow(row);
}

void TDorv_ChildMenu::Paint() {
  if (FPageMode >= 3 && FPageMode <= 6) return PaintBagPage();
  if (FPageMode >= 7 && FPageMode <= 9) PaintSettingsPage();
  else if (FPageMode == 1 || FPageMode == 2) PaintInfoPage();
}

void TDorv_ChildMenu::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  // The hover is settled before the rows are painted, because PaintSettingsRows reads it to pick
  // the highlights. Child controls come last and so lie on top.
  if (MouseInside(Handler)) Handler.FHovered = this;
  if (FPageMode >= 7 && FPageMode <= 9) PaintSettingsRows(Handler);
  PaintChildren(Handler);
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
  // The title bar is put together from two parts of one picture: the first is 233 wide, so the
  // second starts at 30 + 233 = 263.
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
      // 230 is 50 + 45 * 4, the place where SettingsTabAt expects the fifth tab.
      text(230, 44, kWhite, GB("全留"));
      text(46, 75, kWhite, GB("[设定资源归放处]"));
      text(46, 95, kNoteColour, GB("(设定做技能时获得资源的筛选)"));
      text(46, 115, kNoteColour, GB("共已设定   项(最多10项)"));
      char count[8];
      // The number is drawn into the gap left in the line above, padded to two places so that 3
      // and 10 end at the same spot.
      std::snprintf(count, sizeof count, "%2d", FMarkCount);
      text(110, 115, kNoteColour, count);
    } else {
      text(46, 75, kNoteColour, GB("(设定做技能时获得资源的筛选)"));
      text(46, 95, kWhite, GB("(黑方块->保留,白方块->舍弃)"));
    }
  }
}

void TDorv_ChildMenu::PaintSettingsRows(Twb_MenuHandler& Handler) {
  const TPoint o = GetClientOrigin();
  const bool hovered = Handler.FHovered.Control() == this;
  const int32_t mx = Handler.FMouseX - o.X, my = Handler.FMouseY - o.Y;
  const auto back = [&](int32_t X, int32_t Y, const std::string& Text) {
    DrawControlText(0, o.X + X, o.Y + Y, 0, kWhite, kSettingsHoverBack, 300, 16, Text, false);
  };
  // Highlighting repaints a caption over the plain one at the same position, so positions and
  // texts here must match PaintSettingsPage.
  if (FPageMode != 8) {
    // The current tab and the hovered one stand on the blue back.
    const int32_t step = FPageMode == 7 ? 45 : 55;
    const int32_t over = hovered ? SettingsTabAt(FPageMode, mx, my) : 0;
    for (int32_t t = 1; t <= 4; ++t)
      if (t == FTab || t == over) back(50 + step * (t - 1), 44, GB(kTabTitles[t - 1]));
    if (over == kKeepAllTab) back(230, 44, GB("全留"));
    if (FPageMode == 7 && hovered && kPlaceLink.Holds(mx, my)) back(46, 75, GB("[设定资源归放处]"));
  } else if (hovered) {
    if (kPickAllLink.Holds(mx, my)) back(180, 44, GB("全部保留"));
    if (kByNameLink.Holds(mx, my)) back(180, 100, GB("输入物品名称"));
  }
  const TChildMarkList& list = ShownList();
  const int32_t box = MenuPictureNumber("Skl007");
  const int32_t top = FScrollBar ? FScrollBar->FTopIndex : 0;
  const int32_t overRow = hovered ? SettingsRowAt(mx, my) : -1;
  for (int32_t r = 0; r < kRowsShown; ++r) {
    const int32_t e = top + r;
    // Stops at the end of the shown codes: with 15 of them and the list scrolled to 10, five rows
    // are painted.
    if (e < 0 || e >= list.Shown || size_t(e) >= list.Codes.size()) break;
    // A typed name was found by exact match, so the item's name is the text.
    const std::string name = ItemName(list.Codes[size_t(e)]);
    if (r == overRow)
      DrawControlText(0, o.X + 70, o.Y + kRowTop + kRowStep * r, 0, kRowHoverText, kRowHoverBack, 300, 16, name,
                      false);
    else
      DrawControlText(0, o.X + 70, o.Y + kRowTop + kRowStep * r, 0, kYellow, 0, 300, 16, name, true);
    // The picture holds two boxes side by side. The unmarked one is drawn for each row, and the
    // marked one goes over it.
    DrawMenuPictureRect(box, o.X + 40, o.Y + 142 + kRowStep * r, TRect{11, 0, 23, 12}, true);
    if (list.Marks[size_t(e)])
      DrawMenuPictureRect(box, o.X + 40, o.Y + 142 + kRowStep * r, TRect{0, 0, 11, 12}, true);
  }
}
