// The house's list windows: the permit list of who may use the house or a
// piece of its furniture, and the game choice board of the 30 mini-games.
#include <algorithm>
#include <string>

#include "housing/home_handle.h"
#include "housing/house_windows.h"
#include "platform/gb_text.h"
#include "platform/rect.h"
#include "scene/effect_services.h"
#include "scene/wb_scene.h"
#include "text/ChineseCharactersConvert.h"
#include "ui/form_slot.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"

// Runs two scrolling list windows on a shared base that draws the frame and keeps the arrows, the
// thumb and the top row in step. The row count is handed to ShowRows when a list opens, so the
// names or titles must be in place by then; painting starts from TopRow. A pressed title becomes a
// one-based choice, is translated into a game kind and starts that game before the board closes,
// while the permit list only displays. Closing clears the texts and gives up the window.
std::unique_ptr<Tpelk_Game_BoardForm> Pelk_Game_BoardForm;
std::unique_ptr<Tpelk_PermitFriListForm> PelkPermitFriListForm;

namespace {

constexpr int32_t ThumbTop = 78;

Twb_Button* ListButton(Twb_GrBasic* Parent, const std::string& Picture, int32_t Left, int32_t Top, int32_t Width,
                       int32_t Height) {
  auto* button = new Twb_Button(Parent);
  button->FPicture = MenuPictureNumber(Picture);
  button->SetBounds(Left, Top, Width, Height);
  return button;
}

void ListText(int32_t FontSize, int32_t X, int32_t Y, TColor565 Colour, int32_t Width, int32_t LineHeight,
              const std::string& Gb) {
  DrawControlText(FontSize, X, Y, 0, Colour, 0, Width, LineHeight, Gb, true);
}

}  // namespace

// --- The list family -------------------------------------------------------------

Tpelk_HouseListForm::Tpelk_HouseListForm(int32_t Left, int32_t Top, int32_t Width, int32_t Height,
                                         const char* Picture, int32_t DownTop, int32_t ThumbBottom)
    : Twb_PromptForm(Left, Top, Width, Height, Picture, true) {
  LoadFrameStyle2();
  FUpButton = ListButton(this, "scr007", 230, 60, 12, 12);
  FUpButton->OnMouseDown = [this] { RowUp(); };
  FDownButton = ListButton(this, "scr008", 230, DownTop, 12, 12);
  FDownButton->OnMouseDown = [this] { RowDown(); };
  FThumb = new Twb_ScrollButton(this);
  FThumb->FPicture = MenuPictureNumber("scr005");
  FThumb->FOrientation = 1;
  FThumb->SetBounds(231, ThumbTop, 10, 10);
  FThumb->SetMinPos(ThumbTop);
  FThumb->SetMaxPos(ThumbBottom);
  // During a drag the top row follows the thumb. On release the reverse happens: the thumb moves
  // to the exact place of the row reached.
  FThumb->OnChange = [this] { ThumbMoved(); };
  FThumb->OnRelease = [this] { SyncThumb(); };
}

void Tpelk_HouseListForm::ShowRows(int32_t Rows) {
  RowCount = Rows;
  // A list shorter than a page, opened with TopRow 0, shows just its own rows. Scrolling does not
  // recompute this value.
  VisibleRows = RowCount < TopRow + ShownRows ? RowCount : ShownRows;
  SetVisible(true);
  if (!MenuHandler) return;
  MenuHandler->FocusControl(this);
  MenuHandler->SetModal(true, this);
}

void Tpelk_HouseListForm::RowUp() {
  if (TopRow >= 1) --TopRow;
  SyncThumb();
}

void Tpelk_HouseListForm::RowDown() {
  // Stopping here keeps the last page full, so VisibleRows stays right. A list of ShownRows or
  // fewer has a limit of zero or below and does not scroll.
  if (TopRow < RowCount - ShownRows) ++TopRow;
  SyncThumb();
}

