// The sacred beast's window, the feeding form, the depot of the defence
// devices and the feeding reward.
#include "travel/seazone_beast.h"

#include <algorithm>
#include <limits>
#include <string>

#include "chat/notice.h"
#include "engine/groleuse.h"
#include "frame/wb_commandform.h"
#include "net/wb_msgsender.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "platform/record_bytes.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "text/ChineseCharactersConvert.h"
#include "travel/seazone.h"
#include "ui/dorv_grid.h"
#include "ui/form_slot.h"
#include "ui/picture_button.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"

// Four windows around the beast share one pattern: a message or a press fills fields, painting
// draws from them, and Close gives up the window's global slot. Pressing the feed button in the
// beast window opens the feeding form, whose chosen item and entered amount go out as sea-zone
// command 5. The reward form sends its checked sum as command 7. The depot form adds the
// facilities counted from the kept list to the counts of the depot message, so the placed count
// must be taken before that message is read.
std::unique_ptr<TLMT_FeedStBeast> FeedStBeast;
std::unique_ptr<TLMT_FeedStBeastForm> FeedStBeastForm;
std::unique_ptr<TLMT_InquireDepotForm> InquireDepotForm;
std::unique_ptr<TLMT_RewardFeedForm> RewardFeedForm;

namespace {

constexpr TColor565 BeastRed = 0xF800, BeastFeedText = 0xFE04, BeastScale = 21, DepotWhite = 0xFFFF;

// At is a position on the back surface and is used without the window's origin, unlike the points
// of TBeastLayout. Moving the window for a level therefore means moving At as well.
struct TBeastLevel {
  int32_t NextExp;
  int32_t Sprite;
  TPoint At;
};
// Indexed by level, 0 to 5. The last NextExp fills its place in FNextExp but is not drawn, because
// level 5 has neither scale nor bar.
constexpr TBeastLevel BeastLevels[TLMT_FeedStBeast::Levels] = {
    {500, 44091, {330, 265}},    {1500, 44086, {316, 245}},   {7500, 44082, {330, 242}},
    {75000, 44088, {316, 233}},  {375000, 44079, {330, 230}}, {375000, 44090, {370, 280}},
};

// Where the texts and the bar of a level stand (window coordinates); the
// feed button, scale and bar are absent at level 5.
struct TBeastLayout {
  TPoint Title, Name, Level, Button, ButtonText, Scale, Frame, Fill;
  TRect Hint;
  int32_t HintDown;
};
// The split at levels 3 and 4 must match ApplyLayout, which picks the window's size and picture,
// and MouseDown, which tests the button. Levels 4 and 5 share the larger window but place their
// texts differently.
const TBeastLayout& LayoutOf(uint8_t Level) {
  static const TBeastLayout low = {{310, 80},  {310, 110}, {310, 140}, {335, 215}, {345, 217},
                                   {204, 246}, {204, 260}, {210, 266}, {210, 266, 440, 292}, 5};
  static const TBeastLayout four = {{370, 80},  {370, 110}, {370, 140}, {405, 253}, {415, 255},
                                    {264, 316}, {264, 330}, {270, 336}, {270, 326, 500, 352}, 15};
  static const TBeastLayout five = {{390, 130}, {390, 160}, {390, 190}, {}, {}, {}, {}, {}, {}, 0};
  return Level <= 3 ? low : Level == 4 ? four : five;
}

void LargeText(int32_t X, int32_t Y, TColor565 Colour, const std::string& Text, int32_t Style = 0,
               int32_t Wrap = 200) {
  DrawControlText(2, X, Y, Style, Colour, 0, Wrap, 12, Text, true);
}

// The button is returned without an action, so each caller hangs its own on it.
Twb_Button* CloseButtonOf(Twb_Form* Window, int32_t Left, int32_t Top, int32_t Size, const char* Picture) {
  auto* button = new Twb_CloseButton(Window);
  button->SetBounds(Left, Top, Size, Size);
  button->FPicture = MenuPictureNumber(Picture);
  button->FVisible = 1;
  button->FEnabled = 1;
  return button;
}

// Without a menu handler the window is only made visible and takes neither focus nor the modal
// place.
void ShowModalForm(Twb_Form* Window) {
  Window->SetVisible(true);
  if (!MenuHandler) return;
  MenuHandler->FocusControl(Window);
  MenuHandler->SetModal(true, Window);
}

// The text padded with blanks to Width bytes.
std::string Padded(std::string Text, size_t Width) {
  // A longer text is not cut, so it would push the columns after it to the right. Width counts GB
  // bytes, two to a Chinese character.
  if (Text.size() < Width) Text.resize(Width, ' ');
  return Text;
}

}  // namespace

