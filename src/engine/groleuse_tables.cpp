// The fixed tables of the creature pictures: frame counts, the placement
// rules applied on every draw, and the position table of the two sprite draws.
#include "engine/groleuse.h"
#include "engine/wb_range.h"

// One counter is shared by every object whose id is 42001-42003 or 42007-42014. Each PlaceSprite
// call for such an id advances it, so with several of them on screen their pictures change sooner.
// It stays within 0-15, and an id with the shorter cycle folds a high value back: 13 becomes 14 %
// 12 = 2.
int32_t SpriteAnimCounter = 0;

namespace {

// Both ends belong to the range, so a single id has Low equal to High.
struct TIdRange {
  int32_t Low, High;
};

// X and Y are added to the draw position; whether they are scaled first is up to the code that
// uses the table.
struct TIdOffset {
  int32_t Low, High, X, Y;
};

// The lowest and the highest id of a table's ranges.
template <size_t N>
constexpr TIdRange Bounds(const TIdOffset (&Offsets)[N]) {
  // Starting from the first entry keeps a zero from becoming the lowest id. The whole table has to
  // be read because its entries are not in id order.
  TIdRange b{Offsets[0].Low, Offsets[0].High};
  for (const TIdOffset& o : Offsets) {
    b.Low = o.Low < b.Low ? o.Low : b.Low;
    b.High = o.High > b.High ? o.High : b.High;
  }
  return b;
}

// The first range of the table that holds Id. Most ids drawn lie outside
// all of a table's ranges and are answered without the scan.
template <const auto& Offsets>
const TIdOffset* FindOffset(int32_t Id) {
  // The table itself is the template argument, so its size is known here and the bounds are worked
  // out once per table at compile time. PositionBoth gets 10052-41159.
  static constexpr TIdRange bounds = Bounds(Offsets);
  if (!InRange(Id, bounds.Low, bounds.High)) return nullptr;
  // The tables are not sorted by id, so a binary search would miss entries.
  for (const TIdOffset& o : Offsets)
    if (InRange(Id, o.Low, o.High)) return &o;
  // Reached by ids that lie in a gap between ranges, such as 30000 in PositionBoth.
  return nullptr;
}

// Motion 3 of these ids runs through 20 frames.
const TRange TwentyFrameAttacks[] = {
    {10001, 10001}, {10014, 10014}, {10021, 10024}, {10050, 10050}, {10054, 10054}, {10056,
    10056}, {10060, 10061}, {10066, 10066}, {10071, 10071}, {10073, 10073}, {10086, 10086},
    {10089, 10089}, {10097, 10097}, {10101, 10102}, {10108, 10108}, {10110, 10112}, {10114,
    10114}, {10116, 10120}, {10126, 10128}, {10135, 10135}, {10139, 10140}, {10142, 10143},
    {10146, 10146}, {10149, 10149}, {10155, 10155}, {10166, 10168}, {10176, 10176}, {10179,
    10179}, {10189, 10191}, {10207, 10207}, {10215, 10217}, {10219, 10219}, {10221, 10221},
    {10223, 10223}, {10225, 10225}, {10233, 10233}, {10237, 10237}, {10240, 10240}, {10253,
    10254}, {10258, 10258}, {10264, 10264}, {10271, 10271}, {10295, 10295}, {10301, 10303},
    {10308, 10309}, {10312, 10312}, {10315, 10315}, {10320, 10320}, {10327, 10327}, {10330,
    10330}, {10332, 10332}, {10335, 10335}, {10340, 10340}, {10344, 10344}, {10346, 10346},
    {10348, 10348}, {10351, 10352}, {10354, 10354}, {10356, 10356}, {10358, 10358}, {10361,
    10361}, {10365, 10365}, {10368, 10370}, {10377, 10377}, {10382, 10382}, {10385, 10385},
    {10387, 10388}, {10410, 10413}, {10415, 10415}};

// Offsets of the position table used by both sprite draws.
constexpr TIdOffset PositionBoth[] = {
    {10052, 10052, 0, -10}, {10723, 10723, 0, -10}, {10775, 10775, 0, -10}, {10777, 10777, 0,
    -10}, {41141, 41142, 0, -10}, {10524, 10525, 0, -20}, {10738, 10738, 0, -20}, {10789, 10789,
    0, -20}, {10792, 10792, 0, -20}, {41127, 41127, 0, -20}, {10724, 10724, -9, -15}, {10725,
    10725, -9, -12}, {10726, 10726, -24, -15}, {10727, 10727, -18, -15}, {10728, 10728, 0, -16},
    {10729, 10729, 0, -5}, {10730, 10730, -20, -7}, {10731, 10731, 2, 7}, {10732, 10732, 0,
    -12}, {10733, 10733, -6, -31}, {10734, 10734, -3, 2}, {10735, 10735, 5, -14}, {10736, 10736,
    3, -10}, {10737, 10737, -32, 0}, {10739, 10739, -8, -10}, {10740, 10740, 2, -12}, {10741,
    10741, 2, 2}, {10742, 10742, 6, -2}, {10743, 10743, 5, -9}, {10744, 10744, -13, -4}, {10746,
    10746, -14, -15}, {10747, 10747, -6, -9}, {10748, 10748, -11, -59}, {10749, 10749, 5, -11},
    {10750, 10750, -16, -59}, {10751, 10751, 12, -15}, {10752, 10752, 7, -6}, {10753, 10753, 12,
    -14}, {10754, 10754, 5, -13}, {10755, 10755, -10, -10}, {10756, 10756, -20, -32}, {10757,
    10760, -19, -32}, {10761, 10761, -1, -76}, {10762, 10762, 80, -93}, {10763, 10763, 86, -57},
    {10764, 10764, -13, -26}, {10765, 10765, 14, 94}, {10766, 10766, -100, -20}, {10768, 10768,
    -100, -20}, {10767, 10767, -80, -20}, {10769, 10769, -20, -10}, {10770, 10770, -120, -50},
    {10771, 10771, -140, -40}, {10776, 10776, 4, -8}, {10781, 10781, 0, -40}, {10788, 10788, 0,
    -50}, {41131, 41132, 0, -50}, {10791, 10791, 0, -100}, {41140, 41140, 0, -100}, {41148,
    41149, 0, -100}, {10793, 10793, 0, 20}, {20601, 20602, 0, 60}, {20603, 20606, 0, 40},
    {41128, 41128, 0, 40}, {20607, 20608, 0, 30}, {20609, 20609, 0, 70}, {20701, 20701, 0, 15},
    {20702, 20702, -4, 3}, {20703, 20703, -7, -9}, {20704, 20704, -13, -1}, {20705, 20705, -13,
    3}, {20706, 20706, 4, 12}, {41114, 41114, 0, -80}, {41116, 41116, 0, -160}, {41119, 41119,
    15, -10}, {41120, 41120, -35, -10}, {41121, 41121, -35, -15}, {41122, 41122, 0, -120},
    {41123, 41126, 0, 50}, {41129, 41130, -30, 60}, {41133, 41133, 0, -150}, {41134, 41134, 10,
    -130}, {41135, 41136, 0, -70}, {41137, 41137, 0, -90}, {41139, 41139, 0, -90}, {41138,
    41138, 0, -140}, {41143, 41143, 20, -105}, {41144, 41144, 0, -60}, {41146, 41146, 0, -60},
    {41145, 41145, 0, -65}, {41147, 41147, 20, -60}, {41150, 41150, 10, -60}, {41151, 41151, 10,
    -40}, {41159, 41159, -38, -40}};

// Offsets of the position table used by the full-size draw only.
constexpr TIdOffset PositionFullOnly[] = {
    {10540, 10540, 0, 30}, {10549, 10549, 0, -110}, {10594, 10595, 0, 40}, {10681, 10681, 0,
    -65}, {10686, 10686, 0, -65}, {10699, 10699, 0, -65}, {10701, 10701, 0, -65}, {10707, 10707,
    0, -65}, {10710, 10710, 0, -65}, {10683, 10683, 0, -80}, {10685, 10685, 0, -80}, {10691,
    10691, 0, 24}, {10696, 10696, 0, 45}, {10697, 10697, 0, 60}, {10698, 10698, 25, -33},
    {10702, 10702, 5, -65}, {10703, 10704, 0, -35}, {10705, 10705, 0, -15}, {10706, 10706, 0,
    -100}, {10708, 10708, 10, -71}, {10709, 10709, 0, -8}, {10711, 10711, 0, -24}, {10713,
    10713, 0, -7}, {10714, 10714, 0, -125}, {10715, 10715, 0, -33}, {10716, 10716, -47, -115},
    {10717, 10717, -7, 4}, {20714, 20714, 0, -40}, {44092, 44092, 0, -30}, {44095, 44095, 0,
    -30}, {44096, 44096, 0, -60}};

// Offsets of the single pictures (scaled at three-quarter size).
constexpr TIdOffset SingleOffsets[] = {
    {41001, 41001, 10, 10}, {41002, 41002, 0, -10}, {41003, 41003, -5, 5}, {41004, 41004, -5,
    -5}, {41006, 41006, -5, 5}, {41007, 41007, 10, 5}, {41008, 41008, -15, 10}, {41009, 41009,
    10, -20}, {41010, 41010, -5, 10}, {41011, 41011, 0, -5}, {41012, 41012, 10, 5}, {41013,
    41013, 0, 5}, {41015, 41015, 10, -10}, {41025, 41025, 40, 0}, {41026, 41026, 67, 5}, {41027,
    41027, 18, 5}, {41028, 41028, 6, -40}, {41029, 41029, 10, 5}, {41040, 41040, 15, -38},
    {41041, 41041, 25, -35}, {41044, 41044, 20, -20}, {41045, 41045, 32, -10}, {41046, 41046, 0,
    -33}, {41048, 41048, 10, -10}, {41049, 41049, 5, 2}, {41055, 41055, 5, 33}, {41061, 41061,
    10, 0}, {41062, 41062, 0, 12}, {41093, 41093, 18, 20}, {41180, 41180, -18, -26}, {41181,
    41181, -18, -26}, {41200, 41200, 0, -40}};

// Offsets of the effects 44001-44091 (not scaled).
constexpr TIdOffset EffectOffsets[] = {
    {44001, 44001, -55, -65}, {44006, 44006, -55, -65}, {44011, 44011, -55, -65}, {44002, 44002,
    -40, -60}, {44007, 44007, -40, -60}, {44012, 44012, -40, -60}, {44003, 44003, -40, -65},
    {44008, 44008, -40, -65}, {44013, 44013, -40, -65}, {44004, 44004, -40, -80}, {44009, 44009,
    -40, -80}, {44014, 44014, -40, -80}, {44005, 44005, -45, -150}, {44010, 44010, -45, -150},
    {44015, 44015, -45, -150}, {44023, 44023, -20, -195}, {44028, 44028, -20, -195}, {44024,
    44024, -20, -225}, {44029, 44029, -20, -225}, {44025, 44025, -5, -221}, {44030, 44030, -5,
    -221}, {44026, 44026, -20, -122}, {44027, 44027, -20, -165}, {44031, 44031, -30, -80},
    {44036, 44036, -30, -80}, {44041, 44041, -30, -80}, {44032, 44032, -30, -85}, {44037, 44037,
    -30, -85}, {44042, 44042, -30, -85}, {44033, 44034, -30, -100}, {44038, 44039, -30, -100},
    {44043, 44044, -30, -100}, {44035, 44035, -50, -120}, {44040, 44040, -50, -120}, {44045,
    44045, -50, -120}, {44046, 44046, -50, -110}, {44048, 44051, -50, -110}, {44053, 44056, -50,
    -110}, {44058, 44060, -50, -110}, {44047, 44047, -65, -110}, {44052, 44052, -65, -110},
    {44057, 44057, -65, -110}, {44061, 44075, -120, -120}};

// Ids that PlaceSprite turns into one picture without direction.
const TRange SinglePictures[] = {{41001, 41050}, {41055, 41055}, {41058, 41075},
                                   {41087, 41093}, {41096, 41181}, {41195, 41291},
                                   {41295, 41377}, {43001, 43999}, {65001, 65009}};

// The ids of the three frame-count rows of ten frames, by motion.
bool TenFrameSet(int32_t Id, int32_t Last44) {
  // The rows differ only in where the 44001 range ends, which the caller passes as Last44. 41055
  // is left out on purpose of the ranges around it and gets no ten frames.
  return InRange(Id, 41051, 41054) || Id == 41056 || InRange(Id, 41292, 41294) ||
         InRange(Id, 41391, 41399) || InRange(Id, 44001, Last44);
}

// The offsets of 41051-41054 and 41056 by the motion passed in.
void BigEffectOffset(int32_t Id, int32_t Motion, int32_t& X, int32_t& Y) {
  // Rows stand for 41051, 41052, 41053, 41054 and 41056 in that order; columns are x and y.
  static const int32_t Near[5][2] = {{2, -10}, {-20, -52}, {-6, -49}, {36, -14}, {6, -34}};
  static const int32_t Far[5][2] = {{-45, -13}, {-62, -91}, {-52, -81}, {-12, -72}, {-44, -95}};
  // 41056 needs its own row number because subtraction would give 5, one past the last row. An id
  // outside the five would index out of the table, so the caller checks the id first.
  const int32_t row = Id == 41056 ? 4 : Id - 41051;
  // Motion must still be the one the caller asked for. 41056 with motion 1 takes Far row 4 and
  // moves by (-44, -95); with motion 3 it moves by (6, -34).
  const int32_t(&o)[5][2] = (Motion == 2 || Motion == 3) ? Near : Far;
  // Added without scaling, so both draw sizes move by the same amount.
  X += o[row][0];
  Y += o[row][1];
}

// The offsets of 41391-41399, three interleaved groups, by whether motion 1 was passed.
void LargeEffectOffset(int32_t Id, int32_t Motion, int32_t& X, int32_t& Y) {
  static const int32_t Walk[3][2] = {{-165, -240}, {-105, -150}, {-150, -200}};
  static const int32_t Other[3][2] = {{-105, -220}, {-85, -100}, {-100, -150}};
  // 41391, 41394 and 41397 share group 0, and the next two ids start groups 1 and 2. For 41395 the
  // group is 4 % 3 = 1, which gives (-85, -100) for motion 3.
  const int32_t group = (Id - 41391) % 3;
  const int32_t(&o)[3][2] = Motion == 1 ? Walk : Other;
  X += o[group][0];
  Y += o[group][1];
}

// The y offsets of 20500-20518 (scaled).
constexpr int32_t BannerY[19] = {33, 56, 25, 27, 25, 25, 67, 80, 80, 40,
                                 15, 15, 80, 80, 40, 15, 80, 40, 15};

// Motion 3 of these effects with frame 9 when a walk or stand was asked for.
void EffectMotion(int32_t& Motion, int32_t& Direction, int32_t& Frame) {
  // Tested before Motion is overwritten below, or the request for motion 1 or 2 would be lost.
  // Frame 9 is the last of the ten frames SpriteFrameCount gives these ids for motion 3; other
  // motions keep the frame passed in.
  if (Motion == 1 || Motion == 2) Frame = 9;
  Motion = 3;
  Direction = 0;
}

// The direction- and motion-dependent offsets of the position table.
void DirectionalOffset(int32_t Id, int32_t Motion, int32_t Direction, int32_t& X, int32_t& Y) {
  const auto add = [&](int32_t Dx, int32_t Dy) {
    X += Dx;
    Y += Dy;
  };
  const int32_t d = Direction;
  switch (Id) {
    case 10772:
      // A direction outside 0-7 matches no branch and adds nothing.
      if (d >= 0 && d <= 4) add(0, -20);
      else if (d == 5) add(10, -20);
      else if (d == 6 || d == 7) add(10, -30);
      break;
    case 10778:
      if (d >= 5 && d <= 7) add(10, 0);
      break;
    case 10779:
      if (d >= 4 && d <= 7) add(6, 0);
      break;
    case 10786: {
      // One x, y pair for each direction 0-7.
      static const int32_t Walk[8][2] = {{12, -10}, {8, -5}, {0, 0}, {5, 0},
                                         {5, 0},    {15, 0}, {15, 0}, {15, -5}};
      static const int32_t Attack[8][2] = {{-30, 26}, {-10, 36}, {0, 32},   {0, 16},
                                           {0, 16},   {-10, 16}, {-30, 16}, {-30, 16}};
      // Keeps the direction from indexing outside the eight rows.
      if (d < 0 || d > 7) break;
      // Motions other than 1, 2 and 3 add nothing for this id.
      if (Motion == 1 || Motion == 2) add(Walk[d][0], Walk[d][1]);
      else if (Motion == 3) add(Attack[d][0], Attack[d][1]);
      break;
    }
    case 10787:
      // Motion 2 is left out, so the picture sits 36 lower in y while motion 2 is drawn than in
      // motions 1 and 3.
      if (Motion == 1 || Motion == 3) add(0, -36);
      break;
    case 10790: {
      static const int32_t Offsets[8][2] = {{-10, -100}, {-10, -90}, {-20, -70}, {-10, -60},
                                            {20, -60},   {20, -60},  {35, -65},  {20, -90}};
      if (d >= 0 && d <= 7) add(Offsets[d][0], Offsets[d][1]);
      break;
    }
    default: break;
  }
}

}  // namespace