void Tpelk_HouseListForm::ThumbMoved() {
  const int32_t top = FThumb->TopRowAtThumb(RowCount, ShownRows);
  // A negative answer gives no usable row, so TopRow is kept.
  if (top >= 0) TopRow = top;
}

void Tpelk_HouseListForm::SyncThumb() { FThumb->PlaceForTopRow(TopRow, RowCount, ShownRows); }

void Tpelk_HouseListForm::PaintFrame() const {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  const int32_t track = MenuPictureNumber("scr004");
  // The track is joined from two pieces of one picture: its pixel rows 0 to 40 at 85, then 100 to
  // 296 at 125, directly below. Leaving out the 60 between makes it 236 high.
  DrawMenuPictureRect(track, FLeft + 239, FTop + 85, TRect{0, 0, 10, 40}, true);
  DrawMenuPictureRect(track, FLeft + 239, FTop + 125, TRect{0, 100, 10, 296}, true);
}

// --- The permit list --------------------------------------------------------------

Tpelk_PermitFriListForm::Tpelk_PermitFriListForm()
    : Tpelk_HouseListForm(290, 85, 260, 350, "add010", 350 - 32, 350 - 50) {
  FCloseButton = ListButton(this, "cls002", 223, 5, 16, 16);
  FCloseButton->OnMouseDown = [this] { CloseList(); };
}

// FNames must be filled before this call, as the rows are counted here.
void Tpelk_PermitFriListForm::ShowList() { ShowRows(int32_t(FNames.size())); }

void Tpelk_PermitFriListForm::CloseList() {
  FNames.clear();
  DisposeFormSlot(PelkPermitFriListForm, this);
}

void Tpelk_PermitFriListForm::Paint() {
  PaintFrame();
  const int32_t x = FLeft, y = FTop;
  ListText(2, x + 76, y + 15, 0x07FF, 224, 20, GB("授权名单"));
  // Both sentences take 22 bytes in GB, ten characters and two tildes, so the width computed from
  // this one fits either.
  const std::string unset = GB("~你尚未授权给你的组织~");
  ListText(0, x + 40, y + 50, 0xFFE0, 12 * int32_t(unset.size()),
           12, OrgAuthorised ? GB("~你已经授权给你的组织~") : unset);
  ListText(0, x + 18, y + 72, 0x07FF, 168, 12, GB("授 权 人 姓 名"));
  for (int32_t i = 0; i < VisibleRows; ++i) {
    const size_t row = size_t(TopRow + i);
    // VisibleRows was set when the list opened, so the index is checked again in case FNames has
    // shrunk since.
    if (row < FNames.size()) ListText(0, x + 18, y + 92 + 21 * i, 0xFFFF, 128, 20, FNames[row]);
  }
}

// --- The game board ----------------------------------------------------------------

Tpelk_Game_BoardForm::Tpelk_Game_BoardForm() : Tpelk_HouseListForm(100, 50, 300, 400, "ash004", 318, 300) {
  FCancelButton = ListButton(this, IsSimplifiedChinese(false) ? "flw003s" : "flw003", 220, 350, 48, 20);
  FCancelButton->OnMouseDown = [this] { CloseBoard(); };
}

std::string Tpelk_Game_BoardForm::Title(int32_t Row) {
  // Rows 8, 9 and 20 name games after a creature, a place and an object of
  // the game world; those three names are stand-ins (filler), their kind
  // numbers and forms are the game's.
  static const char* const kTitles[TitleCount] = {
      " 1. 喝酒",     " 2. 点穴",   " 3. 闪身",     " 4. 下楼梯",     " 5. 抓麻雀",   " 6. 切纸",
      " 7. 抓毒物",   " 8. 捉山精", " 9. 闯山谷",   "11. 气功打鱼",   "12. 采水果",   "13. 捉蜜蜂",
      "14. 接人",     "15. 游标逃跑", "16. 医病人", "18. 打穴",       "19. 电流急急棒", "20. 对战方块",
      "21. 戒虫蛮",   "22. 踢石球", "23. 找小泥偶", "24. 拼图",       "25. 抓麻雀2代", "26. 切纸2代",
      "27. 刺苍蝇",   "28. 比快刀", "29. 比内力",   "30. 杀刺客",     "31. 过河",     "32. 找错误"};
  // The printed numbers skip 10 and 17, so row 9 already prints 11. KindOfChoice skips the same
  // two, and both must change together.
  return Row >= 0 && Row < TitleCount ? GB(kTitles[Row]) : std::string();
}

