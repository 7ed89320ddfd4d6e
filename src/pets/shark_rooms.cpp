/*
 * Runs the player's side of the fish-fight rooms: a list of five tables, the questions for
 * creating a room, and the window of a joined room that the list owns. Server messages enter
 * through HandleMessage, which fills or patches the list and opens or closes the room window;
 * clicks leave as requests through SendRoom. Asking to join or create opens nothing by itself, as
 * the room window opens on message 29. FQuietClose must be set before a Close that should send no
 * leave request. Painting also finds the hovered row, which the mouse handlers then use.
 */
#include "pets/shark_rooms.h"

#include <algorithm>

#include "chat/notice.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/record_bytes.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/tables/race_words.h"
#include "text/ChineseCharactersConvert.h"
#include "ui/gorp_unit.h"
#include "ui/picture_button.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"
#include "world/wb_player.h"

std::unique_ptr<TGorp_SharkRaceMenu> Gorp_SharkRaceMenu;

// Both forms are tested because the list is hidden while its room window is up.
bool SharkRaceMenuShown() {
  return Gorp_SharkRaceMenu && (Gorp_SharkRaceMenu->FVisible || Gorp_SharkRaceMenu->SubMenuVisible());
}

namespace {

// Request family 159's room sub-codes.
constexpr uint8_t RoomListLeaveCode = 20, RoomCreateCode = 21, RoomCloseCode = 22, RoomReadyCode = 23,
                  RoomStartCode = 24, RoomJoinCode = 25, RoomLeaveCode = 26, RoomKickCode = 27;
// Least time between two picture swaps of a blinking button; the swap happens in the first paint
// after it has passed.
constexpr uint32_t BlinkMs = 250;
constexpr TColor565 RoomTextColour = 0x841, RoomTitleColour = 0x001F, RoomClickedColour = 0xF800,
                    RoomHoverColour = 0x07E0, RoomHoverBack = 0xF800, ReadyColour = 0xFFE0;
// Caps on a new stake whatever the player holds; they match the ranges shown in the amount
// prompts.
constexpr int32_t MaxKindOneStake = 6000000, MaxKindTwoStake = 6000;
// Seats the loops of a room read: a limit above the seats is taken as all.
constexpr int32_t RoomSeats = TSharkRoomRecord::Seats;

// The sub-code goes in front of the payload as one byte. Without a sender the request is dropped
// silently.
void SendRoom(uint8_t SubCode, const std::string& Payload = std::string()) {
  if (MsgSender) MsgSender->SendFamily9F(char(SubCode) + Payload);
}

std::string RoomWord(uint16_t Room) { return Twb_MsgSender::WordToLEBytes2(Room); }

// Answers 0 without an own role. An empty seat has id 0 too, so callers rule out 0 before
// comparing.
int32_t OwnId() { return OwnRole ? OwnRole->FId : 0; }

// The player's name from the directory; false when it does not know him.
bool KnownName(int32_t Id, std::string& Name) {
  if (!PlayerManager || Id == 0) return false;
  const Twb_Player* p = PlayerManager->GetPlayer(PlayerManager->IndexOf(Id));
  if (!p) return false;
  Name = p->GetName();
  return true;
}

// Counts bytes, not characters: the centring sums allow 8 pixels for each byte.
int32_t Length(const std::string& Text) { return int32_t(Text.size()); }

void DrawRoomText(int32_t X, int32_t Y, TColor565 Colour, const std::string& Text, TColor565 Back = 0,
                  bool Transparent = true, int32_t Wrap = 200) {
  DrawControlText(0, X, Y, 0, Colour, Back, Wrap, 20, Text, Transparent);
}

}  // namespace

// The reads follow the wire order, each one moving the reader on: 2 + 1 + 4 + 1 + 1 + 1 + 4 = 14
// bytes. A changed field must change Bytes as well, since FillRooms uses it to test for a whole
// entry.
TSharkRoomEntry TSharkRoomEntry::Read(RecordReader& In) {
  TSharkRoomEntry e;
  e.Room = In.U16();
  e.Racing = In.U8();
  e.Host = In.I32();
  e.Present = In.U8();
  e.Limit = In.U8();
  e.StakeKind = In.U8();
  e.Stake = In.I32();
  return e;
}