// --- Beast window ---------------------------------------------------------------------

TLMT_FeedStBeast::TLMT_FeedStBeast() {
  // Made before ApplyLayout, which moves this button and changes its picture through FCloseButton.
  FCloseButton = CloseButtonOf(this, 456, 9, 23, "seaf08");
  FCloseButton->OnMouseDown = [this] { Close(); };
  for (int32_t l = 0; l < Levels; ++l) FNextExp[size_t(l)] = BeastLevels[l].NextExp;
  // Unseen until the beast's state lays it out for its level.
  FEnabled = 1;
  ApplyLayout();
  FBarWidth = BarWidth(FLevel, FExp);
}

// A full bar is 230 pixels, and both divisions round down. At level 0, where 500 is needed, an
// experience of 333 gives 66 percent and 151 pixels. Results below 0 or above 255 give an empty
// bar: 560 of 500 is 112 percent, or 257 pixels, and so 0.
int32_t TLMT_FeedStBeast::BarWidth(uint8_t Level, int32_t Exp) {
  // The top level has nothing to grow towards, and the test also keeps Level inside the table.
  if (Level >= Levels - 1) return 0;
  // Widened, so that a large experience gives an empty bar, not a wrong one.
  const int64_t percent = int64_t(Exp) * 100 / BeastLevels[Level].NextExp;
  const int64_t width = percent * 230 / 100;
  if (width > 255 || width < 0 || percent > std::numeric_limits<int32_t>::max()) return 0;
  return int32_t(width);
}

void TLMT_FeedStBeast::SetState(const std::string& Body) {
  RecordReader r(Body);
  const uint8_t level = r.U8();
  const int32_t exp = r.I32();
  const int32_t value = r.I32();
  // Thrown before anything is stored, so the window keeps its former state. LayoutOf, BeastLevels
  // and FNextExp are used with FLevel unchecked and rely on this test.
  if (level >= Levels) throw ERangeError("beast level " + std::to_string(level));
  FLevel = level;
  FExp = exp;
  // The stage keeps its own copy of the level, and the third number is kept there alone, so both
  // outlast this window.
  if (StageCtrl) {
    StageCtrl->FSeaBeastLevel = level;
    StageCtrl->FSeaBeastValue = value;
  }
  ApplyLayout();
  FBarWidth = BarWidth(FLevel, FExp);
}

// The window's bounds are on the screen and the close button's are inside the window. The button
// rectangles in MouseDown are fixed screen positions and do not follow a change made here.
void TLMT_FeedStBeast::ApplyLayout() {
  if (FLevel <= 3) {
    SetBounds(185, 105, 489, 331);
    FPicture = MenuPictureNumber("seaf09");
    FCloseButton->SetBounds(456, 9, 23, 23);
    FCloseButton->FPicture = MenuPictureNumber("seaf08");
  } else {
    SetBounds(180, 70, 522, 397);
    FPicture = MenuPictureNumber("market01");
    FCloseButton->SetBounds(490, 16, 16, 16);
    FCloseButton->FPicture = MenuPictureNumber("cls002");
  }
}

void TLMT_FeedStBeast::Show() { ShowModalForm(this); }

// The callers in this file make Close their last act on the window, and new code should do the
// same, since the slot gives the object up.
void TLMT_FeedStBeast::Close() { DisposeFormSlot(FeedStBeast, this); }

