// The tournament registration notice and the query windows of the
// martial-arts, sect and team tournaments.
#include "contests/tournament_windows.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "chat/notice.h"
#include "engine/wb_util_bytes.h"
#include "net/wb_msgsender.h"
#include "net/wb_netcommon.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "text/ChineseCharactersConvert.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_pictures.h"
#include "world/wb_man.h"

// Turns the player's clicks in the tournament windows into query commands and shows the answers as
// lines of text. A click passes through TRaceQueryForm::MouseDown and ItemAt to the window's own
// RunItem, which sends a command at once or first asks for a name or an edition through the shared
// TextInputForm. An answer reaches a Show method as a raw byte string; a reader cuts it into
// fields, and the line helpers rebuild FLines, which Paint draws. The registration notice stands
// apart from this: it shows an account and a password and stays modal until its button is pressed.
std::unique_ptr<Twb_JoinRaceForm> JoinRaceForm;
std::unique_ptr<Twb_WugonRaceForm> WugonRaceForm;
std::unique_ptr<Twb_WugonHistoryForm> WugonHistoryForm;
std::unique_ptr<Twb_FactionRaceForm> FactionRaceForm;
std::unique_ptr<Twb_FactionHistoryForm> FactionHistoryForm;
std::unique_ptr<Tzov_NpcRaceForm> Zov_NpcRaceForm;

