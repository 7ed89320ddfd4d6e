// What the two four-seat tables share: seats from the server's order, the
// heads and tips, the turn arrows, the countdown, the emote panel and the
// confirmation panel.
#include <cstdio>

#include "chat/wb_noteform.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "games/tables/Gorp_game.h"
#include "games/tables/b_TheGameOfGo.h"
#include "net/wb_msgsender.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "platform/record_bytes.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "ui/b_sgame.h"
#include "ui/wb_menu_type.h"
#include "world/wb_player.h"

namespace {

// The head picture of a figure code; 0 for a code outside the four ranges.
int32_t HeadOfFigure(int32_t Figure) {
  // The four ranges fill heads 1 to 18 without a gap: 1..4 stay as they are, 128..132 become 5..9,
  // 11..14 become 10..13 and 138..142 become 14..18. The constructor and HeadPictureName use the
  // same split, so a new range must be added in all of them.
  if (Figure >= 1 && Figure <= 4) return Figure;
  if (Figure >= 128 && Figure <= 132) return Figure - 123;
  if (Figure >= 11 && Figure <= 14) return Figure - 1;
  if (Figure >= 138 && Figure <= 142) return Figure - 124;
  return 0;
}

// The number restarts at 1 within each prefix and is padded to two digits: head 7 gives "woman03",
// head 14 gives "bwoman01".
std::string HeadPictureName(int32_t Head) {
  const char* prefix = Head <= 4 ? "man" : Head <= 9 ? "woman" : Head <= 13 ? "bman" : "bwoman";
  const int32_t number = Head <= 4 ? Head : Head <= 9 ? Head - 4 : Head <= 13 ? Head - 9 : Head - 13;
  char text[20];  // the longest prefix and any int32_t
  std::snprintf(text, sizeof text, "%s%.2d", prefix, number);
  return text;
}

// A name the archive lacks gives null instead of an error; the drawing calls below accept null and
// draw nothing.
std::unique_ptr<Twb_Mem8bit> SeatPicture(Twb_MrgFile& Archive, const std::string& Name) {
  return Archive.IndexOf(Name) < 0 ? nullptr : LoadKeyedPicture(&Archive, Name);
}

// Ids and amounts share this check. The throw leaves the handler at once, so records already
// applied from the same body stay applied.
int32_t CheckedId(RecordReader& R) {
  const int32_t id = R.I32();
  if (id < 0) throw ERangeError("field with the top bit set");
  return id;
}

}  // namespace

TFourSeatTable::TFourSeatTable(const char* TablePicture, uint8_t WinFrames, const char* WinPicture)
    : FArchive(Twb_MrgFile::OpenOptional(GorpGameArchive)) {
  Twb_MrgFile& a = *FArchive;
  FBackPic = SeatPicture(a, "F_back");
  FTablePic = SeatPicture(a, TablePicture);
  FHeadFramePic = SeatPicture(a, "F_Head");
  // Entry 0 is not loaded, because a HeadPic of 0 stands for no head.
  for (int32_t head = 1; head <= 18; ++head) FHeadPics[size_t(head)] = SeatPicture(a, HeadPictureName(head));
  for (int32_t seat = 1; seat <= 4; ++seat) {
    char name[16];
    std::snprintf(name, sizeof name, "A_Arr%d", seat);
    FArrowAnis[size_t(seat)] = std::make_unique<TGorp_Ani>(a, name, 8, 1);
  }
  FWinAni = std::make_unique<TGorp_Ani>(a, WinPicture, WinFrames, 1);
  FCountdown = std::make_unique<TGorp_Num>(0);
  // The countdown ignores the width and height given here; its size follows from its digit
  // pictures.
  FCountdown->SetBounds(FX + 267, FY + 243, 55, 55);
}

// The panels live in globals that may since hold another object. Comparing addresses drops a panel
// only when it is still the one this table made, and the remembered pointers are never
// dereferenced.
TFourSeatTable::~TFourSeatTable() {
  if (GorpMsgForm.get() == FMadeConfirm) GorpMsgForm.reset();
  if (GorpScoreForm.get() == FMadeResult) GorpScoreForm.reset();
  if (GorpPScoreForm.get() == FMadeResult) GorpPScoreForm.reset();
  if (GorpFeeling.get() == FMadeFeeling) GorpFeeling.reset();
}

