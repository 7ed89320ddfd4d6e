// Creature drawing: non-player characters, monsters, pets, mounts, objects
// and effects by picture id, with their ground shadows, at full and
// three-quarter size, into a memory picture or onto a display surface.
#include <algorithm>

#include "engine/groleuse.h"
#include "engine/wb_range.h"
#include "engine/wb_graph.h"

namespace {

// Besides 10000 to 19999 this accepts 1 to 6 and the same numbers after each multiple of 20700,
// such as 20701 to 20706. A negative id leaves a remainder of zero or less and is refused.
bool IsCreatureId(int32_t Id) {
  const int32_t rest = Id % 20700;
  return (Id >= 10000 && Id <= 19999) || (rest >= 1 && rest <= 6);
}

// Anything outside 0 to 7 becomes 4, so -1 and 8 both give 4. The shadow tables are indexed by the
// result, so this has to run before they are read.
int32_t ValidDirection(int32_t Direction) { return Direction < 0 || Direction > 7 ? 4 : Direction; }

// Creatures that cast no standard ground shadow.
bool CastsNoShadow(int32_t Id, bool Full) {
  return InRange(Id, 10546, 10552) || Id == 10568 || Id == 10569 || Id == 10589 ||
         InRange(Id, 10614, 10617) || (Full && Id == 10788);
}

// Pictures whose shadow the full and three-quarter draws never draw.
bool ShadowOff(int32_t Id) {
  // Checked by DrawSprite and DrawSpriteSmall only; DrawSpriteSmallMesh does not ask it.
  return InRange(Id, 10680, 10698) || InRange(Id, 10723, 10784) || Id == 10788 || Id == 10790 ||
         Id == 10791;
}

// Pictures whose shadow is the same picture drawn with motion 5 or 6.
bool OwnShadow(int32_t Id) {
  return InRange(Id, 20500, 20506) || InRange(Id, 20509, 20514) || InRange(Id, 20516, 20518) ||
         InRange(Id, 20581, 20592);
}

// Where the standard ground shadow of a creature sits, relative to its place.
TPoint CreatureShadowOffset(int32_t Id, int32_t Motion, int32_t Direction, bool Full) {
  // Direction must already be 0 to 7, since it indexes the attack tables. The offset is added to
  // the shadow only, not to the body. The small values are numbers of their own, not three
  // quarters of the full ones: 10787 in motion 2 has 36 at full size and 12 at small.
  if (Id == 10561 || InRange(Id, 10570, 10588) || Id == 15063) return {0, -20};
  if (InRange(Id, 10590, 10596)) return {0, -40};
  if (Id == 10786) {
    static const TPoint FullAttack[8] = {{35, -20}, {20, -20}, {0, -10}, {0, 0},
                                         {0, 0},    {10, 0},   {30, 0},  {35, 0}};
    static const TPoint SmallAttack[8] = {{40, -15}, {15, -20}, {0, -18}, {0, -5},
                                          {0, 0},    {10, 0},   {26, 0},  {30, 0}};
    if (Motion == 3) return (Full ? FullAttack : SmallAttack)[Direction];
    return Motion == 1 || Motion == 2 ? TPoint{0, Full ? 20 : 5} : TPoint{0, 0};
  }
  if (Id == 10787) return Motion == 2 ? TPoint{0, Full ? 36 : 12} : TPoint{0, Full ? 68 : 38};
  if (Id == 10789) return {0, Full ? 12 : 20};
  if (Id == 10792) return {0, Full ? 36 : 20};
  if (Id == 10793) return {0, Full ? -18 : -12};
  return {0, 0};
}

// The directional shadows of 20484: picture and place by direction.
struct TDirectionalShadow {
  int32_t Picture, X, Y;
};
// Four pictures serve eight directions, so directions 0 and 4 share 65006 and differ only in
// place. DrawFrame lifts these pictures another 15, so direction 0 comes to y0 - 83 before the
// frame's own offset.
const TDirectionalShadow FullDirectionalShadow[8] = {
    {65006, -4, -68}, {65007, -14, -44}, {65008, -19, -51}, {65009, -14, -54},
    {65006, -4, -63}, {65007, -2, -38},  {65008, -8, -51},  {65009, -8, -60}};
// Added to the Y already raised by 4, not to y0 as the full table is, and DrawFrameSmall takes off
// another 39. The two tables therefore cannot be derived from each other.
const TDirectionalShadow SmallDirectionalShadow[8] = {
    {65006, -4, 3}, {65007, -14, 2}, {65008, -19, 1}, {65009, -14, 1},
    {65006, -4, 0}, {65007, -2, 4},  {65008, -8, 4},  {65009, -8, 0}};

}  // namespace

