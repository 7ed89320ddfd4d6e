// The Yes/No panel of the four-seat tables and their two result panels.
#include <cstdio>

#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "games/tables/Gorp_game.h"
#include "games/tables/table_games.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "platform/record_bytes.h"
#include "ui/b_sgame.h"
#include "world/wb_player.h"

// Shows the Yes/No question and the result panels of the two tables, and sends the player's answer
// to the server. ShowResult fills the lines and starts a 15 second countdown; Tick runs it down,
// and its end calls the same handler as the Over button. PaintAndHitTest draws the panel first and
// then its buttons, whose clicks may hide the panel, so FVisible is asked again in between. The
// panels live in these globals and reach their table through ChessMJ or Poker, either of which may
// be null.
std::unique_ptr<TGorp_MsgForm> GorpMsgForm;
std::unique_ptr<TGorp_ScoreForm> GorpScoreForm;
std::unique_ptr<TGorp_PScoreForm> GorpPScoreForm;
std::unique_ptr<TGorp_Feeling> GorpFeeling;

namespace {

// The shared list holds four kinds of text, and only PATTERN_TEXT yields entries here. Their order
// in the list is the order of the bits in ShowResult's Mask.
const char* const PatternTexts[] = {
#define EMOTE_PHRASE(text)
#define PATTERN_TEXT(text) text,
#define CARD_TYPE_NAME(text)
#define CARD_SUIT_NAME(text)
#include "games/tables/table_game_texts.def"
#undef EMOTE_PHRASE
#undef PATTERN_TEXT
#undef CARD_TYPE_NAME
#undef CARD_SUIT_NAME
};

// A picture the archive does not hold gives null, so the drawing code has to cope without it.
std::unique_ptr<Twb_Mem8bit> PanelPicture(Twb_MrgFile& Archive, const std::string& Name) {
  return Archive.IndexOf(Name) < 0 ? nullptr : LoadKeyedPicture(&Archive, Name);
}

const Twb_Player* DirectoryPlayer(int32_t Id) {
  return PlayerManager ? PlayerManager->GetPlayer(PlayerManager->IndexOf(Id)) : nullptr;
}

// "%12s" of a signed amount.
std::string AmountColumn(char Sign, int32_t Amount) {
  // The longest text is 12 characters, the sign and the 11 of the lowest int32_t, so it fits.
  // Shorter ones are padded on the left: '+' and 1600 become seven spaces and +1600.
  char text[32];
  std::snprintf(text, sizeof text, "%12s", (std::string(1, Sign) + std::to_string(Amount)).c_str());
  return text;
}

// Ids and amounts come as 32 bits; one with the top bit set reads as negative and is refused by
// throwing.
int32_t NonNegative(RecordReader& R) {
  const int32_t value = R.I32();
  if (value < 0) throw ERangeError("field with the top bit set");
  return value;
}

}  // namespace

// --- TGorp_MsgForm -----------------------------------------------------------------------

TGorp_MsgForm::TGorp_MsgForm() = default;
TGorp_MsgForm::~TGorp_MsgForm() = default;

// The panel's size is its picture's.
void TGorp_MsgForm::SetBounds(int32_t Left, int32_t Top, int32_t /*Width*/, int32_t /*Height*/) {
  // The place is kept in 16 bits, so it has to lie within 0-65535.
  FLeft = uint16_t(Left);
  FTop = uint16_t(Top);
}

void TGorp_MsgForm::Paint() {
  if (FPicture) DrawGorpPicture(FPicture.get(), FLeft, FTop, FPicture->Bounds());
}

void TGorp_MsgForm::PaintAndHitTest(const Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  // Yes may end the game; No hides the panel.
  if (FYesBtn) FYesBtn->PaintAndHitTest(Handler);
  // The Yes click may just have hidden the panel, and No must then neither show nor take a press.
  if (FVisible && FNoBtn) FNoBtn->PaintAndHitTest(Handler);
}