// Gives 1 to 4, or -1 for an id not at the table; callers must test the result before passing it
// to SeatAt.
int32_t TFourSeatTable::SeatOfId(int32_t Id) const {
  for (int32_t seat = 1; seat <= 4; ++seat)
    if (SeatAt(seat).Id == Id) return seat;
  return -1;
}

void TFourSeatTable::Send(uint8_t SubCode, std::initializer_list<uint8_t> Payload) const {
  SendPayload(SubCode, std::string(Payload.begin(), Payload.end()));
}

void TFourSeatTable::SendPayload(uint8_t SubCode, const std::string& Payload) const {
  // Without a sender the command is dropped silently, and the caller is not told.
  if (MsgSender) MsgSender->SendActivityCommand(SubCode, Payload);
}

// Turns the server's order so that the own role sits at seat 1 and the others follow in the same
// order. With the own id at index 2, seats 1 to 4 take indices 2, 3, 0 and 1. If the own id is
// missing the seats stay untouched and the result is false.
bool TFourSeatTable::SeatIds(const std::array<int32_t, 4>& Ids) {
  const int32_t own = OwnRole ? OwnRole->FId : 0;
  int32_t found = -1;
  for (int32_t i = 0; i < 4; ++i)
    if (Ids[size_t(i)] == own) found = i;
  if (found < 0) return false;
  for (int32_t seat = 1; seat <= 4; ++seat) SeatAt(seat).Id = Ids[size_t((found + seat - 1) % 4)];
  return true;
}

// Reads the ids that SeatIds stored, so it must run after it.
void TFourSeatTable::LookUpSeats() {
  for (int32_t seat = 1; seat <= 4; ++seat) {
    TGorpSeat& s = SeatAt(seat);
    const int32_t index = PlayerManager ? PlayerManager->IndexOf(s.Id) : -1;
    const Twb_Player* player = index >= 0 ? PlayerManager->GetPlayer(index) : nullptr;
    // The first seat without a known player ends the whole pass; later seats keep the head and
    // name they had.
    if (!player) return;
    // A figure code without a head picture leaves the seat's former head in place.
    if (const int32_t head = HeadOfFigure(player->FFigure)) s.HeadPic = head;
    s.Name = player->GetName();
  }
}

void TFourSeatTable::HandleScores(const std::string& Body) {
  RecordReader r(Body);
  while (r.Remaining() > 0) {
    // The declarators are evaluated left to right, so the id is read before the amount, as the
    // record order requires.
    const int32_t id = CheckedId(r), amount = CheckedId(r);
    const int32_t seat = SeatOfId(id);
    // An unknown id ends the handling; scores from earlier records are kept and the rest of the
    // body is ignored.
    if (seat < 0) return;
    SeatAt(seat).Score = std::to_string(amount);
  }
}

void TFourSeatTable::HandleEmote(const std::string& Body) {
  RecordReader r(Body);
  while (r.Remaining() > 0) {
    const int32_t id = CheckedId(r);
    const uint8_t emote = r.U8();
    const int32_t seat = SeatOfId(id);
    // This covers both an unknown id (-1) and the own seat 1. It returns instead of skipping, so
    // the records behind it are ignored too.
    if (seat < 2) return;
    if (GorpFeeling) GorpFeeling->ShowEmote(seat, emote);
  }
}

// Stops the arrow of the seat that FTurnSeat names now, so it has to be called before FTurnSeat
// takes the next seat.
void TFourSeatTable::StopArrow() {
  if (FTurnSeat >= 1 && FTurnSeat <= 4) FArrowAnis[size_t(FTurnSeat)]->FPlaying = false;
}

void TFourSeatTable::StartArrow(int32_t Seat) {
  if (Seat < 1 || Seat > 4) return;
  // Offsets from the seat's position, indexed by seat; entry 0 is a filler because seats count
  // from 1.
  static constexpr TPoint ArrowOffset[] = {{0, 0}, {15, -40}, {-40, 40}, {15, 90}, {71, 40}};
  const TPoint p = SeatPos[size_t(Seat)], d = ArrowOffset[Seat];
  FArrowAnis[size_t(Seat)]->Play(FX + p.X + d.X, FY + p.Y + d.Y, 100, 0);
}