// --- Loading with fallback ------------------------------------------------------------------

namespace {

// The slot of (PictureId, Motion, Direction), else of motion 1 (the frame
// then reduced to 0..7 when ReduceOnWalk), else of motion 2; -1 when none.
int32_t LoadWithFallback(Tmainrole& Role, int32_t PictureId, int32_t Motion, int32_t Direction,
                         int32_t& F, bool ReduceOnWalk) {
  // F is changed in place for the caller. It was reduced by the frame count of the motion asked
  // for, which may be larger than motion 1 holds: with ReduceOnWalk, 11 becomes 3. On motion 2 it
  // is left alone, and SlotFrame decides whether it exists.
  int32_t slot = -1;
  Role.LoadCreatureFrames(PictureId, Motion, Direction, slot);
  if (slot >= 0) return slot;
  Role.LoadCreatureFrames(PictureId, 1, Direction, slot);
  if (slot >= 0) {
    if (ReduceOnWalk) F %= 8;
    return slot;
  }
  Role.LoadCreatureFrames(PictureId, 2, Direction, slot);
  return slot;
}

// The frames of a set converted once in the set's own colours through the
// frame buffer, at full or three-quarter size: the same pixels the buffer
// makes for each draw, kept for the draws without tint or mesh.
int64_t ConvertedPixelsOf(const TCreatureFrameSet& Set) {
  // Summed in 64 bits. At least 1 is answered so that a set without pixels still gets an
  // allocation; a null pointer would mean not converted yet, and the set would be converted again
  // on each draw.
  int64_t total = 0;
  for (int32_t f = 0; f < Set.FrameCount; ++f) total += int64_t(Set.Frames[f].Width) * Set.Frames[f].Height;
  return std::max<int64_t>(total, 1);
}

// Converts every frame of the set for one size into a single block. The per-size count, the set's
// count and the cache-wide Bytes grow by the same amount and have to stay in step.
void ConvertSet(TCreatureFrameSet& Set, bool Small, Tsarnmem8bit& Buffer, int32_t& Bytes) {
  const int32_t size = Small ? 1 : 0;
  // Counted from the full-size frames even for the small size, so it is an upper bound there: an 8
  // x 8 frame takes 64 places and fills 36.
  const int64_t total = ConvertedPixelsOf(Set);
  Set.Converted[size] = std::make_unique<TColor565[]>(size_t(total));
  const int32_t bytes = int32_t(total * int64_t(sizeof(TColor565)));
  Set.ConvertedSizeBytes[size] = bytes;
  Set.ConvertedBytes += bytes;
  Bytes += bytes;
  int32_t at = 0;
  for (int32_t f = 0; f < Set.FrameCount; ++f) {
    const TCpFrame& r = Set.Frames[f];
    if (Small)
      Buffer.ExpandSmall(0, 0, 0, r.Width, r.Height, Set.FramePixels[f], Set.Palette, 0);
    else
      Buffer.Expand(0, 0, 0, r.Width, r.Height, Set.FramePixels[f], Set.Palette, 0);
    // The size is read from the buffer after expanding, because the small size differs from the
    // record's. A frame with no pixels is marked -1 instead of given a place.
    const int32_t pixels = Buffer.Width * Buffer.Height;
    if (pixels <= 0) {
      Set.ConvertedAt[size][f] = -1;
      continue;
    }
    std::copy(Buffer.Buffer, Buffer.Buffer + pixels, Set.Converted[size].get() + at);
    Set.ConvertedAt[size][f] = at;
    at += pixels;
  }
}

// Draws frame F of a set at (X, Y): from the set's converted pixels when
// neither tint nor mesh applies and the cache's budget holds them, else
// converted for this draw.
void DrawSetFrame(Tmainrole& Role, TCreatureFrameSet& Set, int32_t F, bool Small, int32_t X, int32_t Y,
                  bool Mesh, int32_t Mode, THitTarget* HitObject, Twb_PlainPic& Target) {
  Tsarnmem8bit& Buffer = *Role.FFrameBuffer;
  const TCpFrame& r = Set.Frames[F];
  const int32_t size = Small ? 1 : 0;
  // The first plain draw converts the whole set, not just frame F. The room asked for is the same
  // byte count that ConvertSet will charge, and it is asked only when a conversion would follow.
  if (!Set.Converted[size] && !Mesh && Mode == 0 &&
      Role.RoomForCreatureConversion(ConvertedPixelsOf(Set) * int64_t(sizeof(TColor565))))
    ConvertSet(Set, Small, Buffer, Role.FCreatureConvertedBytes);
  // Also taken by a plain draw when the budget had no room, so a full cache costs time but not the
  // picture.
  if (Mesh || Mode != 0 || !Set.Converted[size]) {
    if (Small)
      Buffer.ExpandSmall(X, Y, Mesh ? 1 : 0, r.Width, r.Height, Set.FramePixels[F], Set.Palette, Mode);
    else
      Buffer.Expand(X, Y, Mesh ? 1 : 0, r.Width, r.Height, Set.FramePixels[F], Set.Palette, Mode);
    Buffer.Blit(X, Y, HitObject, 1, Target);
    return;
  }
  Set.ConvertedDrawnIn[size] = Role.FDrawnFrame;
  const int32_t at = Set.ConvertedAt[size][F];
  if (at < 0) {
    // This frame expanded to nothing. Zeroing the size keeps the buffer from showing the measures
    // of an earlier frame.
    Buffer.Width = Buffer.Height = 0;
    return;
  }
  // A quarter, rounded up, is taken off each side: 10 gives 7, 8 gives 6 and 1 gives 0. This must
  // match the size ExpandSmall produced, or the rows read from the block would be skewed.
  const int32_t w = Small ? r.Width - (r.Width + 3) / 4 : r.Width;
  const int32_t h = Small ? r.Height - (r.Height + 3) / 4 : r.Height;
  Buffer.BlitPixels(Set.Converted[size].get() + at, w, h, X, Y, HitObject, 1, Target);
}

// The frame record of F in a slot, or nullptr past the frames it holds.
const TCpFrame* SlotFrame(const TCreatureFrameSet& Set, int32_t F) {
  // A negative Frame keeps its sign through the remainder, so F can be below zero as well as past
  // the end.
  return F >= 0 && F < Set.FrameCount ? &Set.Frames[F] : nullptr;
}

}  // namespace

