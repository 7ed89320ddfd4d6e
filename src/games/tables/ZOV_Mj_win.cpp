// The mahjong table's winning-hand test and scoring in tai: the hand is
// split into sets (triplets before runs before the pair, the first split
// that works is kept), then its patterns are counted in a fixed order. The
// server decides the real outcome; the table only offers the win button for
// a hand that scores.
#include <algorithm>
#include <array>
#include <vector>

#include "chat/wb_noteform.h"
#include "chat/wb_noteform_type.h"
#include "games/tables/ZOV_Mj.h"
#include "platform/gb_text.h"

namespace {

struct TMjPattern {
  const char* Text;
  int32_t Tai;
};

// A pattern's code is its position in mahjong_patterns.def. The AddPattern calls below use these
// positions as plain numbers, so moving a line in the list changes what they score.
constexpr TMjPattern MjPatterns[] = {
#define MJ_PATTERN(Text, Tai) {Text, Tai},
#include "games/tables/mahjong_patterns.def"
#undef MJ_PATTERN
};
constexpr int32_t MjPatternCount = int32_t(sizeof MjPatterns / sizeof MjPatterns[0]);
// Catches a line added to or dropped from the list, but not two lines that change places.
static_assert(MjPatternCount == 39);

// The 13-tile references must stay in ascending order, because MatchesWithExtra compares them by
// position with a sorted hand.
constexpr std::array<uint8_t, 13> ThirteenOrphans = {1, 9, 11, 19, 21, 29, 31, 32, 33, 34, 35, 36, 37};
constexpr std::array<uint8_t, 13> NineGates = {1, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 9};
constexpr std::array<uint8_t, 11> GreenTiles = {12, 13, 14, 16, 18, 22, 23, 24, 26, 28, 36};
// Terminal tiles (pairs, pongs, kongs) and the lowest tiles of chows that
// hold a terminal.
constexpr std::array<uint8_t, 6> T1 = {1, 9, 11, 19, 21, 29};
constexpr std::array<uint8_t, 6> T2 = {1, 7, 11, 17, 21, 27};

template <size_t N>
bool In(const std::array<uint8_t, N>& List, int32_t Tile) {
  return std::find(List.begin(), List.end(), Tile) != List.end();
}

// Kind 1 is a pair, 2 three alike, 3 a run named by its lowest tile. Kinds 4 and 5 count as three
// alike too, and 0 is an unfilled slot.
bool IsTriplet(uint8_t Kind) { return Kind == 2 || Kind == 4 || Kind == 5; }

// 14 sorted tiles against a 13-tile reference with one extra tile: a tile
// equal to the reference at its own position, or, once, at the position
// before (the extra tile); after the extra tile every tile is compared with
// the position before.
bool MatchesWithExtra(const std::vector<uint8_t>& Tiles, const std::array<uint8_t, 13>& Ref) {
  if (Tiles.size() != 14) return false;
  bool extra = false;
  // Positions 0 and 13 are left to the caller, which checks the first and last tile. In 1 9 9 11
  // ... against the orphans, position 2 holds 9 instead of 11 but equals the reference one back,
  // so from there on the comparison is shifted by one.
  for (size_t p = 1; p <= 12; ++p) {
    if (!extra && Tiles[p] == Ref[p]) continue;
    if (Tiles[p] != Ref[p - 1]) return false;
    extra = true;
  }
  return true;
}

// Needs sorted tiles; four alike pass as two pairs.
bool SevenPairs(const std::vector<uint8_t>& Tiles) {
  if (Tiles.size() != 14) return false;
  for (size_t i = 0; i < 7; ++i)
    if (Tiles[2 * i] != Tiles[2 * i + 1]) return false;
  return true;
}

bool IsFlowerCode(int32_t Code) { return Code > 40 && Code < 50; }

}  // namespace

