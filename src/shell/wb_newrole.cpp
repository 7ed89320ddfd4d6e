/*
 * Draws the character creation window and turns its mouse input into the fields that
 * BuildCreateBody later packs for the server. Until a press on the map has gone through
 * ChoosePlace, painting and hit testing stop at the map; afterwards the form, its sliders and its
 * buttons take over. The sex is not stored apart: FHead and FBody carry it by lying below 128 or
 * from 128 up, and the chooser ranges follow from that. Attribute points move through AttrPlus and
 * AttrMinus, which rely on the enabled state of their buttons as the limit. Submit sends the name
 * alone, and only once no free points remain.
 */
#include "shell/wb_newrole.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/groleuse.h"
#include "engine/wb_db.h"
#include "net/wb_msgsender.h"
#include "net/wb_netcommon.h"
#include "platform/ascii_text.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "platform/tick_clock.h"
#include "shell/wb_game.h"
#include "shell/wb_loginform.h"
#include "shell/wb_stage.h"
#include "text/ChineseCharactersConvert.h"
#include "ui/wb_cursor.h"
#include "ui/wb_datepop.h"

namespace {

// The map points of the start regions (screen coordinates), their radii and
// the highlight pictures with their places.
struct TPlacePoint {
  int32_t X, Y, Radius;
  const char* Picture;
  int32_t PictureX, PictureY;
};
// The order must match StartPlaces and FPlacePictures, since the index PlaceNear returns is used
// for all three. The circles do not overlap, so at most one point matches.
constexpr TPlacePoint PlacePoints[4] = {{125, 121, 30, "map008", 94, 100},
                                        {120, 522, 30, "map009", 86, 502},
                                        {742, 87, 50, "map007", 679, 44},
                                        {747, 457, 50, "home18", 685, 428}};

// Slider tracks (left edges of the sliders, window coordinates) and rows.
constexpr int32_t HeadTrackLeft = 338, HeadTrackRight = 390, HeadSliderTop = 342;
// Both tracks are 52 pixels long and bound the slider's left edge. Its right edge therefore
// reaches 551 + 24 = 575, just short of the next button at 577.
constexpr int32_t BodyTrackLeft = 499, BodyTrackRight = 551, BodySliderTop = 373;
constexpr int32_t SliderWidth = 24, SliderHeight = 20;

constexpr TColor565 NumberColour = 2113;

// The styles of a chooser: the range of the current sex.
void StyleRange(uint8_t Value, uint8_t Max1, uint8_t Max2, int32_t& Low, int32_t& High) {
  // The current value picks the range, so neither stepping nor sliding can carry a style over to
  // the other sex. Both ends are inclusive.
  if (Value < Twb_NewRoleForm::SecondSex) {
    Low = 1;
    High = Max1;
  } else {
    Low = Twb_NewRoleForm::SecondSex;
    High = Max2;
  }
}

// Both values lie inside a body range, never at its end, so there is a usable neighbour on either
// side.
bool SkippedBody(int32_t Value) { return Value == 5 || Value == 131; }

// The value at slider position X of a track, halves to the even neighbour.
int32_t SlideValue(int32_t X, int32_t Left, int32_t Right, int32_t Low, int32_t High) {
  // A drag may run past the track, so X is clamped first. The rounding applies to the offset from
  // Low, not to the value: on the head track with 1..4, X = 364 gives 26 * 3 / 52 = 1.5, rounded
  // to 2, so the value is 3.
  X = std::clamp(X, Left, Right);
  return Low + static_cast<int32_t>(
                   std::nearbyint(double(X - Left) * (High - Low) / double(Right - Left)));
}

int32_t SliderX(int32_t Value, int32_t Left, int32_t Right, int32_t Low, int32_t High) {
  // A range of a single value would divide by zero below. Otherwise this is the inverse of
  // SlideValue: body 4 in 1..8 gives 3 * 52 / 7 = 22.3, so the slider stands at 499 + 22 = 521.
  if (High <= Low) return Left;
  return Left + static_cast<int32_t>(
                    std::nearbyint(double(Value - Low) * (Right - Left) / double(High - Low)));
}

template <class Button>
Button* NewButton(Twb_GrBasic* Parent, int32_t Left, int32_t Top, int32_t Width, int32_t Height,
                  int32_t Picture) {
  auto* button = new Button(Parent);
  button->SetBounds(Left, Top, Width, Height);
  button->FPicture = Picture;
  return button;
}

// A name field: at most 16 bytes, highlighted text, the caret "crt007".
Twb_Editor* NameField(Twb_GrBasic* Parent, int32_t Top) {
  auto* edit = new Twb_Editor(Parent);
  edit->SetBounds(177, Top, 150, 20);
  edit->SetMaxLength(16);
  edit->SetFontColor(0xFFE0);
  edit->FCaretPicture = MenuPictureNumber("crt007");
  return edit;
}

}  // namespace

