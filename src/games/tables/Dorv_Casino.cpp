// The board-game hall: its tables, pages, seats, the player's presses and
// its drawing.
#include "games/tables/Dorv_Casino.h"

#include <algorithm>

#include "chat/wb_noteform.h"
#include "frame/wb_commandform.h"
#include "frame/wb_controlform.h"
#include "games/tables/b_TheGameOfGo.h"
#include "net/wb_msgsender.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "platform/rect.h"
#include "platform/record_bytes.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/wb_stage.h"
#include "skills/advanced/GoldStoveForm.h"
#include "skills/windows/DrillWugon.h"
#include "text/ChineseCharactersConvert.h"
#include "ui/form_slot.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu.h"
#include "ui/wb_menu_controls.h"
#include "world/wb_man_type.h"
#include "world/wb_player.h"

// Keeps a local picture of the game tables and turns mouse presses into hall commands. Incoming
// message bodies are parsed into FTables, one record per table of the hall, and copied from there
// into FSlots, the eight tables of the current page that painting and picking work from. FMyTable
// holds the picked or joined table, FWaitTable the one whose game start is awaited, and FCanPick
// tells whether another table may be picked. Open has to set the game kind before messages are
// applied, because the kind decides the seat count and the layout of the records. A game start or
// Close ends in Release, which gives up this slot.
std::unique_ptr<TDorv_Casino> Dorv_Casino;

namespace {

// Seats decides how many player ids a table entry carries, and MiniGame is the number handed to
// StartMiniGame, with 0 meaning that no game is started.
struct TCasinoKind {
  const char* Title;
  int32_t Seats;
  int32_t Tables;
  int32_t MiniGame;
};
// Kinds 1-6; any other kind: no title, 16 tables, no seats, no game.
constexpr TCasinoKind CasinoKinds[7] = {{"", 0, 16, 0},          {"围棋", 2, 16, 36},   {"象棋", 2, 16, 37},
                                        {"麻将", 4, 40, 38},     {"五子棋", 2, 16, 39}, {"象棋麻将", 4, 40, 55},
                                        {"步步高升", 4, 40, 56}};

// Any byte is accepted: kinds above 6 fall back to row 0, whose zero seats make the seat loops run
// empty.
const TCasinoKind& KindOf(uint8_t Kind) { return CasinoKinds[Kind <= 6 ? Kind : 0]; }

// Indexed by game kind minus 5, then 0 for currency 1 or 1 for any other currency, then the stake
// number minus 1.
constexpr const char* StakeLists[2][2][4] = {
    {{"底   5000 - 台  1000", "底  10000 - 台  2000", "底  50000 - 台 10000", "底 100000 - 台 20000"},
     {"底   5 - 台  1", "底  10 - 台  2", "底  50 - 台 10", "底 100 - 台 20"}},
    {{"一张牌 2000", "一张牌 4000", "一张牌 6000", "一张牌 8000"},
     {"一张牌 2", "一张牌 4", "一张牌 6", "一张牌 8"}}};

constexpr TColor565 HallText = 0x0841, Yellow = 0xFFE0, White = 0xFFFF, Blue = 0x001F, Green = 0x07E0,
                    Red = 0xF800;
constexpr int32_t ShownPlayerRows = 6;

// Gives 0 when there is no role or its id is not positive. An empty seat is also stored as 0,
// which is why HostsTable and LeaveClick rule 0 out before comparing a seat with this value.
uint32_t CasinoOwnId() { return OwnRole && OwnRole->FId > 0 ? uint32_t(OwnRole->FId) : 0; }

// The result may be null, so callers test it. A player who is not found still keeps a seat by id,
// just without name or figure.
const Twb_Player* Directory(uint32_t Id) {
  return PlayerManager && Id != 0 ? PlayerManager->GetPlayer(PlayerManager->IndexOf(int32_t(Id))) : nullptr;
}

// The merchant figures (11-18, 138-145) are drawn as 1-8 and 128-135.
uint8_t ReducedFigure(uint8_t Figure) { return IsMerchantCode(Figure) ? uint8_t(Figure - 10) : Figure; }

// The random part of the first delay keeps seats that were filled in the same tick from changing
// frame together.
TCasinoSeatAnim FreshAnim() { return TCasinoSeatAnim{TickClock, 0, uint16_t(3000 + Random(3000))}; }

// Without a MsgSender the command is dropped silently, while the callers still change their own
// state. Sub codes used here: 22 asks for a page or, with page 0, leaves the hall; 24 leaves a
// seat, 25 opens a table, 26 joins, 27 starts and 28 closes a table.
void SendHall(uint8_t SubCode, const std::string& Payload) {
  if (MsgSender) MsgSender->SendActivityCommand(SubCode, Payload);
}

// Appends byte by byte so that zero bytes survive, as in the two-byte kind and page 0 that Close
// sends.
std::string Bytes(std::initializer_list<uint8_t> Values) {
  std::string s;
  for (const uint8_t v : Values) s += char(v);
  return s;
}

void Text(int32_t X, int32_t Y, TColor565 Colour, const std::string& S, int32_t Wrap = 300, TColor565 Back = 0,
          bool Transparent = true) {
  DrawControlText(0, X, Y, 0, Colour, Back, Wrap, 20, S, Transparent);
}


// The table area of slot s (1-8): its click rectangle's left and top.
int32_t SlotLeft(int32_t Slot) { return 44 + 117 * ((Slot - 1) % 4); }
// Slots stand four to a row in two rows: slot 6 has left 44 + 117 * 1 = 161 and top 189.
int32_t SlotTop(int32_t Slot) { return Slot <= 4 ? 53 : 189; }

}  // namespace

// The result is exactly six bytes: "ab" gains four spaces and "12345678" becomes "123456".
// SendReopen relies on the fixed width, since the move time and message follow directly without a
// length.
std::string CasinoPassword(const std::string& Text) {
  std::string s = Text.substr(0, 6);
  s.resize(6, ' ');
  return s;
}

