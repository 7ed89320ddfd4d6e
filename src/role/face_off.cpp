/*
 * Lets the player pick two appearance codes in a window and sends them to the server on OK. The
 * base constructor builds the controls and routes their events to virtual handlers; a derived
 * class changes its two values there and brings buttons and thumbs back in line with them. Paint
 * reads the same values for the live preview. The own character's window is freed on closing, so
 * each new one takes its ranges afresh from the role, while the child and stall windows are hidden
 * and take new values at the next Open.
 */
#include "role/face_off.h"

#include <algorithm>
#include <string>

#include "engine/groleuse.h"
#include "engine/wb_db.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "platform/surface.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "ui/form_slot.h"
#include "ui/wb_menu_controls.h"
#include "world/wb_man.h"

std::unique_ptr<Ttul_FaceOffForm> FaceOffForm;
std::unique_ptr<TZov_FaceOffForm> ChildFaceOffForm;
std::unique_ptr<TZov_FaceOffForm2> StallStyleForm;

namespace {

constexpr uint8_t kStallSubCode = 45;

// A code carries the sex itself: female codes begin at 128, the counterpart of male code 1, so the
// two differ by 127.
bool IsFemale(int32_t Code) { return Code >= 128; }

// The limits are the same ends ValueAt is given, so a thumb at either end reads as exactly the
// smallest or largest value.
Twb_ScrollButton* Thumb(Twb_GrBasic* Window, int32_t Left, int32_t Right, int32_t Top) {
  auto* thumb = new Twb_ScrollButton(Window);
  thumb->FPicture = MenuPictureNumber("new009");
  thumb->SetBounds(Left, Top, 12, 12);
  thumb->SetMinPos(Left);
  thumb->SetMaxPos(Right);
  return thumb;
}

void DrawLook(int32_t X, int32_t Y, uint8_t Look, uint8_t Action, uint8_t Frame) {
  if (!MainRole || !BackSurface) return;
  uint16_t codes[3] = {0, 0, 0};
  MainRole->DrawRoleToSurface(X, Y, nullptr, Look, Action, 4, Frame, codes, *BackSurface, TRect{},
                              0, false);
}

}  // namespace

// ---------------------------------------------------------------------------
// What the windows share
// ---------------------------------------------------------------------------

TFaceOffBase::TFaceOffBase(int32_t Left) {
  SetBounds(Left, 10, 410, 476);
  FPicture = MenuPictureNumber("cfc001");
  // A picture name starting with 'S' gets the 56 x 30 size of OK and Cancel, other names the 22 x
  // 22 of the minus and plus buttons.
  const auto button = [this](int32_t X, int32_t Y, const char* Picture, TNotifyEvent Action) {
    auto* b = new Twb_Button(this);
    b->SetBounds(X, Y, Picture[0] == 'S' ? 56 : 22, Picture[0] == 'S' ? 30 : 22);
    b->FPicture = MenuPictureNumber(Picture);
    b->OnMouseDown = std::move(Action);
    return b;
  };
  // The lambdas call the virtual handlers at the click, when the derived object is complete; a
  // call made directly from this constructor would not reach the derived class.
  FFirstMinus = button(62, 287, "new007", [this] { FirstMinus(); });
  FFirstPlus = button(165, 287, "new008", [this] { FirstPlus(); });
  FSecondMinus = button(223, 318, "new007", [this] { SecondMinus(); });
  FSecondPlus = button(326, 318, "new008", [this] { SecondPlus(); });
  FFirstThumb = Thumb(this, FirstLeft, FirstRight, 286);
  FFirstThumb->OnChange = [this] { FirstDragged(); };
  FSecondThumb = Thumb(this, SecondLeft, SecondRight, 317);
  FSecondThumb->OnChange = [this] { SecondDragged(); };
  FOKButton = button(100, 376, "Saf001", [this] { OKClick(); });
  FCancelButton = button(251, 376, "Saf002", [this] { CancelClick(); });
  FFirstMinus->FEnabled = 0;
  FSecondMinus->FEnabled = 0;
  SetVisible(false);
}

// The division truncates, so the top value is reached only at Right itself and a trip through
// PositionOf can lose one. For 1..8 on 248..299, value 5 lies at 248 + 204 / 7 = 277, and 277
// reads back as 1 + 203 / 51 = 4.
int32_t TFaceOffBase::ValueAt(int32_t Position, int32_t Left, int32_t Right, int32_t Min,
                              int32_t Max) {
  if (Right <= Left) return Min;
  return Min + (Position - Left) * (Max - Min) / (Right - Left);
}

int32_t TFaceOffBase::PositionOf(int32_t Value, int32_t Left, int32_t Right, int32_t Min,
                                 int32_t Max) {
  // A range of one value would divide by zero; the thumb then rests at the left end.
  if (Max <= Min) return Left;
  return Left + (Value - Min) * (Right - Left) / (Max - Min);
}