void TLMT_FeedStBeast::Paint() { DrawMenuPicture(FPicture, FLeft, FTop, true); }

// Draws from back to front: picture, texts, bar, beast, then the experience under the mouse. The
// window enters itself as hovered before its children are painted, so it does not overwrite a
// choice made while they are painted.
void TLMT_FeedStBeast::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  const TBeastLayout& at = LayoutOf(FLevel);
  LargeText(FLeft + at.Title.X, FTop + at.Title.Y, BeastRed, GB("海上总坛"));
  LargeText(FLeft + at.Name.X, FTop + at.Name.Y, BeastRed, GB("蛟龙圣兽"));
  LargeText(FLeft + at.Level.X, FTop + at.Level.Y, BeastRed, GB("等级：") + std::to_string(FLevel) + GB("级"));
  if (FLevel < Levels - 1) {
    // Cuts the second 86 by 30 piece out of the button picture; MouseDown tests an area of the
    // same size.
    DrawMenuPictureRect(MenuPictureNumber("lote01"), FLeft + at.Button.X, FTop + at.Button.Y, TRect{86, 0, 172, 30},
                        true);
    LargeText(FLeft + at.ButtonText.X, FTop + at.ButtonText.Y, BeastFeedText, GB("喂 养"), 1, 150);
    char scale[48];
    // Sets the 0 at the left end and the needed experience flush right, 29 characters in all, so
    // the number ends at the same column whether it is 500 or 375000.
    std::snprintf(scale, sizeof scale, "%-2s%27s", "0", std::to_string(FNextExp[FLevel]).c_str());
    DrawControlText(0, FLeft + at.Scale.X, FTop + at.Scale.Y, 0, BeastScale, 0, 232, 12, scale, true);
    DrawMenuPicture(MenuPictureNumber("gstove1"), FLeft + at.Frame.X, FTop + at.Frame.Y, true);
    if (FBarWidth > 0)
      DrawMenuPictureRect(MenuPictureNumber("gstove2"), FLeft + at.Fill.X, FTop + at.Fill.Y,
                          TRect{0, 0, FBarWidth, 26}, true);
  }
  // Runs through frames 0 to 9. A paint advances one frame at most, so slow painting slows the
  // beast instead of skipping frames.
  if (TickClock - FFrameTick > 110) {
    FFrame = uint8_t(FFrame >= 9 ? 0 : FFrame + 1);
    FFrameTick = TickClock;
  }
  const TBeastLevel& beast = BeastLevels[FLevel];
  if (MainRole && BackSurface)
    MainRole->DrawSpriteToSurface(beast.At.X, beast.At.Y, nullptr, beast.Sprite, 3, 4, FFrame, *BackSurface, TRect{}, 0);
  if (FLevel < Levels - 1) {
    // The hint area is in window coordinates. At level 0 the window stands at (185, 105), so a
    // mouse at (400, 380) becomes (215, 275), inside 210..440 by 266..292, and the experience is
    // written at (500, 376).
    const int32_t mx = Handler.FMouseX - FLeft, my = Handler.FMouseY - FTop;
    if (mx >= at.Hint.Left && mx < at.Hint.Right && my >= at.Hint.Top && my < at.Hint.Bottom)
      DrawControlText(0, FLeft + at.Hint.Left + 105, FTop + at.Hint.Top + at.HintDown, 0, BeastScale, 0, 232, 12,
                      std::to_string(FExp), true);
  }
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

void TLMT_FeedStBeast::MouseDown(uint8_t, int32_t X, int32_t Y) {
  // These are screen coordinates. For levels 0 to 3 the window's 185 and 105 plus the button's 335
  // and 215 give 520 and 320. The empty rectangle of level 5 rejects every press.
  const TRect button = FLevel <= 3 ? TRect{520, 320, 606, 350} : FLevel == 4 ? TRect{585, 313, 671, 343} : TRect{};
  if (X < button.Left || X >= button.Right || Y < button.Top || Y >= button.Bottom) return;
  MadeAndRegistered(FeedStBeastForm).ShowModal();
  Close();
}