std::string CasinoCurrencyName(uint8_t Currency) { return GB(Currency == 2 ? "娱乐币" : "青岚币"); }

// Index counts from 1; another game kind or an index outside 1-4 gives an empty string. Kind 6,
// currency 2, index 3 reads StakeLists[1][1][2], "一张牌 6".
std::string CasinoStakeEntry(uint8_t GameKind, uint8_t Currency, int32_t Index) {
  if ((GameKind != 5 && GameKind != 6) || Index < 1 || Index > 4) return std::string();
  return GB(StakeLists[GameKind - 5][Currency == 1 ? 0 : 1][Index - 1]);
}

TDorv_Casino::TDorv_Casino() {
  SetBorderWidth(0);
  std::fill(std::begin(FFrameParts), std::end(FFrameParts), -1);
  SetBounds(263, 0, 538, 507);
  FPicture = MenuPictureNumber("amuse01");
  // A null picture name leaves the button at -1, for buttons whose picture is set afterwards from
  // a pair that Tick swaps.
  const auto button = [this](const char* Picture, int32_t X, int32_t Y, int32_t W, int32_t H,
                             std::function<void()> Press) {
    Twb_Button* b = new Twb_Button(this);
    b->FPicture = Picture ? MenuPictureNumber(Picture) : -1;
    b->SetBounds(X, Y, W, H);
    b->OnMouseDown = std::move(Press);
    return b;
  };
  button("cwugon8", 495, 109, 21, 31, [this] { PrevPage(); });
  FNextButton = button("cwugon9", 495, 186, 21, 31, [this] { NextPage(); });
  FJoinPics = {MenuPictureNumber("amuse04"), MenuPictureNumber("amuse05")};
  // The start button has its own pair of pictures for simplified Chinese. In both pairs index 0 is
  // the resting picture and index 1 the one shown in turn with it while blinking.
  const bool simplified = IsSimplifiedChinese(false);
  FStartPics = {MenuPictureNumber(simplified ? "amuse09" : "amuse07"),
                MenuPictureNumber(simplified ? "amuse10" : "amuse08")};
  FJoinButton = button(nullptr, 54, 428, 48, 20, [this] { JoinClick(); });
  FJoinButton->FPicture = FJoinPics[0];
  button("amuse06", 122, 428, 48, 20, [this] { LeaveClick(); });
  FStartButton = button(nullptr, 190, 428, 48, 20, [this] { StartClick(); });
  FStartButton->FPicture = FStartPics[0];
  FCloseButton->SetBounds(479, 20, 16, 16);
  FUpButton->FPicture = MenuPictureNumber("cwugon22");
  FUpButton->SetBounds(475, 317, 15, 15);
  FDownButton->FPicture = MenuPictureNumber("cwugon23");
  FDownButton->SetBounds(475, 434, 15, 15);
  FThumb->FPicture = MenuPictureNumber("cwugon24");
  FThumb->SetBounds(476, 317, 13, 13);
  FThumb->SetMinPos(335);
  FThumb->SetMaxPos(418);
  FVisibleRows = ShownPlayerRows;
  FTrackPic = MenuPictureNumber("cwugon21");
  FHoverPic = MenuPictureNumber("amuse11");
  FMarkPic = MenuPictureNumber("amuse23");
  FInfoPic = MenuPictureNumber("add013");
  LoadSeatLayout();
}

TDorv_Casino::~TDorv_Casino() = default;

// Seat positions are relative to the form and computed once. Slot index 5, seat 2 gives X = 92 +
// 117 = 209 and Y = 65 + 136 = 201; the steps 117 and 136 equal those of SlotLeft and SlotTop, so
// both must change together.
void TDorv_Casino::LoadSeatLayout() {
  static constexpr int32_t SeatX[4] = {50, 111, 92, 67}, SeatY[4] = {79, 98, 65, 112};
  for (int32_t s = 0; s < 8; ++s)
    for (int32_t j = 0; j < 4; ++j)
      FSeatPos[size_t(s)][size_t(j)] = TPoint{SeatX[j] + 117 * (s % 4), SeatY[j] + (s < 4 ? 0 : 136)};
  // The order matters to Paint: the first four pictures serve figures 1-4, the last five figures
  // 128-132.
  static constexpr const char* Figures[9] = {"amuse17", "amuse18", "amuse19", "amuse20", "amuse12",
                                             "amuse13", "amuse14", "amuse15", "amuse16"};
  for (size_t i = 0; i < 9; ++i) FFigurePics[i] = MenuPictureNumber(Figures[i]);
}

// Takes the game kind from the pending menu choice and clears that choice so it is used once.
// Without a CommandForm the kind stays as it was. Title, table count and table picture all follow
// from the kind.
void TDorv_Casino::Open() {
  if (CommandForm) {
    FGameKind = uint8_t(CommandForm->FPendingChoice);
    CommandForm->FPendingChoice = 0;
  }
  const TCasinoKind& kind = KindOf(FGameKind);
  FTitle = GB(kind.Title);
  FTableCount = kind.Tables;
  FTablePic = MenuPictureNumber(kind.Seats == 4 ? "amuse03" : "amuse02");
  ResetPlayerRows();
  if (MenuHandler) MenuHandler->FocusControl(this);
}

int32_t TDorv_Casino::SeatCount() const { return KindOf(FGameKind).Seats; }

// The host sits in seat 0. An invalid number just gives false, so StartClick can pass FMyTable
// even when it is 0.
bool TDorv_Casino::HostsTable(int32_t Number) const {
  return ValidTable(Number) && CasinoOwnId() != 0 && FTables[size_t(Number)].PlayerIds[0] == CasinoOwnId();
}

