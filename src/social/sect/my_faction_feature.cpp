/*
 * Lets the player move points from a pool onto ten values and sends the result to the server. Open
 * fills a start copy and a working copy of pool and values. The button handlers call AddPoint and
 * RemovePoint, which change the working copy and switch the buttons to match. Confirm sends the
 * working copy and closes, while Reset copies the start state back and stays open. Throughout, no
 * value falls below its start value, and the pool plus the points spent equals the opening pool.
 */
#include "social/sect/my_faction_feature.h"

#include <algorithm>
#include <limits>

#include "net/wb_msgsender.h"
#include "net/wb_netcommon.h"
#include "platform/gb_text.h"
#include "platform/record_bytes.h"
#include "shell/wb_newrole.h"
#include "social/sect/sect_labels.h"
#include "ui/form_slot.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"

// The slot owns the window, and Close empties it, so a reference to the window is valid only until
// Confirm or Close has run.
std::unique_ptr<TDorv_MyFactionFeature> Dorv_MyFactionFeature;

namespace {

constexpr int32_t FeatureRowPitch = 27, FeatureRowTop = 30;
constexpr TColor565 FeatureNameColour = 31;

// The start values of founding modes 1-12, "毒" first.
constexpr int16_t FoundingTable[12][TDorv_MyFactionFeature::Features] = {
    {-50, -50, 0, 0, 0, 0, 0, -30, -30, -30},
    {-50, -50, 0, 0, 0, -30, -30, 0, 0, 0},
    {-50, -50, 0, 0, 0, -30, -30, 0, -30, -30},
    {-50, -50, -30, 0, 0, -30, -30, 0, -30, -30},
    {-50, -50, -30, 0, 0, -30, -30, -30, -30, -30},
    {-30, -50, -30, 0, 0, 0, -30, -30, 0, -30},
    {-50, 20, -30, -30, -30, -30, -30, -30, -30, -30},
    {-50, -50, 0, -30, 0, -30, -30, -30, -30, -30},
    {20, -50, -30, -30, -30, -30, -30, -30, -30, -30},
    {-50, -50, 0, -30, 0, -30, 0, -30, 0, -30},
    {-50, -50, 0, 0, 0, -30, -30, -30, 0, -30},
    {-50, -50, 0, 0, 0, 0, 0, 0, 0, 0},
};

// Feature n's column: features 1-5 left, 6-10 right.
int32_t FeatureColumn(int32_t N) { return N <= 5 ? 0 : 1; }
// Both columns share the same five rows: feature 4 gives 30 + 27 * 3 = 111, and feature 6 starts
// again at 30.
int32_t FeatureRowY(int32_t N) { return FeatureRowTop + FeatureRowPitch * ((N - 1) % 5); }

// Tag carries the feature number into OnClick, so one handler body serves ten buttons. Left and
// Top are relative to the window.
Twb_AddButton* FeatureButton(Twb_Form* Window, const char* Picture, int32_t Left, int32_t Top, int32_t Tag) {
  auto* button = new Twb_AddButton(Window);
  button->FPicture = MenuPictureNumber(Picture);
  button->SetBounds(Left, Top, 15, 15);
  button->FTag = Tag;
  return button;
}

}  // namespace

// Mode 7, feature 2 reads row 6, column 1, which is 20. A result of 0 may mean a table entry of 0
// or an argument out of range, so it can't serve as an error sign.
int16_t TDorv_MyFactionFeature::FoundingValue(int32_t Mode, int32_t N) {
  if (Mode < 1 || Mode > 12 || N < 1 || N > Features) return 0;
  return FoundingTable[Mode - 1][N - 1];
}