// The entry comes first, then the five seats without a count: 14 + 5 * 26 = 144 bytes. Empty seats
// are sent too, so a seat's index is its place at the table.
TSharkRoomRecord TSharkRoomRecord::Read(RecordReader& In) {
  TSharkRoomRecord r;
  r.Entry = TSharkRoomEntry::Read(In);
  for (TSharkRoomSeat& seat : r.FSeats) {
    seat.Id = In.I32();
    TShortString<16> name;
    In.Str(name);
    seat.Shark = name.Text();
    seat.Wins = In.U16();
    seat.Losses = In.U16();
    seat.Ready = In.U8();
  }
  return r;
}

// --- The room list ------------------------------------------------------------------------

TGorp_SharkRaceMenu::TGorp_SharkRaceMenu() : Twb_Form(NoFrame{}) {
  SetBounds(150, 35, 500, 400);
  FBackground = MenuPictureNumber("ash005");
  FCloseButton = PictureButton(this, 470, 13, 16, 16, "cls002");
  FCloseButton->SetCursor(9);
  FCloseButton->OnClick = [this](int32_t) { Close(); };
  FJoinButton = PictureButton(this, 192, 340, 48, 20, "amuse04");
  FJoinButton->OnClick = [this](int32_t) { Join(); };
  FLeaveButton = PictureButton(this, 260, 340, 48, 20, "amuse06");
  FLeaveButton->OnClick = [this](int32_t) { Close(); };
  ResetTable();
}

TGorp_SharkRaceMenu::~TGorp_SharkRaceMenu() {
  // The handler was given a plain pointer to the room window, so it must let go before the owner
  // frees it.
  if (FRoomWindow && MenuHandler) MenuHandler->RemoveForm(FRoomWindow.get());
}

// Row 0 holds the headers and rows 1 to 5 the tables, so a room number is directly its row index.
void TGorp_SharkRaceMenu::ResetTable() {
  static constexpr const char* Headers[4] = {"场次", "桌长", "赌注大小", "目前人数/人数上限"};
  static constexpr int32_t HeaderX[4] = {20, 112, 244, 344}, RowX[4] = {28, 120, 268, 408};
  for (int32_t c = 0; c < 4; ++c) FTable[0][size_t(c)] = {GB(Headers[c]), HeaderX[c], 100, 0};
  for (int32_t row = 1; row <= Tables; ++row) {
    // Row 1 lies at 120 and row 5 at 200; the hit test in PaintAndHitTest uses the same sum and
    // must change with it.
    const int32_t y = 100 + 20 * row;
    const std::string texts[4] = {TableNumberWord(row), GB("无"), GB("无"), "/"};
    for (int32_t c = 0; c < 4; ++c) FTable[size_t(row)][size_t(c)] = {texts[c], RowX[c], y, 0};
  }
  // Forgets an earlier quiet close, so that the player's next own close sends the leave request
  // again.
  FQuietClose = 0;
}

void TGorp_SharkRaceMenu::FillRooms(const std::string& Body) {
  SetVisible(true);
  if (MenuHandler) {
    MenuHandler->SetModal(true, this);
    MenuHandler->FocusControl(this);
  }
  FMode = 1;
  FHoveredRow = FClickedRow = 0;
  FSelected = false;
  // Must come before the entries are placed: a fill skips columns without a value, which would
  // otherwise keep the previous list's text.
  ResetTable();
  FRooms.fill(TSharkRoomEntry{});
  FRoomCount = 0;
  if (Body.empty()) return;
  RecordReader in(Body);
  // The count comes from the message, so it is held to the size of FRooms.
  const int32_t count = std::min<int32_t>(in.U16(), Tables);
  // A body that ends early keeps the whole entries read so far, and FRoomCount counts just those.
  for (int32_t i = 0; i < count && in.Has(TSharkRoomEntry::Bytes); ++i) {
    FRooms[size_t(i)] = TSharkRoomEntry::Read(in);
    FRoomCount = i + 1;
    if (FRooms[size_t(i)].Room != 0) PlaceRow(FRooms[size_t(i)], false);
  }
}

