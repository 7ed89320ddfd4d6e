#pragma once
// The four-seat tables of the scene's mini-game mode: chess-mahjong (kind 55)
// and the shedding card game (kind 56), with the owner-drawn objects they
// share: the picture button with a two-frame strip, the emote panel, the
// two-digit countdown (also used by the shark games), the Yes/No panel and
// the two result panels. The server deals, keeps turns and pays; a table
// shows its word, checks the player's choice before sending it and acts by
// itself when the turn's time runs out. Everything is drawn into the back
// buffer during the scene's drawing pass and hit-tested against the window
// manager's mouse point; nothing here is a toolkit window.
//
// Ending the game (a panel's Over, Yes of the confirmation, the result
// panel's countdown, the server closing the table) happens inside the
// table's own click, tick or message: the scene lets go of the table at once
// and frees it later, and every operation that may end it returns at once
// when the table's global no longer holds it.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/rect.h"
#include "ui/gorp_unit.h"

class TB_SGameBtn;
class TGorp_Ani;
class Twb_Mem8bit;
class Twb_MenuHandler;
class Twb_MrgFile;

using TColor565 = uint16_t;

// The archive of every picture of the four-seat tables and their widgets.
inline constexpr const char* GorpGameArchive = "pic\\GorpGame.mrg";

// Drawing into the back buffer, keyed on the picture's colour 0; nothing
// without the picture, the buffer or the renderer.
void DrawGorpPicture(const Twb_Mem8bit* Picture, int32_t X, int32_t Y, const TRect& Part);
void DrawGorpText(int32_t X, int32_t Y, uint8_t Style, TColor565 Font, TColor565 Back, int32_t Wrap,
                  int32_t LineHeight, const std::string& Text, bool Large, bool Transparent);
// A tip or hint: a text on a yellow ground from (X + 2, Y + 2), Width wide.
void DrawGorpTip(int32_t X, int32_t Y, int32_t Width, const std::string& Text);

// --- widgets ------------------------------------------------------------------------------

// A button drawn from a picture strip of two frames, with a tag handed to
// its callbacks.
class TGorp_GameBtn {
public:
  static constexpr uint32_t ClickDelayMs = 250;

  // Picture Name of Archive; with TwoFrames the second frame lies right of
  // First and has its size.
  TGorp_GameBtn(Twb_MrgFile& Archive, bool TwoFrames, const TRect& First, const std::string& Name);
  ~TGorp_GameBtn();

  uint32_t FPressTime = 0;
  uint8_t FFrame = 0;
  int16_t FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
  uint8_t FClickPending = 0;
  uint8_t FHovered = 0;
  std::unique_ptr<Twb_Mem8bit> FPicture;
  std::vector<TRect> FFrames;
  uint32_t FTag = 0;
  uint8_t FKind = 1;  // 0 click at once, 1 push button, 2 two-state look
  uint8_t FEnabled = 1, FVisible = 1;
  std::function<void(uint32_t Tag)> FOnClick;
  uint8_t FHoverNotify = 0;
  std::function<void(uint32_t Tag)> FOnHover;

  void SetBounds(int32_t Left, int32_t Top, int32_t Width, int32_t Height);
  void MouseDown();
  // The pending click (which may end the game), the frame and the hover
  // callback.
  void Draw();
  void PaintAndHitTest(const Twb_MenuHandler& Handler);
};

// A two-digit number that counts down and calls back at 0.
class TGorp_Num {
public:
  explicit TGorp_Num(uint8_t Mode);
  ~TGorp_Num();

  uint16_t FLeft = 0, FTop = 0;  // the ones digit
  uint8_t FMode = 0;  // 0 whole seconds passed, 1 one step per second
  std::unique_ptr<Twb_Mem8bit> FDigitPic;
  std::array<TRect, 10> FDigitRects{};
  uint32_t FLastTime = 0;
  int32_t FValue = 0;
  std::function<void()> FOnEnd;
  uint8_t FRunning = 0;  // owners stop the countdown by clearing it

  void SetBounds(int32_t Left, int32_t Top, int32_t Width, int32_t Height);
  void Draw();
  void Paint();
  void Start(int32_t Value);
  // The callback at 0 may free the owner and this countdown with it:
  // nothing is touched after it.
  void Tick();
};

// The emote panel of the four-seat tables: eight emote buttons and the
// emote animations above the seats.
class TGorp_Feeling {
public:
  static constexpr int32_t Emotes = 9;  // 1-8 the buttons, 9 the pass sign

  explicit TGorp_Feeling(uint8_t Mode);
  ~TGorp_Feeling();

