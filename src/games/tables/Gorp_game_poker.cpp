// The card table: state, rules, messages 198-206 and the requests.
#include <algorithm>

#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "games/tables/Gorp_game.h"
#include "games/tables/table_games.h"
#include "chat/wb_noteform.h"
#include "platform/errors.h"
#include "platform/frame_changes.h"
#include "platform/gb_text.h"
#include "platform/record_bytes.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "text/ChineseCharactersConvert.h"
#include "ui/b_sgame.h"

namespace {

// Runs the client side of a four-seat card game: server messages move the state on, and the
// player's presses become requests. HandlePokerMessage passes each body to its handler, and FState
// goes from 1 (wash) through 5 (cut card), 2 (deal) and 3 (play) to 4 (result), with Tick making
// the step from 5 to 2. PlayCards judges and sends a play but leaves the hand alone; the cards go
// when HandlePlay gets message 205. FCurType, FCurKey and FCurSuit hold the combination that the
// next play is compared with. Reset has to come before a deal, because it refills the deck counter
// and re-arms the deal acknowledgement.
int32_t CardId(RecordReader& R) {
  const int32_t id = R.I32();
  if (id < 0) throw ERangeError("field with the top bit set");
  return id;
}

// A name missing from the archive gives null without reaching the loader; DrawHands and
// DrawDealing test for that null.
std::unique_ptr<Twb_Mem8bit> CardPicture(Twb_MrgFile& Archive, const std::string& Name) {
  return Archive.IndexOf(Name) < 0 ? nullptr : LoadKeyedPicture(&Archive, Name);
}

int32_t OwnId() { return OwnRole ? OwnRole->FId : 0; }

}  // namespace

TGorp_Poker::TGorp_Poker()
    : TFourSeatTable("F_Desk", 4, IsSimplifiedChinese(false) ? "A_wins" : "A_win") {
  Twb_MrgFile& a = *FArchive;
  const bool simplified = IsSimplifiedChinese(false);
  FCardPic = CardPicture(a, "F_poker");
  FBigCardPic = CardPicture(a, "F_Bpoker");
  FUpBackPic = CardPicture(a, "F_porkU");
  FRightBackPic = CardPicture(a, "F_porkR");
  FLeftBackPic = CardPicture(a, "F_porkL");
  const auto button = [&](const char* Simplified, const char* Other, int32_t X, void (TGorp_Poker::*Click)()) {
    auto b = std::make_unique<TB_SGameBtn>(&a, simplified ? Simplified : Other);
    b->SetBounds(FX + X, FY + 438, 55, 34);
    b->FKind = 2;
    // The handler is a member pointer bound to this table, so one lambda can build all four
    // buttons.
    b->OnClick = [this, Click](int32_t, int32_t) { (this->*Click)(); };
    return b;
  };
  FPlayBtn = button("Btn_porks", "Btn_pork", 164, &TGorp_Poker::PlayClick);
  FPassBtn = button("Btn_pass", "Btn_pass", 219, &TGorp_Poker::PassClick);
  FRecBtn = button("Btn_Recs", "Btn_Rec", 284, &TGorp_Poker::ClearSelection);
  FLeaveBtn = button("Btn_bleaves", "Btn_bleave", 344, &TGorp_Poker::LeaveClick);
  FWashAni = std::make_unique<TGorp_Ani>(a, "A_PWash", 12, 1);
  FWashAni->FEndMode = 2;
  FWashAni->OnEnd = [this] { WashDone(); };
  const auto banner = [&](const char* Simplified, const char* Other, int32_t Frames) {
    auto ani = std::make_unique<TGorp_Ani>(a, simplified ? Simplified : Other, Frames, 1);
    ani->FEndMode = 4;
    return ani;
  };
  FFourAni = banner("A_fours", "A_four", 8);
  FFourLongAni = banner("A_four2s", "A_four2", 53);
  FFlushAni = banner("A_sames", "A_same", 8);
  FFlushLongAni = banner("A_same2s", "A_same2", 53);
  FCountdown->FOnEnd = [this] { CountdownEnd(); };
  // These callbacks go through the global Poker and test it, so a press that arrives when no table
  // exists does nothing.
  MakeConfirmPanel([] { if (Poker) Poker->ConfirmLeave(); }, [] { if (Poker) Poker->CancelLeave(); });
  if (!GorpPScoreForm) {
    auto panel = std::make_unique<TGorp_PScoreForm>(a);
    panel->SetBounds(FX + 82, FY + 108, 370, 270);
    panel->CreateButtons(a);
    // The raw pointer is taken before the move, since the global then owns the panel. FMadeResult
    // is set only when this table made the panel itself.
    FMadeResult = panel.get();
    GorpPScoreForm = std::move(panel);
  }
  MakeFeeling([](uint8_t Emote) { if (Poker) Poker->SendEmote(Emote); });
  // LayoutHands gives the slots their rectangles and Reset keeps them, so the layout is needed
  // just once.
  LayoutHands();
  Reset();
}