// The row of a room: FillRooms leaves a column without a value as it was
// and sets the stake text 8 pixels further left than UpdateRoom.
void TGorp_SharkRaceMenu::PlaceRow(const TSharkRoomEntry& Entry, bool Update) {
  // The number comes from the message and indexes FTable; 0 would overwrite the headers.
  if (Entry.Room < 1 || Entry.Room > Tables) return;
  auto& row = FTable[Entry.Room];
  std::string name;
  if (KnownName(Entry.Host, name) || Update) {
    row[1].Text = KnownName(Entry.Host, name) ? name : GB("无");
    // Moves the text left by half of what it exceeds 16 pixels: "Hero" has 4 bytes, so (16 - 32) /
    // 2 = -8.
    row[1].Adjust = (16 - 8 * Length(row[1].Text)) / 2;
  }
  if (Entry.StakeKind != 0 || Update) {
    row[2].Text = Entry.StakeKind != 0 ? StakeUnit(Entry.StakeKind) + std::to_string(Entry.Stake) : GB("无");
    // A stake text of 10 bytes is moved by -32 on an update and by -40 on a fill.
    row[2].Adjust = Update ? (16 - 8 * Length(row[2].Text)) / 2 : -4 * Length(row[2].Text);
  }
  row[3].Text = Update && Entry.Present == 0 ? std::string("/")
                                              : std::to_string(Entry.Present) + "/" + std::to_string(Entry.Limit);
  row[3].Adjust = (8 - 8 * Length(row[3].Text)) / 2;
}

// Three cases: a room not yet listed is appended, a listed one without a host is removed, and any
// other listed one is replaced. The table row is then redrawn with the update rules, which also
// write the words for missing values.
void TGorp_SharkRaceMenu::UpdateRoom(const TSharkRoomEntry& Entry) {
  if (Entry.Room == 0) return;
  int32_t at = -1;
  for (int32_t i = 0; i < FRoomCount; ++i)
    if (FRooms[size_t(i)].Room == Entry.Room) at = i;
  TSharkRoomEntry shown = Entry;
  if (at < 0) {
    // With five rooms listed there is no slot left, so the update is dropped and the table stays
    // as it is.
    if (FRoomCount >= Tables) return;
    FRooms[size_t(FRoomCount++)] = Entry;
  } else if (Entry.Host == 0) {
    // Closes the gap so that the first FRoomCount entries stay in use: with three rooms and the
    // second gone, the third moves to index 1 and index 2 is emptied.
    std::copy(FRooms.begin() + at + 1, FRooms.begin() + FRoomCount, FRooms.begin() + at);
    FRooms[size_t(--FRoomCount)] = TSharkRoomEntry{};
    // A room that is gone shows as a free table.
    shown = TSharkRoomEntry{};
    // The number is kept because PlaceRow finds the row by it; the zeroed rest turns into the
    // free-table texts.
    shown.Room = Entry.Room;
  } else {
    FRooms[size_t(at)] = Entry;
  }
  PlaceRow(shown, true);
}