// --- The attribute buttons -------------------------------------------------------------

void Twb_AddButton::Paint() {
  // The state is taken before the count drops, so a count of 2 gives exactly two pressed paints.
  // The count runs in paints, not in time.
  FState = FPressedFrames > 0 ? 1 : 0;
  if (FPressedFrames > 0) --FPressedFrames;
  DrawFrame(true);
}

// The click fires on the press itself, without waiting for the release.
void Twb_AddButton::MouseDown(uint8_t, int32_t, int32_t) {
  if (!FEnabled) return;
  FPressedFrames = 2;
  if (OnClick) OnClick(FTag);
}

// --- The window ---------------------------------------------------------------------------

Twb_NewRoleForm::Twb_NewRoleForm() : Twb_Form(NoFrame{}) {
  SetBounds(46, 10, 707, 579);
  FPicture = LoginPicture("frm016", "frm016s");
  FMapPicture = LoginPicture("map006", "map006s");
  for (int32_t i = 0; i < 4; ++i) FPlacePictures[i] = MenuPictureNumber(PlacePoints[i].Picture);
  FSliderPicture = MenuPictureNumber("new009");

  FNameEdit = NameField(this, 85);
  FNicknameEdit = NameField(this, 119);
  // Enter or Tab moves between the two names.
  FNameEdit->OnEnter = FNameEdit->OnTab = FocusTo(FNicknameEdit);
  FNicknameEdit->OnEnter = FNicknameEdit->OnTab = FocusTo(FNameEdit);
  const int32_t monthPicture = MenuPictureNumber("new010");
  FMonthButton = NewButton<Twb_Button>(this, 190, 157, 18, 20, monthPicture);
  FMonthButton->OnClick = [](int32_t) {
    // The pop-up is looked up at each click instead of being captured here, so the button does
    // nothing while the stage has none.
    if (StageCtrl && StageCtrl->FMonthPop) StageCtrl->FMonthPop->Popup(0, 0);
  };
  FDayButton = NewButton<Twb_Button>(this, 309, 157, 18, 20, monthPicture);
  FDayButton->OnClick = [](int32_t) {
    if (StageCtrl && StageCtrl->FDatePop) StageCtrl->FDatePop->Popup(0, 0);
  };
  FSexButtons[0] = NewButton<Twb_Button>(this, 313, 378, 40, 40, LoginPicture("add021", "new001s"));
  FSexButtons[1] = NewButton<Twb_Button>(this, 400, 378, 40, 40, LoginPicture("add022", "new002s"));
  for (int32_t i = 0; i < 2; ++i) {
    FSexButtons[i]->FTag = i;
    FSexButtons[i]->OnClick = [this](int32_t Tag) { ChooseSex(Tag); };
  }
  const int32_t previous = MenuPictureNumber("new007"), next = MenuPictureNumber("new008");
  FBodyPrev = NewButton<Twb_Button>(this, 474, 374, 20, 18, previous);
  FBodyPrev->OnClick = [this](int32_t) { BodyStep(-1); };
  FBodyNext = NewButton<Twb_Button>(this, 577, 374, 20, 16, next);
  FBodyNext->OnClick = [this](int32_t) { BodyStep(1); };
  FHeadPrev = NewButton<Twb_Button>(this, 313, 343, 20, 18, previous);
  FHeadPrev->OnClick = [this](int32_t) { HeadStep(-1); };
  FHeadNext = NewButton<Twb_Button>(this, 416, 343, 20, 18, next);
  FHeadNext->OnClick = [this](int32_t) { HeadStep(1); };
  FRerollButton = NewButton<Twb_Button>(this, 154, 468, 52, 28, LoginPicture("add023", "new003s"));
  FRerollButton->OnClick = [this](int32_t) { Reroll(); };
  FCreateButton = NewButton<Twb_Button>(this, 522, 457, 80, 28, LoginPicture("add024", "new004s"));
  FCreateButton->OnClick = [this](int32_t) { Submit(); };
  const int32_t plus = MenuPictureNumber("new005"), minus = MenuPictureNumber("new006");
  for (int32_t i = 0; i < 7; ++i) {
    // Row i belongs to attribute i, and the 34 pixel spacing must stay equal to that of the
    // numbers in Paint. The shared tag tells the handlers which attribute to change.
    FPlus[i] = NewButton<Twb_AddButton>(this, 234, 191 + 34 * i, 15, 15, plus);
    FMinus[i] = NewButton<Twb_AddButton>(this, 265, 191 + 34 * i, 15, 15, minus);
    FPlus[i]->FTag = FMinus[i]->FTag = i;
    FPlus[i]->OnClick = [this](int32_t Tag) { AttrPlus(Tag); };
    FMinus[i]->OnClick = [this](int32_t Tag) { AttrMinus(Tag); };
  }
  // These two calls come last because they use the attribute and chooser buttons, whose pointers
  // have no value before the lines above.
  ResetAttributes();
  UpdateChoosers();
}