void TFourSeatTable::StartCountdown() {
  // A countdown already under way is not set back. To begin again from the full time, call
  // StopCountdown first.
  if (!FCountdown->FRunning) FCountdown->Start(FCountdownSecs);
}

// Clearing the flag ends the countdown without its end callback, since Tick returns early when it
// is not running.
void TFourSeatTable::StopCountdown() { FCountdown->FRunning = 0; }

void TFourSeatTable::LeaveTable() const {
  // The leave message goes out while the mini game still exists; ending it comes last, and no
  // member is used afterwards.
  Send(0x16, {0x05, 0x00});
  if (SceneCtrl) SceneCtrl->EndMiniGame();
}

void TFourSeatTable::Put(const Twb_Mem8bit* Picture, int32_t X, int32_t Y, const TRect& Part) const {
  DrawGorpPicture(Picture, FX + X, FY + Y, Part);
}

void TFourSeatTable::Put(const Twb_Mem8bit* Picture, int32_t X, int32_t Y) const {
  if (Picture) Put(Picture, X, Y, Picture->Bounds());
}

// Painted from back to front, so a head covers its frame. SeatPos is relative to the table's
// corner, while HeadRect already holds screen coordinates and gets no FX or FY.
void TFourSeatTable::DrawSeats() {
  Put(FBackPic.get(), 0, 0);
  Put(FTablePic.get(), 82, 108);
  for (int32_t seat = 1; seat <= 4; ++seat) {
    const TGorpSeat& s = SeatAt(seat);
    Put(FHeadFramePic.get(), SeatPos[size_t(seat)].X, SeatPos[size_t(seat)].Y);
    if (s.HeadPic >= 1 && s.HeadPic <= 18 && FHeadPics[size_t(s.HeadPic)])
      DrawGorpPicture(FHeadPics[size_t(s.HeadPic)].get(), s.HeadRect.Left, s.HeadRect.Top,
                      FHeadPics[size_t(s.HeadPic)]->Bounds());
  }
}

// Keeps a tip inside the right edge of the 800 pixel screen: left 780 with width 60 becomes 740.
// The left edge is not checked.
int32_t TFourSeatTable::TipLeft(int32_t Left, int32_t Width) { return Left + Width > 800 ? 800 - Width : Left; }

void TFourSeatTable::DrawNameTip(int32_t Seat) {
  const TGorpSeat& s = SeatAt(Seat);
  // Eight pixels for each byte, so a two-byte character takes 16, plus two pixels of margin on
  // either side. A name of 6 bytes gives 52.
  const int32_t width = 8 * int32_t(s.Name.size()) + 4;
  DrawGorpTip(TipLeft(s.HeadRect.Left, width), s.HeadRect.Top, width, s.Name);
}

void TFourSeatTable::DrawChipTip(int32_t Seat) {
  // With any other currency there is no label to show, so the tip is left out.
  if (FCurrency != 1 && FCurrency != 2) return;
  const TGorpSeat& s = SeatAt(Seat);
  const std::string text = GB(FCurrency == 1 ? "青岚币" : "娱乐币") + ":" + s.Score;
  const int32_t width = 8 * int32_t(text.size()) + 4;
  DrawGorpTip(TipLeft(s.InfoRect.Left, width), s.InfoRect.Top, width, text);
}

void TFourSeatTable::DrawTips(const Twb_MenuHandler& Handler) {
  // Tips wait until the mouse has rested longer than TipRestMs; the hover flags read below come
  // from the latest HitTestSeats.
  if (TickClock - Handler.FLastMoveTime <= TipRestMs) return;
  for (int32_t seat = 1; seat <= 4; ++seat) {
    if (SeatAt(seat).HeadHover) DrawNameTip(seat);
    if (SeatAt(seat).InfoHover) DrawChipTip(seat);
  }
}