namespace {

constexpr TColor565 RaceText = 0x0841;
// In 5-6-5 format this is full red; RaceLine is full blue and RaceHoverBack full green.
constexpr TColor565 RaceHeading = 0xF800;
constexpr TColor565 RaceLine = 0x001F;
constexpr TColor565 RaceHoverBack = 0x07E0;
// The sect tournament is held for the sects 10-41; sect 23 honours seven
// heroes a year, the others one.
constexpr int32_t FirstTournamentSect = 10, LastTournamentSect = 41;
constexpr int32_t SevenHeroSect = 23;
// Sect ids above this are founded by players.
constexpr int32_t PlayerSects = 100;

// The index is the sect id minus 10, and the macro drops the id, so the .def entries must stand in
// id order without gaps. The array has 32 places: a longer list would not compile, while a shorter
// one would compile and leave null pointers at the end.
const char* const TournamentSectNames[LastTournamentSect - FirstTournamentSect + 1] = {
#define TOURNAMENT_SECT(id, name) name,
#include "contests/tournament_sects.def"
#undef TOURNAMENT_SECT
};

// Reads an answer body from the front; a field the body does not hold in
// full ends the answer (the lines added so far stay).
class TAnswerReader {
public:
  // Only a reference to the body is kept, so the string must outlive the reader. The helpers below
  // pass their own Body parameter, which lasts for the whole call.
  explicit TAnswerReader(const std::string& Body) : FBody(Body) {}
  // Need runs before each advance, so FAt never passes the size and this unsigned subtraction
  // cannot wrap.
  size_t Left() const { return FBody.size() - FAt; }
  uint8_t Byte() {
    Need(1);
    // The cast keeps bytes from 0x80 up positive where char is signed: 0xFF reads as 255, not -1.
    return uint8_t(FBody[FAt++]);
  }
  // A length byte and that many bytes.
  std::string Name() {
    const size_t length = Byte();
    // Without this check substr would quietly return a shorter name. The bytes 02 4C 69 give "Li"
    // and move FAt on by 3; a length of 0 gives an empty name.
    Need(length);
    std::string name = FBody.substr(FAt, length);
    FAt += length;
    return name;
  }
  double DateTime() {
    Need(8);
    const double value = Str8ToDouble(FBody.substr(FAt, 8));
    FAt += 8;
    return value;
  }
  std::string Rest() {
    // Takes what is left without a length byte. At the end of the body this is an empty string,
    // not an error, because substr accepts a start equal to the size.
    std::string rest = FBody.substr(FAt);
    FAt = FBody.size();
    return rest;
  }

private:
  void Need(size_t Count) const {
    // Throws before the bytes asked for are consumed. Nothing in these helpers catches the error,
    // so it leaves the Show method that was called.
    if (Left() < Count) throw ERangeError("tournament answer cut short");
  }
  const std::string& FBody;
  size_t FAt = 0;
};

std::string WinsAndLosses(int32_t Wins, int32_t Losses) {
  return GB("  ") + std::to_string(Wins) + GB(" 胜 ") + std::to_string(Losses) + GB(" 负");
}

Twb_MsgSender* RaceSender() { return MsgSender.get(); }

void SendTournament(uint8_t SubCode, const std::string& Payload) {
  if (RaceSender()) RaceSender()->SendTournamentCommand(SubCode, Payload);
}

// The lines of an own-schedule answer: a heading, the opponent, then per
// date-time the time or the end of the schedule. Shown tells a time apart
// from none.
void OwnScheduleLines(TRaceQueryForm& Form, const std::string& Body, bool (*Shown)(double),
                      const char* NoneText) {
  Form.FLines.clear();
  TAnswerReader reader(Body);
  // The heading is added before anything is read, so a body without a full name still leaves the
  // heading on show.
  Form.AddLine(GB("个人预定赛程"));
  Form.AddLine(GB("对手 ") + reader.Name());
  // Each round consumes eight bytes. With 20 bytes after the name, two times are listed and the
  // remaining four bytes raise the range error.
  while (reader.Left() > 0) {
    const double when = reader.DateTime();
    // The caller picks the test: a time of -1 is displayed with NotZero but gives NoneText with
    // AboveZero.
    if (Shown(when)) {
      Form.AddLine(GB("预计比赛时间"));
      Form.AddLine(GB("  ") + DateTimeToDisplayText(when));
    } else {
      Form.AddLine(GB(NoneText));
    }
  }
}

void PlayerScheduleLines(TRaceQueryForm& Form, const std::string& Body, bool (*Shown)(double),
                         const char* NoneText) {
  Form.FLines.clear();
  TAnswerReader reader(Body);
  Form.AddLine(GB("玩家赛程"));
  Form.AddLine(GB("选手 ") + reader.Name());
  // The time comes before the opponent in the body although it is shown below him. The opponent's
  // name has no length byte and runs to the end, so it can only be read last.
  const double when = reader.DateTime();
  if (Shown(when)) {
    Form.AddLine(GB("对手 ") + reader.Rest());
    Form.AddLine(GB("预计比赛时间"));
    Form.AddLine(GB("  ") + DateTimeToDisplayText(when));
  } else {
    Form.AddLine(GB(NoneText));
  }
}

// The martial-arts and team tournaments count any time but 0, the sect
// tournament only one above 0.
bool NotZero(double When) { return When != 0; }
bool AboveZero(double When) { return When > 0; }

// Results: the heading, the second line, the preliminary round and, with
// exactly four bytes after the name, the final.
void ResultLines(TRaceQueryForm& Form, const std::string& Body, const std::string& NamePrefix) {
  Form.FLines.clear();
  TAnswerReader reader(Body);
  Form.AddLine(GB("比赛成绩"));
  Form.AddLine(NamePrefix + reader.Name());
  // Must be measured before the next two reads, which consume part of those four bytes. After the
  // name, 03 01 02 00 gives 3 wins and 1 loss in the preliminary round and 2 and 0 in the final.
  // Any other count of at least two shows the preliminary round alone.
  const bool final = reader.Left() == 4;
  // Declarators are initialised from left to right, so the first byte is the wins and the second
  // the losses. As arguments of a single call the two reads would have no fixed order.
  const uint8_t wins = reader.Byte(), losses = reader.Byte();
  Form.AddLine(GB("初赛"));
  Form.AddLine(WinsAndLosses(wins, losses));
  if (!final) return;
  const uint8_t finalWins = reader.Byte(), finalLosses = reader.Byte();
  Form.AddLine(GB("决赛"));
  Form.AddLine(WinsAndLosses(finalWins, finalLosses));
}

void NameLines(TRaceQueryForm& Form, const std::string& Body, const char* Heading,
               const char* Prefix) {
  Form.FLines.clear();
  Form.AddLine(GB(Heading));
  TAnswerReader reader(Body);
  while (reader.Left() > 0) Form.AddLine(GB(Prefix) + reader.Name());
}

// A team's schedule: the heading, the team, the time when bytes follow
// the team, then its members.
void TeamScheduleLines(Tzov_NpcRaceForm& Form, const std::string& Body, const char* Heading,
                       bool BlankAfterTime) {
  Form.FLines.clear();
  TAnswerReader reader(Body);
  Form.AddLine(GB(Heading));
  Form.AddLine(GB("比赛队伍") + reader.Name());
  if (reader.Left() > 0) {
    // Once anything follows the team name, the eight time bytes must come first, even when there
    // is no match. Members are therefore preceded by a time of 0 in that case.
    const double when = reader.DateTime();
    if (when != 0) {
      Form.AddLine(GB("预计比赛时间"));
      Form.AddLine(GB("  ") + DateTimeToDisplayText(when));
      // A single space, because an empty line has a height of 0 in AnswerLineHeight and would
      // leave no gap.
      if (BlankAfterTime) Form.AddLine(" ");
    } else {
      Form.AddLine(GB("已无赛程"));
    }
  }
  while (reader.Left() > 0) Form.AddLine(GB("队员: ") + reader.Name());
}

// The history lines: the editions held, the edition asked and at most
// Names numbered winners.
void HistoryLines(TRaceQueryForm& Form, uint16_t Held, uint16_t Asked, const std::string& Body,
                  size_t Names) {
  Form.FLines.clear();
  Form.AddLine(GB("比赛已举办 ") + std::to_string(Held) + GB(" 届"));
  Form.AddLine(GB(" 第 ") + std::to_string(Asked) + GB(" 届 比赛成绩"));
  TAnswerReader reader(Body);
  // Stops at the limit or at the end of the body, whichever comes first; names beyond the limit
  // are left unread.
  for (size_t n = 1; n <= Names && reader.Left() > 0; ++n)
    Form.AddLine(GB("   ") + std::to_string(n) + " " + reader.Name());
}

// The texts are converted once, when a window is built. ItemAt and Paint later take the byte
// length of the converted text as its width, at 8 pixels a byte.
std::vector<std::string> RaceItems(std::initializer_list<const char*> Texts) {
  std::vector<std::string> items;
  for (const char* text : Texts) items.push_back(GB(text));
  return items;
}

void RaceFocus(Twb_GrBasic* Window) {
  if (MenuHandler) MenuHandler->FocusControl(Window);
}

}  // namespace