// --- One frame ------------------------------------------------------------------------------

void Tmainrole::DrawFrame(int32_t X, int32_t Y, THitTarget* HitObject, int32_t PictureId,
                          int32_t Motion, int32_t Direction, int32_t Frame, Twb_PlainPic& Target,
                          int32_t Mode, bool Mesh) {
  int32_t f = Frame % SpriteFrameCount(PictureId, Motion);
  Direction = ValidDirection(Direction);
  const int32_t slot = LoadWithFallback(*this, PictureId, Motion, Direction, f, true);
  if (slot < 0) return;
  // The reference is taken only after the load, since a load can compact the cache and move sets
  // to other slots.
  TCreatureFrameSet& set = FCreatureCache[slot];
  const TCpFrame* r = SlotFrame(set, f);
  if (!r) return;
  // The frame's own offset comes first, then fixed shifts for a few pictures. DrawFrameSmall has
  // its own list, without 20484 and 65006 to 65009.
  int32_t x = X + r->OffsetX, y = Y + r->OffsetY;
  switch (PictureId) {
    case 10660: y += 20; break;
    case 10677: x -= 10, y += 20; break;
    case 20484: y -= 20; break;
    case 42103: y += 32; break;
    case 42105: y += 13; break;
    default:
      if (InRange(PictureId, 65006, 65009)) y -= 15;
      break;
  }
  DrawSetFrame(*this, set, f, false, x, y, Mesh, Mode, HitObject, Target);
}