std::string MjPatternText(int32_t Code) {
  return Code >= 0 && Code < MjPatternCount ? GB(MjPatterns[Code].Text) : std::string();
}

int32_t MjPatternTai(int32_t Code) { return Code >= 0 && Code < MjPatternCount ? MjPatterns[Code].Tai : 0; }

// Gives the lowest tile a triplet, a run or the pair and recurses on the rest. Sets is written
// only once the rest has split, so a failed call leaves it untouched.
bool SplitHand(const uint8_t* Sorted, int32_t Len, int32_t Slot, TMjSets& Sets) {
  // Must come before the slot check: when the pair was taken early, the last set fills slot 4 and
  // the final call arrives with Slot 5 and no tiles.
  if (Len == 0) return true;
  if (Slot < 0 || Slot >= int32_t(Sets.size())) return false;
  const uint8_t t = Sorted[0];
  if (Len == 2) {
    if (Sorted[1] != t) return false;
    Sets[size_t(Slot)] = {1, t};
    return true;
  }
  // One tile over a multiple of three cannot split. This also turns away a single tile, so the
  // reads of Sorted[1] and Sorted[2] below stay inside the hand.
  if (Len % 3 == 1 || Len > 14) return false;
  if (Sorted[1] == t && Sorted[2] == t && SplitHand(Sorted + 3, Len - 3, Slot + 1, Sets)) {
    Sets[size_t(Slot)] = {2, t};
    return true;
  }
  if (t < 30) {
    int32_t i = -1, j = -1;
    // Finds the first t + 1 and the first t + 2 behind it, passing over duplicates. In 1 1 2 2 3 3
    // it takes positions 2 and 4 and leaves 1 2 3. A run cannot cross suits: 8 9 11 fails because
    // 10 is wanted.
    for (int32_t a = 1; a <= Len - 2 && j < 0 && Sorted[a] <= t + 1; ++a) {
      if (Sorted[a] != t + 1) continue;
      for (int32_t b = a + 1; b <= Len - 1 && Sorted[b] <= t + 2; ++b)
        if (Sorted[b] == t + 2) {
          i = a;
          j = b;
          break;
        }
    }
    if (j > 0) {
      uint8_t rest[14];
      int32_t n = 0;
      for (int32_t k = 1; k < Len; ++k)
        if (k != i && k != j) rest[n++] = Sorted[k];
      if (SplitHand(rest, n, Slot + 1, Sets)) {
        Sets[size_t(Slot)] = {3, t};
        return true;
      }
    }
  }
  // Taking the pair leaves a multiple of three, so this test cannot pass again deeper down and the
  // hand gets no second pair.
  if (Len % 3 == 2 && Sorted[1] == t && SplitHand(Sorted + 2, Len - 2, Slot + 1, Sets)) {
    Sets[size_t(Slot)] = {1, t};
    return true;
  }
  return false;
}

void TZOV_Mj::AddPattern(int32_t Code, int32_t& Tai) {
  Tai += MjPatternTai(Code);
  // Tai goes on adding up after the list is full; only the code is dropped.
  if (FPatterns.size() < MostPatterns) FPatterns.push_back(MjTile(Code));
}

int32_t TZOV_Mj::WinTile() const {
  if (FDrawnTile != 0) return FDrawnTile;
  return FOnDiscard == 1 ? FOfferedTile : 0;
}