// Turns a one-based row into the number printed in its title: 9 stays 9, 10 becomes 11, 15 becomes
// 16, 16 becomes 18 and 30 becomes 32.
int32_t Tpelk_Game_BoardForm::KindOfChoice(int32_t Choice) {
  if (Choice >= 10 && Choice <= 15) return Choice + 1;
  if (Choice >= 16 && Choice <= 30) return Choice + 2;
  return Choice;
}

void Tpelk_Game_BoardForm::ShowBoard() {
  for (int32_t i = 0; i < TitleCount; ++i) Titles.push_back(Title(i));
  ShowRows(int32_t(Titles.size()));
}

void Tpelk_Game_BoardForm::CloseBoard() {
  Titles.clear();
  DisposeFormSlot(Pelk_Game_BoardForm, this);
}

void OpenGameBoard() {
  MadeAndRegistered(Pelk_Game_BoardForm).ShowBoard();
  CreateWhenMissing(HomeHandle).FBoardGame = 1;
}

// Gives the one-based row under a point, 0 for none: with TopRow 3, the third visible row is
// choice 6. Rows are 16 pixels high in steps of 20, so the gaps between them pick nothing.
int32_t Tpelk_Game_BoardForm::ChoiceAt(int32_t X, int32_t Y) const {
  for (int32_t i = 0; i < VisibleRows; ++i) {
    const size_t row = size_t(TopRow + i);
    if (row >= Titles.size()) break;
    // A row is as wide as its own title.
    const int32_t w = 12 * int32_t(Titles[row].size());
    if (TRect{FLeft + 30, FTop + 88 + 20 * i, FLeft + w, FTop + 104 + 20 * i}.Contains(X, Y)) return TopRow + i + 1;
  }
  return 0;
}

void Tpelk_Game_BoardForm::Paint() {
  PaintFrame();
  const int32_t x = FLeft, y = FTop;
  ListText(0, x + 50, y + 30, 31, 312, 12, GB("请 点 选 想 要 玩 的 游 戏"));
  // Without a handler the pointer counts as -1, -1, which hits no row of the window at 100, 50.
  const int32_t mouseX = MenuHandler ? MenuHandler->FMouseX : -1, mouseY = MenuHandler ? MenuHandler->FMouseY : -1;
  // The same test decides a press, so the red title is the one a press would start.
  const int32_t hovered = ChoiceAt(mouseX, mouseY);
  for (int32_t i = 0; i < VisibleRows; ++i) {
    const size_t row = size_t(TopRow + i);
    if (row >= Titles.size()) break;
    const std::string& t = Titles[row];
    ListText(0, x + 30, y + 88 + 20 * i, hovered == TopRow + i + 1 ? 0xF800 : 31, 12 * int32_t(t.size()), 16, t);
  }
}

void Tpelk_Game_BoardForm::MouseDown(uint8_t, int32_t X, int32_t Y) {
  // Read before CloseBoard, which clears the titles ChoiceAt measures. A press beside the titles
  // leaves the board open; without a SceneCtrl the board closes and no game starts.
  const int32_t choice = ChoiceAt(X, Y);
  if (choice == 0) return;
  if (SceneCtrl) SceneCtrl->StartMiniGame(KindOfChoice(choice));
  CloseBoard();
}