void Tmainrole::DrawFrameSmall(int32_t X, int32_t Y, THitTarget* HitObject, int32_t PictureId,
                               int32_t Motion, int32_t Direction, int32_t Frame,
                               Twb_PlainPic& Target, int32_t Mode, bool Mesh) {
  int32_t f = Frame % SpriteFrameCount(PictureId, Motion);
  Direction = ValidDirection(Direction);
  // Each small draw goes up 39 here, so callers give a Y that much lower than they would give
  // DrawFrame.
  Y -= 39;
  PlaceSprite(X, Y, PictureId, Motion, Direction, f, false);
  const int32_t slot = LoadWithFallback(*this, PictureId, Motion, Direction, f, true);
  if (slot < 0) return;
  TCreatureFrameSet& set = FCreatureCache[slot];
  const TCpFrame* r = SlotFrame(set, f);
  if (!r) return;
  // Multiplied before dividing to keep precision, and cut towards zero: an offset of -10 becomes
  // -7 and 10 becomes 7.
  int32_t x = X + r->OffsetX * 3 / 4, y = Y + r->OffsetY * 3 / 4;
  switch (PictureId) {
    case 10660: y += 10; break;
    case 10677: x -= 5, y += 10; break;
    case 42103: y += 32; break;
    case 42105: y += 13; break;
    default: break;
  }
  DrawSetFrame(*this, set, f, true, x, y, Mesh, Mode, HitObject, Target);
}

// --- Creatures with their shadows -----------------------------------------------------------