void TGorp_MsgForm::AddLine(const std::string& Text, const std::string& Second, uint8_t Kind) {
  // Lines beyond MaxLines are dropped without a sign to the caller.
  if (FLines.size() >= MaxLines) return;
  TGorp_StrList line;
  line.Text = Text;
  const int32_t n = int32_t(FLines.size());
  if (Kind == 1 || Kind == 2) {
    // Kind 1 stores places with FLeft and FTop already added, so a later SetBounds does not move
    // such lines. The third line, n = 2, gets FTop + 83.
    line.X = Kind == 1 ? FLeft + 75 : 0;
    line.Y = Kind == 1 ? FTop + 31 + 26 * n : 30 + 25 * n;
    // 8 pixels a byte and 8 to spare: four letters give 40, and a two-byte character counts as 16.
    line.WrapWidth = 8 * int32_t(Text.size()) + 8;
    line.LineHeight = 22;
  }
  FLines.push_back(line);
  TGorp_StrList second;
  second.Text = Second;
  // Added even when Second is empty, so that one index serves both lists.
  FLines2.push_back(second);
}

void TGorp_MsgForm::ClearLines() {
  FLines.clear();
  FLines2.clear();
}

void TGorp_MsgForm::MouseDown(int32_t X, int32_t Y) {
  if (!FVisible) return;
  // Goes by the hover mark and not by X and Y, so a button that is not marked as hovered gets no
  // press.
  if (FYesBtn && FYesBtn->FVisible && FYesBtn->FHovered) FYesBtn->MouseDown(X, Y);
  else if (FNoBtn && FNoBtn->FVisible && FNoBtn->FHovered) FNoBtn->MouseDown(X, Y);
}

void TGorp_MsgForm::MakeButtons(Twb_MrgFile& Archive, const std::string& Yes, const std::string& No) {
  FYesBtn = std::make_unique<TB_SGameBtn>(&Archive, Yes);
  FNoBtn = std::make_unique<TB_SGameBtn>(&Archive, No);
  for (TB_SGameBtn* button : {FYesBtn.get(), FNoBtn.get()}) button->FKind = 2;
}

void CreateResultButtons(TGorp_MsgForm& Panel, std::unique_ptr<TGorp_Num>& Countdown, Twb_MrgFile& Archive,
                         std::function<void()> Again, std::function<void()> Over) {
  Panel.MakeButtons(Archive, "Btn_Again", "Btn_Over");
  // Taken from the panel's place at this moment, so its SetBounds has to come before this call.
  Panel.FYesBtn->SetBounds(Panel.FLeft + 100, Panel.FTop + 225, 70, 34);
  Panel.FNoBtn->SetBounds(Panel.FLeft + 200, Panel.FTop + 225, 70, 34);
  Panel.FYesBtn->OnClick = [Again](int32_t, int32_t) { Again(); };
  Panel.FNoBtn->OnClick = [Over](int32_t, int32_t) { Over(); };
  // A second call renews the buttons but keeps the countdown, with the place and the end handler
  // it was first given.
  if (Countdown) return;
  Countdown = std::make_unique<TGorp_Num>(0);
  Countdown->SetBounds(Panel.FLeft + 185, Panel.FTop + 135, 55, 55);
  // Letting the time run out counts as pressing Over.
  Countdown->FOnEnd = Over;
}

// --- TGorp_ScoreForm ---------------------------------------------------------------------

TGorp_ScoreForm::TGorp_ScoreForm(Twb_MrgFile& Archive) {
  FPicture = PanelPicture(Archive, "F_back2");
  FWinPic = PanelPicture(Archive, "Btn_fu");
  FLosePic = PanelPicture(Archive, "Btn_gun");
  FDrawPic = PanelPicture(Archive, "Str_draw");
}

TGorp_ScoreForm::~TGorp_ScoreForm() = default;

void TGorp_ScoreForm::CreateButtons(Twb_MrgFile& Archive) {
  // The handlers keep this panel's pointer, which holds because the panel owns the buttons and the
  // countdown that call them.
  CreateResultButtons(*this, FCountdown, Archive, [this] { AgainClick(); }, [this] { OverClick(); });
}