// Adding 25 before the integer division rounds up to whole rows of 18 pixels: 26 bytes give 51 /
// 26 = 1 row, 27 give 52 / 26 = 2 rows or 36 pixels, and 0 bytes give 0.
int32_t AnswerLineHeight(const std::string& Line) { return 18 * ((int32_t(Line.size()) + 25) / 26); }

std::string TournamentSectName(int32_t SectId) {
  // Ids outside the table get an empty name instead of an index beyond the array.
  // Twb_FactionRaceForm::Open relies on this for player-founded sects.
  if (SectId < FirstTournamentSect || SectId > LastTournamentSect) return std::string();
  return GB(TournamentSectNames[SectId - FirstTournamentSect]);
}

// --- registration ------------------------------------------------------------------------

Twb_JoinRaceForm::Twb_JoinRaceForm() {
  SetBounds(300, 200, 196, 144);
  SetBorderWidth(8);
  LoadFrameStyle3();
  FPicture = MenuPictureNumber("add004");
  // Walks the addresses of the two label fields, so one loop body creates both labels and stores
  // each in its own field.
  for (Twb_FixedLabel** label : {&FAccountLabel, &FPasswordLabel}) {
    *label = new Twb_FixedLabel(this);
    (*label)->SetFontColor(RaceText);
    (*label)->SetBackColor(0);
  }
  FAccountLabel->SetBounds(84, FTextTop + 36, 128, 15);
  FPasswordLabel->SetBounds(84, FTextTop + 58, 128, 15);
  FOKButton = new Twb_DoCloseButton(this);
  FOKButton->FPicture = MenuPictureNumber("yes001");
  FOKButton->SetBounds(64, 100, 48, 20);
  FOKButton->FVisible = 1;
  FOKButton->FEnabled = 1;
  FOKButton->OnMouseDown = [this] { OkClick(); };
}