void TGorp_SharkRaceMenu::HandleMessage(uint8_t SubCode, const std::string& Body) {
  switch (SubCode) {
    case 23: return FillRooms(Body);
    case 24:
      if (FVisible) {
        FQuietClose = 1;
        Close();
      }
      return;
    case 25: {
      RecordReader in(Body);
      return UpdateRoom(TSharkRoomEntry::Read(in));
    }
    case 26:
      if (FRoomWindow && FRoomWindow->FVisible) {
        FRoomWindow->FQuietClose = 1;
        FRoomWindow->Close();
      }
      return;
    case 29: {
      RecordReader in(Body);
      const TSharkRoomRecord record = TSharkRoomRecord::Read(in);
      // Made at the first room and then kept, so later rooms and later records of the same room
      // reuse the window.
      if (!FRoomWindow) {
        FRoomWindow = std::make_unique<TGorp_SmallMenu>();
        if (MenuHandler) MenuHandler->AddForm(FRoomWindow.get());
      }
      FRoomWindow->Open(record);
      if (MenuHandler) {
        // The list is only hidden. Its Close would also close the room window just opened and tell
        // the server that the player left.
        MenuHandler->SetFormVisible(this, false);
      } else {
        SetVisible(false);
      }
      // The exclusive mode passes to the room window, whose own FMode was set by Open.
      FMode = 0;
      return;
    }
    case 30:
      // Unlike 26, this does not ask whether the window is visible; its Close asks for the list to
      // be shown in either case.
      if (FRoomWindow) {
        FRoomWindow->FQuietClose = 1;
        FRoomWindow->Close();
      }
      return;
    case 34: {
      RecordReader in(Body);
      const uint16_t room = in.U16();
      // Every opened table is told.
      if (room != 0) Notice(GB("你成功开启") + GB("第") + TableNumberWord(room) + GB("桌"));
      return;
    }
    case 35: {
      RecordReader in(Body);
      const uint16_t room = in.U16();
      // Closes the window only if it shows the named room; a message about another table leaves it
      // alone.
      if (FRoomWindow && FRoomWindow->FVisible && FRoomWindow->FRecord.Entry.Room == room) {
        FRoomWindow->FQuietClose = 1;
        FRoomWindow->Close();
      }
      return;
    }
    default: return;
  }
}

void TGorp_SharkRaceMenu::MouseDown(uint8_t, int32_t, int32_t) {
  // The hovered row dates from the last paint. A press beside the rows keeps the earlier clicked
  // row and selects it afresh, so a room that has since changed is judged again.
  if (FHoveredRow >= 1 && FHoveredRow <= Tables) FClickedRow = FHoveredRow;
  Select(FClickedRow);
}

// Leaves one of three results for Join: FSelected false when nothing can be done, true with index
// -1 for a free table, or true with the index of an open room.
void TGorp_SharkRaceMenu::Select(int32_t Row) {
  FSelected = false;
  FSelectedIndex = -1;
  if (Row < 1 || Row > Tables) return;
  for (int32_t i = 0; i < FRoomCount; ++i) {
    const TSharkRoomEntry& e = FRooms[size_t(i)];
    if (e.Room != Row || e.Host == 0) continue;
    if (e.Racing == 1) return Notice("比赛尚在进行中，无法加入...");
    // A full room is refused without a notice, a racing one with it; both leave FSelected false,
    // so the join button does not start to blink.
    if (e.Present >= e.Limit) return;
    FSelectedIndex = i;
    break;
  }
  FSelected = true;
}

void TGorp_SharkRaceMenu::Join() {
  if (!FSelected) return;
  // The selection is used up, so a second press does nothing until a row is chosen again.
  FSelected = false;
  if (FSelectedIndex < 0) {
    // Saved before the clicked row is cleared, since the number is needed only after the last
    // question.
    FNewRoom = uint16_t(FClickedRow);
    FClickedRow = 0;
    FJoinButton->FPicture = MenuPictureNumber("amuse04");
    return AskLimitAgain();
  }
  const TSharkRoomEntry& e = FRooms[size_t(FSelectedIndex)];
  // Picks the purse that matches the stake kind. A room of another kind compares the stake with
  // itself and so passes; a money room of 1000 refuses a player with 999.
  const int64_t held = e.StakeKind == 1 ? int64_t(OwnRole ? OwnRole->FMoney : 0)
                       : e.StakeKind == 2 ? int64_t(OwnRole ? OwnRole->FFunCoins : 0)
                                          : int64_t(e.Stake);
  if (held < e.Stake) return Notice(StakeUnit(e.StakeKind) + GB("筹码不足，无法加入游戏"));
  SendRoom(RoomJoinCode, RoomWord(e.Room));
}

