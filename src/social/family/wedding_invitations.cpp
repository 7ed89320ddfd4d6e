/*
 * Sends wedding invitations by name and shows the outcome and the card itself. A name typed, or
 * picked in the pop-up, leaves through OnOk, while the link sends a batch straight from the friend
 * list; both send a sub code plus length-prefixed names and then close the window. On the
 * receiving side, Load and AddFailures of the result list share one parser, and the card's Load
 * turns a wedding record into strings for Paint. The three main windows live in global slots that
 * their Close methods give to DisposeFormSlot, so members must not be used after Close.
 */
#include "social/family/wedding_invitations.h"

#include <algorithm>

#include "chat/notice.h"
#include "net/wb_msgsender.h"
#include "net/wb_netcommon.h"
#include "platform/ascii_text.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "role/wb_role_type.h"
#include "shell/wb_gameset.h"
#include "social/family/wedding_record.h"
#include "text/CVCode.h"
#include "text/ChineseCharactersConvert.h"
#include "ui/form_slot.h"
#include "ui/wb_menu_controls.h"
#include "world/wb_man.h"
#include "world/wb_man_type.h"

std::unique_ptr<TDorv_SendInvitation> Dorv_SendInvitation;
std::unique_ptr<TDorv_RcvInvit> Dorv_RcvInvit;
std::unique_ptr<TDorv_ReadInvit> Dorv_ReadInvit;

namespace {

// Above 32767, so the code has to be compared as unsigned 16 bits; CountCards casts the item id
// for that reason.
constexpr uint16_t InvitCardCode = 40386;
constexpr TColor565 InvitYellow = 0xFFE0, InvitWhite = 0xFFFF, InvitRed = 0xF800, InvitGreen = 0x07E0,
                    InvitBlue = 0x001F, InvitDarkBlue = 0x0015, InvitDarkGrey = 2113, InvitTitleCyan = 0x07FF;
// Shared by ShownRowAt and PaintAndHitTest, so that the row lit and the row pressed stay the same.
// The twelfth row starts at 80 + 21 * 11 = 311, inside the window height of 350.
constexpr int32_t InvitListFirstY = 80, InvitListRowStep = 21;

// Returns a reference, so the fallback has to be a static empty list that outlives the call when
// there is no GameSet.
const std::vector<std::string>& InvitFriendNames() {
  static const std::vector<std::string> none;
  return GameSet ? GameSet->FFriendNames : none;
}

// Empty without an own character. OnOk has refused blank text before it compares, so an empty own
// name never blocks a sending.
std::string InvitOwnName() {
  const Twb_Man* own = OwnMan();
  return own ? own->GetName() : std::string();
}

}  // namespace

// --- Friend pop-up ----------------------------------------------------------------------

TDorv_InvitPop::TDorv_InvitPop(TDorv_SendInvitation& Owner) : FOwner(Owner) {
  SetBounds(90, 50, 140, 199);
  FPicture = MenuPictureNumber("hsu001");
  CreateScrollButtons();
  // The row count is taken once, here; later changes of the friend list do not reach it, which is
  // why painting checks the list size again.
  SetRowCount(int32_t(InvitFriendNames().size()));
}

// Rows lie 20 pixels apart but react on 16, so the gap below a row gives -1. With FTop 50, row 1
// covers y 92 to 107 and y 108 to 111 hits nothing. Right is an offset from FLeft, not a screen
// position.
int32_t TDorv_InvitPop::ShownRowAt(int32_t X, int32_t Y, int32_t Right) const {
  for (int32_t i = 0; i < FShownRows; ++i) {
    const int32_t top = FTop + 22 + 20 * i;
    if (X >= FLeft + 4 && X <= FLeft + Right && Y >= top && Y < top + 16) return i;
  }
  return -1;
}

void TDorv_InvitPop::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  const std::vector<std::string>& names = InvitFriendNames();
  const int32_t hovered = ShownRowAt(Handler.FMouseX, Handler.FMouseY, 132);
  for (int32_t i = 0; i < FShownRows && size_t(FTopRow + i) < names.size(); ++i) {
    const bool over = i == hovered && Handler.FMouseX >= FLeft + 5;
    DrawControlText(0, FLeft + 6, FTop + 22 + 20 * i, 0, over ? InvitGreen : InvitBlue, over ? InvitRed : 0,
                    128, 16, names[size_t(FTopRow + i)], !over);
  }
  // The form claims the hover before PaintChildren gets the same handler, so a claim made by a
  // child stands over this one.
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