// --- The start-place phase ----------------------------------------------------------

int32_t Twb_NewRoleForm::PlaceNear(int32_t X, int32_t Y) {
  for (int32_t i = 0; i < 4; ++i) {
    const double dx = X - PlacePoints[i].X, dy = Y - PlacePoints[i].Y;
    // The edge counts as inside: (120, 492) is exactly 30 from the second point and still matches,
    // (120, 491) does not.
    if (std::sqrt(dx * dx + dy * dy) <= PlacePoints[i].Radius) return i;
  }
  return -1;
}

void Twb_NewRoleForm::ChoosePlace(int32_t X, int32_t Y) {
  FChoosingPlace = 0;
  const int32_t place = PlaceNear(X, Y);
  // A press away from every point keeps FStartPlace as it was, at first 1305, the region of the
  // first map point.
  if (place >= 0) FStartPlace = StartPlaces[place];
}

// --- Styles ------------------------------------------------------------------------

bool Twb_NewRoleForm::CanStepHead(int32_t Delta) const {
  int32_t low, high;
  StyleRange(FHead, FHeadMax, FHeadMax2, low, high);
  // Only the sign of Delta matters, and zero counts as a step up.
  return Delta < 0 ? FHead > low : FHead < high;
}

bool Twb_NewRoleForm::CanStepBody(int32_t Delta) const {
  int32_t low, high;
  StyleRange(FBody, FBodyMax, FBodyMax2, low, high);
  return Delta < 0 ? FBody > low : FBody < high;
}

// Has to run after every change of FHead or FBody, or the arrows would show the limits of the
// previous value.
void Twb_NewRoleForm::UpdateChoosers() {
  FHeadPrev->SetEnabled(CanStepHead(-1));
  FHeadNext->SetEnabled(CanStepHead(1));
  FBodyPrev->SetEnabled(CanStepBody(-1));
  FBodyNext->SetEnabled(CanStepBody(1));
}