// --- Feeding form ---------------------------------------------------------------------

TLMT_FeedStBeastForm::TLMT_FeedStBeastForm() {
  SetBounds(232, 38, 335, 436);
  FPicture = MenuPictureNumber("seaf01");
  FVisible = 1;
  FEnabled = 1;
  CloseButtonOf(this, 304, 9, 23, "seaf08")->OnMouseDown = [this] { Close(); };
  PictureButton(this, 221, 338, 64, 28, "seaf12")->OnMouseDown = [this] { Close(); };
  FGrid = new TDorv_Grid(this);
  FGrid->SetBounds(64, 131, 272, 50);
  FGrid->SetupCells(1, 6, 4, 1);
  FGrid->FTag = 3;
  // Only the item code of the cell is used; ItemChosen counts the carried amount afresh from the
  // role.
  FGrid->OnCellClick = [this](uint16_t Code, uint16_t, uint8_t, uint8_t, uint16_t, const std::string&) {
    ItemChosen(Code);
  };
}

// The fixed number ranges are tried first, and the item table is asked only for the others. 59096
// is accepted at once, while 59097 depends on its row having an Attr1Kind of 8001 to 8004.
bool TLMT_FeedStBeastForm::IsFeedable(uint16_t Id) {
  if ((Id >= 59001 && Id <= 59096) || (Id >= 59301 && Id <= 59396) || (Id >= 59501 && Id <= 59530) ||
      (Id >= 61101 && Id <= 61130))
    return true;
  const int32_t effect = ItemRow(Id).Attr1Kind;
  return effect >= 8001 && effect <= 8004;
}

// The pages are emptied before the role is looked at, so without a role the grid stays empty.
// Clearing also keeps pieces from piling up, since Paint calls this each time.
void TLMT_FeedStBeastForm::RefillGrid() {
  for (auto& page : FGrid->FPages) page.clear();
  if (!OwnRole) return;
  // The clamp keeps the loop inside the bag whatever the stored top says.
  const int32_t top = std::clamp<int32_t>(OwnRole->FBagTop[3], 0, Twb_Role::BagPlaces);
  for (int32_t i = 0; i < top; ++i) {
    const TBagSlot& slot = OwnRole->FBag4[i];
    if (slot.ItemId != 0 && IsFeedable(uint16_t(slot.ItemId)))
      FGrid->AddBagItem(4, uint16_t(slot.ItemId), slot.Durability, slot.Charges, slot.State);
  }
}

// The form is hidden, not closed, because the number dialog's answer comes back to this object. It
// has to be hidden, since a visible form takes the modal place back at its next paint. A code of 0
// is ignored.
void TLMT_FeedStBeastForm::ItemChosen(uint16_t Id) {
  if (Id == 0) return;
  if (MenuHandler && MenuHandler->IsRegistered(this))
    MenuHandler->SetFormVisible(this, false);
  else
    SetVisible(false);
  FCarried = OwnRole ? OwnRole->CountItem(Id) : 0;
  FItemId = Id;
  if (!TextInputForm) return;
  // The input field is shared, so the limit of five characters lasts only for this question;
  // AmountEntered sets it back to 16.
  TextInputForm->FEditor->SetMaxLength(5);
  TextInputForm->ShowNumberInput(GB("请输入要喂养「") + ItemName(Id) + GB("」") + GB("物品的数量") + "(1.." +
                                     std::to_string(FCarried) + ")",
                                 0, [this](bool OK, int32_t Amount) { AmountEntered(OK, Amount); },
                                 TDialogOwner(*this));
}

void TLMT_FeedStBeastForm::AmountEntered(bool OK, int32_t Amount) {
  if (TextInputForm) TextInputForm->FEditor->SetMaxLength(16);
  // FCarried is the count from the moment of choosing. With 12 carried, 1 to 12 pass, while 0 and
  // 13 bring the notice and the form again.
  if (Amount <= 0 || Amount > FCarried) {
    Notice("请输入正确数量");
    ShowModal();
    return;
  }
  if (!OK) return;
  // The body is the item code and then the amount, two bytes each with the low byte first: 10 of
  // item 59001 go out as 79 E6 0A 00.
  if (MsgSender)
    MsgSender->SendSeaZoneCommand(5, Twb_MsgSender::WordToLEBytes2(FItemId) + Twb_MsgSender::WordToLEBytes2(Amount));
  Close();
}