// For kinds 5 and 6 the stake is a number into the stake list, for 1, 2 and 4 it is the amount
// itself. Short texts are padded to StakeWidth so the message after them starts at a fixed column;
// other kinds get no stake text and no padding.
std::string TDorv_Casino::StakeText(uint8_t Currency, uint32_t Stake) const {
  std::string text;
  if (FGameKind == 5 || FGameKind == 6) text = CasinoStakeEntry(FGameKind, Currency, int32_t(Stake));
  else if (FGameKind == 1 || FGameKind == 2 || FGameKind == 4) text = std::to_string(Stake);
  else return std::string();
  if (text.size() < size_t(StakeWidth)) text.resize(size_t(StakeWidth), ' ');
  return text;
}

// The bytes read depend on the kind: currency and a one-byte stake for 5 and 6, currency and a
// four-byte stake for 1, 2 and 4, neither for the rest. A length-prefixed message follows. Reading
// a wrong width would shift everything after it in the body. FCurrency is set as a side effect,
// and callers copy it into the record.
void TDorv_Casino::ReadStakeAndMessage(RecordReader& Reader, TCasinoTable& Record) {
  uint32_t stake = 0;
  if (FGameKind == 5 || FGameKind == 6) {
    FCurrency = Reader.U8();
    stake = Reader.U8();
  } else if (FGameKind == 1 || FGameKind == 2 || FGameKind == 4) {
    FCurrency = Reader.U8();
    stake = Reader.U32();
  }
  const std::string message = Reader.Text(Reader.U8());
  Record.Description = (StakeText(FCurrency, stake) + message).substr(0, MostDescription);
}

// The body is a run of entries without a count: number, state, move time, stake and message, then
// one id per seat. The seat count comes from the game kind, not from the message, so a four-seat
// entry ends with 16 bytes of ids.
void TDorv_Casino::ApplyTableList(const std::string& Body) {
  RecordReader r(Body);
  const size_t seats = size_t(SeatCount());
  while (r.Remaining() > 0) {
    const uint8_t t = r.U8();
    // A number outside the tables still has its whole entry read past.
    TCasinoTable scratch;
    TCasinoTable& record = ValidTable(t) ? Table(t) : scratch;
    record.State = r.U8();
    record.MoveTime = r.U8();
    ReadStakeAndMessage(r, record);
    record.Seats = uint8_t(seats);
    for (size_t j = 0; j < seats; ++j) record.PlayerIds[j] = r.U32();
    if (const Twb_Player* host = Directory(record.PlayerIds[0])) record.HostName = host->GetName().substr(0, 16);
    record.Currency = FCurrency;
  }
  // The slots are copies, so they are rebuilt once after all entries have been stored.
  RebuildPageView();
}

// Stores the id even for an unknown player, but then leaves name and figure untouched. A seat that
// held someone else must therefore be cleared first, as ApplyOpenedTable does.
void TDorv_Casino::FillSlotSeat(TCasinoSlot& Slot, int32_t Seat, uint32_t Id) {
  const size_t j = size_t(Seat);
  Slot.Ids[j] = Id;
  if (const Twb_Player* player = Directory(Id)) {
    Slot.Figures[j] = ReducedFigure(player->FFigure);
    Slot.Names[j] = player->GetName().substr(0, 16);
    Slot.Anim[j] = FreshAnim();
  }
}

// Table numbers run through the pages in eights: slot 2 of page 3 is table 3 * 8 - 8 + 2 = 18.
// Each slot is reset first, which also restarts the seat animations.
void TDorv_Casino::RebuildPageView() {
  for (int32_t d = 1; d <= 8; ++d) {
    TCasinoSlot& slot = FSlots[size_t(d - 1)];
    slot = TCasinoSlot();
    const TCasinoTable& record = Table(FPage * 8 - 8 + d);
    slot.State = record.State;
    slot.Seats = record.Seats;
    for (int32_t j = 0; j < record.Seats && j < 4; ++j) FillSlotSeat(slot, j, record.PlayerIds[size_t(j)]);
  }
}

// Handles a single newly opened table. Only the host's id is in the message, so just seat 0 is
// written; if the host is this player, the table also becomes the own one.
void TDorv_Casino::ApplyOpenedTable(const std::string& Body) {
  RecordReader r(Body);
  if (r.U8() != FGameKind) return;
  const uint8_t t = r.U8();
  if (!ValidTable(t)) return;
  TCasinoTable& record = Table(t);
  record.State = r.U8();
  record.MoveTime = r.U8();
  ReadStakeAndMessage(r, record);
  record.Seats = uint8_t(SeatCount());
  const uint32_t host = r.U32();
  record.PlayerIds[0] = host;
  if (const Twb_Player* player = Directory(host)) record.HostName = player->GetName().substr(0, 16);
  record.Currency = FCurrency;
  if (OnPage(t)) {
    // Turns a table number into a zero-based slot: table 18 on page 3 gives 18 - 24 + 7 = 1, the
    // second slot.
    TCasinoSlot& slot = FSlots[size_t(t - FPage * 8 + 7)];
    slot.State = record.State;
    slot.Seats = record.Seats;
    slot.Names[0].clear();
    slot.Figures[0] = 0;
    FillSlotSeat(slot, 0, host);
  }
  if (host != 0 && host == CasinoOwnId()) TakeOwnTable(t);
}

// Setting FWaitTable is what lets the host's client accept the later game start; ApplyGameStart
// ignores other tables.
void TDorv_Casino::TakeOwnTable(uint8_t Number) {
  FMyTable = Number;
  FGuestNames = {};
  FJoinResult = 1;
  FWaitTable = Number;
}