// First of three questions: limit, stake kind, amount. Each answer arrives in a callback that
// stores it and asks the next; a bad answer repeats its question, and a cancel ends the chain with
// nothing sent.
void TGorp_SharkRaceMenu::AskLimitAgain() {
  if (TextInputForm)
    TextInputForm->ShowNumberInput(GB("请输入人数上限(2~5人)"), 0,
                                   [this](bool OK, int32_t Value) { AskLimit(OK, Value); }, TDialogOwner(*this));
}

void TGorp_SharkRaceMenu::AskLimit(bool OK, int32_t Value) {
  if (!OK) return;
  // Five is the number of seats in a room record. The test comes before the cast, which would cut
  // a larger number down to one byte.
  if (Value < 2 || Value > 5) return AskLimitAgain();
  FNewLimit = uint8_t(Value);
  AskStakeKindAgain();
}

void TGorp_SharkRaceMenu::AskStakeKindAgain() {
  if (Gorp_SelectForm)
    Gorp_SelectForm->Show({GB("选择筹码类型"), GB("青岚币"), GB("娱乐币")},
                          [this](bool OK, int32_t Index) { AskStakeKind(OK, Index); }, TDialogOwner(*this));
}

void TGorp_SharkRaceMenu::AskStakeKind(bool OK, int32_t Index) {
  if (!OK) return;
  // The accepted index is also the stake kind sent to the server: 1 money, 2 entertainment coins.
  if (Index != 1 && Index != 2) return AskStakeKindAgain();
  FNewStakeKind = uint8_t(Index);
  AskStakeAmountAgain();
}

void TGorp_SharkRaceMenu::AskStakeAmountAgain() {
  if (!TextInputForm) return;
  TextInputForm->ShowNumberInput(GB(FNewStakeKind == 1 ? "  请输入此局筹码      0~6000000两" : "  请输入此局筹码       0~6000两"),
                                 0, [this](bool OK, int32_t Value) { AskStakeAmount(OK, Value); }, TDialogOwner(*this));
}

// The stake must fit both the purse and the cap; 0 is accepted. With 5000 in money, 5001 is
// refused by the purse; with 9000000, 6000001 is refused by the cap, under the same notice.
void TGorp_SharkRaceMenu::AskStakeAmount(bool OK, int32_t Value) {
  if (!OK) return;
  // A text that is not a number answers -1: asked again, as a bad limit is.
  if (Value < 0) return AskStakeAmountAgain();
  if (FNewStakeKind == 1 && (int64_t(Value) > int64_t(OwnRole ? OwnRole->FMoney : 0) || Value > MaxKindOneStake)) {
    Notice("金钱不足！");
    return AskStakeAmountAgain();
  }
  if (FNewStakeKind == 2 && (int64_t(Value) > int64_t(OwnRole ? OwnRole->FFunCoins : 0) || Value > MaxKindTwoStake)) {
    Notice("你没这么多娱乐币喔!");
    return AskStakeAmountAgain();
  }
  FNewStake = Value;
  // Eight bytes follow the sub-code: table, limit, kind and stake. Table 2 for 3 players at 1000
  // money gives 02 00 03 01 E8 03 00 00.
  SendRoom(RoomCreateCode,
           RoomWord(FNewRoom) + char(FNewLimit) + char(FNewStakeKind) + Twb_MsgSender::IntToLEBytes4(FNewStake));
}

void TGorp_SharkRaceMenu::Close() {
  if (FRoomWindow && FRoomWindow->FVisible) {
    // Hands the flag down so that both closes agree: a quiet one sends nothing, while the player's
    // own sends the room's request first and the list's after it.
    FRoomWindow->FQuietClose = FQuietClose;
    FRoomWindow->Close();
  }
  if (MenuHandler) {
    // The room window's close queues the list to be shown again; the list
    // closing with it stays closed.
    MenuHandler->RemoveFromShowQueue(this);
    // The question dialogs call back into this list, so an open one is shut with it and cannot
    // carry on the creation.
    if (Gorp_SelectForm && Gorp_SelectForm->FShown) {
      Gorp_SelectForm->FShown = false;
      if (MenuHandler->FModalForm == Gorp_SelectForm.get()) MenuHandler->SetModal(false, nullptr);
    }
    if (TextInputForm && TextInputForm->FVisible) TextInputForm->CancelClick();
    MenuHandler->SetFormVisible(this, false);
    // Gives up the modal hold only if the list has it, so as not to release another form's.
    if (MenuHandler->FModalForm == this) MenuHandler->SetModal(false, this);
  }
  FMode = 0;
  if (!FQuietClose) SendRoom(RoomListLeaveCode);
}