  std::unique_ptr<Twb_Mem8bit> FPanelPic;
  uint8_t FMode = 0;
  std::array<std::unique_ptr<TGorp_GameBtn>, 8> FButtons;
  std::vector<std::unique_ptr<TGorp_Ani>> FAnis;  // Emotes a seat, seat-major
  std::vector<TPoint> FAnchors;
  std::vector<std::unique_ptr<Twb_Mem8bit>> FBubblePics;
  int32_t FLeft = 0, FTop = 0;
  uint16_t FDuration = 3000;
  uint8_t FSeatCount = 0;
  std::function<void(uint8_t Emote)> FOnSend;

  void SetPosition(int32_t Left, int32_t Top);
  void ButtonClick(uint32_t Tag);
  void DrawPanel();
  void Paint(const Twb_MenuHandler& Handler);
  void ShowEmote(int32_t Seat, int32_t Emote);
  void ShowHint(uint32_t Tag);
  // Where the hint of button Tag with a text Width wide is drawn.
  TPoint HintPlace(uint32_t Tag, int32_t Width) const;
  // Whether the emote Emote (1-9) of Seat (1-4) is playing.
  bool Showing(int32_t Seat, int32_t Emote) const;

private:
  TGorp_Ani* Ani(int32_t Seat, int32_t Emote) const;
};

// --- panels -------------------------------------------------------------------------------

// The Yes/No panel asking before a table is left, and the base of the two
// result panels.
class TGorp_MsgForm {
public:
  // Lines a panel keeps at most (the result panels fill eight).
  static constexpr size_t MaxLines = 16;

  TGorp_MsgForm();
  virtual ~TGorp_MsgForm();
  TGorp_MsgForm(const TGorp_MsgForm&) = delete;
  TGorp_MsgForm& operator=(const TGorp_MsgForm&) = delete;

  std::unique_ptr<Twb_Mem8bit> FPicture;
  uint16_t FLeft = 302, FTop = 228;
  uint8_t FVisible = 0;
  std::unique_ptr<TB_SGameBtn> FYesBtn, FNoBtn;
  std::vector<TGorp_StrList> FLines;   // at most MaxLines (AddLine)
  std::vector<TGorp_StrList> FLines2;  // one beside each of FLines

  void SetBounds(int32_t Left, int32_t Top, int32_t Width, int32_t Height);
  void Show() { FVisible = 1; }
  virtual void Paint();
  // A button's delayed click may end the game.
  virtual void PaintAndHitTest(const Twb_MenuHandler& Handler);
  void AddLine(const std::string& Text, const std::string& Second, uint8_t Kind);
  void ClearLines();
  // A press routed to the panel: its hovered button.
  void MouseDown(int32_t X, int32_t Y);
  // The Yes and No pair of a confirmation panel.
  void MakeButtons(Twb_MrgFile& Archive, const std::string& Yes, const std::string& No);
};

// The chess-mahjong result: winner, the player who dealt in, the scoring
// patterns and the total.
class TGorp_ScoreForm : public TGorp_MsgForm {
public:
  static constexpr int32_t Patterns = 7;

  explicit TGorp_ScoreForm(Twb_MrgFile& Archive);
  ~TGorp_ScoreForm() override;

  std::unique_ptr<Twb_Mem8bit> FWinPic, FLosePic, FDrawPic;
  uint8_t FKind = 0;  // 1 winner, 2 winner and dealer-in, 3 no winner
  std::unique_ptr<TGorp_Num> FCountdown;
  std::vector<TGorp_StrList> FPatterns;
  std::string FTotal;

  void CreateButtons(Twb_MrgFile& Archive);
  void Paint() override;
  void PaintAndHitTest(const Twb_MenuHandler& Handler) override;
  void ShowResult(uint8_t Kind, uint8_t Tai, uint8_t Mask);
  void Tick();
  void AgainClick();
  void OverClick();
};

// The card result: the winner and the losers with the cards left, the
// doublings and the amounts.
class TGorp_PScoreForm : public TGorp_MsgForm {
public:
  explicit TGorp_PScoreForm(Twb_MrgFile& Archive);
  ~TGorp_PScoreForm() override;

  std::unique_ptr<Twb_Mem8bit> FX2Pic;
  std::unique_ptr<TGorp_Num> FCountdown;
  std::array<int32_t, 4> FDoubles{};  // 1..3

  void CreateButtons(Twb_MrgFile& Archive);
  void Paint() override;
  void PaintAndHitTest(const Twb_MenuHandler& Handler) override;
  // The body of the result message: winner id, amount won, loser records.
  void ShowResult(const std::string& Body);
  void Tick();
  void AgainClick();
  void OverClick();
};