void TLMT_FeedStBeastForm::ShowModal() { ShowModalForm(this); }

void TLMT_FeedStBeastForm::Close() { DisposeFormSlot(FeedStBeastForm, this); }

// The grid is refilled at each paint, so it follows changes of the bag while the form is open.
void TLMT_FeedStBeastForm::Paint() {
  RefillGrid();
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  DrawControlText(2, FLeft + 119, FTop + 48, 0, BeastScale, 0, 180, 18, GB("圣兽喂养"), true);
  DrawMenuPicture(MenuPictureNumber("market03"), FLeft + 64, FTop + 132, true);
}

void TLMT_FeedStBeastForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  if (MenuHandler && MenuHandler->FModalForm != this) MenuHandler->SetModal(true, this);
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

// --- Depot ------------------------------------------------------------------------------

TLMT_InquireDepotForm::TLMT_InquireDepotForm() {
  SetBounds(101, 45, 0, 0);
  FPicture = MenuPictureNumber("alf001");
  // Unseen until the depot's counts come.
  FEnabled = 1;
  CloseButtonOf(this, 559, 25, 17, "cls002")->OnMouseDown = [this] { Close(); };
  PictureButton(this, 516, 85, 17, 20, "Scr001")->OnMouseDown = [this] { FPage = 0; };
  PictureButton(this, 516, 307, 17, 20, "Scr002")->OnMouseDown = [this] { FPage = 1; };
  for (int32_t row = 0; row < SeaZoneDeviceRows; ++row) FLines[size_t(row)] = SeaZoneDeviceName(row);
  CountPlaced();
}

// The kept list is a 16-bit count followed by 9-byte records. Reading ends at the count or at the
// last complete record, whichever comes first: 29 bytes with a count of 5 give three facilities.
// The rows are zeroed first, so a repeated call does not count twice.
void TLMT_InquireDepotForm::CountPlaced() {
  for (TSeaDepotRow& row : FRows) row.FPlaced = 0;
  if (!CommandForm || CommandForm->FSeaZoneList.size() < 2) return;
  const std::string& list = CommandForm->FSeaZoneList;
  RecordReader r(list);
  const size_t count = r.U16();
  for (size_t n = 0; n < count && r.Remaining() >= SeaZoneRecordSize; ++n) {
    const int32_t row = SeaZoneDeviceRowOfKind(r.U8());
    // Skips the rest of the record for unknown kinds too, so the next kind code is read from its
    // proper place.
    r.Skip(SeaZoneRecordSize - 1);
    if (row >= 0) ++FRows[size_t(row)].FPlaced;
  }
}

// Incomplete bytes at the end and codes outside the five devices are ignored. A device the list
// does not name keeps its former depot count.
void TLMT_InquireDepotForm::SetDepot(const std::string& List) {
  for (size_t at = 0; at + SeaZoneDeviceSize <= List.size(); at += SeaZoneDeviceSize) {
    RecordReader r(List, at);
    const uint16_t code = r.U16();
    r.Skip(3);
    const uint16_t count = r.U16();
    if (code >= SeaZoneFirstDevice && code < SeaZoneFirstDevice + SeaZoneDeviceRows)
      FRows[size_t(code - SeaZoneFirstDevice)].FInDepot = count;
  }
  for (int32_t i = 0; i < SeaZoneDeviceRows; ++i) {
    TSeaDepotRow& row = FRows[size_t(i)];
    // With 3 placed and 4 in the depot the line shows 7 and 4. The sum is only as fresh as the
    // last CountPlaced, which the constructor runs.
    row.FTotal = uint16_t(row.FPlaced + row.FInDepot);
    const std::string name = SeaZoneDeviceName(i);
    // Each line is built anew from the name, so a second message gives
    // the same lines as one.
    FLines[size_t(i)] = row.FTotal == 0 ? name
                                        : Padded(name, 20) + Padded(std::to_string(row.FTotal), 14) +
                                              Padded(std::to_string(row.FInDepot), 14);
  }
}