bool TZOV_Mj::ScoreHand(const std::vector<uint8_t>& Hand, int32_t Len, const uint8_t* Kinds, const uint8_t* Tiles,
                        int32_t& Tai, uint8_t Flags) {
  Len = std::clamp<int32_t>(Len, 0, int32_t(Hand.size()));
  // The melds take the first W slots and the split fills the rest. With Len 8, W is 2: melds in
  // slots 0 and 1, the eight tiles in slots 2 to 4.
  const int32_t W = std::min(std::max(0, (14 - Len) / 3), 5);
  TMjSets sets{};
  for (int32_t i = 0; i < W; ++i) sets[size_t(i)] = {Kinds[i], Tiles[i]};
  std::vector<uint8_t> sorted(Hand.begin(), Hand.begin() + Len);
  std::sort(sorted.begin(), sorted.end());
  const bool split = Len <= 14 && SplitHand(sorted.data(), Len, W, sets);
  Tai = 0;
  if (split) {
    int32_t concealed = 0;
    // A triplet from slot W on came out of the hand itself and counts as concealed; among the
    // melds only kind 5 does.
    for (int32_t s = 0; s < 5; ++s)
      if (sets[size_t(s)].Kind == 5 || (sets[size_t(s)].Kind == 2 && s >= W)) ++concealed;
    if (concealed == 4) AddPattern(27, Tai);
    else if (concealed == 3) AddPattern(12, Tai);
  }
  // The whole hand as single tiles, melds included. A kong adds three tiles, not four, which keeps
  // a full hand at the 14 that the position tests need.
  std::vector<uint8_t> all = sorted;
  for (int32_t s = 0; s < W; ++s) {
    const TMjSet& set = sets[size_t(s)];
    if (set.Kind == 1) all.insert(all.end(), 2, set.Tile);
    else if (IsTriplet(set.Kind)) all.insert(all.end(), 3, set.Tile);
    else if (set.Kind == 3) all.insert(all.end(), {set.Tile, uint8_t(set.Tile + 1), uint8_t(set.Tile + 2)});
  }
  std::sort(all.begin(), all.end());
  if (Flags & 1) AddPattern(0, Tai);
  if (Flags & 2) AddPattern(1, Tai);
  if (split) {
    uint8_t pair = 0;
    int32_t dragons = 0, chows = 0;
    for (const TMjSet& s : sets) {
      if (s.Kind == 1) pair = s.Tile;
      if (IsTriplet(s.Kind) && s.Tile >= 35 && s.Tile <= 37) ++dragons;
      if (s.Kind == 3) ++chows;
    }
    // The three outcomes exclude each other: two dragon triplets with a dragon pair score 19
    // alone, without such a pair they score 4 twice.
    if (dragons == 3) AddPattern(24, Tai);
    else if (pair >= 35 && pair <= 37 && dragons == 2) AddPattern(19, Tai);
    else
      for (int32_t d = 0; d < dragons; ++d) AddPattern(4, Tai);
    // No terminal and no honour anywhere.
    bool simples = true;
    for (const TMjSet& s : sets) {
      if ((s.Kind == 1 || IsTriplet(s.Kind)) && In(T1, s.Tile)) simples = false;
      if (s.Kind == 3 && In(T2, s.Tile)) simples = false;
      if (s.Tile > 30 && s.Tile < 40) simples = false;
    }
    if (simples) AddPattern(7, Tai);
    // The same run or triplet in the three suits, in ascending slot order.
    const auto threeSuits = [&](bool Runs) {
      const auto fits = [&](const TMjSet& s) { return Runs ? s.Kind == 3 : IsTriplet(s.Kind); };
      for (int32_t i = 0; i <= 2; ++i)
        for (int32_t j = i + 1; j <= 3; ++j)
          for (int32_t k = j + 1; k <= 4; ++k) {
            const TMjSet &a = sets[size_t(i)], &b = sets[size_t(j)], &c = sets[size_t(k)];
            if (fits(a) && fits(b) && fits(c) && a.Tile < 10 && b.Tile == a.Tile + 10 && c.Tile == a.Tile + 20)
              return true;
          }
      return false;
    };
    if (threeSuits(true)) AddPattern(9, Tai);
    if (threeSuits(false)) AddPattern(17, Tai);
    bool terminals = true;
    int32_t honours = 0, terminalChows = 0;
    for (const TMjSet& s : sets) {
      if (s.Kind == 1 || IsTriplet(s.Kind)) {
        if (s.Tile > 30) ++honours;
        else if (!In(T1, s.Tile)) terminals = false;
      } else if (s.Kind == 3) {
        if (In(T2, s.Tile)) ++terminalChows;
        else terminals = false;
      }
    }
    // Honours do not clear the flag, so a hand of honours alone also lands here and takes 22
    // before 28 is added below.
    if (terminals) {
      if (honours == 0 && terminalChows == 0) AddPattern(32, Tai);
      else if (terminalChows == 0) AddPattern(22, Tai);
      else if (honours == 0) AddPattern(21, Tai);
      else AddPattern(14, Tai);
    }
    std::array<int32_t, 4> suits{};
    for (const TMjSet& s : sets) ++suits[size_t(s.Tile < 10 ? 0 : s.Tile < 20 ? 1 : s.Tile < 30 ? 2 : 3)];
    const int32_t mostSuit = std::max({suits[0], suits[1], suits[2]});
    if (suits[3] == 5) AddPattern(28, Tai);
    else if (mostSuit == 5) AddPattern(23, Tai);
    else if (mostSuit + suits[3] == 5) AddPattern(20, Tai);
    if (std::all_of(all.begin(), all.end(), [](uint8_t t) { return In(GreenTiles, t); })) AddPattern(30, Tai);
    int32_t winds = 0;
    for (const TMjSet& s : sets)
      if (IsTriplet(s.Kind) && s.Tile >= 31 && s.Tile <= 34) ++winds;
    if (winds == 4) AddPattern(36, Tai);
    else if (pair >= 31 && pair <= 34 && winds == 3) AddPattern(25, Tai);
    // A nine gates hand can also hold 1-2-3, 4-5-6 and 7-8-9 as runs; the else keeps the straight,
    // 11, from being added on top of 31.
    if (!all.empty() && all.front() == 1 && all.back() == 9 && MatchesWithExtra(all, NineGates)) {
      AddPattern(31, Tai);
    } else {
      for (const uint8_t base : {0, 10, 20}) {
        int32_t found = 0;
        for (const uint8_t low : {1, 4, 7})
          if (std::any_of(sets.begin(), sets.end(),
                          [&](const TMjSet& s) { return s.Kind == 3 && s.Tile == base + low; }))
            ++found;
        if (found == 3) AddPattern(11, Tai);
      }
    }
    if (Len == 14 && SevenPairs(all)) AddPattern(13, Tai);
    int32_t same = 0;
    // Counts pairs of equal runs in neighbouring slots, or with one triplet between them. A match
    // jumps past the sets it used, so no run is counted twice; the bounds on i keep i + 1 and i +
    // 2 within the five slots.
    for (int32_t i = 0; i < 4;) {
      const TMjSet& a = sets[size_t(i)];
      if (a.Kind == 3 && sets[size_t(i + 1)].Kind == 3 && sets[size_t(i + 1)].Tile == a.Tile) {
        ++same;
        i += 2;
      } else if (i < 3 && a.Kind == 3 && sets[size_t(i + 1)].Kind == 2 && sets[size_t(i + 2)].Kind == 3 &&
                 sets[size_t(i + 2)].Tile == a.Tile) {
        ++same;
        i += 3;
      } else {
        ++i;
      }
    }
    if (same >= 2) AddPattern(15, Tai);
    else if (same == 1) AddPattern(8, Tai);
    // Len below 14 means at least one meld is on the table.
    if (chows == 0 && Len < 14) AddPattern(18, Tai);
    if (chows == 4 && Len == 14) AddPattern(10, Tai);
    // True means the shape is complete, even with Tai still 0; CheckWin deals with that case.
    return true;
  }
  // Hands that split have returned above, so the shapes from here on are tried only on hands that
  // form no sets.
  if (Len == 14 && SevenPairs(sorted) && sorted.front() >= 22 && sorted.back() <= 28) {
    AddPattern(33, Tai);
    return true;
  }
  if (Len == 14 && SevenPairs(sorted)) {
    AddPattern(13, Tai);
    return true;
  }
  if (Len == 14 && sorted.front() == 1 && sorted.back() == 37 && MatchesWithExtra(sorted, ThirteenOrphans)) {
    AddPattern(29, Tai);
    return true;
  }
  return false;
}