void Twb_NewRoleForm::HeadStep(int32_t Delta) {
  if (CanStepHead(Delta)) FHead = static_cast<uint8_t>(FHead + (Delta < 0 ? -1 : 1));
  UpdateChoosers();
}

void Twb_NewRoleForm::BodyStep(int32_t Delta) {
  if (CanStepBody(Delta)) {
    const int32_t step = Delta < 0 ? -1 : 1;
    int32_t value = FBody + step;
    // The second step goes the same way as the first, so 4 leads to 6 and 132 to 130. It cannot
    // leave the range, because the skipped values are not its ends.
    if (SkippedBody(value)) value += step;
    FBody = static_cast<uint8_t>(value);
  }
  UpdateChoosers();
}

void Twb_NewRoleForm::HeadSlide(int32_t X) {
  int32_t low, high;
  StyleRange(FHead, FHeadMax, FHeadMax2, low, high);
  FHead = static_cast<uint8_t>(SlideValue(X, HeadTrackLeft, HeadTrackRight, low, high));
  UpdateChoosers();
}

void Twb_NewRoleForm::BodySlide(int32_t X) {
  int32_t low, high;
  StyleRange(FBody, FBodyMax, FBodyMax2, low, high);
  int32_t value = SlideValue(X, BodyTrackLeft, BodyTrackRight, low, high);
  // Unlike the arrows, the slider settles downwards whichever way it moves: left edge 529 gives 5,
  // which becomes 4, and the slider is then drawn at 521.
  if (SkippedBody(value)) --value;
  FBody = static_cast<uint8_t>(value);
  UpdateChoosers();
}

// The position is worked out from the value and not kept, so a dragged slider jumps between the
// places of whole values. Head 2 in 1..4 stands at 338 + 17 = 355.
int32_t Twb_NewRoleForm::HeadSliderX() const {
  int32_t low, high;
  StyleRange(FHead, FHeadMax, FHeadMax2, low, high);
  return SliderX(FHead, HeadTrackLeft, HeadTrackRight, low, high);
}

int32_t Twb_NewRoleForm::BodySliderX() const {
  int32_t low, high;
  StyleRange(FBody, FBodyMax, FBodyMax2, low, high);
  return SliderX(FBody, BodyTrackLeft, BodyTrackRight, low, high);
}

void Twb_NewRoleForm::ChooseSex(int32_t Button) {
  const bool firstSex = FHead < SecondSex;
  // Head and body are swapped together, which keeps both on the same side of 128; the test of
  // FHead alone depends on that. With head 3 and body 2, button 0 brings in the kept 128 and 128,
  // a second press of it does nothing, and button 1 brings 3 and 2 back.
  if ((Button == 0 && firstSex) || (Button == 1 && !firstSex)) {
    std::swap(FHead, FHeadOther);
    std::swap(FBody, FBodyOther);
  }
  UpdateChoosers();
}

// --- Attributes -----------------------------------------------------------------------

void Twb_NewRoleForm::ResetAttributes() {
  FFreePoints = 5;
  if (Form1) {
    // The tests are not exclusive and the last one that holds wins: kinds 2 and 3 together give 32
    // points, kinds 1, 3 and 4 give 15.
    if (Form1->FServerKind1) FFreePoints = 12;
    if (Form1->FServerKind2) FFreePoints = 12;
    if (Form1->FServerKind3) FFreePoints = 32;
    if (Form1->FServerKind4) FFreePoints = 15;
  }
  for (int32_t i = 0; i < 7; ++i) {
    // The base is kept beside the working value because AttrMinus must not go below it.
    FAttrBase[i] = StageCtrl ? StageCtrl->FBaseAttributes[i] : 0;
    FAttr[i] = FAttrBase[i];
    FMinus[i]->SetEnabled(false);
    FPlus[i]->SetEnabled(true);
  }
  // Lets Reroll ask again now that the base values have been taken over.
  FRerollAsked = 0;
}