// Both result panels' buttons and countdown.
void CreateResultButtons(TGorp_MsgForm& Panel, std::unique_ptr<TGorp_Num>& Countdown, Twb_MrgFile& Archive,
                         std::function<void()> Again, std::function<void()> Over);

// --- the tables ---------------------------------------------------------------------------

// What the seat records of both tables hold.
struct TGorpSeat {
  int32_t Id = 0;
  std::string Score;
  int32_t HeadPic = 0;  // 1-18, 0 none
  std::string Name;
  TRect HeadRect, InfoRect;  // screen
  uint8_t HeadHover = 0, InfoHover = 0;
};

struct TGorp_ChessMjSlot {
  uint8_t Piece = 0;
  TRect Rect;  // screen
};

struct TGorp_ChessMjMan : TGorpSeat {
  std::array<TGorp_ChessMjSlot, 5> Slots{};  // 1..4
  uint8_t Drawn = 0;
  TRect DrawnRect;
};

struct TGorp_PokerSlot {
  uint8_t Card = 0;
  TRect Rect;  // screen
  uint8_t Selected = 0;
};

struct TGorp_PokerMan : TGorpSeat {
  std::array<TGorp_PokerSlot, 14> Slots{};  // 1..13
  std::array<uint8_t, 6> Shown{};            // 1..5
  uint8_t ShownCount = 0;
  uint8_t CardCount = 13;
};

// What both tables share: the seats' heads and tips, the stakes, the turn
// arrows, the countdown and the emote panel.
class TFourSeatTable {
public:
  static constexpr int32_t Left = 265, Top = 0;
  static constexpr uint32_t TipRestMs = 400;
  // Seat positions (table coordinates), seats 1-4.
  static constexpr std::array<TPoint, 5> SeatPos{{{0, 0}, {83, 383}, {453, 320}, {381, 11}, {9, 39}}};

  TFourSeatTable(const char* TablePicture, uint8_t WinFrames, const char* WinPicture);
  virtual ~TFourSeatTable();
  TFourSeatTable(const TFourSeatTable&) = delete;
  TFourSeatTable& operator=(const TFourSeatTable&) = delete;

  static constexpr int32_t FX = Left, FY = Top;
  uint8_t FState = 0;
  int32_t FTable = 0;
  uint8_t FMyTurn = 0;
  int32_t FTurnSeat = 0;
  uint32_t FStepTime = 0;
  int32_t FCountdownSecs = 0;
  uint8_t FCurrency = 0;
  std::unique_ptr<Twb_MrgFile> FArchive;  // kept open for the widgets
  std::unique_ptr<Twb_Mem8bit> FBackPic, FTablePic, FHeadFramePic;
  std::array<std::unique_ptr<Twb_Mem8bit>, 19> FHeadPics;  // 1..18
  std::unique_ptr<TGorp_Ani> FWashAni, FWinAni;
  std::array<std::unique_ptr<TGorp_Ani>, 5> FArrowAnis;  // 1..4
  std::unique_ptr<TGorp_Num> FCountdown;
  // The panels this table made (it frees them only while the globals still
  // hold them).
  TGorp_MsgForm* FMadeConfirm = nullptr;
  TGorp_MsgForm* FMadeResult = nullptr;
  TGorp_Feeling* FMadeFeeling = nullptr;

