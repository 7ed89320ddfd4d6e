// The card table's screen: layout, the drawing pass, banners and the
// picking of cards.
#include <algorithm>

#include "engine/wb_graph.h"
#include "games/tables/Gorp_game.h"
#include "games/tables/table_games.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "ui/b_sgame.h"
#include "ui/wb_menu_type.h"

namespace {

// Places and draws the card table and turns clicks on the own hand into selected cards.
// LayoutHands fixes the slot rectangles once, and both drawing and picking use them. Paint first
// calls Tick, then draws what FState asks for, then the buttons, animations and panels above it.
// Ticking and hit tests can close the table, so Paint stops as soon as Alive fails. Coordinates
// come in two kinds: offsets from the table's corner, and screen positions with FX and FY added.
constexpr int32_t CardW = 68, CardH = 90, StripW = 16, TopCardReach = 50;
constexpr int32_t DeckX = 233, DeckY = 198;

// The same list file is included here and below; just one of the four macros yields text each
// time. Values from the server index these arrays directly, so the order of entries in the file
// matters.
const char* const CardTypeNames[] = {
#define EMOTE_PHRASE(text)
#define PATTERN_TEXT(text)
#define CARD_TYPE_NAME(text) text,
#define CARD_SUIT_NAME(text)
#include "games/tables/table_game_texts.def"
#undef EMOTE_PHRASE
#undef PATTERN_TEXT
#undef CARD_TYPE_NAME
#undef CARD_SUIT_NAME
};

const char* const CardSuitNames[] = {
#define EMOTE_PHRASE(text)
#define PATTERN_TEXT(text)
#define CARD_TYPE_NAME(text)
#define CARD_SUIT_NAME(text) text,
#include "games/tables/table_game_texts.def"
#undef EMOTE_PHRASE
#undef PATTERN_TEXT
#undef CARD_TYPE_NAME
#undef CARD_SUIT_NAME
};

// Card slot J (1-13) of a seat, table coordinates.
TPoint CardSlotPlace(int32_t Seat, int32_t J) {
  // Hands run right from seat 1, up from seat 2, left from seat 3 and down from seat 4. Cards lie
  // 15 apart across and 12 apart down.
  const TPoint s = TFourSeatTable::SeatPos[size_t(Seat)];
  switch (Seat) {
    case 1: return {s.X + 60 + 15 * J, s.Y - 33};
    case 2: return {s.X - 14, s.Y - 56 - 12 * J};
    case 3: return {s.X - 71 - 15 * J, s.Y + 3};
    default: return {s.X, s.Y + 88 + 12 * J};
  }
}

// The row of a suit on the card pictures: clubs, diamonds, hearts, spades.
int32_t SuitRow(int32_t Suit) {
  static constexpr int32_t Rows[] = {180, 0, 90, 270};
  // The suit must be 1 to 4. DrawCard meets this by refusing numbers outside the deck first.
  return Rows[Suit - 1];
}

// A name from a list by a received value; another value as its number.
template <size_t N>
std::string NameOrNumber(const char* const (&Names)[N], uint8_t Value) {
  // The type and suit come unchecked from a message, so a value past the list, such as 200, is
  // printed as a number.
  return Value < N ? GB(Names[Value]) : std::to_string(Value);
}

}  // namespace

void TGorp_Poker::LayoutHands() {
  for (int32_t seat = 1; seat <= 4; ++seat) {
    TGorp_PokerMan& s = FSeats[size_t(seat)];
    const TPoint p = SeatPos[size_t(seat)];
    s.HeadRect = MakeRect(FX + p.X + 5, FY + p.Y + 26, FX + p.X + 65, FY + p.Y + 86);
    s.InfoRect = MakeRect(FX + p.X, FY + p.Y, FX + p.X + 40, FY + p.Y + 25);
    for (int32_t j = 1; j <= HandSize; ++j) {
      const TPoint q = CardSlotPlace(seat, j);
      // The whole slot is replaced, which also empties its card and selection, so this belongs
      // before a deal.
      s.Slots[size_t(j)] = {0, MakeRect(FX + q.X, FY + q.Y, FX + q.X + StripW, FY + q.Y + CardH), 0};
    }
  }
}

// Counts the cards a seat has after Dealt cards have gone round from FDealStart. With 6 dealt from
// seat 3, seats 3 and 4 (offsets 0 and 1) have 2 each, while seats 1 and 2 have 1.
int32_t TGorp_Poker::DealtTo(int32_t Seat, int32_t Dealt) const {
  const int32_t offset = ((Seat - FDealStart) % 4 + 4) % 4;
  return Dealt > offset ? std::min((Dealt - offset - 1) / 4 + 1, HandSize) : 0;
}