void Twb_JoinRaceForm::ShowAccount(const std::string& Account, const std::string& Password) {
  FAccountLabel->SetCaption(Account);
  FPasswordLabel->SetCaption(Password);
  // Without a menu handler there is no modal state to take, so the form is just made visible.
  if (!MenuHandler) return SetVisible(true);
  MenuHandler->SetModal(true, this);
  MenuHandler->ShowForm(this);
}

// Hides the form and gives back the modal state and focus taken by ShowAccount. The form itself is
// kept, so a later ShowAccount can use it again.
void Twb_JoinRaceForm::OkClick() {
  SetVisible(false);
  if (!MenuHandler) return;
  MenuHandler->SetModal(false, this);
  MenuHandler->FocusControl(nullptr);
}

void Twb_JoinRaceForm::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  DrawControlText(0, FLeft + FTextLeft - 20, FTop + FTextTop, 0, RaceText, 0, 8 * FTextWidth - 18, 18,
                  GB("报名成功！请记好帐号密码"), true);
  DrawControlText(0, FLeft + 20, FTop + FTextTop + 44, 0, RaceText, 0, 8 * FTextWidth, 18, GB("比赛帐号 "),
                  true);
  DrawControlText(0, FLeft + 20, FTop + FTextTop + 66, 0, RaceText, 0, 8 * FTextWidth, 18, GB("比赛密码 "),
                  true);
}

void Twb_JoinRaceForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  // Set before the children are handed the handler, so a child that marks itself as hovered
  // afterwards wins over the form.
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

// --- the query windows -------------------------------------------------------------------

TRaceQueryForm::TRaceQueryForm(int32_t MenuTop, int32_t LinesTop, std::vector<std::string> Items)
    : FItems(std::move(Items)), FMenuTop(MenuTop), FLinesTop(LinesTop) {
  // The query windows share this frame, and FMenuTop and FLinesTop are offsets from its top. The
  // sect windows pass 110 and 200 instead of 80 and 170, which leaves 30 pixels for their second
  // heading line.
  SetBounds(250, 80, 300, 400);
  FBackground = MenuPictureNumber("ash004");
  FCloseButton = new Twb_CloseButton(this);
  FCloseButton->FPicture = MenuPictureNumber("cls002");
  FCloseButton->SetBounds(264, 16, 16, 16);
  FCloseButton->FVisible = 1;
  FCloseButton->FEnabled = 1;
}

void TRaceQueryForm::AddLine(const std::string& Line) {
  // Lines beyond MaxLines are dropped without an error, so a long answer is still read to its end
  // while FLines stays bounded.
  if (FLines.size() < MaxLines) FLines.push_back(Line);
}

// Takes screen coordinates and returns the item's index, or -1. Both edges of a box count: with
// FMenuTop at 80, a second item of 8 bytes covers x 60 to 126 and y 100 to 116 within the window.
// The rows are 20 pixels apart, so y 117 to 119 belongs to no item.
int32_t TRaceQueryForm::ItemAt(int32_t X, int32_t Y) const {
  const int32_t x = X - FLeft, y = Y - FTop;
  for (size_t i = 0; i < FItems.size(); ++i) {
    const int32_t top = FMenuTop + 20 * int32_t(i);
    if (x >= 60 && x <= 62 + 8 * int32_t(FItems[i].size()) && y >= top && y <= top + 16)
      return int32_t(i);
  }
  return -1;
}

void TRaceQueryForm::DrawHeading() {
  DrawControlText(2, FLeft + FHeadingLeft, FTop + 40, 0, RaceHeading, 0, 192, 18, GB("请点选查询项目"), true);
}