void TFaceOffBase::StepPreview(bool Standing) {
  // At most one frame is advanced per call, however late it comes, so slow painting slows the
  // animation and skips no frame.
  if (TickClock - FFrameTime <= 100) return;
  ++FFrame;
  if (Standing) {
    if (FAction == 2 && FFrame >= 12) {
      FAction = uint8_t(4 + Random(3));
      FFrame = 0;
    } else if (FAction >= 4 && FAction <= 6 && FFrame >= 15) {
      FAction = 3;
      FFrame = 0;
    } else if (FAction == 3 && FFrame >= 12) {
      FAction = 2;
      FFrame = 0;
    }
  } else if (FFrame > 6) {
    // Here an action runs seven frames, 0 to 6, in the order 2, 4, 3, 2. A 5 or 6 left over from a
    // standing look goes to 3 and joins the cycle.
    FAction = FAction == 2 ? 4 : FAction == 3 ? 2 : 3;
    FFrame = 0;
  }
  FFrameTime = TickClock;
}

// ---------------------------------------------------------------------------
// Face and look
// ---------------------------------------------------------------------------

TFaceLookForm::TFaceLookForm(bool Reborn, bool Merchant) : TFaceOffBase(200) {
  FMerchant = Merchant ? 1 : 0;
  // Merchant is tested first, so a reborn merchant gets the merchant ranges. Reborn alone widens
  // the looks to 1-14 and 128-140 and leaves the faces at 1-4 and 128-132.
  if (Merchant) {
    FFaceMax = 14;
    FFaceMaxF = 141;
    FLookMax = 18;
    FLookMaxF = 145;
  } else if (Reborn) {
    FLookMax = 14;
    FLookMaxF = 140;
  }
}

// The sex comes from the code passed in, so buttons and sliders stay within the sex the window was
// opened with. Face and look are judged separately.
int32_t TFaceLookForm::FaceMin(int32_t Face) const {
  return IsFemale(Face) ? (FMerchant ? 138 : 128) : (FMerchant ? 11 : 1);
}
int32_t TFaceLookForm::FaceMax(int32_t Face) const { return IsFemale(Face) ? FFaceMaxF : FFaceMax; }
int32_t TFaceLookForm::LookMin(int32_t Look) const {
  return IsFemale(Look) ? (FMerchant ? 138 : 128) : (FMerchant ? 11 : 1);
}
int32_t TFaceLookForm::LookMax(int32_t Look) const { return IsFemale(Look) ? FLookMaxF : FLookMax; }

void TFaceLookForm::Open(uint8_t Face, uint8_t Look, uint8_t Mode) {
  FMode = Mode;
  if (MenuHandler) {
    MenuHandler->FocusControl(this);
    MenuHandler->SetModal(true, this);
  }
  FFace = Face;
  FLook = Look;
  // Buttons and thumbs are worked out from the stored values and their sex, so both calls must
  // follow the assignments.
  SetButtons();
  PlaceThumbs();
}

void TFaceLookForm::SetButtons() {
  FFirstMinus->FEnabled = FFace != FaceMin(FFace);
  FFirstPlus->FEnabled = FFace != FaceMax(FFace);
  FSecondMinus->FEnabled = FLook != LookMin(FLook);
  FSecondPlus->FEnabled = FLook != LookMax(FLook);
}

void TFaceLookForm::PlaceThumbs() {
  FFirstThumb->FLeft = PositionOf(FFace, FirstLeft, FirstRight, FaceMin(FFace), FaceMax(FFace));
  FSecondThumb->FLeft = PositionOf(FLook, SecondLeft, SecondRight, LookMin(FLook), LookMax(FLook));
}

void TFaceLookForm::FirstPlus() {
  // The handler checks the limit itself and does not rely on the button being disabled.
  if (FFace >= FaceMax(FFace)) return;
  ++FFace;
  FFirstPlus->FEnabled = FFace != FaceMax(FFace);
  FFirstMinus->FEnabled = 1;
  PlaceThumbs();
}

void TFaceLookForm::FirstMinus() {
  if (FFace <= FaceMin(FFace)) return;
  --FFace;
  FFirstMinus->FEnabled = FFace != FaceMin(FFace);
  FFirstPlus->FEnabled = 1;
  PlaceThumbs();
}

void TFaceLookForm::SecondPlus() {
  if (FLook >= LookMax(FLook)) return;
  // The looks 5 and 131 are never offered.
  FLook = uint8_t(FLook == 4 || FLook == 130 ? FLook + 2 : FLook + 1);
  FSecondPlus->FEnabled = FLook != LookMax(FLook);
  FSecondMinus->FEnabled = 1;
  PlaceThumbs();
}