TGorp_Poker::~TGorp_Poker() = default;

// Handlers can close the table while one of its methods is still running. Paint and MouseDown ask
// this after such calls before they go on.
bool TGorp_Poker::Alive() const { return Poker.get() == this; }

// --- rules ---------------------------------------------------------------------------

// Only the cards move: each slot keeps its place on the screen.
void TGorp_Poker::SortHand() {
  // Selected flags do not travel with the cards, so they must be cleared before sorting, as
  // HandleDeal does. The ace sorts first here as rank 1, although Order puts it near the top when
  // plays are compared.
  auto& slots = FSeats[1].Slots;
  std::array<uint8_t, HandSize> cards{};
  for (size_t j = 1; j <= size_t(HandSize); ++j) cards[j - 1] = slots[j].Card;
  std::stable_sort(cards.begin(), cards.end(), [](uint8_t A, uint8_t B) {
    // Empty slots last.
    if ((A == 0) != (B == 0)) return B == 0;
    // Two empty slots count as equal, which keeps the ordering consistent and keeps 0 away from
    // Rank and Suit.
    if (A == 0) return false;
    if (Rank(A) != Rank(B)) return Rank(A) < Rank(B);
    return Suit(A) < Suit(B);
  });
  for (size_t j = 1; j <= size_t(HandSize); ++j) slots[j].Card = cards[j - 1];
}