// Puts the player into the first empty guest seat, as the message names no seat. A table that is
// neither on the page nor the own one is skipped, and its record is filled when its page is asked
// for.
void TDorv_Casino::ApplySeatTaken(const std::string& Body) {
  RecordReader r(Body);
  const uint8_t k = r.U8(), t = r.U8();
  const uint32_t p = r.U32();
  if (k != FGameKind || !ValidTable(t)) return;
  TCasinoTable& record = Table(t);
  const bool onPage = OnPage(t);
  if (!onPage && t != FMyTable) return;
  // A repeated message for a player already seated must not take a second seat.
  for (int32_t j = 1; j < record.Seats && j < 4; ++j)
    if (record.PlayerIds[size_t(j)] == p) return;
  for (int32_t j = 1; j < record.Seats && j < 4; ++j) {
    if (record.PlayerIds[size_t(j)] != 0) continue;
    record.PlayerIds[size_t(j)] = p;
    const Twb_Player* player = Directory(p);
    if (t == FMyTable && player) FGuestNames[size_t(j - 1)] = player->GetName().substr(0, 16);
    if (onPage) {
      FillSlotSeat(FSlots[size_t(t - FPage * 8 + 7)], j, p);
      // The join has succeeded. The blink has to stop here because LeaveClick does nothing while
      // FJoinBlink is set.
      if (p == CasinoOwnId()) {
        FJoinBlink = 0;
        FMyTable = t;
        FJoinButton->FPicture = FJoinPics[0];
      }
    }
    break;
  }
  // Only the host is offered the start, and only once all guest seats are filled: seat 1 at a
  // two-seat table, seats 1 to 3 at a four-seat one. StartClick works only while this blink is on.
  if (!HostsTable(t)) return;
  for (int32_t j = 1; j < record.Seats && j < 4; ++j)
    if (record.PlayerIds[size_t(j)] == 0) return;
  FStartBlink = 1;
  FStartBlinkTime = TickClock;
}

// Empties the seat in the record, in the page's slot and in the guest names, which are three
// separate copies.
void TDorv_Casino::ApplySeatLeft(const std::string& Body) {
  RecordReader r(Body);
  const uint8_t k = r.U8(), t = r.U8();
  const uint32_t p = r.U32();
  if (!ValidTable(t)) return;
  TCasinoTable& record = Table(t);
  if (k == FGameKind && (OnPage(t) || t == FMyTable)) {
    for (int32_t j = 1; j < record.Seats && j < 4; ++j) {
      if (record.PlayerIds[size_t(j)] != p) continue;
      record.PlayerIds[size_t(j)] = 0;
      if (OnPage(t)) {
        TCasinoSlot& slot = FSlots[size_t(t - FPage * 8 + 7)];
        slot.Ids[size_t(j)] = 0;
        slot.Names[size_t(j)].clear();
        slot.Figures[size_t(j)] = 0;
      }
      if (t == FMyTable) FGuestNames[size_t(j - 1)].clear();
      break;
    }
  }
  // With a seat free again the host may not start, until ApplySeatTaken finds the table full once
  // more.
  if (HostsTable(t)) {
    FStartBlink = 0;
    FStartButton->FPicture = FStartPics[0];
  }
  // Once the player's own seat is given up, tables can be picked again. The test for 0 keeps an
  // unknown own id from matching.
  if (p != 0 && p == CasinoOwnId()) {
    FMyTable = 0;
    FCanPick = 1;
  }
}

// Reacts only to the table in FWaitTable, set by hosting or by asking to join. The seats, move
// time and currency are handed to the scene before the mini game is started, and the hall is then
// released.
void TDorv_Casino::ApplyGameStart(const std::string& Body) {
  RecordReader r(Body);
  const uint8_t k = r.U8(), t = r.U8();
  if (k != FGameKind || !ValidTable(t) || t != FWaitTable) return;
  const TCasinoTable& record = Table(t);
  if (SceneCtrl) {
    // The kind's seats are handed over whatever a page change or a closed
    // table left of the record; a seat without a player goes as 0.
    auto& table = SceneCtrl->FGameTable;
    table.FTableNo = t;
    table.FTablePlayerIds.assign(size_t(SeatCount()), 0);
    for (size_t j = 0; j < table.FTablePlayerIds.size(); ++j) table.FTablePlayerIds[j] = int32_t(record.PlayerIds[j]);
    table.FTableMoveTime = record.MoveTime;
    table.FTableCurrency = record.Currency;
    if (KindOf(FGameKind).MiniGame != 0) SceneCtrl->StartMiniGame(KindOf(FGameKind).MiniGame);
  }
  if (DrillWugon) DrillWugon->SetVisible(false);
  // Stays last: record refers into this form, and Release gives the form up.
  Release();
}

// Also puts both button pictures back to index 0, since a stopped blink may have left either frame
// showing.
void TDorv_Casino::ClearMyTable() {
  FGuestNames = {};
  FMyTable = 0;
  FJoinBlink = FStartBlink = 0;
  FJoinButton->FPicture = FJoinPics[0];
  FStartButton->FPicture = FStartPics[0];
  FCanPick = 1;
}

// The host's name and the hosting test are read from the record, so both must come before the
// record is reset. A guest whose table closes asks for the current page again.
void TDorv_Casino::ApplyTableClosed(const std::string& Body) {
  RecordReader r(Body);
  const uint8_t k = r.U8(), t = r.U8();
  if (k != FGameKind || !ValidTable(t)) return;
  TCasinoTable& record = Table(t);
  const auto row = std::find(FPlayerNames.begin(), FPlayerNames.end(), record.HostName);
  if (!record.HostName.empty() && row != FPlayerNames.end()) {
    // FPlayerTables and FPlayerNames are parallel and lose the same index. The names go second
    // because erasing there invalidates row, which the index is computed from.
    FPlayerTables.erase(FPlayerTables.begin() + (row - FPlayerNames.begin()));
    FPlayerNames.erase(row);
  }
  ResetPlayerRows();
  if (HostsTable(t)) FHasSettings = 0;
  else if (t == FMyTable) SendHall(22, Bytes({FGameKind, FPage}));
  // The currency outlives the reset; everything else in the record returns to its defaults.
  const uint8_t currency = record.Currency;
  record = TCasinoTable();
  record.Currency = currency;
  if (OnPage(t)) FSlots[size_t(t - FPage * 8 + 7)] = TCasinoSlot();
  if (t == FMyTable) ClearMyTable();
}

