/*
 * Moves points between seven attribute values and a pool of free points, within bounds set by the
 * opening values and the mode. Open loads the values, RaiseClick and LowerClick check the bounds
 * and pass some modes on to RaiseByMode and LowerByMode, and OkClick sends the result once the
 * pool is empty. Every step moves exactly one point, so attributes plus free points keep their
 * sum. FreePoints is the working count and the eighth row only its displayed copy, so each change
 * must be copied there.
 */
#include "skills/windows/VWTransmigration.h"

#include "chat/notice.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "ui/wb_dialogs.h"

std::unique_ptr<TVWTransmigration> VWTransmigration;

namespace {

constexpr int32_t kRowX = 180, kRebirthFirstRowY = 68, kRebirthRowStep = 34;
constexpr int32_t kTopValue = 100, kLowestLowered = 15;
constexpr int32_t kMode7Ceiling = 90, kMode3Ceiling = 60;
constexpr int32_t kMode11Low = 15, kMode11High = 30;
constexpr TColor565 kValueColour = 2113;

// Modes whose steps go by their own rules, and modes that only place points.
bool StepsByMode(uint8_t Mode) { return Mode == 3 || Mode == 4 || Mode == 8 || Mode == 10 || Mode == 11; }
// The two lists do not overlap. A mode in neither, such as 1, moves points both ways under
// RebirthStepAllowed alone.
bool PlacesOnly(uint8_t Mode) { return Mode == 5 || Mode == 6 || Mode == 7 || Mode == 9; }

// Rounds down, and drops at the border: 24 gives 9, 25 gives 10, 26 gives 5.
int32_t Delta(int32_t Opening) { return Opening <= 25 ? Opening * 2 / 5 : Opening / 5; }

}  // namespace

// An opening value of 30 has a delta of 6 and may move between 24 and 36. One of 20 has a delta of
// 8 and may reach 28, but the floor of 15 stops it before 12. A value that opened at 15 or less
// cannot be lowered at all under this test.
bool RebirthStepAllowed(int32_t Current, int32_t Opening, int32_t Direction) {
  if (Direction > 0) return Current + 1 <= Opening + Delta(Opening);
  return Opening > kLowestLowered && Current > kLowestLowered && Current - 1 >= Opening - Delta(Opening);
}

TVWTransmigration::TVWTransmigration() {
  SetLeft(250);
  SetTop(50);
  SetWidth(411);
  SetHeight(368);
  SetBorderWidth(0);
  FPicture = MenuPictureNumber("bne001");
  OkButton = new Twb_Button(this);
  OkButton->FPicture = MenuPictureNumber("Saf001");
  OkButton->SetBounds(88, 347, 56, 30);
  OkButton->OnMouseDown = [this] { OkClick(); };
  ResetButton = new Twb_Button(this);
  ResetButton->FPicture = MenuPictureNumber("Saf002");
  ResetButton->SetBounds(185, 347, 56, 30);
  ResetButton->OnMouseDown = [this] { ResetClick(); };
  for (int32_t r = 0; r < Attributes; ++r) {
    RaiseButtons[r] = new Twb_Button(this);
    RaiseButtons[r]->FPicture = MenuPictureNumber("new005");
    RaiseButtons[r]->SetBounds(216, kRebirthFirstRowY + kRebirthRowStep * r, 15, 15);
    // The row is captured by value, so each button keeps its own.
    RaiseButtons[r]->OnMouseDown = [this, r] { RaiseClick(r); };
    LowerButtons[r] = new Twb_Button(this);
    LowerButtons[r]->FPicture = MenuPictureNumber("new006");
    LowerButtons[r]->SetBounds(247, kRebirthFirstRowY + kRebirthRowStep * r, 15, 15);
    LowerButtons[r]->OnMouseDown = [this, r] { LowerClick(r); };
  }
  CloseButton = new Twb_Button(this);
  CloseButton->FPicture = MenuPictureNumber("cls002");
  CloseButton->SetBounds(300, 20, 20, 20);
  CloseButton->OnMouseDown = [this] { CloseClick(); };
  // Runs one past the attributes to place the free points row as well.
  for (int32_t r = 0; r <= Attributes; ++r) Rows[r] = {0, kRowX, kRebirthFirstRowY + kRebirthRowStep * r};
  // Shows the character's present values until Open replaces them. OpeningValues are still zero at
  // this point, so CanStep refuses a raise or a lowering.
  if (OwnRole) {
    const uint8_t values[Attributes] = {OwnRole->FStrength, OwnRole->FCourage,  OwnRole->FInsight,
                                        OwnRole->FFortune,  OwnRole->FComposure, OwnRole->FAgility,
                                        OwnRole->FConstitution};
    for (int32_t r = 0; r < Attributes; ++r) Rows[r].Value = values[r];
  }
}

void TVWTransmigration::ShowModal() {
  if (!MenuHandler) return;
  MenuHandler->FocusControl(this);
  MenuHandler->SetModal(true, this);
}