// Classifies the cards, picks the key card that stands for them, and compares it with the table.
// False means nothing was sent. Types are 1 single, 2 pair, 3 straight, 4 full house, 5 four of a
// kind and 6 straight flush.
bool TGorp_Poker::PlayCards(const std::vector<uint8_t>& Cards) {
  uint8_t type = 0;
  uint8_t key = 0;
  if (Cards.size() == 1) {
    type = 1;
    key = Cards[0];
  } else if (Cards.size() == 2) {
    if (Rank(Cards[0]) != Rank(Cards[1])) return false;
    type = 2;
    // The higher suit stands for the pair: the nines of clubs and spades key on the spade.
    key = Suit(Cards[0]) > Suit(Cards[1]) ? Cards[0] : Cards[1];
  } else if (Cards.size() == 5) {
    std::vector<uint8_t> sorted = Cards;
    std::stable_sort(sorted.begin(), sorted.end(), [](uint8_t A, uint8_t B) { return Rank(A) < Rank(B); });
    // After sorting, equal ranks lie together, so counting the ranks at both ends is enough to
    // tell the groups. Four sevens and a two sort to 2-7-7-7-7, giving low 1 and high 4, so the
    // key is a seven.
    const auto low = std::count_if(sorted.begin(), sorted.end(), [&](uint8_t C) { return Rank(C) == Rank(sorted[0]); });
    const auto high = std::count_if(sorted.begin(), sorted.end(), [&](uint8_t C) { return Rank(C) == Rank(sorted[4]); });
    if (low == 4) type = 5, key = sorted[0];
    else if (high == 4) type = 5, key = sorted[4];
    else if (low == 3 && high == 2) type = 4, key = sorted[0];
    else if (low == 2 && high == 3) type = 4, key = sorted[4];
    else {
      // The ace sorts first as rank 1, so 10-J-Q-K-A arrives as 1-10-11-12-13 and needs its own
      // test: positions 2 to 4 must be 11, 12 and 13. It keys on the ace.
      if (Rank(sorted[0]) == 1 && Rank(sorted[1]) == 10) {
        for (int32_t i = 2; i < 5; ++i)
          if (Rank(sorted[size_t(i)]) != 9 + i) return false;
        key = sorted[0];
      } else {
        for (size_t i = 1; i < 5; ++i)
          if (Rank(sorted[i]) != Rank(sorted[i - 1]) + 1) return false;
        // The two has the highest order, so 2-3-4-5-6 keys on its two (13). A-2-3-4-5 keys on the
        // five (3), not on its ace.
        key = Rank(sorted[0]) == 2 ? sorted[0] : sorted[4];
      }
      // Only a sequence gets this far; five cards of one suit without one have already been
      // refused.
      const bool flush = std::all_of(sorted.begin(), sorted.end(), [&](uint8_t C) { return Suit(C) == Suit(sorted[0]); });
      type = flush ? 6 : 3;
    }
  } else {
    return false;
  }
  const int32_t order = Order(Rank(key)), suit = Suit(key);
  // Four of a kind goes on any lower type and is stopped by a straight flush or a higher four.
  // Suits do not matter here, as the four cards hold them all.
  if (type == 5) {
    if (FCurType == 6 || (FCurType == 5 && FCurKey > order)) return false;
  } else if (type == 6) {
    // A straight flush is stopped only by a higher one, with the suit deciding between equal keys.
    if (FCurType == 6 && (FCurKey > order || (FCurKey == order && FCurSuit > suit))) return false;
  } else if (FCurType != 0) {
    // The remaining types must match the type on the table. A table type of 0 means a free lead
    // and skips the comparison.
    if (FCurType != type) return false;
    if (FCurKey != 0) {
      if (type == 4 && FCurKey > order) return false;
      if (type <= 3 && (FCurKey > order || (FCurKey == order && FCurSuit > suit))) return false;
    }
  }
  // The cards go out in the order given, not in the sorted order used for judging.
  std::string payload{char(TableByte()), '\x01', char(type)};
  for (const uint8_t card : Cards) payload += char(card);
  SendPayload(0xBE, payload);
  return true;
}

// FDealStart is left alone on purpose of the next deal: HandleResult stores the winner's seat
// there and HandleDeal counts on from it.
void TGorp_Poker::Reset() {
  FDeckCount = DeckSize;
  FState = 0;
  FDealAckPending = 1;
  FCurType = FCurKey = FCurSuit = 0;
  StopArrow();
  FTurnSeat = 0;
  FWinAni->FPlaying = false;
  FLastPlayer = 0;
  FMyTurn = 0;
  for (int32_t seat = 1; seat <= 4; ++seat) {
    TGorp_PokerMan& s = FSeats[size_t(seat)];
    for (TGorp_PokerSlot& slot : s.Slots) slot.Card = slot.Selected = 0;
    s.Shown = {};
    s.ShownCount = 0;
    s.CardCount = HandSize;
  }
}

// --- the player's actions -------------------------------------------------------------