// Skips unknown players, the player himself and names already listed. A full list drops its oldest
// entry first. Names are cut to 16 bytes, so every search in the list has to cut the same way.
void TDorv_Casino::AddHallPlayer(int32_t Id) {
  const Twb_Player* player = Directory(uint32_t(Id));
  if (!player || uint32_t(Id) == CasinoOwnId()) return;
  const std::string name = player->GetName().substr(0, 16);
  if (std::find(FPlayerNames.begin(), FPlayerNames.end(), name) != FPlayerNames.end()) return;
  if (FPlayerNames.size() >= MostHallPlayers) {
    FPlayerNames.erase(FPlayerNames.begin());
    FPlayerTables.erase(FPlayerTables.begin());
  }
  FPlayerNames.push_back(name);
  FPlayerTables.push_back(0);
}

void TDorv_Casino::AddHallPlayers(const std::string& Body) {
  RecordReader r(Body);
  if (r.U8() != FGameKind) return;
  while (r.Remaining() >= 4) AddHallPlayer(r.I32());
  ResetPlayerRows();
}

// A flag of 1 adds the player, any other value removes him. The list holds names only, so removal
// needs the directory to turn the id into a name.
void TDorv_Casino::ApplyHallPlayer(const std::string& Body) {
  RecordReader r(Body);
  if (r.U8() != FGameKind) return;
  const int32_t id = r.I32();
  if (r.U8() == 1) {
    AddHallPlayer(id);
  } else if (const Twb_Player* player = Directory(uint32_t(id))) {
    const auto row = std::find(FPlayerNames.begin(), FPlayerNames.end(), player->GetName().substr(0, 16));
    if (row != FPlayerNames.end()) {
      FPlayerTables.erase(FPlayerTables.begin() + (row - FPlayerNames.begin()));
      FPlayerNames.erase(row);
    }
  }
  ResetPlayerRows();
}

// Runs after changes to the player list, so the top row cannot point past a shortened list. With
// nine players FRowCount is 9 and FShownRows 6.
void TDorv_Casino::ResetPlayerRows() {
  FTopRow = 0;
  FRowCount = int32_t(FPlayerNames.size());
  FShownRows = std::min(FRowCount, ShownPlayerRows);
  SyncThumb();
}

// Works on the page FPage names now, so the page number must be changed before the call. FSlots is
// not touched; RebuildPageView replaces it when the table list arrives.
void TDorv_Casino::ClearPageTables() {
  for (int32_t d = 1; d <= 8; ++d) {
    TCasinoTable& record = Table(FPage * 8 - 8 + d);
    const uint8_t currency = record.Currency;
    record = TCasinoTable();
    record.Currency = currency;
  }
}

void TDorv_Casino::PrevPage() {
  if (FPage <= 1) return;
  --FPage;
  ClearPageTables();
  SendHall(22, Bytes({FGameKind, FPage}));
  FSelRow = -1;
}

void TDorv_Casino::NextPage() {
  if (FPage >= PageCount()) return;
  ++FPage;
  ClearPageTables();
  SendHall(22, Bytes({FGameKind, FPage}));
  FSelRow = -1;
}

// The number is not checked here, so the caller must pass a valid one. A record with no seats
// counts as having none free.
bool TDorv_Casino::HasFreeSeat(int32_t Number) const {
  const TCasinoTable& record = FTables[size_t(Number)];
  int32_t taken = 0;
  for (int32_t j = 0; j < record.Seats && j < 4; ++j) taken += record.PlayerIds[size_t(j)] != 0;
  return taken < record.Seats;
}

// Prepares a picked open table: the guest names are copied for DrawOwnTable, and a free seat
// starts the join blink that JoinClick requires.
void TDorv_Casino::SelectSlot(int32_t Slot) {
  const TCasinoSlot& slot = FSlots[size_t(Slot - 1)];
  if (slot.State != 0)
    for (size_t j = 1; j < 4; ++j) FGuestNames[j - 1] = slot.Names[j];
  for (int32_t j = 0; j < slot.Seats && j < 4; ++j)
    if (slot.Ids[size_t(j)] == 0) FJoinBlink = 1;
}