  virtual TGorpSeat& SeatAt(int32_t Seat) = 0;
  const TGorpSeat& SeatAt(int32_t Seat) const { return const_cast<TFourSeatTable*>(this)->SeatAt(Seat); }
  // True while the table's global holds this table.
  virtual bool Alive() const = 0;
  // Seat 1..4 of an id; -1 none.
  int32_t SeatOfId(int32_t Id) const;
  uint8_t TableByte() const { return uint8_t(FTable); }
  void Send(uint8_t SubCode, std::initializer_list<uint8_t> Payload) const;
  void SendPayload(uint8_t SubCode, const std::string& Payload) const;
  // The seat ids of a seats message from the server's order, the own id
  // first (the last match counts); false when the own id is absent.
  bool SeatIds(const std::array<int32_t, 4>& Ids);
  // Head pictures and names from the player directory, stopping at the
  // first id it does not hold.
  void LookUpSeats();
  // Scores (8-byte records), emotes (5-byte records).
  void HandleScores(const std::string& Body);
  void HandleEmote(const std::string& Body);
  void StopArrow();
  void StartArrow(int32_t Seat);
  void StartCountdown();
  void StopCountdown();
  // The leave request after a confirmation or the end of the game, and the
  // scene's end of the game.
  void LeaveTable() const;
  // Background, table top, head frames and head pictures.
  void DrawSeats();
  void DrawNameTip(int32_t Seat);
  void DrawChipTip(int32_t Seat);
  // The tips of the seats the mouse rested on in the previous pass.
  void DrawTips(const Twb_MenuHandler& Handler);
  void HitTestSeats(const Twb_MenuHandler& Handler);
  // A picture part at table coordinates; nothing for a missing picture.
  void Put(const Twb_Mem8bit* Picture, int32_t X, int32_t Y, const TRect& Part) const;
  void Put(const Twb_Mem8bit* Picture, int32_t X, int32_t Y) const;
  // The confirmation panel when missing, with its Yes and No bound to the
  // table's global.
  void MakeConfirmPanel(std::function<void()> Yes, std::function<void()> No);
  // A new emote panel, sending through Send.
  void MakeFeeling(std::function<void(uint8_t Emote)> Send);
  void ShowConfirm(const std::string& Notice);
  void HideConfirm();
  // Routes a press to a hovered button or panel; true when one took it.
  bool PressWidgets(const std::vector<TB_SGameBtn*>& Buttons, TGorp_MsgForm* Result, int32_t X, int32_t Y);
  // The tip text's left edge for a text Width wide at Left.
  static int32_t TipLeft(int32_t Left, int32_t Width);
};

// The player notice of a table kind (selector 5 chess-mahjong, 6 cards):
// the seat's name while the table has the player, else the directory's.
void NoteFourSeatLeaver(const TFourSeatTable* Table, int32_t Id, uint8_t Reason);

class TGorp_ChessMJ : public TFourSeatTable {
public:
  static constexpr int32_t WallFull = 32, WallDealt = 16, PileSize = 16;
  static constexpr uint32_t DealStepMs = 150, BigDiscardMs = 1000;
  // The four three-piece families, bit k = kind k.
  static constexpr std::array<uint16_t, 4> Families{0x000E, 0x0700, 0x0070, 0x3800};

  TGorp_ChessMJ();
  ~TGorp_ChessMJ() override;

  int32_t FBanker = 0;
  uint8_t FFromWall = 0, FClaimSent = 0, FChosenSlot = 0;
  uint8_t FShowDiscard = 0, FDiscarder = 0;
  std::array<int32_t, 17> FDiscards{};  // 1..16
  uint8_t FDiscardCount = 0;
  int32_t FLastDiscard = 0;
  uint8_t FWallCount = WallDealt;
  std::array<TGorp_ChessMjMan, 5> FSeats;  // 1..4
  uint8_t FLifted = 0, FLiftedSlot = 0;
  int32_t FBaseStake = 0, FTaiValue = 0;
  std::unique_ptr<TGorp_Ani> FLoseAni;
  std::unique_ptr<Twb_Mem8bit> FBankerPic, FPiecePic, FBigPiecePic, FBackPiecePic, FRightBackPic,
      FUpBackPic, FLeftBackPic;
  std::unique_ptr<TB_SGameBtn> FEatBtn, FGetBtn, FLeaveBtn;

  TGorpSeat& SeatAt(int32_t Seat) override { return FSeats[size_t(Seat)]; }
  bool Alive() const override;

  void Tick();
  void Paint(Twb_MenuHandler& Handler);
  void MouseDown(int32_t Button, uint8_t Shift, int32_t X, int32_t Y);
  void MouseMove(uint8_t Shift, int32_t X, int32_t Y);

  void HandleSeats(const std::string& Body);
  void HandleWash();
  void HandleBanker(const std::string& Body);
  void HandleDeal(const std::string& Body);
  void HandleTurn(const std::string& Body);
  void HandleResult(const std::string& Body);
  void HandleEvents(const std::string& Body);
  void HandlePiece(const std::string& Body);
  void HandleDiscard(const std::string& Body);
  void HandleReveal(const std::string& Body);
  static void HandlePlayerNotice(const std::string& Body);

  void EatClick();
  void GetClick();
  void LeaveClick();
  void Discard(uint8_t Slot);
  void ConfirmLeave();
  void CancelLeave();
  void SendEmote(uint8_t Emote);
  void CountdownEnd();
  void WashDone();

  void SortHand(int32_t Seat);
  bool IsWinningPiece(uint8_t Piece) const;
  static int32_t CountPieceKinds(uint16_t Set);
  void Reset();
  void LayoutHands();