void TFaceLookForm::SecondMinus() {
  if (FLook <= LookMin(FLook)) return;
  // Steps back over the gap SecondPlus leaves: 6 goes to 4 and 132 to 130. Merchant looks start at
  // 11 and 138 and do not meet it.
  FLook = uint8_t(FLook == 6 || FLook == 132 ? FLook - 2 : FLook - 1);
  FSecondMinus->FEnabled = FLook != LookMin(FLook);
  FSecondPlus->FEnabled = 1;
  PlaceThumbs();
}

void TFaceLookForm::FirstDragged() {
  // The old face still chooses the range while the new one is worked out. The thumb stays where it
  // was dragged and is not snapped to the value's own position.
  FFace = uint8_t(ValueAt(FFirstThumb->FLeft, FirstLeft, FirstRight, FaceMin(FFace), FaceMax(FFace)));
  SetButtons();
}

void TFaceLookForm::SecondDragged() {
  int32_t look = ValueAt(FSecondThumb->FLeft, SecondLeft, SecondRight, LookMin(FLook), LookMax(FLook));
  // The slider's range includes the gap, so a position on it falls to the look below, 5 to 4 and
  // 131 to 130.
  if (look == 5 || look == 131) --look;
  FLook = uint8_t(look);
  SetButtons();
}

void TFaceLookForm::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  const uint8_t look = ShownLook();
  StepPreview(look == 1 || look == 2 || look == 128);
  DrawLook(FLeft + 285, FTop + 238, look, FAction, FFrame);
  if (!CachePicDB) return;
  // Picture indexes start at 1 for both sexes, so a female face drops 127: 128 becomes 1 and 132
  // becomes 5.
  const int32_t set = IsFemale(FFace) ? 1 : 0;
  const int32_t face = IsFemale(FFace) ? FFace - 127 : FFace;
  int32_t group = 0, index = face;
  if (FMerchant) {
    group = 4;
    const int32_t base = IsFemale(FFace) ? FFace - 127 : FFace;  // 11-18
    // Merchant faces map to indexes with gaps: 11 to 1, 12 to 3, 13 to 5 and 14 to 6.
    index = base == 11 ? 1 : base == 12 ? 3 : base - 8;
  }
  if (index >= 1 && index <= 16)
    DrawMenuPicture(CachePicDB->GetRolePicture(set, group, index), FLeft + 65, FTop + 142, true);
}

// ---------------------------------------------------------------------------
// The own character
// ---------------------------------------------------------------------------

namespace {
// Read at each call, so ShownLook follows the flag while the window is open; the ranges set in the
// constructor do not.
bool OwnReborn() { return OwnRole && OwnRole->FTransmigrated != 0; }
bool OwnMerchant() {
  Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr;
  return own && IsMerchantCode(own->GetFigure());
}
}  // namespace

Ttul_FaceOffForm::Ttul_FaceOffForm() : TFaceLookForm(OwnReborn(), OwnMerchant()) {}

// Hides the base Open, which is not virtual: a call through a TFaceLookForm reference would skip
// the change of stored looks.
void Ttul_FaceOffForm::Open(uint8_t Face, uint8_t Look, uint8_t Mode) {
  // A reborn character's looks are stored 11 higher.
  if (OwnReborn()) {
    // A stored look opens as the first of its sex, not as the one 11 below: 23 becomes 1, not 12.
    if (Look >= 20 && Look <= 25) Look = 1;
    if (Look >= 146 && Look <= 151) Look = 128;
  }
  TFaceLookForm::Open(Face, Look, Mode);
}

// Only the looks that being reborn adds are shifted: 12 is drawn and sent as 23, while 8 stays 8.
uint8_t Ttul_FaceOffForm::ShownLook() const {
  if (OwnReborn() && ((FLook >= 9 && FLook <= 14) || (FLook >= 135 && FLook <= 140)))
    return uint8_t(FLook + 11);
  return FLook;
}

void Ttul_FaceOffForm::OKClick() {
  // The values are read and sent before Close, which frees this object; no member may be used
  // after it.
  const uint8_t look = ShownLook();
  const uint8_t mode = FMode == 3 ? 1 : FMode;
  if (MsgSender) MsgSender->SendFaceOff(look, FFace, mode);
  Close();
}

void Ttul_FaceOffForm::CancelClick() {
  // Giving up in mode 3 takes the reborn flag back; in other modes cancelling leaves the role as
  // it is.
  if (FMode == 3 && OwnRole) OwnRole->FTransmigrated = 0;
  Close();
}

void Ttul_FaceOffForm::Close() {
  DisposeFormSlot(FaceOffForm, this);
}

// ---------------------------------------------------------------------------
// The own child and the stall
// ---------------------------------------------------------------------------