void TGorp_Poker::PlayClick() {
  if (!FMyTurn) return;
  const TGorp_PokerMan& own = FSeats[1];
  bool holdsThree = false;
  std::vector<uint8_t> selected;
  for (int32_t j = 1; j <= std::min<int32_t>(own.CardCount, HandSize); ++j) {
    const TGorp_PokerSlot& slot = own.Slots[size_t(j)];
    // Card 3 is the three of clubs: suit 1 adds nothing, so the number equals the rank.
    if (slot.Card == 3) holdsThree = true;
    if (!slot.Selected) continue;
    selected.push_back(slot.Card);
    if (selected.size() > 5) {
      if (NoteForm) NoteForm->AddNotice(GB("错误牌组"), 0);
      return ClearSelection();
    }
  }
  if (selected.empty()) return;
  // While the three of clubs is in the hand, each play has to include it. This test comes before
  // the one for three or four cards, so its notice wins when both apply.
  if (holdsThree && std::find(selected.begin(), selected.end(), uint8_t(3)) == selected.end()) {
    if (NoteForm) NoteForm->AddNotice(GB("要先出梅花3"), 0);
    return ClearSelection();
  }
  if (selected.size() == 3 || selected.size() == 4) {
    if (NoteForm) NoteForm->AddNotice(GB("错误牌组"), 0);
    return ClearSelection();
  }
  // A refused combination stays selected, so the player can correct it.
  if (PlayCards(selected)) ClearSelection();
}

void TGorp_Poker::PassClick() { Send(0xBE, {TableByte(), 0x02}); }

void TGorp_Poker::ClearSelection() {
  for (TGorp_PokerSlot& slot : FSeats[1].Slots) slot.Selected = 0;
}

void TGorp_Poker::LeaveClick() {
  // Widening to 64 bits keeps 13 times a large stake from overflowing. A stake of 50 shows 650.
  ShowConfirm(GB("现在离开会损失") + std::to_string(13 * int64_t(FStake)) + GB("两"));
}

void TGorp_Poker::ConfirmLeave() {
  // The request goes out first, while the table is still in place; LeaveTable ends it.
  Send(0xBE, {TableByte(), 0x03});
  LeaveTable();
}

void TGorp_Poker::CancelLeave() { HideConfirm(); }

void TGorp_Poker::SendEmote(uint8_t Emote) {
  // Emote 9 is the sign HandlePlay shows for a pass. While seat 2 shows it, the player's own
  // emotes are held back.
  if (GorpFeeling && GorpFeeling->Showing(2, 9)) return;
  Send(0xC0, {TableByte(), Emote});
  if (GorpFeeling) GorpFeeling->ShowEmote(1, Emote);
}

// When time runs out, passes if another player made the last play; otherwise leads the lowest
// single card. With the two of clubs, five of spades, five of diamonds and ace of clubs, both
// fives have order 3 and the diamond wins on its lower suit. A held three of clubs is lowest of
// all, so the lead rule is met too.
void TGorp_Poker::CountdownEnd() {
  if (!FMyTurn) return;
  if (FLastPlayer != 0 && FLastPlayer != OwnId()) return PassClick();
  const TGorp_PokerMan& own = FSeats[1];
  uint8_t lowest = 0;
  for (int32_t j = 1; j <= std::min<int32_t>(own.CardCount, HandSize); ++j) {
    const uint8_t card = own.Slots[size_t(j)].Card;
    if (card < 1 || card > DeckSize) continue;
    if (lowest == 0 || Order(Rank(card)) < Order(Rank(lowest)) ||
        (Order(Rank(card)) == Order(Rank(lowest)) && Suit(card) < Suit(lowest)))
      lowest = card;
  }
  if (lowest != 0) Send(0xBE, {TableByte(), 0x01, 0x01, lowest});
}

void TGorp_Poker::WashDone() { Send(0xBD, {TableByte(), 0x01}); }

// Clearing the flag stops a second acknowledgement, because Tick keeps coming here in state 2
// after the deck is empty.
void TGorp_Poker::DealDone() {
  Send(0xBD, {TableByte(), 0x02});
  FDealAckPending = 0;
}

void TGorp_Poker::Tick() {
  switch (FState) {
    case 1: FWashAni->NextFrame(); break;
    case 2:
      // One card leaves the deck per tick. Paint ticks as well, so a scene tick plus a drawn frame
      // takes two.
      if (FDeckCount > 0) --FDeckCount;
      else if (FDealAckPending) DealDone();
      MarkFrameChanged();
      break;
    case 3: FCountdown->Tick(); break;
    case 4:
      if (GorpPScoreForm) GorpPScoreForm->Tick();
      break;
    case 5:
      if (TickClock - FStepTime > CutShowMs) FState = 2;
      break;
    default: break;
  }
}