void TLMT_InquireDepotForm::Show() { ShowModalForm(this); }

void TLMT_InquireDepotForm::Close() { DisposeFormSlot(InquireDepotForm, this); }

void TLMT_InquireDepotForm::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  DrawControlText(0, FLeft + 130, FTop + 88, 0, 0xFFE0, 0, 400, 20,
                  GB("物品名称        全部数量       剩余数量"), false);
  // FPage is 0 or 1, so the highest index is 19, the last of FLines.
  for (int32_t line = 0; line < 10; ++line)
    DrawControlText(0, FLeft + 130, FTop + 110 + 22 * line, 0, DepotWhite, 0, 320, 20,
                    FLines[size_t(FPage * 10 + line)], true);
}

void TLMT_InquireDepotForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  PaintChildren(Handler);
}

// --- Feeding reward ---------------------------------------------------------------------

TLMT_RewardFeedForm::TLMT_RewardFeedForm() {
  SetBounds(300, 200, 194, 133);
  SetBorderWidth(8);
  FPicture = MenuPictureNumber("add004");
  FVisible = 1;
  FEnabled = 1;
  FEditor = new Twb_Editor(this);
  FEditor->SetBounds(18, 45, 140, 32);
  FEditor->FPicture = MenuPictureNumber("yes003");
  // Five characters leave room for the largest accepted sum, 10000.
  FEditor->SetMaxLength(5);
  FEditor->SetFontColor(0xFFE0);
  FEditor->SetBackColor(0);
  FEditor->FVisible = 1;
  FEditor->FEnabled = 1;
  FEditor->OnEnter = [this](uint16_t&, uint8_t) { OKClick(); };
  const bool simplified = IsSimplifiedChinese(false);
  PictureButton(this, 30, 102, 48, 20, simplified ? "flw002s" : "flw002")->OnMouseDown = [this] { OKClick(); };
  PictureButton(this, 112, 102, 48, 20, simplified ? "flw003s" : "flw003")->OnMouseDown = [this] { Close(); };
}

// Text that is not a number closes the window, and 0 leaves it open with nothing sent. A sum above
// 10000 clears the field for another try, and 1 to 10000 is sent as four bytes before the window
// closes.
void TLMT_RewardFeedForm::OKClick() {
  const std::string& text = FEditor->FText;
  // The empty text needs its own test, because all_of holds for an empty range.
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    Notice("别闹了！");
    return Close();
  }
  // Leading zeros count for nothing; a long text stays above the limit.
  int32_t value = 0;
  // Capping after each digit keeps the next step at 1000009 or less, so a text of any length
  // cannot overflow. "00250" gives 250 and "9999999" ends at 100000.
  for (char c : text) value = std::min(value * 10 + (c - '0'), 100000);
  if (value == 0) return;
  if (value > 10000) {
    Notice("喂养单位值不可大于 1 万", 2);
    FEditor->Clear();
    return Show();
  }
  if (MsgSender) MsgSender->SendSeaZoneCommand(7, Twb_MsgSender::IntToLEBytes4(value));
  Close();
}

// The field takes the focus after ShowModalForm, which gives it to the window itself.
void TLMT_RewardFeedForm::Show() {
  ShowModalForm(this);
  // The window's one field takes the typed sum without a press on it.
  if (MenuHandler) MenuHandler->FocusControl(FEditor);
}

void TLMT_RewardFeedForm::Close() { DisposeFormSlot(RewardFeedForm, this); }

void TLMT_RewardFeedForm::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  DrawControlText(0, FLeft + 20, FTop + 20, 0, 31, 0, 240, 12, GB("请输入一单位喂养金额"), true);
}