// Names at the own table are tested first and only set the talk target, without ending the press.
// Player rows come next and do end it; table slots are reached last.
void TDorv_Casino::MouseDown(uint8_t, int32_t X, int32_t Y) {
  const int32_t x = X - FLeft, y = Y - FTop;
  if (FMyTable != 0) {
    const TCasinoTable& record = Table(FMyTable);
    if (TRect{90, 349, 218, 365}.Contains(x, y) && ControlForm) ControlForm->SetTalkTarget(int32_t(record.PlayerIds[0]));
    for (int32_t j = 1; j < record.Seats && j < 4; ++j)
      if (TRect{42, 349 + 20 * j, 170, 365 + 20 * j}.Contains(x, y) && record.PlayerIds[size_t(j)] != 0 && ControlForm)
        ControlForm->SetTalkTarget(int32_t(record.PlayerIds[size_t(j)]));
  }
  for (int32_t j = 0; j < FShownRows; ++j) {
    if (!TRect{276, 335 + 20 * j, 496, 351 + 20 * j}.Contains(x, y)) continue;
    const int32_t row = FTopRow + j;
    // A shown row without an entry behind it swallows the press.
    if (row >= int32_t(FPlayerNames.size())) return;
    FSelRow = row;
    const Twb_Player* player =
        PlayerManager ? PlayerManager->GetPlayer(PlayerManager->IndexOfName(FPlayerNames[size_t(row)])) : nullptr;
    if (player && ControlForm) ControlForm->SetTalkTarget(player->FId);
    return;
  }
  // FCanPick drops to 0 when a join or an opening is sent, and returns to 1 when the seat is left
  // or the table closes.
  if (FCanPick != 1) return;
  for (int32_t s = 1; s <= 8; ++s) {
    if (!TRect{SlotLeft(s), SlotTop(s), SlotLeft(s) + 102, SlotTop(s) + 106}.Contains(x, y)) continue;
    FJoinBlink = 0;
    FJoinButton->FPicture = FJoinPics[0];
    const int32_t t = FPage * 8 - 8 + s;
    // The table counts as the own one from the moment it is picked, before any join; JoinClick and
    // SendReopen take their table number from here.
    FMyTable = uint8_t(t);
    // State 0 is a table nobody has opened. With settings at hand a confirmation is enough to open
    // it; otherwise the menu is opened first.
    if (Table(t).State == 0) {
      if (FHasSettings == 1) {
        if (OKCancelForm)
          OKCancelForm->ShowConfirm(
              0, GB("确定要开第") + std::to_string(t) + GB("桌？"),
              [this](bool OK, int32_t) {
                if (OK) SendReopen();
              },
              TDialogOwner(*this));
      } else {
        OpenCasinoMenu(2);
      }
    } else if (HasFreeSeat(t)) {
      SelectSlot(s);
    }
    return;
  }
}

// State 3 asks for a password, state 2 joins at once and state 1 only shows a notice. The blink is
// left on after sending, and ApplySeatTaken ends it when the seat is granted.
void TDorv_Casino::JoinClick() {
  if (FJoinBlink != 1 || FMyTable == 0) return;
  switch (Table(FMyTable).State) {
    case 3:
      if (TextInputForm)
        TextInputForm->ShowTextInput(
            GB("请输入该桌通行密码"),
            [this](bool OK, const std::string& Text) {
              if (OK) PasswordAnswer(Text);
            },
            TDialogOwner(*this));
      break;
    case 2:
      SendHall(26, Bytes({FGameKind, FMyTable}));
      FCanPick = 0;
      FWaitTable = FMyTable;
      break;
    case 1:
      if (NoteForm) NoteForm->AddNotice(GB("开桌设定中..."), 0);
      break;
    default: break;
  }
}

void TDorv_Casino::PasswordAnswer(const std::string& Text) {
  // The table may have closed while the password was being typed, which sets FMyTable to 0.
  if (FMyTable == 0) return;
  SendHall(26, Bytes({FGameKind, FMyTable}) + CasinoPassword(Text));
  FCanPick = 0;
  FWaitTable = FMyTable;
}

// Does nothing for a table that is merely picked and still offers joining. A host sends the close
// and waits for ApplyTableClosed to clear the table; a guest clears the seat locally right after
// sending.
void TDorv_Casino::LeaveClick() {
  if (FMyTable == 0 || FJoinBlink != 0) return;
  if (HostsTable(FMyTable)) {
    SendHall(28, Bytes({FGameKind, FMyTable}));
    FWaitTable = 0;
    return;
  }
  const TCasinoTable& record = Table(FMyTable);
  for (int32_t j = 1; j < record.Seats && j < 4; ++j) {
    if (CasinoOwnId() == 0 || record.PlayerIds[size_t(j)] != CasinoOwnId()) continue;
    SendHall(24, Bytes({FGameKind, FMyTable}));
    LeaveOwnSeat();
    return;
  }
}

// Clears the guest seat at FWaitTable in the record, the slot and the guest names without waiting
// for an answer, then drops both table numbers so a late game start is ignored.
void TDorv_Casino::LeaveOwnSeat() {
  if (FWaitTable != 0 && ValidTable(FWaitTable)) {
    TCasinoTable& record = Table(FWaitTable);
    for (int32_t j = 1; j < record.Seats && j < 4; ++j) {
      if (record.PlayerIds[size_t(j)] != CasinoOwnId()) continue;
      record.PlayerIds[size_t(j)] = 0;
      if (OnPage(FWaitTable)) {
        TCasinoSlot& slot = FSlots[size_t(FWaitTable - FPage * 8 + 7)];
        slot.Ids[size_t(j)] = 0;
        slot.Names[size_t(j)].clear();
        slot.Figures[size_t(j)] = 0;
      }
      FGuestNames[size_t(j - 1)].clear();
      break;
    }
  }
  FMyTable = 0;
  FWaitTable = 0;
  FCanPick = 1;
}

// Clearing the blink allows one press per full table. The game itself begins only when
// ApplyGameStart receives the answer.
void TDorv_Casino::StartClick() {
  if (FStartBlink != 1 || !HostsTable(FMyTable)) return;
  SendHall(27, Bytes({FGameKind, FMyTable}));
  FStartBlink = 0;
  FStartButton->FPicture = FStartPics[0];
}

// The payload is kind, table, six password bytes, one move time byte and then the message up to
// the end, with no length. Privacy 1 sends a blank password.
void TDorv_Casino::SendReopen() {
  if (FPrivacy == 1) FPassword = std::string(6, ' ');
  SendHall(25, Bytes({FGameKind, FMyTable}) + CasinoPassword(FPassword) + char(FMoveTime) + FMessage);
  FCanPick = 0;
}

// A host closes his table; anyone else leaves the hall with page 0. Release comes last because the
// form is given up there.
void TDorv_Casino::Close() {
  if (FMyTable != 0 && HostsTable(FMyTable)) SendHall(28, Bytes({FGameKind, FMyTable}));
  else SendHall(22, Bytes({FGameKind, 0}));
  RestoreCasinoCursor(true);
  Release();
}

void TDorv_Casino::Release() {
  FPlayerNames.clear();
  FPlayerTables.clear();
  DisposeFormSlot(Dorv_Casino, this);
}