void Twb_NewRoleForm::Reroll() {
  if (FRerollAsked) return;
  if (MsgSender) MsgSender->SendSwitch76(3);
  FRerollAsked = 1;
}

// The button's enabled flag is the only check on points and maximum, so the loop below must keep
// it right. From a base of 27 with 5 points, three presses reach 30 and disable this plus, and 2
// points remain for the other rows. FFreePoints plus the sum of FAttr stays constant.
void Twb_NewRoleForm::AttrPlus(int32_t I) {
  if (I < 0 || I > 6 || !FPlus[I]->FEnabled) return;
  ++FAttr[I];
  --FFreePoints;
  FMinus[I]->SetEnabled(true);
  // All rows are visited because spending the last point closes every plus, not just the one
  // pressed.
  for (int32_t j = 0; j < 7; ++j)
    if (FAttr[j] >= FAttrMax || FFreePoints <= 0) FPlus[j]->SetEnabled(false);
}

void Twb_NewRoleForm::AttrMinus(int32_t I) {
  if (I < 0 || I > 6 || !FMinus[I]->FEnabled) return;
  --FAttr[I];
  ++FFreePoints;
  FPlus[I]->SetEnabled(true);
  // The returned point can go to any row, so each plus below the maximum opens again, while a row
  // at 30 stays closed. A minus closes as soon as its row is back at the base.
  for (int32_t j = 0; j < 7; ++j) {
    if (FAttr[j] == FAttrBase[j]) FMinus[j]->SetEnabled(false);
    if (FAttr[j] < FAttrMax) FPlus[j]->SetEnabled(true);
  }
}

// --- Creating -------------------------------------------------------------------------

bool Twb_NewRoleForm::NamesAllowed(const std::string& Name, const std::string& Nickname) const {
  if (!Twb_DarkCodeForm::IsValidText(Name) || !Twb_DarkCodeForm::IsValidText(Nickname))
    return false;
  // GB turns the literal into the encoding of the name, so the two can be compared byte by byte.
  // Trimming makes a padded spelling match too.
  if (Trim(Name) == GB("系统")) return false;
  // This check covers the name only; the nickname has to pass just the text check and the word
  // list.
  if (!Twb_StageCtrl::IsNameTextAllowed(Name)) return false;
  if (StageCtrl && (StageCtrl->HasDirtyWord(Name) || StageCtrl->HasDirtyWord(Nickname)))
    return false;
  return true;
}

void Twb_NewRoleForm::Submit() {
  if (FSubmitted || !StageCtrl) return;
  const std::string name = FNameEdit->FText, nickname = FNicknameEdit->FText;
  if (!NamesAllowed(name, nickname)) {
    StageCtrl->ShowNotify(GB("请输入正确玩家姓名及外号"), nullptr);
    return;
  }
  if (FFreePoints > 0) {
    StageCtrl->ShowNotify(GB("创建角色前,需要把属性点全部分配！"), nullptr);
    return;
  }
  // Set only after both checks, so a press that ended in a message box can be repeated.
  FSubmitted = 1;
  StageCtrl->SendNameStep(name);
  // Nothing takes input until the server answers on the name.
  if (MenuHandler) MenuHandler->SetModal(true, nullptr);
}

// The pop-up carries the chosen number in its FTag, which goes unchanged into the creation body.
int32_t Twb_NewRoleForm::Month() const {
  return StageCtrl && StageCtrl->FMonthPop ? StageCtrl->FMonthPop->FTag : 1;
}

int32_t Twb_NewRoleForm::Day() const {
  return StageCtrl && StageCtrl->FDatePop ? StageCtrl->FDatePop->FTag : 1;
}