void TFourSeatTable::HitTestSeats(const Twb_MenuHandler& Handler) {
  for (int32_t seat = 1; seat <= 4; ++seat) {
    TGorpSeat& s = SeatAt(seat);
    s.HeadHover = s.HeadRect.Contains(Handler.FMouseX, Handler.FMouseY);
    s.InfoHover = s.InfoRect.Contains(Handler.FMouseX, Handler.FMouseY);
  }
}

void TFourSeatTable::MakeConfirmPanel(std::function<void()> Yes, std::function<void()> No) {
  // An existing panel is kept together with its old callbacks, and FMadeConfirm does not change,
  // so the destructor will not claim a panel made elsewhere.
  if (GorpMsgForm) return;
  auto panel = std::make_unique<TGorp_MsgForm>();
  panel->SetBounds(FX + 174, FY + 198, 186, 90);
  panel->FPicture = SeatPicture(*FArchive, "F_Confirm");
  panel->MakeButtons(*FArchive, "Btn_LYes", "Btn_LNO");
  panel->FYesBtn->SetBounds(FX + 189, FY + 230, 70, 34);
  panel->FNoBtn->SetBounds(FX + 275, FY + 230, 70, 34);
  // The callbacks are copied into the buttons and called without a test, so both must be set.
  panel->FYesBtn->OnClick = [Yes](int32_t, int32_t) { Yes(); };
  panel->FNoBtn->OnClick = [No](int32_t, int32_t) { No(); };
  FMadeConfirm = panel.get();
  GorpMsgForm = std::move(panel);
}

// Unlike the confirmation panel, an emote panel already present is replaced. SetPosition also
// creates the buttons, so it cannot be left out.
void TFourSeatTable::MakeFeeling(std::function<void(uint8_t Emote)> Send) {
  auto feeling = std::make_unique<TGorp_Feeling>(1);
  feeling->SetPosition(FX + 416, FY + 419);
  feeling->FOnSend = std::move(Send);
  FMadeFeeling = feeling.get();
  GorpFeeling = std::move(feeling);
}

void TFourSeatTable::ShowConfirm(const std::string& Notice) {
  if (GorpMsgForm) GorpMsgForm->Show();
  if (NoteForm) NoteForm->AddNotice(Notice, 0);
}

void TFourSeatTable::HideConfirm() {
  if (GorpMsgForm) GorpMsgForm->FVisible = 0;
}

// Offers a press to the confirmation panel, the result panel, the emote buttons and then the
// table's own buttons; the first visible, hovered button takes it and true is returned. Hover
// comes from flags set earlier, not from X and Y. A visible panel does not block the widgets
// behind it when none of its buttons is hovered.
bool TFourSeatTable::PressWidgets(const std::vector<TB_SGameBtn*>& Buttons, TGorp_MsgForm* Result, int32_t X,
                                  int32_t Y) {
  for (TGorp_MsgForm* panel : {static_cast<TGorp_MsgForm*>(GorpMsgForm.get()), Result}) {
    if (!panel || !panel->FVisible) continue;
    for (TB_SGameBtn* button : {panel->FYesBtn.get(), panel->FNoBtn.get()})
      if (button && button->FVisible && button->FHovered) {
        // The press goes through the panel, not straight to the button, so that the panel's own
        // handling runs.
        panel->MouseDown(X, Y);
        return true;
      }
  }
  if (GorpFeeling)
    for (const auto& button : GorpFeeling->FButtons)
      if (button && button->FVisible && button->FHovered) {
        button->MouseDown();
        return true;
      }
  for (TB_SGameBtn* button : Buttons)
    if (button && button->FVisible && button->FHovered) {
      button->MouseDown(X, Y);
      return true;
    }
  return false;
}

// The name stored at the seat comes first, and the player directory serves when there is no table
// or the id has no seat. If neither knows the id, an empty name is passed on.
void NoteFourSeatLeaver(const TFourSeatTable* Table, int32_t Id, uint8_t Reason) {
  std::string name;
  const int32_t seat = Table ? Table->SeatOfId(Id) : -1;
  if (seat > 0) {
    name = Table->SeatAt(seat).Name;
  } else if (PlayerManager) {
    if (const Twb_Player* player = PlayerManager->GetPlayer(PlayerManager->IndexOf(Id))) name = player->GetName();
  }
  NoteLeaverName(name, Reason);
}