int32_t TGorp_Poker::PlayLeft(int32_t Seat, int32_t K) {
  const int32_t ax = Left + PlayAnchor[size_t(Seat)].X;
  // Half the width of the row is taken off to centre it on the anchor. Cards are 68 wide and 14
  // apart, so two span 82 and start 41 to the left, and five span 124 and start 62 to the left.
  // Other counts have no place and give -1.
  return K == 1 ? ax - 34 : K == 2 ? ax - 41 : K == 5 ? ax - 62 : -1;
}

void TGorp_Poker::DrawCard(uint8_t Card, int32_t X, int32_t Y, bool Large) {
  if (Card < 1 || Card > DeckSize) return;
  // The column comes from the rank and the row from the suit. The nine of diamonds, card 22, has
  // column 8 and row 0, so its small picture starts at x 544; the large sheet doubles each
  // measure.
  const int32_t r = (Card - 1) % 13, row = SuitRow(Suit(Card));
  if (Large)
    DrawGorpPicture(FBigCardPic.get(), X, Y, MakeRect(2 * CardW * r, 2 * row, 2 * CardW * (r + 1), 2 * row + 2 * CardH));
  else
    DrawGorpPicture(FCardPic.get(), X, Y, MakeRect(CardW * r, row, CardW * (r + 1), row + CardH));
}

void TGorp_Poker::DrawHands() {
  for (int32_t seat = 2; seat <= 4; ++seat) {
    const Twb_Mem8bit* back = seat == 2 ? FRightBackPic.get() : seat == 3 ? FUpBackPic.get() : FLeftBackPic.get();
    if (!back) continue;
    const TGorp_PokerMan& s = FSeats[size_t(seat)];
    for (int32_t j = 1; j <= std::min<int32_t>(s.CardCount, HandSize); ++j)
      DrawGorpPicture(back, s.Slots[size_t(j)].Rect.Left, s.Slots[size_t(j)].Rect.Top, back->Bounds());
  }
}

void TGorp_Poker::DrawDealing() {
  // The pile rises one pixel for every 13 cards, so a full deck shows four levels and sinks as it
  // is dealt.
  if (FUpBackPic)
    for (int32_t i = 0; i < FDeckCount; ++i) Put(FUpBackPic.get(), DeckX, DeckY - i / 13);
  const int32_t dealt = DeckSize - FDeckCount;
  for (int32_t seat = 1; seat <= 4; ++seat) {
    // Seat 1 gets card backs here too; its faces appear once play starts.
    const Twb_Mem8bit* back = seat == 2 ? FRightBackPic.get() : seat == 4 ? FLeftBackPic.get() : FUpBackPic.get();
    if (!back) continue;
    for (int32_t j = 1; j <= DealtTo(seat, dealt); ++j) {
      const TRect& r = FSeats[size_t(seat)].Slots[size_t(j)].Rect;
      DrawGorpPicture(back, r.Left, r.Top, back->Bounds());
    }
  }
}

void TGorp_Poker::DrawPlays() {
  for (int32_t seat = 1; seat <= 4; ++seat) {
    // The last play is left out while DrawBigPlay shows it large.
    if (FShowBigPlay && seat == FLastPlaySeat) continue;
    const TGorp_PokerMan& s = FSeats[size_t(seat)];
    const int32_t first = PlayLeft(seat, s.ShownCount);
    if (first < 0) continue;
    for (int32_t j = 0; j < s.ShownCount; ++j)
      DrawCard(s.Shown[size_t(j + 1)], first + 14 * j, FY + PlayAnchor[size_t(seat)].Y, false);
  }
}

void TGorp_Poker::DrawBigPlay() {
  if (FLastPlaySeat >= 1 && FLastPlaySeat <= 4) {
    const TGorp_PokerMan& s = FSeats[size_t(FLastPlaySeat)];
    const TPoint a = PlayAnchor[size_t(FLastPlaySeat)];
    const int32_t k = s.ShownCount;
    // This is the same centring at double size: a pair spans 136 + 28 = 164, so it starts 82 left
    // of the anchor. The value -10000 marks a count with no layout.
    const int32_t d = k == 1 ? a.X - 68 : k == 2 ? a.X - 82 : k == 5 ? a.X - 124 : -10000;
    if (d != -10000)
      for (int32_t i = 1; i <= k; ++i) DrawCard(s.Shown[size_t(i)], FX + d - 28 + 28 * i, FY + a.Y - 50, true);
  }
  // The flag drops after the drawing, so this frame still has the large cards and the small ones
  // appear in the next.
  if (TickClock - FStepTime > BigPlayMs) FShowBigPlay = 0;
}

void TGorp_Poker::PlayBanner(uint8_t Type, uint8_t Short) {
  TGorp_Ani* ani = Type == 5 ? (Short ? FFourAni.get() : FFourLongAni.get()) : (Short ? FFlushAni.get() : FFlushLongAni.get());
  if (Short) {
    ani->FLeftLimit = FX + 59;
    ani->Play(FX + 329, FY + 132, 100, 2000);
  } else {
    ani->FLeftLimit = FX - 31;
    ani->Play(FX + 269, FY + 120, 20, 2000);
  }
}