std::string Twb_NewRoleForm::BuildCreateBody() const {
  // The accepted name goes before the text field, so the body carries the name the server agreed
  // to even if the field differs by then.
  const std::string name = FAcceptedName.empty() ? FNameEdit->FText : FAcceptedName;
  std::string body =
      WordToLEBytes2(FStartPlace) + ByteLenString(name) + ByteLenString(FNicknameEdit->FText);
  // Each value takes one byte without a length, so order and count are all that separates them.
  // Start place 3304 opens the body as E8 0C, and head 129 goes out as 81.
  for (int32_t a : FAttr) body += static_cast<char>(a);
  body += static_cast<char>(FHead);
  body += static_cast<char>(FBody);
  body += static_cast<char>(Month());
  body += static_cast<char>(Day());
  return body;
}

// --- Drawing and the mouse ----------------------------------------------------------------

void Twb_NewRoleForm::Animate(uint32_t Now) {
  // The unsigned difference stays right when the tick clock wraps. A late call still advances by
  // one count only, since FAnimTime is set to Now and missed steps are not made up.
  if (Now - FAnimTime < 100) return;
  FAnimTime = Now;
  ++FAnimCount;
  // Bodies 1, 2 and 128 wait 12 counts before their random idle gesture;
  // the others go on after more than 6.
  const bool slow = FBody == 1 || FBody == 2 || FBody == 128;
  // Counts matters for the slow bodies only; the others leave each state at count 7, in the cycle
  // 2, 4, 3, 2. The slow ones go from 2 to one of 4, 5 or 6, then through 3 back to 2. Next is
  // evaluated on every call, so a slow body in state 2 draws a random number at each count, not
  // just at the change.
  const auto after = [&](uint8_t Counts, uint8_t Next) {
    if (slow ? FAnimCount >= Counts : FAnimCount > 6) {
      FAnimState = Next;
      FAnimCount = 0;
    }
  };
  switch (FAnimState) {
    case 2: after(12, slow ? static_cast<uint8_t>(4 + Random(3)) : uint8_t(4)); break;
    case 3: after(12, 2); break;
    case 4:
    case 5:
    case 6: after(15, 3); break;
    default: break;
  }
}

int32_t Twb_NewRoleForm::HeadPicture() const {
  if (!CachePicDB) return -1;
  // The face portraits: set 0 for the first sex's heads, set 1 (head - 127)
  // for the second's.
  const bool second = FHead >= SecondSex;
  // Both sexes count their portraits from 1: head 130 becomes 130 - 127 = 3 of the second set.
  const int32_t index = second ? FHead - (SecondSex - 1) : FHead;
  if (index < 1 || index > 16) return -1;
  return CachePicDB->GetRolePicture(second ? 1 : 0, 0, index);
}

void Twb_NewRoleForm::Paint() {
  if (FChoosingPlace) {
    // The map is placed at the screen's origin, not the window's, and the return below keeps the
    // preview's animation from advancing in this phase.
    DrawMenuPicture(FMapPicture, 0, 0, false);
    if (MenuHandler) {
      // The same test as for the press, so the highlighted region is the one a click would choose.
      const int32_t place = PlaceNear(MenuHandler->FMouseX, MenuHandler->FMouseY);
      if (place >= 0)
        DrawMenuPicture(FPlacePictures[place], PlacePoints[place].PictureX,
                        PlacePoints[place].PictureY, true);
    }
    return;
  }
  Animate(TickClock);
  // The background has to come first, as the sliders, preview, portrait and numbers are drawn over
  // it.
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  DrawMenuPicture(FSliderPicture, FLeft + HeadSliderX(), FTop + HeadSliderTop, true);
  DrawMenuPicture(FSliderPicture, FLeft + BodySliderX(), FTop + BodySliderTop, true);
  DrawPreview();
  DrawMenuPicture(HeadPicture(), FLeft + 315, FTop + 198, true);
  // The birthday right-aligned in two characters before its button, the
  // attributes and the free points.
  DrawControlText(0, FLeft + 172, FTop + 160, 0, NumberColour, 0, 16, 15, PopEntryText(Month()),
                  true);
  DrawControlText(0, FLeft + 291, FTop + 160, 0, NumberColour, 0, 16, 15, PopEntryText(Day()),
                  true);
  for (int32_t i = 0; i < 7; ++i)
    DrawControlText(0, FLeft + 188, FTop + 190 + 34 * i, 0, NumberColour, 0, 40, 15,
                    std::to_string(FAttr[i]), true);
  DrawControlText(0, FLeft + 196, FTop + 428, 0, NumberColour, 0, 40, 15,
                  std::to_string(FFreePoints), true);
}