// Swaps the pictures of blinking buttons and moves the seat figures. A figure rests on frame 0 for
// its delay and shows frame 1 for just over 80 ticks; the next rest, 3000 ticks plus a random
// part, is drawn when frame 1 begins.
void TDorv_Casino::Tick() {
  const uint32_t now = TickClock;
  if (FStartBlink == 1 && now - FStartBlinkTime > BlinkMs) {
    FBlinkPhase ^= 1;
    FStartButton->FPicture = FStartPics[FBlinkPhase];
    FStartBlinkTime = now;
  }
  if (FJoinBlink == 1 && now - FJoinBlinkTime > BlinkMs) {
    FBlinkPhase ^= 1;
    FJoinButton->FPicture = FJoinPics[FBlinkPhase];
    FJoinBlinkTime = now;
  }
  for (TCasinoSlot& slot : FSlots)
    for (int32_t j = 0; j < slot.Seats && j < 4; ++j) {
      if (slot.Ids[size_t(j)] == 0) continue;
      TCasinoSeatAnim& anim = slot.Anim[size_t(j)];
      if (anim.Frame == 0 && now - anim.Time > anim.Delay) {
        anim.Frame = 1;
        anim.Delay = uint16_t(3000 + Random(5000));
        anim.Time = now;
      } else if (anim.Frame == 1 && now - anim.Time > 80) {
        anim.Frame = 0;
        anim.Time = now;
      }
    }
}

void TDorv_Casino::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  // The track is drawn in two pieces: source rows 0-40 land at 342 to 382 and rows 142-200 at 382
  // to 440, leaving out the middle of the picture.
  DrawMenuPictureRect(FTrackPic, FLeft + 483, FTop + 342, MakeRect(0, 0, 15, 40), true);
  DrawMenuPictureRect(FTrackPic, FLeft + 483, FTop + 382, MakeRect(0, 142, 15, 200), true);
  for (int32_t s = 1; s <= 8; ++s) DrawMenuPicture(FTablePic, FLeft + SlotLeft(s), FTop + SlotTop(s), true);
  for (size_t s = 0; s < 8; ++s) {
    const TCasinoSlot& slot = FSlots[s];
    for (int32_t j = 0; j < slot.Seats && j < 4; ++j) {
      const uint8_t figure = slot.Figures[size_t(j)];
      if (slot.Ids[size_t(j)] == 0 || figure == 0) continue;
      // Figures 1-4 use pictures 0-3 and figures 128-132 pictures 4-8, for example 130 - 124 = 6.
      // Other figures are not drawn.
      const int32_t pic = figure >= 1 && figure <= 4       ? FFigurePics[figure - 1]
                          : figure >= 128 && figure <= 132 ? FFigurePics[figure - 124]
                                                           : -1;
      if (pic < 0) continue;
      const int32_t frame = slot.Anim[size_t(j)].Frame;
      const TPoint at = FSeatPos[s][size_t(j)];
      DrawMenuPictureRect(pic, FLeft + at.X, FTop + at.Y, MakeRect(26 * frame, 0, 26 * frame + 26, 26), true);
    }
  }
  DrawControlText(2, FLeft + 240, FTop + 20, 0, HallText, 0, 200, 20, FTitle, true);
  Text(FLeft + 492, FTop + 164, HallText, std::to_string(FPage) + "/" + std::to_string(PageCount()), 100);
}

// Shows the picked table as well as a joined one. The name rectangles equal those MouseDown tests,
// so a highlighted name is one that can be pressed; change both together.
void TDorv_Casino::DrawOwnTable(Twb_MenuHandler& Handler) {
  const TCasinoTable& record = Table(FMyTable);
  if (record.State == 0) return;
  const int32_t mx = Handler.FMouseX - FLeft, my = Handler.FMouseY - FTop;
  const auto name = [&](int32_t X, int32_t Y, const std::string& S, bool Hovered) {
    if (Hovered) Text(FLeft + X, FTop + Y, White, S, 300, HallText, false);
    else Text(FLeft + X, FTop + Y, HallText, S);
  };
  // A host the directory does not know leaves the number and host lines out;
  // the guests are shown all the same.
  if (!record.HostName.empty()) {
    Text(FLeft + 42, FTop + 327, HallText, GB("桌号:") + std::to_string(FMyTable));
    Text(FLeft + 42, FTop + 349, HallText, GB("桌长:"));
    name(90, 349, record.HostName, TRect{90, 349, 218, 365}.Contains(mx, my));
  }
  for (int32_t j = 1; j <= 3; ++j) {
    const std::string& guest = FGuestNames[size_t(j - 1)];
    if (guest.empty()) continue;
    const int32_t y = 349 + 20 * j;
    name(42, y, guest, TRect{42, y, 170, y + 16}.Contains(mx, my));
    Text(FLeft + 218, FTop + y, Red, GB("准备中"));
  }
}

void TDorv_Casino::DrawPlayerRows(Twb_MenuHandler& Handler) {
  const int32_t mx = Handler.FMouseX - FLeft, my = Handler.FMouseY - FTop;
  for (int32_t j = 0; j < FShownRows && FTopRow + j < int32_t(FPlayerNames.size()); ++j) {
    const int32_t row = FTopRow + j, y = 335 + 20 * j;
    TColor565 colour = Blue, back = 0;
    bool transparent = true;
    // Hovering wins over selection, so a selected row under the mouse shows the hover colours.
    if (TRect{276, y, 472, y + 16}.Contains(mx, my)) {
      colour = Green;
      back = Red;
      transparent = false;
    } else if (row == FSelRow) {
      colour = White;
      back = Blue;
      transparent = false;
    }
    Text(FLeft + 276, FTop + y, colour, FPlayerNames[size_t(row)], 200, back, transparent);
    Text(FLeft + 420, FTop + y, colour, GB("未加入"), 200, back, transparent);
  }
}