  void DrawTable(const Twb_MenuHandler& Handler);
  void DrawWall();
  void DrawDiscards();
  void DrawHands();
  void DrawDealing();
  void DrawBigDiscard();
  // Screen positions of the wall's piece I (1-32) and the pile's entry I.
  static TPoint WallPlace(int32_t I);
  static TPoint PilePlace(int32_t I);
  // Pieces seat Seat shows face down while FWallCount pieces lie in the wall.
  int32_t DealtTo(int32_t Seat) const;

private:
  void DrawPiece(uint8_t Piece, int32_t X, int32_t Y);
  const Twb_Mem8bit* BackOf(int32_t Seat) const;
  TRect& LiftRect(uint8_t Slot);
};

class TGorp_Poker : public TFourSeatTable {
public:
  static constexpr int32_t DeckSize = 52, HandSize = 13;
  static constexpr uint32_t CutShowMs = 3000, BigPlayMs = 1000;
  // Play anchors of the seats (table coordinates).
  static constexpr std::array<TPoint, 5> PlayAnchor{{{0, 0}, {267, 254}, {391, 196}, {267, 108}, {144, 196}}};

  TGorp_Poker();
  ~TGorp_Poker() override;

  int32_t FDealStart = 1;
  uint8_t FShowBigPlay = 0;
  int32_t FLastPlayer = 0;
  int32_t FDeckCount = DeckSize;
  std::array<TGorp_PokerMan, 5> FSeats;  // 1..4
  int32_t FStake = 0;
  uint8_t FDealAckPending = 1;
  uint8_t FCurType = 0, FCurKey = 0, FCurSuit = 0;
  int32_t FCutCard = 0;
  int32_t FLastPlaySeat = 0;
  std::unique_ptr<TGorp_Ani> FFourAni, FFourLongAni, FFlushAni, FFlushLongAni;
  std::unique_ptr<Twb_Mem8bit> FCardPic, FBigCardPic, FUpBackPic, FRightBackPic, FLeftBackPic;
  std::unique_ptr<TB_SGameBtn> FPlayBtn, FPassBtn, FRecBtn, FLeaveBtn;

  TGorpSeat& SeatAt(int32_t Seat) override { return FSeats[size_t(Seat)]; }
  bool Alive() const override;

  void Tick();
  void Paint(Twb_MenuHandler& Handler);
  void MouseDown(int32_t Button, uint8_t Shift, int32_t X, int32_t Y);

  void HandleSeats(const std::string& Body);
  void HandleState(const std::string& Body);
  void HandleDeal(const std::string& Body);
  void HandleTurn(const std::string& Body);
  void HandleResult(const std::string& Body);
  void HandlePlay(const std::string& Body);
  static void HandlePlayerNotice(const std::string& Body);

  void PlayClick();
  void PassClick();
  void ClearSelection();
  void LeaveClick();
  void ConfirmLeave();
  void CancelLeave();
  void SendEmote(uint8_t Emote);
  void CountdownEnd();
  void WashDone();
  void DealDone();

  void SortHand();
  // Validates the cards (hand order) against the table and sends the play;
  // false when refused.
  bool PlayCards(const std::vector<uint8_t>& Cards);
  void Reset();
  void LayoutHands();

  void DrawTable(const Twb_MenuHandler& Handler);
  void DrawHands();
  void DrawDealing();
  void DrawPlays();
  void DrawBigPlay();
  // Backs seat Seat shows after D cards were dealt from FDealStart.
  int32_t DealtTo(int32_t Seat, int32_t Dealt) const;
  // The left edge of the small play of K cards at seat Seat; -1 not drawn.
  static int32_t PlayLeft(int32_t Seat, int32_t K);

  static int32_t Rank(uint8_t Card) { return (Card - 1) % 13 + 1; }
  static int32_t Suit(uint8_t Card) { return (Card - 1) / 13 + 1; }
  static int32_t Order(int32_t Rank) { return (Rank + 10) % 13 + 1; }

private:
  void DrawCard(uint8_t Card, int32_t X, int32_t Y, bool Large);
  void PlayBanner(uint8_t Type, uint8_t Short);
};

// Sub-codes 186-197 and 199-206 of message 184 (the body after the sub-code);
// dropped without the table.
void HandleChessMjMessage(uint8_t SubCode, const std::string& Body);
void HandlePokerMessage(uint8_t SubCode, const std::string& Body);

// The panels and the emote panel while a four-seat table runs.
extern std::unique_ptr<TGorp_MsgForm> GorpMsgForm;
extern std::unique_ptr<TGorp_ScoreForm> GorpScoreForm;
extern std::unique_ptr<TGorp_PScoreForm> GorpPScoreForm;
extern std::unique_ptr<TGorp_Feeling> GorpFeeling;