TDorv_MyFactionFeature::TDorv_MyFactionFeature() {
  SetBounds(275, 150, 353, 217);
  SetBorderWidth(0);
  FPicture = MenuPictureNumber("amuse21");
  auto* close = new Twb_CloseButton(this);
  close->FPicture = MenuPictureNumber("cls002");
  close->SetBounds(320, 17, 16, 16);
  close->OnMouseDown = [this] { Close(); };
  for (int32_t n = 1; n <= Features; ++n) {
    // The remove button stands 20 to the right of the 15 wide add button, which leaves a gap of 5.
    const int32_t x = FeatureColumn(n) == 0 ? 128 : 273, y = FeatureRowY(n);
    FAddButtons[n - 1] = FeatureButton(this, "new005", x, y, n);
    FAddButtons[n - 1]->OnClick = [this](int32_t Tag) { AddPoint(Tag); };
    FRemoveButtons[n - 1] = FeatureButton(this, "new006", x + 20, y, n);
    FRemoveButtons[n - 1]->OnClick = [this](int32_t Tag) { RemovePoint(Tag); };
  }
  auto* ok = new Twb_Button(this);
  ok->FPicture = MenuPictureNumber("yes001");
  ok->SetBounds(206, 170, 48, 20);
  ok->OnMouseDown = [this] { Confirm(); };
  auto* cancel = new Twb_Button(this);
  cancel->FPicture = MenuPictureNumber("yes002");
  cancel->SetBounds(261, 170, 48, 20);
  // Cancel keeps the window open; leaving without sending is the close button's work.
  cancel->OnMouseDown = [this] { Reset(); };
  std::fill(std::begin(FColours), std::end(FColours), Unchanged);
}

TDorv_MyFactionFeature::~TDorv_MyFactionFeature() = default;

void TDorv_MyFactionFeature::Open(uint8_t Mode, const std::string& Data) {
  // Data is ignored for the founding modes.
  if (Mode >= 1 && Mode <= 12) {
    FStartPoints = FoundingPoints;
    for (int32_t n = 1; n <= Features; ++n) FStartValues[n - 1] = FoundingValue(Mode, n);
  } else if (Mode == 0) {
    // A body cut short reads as zeros.
    std::string bytes(1 + 2 * Features, '\0');
    // Exactly 21 bytes remain whatever arrives: extra bytes are dropped, and a 3 byte Data fills
    // the points and the first value and leaves nine values at 0.
    bytes.replace(0, std::min(bytes.size(), Data.size()), Data, 0, bytes.size());
    RecordReader r(bytes);
    // The reads must follow the order of the body, the points byte before the values.
    FStartPoints = r.U8();
    for (int16_t& value : FStartValues) value = r.I16();
  } else {
    FStartPoints = 0;
    std::fill(std::begin(FStartValues), std::end(FStartValues), int16_t(0));
  }
  FPoints = FStartPoints;
  std::copy(std::begin(FStartValues), std::end(FStartValues), FValues);
  std::fill(std::begin(FColours), std::end(FColours), Unchanged);
  if (MenuHandler) {
    MenuHandler->FocusControl(this);
    MenuHandler->SetModal(true, this);
  }
  // Nothing is raised yet, so there is nothing to take back.
  for (int32_t n = 1; n <= Features; ++n) ShowRemoveButton(n, false);
  ShowAllAddButtons(FPoints > 0);
}

void TDorv_MyFactionFeature::ShowAddButton(int32_t N, bool Visible) {
  if (N >= 1 && N <= Features) FAddButtons[N - 1]->SetVisible(Visible);
}

void TDorv_MyFactionFeature::ShowRemoveButton(int32_t N, bool Visible) {
  if (N >= 1 && N <= Features) FRemoveButtons[N - 1]->SetVisible(Visible);
}

void TDorv_MyFactionFeature::ShowAllAddButtons(bool Visible) {
  for (int32_t n = 1; n <= Features; ++n) ShowAddButton(n, Visible);
}

void TDorv_MyFactionFeature::AddPoint(int32_t N) {
  // The pool is an unsigned byte, so taking a point at 0 would wrap it to 255.
  if (FPoints == 0 || N < 1 || N > Features) return;
  // A value the server sent at the top of its range takes no further point:
  // it would wrap round to the bottom.
  if (FValues[N - 1] == std::numeric_limits<int16_t>::max()) return;
  ++FValues[N - 1];
  --FPoints;
  FColours[N - 1] = Raised;
  if (FValues[N - 1] > FStartValues[N - 1]) ShowRemoveButton(N, true);
  if (FPoints == 0) ShowAllAddButtons(false);
}

