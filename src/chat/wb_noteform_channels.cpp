// The channel pop-up, the channel switches window and the hot key window.
#include "chat/note_text.h"
#include "chat/wb_noteform.h"
#include "frame/panel_owner.h"
#include "frame/wb_controlform.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "scene/game_input.h"
#include "shell/wb_gameset.h"
#include "world/wb_man.h"

// Runs three windows around the chat channels: a pop-up that picks the channel to speak on, a
// window of on/off switches, and one that ticks the channels a hot key steps through. The last two
// edit their own copy of the values: Open loads it from GameSet, a click flips an entry, and the
// OK button writes it back. The switches window also sends its values through MsgSender, while the
// ticks are read again by NextTickedChannel. The open functions create each window on first use
// and keep it for later.
std::unique_ptr<Twb_ChannelPop> ChannelPop;
std::unique_ptr<Twb_ChannelForm> ChannelForm;
std::unique_ptr<TDorv_ChannelHotKey> ChannelHotKey;

namespace {

// Indexed by channel number. The hot key window labels its flags from the same list, so the order
// here must stay that of FChannelHotKeys.
const char* const InputChannels[8] = {"千里传音", "传音入密", "轻声细语", "门派交谈",
                                      "组织交谈", "队伍交谈", "好友交谈", "客服中心"};
// The pop-up's row numbers in match mode, which differ from the channel numbers above: 队伍交谈 is 2
// here and 5 there.
const char* const MatchChannels[3] = {"千里传音", "桌频交谈", "队伍交谈"};
// The names of switches 1..13 (switch 9 has no item and no name).
const char* const SwitchNames[13] = {"千里传音", "天外飞仙", "传音入密", "门派交谈", "组织交谈",
                                     "队伍交谈", "轻声细语", "拍卖资讯", "",         "字花频道",
                                     "情话绵绵", "好友交谈", "祈愿天灯"};

// The pop-up offers the match rows only on the match server, and not on
// the masked maps.
bool PopupInMatchMode() {
  if (!InMatchMode()) return false;
  // Without an own character the map counts as 0, which lies outside the masked range 17334 to
  // 17336, so the match rows are offered.
  const int32_t map = OwnMan() ? OwnMan()->NowMap : 0;
  return map < 17334 || map > 17336;
}

std::string SwitchLabel(const std::string& Name, uint8_t On) {
  return GB(Name.c_str()) + " " + GB(On ? "开" : "关");
}

Twb_ModalButton* MakeChannelButton(Twb_Form& Form, const char* Picture, int32_t X) {
  auto* button = new Twb_ModalButton(&Form);
  button->FPicture = MenuPictureNumber(Picture);
  button->SetBounds(X, 165, 48, 20);
  return button;
}

void DrawLabel(int32_t X, int32_t Y, const std::string& Text, bool Hovered, uint8_t On) {
  // The hover colours hide the on/off colours, so on a hovered item only the word at the end of
  // the label tells the state.
  if (Hovered)
    DrawControlText(0, X, Y, 0, 0x001F, 0x07E0, 128, 18, Text, false);
  else
    DrawControlText(0, X, Y, 0, On ? 0x0841 : 0xF800, 0, 128, 18, Text, true);
}

bool InSizedBox(int32_t X, int32_t Y, int32_t Left, int32_t Top, int32_t Width, int32_t Height) {
  // The right and bottom edges are outside the box, so rows set edge to edge never both match. A
  // pop-up row 18 high from 14 ends at 31 and the next begins at 32.
  return X >= Left && X < Left + Width && Y >= Top && Y < Top + Height;
}

}  // namespace

// A number outside the list gives an empty string, as the game-master channel 8 does outside match
// mode.
std::string ChatInputChannelName(int32_t Channel, bool Match) {
  if (Match) return Channel >= 0 && Channel < 3 ? GB(MatchChannels[Channel]) : std::string();
  return Channel >= 0 && Channel < 8 ? GB(InputChannels[Channel]) : std::string();
}

// --- The pop-up ----------------------------------------------------------------

Twb_ChannelPop::Twb_ChannelPop() {
  SetBounds(160, 412, 90, 170);
  SetBorderWidth(8);
  LoadFrameStyle3();
  FPicture = MenuPictureNumber("add016");
}

int32_t Twb_ChannelPop::RowAt(int32_t X, int32_t Y) const {
  const bool match = PopupInMatchMode();
  // The three match rows sit at the lower end of the window, 100 further down than the eight usual
  // ones. PaintAndHitTest repeats these offsets and the step of 18, so both places must change
  // together.
  const int32_t first = match ? FTop + 114 : FTop + 14;
  const int32_t rows = match ? 3 : 8;
  for (int32_t i = 0; i < rows; ++i)
    if (InSizedBox(X, Y, FLeft + 12, first + 18 * i, 64, 18)) return i;
  return -1;
}