void TGorp_SharkRaceMenu::CloseQuietly() {
  FQuietClose = 1;
  Close();
}

void TGorp_SharkRaceMenu::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  // Found anew in each paint, so 0 stands whenever the mouse is off the rows.
  FHoveredRow = 0;
  for (int32_t row = 1; row <= Tables; ++row) {
    const int32_t y = FTop + 100 + 20 * row;
    // The lower bound is included and the upper one not, so neighbouring rows never both match:
    // row 2 takes 140 to 159 below the window's top.
    if (Handler.FMouseX >= FLeft + 20 && Handler.FMouseX < FLeft + 520 && Handler.FMouseY >= y &&
        Handler.FMouseY < y + 20)
      FHoveredRow = row;
  }
  if (FSelected && TickClock - FBlinkTime > BlinkMs) {
    FBlinkTime = TickClock;
    FBlinkPhase ^= 1;
    FJoinButton->FPicture = MenuPictureNumber(FBlinkPhase ? "amuse05" : "amuse04");
  }
  if (MouseInside(Handler)) Handler.FHovered = this;
  DrawMenuPicture(FBackground, FLeft, FTop, true);
  DrawControlText(2, FLeft + 190, FTop + 45, 0, RoomTitleColour, 0, 200, 20, GB("斗鱼场比赛"), true);
  for (int32_t row = 0; row <= Tables; ++row)
    for (const TCell& cell : FTable[size_t(row)]) {
      const bool hovered = row != 0 && row == FHoveredRow;
      // The hovered look wins over the clicked colour, which is the hover's
      // back colour: a clicked row under the mouse stays readable.
      const TColor565 colour = hovered                            ? RoomHoverColour
                               : row != 0 && row == FClickedRow ? RoomClickedColour
                                                                : RoomTextColour;
      DrawRoomText(FLeft + cell.X + cell.Adjust, FTop + cell.Y, colour, cell.Text, hovered ? RoomHoverBack : 0,
                   !hovered);
    }
  Twb_Form::PaintAndHitTest(Handler);
}

// --- The room window ------------------------------------------------------------------------

TGorp_SmallMenu::TGorp_SmallMenu() : Twb_Form(NoFrame{}) {
  SetBounds(250, 35, 300, 400);
  FBackground = MenuPictureNumber("ash004");
  const bool simplified = IsSimplifiedChinese(false);
  static constexpr const char* Simplified[4] = {"amuse09", "amuse10", "GorpCk1s", "GorpCk2s"};
  static constexpr const char* Traditional[4] = {"amuse07", "amuse08", "GorpCk1", "GorpCk2"};
  // Both languages share one order, host pair before guest pair, steady before blinking, because
  // the paint works out the index from role and phase.
  for (size_t i = 0; i < 4; ++i) FActionPictures[i] = MenuPictureNumber((simplified ? Simplified : Traditional)[i]);
  FCloseButton = PictureButton(this, 265, 13, 16, 16, "cls002");
  FCloseButton->SetCursor(9);
  FCloseButton->OnClick = [this](int32_t) { Close(); };
  FActionButton = PictureButton(this, 92, 340, 48, 20, simplified ? Simplified[0] : Traditional[0]);
  FActionButton->OnClick = [this](int32_t) { Act(); };
  FLeaveButton = PictureButton(this, 160, 340, 48, 20, "amuse06");
  FLeaveButton->OnClick = [this](int32_t) { Close(); };
}