void TDorv_InvitPop::MouseDown(uint8_t Shift, int32_t X, int32_t Y) {
  const int32_t i = ShownRowAt(X, Y, 132);
  if (i < 0) return TDorv_PopForm::MouseDown(Shift, X, Y);
  // Shown rows count from the scroll position: with FTopRow 3, a press on row 2 picks friend 5.
  // PickFriend checks the range.
  FOwner.PickFriend(FTopRow + i);
}

// --- Send window ------------------------------------------------------------------------

TDorv_SendInvitation::TDorv_SendInvitation() {
  SetBounds(300, 170, 254, 240);
  FPicture = MenuPictureNumber("ash002");
  FFramePicture = MenuPictureNumber("yes003");
  FEditor = new Twb_Editor(this);
  FEditor->SetBounds(48, 114, 136, 20);
  FEditor->SetFontColor(InvitYellow);
  FEditor->FCaretPicture = MenuPictureNumber("crt007");
  // The same 16-byte limit that SendToFriendList applies to the names of the list.
  FEditor->SetMaxLength(int32_t(NameMost));
  FEditor->OnEnter = [this](uint16_t&, uint8_t) { OnOk(); };
  FFriendButton = new Twb_Button(this);
  FFriendButton->FPicture = MenuPictureNumber("ivt005");
  FFriendButton->SetBounds(189, 114, 17, 20);
  FFriendButton->OnMouseDown = [this] {
    // The pop-up opens at the lower edge of the editor, 114 + 20 = 134.
    if (FPopup) FPopup->Popup(FLeft + 50, FTop + 134);
  };
  FOkButton = new Twb_Button(this);
  FOkButton->FPicture = MenuPictureNumber("yes001");
  FOkButton->SetBounds(58, 172, 48, 20);
  FOkButton->OnMouseDown = [this] { OnOk(); };
  FCancelButton = new Twb_Button(this);
  FCancelButton->FPicture = MenuPictureNumber("yes002");
  FCancelButton->SetBounds(145, 172, 48, 20);
  FCancelButton->OnMouseDown = [this] { Close(); };
  FPopup = std::make_unique<TDorv_InvitPop>(*this);
  // The handler gets a plain pointer while this window keeps ownership, so the pop-up must be
  // removed from the handler before it is destroyed.
  if (MenuHandler) MenuHandler->AddForm(FPopup.get());
}

TDorv_SendInvitation::~TDorv_SendInvitation() {
  // Covers a window destroyed without Close. After Close, FPopup is already null and nothing is
  // removed twice.
  if (FPopup && MenuHandler) MenuHandler->RemoveForm(FPopup.get());
}

void TDorv_SendInvitation::Open() {
  if (!MenuHandler) return;
  MenuHandler->FocusControl(FEditor);
  MenuHandler->SetModal(true, this);
}

void TDorv_SendInvitation::Close() {
  if (FPopup) {
    // Must come before the reset, which destroys the form the handler was given.
    if (MenuHandler) MenuHandler->RemoveForm(FPopup.get());
    FPopup.reset();
  }
  DisposeFormSlot(Dorv_SendInvitation, this);
}

// A blank name brings a notice and the own name is ignored silently; both leave the window open
// for another try. Trim serves the test alone, and the bytes sent are those of the editor.
void TDorv_SendInvitation::OnOk() {
  const std::string text = FEditor->FText;
  if (Trim(text).empty()) return Notice("姓名不能空白");
  if (text == InvitOwnName()) return;
  // "Lin" gives the body 04 03 4C 69 6E: sub code, length, name.
  if (MsgSender) MsgSender->SendFamily8A(std::string(1, char(SendSubCode)) + ByteLenString(text));
  Close();
}

void TDorv_SendInvitation::PickFriend(int32_t Index) {
  const std::vector<std::string>& names = InvitFriendNames();
  // The sign is tested before the cast, and an index past the end leaves the editor as it was.
  if (Index < 0 || size_t(Index) >= names.size()) return;
  const std::string& name = names[size_t(Index)];
  FEditor->SetText(IsSimplifiedChinese(false) ? Big5ToGB(name) : name);
}