void Twb_ChannelPop::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  const bool match = PopupInMatchMode();
  // The frame picture in two pieces, so it grows below its own height.
  if (!match) {
    // The upper piece takes picture rows 0 to 130 and the lower one rows 110 to 170, drawn from
    // FTop + 130. Together they reach FTop + 190, 20 below the window's own height of 170.
    DrawMenuPictureRect(FPicture, FLeft, FTop, TRect{0, 0, FWidth, FHeight - 40}, true);
    DrawMenuPictureRect(FPicture, FLeft, FTop + FHeight - 40,
                        TRect{0, FHeight - 60, FWidth, FHeight}, true);
  } else {
    // Here the frame starts 100 lower to enclose three rows. The second piece starts at FTop +
    // 115, paints over part of the first and ends at FTop + 195.
    DrawMenuPictureRect(FPicture, FLeft, FTop + 100, TRect{0, 0, FWidth, FHeight - 100}, true);
    DrawMenuPictureRect(FPicture, FLeft, FTop + FHeight - 55,
                        TRect{0, FHeight - 80, FWidth, FHeight}, true);
  }
  const int32_t hovered = RowAt(Handler.FMouseX, Handler.FMouseY);
  const int32_t first = match ? FTop + 114 : FTop + 14;
  for (int32_t i = 0; i < (match ? 3 : 8); ++i) {
    const int32_t y = first + 18 * i;
    const std::string name = ChatInputChannelName(i, match);
    if (i == hovered) {
      FillControlRect(TRect{FLeft + 12, y, FLeft + 76, y + 16}, 0xF800);
      DrawControlText(0, FLeft + 12, y, 0, 0x07E0, 0xF800, 200, 15, name, true);
    } else {
      DrawControlText(0, FLeft + 12, y, 0, 0x0841, 0, 200, 15, name, true);
    }
  }
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

void Twb_ChannelPop::MouseDown(uint8_t, int32_t X, int32_t Y) {
  const int32_t row = RowAt(X, Y);
  if (row < 0) return;
  // Outside match mode a panel owner may take the row for itself, and then the input channel stays
  // as it was. In match mode the owners are not asked.
  if (!PopupInMatchMode() && PanelOwners().Ask(&TPanelOwner::TakeChannelRow, row)) return;
  if (ControlForm)
    ControlForm->SelectChannel(row);
}

// --- The switches window -----------------------------------------------------

Twb_ChannelForm::Twb_ChannelForm() {
  SetBounds(290, 200, 238, 210);
  SetBorderWidth(8);
  LoadFrameStyle3();
  FPicture = MenuPictureNumber("add005");
  FOkButton = MakeChannelButton(*this, "yes001", 50);
  FOkButton->OnClick = [this](int32_t) { SendSwitches(); };
  // No handler is set here. Edits that were not confirmed are lost at the next Open, because
  // LoadSwitches overwrites FSwitches.
  FCancelButton = MakeChannelButton(*this, "yes002", 135);
}

int Twb_ChannelForm::ItemAt(int32_t X, int32_t Y) const {
  for (int item = 1; item <= 12; ++item) {
    const int column = (item - 1) % 2, line = (item - 1) / 2;
    if (InSizedBox(X - FLeft, Y - FTop, 20 + 110 * column, 25 + 20 * line, 96, 16)) return item;
  }
  return 0;
}

void Twb_ChannelForm::Open() {
  LoadSwitches();
  if (!MenuHandler) return;
  MenuHandler->FocusControl(FOkButton);
  MenuHandler->SetModal(true, this);
}

// The settings keep the switches by switch number in both their copies.
void Twb_ChannelForm::LoadSwitches() {
  if (!GameSet) return;
  // Only one of the two copies in the settings is read; StoreSwitches writes both, so they agree
  // after an OK.
  for (int k = 0; k < SwitchCount; ++k) FSwitches[k] = GameSet->FChannelSwitches[k];
}

void Twb_ChannelForm::StoreSwitches() {
  if (!GameSet) return;
  for (int k = 0; k < SwitchCount; ++k) {
    GameSet->FChannelSwitches[k] = FSwitches[k];
    GameSet->FChannelBoxes[k] = FSwitches[k];
  }
}

void Twb_ChannelForm::SendSwitches() {
  // The window says "off" with 0; the settings' own switch request, sent
  // when they are loaded, says it with 2. Switch 9 has no item and goes with
  // its stored value.
  std::string pairs;
  // Each switch adds two bytes, its number and its state: switch 1 on and switch 2 off give 1, 1,
  // 2, 0. The string holds zero bytes, so its length must be used and not a terminator.
  for (int k = 1; k <= SwitchCount; ++k) {
    pairs += char(k);
    pairs += char(FSwitches[k - 1] ? 1 : 0);
  }
  // The settings are updated even when there is no sender.
  StoreSwitches();
  if (MsgSender) MsgSender->SendChannelSwitches(pairs);
}