void Tmainrole::DrawSprite(int32_t X, int32_t Y, THitTarget* HitObject, int32_t PictureId,
                           int32_t Motion, int32_t Direction, int32_t Frame, Twb_PlainPic& Target,
                           int32_t Mode, bool Mesh, uint8_t DrawBody, uint8_t DrawShadow,
                           uint8_t ShadowKind, uint8_t Lift) {
  ApplySpritePosition(X, Y, PictureId, Motion, Direction, true);
  int32_t f = Frame % SpriteFrameCount(PictureId, Motion);
  bool shadow = DrawShadow != 0 && !ShadowOff(PictureId);
  // Other motions draw nothing here, neither shadow nor body. The shadow motions 4, 5 and 6 get
  // through because they go to DrawFrame directly.
  if (Motion < 1 || Motion > 3) return;
  Direction = ValidDirection(Direction);
  // Kept before the lift of 52 and before PlaceSprite, so the branches below can replace Y with a
  // fixed distance from it.
  const int32_t y0 = Y;
  Y -= 52;
  // Motion 2 shows each frame for two steps: 6 and 7 both become 3. 44093 runs at full rate.
  if (Motion == 2 && PictureId != 44093) f /= 2;
  const bool noShadow = PlaceSprite(X, Y, PictureId, Motion, Direction, f, true);
  const int32_t id = PictureId;
  // A draw of a plain picture: frame 0, direction 0, motion 4.
  const auto picture = [&](int32_t Picture, int32_t Px, int32_t Py, bool PictureMesh) {
    DrawFrame(Px, Py, HitObject, Picture, 4, 0, 0, Target, Mode, PictureMesh);
  };
  if (shadow && !noShadow) {
    // A shadow kind wins over every shadow chosen by id. Kind 1 draws 66002 at Y + 70, kind 3
    // draws 66004 at Y + 72, and Y stays as it was for the body.
    if (ShadowKind >= 1 && ShadowKind <= 3) {
      picture(66001 + ShadowKind, X, Y + 69 + ShadowKind, false);
    } else if (IsCreatureId(id)) {
      if (!CastsNoShadow(id, true)) {
        const TPoint s = CreatureShadowOffset(id, Motion, Direction, true);
        // With y0 300 and Lift 0, picture 10590 gets its shadow at 300 - 68 - 40 = 192. Lift moves
        // the shadow down and leaves the body alone.
        picture(65005, X - 4 + s.X, y0 - 68 + s.Y + Lift, true);
        // These branches also settle where the body goes: whatever PlaceSprite left in Y is
        // replaced. With shadows off, or for an id that casts none, that value stays.
        Y = y0 - (id == 10123 ? 38 : 52);
      }
    } else if (id == 20484) {
      const TDirectionalShadow& s = FullDirectionalShadow[Direction];
      picture(s.Picture, X + s.X, y0 + s.Y, true);
      Y = y0 - 52;
    } else if (OwnShadow(id) || id == 42104 || id == 42106) {
      // Drawn at the body's own place and always as mesh; the body then covers it.
      DrawFrame(X, Y, HitObject, id, Motion == 2 ? 6 : 5, Direction, f, Target, Mode, true);
    } else if (InRange(id, 20601, 20609)) {
      DrawFrame(X, Y, HitObject, id, 5, Direction, f, Target, Mode, true);
    } else if (id == 41094 || id == 41095) {
      // Unlike the other shadows, this one follows the caller's Mesh.
      DrawFrame(X, Y, HitObject, id, 4, Direction, f, Target, Mode, Mesh);
    } else if (InRange(id, 41192, 41194)) {
      Y = y0 - (id == 41192 ? 40 : id == 41193 ? 14 : 8);
    } else if (id == 42021) {
      Y = y0 - 288;
    } else if (InRange(id, 66002, 66004)) {
      picture(id, X, Y, true);
    } else {
      // No shadow is drawn for the remaining ids, but the body still goes 16 higher than the usual
      // y0 - 52.
      Y = y0 - 68;
    }
    // Drawn before the body so that it lies behind it, and only when shadows are on. These ids
    // reach the last branch above, so Y is y0 - 68 here.
    if (InRange(id, 41379, 41390))
      DrawFrame(X, Y, HitObject, 41378, Motion, Direction, f, Target, Mode, false);
  }
  // Last, so the body lies over its shadow. Only the value 1 draws it, whereas DrawSpriteSmallMesh
  // accepts any value but 0.
  if (DrawBody == 1) DrawFrame(X, Y, HitObject, PictureId, Motion, Direction, f, Target, Mode, Mesh);
}

