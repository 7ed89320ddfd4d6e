// The sea ferry passenger's panel in place of the control panel: the
// captain's panel's look with fixed values, its chat input, channel button
// and the position pop-up.
#include <string>

#include "chat/wb_noteform.h"
#include "frame/wb_controlform.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "text/ChineseCharactersConvert.h"
#include "travel/ship_windows.h"
#include "travel/shipyard.h"
#include "ui/picture_button.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"

namespace {

constexpr uint16_t FerryYellow = 0xFFE0, FerryHintFont = 2113, FerryHintBack = 0xFFE0;

}  // namespace

TDorv_BoatMenuTemp::TDorv_BoatMenuTemp() {
  // The panel's bottom edge is at 442 + 158 = 600. Several mouse areas in PaintAndHitTest are
  // fixed screen coordinates that match this position, so moving the panel means changing them
  // too.
  SetBounds(0, 442, 800, 158);
  FBackground = MenuPictureNumber("seaf37");
  FBars = MenuPictureNumber("seaf45");
  FStations = MenuPictureNumber("seaf63");
  FLabels = MenuPictureNumber(IsSimplifiedChinese(false) ? "seaf65" : "seaf44");
  FPosition = MenuPictureNumber("seaf69");
  // The commands are shown as on the captain's panel but do nothing.
  for (int32_t n = 1; n <= 8; ++n) {
    FButtons[n] = ShipCommandButton(this, n);
    FButtonHints[n] = ShipCommandHint(n);
  }
  FChatEditor = new Twb_Editor(this);
  FChatEditor->SetBounds(232, 137, 336, 20);
  FChatEditor->SetMaxLength(84);
  FChatEditor->SetVisible(true);
  FChatEditor->OnEnter = [this](uint16_t&, uint8_t) { ChatEnter(); };
  FChatEditor->OnPageUp = [this](uint16_t&, uint8_t) { ChatHistoryUp(); };
  FChatEditor->OnPageDown = [this](uint16_t&, uint8_t) { ChatHistoryDown(); };
  FChannelButton = new TDorv_DlgButton(this);
  FChannelButton->SetBounds(158, 137, 76, 20);
  // Takes over the channel and caption of the control panel's button, so the player's chosen
  // channel carries on aboard the ferry. SelectChannel writes changes back the same way.
  if (ControlForm && ControlForm->FChannelButton) {
    FChannelButton->FChannel = ControlForm->FChannelButton->FChannel;
    FChannelButton->SetCaption(ControlForm->FChannelButton->FCaption);
  }
  FChannelArrow = PictureButton(this, 138, 136, 20, 20, "btn001");
  FChannelArrow->OnClick = [this](int32_t) { ShowChannelPop(); };
  FChannelPop = std::make_unique<TDorv_ChannelPop>(3);
  FWorkerPop = std::make_unique<TDorv_WorkerPop>();
  FWorkerPop->FMode = 7;
  if (MenuHandler) {
    // The handler gets plain pointers while the panel keeps ownership, which is why the destructor
    // must take both pop-ups out again. They start hidden until Popup is called.
    MenuHandler->AddForm(FChannelPop.get());
    MenuHandler->AddForm(FWorkerPop.get());
    FChannelPop->SetVisible(false);
    FWorkerPop->SetVisible(false);
  }
}

// Runs before the members are destroyed, so the handler holds no pointer to a freed pop-up.
TDorv_BoatMenuTemp::~TDorv_BoatMenuTemp() {
  if (!MenuHandler) return;
  if (FChannelPop) MenuHandler->RemoveForm(FChannelPop.get());
  if (FWorkerPop) MenuHandler->RemoveForm(FWorkerPop.get());
}

void TDorv_BoatMenuTemp::Show() {
  if (MenuHandler) MenuHandler->FocusControl(this);
}

void TDorv_BoatMenuTemp::ClosePanel() {
  // Only the panel held in BoatMenuTemp may close itself; for another instance the release or
  // reset below would hit the wrong object.
  if (BoatMenuTemp.get() != this) return;
  // release() empties BoatMenuTemp at once, so OpenPassengerPanel can make a new panel from then
  // on. The reset() branch destroys this object on the spot, so no member may be used after it.
  if (MenuHandler)
    MenuHandler->DisposeForm(BoatMenuTemp.release());
  else
    BoatMenuTemp.reset();
}

void TDorv_BoatMenuTemp::SelectChannel(int32_t Channel) {
  // A channel outside the range, such as -1 or ChannelCount itself, falls back to 0 before it
  // indexes the names.
  if (Channel < 0 || Channel >= Twb_DlgButton::ChannelCount) Channel = 0;
  FChannelButton->FChannel = Channel;
  FChannelButton->SetCaption(FChannelButton->FChannelNames[Channel]);
  if (ControlForm && ControlForm->FChannelButton) {
    ControlForm->FChannelButton->FChannel = Channel;
    ControlForm->FChannelButton->SetCaption(FChannelButton->FCaption);
  }
  FocusChat();
  // Channel 1 also needs a talk target. Its input starts after FocusChat, so that call cannot take
  // the focus away from it.
  if (Channel == 1 && SelectTalkerForm) SelectTalkerForm->BeginInput();
}