void TVWTransmigration::Open(const std::string& Values, uint8_t OpeningMode, int32_t FreeAtOpening) {
  // A body cut short of the seven values is not taken.
  if (Values.size() < size_t(Attributes)) return;
  ShowModal();
  for (int32_t r = 0; r < Attributes; ++r) {
    // Through uint8_t, because a byte above 127 would turn negative where char is signed.
    Rows[r].Value = uint8_t(Values[size_t(r)]);
    OpeningValues[r] = Rows[r].Value;
  }
  Mode = OpeningMode;
  FreePoints = FreeAtOpening >= 0 ? FreeAtOpening : 0;
  Rows[Attributes].Value = FreePoints;
  // Mode 3 may have hidden the buttons before, so every opening shows them again.
  ShowStepButtons(true);
}

bool TVWTransmigration::CanStep(int32_t Row, int32_t Direction) const {
  return RebirthStepAllowed(Rows[Row].Value, OpeningValues[Row], Direction);
}

void TVWTransmigration::RaiseClick(int32_t Row) {
  int32_t& value = Rows[Row].Value;
  if (Mode == 7 && value >= kMode7Ceiling) return;
  // Mode 11 has a fixed range of 15 to 30 instead of one around the opening value, so it skips
  // this test.
  if (Mode != 11 && !CanStep(Row, 1)) return;
  if (FreePoints <= 0 || value >= kTopValue) return;
  if (StepsByMode(Mode)) {
    RaiseByMode(Row);
  } else {
    --FreePoints;
    ++value;
  }
  Rows[Attributes].Value = FreePoints;
}

void TVWTransmigration::RaiseByMode(int32_t Row) {
  int32_t& value = Rows[Row].Value;
  if (Mode == 3) {
    if (value >= kMode3Ceiling || FreePoints != 1) return;
    ++value;
    FreePoints = 0;
    // Mode 3 places a single point. Once it is placed the buttons go, and only a reset or a new
    // opening brings them back.
    ShowStepButtons(false);
  } else if (Mode == 11) {
    // Values from 15 to 29 may rise, so the result never passes 30.
    if (value < kMode11Low || value > kMode11High - 1) return;
    ++value;
    --FreePoints;
  } else if (FreePoints >= 1) {
    ++value;
    --FreePoints;
  }
}

void TVWTransmigration::LowerClick(int32_t Row) {
  if (Mode != 11 && !CanStep(Row, -1)) return;
  // Comes after the bound test, so the notice appears only when the step itself would have been
  // within bounds.
  if (PlacesOnly(Mode)) {
    Notice(GB("无法使用"));
    return;
  }
  if (StepsByMode(Mode)) {
    LowerByMode(Row);
  } else {
    --Rows[Row].Value;
    ++FreePoints;
  }
  Rows[Attributes].Value = FreePoints;
}

void TVWTransmigration::LowerByMode(int32_t Row) {
  int32_t& value = Rows[Row].Value;
  if (Mode == 3) {
    // Only while no point is free, so at most one point is on the move in this mode.
    if (value <= kLowestLowered || FreePoints != 0) return;
    --value;
    FreePoints = 1;
  } else if (Mode == 11) {
    // The counterpart of the raise: 16 to 30 may fall, so the result never drops under 15.
    if (value < kMode11Low + 1 || value > kMode11High) return;
    --value;
    ++FreePoints;
  } else if (value > kLowestLowered) {
    --value;
    ++FreePoints;
  }
}

void TVWTransmigration::ResetClick() {
  for (int32_t r = 0; r < Attributes; ++r) Rows[r].Value = OpeningValues[r];
  FreePoints = PlacesOnly(Mode) || Mode == 10 ? 1 : 0;
  Rows[Attributes].Value = FreePoints;
  // Undoing the placed point must also bring back the buttons it hid.
  if (Mode == 3) ShowStepButtons(true);
}

void TVWTransmigration::ShowStepButtons(bool Visible) {
  for (int32_t r = 0; r < Attributes; ++r) {
    RaiseButtons[r]->SetVisible(Visible);
    LowerButtons[r]->SetVisible(Visible);
  }
}

void TVWTransmigration::OkClick() {
  if (FreePoints > 0) {
    if (MessageForm) MessageForm->ShowText(GB("属性点未分配完毕"));
    return;
  }
  uint8_t values[Attributes];
  // The values came in as bytes and are raised only while below 100, so the cast loses nothing.
  for (int32_t r = 0; r < Attributes; ++r) values[r] = uint8_t(Rows[r].Value);
  if (MsgSender) MsgSender->SendTransmigration(values, Mode);
}

void TVWTransmigration::CloseClick() {
  if (MenuHandler) {
    MenuHandler->SetFormVisible(this, false);
    MenuHandler->RemoveForm(this);
  }
  // Ownership goes to the handler through release, so that the slot does not free the window a
  // second time; without a handler the slot frees it. Nothing may use the window's members after
  // this.
  if (VWTransmigration.get() == this) {
    if (MenuHandler)
      MenuHandler->DisposeForm(VWTransmigration.release());
    else
      VWTransmigration.reset();
  }
}

void TVWTransmigration::Paint() { DrawMenuPicture(FPicture, FLeft, FTop, true); }

void TVWTransmigration::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  // Drawn between the background and the buttons; the loop includes the eighth row, the free
  // points.
  for (const TRow& row : Rows)
    DrawControlText(0, FLeft + row.X - 5, FTop + row.Y, 0, kValueColour, 0, 800, 20,
                    std::to_string(row.Value), true);
  PaintChildren(Handler);
}