void TRaceQueryForm::Paint() {
  DrawMenuPicture(FBackground, FLeft, FTop, true);
  DrawHeading();
  // The same ItemAt serves MouseDown, so the highlighted item is the one a click would run. Change
  // the layout in both the drawing below and ItemAt, or the two drift apart.
  const int32_t hovered = MenuHandler ? ItemAt(MenuHandler->FMouseX, MenuHandler->FMouseY) : -1;
  for (size_t i = 0; i < FItems.size(); ++i) {
    const bool over = int32_t(i) == hovered;
    DrawControlText(0, FLeft + 60, FTop + FMenuTop + 20 * int32_t(i), 0, over ? RaceLine : RaceText,
                    over ? RaceHoverBack : 0, 8 * int32_t(FItems[i].size()) + 2, 18, FItems[i], !over);
  }
  int32_t y = FTop + FLinesTop;
  for (const std::string& line : FLines) {
    DrawControlText(0, FLeft + 60, y, 0, RaceLine, 0, 256, 18, line, true);
    // Moves down by the rows the line takes, so a 27-byte line pushes the next one down by 36
    // pixels instead of 18.
    y += AnswerLineHeight(line);
  }
}

void TRaceQueryForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  // The test goes by the background's opaque pixels, not by the window's rectangle, so its
  // transparent parts do not make the window hovered.
  if (MenuPictureOpaqueAt(FBackground, Handler.FMouseX - FLeft, Handler.FMouseY - FTop))
    Handler.FHovered = this;
  PaintChildren(Handler);
}

void TRaceQueryForm::MouseDown(uint8_t, int32_t X, int32_t Y) {
  const int32_t item = ItemAt(X, Y);
  if (item >= 0) RunItem(item);
}

// The answer comes in a callback, so Send is moved into it and must hold its own copies of what it
// needs. A cancelled or empty answer sends nothing.
void TRaceQueryForm::AskName(std::function<void(const std::string& Name)> Send) {
  if (!TextInputForm) return;
  TextInputForm->ShowTextInput(
      GB("请输入玩家姓名"),
      [Send = std::move(Send)](bool OK, const std::string& Text) {
        if (OK && !Text.empty()) Send(Text);
      },
      TDialogOwner(*this));
}

void TRaceQueryForm::AskEdition(std::function<void(uint16_t Edition)> Send) {
  if (!TextInputForm) return;
  TextInputForm->ShowNumberInput(
      GB("请输入查询届数"), 0,
      [Send = std::move(Send)](bool OK, int32_t Value) {
        // The range is checked before the cast, which would otherwise wrap: 65536 would become
        // edition 0.
        if (OK && Value >= 1 && Value <= 65535) Send(uint16_t(Value));
      },
      TDialogOwner(*this));
}

Twb_WugonRaceForm::Twb_WugonRaceForm()
    : TRaceQueryForm(80, 170,
                     RaceItems({"本身赛程预定时间", "玩家下一场比赛对手及时间", "玩家比赛成绩", "晋级前八强名单"})) {}

void Twb_WugonRaceForm::Open(uint8_t Kind) {
  FKind = Kind;
  FLines.clear();
  RaceFocus(this);
}

void Twb_WugonRaceForm::RunItem(int32_t Item) {
  // The kind is the first payload byte, and char(1) to char(4) append raw bytes, not digits. The
  // callbacks hold a copy of it, so opening the window for another kind does not change a question
  // already asked. The query bytes do not follow the menu order: the third item sends 4 and the
  // fourth sends 3.
  const std::string kind(1, char(FKind));
  switch (Item) {
    case 0: return SendTournament(3, kind + char(1));
    case 1: return AskName([kind](const std::string& Name) { SendTournament(3, kind + char(2) + Name); });
    case 2: return AskName([kind](const std::string& Name) { SendTournament(3, kind + char(4) + Name); });
    case 3: return SendTournament(3, kind + char(3));
    default: return;
  }
}

void Twb_WugonRaceForm::ShowOwnSchedule(const std::string& Body) {
  OwnScheduleLines(*this, Body, NotZero, "已无赛程");
}

void Twb_WugonRaceForm::ShowPlayerSchedule(const std::string& Body) {
  PlayerScheduleLines(*this, Body, NotZero, "已无赛程");
}

void Twb_WugonRaceForm::ShowResults(const std::string& Body) { ResultLines(*this, Body, GB("选手 ")); }