void TGorp_Poker::DrawTable(const Twb_MenuHandler& Handler) {
  DrawSeats();
  const TGorp_PokerMan& own = FSeats[1];
  const auto ownHand = [&] {
    for (int32_t j = 1; j <= std::min<int32_t>(own.CardCount, HandSize); ++j) {
      const TGorp_PokerSlot& slot = own.Slots[size_t(j)];
      // A selected card is only drawn 10 higher. Its rectangle stays put, so it is still clicked
      // where it lay.
      if (slot.Card != 0) DrawCard(slot.Card, slot.Rect.Left, slot.Rect.Top - (slot.Selected ? 10 : 0), false);
    }
  };
  switch (FState) {
    case 1:
      for (int32_t i = 1; i <= 4; ++i) Put(FUpBackPic.get(), DeckX, DeckY - i);
      break;
    case 2: DrawDealing(); break;
    case 3:
      DrawHands();
      DrawPlays();
      ownHand();
      // The large play comes last so that it lies over the hands and the small plays.
      if (FShowBigPlay) DrawBigPlay();
      break;
    case 4:
      DrawHands();
      ownHand();
      break;
    case 5:
      for (int32_t i = 1; i <= 3; ++i) Put(FUpBackPic.get(), DeckX, DeckY - i);
      // Put is given table offsets but DrawCard takes screen positions, hence the added FX and FY.
      // At 194 the cut card lies one pixel above the third back.
      if (FCutCard >= 1 && FCutCard <= DeckSize) DrawCard(uint8_t(FCutCard), FX + DeckX, FY + 194, false);
      break;
    default: break;
  }
  DrawTips(Handler);
  if (OwnRole && OwnRole->FGameMaster) {
    DrawGorpText(20, 180, 0, 0x841, 0xFFE0, 120, 20, NameOrNumber(CardTypeNames, FCurType), false, false);
    DrawGorpText(20, 200, 0, 0x841, 0xFFE0, 120, 20, std::to_string(FCurKey), false, false);
    DrawGorpText(20, 220, 0, 0x841, 0xFFE0, 120, 20, NameOrNumber(CardSuitNames, FCurSuit), false, false);
  }
}

void TGorp_Poker::Paint(Twb_MenuHandler& Handler) {
  Tick();
  // Tick can close the table, for example when the result panel's time is up, so nothing may be
  // drawn before this check.
  if (!Alive()) return;
  DrawTable(Handler);
  FWashAni->Animate();
  for (TB_SGameBtn* button : {FPlayBtn.get(), FPassBtn.get(), FRecBtn.get(), FLeaveBtn.get()}) {
    button->PaintAndHitTest(Handler);
    if (!Alive()) return;
  }
  for (size_t seat = 1; seat <= 4; ++seat) FArrowAnis[seat]->Animate();
  FCountdown->Paint();
  for (TGorp_Ani* ani : {FWinAni.get(), FFourAni.get(), FFourLongAni.get(), FFlushAni.get(), FFlushLongAni.get()})
    ani->Animate();
  if (GorpFeeling) GorpFeeling->Paint(Handler);
  if (GorpPScoreForm) GorpPScoreForm->PaintAndHitTest(Handler);
  if (!Alive()) return;
  if (GorpMsgForm) GorpMsgForm->PaintAndHitTest(Handler);
  if (!Alive()) return;
  HitTestSeats(Handler);
}

void TGorp_Poker::MouseDown(int32_t Button, uint8_t, int32_t X, int32_t Y) {
  if (Button != 0) return;
  PressWidgets({FPlayBtn.get(), FPassBtn.get(), FRecBtn.get(), FLeaveBtn.get()}, GorpPScoreForm.get(), X, Y);
  // Pressing a widget may have closed the table, so Alive is asked before FState is read. Cards
  // can be picked in state 3 even when it is another seat's turn.
  if (!Alive() || FState != 3) return;
  TGorp_PokerMan& own = FSeats[1];
  const int32_t count = std::min<int32_t>(own.CardCount, HandSize);
  // Strips are 16 wide but 15 apart, so neighbours share a pixel column. Going from the last card
  // back gives it to the card drawn on top.
  for (int32_t j = count; j >= 1; --j) {
    TRect r = own.Slots[size_t(j)].Rect;
    // No card covers the last one, so nearly its whole face counts: 16 + 50 = 66 of 68 pixels.
    if (j == count) r.Right += TopCardReach;
    if (!r.Contains(X, Y)) continue;
    own.Slots[size_t(j)].Selected ^= 1;
    return;
  }
}