void TGorp_ScoreForm::ShowResult(uint8_t Kind, uint8_t Tai, uint8_t Mask) {
  Show();
  FKind = Kind;
  if (FCountdown) FCountdown->Start(15);
  // Blank lines for all patterns, so those the mask does not set draw as empty text, and nothing
  // of an earlier result remains.
  FPatterns.assign(Patterns, TGorp_StrList{});
  FTotal.clear();
  if (Kind == 3) return;
  int32_t n = 0;
  for (int32_t bit = 0; bit < Patterns; ++bit) {
    if (!(Mask >> bit & 1)) continue;
    TGorp_StrList& line = FPatterns[size_t(n)];
    line.Text = GB(PatternTexts[bit]);
    line.WrapWidth = 300;
    line.LineHeight = 26;
    line.X = n < 3 ? 10 : 160;
    // Three lines to a column: the fourth, n = 3, moves to 160 and back up to 89.
    line.Y = n < 3 ? 89 + 26 * n : 89 + 26 * n - 78;
    ++n;
  }
  // Widened before the product so that a large stake cannot overflow 32 bits. 3 tai at 200 with a
  // base of 1000 give 1600; without a table the amount is 0.
  const int64_t amount = ChessMJ ? int64_t(Tai) * ChessMJ->FTaiValue + ChessMJ->FBaseStake : 0;
  FTotal = GB("总计:") + std::to_string(Tai) + GB("台") + " " + std::to_string(amount) + GB("两");
}

void TGorp_ScoreForm::Paint() {
  TGorp_MsgForm::Paint();
  // Kinds 1 and 2 share this picture, and 2 adds another below it. The test inside the call keeps
  // a missing picture from being dereferenced for its bounds.
  if (FKind == 1 || FKind == 2) DrawGorpPicture(FWinPic.get(), FLeft + 10, FTop + 26, FWinPic ? FWinPic->Bounds() : TRect{});
  if (FKind == 2) DrawGorpPicture(FLosePic.get(), FLeft + 10, FTop + 52, FLosePic ? FLosePic->Bounds() : TRect{});
  if (FKind == 3) DrawGorpPicture(FDrawPic.get(), FLeft + 10, FTop + 52, FDrawPic ? FDrawPic->Bounds() : TRect{});
  if (FKind != 1 && FKind != 2) return;
  // These lines are drawn at their stored places, while the patterns below count from the panel's
  // corner and need FLeft and FTop added.
  for (const TGorp_StrList& line : FLines)
    DrawGorpText(line.X, line.Y - 5, 1, 0xFFFF, 0, 2 * line.WrapWidth, line.LineHeight, line.Text, true, true);
  for (const TGorp_StrList& line : FPatterns)
    DrawGorpText(FLeft + line.X, FTop + line.Y, 1, 0x07FF, 0, line.WrapWidth, line.LineHeight, line.Text, false, true);
  DrawGorpText(FLeft + 10, FTop + 193, 1, 0xF800, 0, 300, 36, FTotal, true, true);
}

void TGorp_ScoreForm::PaintAndHitTest(const Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  TGorp_MsgForm::PaintAndHitTest(Handler);
  if (FVisible && FCountdown) FCountdown->Paint();
}

void TGorp_ScoreForm::Tick() {
  if (FVisible && FCountdown) FCountdown->Tick();
}

void TGorp_ScoreForm::AgainClick() {
  if (ChessMJ) ChessMJ->Send(0xBA, {ChessMJ->TableByte(), 0x02});
  // Tick runs the countdown only while the panel is visible, so hiding it also keeps Over from
  // following this answer.
  FVisible = 0;
  // State 5 still draws the hands, the wall and the pile, so the table stays in view until the
  // next deal.
  if (ChessMJ) ChessMJ->FState = 5;
}

void TGorp_ScoreForm::OverClick() {
  FVisible = 0;
  // Stopped so that the countdown cannot end after the answer has already been given.
  if (FCountdown) FCountdown->FRunning = 0;
  if (!ChessMJ) return;
  // Has to go out before LeaveTable, which lets go of ChessMJ.
  ChessMJ->Send(0xBA, {ChessMJ->TableByte(), 0x01});
  // The scene lets go of the table at once and frees it, this panel with
  // it, after the current tick or pass.
  ChessMJ->LeaveTable();
}

// --- TGorp_PScoreForm --------------------------------------------------------------------

TGorp_PScoreForm::TGorp_PScoreForm(Twb_MrgFile& Archive) {
  FPicture = PanelPicture(Archive, "F_desk");
  FX2Pic = PanelPicture(Archive, "F_X2");
}

TGorp_PScoreForm::~TGorp_PScoreForm() = default;