void TDorv_BoatMenuTemp::ChatEnter() { ShipChatEnter(*FChatEditor); }

void TDorv_BoatMenuTemp::ChatHistoryUp() { ShipChatHistory(*FChatEditor, true); }

void TDorv_BoatMenuTemp::ChatHistoryDown() { ShipChatHistory(*FChatEditor, false); }

void TDorv_BoatMenuTemp::ShowChannelPop() {
  if (FChannelPop) FChannelPop->Popup(FChannelPop->FLeft, FChannelPop->FTop);
}

void TDorv_BoatMenuTemp::FocusChat() {
  if (MenuHandler) MenuHandler->FocusControl(FChatEditor);
}

void TDorv_BoatMenuTemp::Paint() {
  const int32_t L = FLeft, T = FTop;
  DrawMenuPicture(FBackground, L, T, false);
  const int32_t rowX[4] = {680, 687, 695, 699}, rowY[4] = {45, 68, 91, 112};
  for (int32_t r = 0; r < 4; ++r)
    DrawMenuPictureRect(FLabels, L + rowX[r], T + rowY[r], TRect{0, 16 * r, 101, 16 * r + 14}, true);
  DrawMenuPictureRect(FBars, L + 358, T + 33, TRect{0, 92, 75, 169}, true);
  // This bar and the next are cut at full length, in line with the fixed full values in their
  // hints below.
  DrawMenuPictureRect(FBars, L + 712, T + 142, TRect{74, 132, 143, 139}, true);
  DrawMenuPictureRect(FBars, L + 592, T + 142, TRect{74, 126, 143, 133}, true);
  const int32_t iconX[4] = {245, 267, 291, 480};
  for (int32_t n = 0; n < 4; ++n)
    DrawMenuPictureRect(FStations, L + iconX[n], T + 35, TRect{0, 18 * n, 18, 18 * n + 18}, true);
  DrawMenuPicture(FPosition, L + 504, T + 35, true);
  const auto number = [&](int32_t X, int32_t Y, const char* Value) {
    DrawControlText(0, L + X, T + Y, 0, FerryYellow, 0, 100, 15, Value, true);
  };
  number(723, 45, "100000");
  number(727, 68, "1000");
  number(736, 91, "5000");
  number(740, 113, "0");
}

void TDorv_BoatMenuTemp::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  const int32_t mx = Handler.FMouseX, my = Handler.FMouseY;
  // Right and bottom edges are outside: for the area from 502 to 520, x 519 counts and 520 does
  // not.
  const auto inside = [mx, my](int32_t L, int32_t T, int32_t R, int32_t B) { return mx >= L && mx < R && my >= T && my < B; };
  if (inside(502, 477, 520, 495)) {
    if (!FPositionHover) {
      FPositionHover = 1;
      FHoverStart = TickClock;
    }
    // With FHoverStart at 10000 the pop-up opens from tick 10400 on. The FVisible test keeps it
    // from being opened again on each later paint, and the zone name is read just before it shows.
    if (TickClock - FHoverStart >= 400 && !FWorkerPop->FVisible) {
      FSeaZoneText = SeaZoneName();
      FWorkerPop->Popup(0, 0);
    }
  }
  // The top 30 pixel rows do not count as the panel: with FTop at 442 it takes the mouse from y
  // 472 down. This is set before PaintChildren, so a child under the mouse can still claim it.
  if (my >= FTop + 30 && inside(FLeft, FTop, FLeft + FWidth, FTop + FHeight)) Handler.FHovered = this;
  PaintChildren(Handler);
  // The hint areas surround the two bars drawn in Paint, and the hints come after the children so
  // that they lie on top of them.
  if (inside(583, 581, 668, 594))
    DrawControlText(0, 572, 561, 0, FerryHintFont, FerryHintBack, 300, 20, GB("动力值 ") + "3000/3000", false);
  if (inside(703, 581, 787, 594))
    DrawControlText(0, 647, 561, 0, FerryHintFont, FerryHintBack, 300, 20, GB("耐久度 ") + "25000/25000", false);
  for (int32_t n = 1; n <= 8; ++n)
    if (FButtons[n]->MouseInside(Handler))
      DrawControlText(0, FButtons[n]->FLeft, FTop + (n <= 6 ? 80 : 62), 0, FerryHintFont, FerryHintBack, 100, 20,
                      FButtonHints[n], false);
}

void OpenPassengerPanel() {
  if (BoatMenuTemp) return;
  // The control panel is only hidden, not freed: the new panel's constructor still reads the
  // channel from it.
  if (ControlForm) ControlForm->SetVisible(false);
  BoatMenuTemp = std::make_unique<TDorv_BoatMenuTemp>();
  if (MenuHandler) MenuHandler->AddForm(BoatMenuTemp.get());
  BoatMenuTemp->SetVisible(true);
  BoatMenuTemp->Show();
}

void ClosePassengerPanel() {
  // Without a passenger panel the control panel is left alone, as it may be hidden for the
  // captain's panel. ClosePanel does not bring it back, so leaving the ferry has to go through
  // this function.
  if (!BoatMenuTemp) return;
  BoatMenuTemp->ClosePanel();
  if (ControlForm) ControlForm->SetVisible(true);
}