void Twb_ChannelForm::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  const int hovered = MenuHandler ? ItemAt(MenuHandler->FMouseX, MenuHandler->FMouseY) : 0;
  for (int item = 1; item <= 12; ++item) {
    const int column = (item - 1) % 2, line = (item - 1) / 2;
    // Item and switch numbers part ways because switch 9 has no item. SwitchOfItem translates, and
    // the arrays start at 0, hence the - 1.
    const int k = SwitchOfItem(item);
    DrawLabel(FLeft + 20 + 110 * column, FTop + 25 + 20 * line,
              SwitchLabel(SwitchNames[k - 1], FSwitches[k - 1]), item == hovered, FSwitches[k - 1]);
  }
}

void Twb_ChannelForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

void Twb_ChannelForm::MouseDown(uint8_t, int32_t X, int32_t Y) {
  const int item = ItemAt(X, Y);
  if (item == 0) return;
  // Changes just the window's copy. Paint shows the new state at once, but the settings and the
  // server learn of it only through SendSwitches.
  uint8_t& value = FSwitches[SwitchOfItem(item) - 1];
  value = value ? 0 : 1;
}

// --- The hot key window ------------------------------------------------------

TDorv_ChannelHotKey::TDorv_ChannelHotKey() {
  SetBounds(290, 170, 238, 210);
  SetBorderWidth(8);
  LoadFrameStyle3();
  FPicture = MenuPictureNumber("add005");
  FOkButton = MakeChannelButton(*this, "yes001", 50);
  FOkButton->OnClick = [this](int32_t) { SaveHotKeys(); };
  MakeChannelButton(*this, "yes002", 135);
}

int TDorv_ChannelHotKey::ItemAt(int32_t X, int32_t Y) const {
  for (int i = 0; i < FlagCount; ++i)
    if (InSizedBox(X - FLeft, Y - FTop, 20 + 110 * (i % 2), 45 + 20 * (i / 2), 96, 16)) return i;
  return -1;
}

void TDorv_ChannelHotKey::Open() {
  // Loading before the window turns modal discards ticks left from an earlier opening that was not
  // confirmed.
  LoadHotKeys();
  if (!MenuHandler) return;
  MenuHandler->FocusControl(FOkButton);
  MenuHandler->SetModal(true, this);
}

void TDorv_ChannelHotKey::LoadHotKeys() {
  if (GameSet)
    for (int i = 0; i < FlagCount; ++i) FFlags[i] = GameSet->FChannelHotKeys[i];
}

// Writes the ticks to the settings only; nothing is sent from here.
void TDorv_ChannelHotKey::SaveHotKeys() {
  if (GameSet)
    for (int i = 0; i < FlagCount; ++i) GameSet->FChannelHotKeys[i] = FFlags[i];
}

void TDorv_ChannelHotKey::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  DrawControlText(2, FLeft + 48, FTop + 15, 0, 0x001F, 0x07E0, 192, 18, GB("设定切换频道"), false);
  const int hovered = MenuHandler ? ItemAt(MenuHandler->FMouseX, MenuHandler->FMouseY) : -1;
  for (int i = 0; i < FlagCount; ++i)
    DrawLabel(FLeft + 20 + 110 * (i % 2), FTop + 50 + 20 * (i / 2),
              SwitchLabel(InputChannels[i], FFlags[i]), i == hovered, FFlags[i]);
}

void TDorv_ChannelHotKey::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

void TDorv_ChannelHotKey::MouseDown(uint8_t, int32_t X, int32_t Y) {
  const int i = ItemAt(X, Y);
  if (i >= 0) FFlags[i] = FFlags[i] ? 0 : 1;
}

// --- Opening ---------------------------------------------------------------------

void OpenChannelForm() {
  if (!ChannelForm) {
    // The global pointer owns the window and the handler gets a plain pointer, so a window must be
    // removed from the handler before it is destroyed.
    ChannelForm = std::make_unique<Twb_ChannelForm>();
    if (MenuHandler) MenuHandler->AddForm(ChannelForm.get());
  }
  ChannelForm->Open();
}

void OpenChannelHotKey() {
  if (!ChannelHotKey) {
    ChannelHotKey = std::make_unique<TDorv_ChannelHotKey>();
    if (MenuHandler) MenuHandler->AddForm(ChannelHotKey.get());
  }
  ChannelHotKey->Open();
}

// Returns the next ticked channel after Current, wrapping from 7 to 0, or Current itself when no
// other is ticked or there are no settings. With 0 and 3 ticked, 6 leads past 7 to 0, and 0 leads
// to 3.
int32_t NextTickedChannel(int32_t Current) {
  if (!GameSet) return Current;
  // Only channels 0-7 carry flags: after 7, and from the game-master
  // channel 8, the search starts at 0.
  int32_t channel = Current + 1 > 7 ? 0 : Current + 1;
  // For a Current of 0 to 7 the search ends when it comes round to it. Channel 8 is never met that
  // way, so the count of 8 ends the loop after each flag has been tried once.
  for (int32_t n = 0; n < 8 && channel != Current; ++n) {
    if (GameSet->FChannelHotKeys[channel]) return channel;
    channel = channel == 7 ? 0 : channel + 1;
  }
  return Current;
}