int32_t TDorv_SendInvitation::CountCards() {
  if (!OwnRole) return 0;
  // FBagTop[2] is the fill count of FBag3; the clamp keeps the loop inside the array even if the
  // count is negative or too large.
  const int32_t top = std::clamp(OwnRole->FBagTop[2], 0, int32_t(std::size(OwnRole->FBag3)));
  int32_t n = 0;
  for (int32_t s = 0; s < top; ++s)
    if (uint16_t(OwnRole->FBag3[s].ItemId) == InvitCardCode) ++n;
  // Slots are counted, not quantities, so a slot adds one whatever it holds.
  return n;
}

// A skipped name uses up no card. With 3 cards and the list f1, a 17-byte name, a blank, f2, f3,
// f4, the request carries f1, f2 and f3. Without a usable name it is the sub code alone.
void TDorv_SendInvitation::SendToFriendList() {
  const size_t most = std::min(size_t(CountCards()), MostNames);
  std::string names;
  size_t taken = 0;
  for (const std::string& name : InvitFriendNames()) {
    if (taken >= most) break;
    if (Trim(name).empty() || name.size() > NameMost) continue;
    names += ByteLenString(name);
    ++taken;
  }
  if (MsgSender) MsgSender->SendFamily8A(std::string(1, char(SendSubCode)) + names);
  Close();
}

// Serves both the press and the hover colour. The area must follow the link text that Paint draws
// at 43, 70.
bool TDorv_SendInvitation::OverLink(int32_t X, int32_t Y) const {
  return X >= FLeft + 43 && X <= FLeft + 158 && Y >= FTop + 70 && Y <= FTop + 86;
}

void TDorv_SendInvitation::MouseDown(uint8_t Shift, int32_t X, int32_t Y) {
  // Returns without calling the base class, because SendToFriendList has closed the window by
  // then.
  if (OverLink(X, Y)) return SendToFriendList();
  TSolidForm::MouseDown(Shift, X, Y);
}

void TDorv_SendInvitation::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  DrawMenuPictureRect(FFramePicture, FLeft + 43, FTop + 108, TRect{0, 0, 130, 32}, true);
  // The frame is put together from two cuts of one picture: 130 columns, then columns 118 to 158
  // placed at 43 + 130 = 173. The cuts share 12 columns, which widens the frame to 170.
  DrawMenuPictureRect(FFramePicture, FLeft + 173, FTop + 108, TRect{118, 0, 158, 32}, true);
  DrawControlText(0, FLeft + 46, FTop + 25, 0, InvitDarkGrey, 0, 180, 16, GB("请输入收喜帖人的名字"), true);
  DrawControlText(0, FLeft + 43, FTop + 70, 0, FLinkHovered ? InvitWhite : InvitDarkBlue,
                  FLinkHovered ? InvitDarkBlue : 0, 200, 16, GB("(从好友名单寄出)"), !FLinkHovered);
}

void TDorv_SendInvitation::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  // Has to be set before Paint, which chooses the link colours from it.
  FLinkHovered = OverLink(Handler.FMouseX, Handler.FMouseY) ? 1 : 0;
  Paint();
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

// --- Result list ------------------------------------------------------------------------

TDorv_RcvInvit::TDorv_RcvInvit() {
  SetBounds(290, 85, 260, 350);
  SetBorderWidth(8);
  LoadFrameStyle2();
  FPicture = MenuPictureNumber("add010");
  FStripPicture = MenuPictureNumber("scr004");
  FCloseButton = new Twb_Button(this);
  FCloseButton->FPicture = MenuPictureNumber("cls002");
  FCloseButton->SetBounds(223, 5, 16, 16);
  FCloseButton->OnMouseDown = [this] { Close(); };
  FUpButton = new Twb_Button(this);
  FUpButton->FPicture = MenuPictureNumber("scr007");
  FUpButton->SetBounds(230, 60, 12, 12);
  FUpButton->OnMouseDown = [this] { LineUp(); };
  FDownButton = new Twb_Button(this);
  FDownButton->FPicture = MenuPictureNumber("scr008");
  FDownButton->SetBounds(230, FHeight - 32, 12, 12);
  FDownButton->OnMouseDown = [this] { LineDown(); };
  FThumb = new Twb_ScrollButton(this);
  FThumb->FPicture = MenuPictureNumber("scr005");
  FThumb->SetBounds(231, 78, 10, 10);
  FThumb->FOrientation = 1;
  FThumb->FMinPos = 78;
  // Reads FHeight, so SetBounds must have run. With height 350 the thumb travels from 78 to 300, a
  // span of 222.
  FThumb->FMaxPos = FHeight - 50;
  FThumb->OnChange = [this] { ThumbMoved(); };
}