void Tmainrole::DrawSpriteSmall(int32_t X, int32_t Y, THitTarget* HitObject, int32_t PictureId,
                                int32_t Motion, int32_t Direction, int32_t Frame,
                                Twb_PlainPic& Target, int32_t Mode, bool Mesh, uint8_t DrawBody,
                                uint8_t DrawShadow, uint8_t ShadowKind, uint8_t Lift) {
  ApplySpritePosition(X, Y, PictureId, Motion, Direction, false);
  int32_t f = Frame % SpriteFrameCount(PictureId, Motion);
  bool shadow = DrawShadow != 0 && !ShadowOff(PictureId);
  if (Motion < 1 || Motion > 3) return;
  Direction = ValidDirection(Direction);
  const int32_t y0 = Y;
  // Only 4, because DrawFrameSmall takes off another 39. Draws below that go through DrawFrame do
  // not get those 39 and carry their own distances.
  Y -= 4;
  if (Motion == 2 && PictureId != 44093) f /= 2;
  const bool noShadow = PlaceSprite(X, Y, PictureId, Motion, Direction, f, false);
  const int32_t id = PictureId;
  const auto small = [&](int32_t Picture, int32_t Px, int32_t Py, int32_t PictureMotion,
                         int32_t PictureDirection, int32_t PictureFrame, bool PictureMesh) {
    DrawFrameSmall(Px, Py, HitObject, Picture, PictureMotion, PictureDirection, PictureFrame,
                   Target, Mode, PictureMesh);
  };
  if (shadow && !noShadow) {
    if (ShadowKind >= 1 && ShadowKind <= 3) {
      // Drawn at full size even here, so kind 1 sits at Y + 20 without the further lift of 39.
      DrawFrame(X, Y + 19 + ShadowKind, HitObject, 66001 + ShadowKind, 4, 0, 0, Target, Mode, false);
    } else if (IsCreatureId(id)) {
      if (!CastsNoShadow(id, false)) {
        const TPoint s = CreatureShadowOffset(id, Motion, Direction, false);
        small(65005, X - 4 + s.X, y0 - 20 + s.Y + Lift, 4, 0, 0, true);
        // Together with the 39 in DrawFrameSmall the body ends 51 above y0, close to the 52 of the
        // full size.
        Y = y0 - (id == 10123 ? 9 : 12);
      }
    } else if (id == 20484) {
      const TDirectionalShadow& s = SmallDirectionalShadow[Direction];
      small(s.Picture, X + s.X, Y + s.Y, 4, 0, 0, true);
      Y = y0 - 12;
    } else if (OwnShadow(id)) {
      small(id, X, Y + 1, Motion == 2 ? 6 : 5, Direction, f, true);
    } else if (InRange(id, 20601, 20609)) {
      small(id, X, Y, 5, Direction, f, true);
    } else if (id == 41094 || id == 41095) {
      DrawFrame(X, Y, HitObject, id, 4, Direction, f, Target, Mode, false);
    } else if (id == 42104 || id == 42106) {
      // Unlike the own-shadow ids above, these two get a fixed Y first, so shadow and body both
      // start from y0 - 12.
      Y = y0 - 12;
      small(id, X, Y + 1, Motion == 2 ? 6 : 5, Direction, f, true);
    } else {
      Y = y0 - 20;
    }
    if (InRange(id, 41379, 41390)) small(41378, X, Y, Motion, Direction, f, false);
  }
  if (DrawBody == 1) small(PictureId, X, Y, Motion, Direction, f, Mesh);
}

void Tmainrole::DrawSpriteSmallMesh(int32_t X, int32_t Y, THitTarget* HitObject, int32_t PictureId,
                                    int32_t Motion, int32_t Direction, int32_t Frame,
                                    Twb_PlainPic& Target, int32_t Mode, bool /*Mesh*/,
                                    uint8_t DrawBody, uint8_t DrawShadow, uint8_t /*Lift*/) {
  // The frame is reduced by a fixed 8, whatever the picture and motion, and then halved for motion
  // 2.
  int32_t f = Frame % 8;
  Direction = ValidDirection(Direction);
  if (Motion < 1 || Motion > 3) return;
  const int32_t y0 = Y;
  Y -= 4;
  if (Motion == 2 && PictureId != 44093) f /= 2;
  const bool noShadow = PlaceSprite(X, Y, PictureId, Motion, Direction, f, false);
  if (DrawShadow != 0 && !noShadow) {
    Y = y0 - 20;
    // True for 10000 to 19999 only, so the low ids that IsCreatureId accepts get no shadow here,
    // just the y0 - 20 set above.
    if (PictureId / 10000 == 1) {
      DrawFrameSmall(X - 4, y0 - 20, HitObject, 65005, 4, 0, 0, Target, Mode, true);
      Y = y0 - 12;
    }
  }
  if (DrawBody != 0)
    DrawFrameSmall(X, Y, HitObject, PictureId, Motion, Direction, f, Target, Mode, true);
}