void Twb_WugonRaceForm::ShowTopEight(const std::string& Body) { NameLines(*this, Body, "前八强名单", "  "); }

Twb_WugonHistoryForm::Twb_WugonHistoryForm() : TRaceQueryForm(80, 170, RaceItems({"查询历届成绩"})) {}

void Twb_WugonHistoryForm::Show(uint16_t Held, uint16_t Asked, const std::string& Body) {
  HistoryLines(*this, Held, Asked, Body, 255);
  RaceFocus(this);
}

void Twb_WugonHistoryForm::RunItem(int32_t Item) {
  if (Item != 0) return;
  AskEdition([](uint16_t Edition) {
    std::string payload = WordToLEBytes2(Edition);
    // Read when the edition is entered, not when the question is asked. The group byte is left out
    // if it is 0 or there is no own role: edition 7 with group 2 gives 07 00 02, without a group
    // 07 00.
    const uint8_t group = OwnRole ? OwnRole->FContestChoice : 0;
    if (group != 0) payload += char(group);
    SendTournament(4, payload);
  });
}

Twb_FactionRaceForm::Twb_FactionRaceForm()
    : TRaceQueryForm(110, 200, RaceItems({"本身赛程预定时间", "玩家下一场比赛对手及时间", "玩家比赛成绩"})) {}

void Twb_FactionRaceForm::Open(int32_t SectId) {
  // The map scripts open it for the sects 10-41; the sect service for a
  // player-founded sect (above 100, 101 standing for none), whose name the
  // table does not hold.
  const bool listed = SectId >= FirstTournamentSect && SectId <= LastTournamentSect;
  // Ids such as 50 or 100 leave the window as it was. The upper bound keeps the cast to 16 bits
  // below from turning a larger id into another sect.
  if (!listed && (SectId <= PlayerSects || SectId > 0xFFFF)) return;
  FSectId = uint16_t(SectId);
  // Empty for a player-founded sect, so the heading then shows only the fixed words after the
  // name.
  FSectName = TournamentSectName(SectId);
  FLines.clear();
  RaceFocus(this);
}

void Twb_FactionRaceForm::DrawHeading() {
  DrawControlText(2, FLeft + 40, FTop + 40, 0, RaceHeading, 0, 192, 18, FSectName + GB("门派竞技"), true);
  DrawControlText(2, FLeft + 40, FTop + 70, 0, RaceHeading, 0, 192, 18, GB("请点选查询项目"), true);
}

void Twb_FactionRaceForm::RunItem(int32_t Item) {
  const std::string sect = WordToLEBytes2(FSectId);
  switch (Item) {
    case 0:
      // Only the own schedule requires the player to belong to this sect; the two queries by name
      // work for any sect the window was opened for.
      if (!OwnRole || OwnRole->GetSectId() != FSectId) return Notice("门派不符合");
      return SendTournament(7, sect + char(1));
    case 1: return AskName([sect](const std::string& Name) { SendTournament(7, sect + char(2) + Name); });
    case 2: return AskName([sect](const std::string& Name) { SendTournament(7, sect + char(3) + Name); });
    default: return;
  }
}

void Twb_FactionRaceForm::ShowOwnSchedule(const std::string& Body) {
  OwnScheduleLines(*this, Body, AboveZero, "比赛正在进行或已无赛程");
}

void Twb_FactionRaceForm::ShowPlayerSchedule(const std::string& Body) {
  PlayerScheduleLines(*this, Body, AboveZero, "比赛正在进行或已无赛程");
}

void Twb_FactionRaceForm::ShowResults(const std::string& Body) {
  FLines.clear();
  TAnswerReader reader(Body);
  AddLine(GB("比赛成绩"));
  AddLine(GB("选手 ") + reader.Name());
  // Measured before the reads, as in ResultLines, but here two rounds are added into one line: 03
  // 01 02 00 shows 5 wins and 1 loss. Each sum is capped at 255. Any length other than two needs
  // four bytes, so three bytes end the answer before the result line is added.
  const bool twoBytes = reader.Left() == 2;
  int32_t wins = reader.Byte(), losses = reader.Byte();
  if (!twoBytes) {
    wins = std::min(255, wins + reader.Byte());
    losses = std::min(255, losses + reader.Byte());
  }
  AddLine(WinsAndLosses(wins, losses));
}