// Appends names and results in step, so one index fits both vectors. Existing rows count towards
// MostRows, and names read before a cut one are kept. A zero length adds an empty row and still
// moves on by one byte.
void TDorv_RcvInvit::AddNames(const std::string& Body, const std::string& Result) {
  for (size_t at = 0; at < Body.size() && FNames.size() < MostRows;) {
    // The cast keeps a length byte above 127 from turning into a huge value where char is signed.
    const size_t length = uint8_t(Body[at]);
    if (at + 1 + length > Body.size()) break;
    FNames.push_back(Body.substr(at + 1, length));
    FResults.push_back(Result);
    at += 1 + length;
  }
  FCount = int32_t(FNames.size());
  FShownRows = std::min(FCount, ShownMost);
  // Keeps the scroll position when rows are appended; the inner max keeps the upper bound from
  // going negative on short lists.
  FTopRow = std::clamp(FTopRow, 0, std::max(FCount - ShownMost, 0));
}

void TDorv_RcvInvit::Load(const std::string& Body) {
  FNames.clear();
  FResults.clear();
  // Reset before AddNames, which otherwise keeps the old scroll position.
  FTopRow = 0;
  FSelected = -1;
  AddNames(Body, GB("成功"));
  PlaceThumb();
  if (!MenuHandler) return;
  MenuHandler->FocusControl(this);
  MenuHandler->SetModal(true, this);
}

void TDorv_RcvInvit::AddFailures(const std::string& Body) { AddNames(Body, GB("失败")); }

void TDorv_RcvInvit::Close() { DisposeFormSlot(Dorv_RcvInvit, this); }

void TDorv_RcvInvit::LineUp() {
  if (FTopRow > 0) --FTopRow;
  PlaceThumb();
}

void TDorv_RcvInvit::LineDown() {
  // With 14 rows the top row stops at 2; with twelve or fewer the limit is not positive and
  // nothing moves.
  if (FTopRow < FCount - ShownMost) ++FTopRow;
  PlaceThumb();
}

// Inverse of PlaceThumb, rounding down. With 14 rows and a span of 222, an offset of 111 gives top
// row 2 * 111 / 222 = 1. The thumb itself stays where it was dragged.
void TDorv_RcvInvit::ThumbMoved() {
  const int32_t span = FThumb->FMaxPos - FThumb->FMinPos;
  if (FCount > ShownMost && span > 0)
    FTopRow =
        std::clamp((FCount - ShownMost) * (FThumb->FTop - FThumb->FMinPos) / span, 0, FCount - ShownMost);
}

void TDorv_RcvInvit::PlaceThumb() {
  // The short-list case also avoids a division by zero at exactly twelve rows.
  FThumb->FTop = FCount <= ShownMost
                     ? FThumb->FMinPos
                     : FThumb->FMinPos + (FThumb->FMaxPos - FThumb->FMinPos) * FTopRow / (FCount - ShownMost);
}

int32_t TDorv_RcvInvit::ShownRowAt(int32_t X, int32_t Y) const {
  for (int32_t i = 0; i < FShownRows; ++i) {
    const int32_t top = FTop + InvitListFirstY + InvitListRowStep * i;
    if (X >= FLeft + 10 && X <= FLeft + 224 && Y >= top && Y < top + 16) return i;
  }
  return -1;
}

void TDorv_RcvInvit::MouseDown(uint8_t Shift, int32_t X, int32_t Y) {
  const int32_t i = ShownRowAt(X, Y);
  if (i < 0) return Twb_Form::MouseDown(Shift, X, Y);
  // Holds a list index, not a shown row, so the mark stays with its name while scrolling.
  FSelected = FTopRow + i;
}