namespace {
void HideModal(Twb_Form* Window) {
  if (!MenuHandler) return;
  MenuHandler->SetModal(false, Window);
  MenuHandler->HideForm(Window);
}
}  // namespace

void TZov_FaceOffForm::OKClick() {
  // The mode sent is 2, whatever Open was given.
  if (MsgSender) MsgSender->SendFaceOff(FLook, FFace, 2);
  HideModal(this);
}

void TZov_FaceOffForm::CancelClick() { HideModal(this); }

TZov_FaceOffForm2::TZov_FaceOffForm2() : TFaceOffBase(250) {
  // Carpet n has its picture at index n - 1, which Paint relies on.
  for (int32_t i = 0; i < 10; ++i) FCarpetPics[i] = MenuPictureNumber("Venda" + std::to_string(i + 1));
}

void TZov_FaceOffForm2::Open(uint8_t Carpet, uint8_t Style) {
  if (MenuHandler) {
    MenuHandler->FocusControl(this);
    MenuHandler->SetModal(true, this);
  }
  FCarpet = Carpet;
  FStyle = Style;
  SetButtons();
  PlaceThumbs();
}

void TZov_FaceOffForm2::SetButtons() {
  FFirstMinus->FEnabled = FCarpet != 1;
  FFirstPlus->FEnabled = FCarpet != 10;
  FSecondMinus->FEnabled = FStyle != 1;
  FSecondPlus->FEnabled = FStyle != 16;
}

void TZov_FaceOffForm2::PlaceThumbs() {
  FFirstThumb->FLeft = PositionOf(FCarpet, FirstLeft, FirstRight, 1, 10);
  FSecondThumb->FLeft = PositionOf(FStyle, SecondLeft, SecondRight, 1, 16);
}

// "+" at the maximum disables itself and keeps the value; below it the
// value grows and "+" stays enabled.
void TZov_FaceOffForm2::FirstPlus() {
  if (FCarpet >= 10) {
    FFirstPlus->FEnabled = 0;
  } else {
    ++FCarpet;
  }
  FFirstMinus->FEnabled = 1;
  PlaceThumbs();
}

// Mirrors FirstPlus: stepping from 2 to 1 leaves "-" enabled, and the next press disables it.
void TZov_FaceOffForm2::FirstMinus() {
  if (FCarpet <= 1) {
    FFirstMinus->FEnabled = 0;
  } else {
    --FCarpet;
  }
  FFirstPlus->FEnabled = 1;
  PlaceThumbs();
}

void TZov_FaceOffForm2::SecondPlus() {
  if (FStyle >= 16) {
    FSecondPlus->FEnabled = 0;
  } else {
    ++FStyle;
  }
  FSecondMinus->FEnabled = 1;
  PlaceThumbs();
}

void TZov_FaceOffForm2::SecondMinus() {
  if (FStyle <= 1) {
    FSecondMinus->FEnabled = 0;
  } else {
    --FStyle;
  }
  FSecondPlus->FEnabled = 1;
  PlaceThumbs();
}

void TZov_FaceOffForm2::FirstDragged() {
  FCarpet = uint8_t(ValueAt(FFirstThumb->FLeft, FirstLeft, FirstRight, 1, 10));
  // Unlike a button step, a drag that reaches 1 or 10 disables the button at that end straight
  // away.
  SetButtons();
}

void TZov_FaceOffForm2::SecondDragged() {
  FStyle = uint8_t(ValueAt(FSecondThumb->FLeft, SecondLeft, SecondRight, 1, 16));
  SetButtons();
}

void TZov_FaceOffForm2::OKClick() {
  // The braces build a string of two raw bytes, not a count and a fill character: carpet 10 and
  // style 16 go as 0A 10.
  if (MsgSender) MsgSender->SendStallCommand(kStallSubCode, std::string{char(FCarpet), char(FStyle)});
  HideModal(this);
}

void TZov_FaceOffForm2::CancelClick() { HideModal(this); }

void TZov_FaceOffForm2::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  StepPreview(false);
  // Styles 1-8 become the male merchant looks 11-18 and styles 9-16 the female ones, so 9 gives
  // 138 and 16 gives 145.
  const uint8_t look = uint8_t(FStyle <= 8 ? FStyle + 10 : FStyle + 129);
  DrawLook(FLeft + 285, FTop + 238, look, FAction, FFrame);
  // Open takes the carpet as given, so a value outside 1-10 draws no carpet instead of reading
  // beyond the array.
  if (FCarpet >= 1 && FCarpet <= 10)
    DrawMenuPicture(FCarpetPics[FCarpet - 1], FLeft + 65, FTop + 142, true);
  DrawControlText(2, FLeft + 100, FTop + 46, 0, 0xFC00, 0, 400, 20, GB("请选择地毯与角色款式"), true);
}