Twb_FactionHistoryForm::Twb_FactionHistoryForm() : TRaceQueryForm(110, 200, RaceItems({"查询历届成绩"})) {}

void Twb_FactionHistoryForm::Show(uint16_t SectId, uint16_t Held, const std::string& Body, uint16_t Asked) {
  // An id outside the table leaves the old lines, sect and focus untouched. Asked is the last
  // parameter here but comes before the body in HistoryLines.
  if (SectId < FirstTournamentSect || SectId > LastTournamentSect) return;
  FSectId = SectId;
  FSectName = TournamentSectName(SectId);
  HistoryLines(*this, Held, Asked, Body, SectId == SevenHeroSect ? 7 : 1);
  RaceFocus(this);
}

void Twb_FactionHistoryForm::DrawHeading() {
  DrawControlText(2, FLeft + 40, FTop + 40, 0, RaceHeading, 0, 192, 18, FSectName + GB("英雄榜"), true);
  DrawControlText(2, FLeft + 40, FTop + 70, 0, RaceHeading, 0, 192, 18, GB("请点选查询项目"), true);
}

void Twb_FactionHistoryForm::RunItem(int32_t Item) {
  if (Item != 0) return;
  // Copied so that the request names the sect shown when the question was asked, even if another
  // answer changes FSectId meanwhile.
  const uint16_t sect = FSectId;
  AskEdition([sect](uint16_t Edition) { SendTournament(8, WordToLEBytes2(sect) + WordToLEBytes2(Edition)); });
}

Tzov_NpcRaceForm::Tzov_NpcRaceForm()
    : TRaceQueryForm(80, 170, RaceItems({"查询自己团队的比赛成员", "查询其他团队的比赛成员"})) {
  FHeadingLeft = 50;
}

void Tzov_NpcRaceForm::Open() {
  FLines.clear();
  // The own man is stopped and the window made modal here, whereas the other query windows only
  // take the focus.
  if (wb_Mans && wb_Mans->MyRole) wb_Mans->MyRole->StopMove();
  if (MenuHandler) MenuHandler->SetModal(true, this);
  RaceFocus(this);
}

void Tzov_NpcRaceForm::RunItem(int32_t Item) {
  if (Item == 0) return SendTournament(13, std::string(1, char(5)));
  if (Item != 1 || !TextInputForm) return;
  // AskName does not fit here, because it passes on neither a cancelled nor an empty answer, and
  // the man has to be stopped for those too.
  TextInputForm->ShowTextInput(
      GB("请输入玩家姓名"),
      [](bool OK, const std::string& Text) {
        // The own man stands still for any answer.
        if (wb_Mans && wb_Mans->MyRole) wb_Mans->MyRole->StopMove();
        // The char joins the string as one raw byte, so the payload is 06 followed by the name
        // without a length byte.
        if (OK && !Text.empty()) SendTournament(13, char(6) + Text);
      },
      TDialogOwner(*this));
}

void Tzov_NpcRaceForm::ShowOwnSchedule(const std::string& Body) {
  TeamScheduleLines(*this, Body, "个人预定赛程", false);
}

void Tzov_NpcRaceForm::ShowOtherSchedule(const std::string& Body) {
  TeamScheduleLines(*this, Body, "其他玩家赛程", true);
}

void Tzov_NpcRaceForm::ShowResults(const std::string& Body) { ResultLines(*this, Body, GB("队伍名称")); }

void Tzov_NpcRaceForm::ShowTopEight(const std::string& Body) { NameLines(*this, Body, "前八强名单", "  "); }

void Tzov_NpcRaceForm::ShowTeamMembers(const std::string& Body) {
  NameLines(*this, Body, "团队的成员", "队员: ");
}

void Tzov_NpcRaceForm::ShowTeamList(const std::string& Body) { NameLines(*this, Body, "队伍名称", "队员: "); }