// Builds the hand with its winning tile, scores it, then adds the patterns that depend on the
// table. The claim, the ready flag and FWinTai are written only at the end; the early returns
// leave them as they were.
void TZOV_Mj::CheckWin() {
  FPatterns.clear();
  FLatestDiscard = LatestDiscard();
  const int32_t H = int32_t(FHands[1].size());
  std::vector<uint8_t> hand;
  for (int32_t i = 0; i < H; ++i) hand.push_back(uint8_t(HandTile(1, i)));
  const int32_t extra = WinTile();
  if (extra != 0) hand.push_back(uint8_t(extra));
  const bool dealer = FDealerSeat == FOwnSeat;
  uint8_t flags = 0;
  if (FOnDiscard == 1) {
    if (H + 1 + 3 * FMeldCount != 14) return;
    flags = dealer ? 1 : 0;
  } else {
    const int32_t n = H + 3 * FMeldCount;
    // On the own turn the 14th tile is either kept apart in FDrawnTile or already in the hand, as
    // in a dealer's first 14 tiles.
    if (!((n == 13 && FDrawnTile != 0) || (n == 14 && FDrawnTile == 0))) return;
    flags = dealer ? 3 : 2;
  }
  const int32_t len = FOnDiscard == 1 || FDrawnTile != 0 ? H + 1 : H;
  int32_t tai = 0;
  const TMjTiles& exposed = FExposed[1];
  const int32_t flowers = int32_t(std::count_if(exposed.begin(), exposed.end(),
                                                [](const std::string& t) { return IsFlowerCode(MjCode(t)); }));
  // Eight flowers win whatever the hand holds, so ScoreHand and its dealer and own-draw patterns
  // are skipped.
  if (flowers >= 8) {
    AddPattern(26, tai);
  } else if (H == 1 && FConcealedKongs[1].empty()) {
    const int32_t single = HandTile(1, 0);
    if (!((FDrawnTile != 0 && single == FDrawnTile) || single == FLatestDiscard)) return;
    AddPattern(16, tai);
  } else {
    int32_t scored = 0;
    if (!ScoreHand(hand, len, FMeldKinds.data(), FMeldTiles.data(), scored, flags)) return;
    tai += scored;
  }
  // Also true when nothing is exposed, since 0 equals 0.
  if (flowers == int32_t(exposed.size())) AddPattern(38, tai);
  const bool ownTurn = OwnTurn();
  if (FDrawCount == 0 && FPool[0].Number == 0 && ownTurn) AddPattern(35, tai);
  else if (FDrawCount == 0 && FPongCount == 0 && FPool[7].Number == 0 && ownTurn) AddPattern(34, tai);
  const int32_t wind = 30 + FRoundWind;
  for (const std::string& t : exposed)
    if (const int32_t v = MjCode(t); v > 30 && v < 35 && v == wind) {
      AddPattern(2, tai);
      break;
    }
  if (H > 2)
    for (int32_t i = 0; i + 2 < H; ++i) {
      const int32_t v = HandTile(1, i);
      if (v == HandTile(1, i + 1) && v == HandTile(1, i + 2) && v > 30 && v < 35 && v == wind) {
        AddPattern(2, tai);
        break;
      }
    }
  if (tai == 0) {
    if (NoteForm) NoteForm->AddNotice(GB("无台数"), 2);
    return;
  }
  // FWinTai is one byte; without the cap 256 tai would be stored as 0.
  FWinTai = uint8_t(std::min(tai, 255));
  FClaims[1] = 1;
  FWinReady = 1;
}