void Twb_NewRoleForm::DrawPreview() {
  // Without a composer or a target surface only the preview is left out; the rest of the window
  // still paints.
  if (!MainRole || !BackSurface) return;
  // The chosen body in the default clothes, facing the viewer, in the
  // animation's state and count.
  uint16_t codes[3] = {0, 0, 0};
  MainRole->DrawRoleToSurface(FLeft + 580, FTop + 310, nullptr, FBody, FAnimState, 4, FAnimCount,
                              codes, *BackSurface, TRect{}, 0, false);
}

void Twb_NewRoleForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  if (FChoosingPlace) {
    Handler.FHovered = this;  // the map takes every hit
    return;
  }
  // Transparent parts of the window picture do not count as the window, so the mouse position is
  // converted to the picture's own coordinates for the test.
  if (MouseInside(Handler) &&
      MenuPictureOpaqueAt(FPicture, Handler.FMouseX - FLeft, Handler.FMouseY - FTop))
    Handler.FHovered = this;
  // Comes after Paint so that the buttons lie on top of the window picture. The map phase returns
  // earlier and shows none of them.
  PaintChildren(Handler);
}

void Twb_NewRoleForm::MouseDown(uint8_t, int32_t X, int32_t Y) {
  if (FChoosingPlace) {
    ChoosePlace(X, Y);
    // GetCursor may have shown the hand over a start place, so the shape is put back as the map
    // goes away.
    if (MouseCursor) MouseCursor->SetShape(0);
    return;
  }
  const int32_t x = X - FLeft, y = Y - FTop;
  const auto grabs = [&](int32_t SliderLeft, int32_t SliderTop) {
    return x >= SliderLeft && x < SliderLeft + SliderWidth && y >= SliderTop &&
           y < SliderTop + SliderHeight;
  };
  if (grabs(HeadSliderX(), HeadSliderTop)) {
    FDragging = 1;
    // Keeping the offset within the slider stops it from jumping to the mouse. A press at window x
    // 345 on a slider at 338 stores 7; moving to 360 then gives left edge 353, which is head 2 in
    // the range 1..4.
    FDragGrab = x - HeadSliderX();
  } else if (grabs(BodySliderX(), BodySliderTop)) {
    FDragging = 2;
    FDragGrab = x - BodySliderX();
  }
}

// The height is ignored, so a drag goes on when the mouse leaves the slider's row. With FDragging
// at 0 nothing changes.
void Twb_NewRoleForm::MouseDrag(uint8_t, int32_t X, int32_t) {
  const int32_t left = X - FLeft - FDragGrab;
  if (FDragging == 1) HeadSlide(left);
  if (FDragging == 2) BodySlide(left);
}

void Twb_NewRoleForm::MouseUp(uint8_t, int32_t, int32_t) { FDragging = 0; }

int32_t Twb_NewRoleForm::GetCursor() {
  if (!FChoosingPlace) return FCursor;
  return MenuHandler && PlaceNear(MenuHandler->FMouseX, MenuHandler->FMouseY) >= 0 ? 4 : 0;
}