// --- messages --------------------------------------------------------------------------

void TGorp_Poker::HandleSeats(const std::string& Body) {
  FDealStart = 1;
  RecordReader r(Body);
  while (r.Remaining() > 0) {
    std::array<int32_t, 4> ids{};
    for (int32_t& id : ids) id = CardId(r);
    const int32_t seconds = CardId(r);
    const uint8_t currency = r.U8();
    const int32_t stake = CardId(r);
    const uint8_t table = r.U8();
    // The record is read in full before this point, so refused ids leave the countdown, currency,
    // stake and table number unchanged.
    if (!SeatIds(ids)) return;
    FCountdownSecs = seconds;
    FCurrency = currency;
    FStake = stake;
    FTable = table;
  }
  LookUpSeats();
}

void TGorp_Poker::HandleState(const std::string& Body) {
  RecordReader r(Body);
  switch (r.U8()) {
    case 1:
      // Reset sets FState to 0, so state 1 has to be set after it.
      Reset();
      FState = 1;
      if (!FWashAni->FPlaying) FWashAni->Play(FX + 82, FY + 108, 150, 900);
      break;
    case 2: FState = 3; break;
    case 3:
      // Ending the mini game sends a request of its own, which therefore goes out ahead of the one
      // below.
      if (SceneCtrl) SceneCtrl->EndMiniGame();
      Send(0x16, {0x05, 0x00});
      break;
    default: break;
  }
}

// Stores the cut card and the own hand, then shows the cut. The cut moves the dealing seat by its
// rank: cut 7 from seat 1 gives 6 mod 4 = 2 steps, so seat 3 deals first.
void TGorp_Poker::HandleDeal(const std::string& Body) {
  RecordReader r(Body);
  const uint8_t cut = r.U8();
  FWashAni->FPlaying = false;
  FCutCard = cut;
  // A cut card outside the deck leaves the dealing seat as it was.
  if (cut >= 1 && cut <= DeckSize) FDealStart = (((cut - 1) % 13) % 4 + FDealStart - 1) % 4 + 1;
  TGorp_PokerMan& own = FSeats[1];
  for (size_t j = 1; j <= size_t(HandSize); ++j) {
    // Byte 0 is the cut card, so slot j takes byte j. A short body leaves the other slots at 0,
    // and bytes past the hand size are ignored.
    own.Slots[j].Card = j < Body.size() ? uint8_t(Body[j]) : 0;
    own.Slots[j].Selected = 0;
  }
  SortHand();
  own.CardCount = HandSize;
  FState = 5;
  FStepTime = TickClock;
}

void TGorp_Poker::HandleTurn(const std::string& Body) {
  RecordReader r(Body);
  while (r.Remaining() > 0) {
    const int32_t id = CardId(r);
    StopArrow();
    const int32_t seat = SeatOfId(id);
    // An id that sits at no seat gives 0, and then no seat has the turn.
    FTurnSeat = seat > 0 ? seat : 0;
    StartArrow(FTurnSeat);
    FMyTurn = seat == 1;
    if (seat != 1) continue;
    // The own play has come round unbeaten, so the player may lead any combination. Passes do not
    // change FLastPlayer, which is what makes this test work.
    if (FLastPlayer == OwnId()) FCurType = 0;
    StartCountdown();
  }
}

void TGorp_Poker::HandleResult(const std::string& Body) {
  RecordReader r(Body);
  const int32_t winner = CardId(r);
  const int32_t seat = SeatOfId(winner);
  if (seat > 0) {
    FDealStart = seat;
    // Entry 0 is a filler, as seats count from 1.
    static constexpr TPoint ResultOffset[] = {{0, 0}, {155, -10}, {-10, -155}, {-155, 10}, {10, 155}};
    const TPoint p = SeatPos[size_t(seat)], d = ResultOffset[seat];
    FWinAni->Play(FX + p.X + d.X, FY + p.Y + d.Y, 200, 2000);
  }
  FState = 4;
  FMyTurn = 0;
  StopCountdown();
  if (GorpPScoreForm) GorpPScoreForm->ShowResult(Body);
}