void TDorv_RcvInvit::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  DrawMenuPicture(FStripPicture, FLeft + 230, FTop + 72, true);
  DrawControlText(2, FLeft + 22, FTop + 15, 0, InvitTitleCyan, 0, 240, 24, GB("成功收到喜帖名单"), true);
  DrawControlText(0, FLeft + 64, FTop + 50, 0, InvitYellow, 0, 100, 16, GB("姓名"), true);
}

void TDorv_RcvInvit::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  const int32_t hovered = ShownRowAt(Handler.FMouseX, Handler.FMouseY);
  for (int32_t i = 0; i < FShownRows && FTopRow + i < FCount; ++i) {
    const size_t row = size_t(FTopRow + i);
    const int32_t y = FTop + InvitListFirstY + InvitListRowStep * i;
    const bool over = i == hovered;
    const TColor565 colour = over || int32_t(row) == FSelected ? InvitYellow : InvitWhite;
    DrawControlText(0, FLeft + 18, y, 0, colour, over ? InvitRed : 0, 128, 16, FNames[row], !over);
    DrawControlText(0, FLeft + 170, y, 0, colour, over ? InvitRed : 0, 48, 16, FResults[row], !over);
  }
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

// --- Card -------------------------------------------------------------------------------

TDorv_ReadInvit::TDorv_ReadInvit() {
  SetBounds(150, 110, 504, 261);
  FPicture = MenuPictureNumber(IsSimplifiedChinese(false) ? "mag011s" : "mag011");
}

void TDorv_ReadInvit::Load(const std::string& Body) {
  const TWeddingRecord record = ReadWeddingRecord(Body, 0);
  const TWeddingDate date = WeddingDateOf(record.Time);
  FMonthText = std::to_string(date.Month);
  FDayText = std::to_string(date.Day);
  // A time row spans three double-hours: row 1 runs from name 3 to name 5.
  FFirstHour = DoubleHourName(3 * date.Row);
  FLastHour = DoubleHourName(3 * date.Row + 2);
  FName = record.Name;
  if (!FName.empty())
    for (size_t g = 0; g < 3; ++g) FGiftNames[g] = WeddingGiftName(record.GiftCodes[g]);
  // Centres the name in 128 pixels at 8 per byte: 3 bytes give (128 - 24) / 2 = 52, 16 bytes give
  // 0.
  FNameOffset = (128 - 8 * int32_t(FName.size())) / 2;
  // Either a time or a name is enough for a card; both must be missing for the wedding to count as
  // over.
  if (record.Time != 0 || !FName.empty()) {
    if (!MenuHandler) return;
    MenuHandler->FocusControl(this);
    MenuHandler->SetModal(true, this);
    return;
  }
  Notice("婚礼已经结束");
  Close();
}

void TDorv_ReadInvit::Close() { DisposeFormSlot(Dorv_ReadInvit, this); }

void TDorv_ReadInvit::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  DrawControlText(0, FLeft + 43 + FNameOffset, FTop + 93, 0, InvitWhite, 0, 200, 16, FName, true);
  DrawControlText(0, FLeft + 223, FTop + 93, 0, InvitWhite, 0, 40, 16, FMonthText, true);
  DrawControlText(0, FLeft + 270, FTop + 93, 0, InvitWhite, 0, 40, 16, FDayText, true);
  DrawControlText(0, FLeft + 322, FTop + 93, 0, InvitWhite, 0, 40, 16, FFirstHour, true);
  DrawControlText(0, FLeft + 389, FTop + 93, 0, InvitWhite, 0, 40, 16, FLastHour, true);
  DrawControlText(0, FLeft + 43, FTop + 132, 0, InvitWhite, 0, 200, 16, GB("    京  "), true);
  DrawControlText(0, FLeft + 143, FTop + 200, 0, InvitWhite, 0, 300, 16,
                  FGiftNames[0] + GB("，") + FGiftNames[1] + GB("，") + FGiftNames[2], true);
}

void TDorv_ReadInvit::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  if (MouseInside(Handler)) Handler.FHovered = this;
}

void TDorv_ReadInvit::MouseDown(uint8_t, int32_t, int32_t) { Close(); }