// Also called after the kick question, to give the modal hold and the focus back to the room.
void TGorp_SmallMenu::ShowModal() {
  SetVisible(true);
  if (MenuHandler) {
    MenuHandler->SetModal(true, this);
    MenuHandler->FocusControl(this);
  }
  FMode = 1;
}

// Rebuilds the texts and the player's role from one record. Each message 29 ends here, also while
// the window is already up, so a changed seat or ready mark arrives as a whole new record.
void TGorp_SmallMenu::Open(const TSharkRoomRecord& Record) {
  ShowModal();
  FAllReady = 0;
  for (int32_t row = 0; row < RoomSeats; ++row) {
    // Each seat takes 40 pixels: the name on top, the shark and its score 20 lower. Seat 2 starts
    // at 160.
    FRows[size_t(row)][0] = {std::string(), 50, 80 + 40 * row};
    FRows[size_t(row)][1] = {std::string(), 50, 100 + 40 * row};
    FRows[size_t(row)][2] = {std::string(), 198, 100 + 40 * row};
  }
  FRecord = Record;
  // The scene keeps the stake kind and amount as well.
  if (SceneCtrl) {
    SceneCtrl->FRaceSlot = Record.Entry.StakeKind;
    SceneCtrl->FRaceValue = Record.Entry.Stake;
  }
  if (Record.Entry.Room == 0) return;
  for (int32_t s = 0; s < RoomSeats; ++s) {
    const TSharkRoomSeat& seat = Record.FSeats[size_t(s)];
    std::string name;
    // An occupied seat whose player is unknown keeps blank texts but still counts as a shown row
    // below.
    if (!KnownName(seat.Id, name)) continue;
    FRows[size_t(s)][0].Text = name;
    FRows[size_t(s)][1].Text = seat.Shark;
    FRows[size_t(s)][2].Text = std::to_string(seat.Wins) + GB("胜") + std::to_string(seat.Losses) + GB("负");
  }
  FRows[0][0].Text += "(" + GB("桌长") + ")";
  const int32_t own = OwnId();
  // The host is whoever sits in seat 0. Without the test for 0, a missing own role would match an
  // empty seat.
  FHost = own != 0 && Record.FSeats[0].Id == own;
  const int32_t limit = std::min<int32_t>(Record.Entry.Limit, RoomSeats);
  if (FHost) {
    FAllReady = 1;
    // Every seat below the limit must be ready, the host's included. With a limit of 3, an empty
    // third seat that is not marked ready holds the start back.
    for (int32_t s = 0; s < limit; ++s) FAllReady = FAllReady && Record.FSeats[size_t(s)].Ready != 0;
  }
  FMayReady = 0;
  // Starts behind the host's seat. The flag ends as 1 only if the player sits here and is not
  // ready yet.
  for (int32_t s = 1; s < RoomSeats; ++s)
    if (Record.FSeats[size_t(s)].Id == own && own != 0) {
      FMayReady = Record.FSeats[size_t(s)].Ready == 0;
      break;
    }
  FShownRows = 0;
  // Takes the last occupied seat, not the number of players: seats 0 and 3 taken give 4 rows, with
  // two blank ones between.
  for (int32_t s = 0; s < RoomSeats; ++s)
    if (Record.FSeats[size_t(s)].Id != 0) FShownRows = s + 1;
  FActionButton->FPicture = FActionPictures[FHost ? 0 : 2];
}

// A guest sends 1 while not ready and 2 once ready. Nothing changes locally; the flags follow the
// next record. A host's press does nothing until all are ready.
void TGorp_SmallMenu::Act() {
  const std::string room = RoomWord(FRecord.Entry.Room);
  if (!FHost) return SendRoom(RoomReadyCode, room + char(FMayReady ? 1 : 2));
  if (FAllReady) SendRoom(RoomStartCode, room);
}

void TGorp_SmallMenu::RightMouseDown(uint8_t, int32_t, int32_t) { AskKick(); }