void TGorp_PScoreForm::CreateButtons(Twb_MrgFile& Archive) {
  CreateResultButtons(*this, FCountdown, Archive, [this] { AgainClick(); }, [this] { OverClick(); });
}

void TGorp_PScoreForm::ShowResult(const std::string& Body) {
  Show();
  // Started before the body is read, so the panel also closes itself when a name is missing below.
  if (FCountdown) FCountdown->Start(15);
  FLines.assign(8, TGorp_StrList{});
  FLines2.assign(4, TGorp_StrList{});
  FDoubles = {};
  RecordReader r(Body);
  // The id is read before the amount: declarators in one declaration are evaluated from left to
  // right, and the bytes depend on it.
  const int32_t winner = NonNegative(r), won = NonNegative(r);
  const Twb_Player* player = DirectoryPlayer(winner);
  // Without the winner's name the panel stays up with blank lines.
  if (!player) return;
  FLines[0] = {player->GetName(), 0, 0, 0, 0, 0x07FF};
  FLines[1] = {GB("获胜"), 0, 0, 0, 0, 0xF800};
  FLines2[0].Text = AmountColumn('+', won);
  // Up to three losers of ten bytes each: id, pieces left, doubling and amount. A shorter body
  // simply ends the list.
  for (size_t i = 1; i <= 3 && r.Remaining() > 0; ++i) {
    const int32_t loser = NonNegative(r);
    const uint8_t left = r.U8(), doubling = r.U8();
    const int32_t lost = NonNegative(r);
    const Twb_Player* other = DirectoryPlayer(loser);
    if (!other) return;
    FLines[2 * i] = {other->GetName(), 0, 0, 0, 0, 0x07FF};
    FLines[2 * i + 1] = {GB("剩余") + std::to_string(left) + GB("张"), 0, 0, 0, 0, 0xF800};
    FLines2[i].Text = AmountColumn('-', lost);
    int32_t halvings = 0;
    // Counts how often the factor halves: 8 goes to 4, 2 and 1 and gives three marks, while 0 and
    // 1 give none.
    for (uint8_t v = doubling; v > 1; v /= 2) ++halvings;
    FDoubles[i] = halvings;
  }
}

void TGorp_PScoreForm::Paint() {
  TGorp_MsgForm::Paint();
  // Lines stand 27 apart, so a player takes 54, the step of the amounts below. These start at 37 =
  // 10 + 27, beside the player's second line.
  for (size_t i = 0; i < FLines.size() && i < 8; ++i)
    DrawGorpText(FLeft + 10, FTop + 10 + 27 * int32_t(i), 1, FLines[i].Colour, 0, 160, 48, FLines[i].Text, true, true);
  for (size_t i = 0; i < FLines2.size() && i < 4; ++i)
    DrawGorpText(FLeft + 210, FTop + 37 + 54 * int32_t(i), 1, 0xF800, 0, 160, 48, FLines2[i].Text, true, true);
  if (!FX2Pic) return;
  // Starts at 1 because entry 0 is the winner, who gets no marks. They run to the right in steps
  // of 26, the first at FLeft + 120, level with the loser's amount.
  for (int32_t i = 1; i <= 3; ++i)
    for (int32_t j = 1; j <= FDoubles[size_t(i)]; ++j)
      DrawGorpPicture(FX2Pic.get(), FLeft + 94 + 26 * j, FTop + 37 + 54 * i, FX2Pic->Bounds());
}

void TGorp_PScoreForm::PaintAndHitTest(const Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  TGorp_MsgForm::PaintAndHitTest(Handler);
  if (FVisible && FCountdown) FCountdown->Paint();
}

void TGorp_PScoreForm::Tick() {
  if (FVisible && FCountdown) FCountdown->Tick();
}

void TGorp_PScoreForm::AgainClick() {
  if (Poker) Poker->Send(0xBF, {Poker->TableByte(), 0x02});
  // Hiding the panel also stops its Tick, so the countdown cannot turn this answer into a leave.
  FVisible = 0;
}

void TGorp_PScoreForm::OverClick() {
  FVisible = 0;
  if (FCountdown) FCountdown->FRunning = 0;
  if (!Poker) return;
  // Sent while Poker is still held; LeaveTable comes last, and nothing of the panel is touched
  // after it.
  Poker->Send(0xBF, {Poker->TableByte(), 0x01});
  Poker->LeaveTable();
}