// The motion picks the set of rules, then the id picks the count within it. Ids and motions
// without a rule of their own get 8 frames.
int32_t SpriteFrameCount(int32_t PictureId, int32_t Motion) {
  const int32_t id = PictureId;
  switch (Motion) {
    case 3:
      if (InRanges(TwentyFrameAttacks, id)) return 20;
      if (id == 10674) return 11;
      if (id == 10675) return 13;
      if (id == 10676 || id == 10677) return 14;
      if (id == 20714) return 17;
      // The range stops at 44091 here because 44092-44096 have their own counts for this motion
      // below.
      if (TenFrameSet(id, 44091)) return 10;
      if (id == 44092 || id == 44095) return 19;
      if (id == 44093 || id == 44094) return 12;
      if (id == 44096) return 15;
      return 8;
    case 1:
      if (id == 20712) return 12;
      // 44092 still has ten frames for motion 1, while 44093 falls back to 8.
      return TenFrameSet(id, 44092) ? 10 : 8;
    case 2:
    case 4:
    case 5:
    // For these motions the ten-frame range reaches 44093; 44094 gets 8.
    case 6: return TenFrameSet(id, 44093) ? 10 : 8;
    default: return 8;
  }
}

// First rewrites motion and direction for ids with fewer pictures, then adds the table offsets to
// X and Y. The offsets are added as they stand, whatever the draw size, so X and Y must hold a
// position before the call.
void ApplySpritePosition(int32_t& X, int32_t& Y, int32_t PictureId, int32_t& Motion,
                         int32_t& Direction, bool Full) {
  const int32_t id = PictureId;
  // The branches exclude each other, so an id gets at most one rewrite of motion and direction.
  if (InRange(id, 10664, 10667) || InRange(id, 10727, 10730)) {
    Motion = 2;
    // Folds eight directions into four by integer division: 5 becomes 2, and 6 and 7 both become
    // 3.
    Direction /= 2;
  } else if (id == 10689 || InRange(id, 10717, 10722) || InRange(id, 10761, 10771)) {
    Motion = 2;
    Direction = 0;
  } else if (id == 42015 || id == 42016) {
    Direction /= 2;
  } else if (Full && (id == 10700 || id == 10709 || id == 10713 || id == 10714)) {
    // Steps one direction back and wraps at the start: 3 becomes 2 and 0 becomes 7.
    Direction = Direction == 0 ? 7 : Direction - 1;
  }
  if (const TIdOffset* o = FindOffset<PositionBoth>(id)) {
    X += o->X;
    Y += o->Y;
  }
  // The small draw skips this table. 44096 moves by -60 in y at full size and stays put otherwise.
  if (Full)
    if (const TIdOffset* o = FindOffset<PositionFullOnly>(id)) {
      X += o->X;
      Y += o->Y;
    }
  // None of the ids handled there is rewritten above, so it works with the motion and direction
  // the caller passed.
  DirectionalOffset(id, Motion, Direction, X, Y);
}