void TGorp_Poker::HandlePlay(const std::string& Body) {
  RecordReader r(Body);
  const int32_t id = CardId(r);
  const uint8_t type = r.U8(), banner = r.U8(), key = r.U8(), suit = r.U8();
  const std::string cards = r.Rest();
  // More cards than a play holds end the message before any change.
  if (cards.size() > 5) return;
  const int32_t seat = SeatOfId(id);
  if (seat < 0) return;
  FLastPlaySeat = seat;
  if (seat == 1) StopCountdown();
  TGorp_PokerMan& s = FSeats[size_t(seat)];
  // Type 7 is a pass. It clears the seat's shown cards and is acknowledged, but the combination on
  // the table and its player stay for the next comparison.
  if (type == 7) {
    s.Shown = {};
    s.ShownCount = 0;
    Send(0xBE, {TableByte(), 0x04});
    if (GorpFeeling) GorpFeeling->ShowEmote(seat, 9);
    return;
  }
  FLastPlayer = id;
  FCurType = type;
  if (type == 5 || type == 6) PlayBanner(type, banner);
  FCurKey = key;
  FCurSuit = suit;
  s.Shown = {};
  for (size_t i = 0; i < cards.size(); ++i) s.Shown[i + 1] = uint8_t(cards[i]);
  const uint8_t k = uint8_t(cards.size());
  s.ShownCount = k;
  if (seat == 1) {
    auto& slots = s.Slots;
    // Each played card is searched for and the rest close up over it. A card that is not in the
    // hand leaves j past the last slot, so neither the shift nor the clearing runs.
    for (const char c : cards) {
      size_t j = 1;
      while (j <= size_t(HandSize) && (slots[j].Card == 0 || slots[j].Card != uint8_t(c))) ++j;
      // The cards after it move up; the freed slot at the end holds 0.
      for (; j < size_t(HandSize); ++j) {
        slots[j].Card = slots[j + 1].Card;
        slots[j].Selected = slots[j + 1].Selected;
      }
      if (j == size_t(HandSize)) slots[j].Card = slots[j].Selected = 0;
    }
  }
  // The count stops at 0 instead of wrapping: 2 cards less a play of 5 gives 0.
  s.CardCount = s.CardCount > k ? uint8_t(s.CardCount - k) : 0;
  FShowBigPlay = 1;
  FStepTime = TickClock;
  // Code 5 reports that the player's own hand has just run out, so the count must already be
  // reduced here. Other plays are answered with 4.
  Send(0xBE, {TableByte(), uint8_t(seat == 1 && s.CardCount == 0 ? 0x05 : 0x04)});
}

void TGorp_Poker::HandlePlayerNotice(const std::string& Body) {
  RecordReader r(Body);
  r.U8();  // the selector
  const int32_t id = CardId(r);
  const uint8_t reason = r.U8();
  NoteFourSeatLeaver(Poker.get(), id, reason);
}

void HandlePokerMessage(uint8_t SubCode, const std::string& Body) {
  if (!Poker) return;
  TGorp_Poker& table = *Poker;
  switch (SubCode) {
    case 199: table.HandleSeats(Body); break;
    case 200: table.HandleState(Body); break;
    case 201: table.HandleScores(Body); break;
    case 202: table.HandleDeal(Body); break;
    case 203: table.HandleTurn(Body); break;
    case 204: table.HandleResult(Body); break;
    case 205: table.HandlePlay(Body); break;
    case 206: table.HandleEmote(Body); break;
    default: break;
  }
  // The reference is not used after the switch, because message 200 can end the table.
  MarkFrameChanged();
}