// --- Onto a display surface -----------------------------------------------------------------

void Tmainrole::DrawSpriteToSurface(int32_t X, int32_t Y, void* Owner, int32_t PictureId,
                                    int32_t Motion, int32_t Direction, int32_t Frame,
                                    ::Surface& Display, const TRect& ClipRect, int32_t Mode) {
  // The backing picture is drawn first, from the unchanged arguments. 41378 is outside the range,
  // so the call goes one level deep.
  if (InRange(PictureId, 41379, 41390))
    DrawSpriteToSurface(X, Y, Owner, 41378, Motion, Direction, Frame, Display, ClipRect, Mode);
  const int32_t id = PictureId;
  // These ids have their motion or direction replaced before the frame count is asked, so the
  // count fits the motion drawn. Halving maps 0 to 7 onto 0 to 3 and runs before ValidDirection,
  // so 8 becomes 4 by division.
  if (InRange(id, 10664, 10667) || InRange(id, 10727, 10730)) {
    Motion = 2;
    Direction /= 2;
  } else if (id == 42015 || id == 42016) {
    Direction /= 2;
  } else if (id == 10689 || InRange(id, 10717, 10722) || InRange(id, 10761, 10771)) {
    Motion = 2;
    Direction = 0;
  }
  int32_t f = Frame % SpriteFrameCount(PictureId, Motion);
  Direction = ValidDirection(Direction);
  if (Motion == 2 && PictureId != 44093) f /= 2;
  Y -= 52;
  // The three-quarter offsets, although the frame is drawn at full size.
  PlaceSprite(X, Y, PictureId, Motion, Direction, f, false);
  // The frame is not reduced when motion 1 steps in: frame 9 of an 8-frame set draws nothing,
  // where DrawFrame would show frame 1.
  const int32_t slot = LoadWithFallback(*this, PictureId, Motion, Direction, f, false);
  if (slot < 0) return;
  const TCreatureFrameSet& set = FCreatureCache[slot];
  const TCpFrame* r = SlotFrame(set, f);
  if (!r) return;
  // Expanded afresh for each draw at 0, 0, without the converted pixels; the real place is given
  // to PutFrameOnSurface.
  FFrameBuffer->Expand(0, 0, 0, r->Width, r->Height, set.FramePixels[f], set.Palette, Mode);
  int32_t x = X + r->OffsetX, y = Y + r->OffsetY;
  switch (PictureId) {
    case 42103: y += 32; break;
    case 42105:
    case 10571:
    case 10573: y += 13; break;
    case 10572: y += 21; break;
    default: break;
  }
  PutFrameOnSurface(*FFrameBuffer, Display, x, y, ClipRect);
}

// Replaces Id in place and leaves an id without a row unchanged. The numbers do not run evenly,
// with 13 giving 10602 and 138 giving 10600, so a fixed offset could not replace the table.
void Tmainrole::FigureToSpriteId(int32_t& Id) {
  static const int32_t Figures[17][2] = {
      {11, 10598},  {12, 10599},  {13, 10602},  {14, 10603},  {15, 10604},  {16, 10605},
      {17, 10606},  {18, 10607},  {138, 10600}, {139, 10601}, {140, 10608}, {141, 10609},
      {142, 10610}, {143, 10611}, {144, 10612}, {145, 10613}, {250, 10571}};
  for (const auto& pair : Figures)
    if (Id == pair[0]) {
      Id = pair[1];
      return;
    }
}