// The first block that matches the id settles the result and returns. X and Y are added to, while
// the other arguments may be replaced so that the caller draws what they then say. The result is
// true for pictures drawn without a shadow, as the tests read it; an id without a block leaves
// everything as it was.
bool Tmainrole::PlaceSprite(int32_t& X, int32_t& Y, int32_t& PictureId, int32_t& Motion,
                            int32_t& Direction, int32_t& Frame, bool Full) {
  const int32_t id = PictureId;
  if (InRange(id, 20500, 20518)) {
    // At the smaller size the offset is cut to three quarters, toward zero: 20506 has 67, and 67 *
    // 3 / 4 gives 50.
    Y += ScaledOffset(BannerY[id - 20500], Full);
    return false;
  }
  if (InRange(id, 20601, 20609)) {
    // Limits the frame to four, so 7 becomes 3; motion and direction stay as passed.
    Frame %= 4;
    return false;
  }
  if (InRanges(SinglePictures, id)) {
    Motion = 4;
    Direction = 0;
    Frame = 0;
    // Ids of this group without an entry are drawn at the position passed in.
    if (const TIdOffset* o = FindOffset<SingleOffsets>(id)) {
      X += ScaledOffset(o->X, Full);
      Y += ScaledOffset(o->Y, Full);
    }
    return true;
  }
  if (InRange(id, 41051, 41054) || id == 41056) {
    // Must run before EffectMotion, which sets Motion to 3 and would make every call pick the Near
    // offsets.
    BigEffectOffset(id, Motion, X, Y);
    EffectMotion(Motion, Direction, Frame);
    return true;
  }
  if (id == 41057 || InRange(id, 41182, 41191) || InRange(id, 41076, 41079) ||
      InRange(id, 41192, 41194)) {
    // These ids repeat within their own frame range: frame 25 of 41078 becomes 5. The other ids in
    // the block keep the frame passed in.
    if (id == 41076 || id == 41078) Frame %= 20;
    if (id == 41077 || id == 41079) Frame %= 4;
    // Fixed shifts, the same at both draw sizes.
    if (id == 41192) Y += 31;
    if (id == 41193) Y += 51;
    if (id == 41194) Y += 55;
    Motion = 3;
    Direction = 0;
    return false;
  }
  if (InRange(id, 41292, 41294)) {
    // These take the motion and frame rules of the effects but have no offsets.
    EffectMotion(Motion, Direction, Frame);
    return true;
  }
  if (InRange(id, 41378, 41390)) {
    Motion = 2;
    Direction = 0;
    Frame = 0;
    return false;
  }
  if (InRange(id, 41391, 41399)) {
    // Has to see the motion asked for, so it comes before EffectMotion; afterwards motion 1 could
    // not be told apart.
    LargeEffectOffset(id, Motion, X, Y);
    EffectMotion(Motion, Direction, Frame);
    return true;
  }
  if (InRange(id, 42001, 42003) || InRange(id, 42007, 42014)) {
    // Animated single pictures: a shared counter picks one of three (four
    // for 42011-42014) pictures, each shown for four draws.
    SpriteAnimCounter = (SpriteAnimCounter + 1) % (id >= 42011 ? 16 : 12);
    // Appends the picture's number, from 1, as a last digit. 42012 with the counter at 15 gives
    // 420120 + 15 / 4 + 1 = 420124.
    PictureId = id * 10 + SpriteAnimCounter / 4 + 1;
    Motion = 4;
    Direction = 0;
    Frame = 0;
    return true;
  }
  if (InRange(id, 42004, 42006) || InRange(id, 42017, 42024)) {
    // 42004-42006 have 6 frames, 42017 has 2, 42024 has 4 and 42018-42023 have 3. The frame is
    // wrapped here because SpriteFrameCount answers 8 for them: frame 8 of 42005 becomes 2.
    const int32_t frames = id <= 42006 ? 6 : id == 42017 ? 2 : id == 42024 ? 4 : 3;
    Motion = 1;
    Direction = 0;
    Frame %= frames;
    return false;
  }
  if (InRange(id, 44001, 44091)) {
    // 44016-44022 and 44076-44091 have no entry and keep their position, but still get the motion
    // and frame change below.
    if (const TIdOffset* o = FindOffset<EffectOffsets>(id)) {
      X += o->X;
      Y += o->Y;
    }
    EffectMotion(Motion, Direction, Frame);
    return true;
  }
  // Like the single pictures, motion and frame are fixed, but the result is false and there is no
  // offset.
  if (InRange(id, 66002, 66004)) {
    Motion = 4;
    Direction = 0;
    Frame = 0;
    return false;
  }
  return false;
}