void TDorv_MyFactionFeature::RemovePoint(int32_t N) {
  // The start value is the floor. This also keeps the pool from growing past its opening size, so
  // the increment below can't overflow.
  if (N < 1 || N > Features || FValues[N - 1] <= FStartValues[N - 1]) return;
  --FValues[N - 1];
  ++FPoints;
  // Colour and remove button change back only with the last added point: a value raised by two
  // stays marked after the first is taken back.
  if (FValues[N - 1] == FStartValues[N - 1]) {
    FColours[N - 1] = Unchanged;
    ShowRemoveButton(N, false);
  }
  // An empty pool hid the add buttons of all ten features, so a returned point has to bring them
  // all back, not just that of N.
  if (FPoints > 0) ShowAllAddButtons(true);
}

void TDorv_MyFactionFeature::Confirm() {
  std::copy(std::begin(FValues), std::end(FValues), FStartValues);
  // The payload has the layout that Open reads in mode 0: one byte of points, then ten words with
  // the low byte first, 21 bytes in all. Points still unspent go along as the first byte.
  std::string payload(1, char(FPoints));
  for (const int16_t value : FValues) payload += WordToLEBytes2(value);
  if (MsgSender) MsgSender->SendFactionCommand(20, payload);
  // Closing comes last because it gives up this window, and the payload is built from its members.
  Close();
}

void TDorv_MyFactionFeature::Reset() {
  FPoints = FStartPoints;
  std::copy(std::begin(FStartValues), std::end(FStartValues), FValues);
  // With an opening pool of 0 AddPoint never got past its first check, so colours and buttons are
  // still as Open left them.
  if (FPoints == 0) return;
  ShowAllAddButtons(true);
  for (int32_t n = 1; n <= Features; ++n) ShowRemoveButton(n, false);
  std::fill(std::begin(FColours), std::end(FColours), Unchanged);
}

void TDorv_MyFactionFeature::Close() { DisposeFormSlot(Dorv_MyFactionFeature, this); }

// Stands in for the buttons that AddPoint, RemovePoint and Open have hidden, so their places don't
// look empty. The button positions are relative to the window, hence the two sums.
void TDorv_MyFactionFeature::DrawHiddenButtons() const {
  const TRect greyed{30, 0, 45, 15};
  for (int32_t k = 0; k < Features; ++k) {
    for (const Twb_AddButton* button : {FAddButtons[k], FRemoveButtons[k]})
      if (!button->FVisible)
        DrawMenuPictureRect(button->FPicture, FLeft + button->FLeft, FTop + button->FTop, greyed, true);
  }
}

void TDorv_MyFactionFeature::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  const int32_t plates = MenuPictureNumber("myteam06");
  for (int32_t n = 1; n <= Features; ++n) {
    const int32_t column = FeatureColumn(n);
    const int32_t x = FLeft + (column == 0 ? 28 : 173), y = FTop + FeatureRowY(n);
    // The 88 x 24 plate starts 12 left of and 5 above the 64 x 16 name, which leaves 12 on either
    // side of it.
    DrawMenuPictureRect(plates, x - 12, y - 5, TRect{0, 0, 88, 24}, true);
    DrawControlText(0, x, y, 0, FeatureNameColour, 0, 64, 16, SectFeatureName(n), true);
    const std::string value = std::to_string(FValues[n - 1]);
    const int32_t right = FLeft + (column == 0 ? 110 : 255);
    // Numbers are aligned to the right by counting 8 pixels a character: "-30" in the left column
    // starts at 110 - 24 = 86.
    DrawControlText(0, right - 8 * int32_t(value.size()), y, 0, FColours[n - 1], 0, 64, 16, value, true);
  }
  DrawControlText(0, FLeft + 28, FTop + 172, 0, FeatureNameColour, 0, 64, 16, GB("点数"), true);
  const std::string points = std::to_string(FPoints);
  DrawControlText(0, FLeft + 110 - 8 * int32_t(points.size()), FTop + 172, 0, Unchanged, 0, 64, 16, points, true);
  DrawHiddenButtons();
}

// The children are painted last so that the buttons lie over the window's own picture.
void TDorv_MyFactionFeature::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}