void TGorp_SmallMenu::AskKick() {
  std::string name;
  // Row 0 is the host, who cannot kick himself.
  if (!FHost || FHoveredRow < 1 || FHoveredRow >= RoomSeats) return;
  if (!KnownName(FRecord.FSeats[size_t(FHoveredRow)].Id, name) || !OKCancelForm) return;
  // Kept apart from the hovered row, which later paints change while the question is open.
  FKickSeat = FHoveredRow;
  OKCancelForm->ShowConfirm(
      0, GB("确定是踢除") + name + "?", [this](bool OK, int32_t) { Kick(OK); }, TDialogOwner(*this));
}

void TGorp_SmallMenu::Kick(bool OK) {
  if (OK && FKickSeat >= 0 && FKickSeat < RoomSeats)
    SendRoom(RoomKickCode, RoomWord(FRecord.Entry.Room) +
                               Twb_MsgSender::IntToLEBytes4(FRecord.FSeats[size_t(FKickSeat)].Id));
  ShowModal();
}

void TGorp_SmallMenu::Close() {
  SetVisible(false);
  if (MenuHandler && MenuHandler->FModalForm == this) MenuHandler->SetModal(false, this);
  FMode = 0;
  // Only the window the list owns brings the list back; the join button returns to its steady
  // picture.
  if (Gorp_SharkRaceMenu && Gorp_SharkRaceMenu->FRoomWindow.get() == this) {
    TGorp_SharkRaceMenu& list = *Gorp_SharkRaceMenu;
    if (MenuHandler) MenuHandler->ShowForm(&list);
    list.FJoinButton->FPicture = MenuPictureNumber("amuse04");
  }
  // The flag serves one close and is cleared here, so the next close by the player reports again.
  if (FQuietClose) {
    FQuietClose = 0;
    return;
  }
  // A host closes the whole room and names it; a guest just leaves, with an empty payload.
  SendRoom(FHost ? RoomCloseCode : RoomLeaveCode, FHost ? RoomWord(FRecord.Entry.Room) : std::string());
}

void TGorp_SmallMenu::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  FHoveredRow = -1;
  // Starts at 1, so the host's row is never hovered. Row 1 covers 120 to 159 below the top, both
  // of its text lines.
  for (int32_t r = 1; r < FShownRows; ++r)
    if (Handler.FMouseX >= FLeft + 50 && Handler.FMouseX < FLeft + 550 && Handler.FMouseY >= FTop + 80 + 40 * r &&
        Handler.FMouseY < FTop + 120 + 40 * r)
      FHoveredRow = r;
  // The button blinks when a press is awaited: for the host once all are ready, for a guest until
  // he is.
  const bool blinks = FHost ? FAllReady != 0 : FMayReady != 0;
  if (blinks && TickClock - FBlinkTime > BlinkMs) {
    FBlinkTime = TickClock;
    FBlinkPhase ^= 1;
    // The host uses pictures 0 and 1, a guest 2 and 3: a guest in phase 1 gets 2 + 1 = 3.
    FActionButton->FPicture = FActionPictures[size_t((FHost ? 0 : 2) + FBlinkPhase)];
  }
  if (MouseInside(Handler)) Handler.FHovered = this;
  DrawMenuPicture(FBackground, FLeft, FTop, true);
  DrawControlText(2, FLeft + 114, FTop + 40, 0, RoomTitleColour, 0, 200, 24,
                  GB("第") + TableNumberWord(FRecord.Entry.Room) + GB("桌"), true);
  for (int32_t r = 0; r < FShownRows; ++r) {
    const bool hovered = r == FHoveredRow;
    for (const TCell& cell : FRows[size_t(r)])
      DrawControlText(0, FLeft + cell.X, FTop + cell.Y, 0, hovered ? RoomHoverColour : RoomTextColour,
                      hovered ? RoomHoverBack : 0, 128, 20, cell.Text, !hovered);
    // The host's row has no ready mark.
    if (r >= 1)
      DrawRoomText(FLeft + 25, FTop + 90 + 40 * r, ReadyColour, FRecord.FSeats[size_t(r)].Ready ? "?" : "  ",
                   RoomHoverBack, false, 16);
  }
  Twb_Form::PaintAndHitTest(Handler);
}