// State and names come from the page's slot, move time and description from the table's record.
void TDorv_Casino::DrawTableInfo(int32_t Slot, int32_t Left, int32_t Top) {
  const TCasinoSlot& slot = FSlots[size_t(Slot - 1)];
  const int32_t t = FPage * 8 - 8 + Slot;
  const TCasinoTable& record = Table(t);
  DrawMenuPicture(FInfoPic, Left, Top, true);
  Text(Left + 10, Top + 10, Yellow, GB("桌号:") + std::to_string(t));
  static constexpr const char* States[4] = {"", "欠脚中", "公开桌", "私人桌"};
  if (slot.State >= 1 && slot.State <= 3) Text(Left + 106, Top + 10, Yellow, GB(States[slot.State]));
  Text(Left + 10, Top + 30, White, GB("桌长:") + slot.Names[0]);
  for (size_t j = 1; j < 4; ++j) Text(Left + 10, Top + 30 + 20 * int32_t(j), White, GB("玩家：") + slot.Names[j]);
  if (record.MoveTime != 0) {
    const std::string n = std::to_string(record.MoveTime);
    // The unit depends on the game: minutes for 25 moves in kind 1, minutes for 10 moves in kind
    // 2, seconds otherwise.
    const std::string time = FGameKind == 1   ? GB("出手时间：25手,") + n + GB("分")
                             : FGameKind == 2 ? GB("出手时间：10手,") + n + GB("分")
                                              : GB("出手时间：") + n + GB("秒");
    Text(Left + 10, Top + 110, White, time, 200);
    Text(Left + 14, Top + 130, White, "---");
    if (FCurrency != 0) Text(Left + 38, Top + 130, Yellow, GB("台桌讯息(") + CasinoCurrencyName(FCurrency) + ")");
    Text(Left + 166, Top + 130, White, "---");
  } else {
    Text(Left + 10, Top + 110, White, GB("出手时间："), 200);
    Text(Left + 14, Top + 130, White, "-------");
    Text(Left + 70, Top + 130, Yellow, GB("台桌讯息"));
    Text(Left + 134, Top + 130, White, "-------");
  }
  Text(Left + 10, Top + 150, White, record.Description, 176);
}

// The panel shifts with the column to stay left of the hovered table: column 0 puts it at -159,
// outside the form's left edge, and column 3 at 351 - 159 = 192.
void TDorv_Casino::DrawHover(Twb_MenuHandler& Handler) {
  const int32_t mx = Handler.FMouseX - FLeft, my = Handler.FMouseY - FTop;
  for (int32_t s = 1; s <= 8; ++s) {
    if (!TRect{SlotLeft(s), SlotTop(s), SlotLeft(s) + 102, SlotTop(s) + 106}.Contains(mx, my)) continue;
    const int32_t c = (s - 1) % 4;
    DrawMenuPicture(FHoverPic, FLeft + 42 + 117 * c, FTop + SlotTop(s) - 3, true);
    DrawTableInfo(s, FLeft + 117 * c - 159, FTop + (s <= 4 ? 30 : 166));
    return;
  }
}

void TDorv_Casino::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Tick();
  Paint();
  if (FMyTable != 0) DrawOwnTable(Handler);
  DrawPlayerRows(Handler);
  // Marks the table the player has joined or asked for, not one merely picked, and only while its
  // page is shown. Table 18 on page 3 gives s = 18 - 24 + 8 = 2.
  if (FMyTable != 0 && FCanPick == 0 && OnPage(FMyTable)) {
    const int32_t s = FMyTable - FPage * 8 + 8;
    DrawMenuPicture(FMarkPic, FLeft + 42 + 117 * ((s - 1) % 4), FTop + (s <= 4 ? 50 : 186), true);
  }
  // The info panel is drawn after tables and player rows so it covers them, and is held back while
  // the casino menu exists.
  if (!Dorv_CasinoMenu) DrawHover(Handler);
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

// Brings back the cursor of the action recorded in FActionMode and then clears the mode, so a
// second call changes nothing.
void RestoreCasinoCursor(bool CheckWork) {
  // The command menu kept the shape of the work and the practice and showed
  // the arrow: those are only shown again; the others become current.
  if (!MouseCursor) return;
  switch (MouseCursor->FActionMode) {
    case 1:
      if (DrillWugon && DrillWugon->FVisible && !DrillWugon->FIdle && StageCtrl)
        StageCtrl->InstallScreenCursor(45, "cursor\\cur36_02.ani", true);
      break;
    case 2:
      // Without CheckWork the work cursor returns unconditionally. With it, the role must still be
      // in work state 5; auto modes 2-4 are started again, and modes 1-4 get the cursor.
      if (!CheckWork) {
        MouseCursor->ApplyShape(22);
      } else if (OwnRole && OwnRole->FWorkState == 5) {
        if (OwnRole->FAutoWorkMode >= 2 && OwnRole->FAutoWorkMode <= 4) OwnRole->StartAutoWork(2);
        if (OwnRole->FAutoWorkMode >= 1 && OwnRole->FAutoWorkMode <= 4) MouseCursor->ApplyShape(22);
      }
      break;
    case 3:
      // The order of these tests decides: shape 47 wins over an existing GoldStoveForm, which wins
      // over work state 2 and then shape 88.
      if (MouseCursor->FShape == 47) {
        MouseCursor->ApplyShape(47);
      } else if (GoldStoveForm) {
        MouseCursor->SetShape(89);
        GoldStoveForm->SetVisible(true);
      } else if (MouseCursor->FWorkState == 2) {
        MouseCursor->SetShape(65);
      } else if (MouseCursor->FShape == 88) {
        MouseCursor->ApplyShape(88);
      }
      break;
    default: break;
  }
  MouseCursor->FActionMode = 0;
}
