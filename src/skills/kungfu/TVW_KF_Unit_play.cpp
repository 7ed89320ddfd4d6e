// Playing one martial-art effect: the opening at the user, the flight along
// the path of its path kind, the frame timing, the drawing of a frame's
// pictures and the sounds.
#include <cmath>
#include <cstdint>

#include "battle/DZ_Fight_Unit.h"
#include "engine/CommonUtils.h"
#include "engine/F_IniUnit.h"
#include "engine/SarnSound.h"
#include "engine/wb_db.h"
#include "engine/wb_graph.h"
#include "platform/random.h"
#include "skills/kungfu/TVW_KFHandle.h"
#include "skills/kungfu/ZOV_PureShow.h"

namespace {

// An effect definition may leave a sound name empty, so the guard here lets the callers pass
// Sound1 and Sound2 unchecked.
void PlaySound(const std::string& Name) {
  if (!Name.empty()) PlaySoundEffect(Name, true);
}

// Kinds whose points StepPath produces in fours by flipping signs. Kind 9 shares the path building
// of 5 and 10 but runs straight, so it is left out.
bool IsMirrorKind(int32_t Kind) { return Kind == 3 || Kind == 4 || Kind == 5 || Kind == 10; }

}  // namespace

// Gives null for a negative Frame or one past the pages. Frame can run up to 79 whatever the
// number of pages, so callers have to test the result.
const TPageData* TVW_KFHandle::CurrentPage() const {
  if (Frame < 0 || size_t(Frame) >= Definition.Pages.size()) return nullptr;
  return &Definition.Pages[size_t(Frame)];
}

// The listed arts get speed 0, which makes the wait in StepFrame 0; other arts keep their speed.
int32_t TVW_KFHandle::AdjustSpeed(int32_t ArtId, int32_t Speed) {
  switch (ArtId) {
    case 550705: case 550710: case 550715: case 552802: case 552807: case 552812: return 0;
    default: return Speed;
  }
}

// Puts the effect back to its first frame and forces a new path. MirrorStep must be 0 before
// BuildPath runs, because only step 0 of the mirror kinds works out Distance and PointCount.
void TVW_KFHandle::Rewind() {
  Frame = 0;
  PosX = PosY = 0;
  PathIndex = 0;
  NeedPath = true;
  PointCount = 0;
  MirrorStep = 0;
  Distance = 0;
}

// Moves the frame on once the wait is over and returns true when a pass through the frames ends.
// Fly takes that true as the sign to go to the next path point or to finish.
bool TVW_KFHandle::StepFrame() {
  FrameTimer->Start();
  const int32_t d = std::abs(IntervalCode - 20);
  // The adjusted speed is written back to the owner, and the test speed, when open, overrides even
  // the arts that AdjustSpeed sets to 0.
  FOwner.EffectSpeed = AdjustSpeed(EffectId, FOwner.EffectSpeed);
  if (KongFuTestOpen) FOwner.EffectSpeed = KongFuTestSpeedLevel;
  const int64_t speed = FOwner.EffectSpeed;
  // With speed 10 the opening waits 30, or 0 from 25 composed frames on. In flight, IntervalCode 5
  // gives d = 15 and a wait of 10 * 15 / 10 = 15. The 64-bit product cannot overflow.
  int64_t wait = Opening ? (ComposedFrames >= 25 ? 0 : speed * 30 / 10) : speed * d / 10;
  // A negative wait would become a huge number in the unsigned cast below and hold the frame
  // still.
  if (wait < 0) wait = 0;
  if (FrameTimer->HasElapsed(uint32_t(wait))) ++Frame;
  if (Frame >= Definition.LastFrame) {
    PassSoundPlayed = false;
    // Later passes repeat only the flight frames: OpeningFrames + 1 is the first frame that fails
    // the opening test in Play.
    Frame = Definition.OpeningFrames + 1;
    if (Frame > 79) Frame = 79;
    return true;
  }
  if (Frame > 79) Frame = 79;
  return false;
}

// The name of the first picture on the page chooses the sound rule. Drawn is false when a record's
// corner lay outside the drawing bounds, which silences every rule but the one for numbers from
// 1000 up.
void TVW_KFHandle::PlayFrameSounds(bool Drawn) {
  const TPageData* page = CurrentPage();
  const TFileType& def = Definition;
  const bool named = page && !page->PictureRecords.empty() && !page->PictureRecords[0].PictureName.empty();
  if (!named) {
    if (!Drawn) return;
    if (Frame == def.SoundFrame1) PlaySound(def.Sound1);
    if (Frame == def.SoundFrame2) PlaySound(def.Sound2);
    return;
  }
  const std::string& first = page->PictureRecords[0].PictureName;
  if (NameNumber(first) >= 1000) {
    // Sounds once per pass, even if nothing was drawn; StepFrame clears the flag when the pass
    // ends.
    if (!PassSoundPlayed) {
      PlaySound(def.Sound1);
      PassSoundPlayed = true;
    }
    return;
  }
  if (first == "990" || first == "991") {
    if (Drawn && Random(8) == 0) PlaySound(def.Sound1);
    return;
  }
  // With OpeningFrames at 0 or more, the loop in StepFrame does not return to frame 0, so this
  // flag then lasts through the repeated passes until Rewind.
  if (Frame == 0) FrameSoundPlayed = false;
  if (!Drawn || PassSoundPlayed) return;
  if (Frame == def.SoundFrame1) {
    PlaySound(def.Sound1);
    FrameSoundPlayed = true;
  }
  if (Frame == def.SoundFrame2) {
    PlaySound(def.Sound2);
    FrameSoundPlayed = true;
  }
  // The flag holds back only the fallbacks below; the exact frame matches above play whatever its
  // state. It is also set when the matching sound name was empty.
  if (FrameSoundPlayed) return;
  if (Frame == def.SoundFrame1 - 1 && !def.Sound1.empty()) {
    PlaySound(def.Sound1);
    FrameSoundPlayed = true;
  } else if (Frame == def.SoundFrame2 - 1 && !def.Sound2.empty()) {
    PlaySound(def.Sound2);
    FrameSoundPlayed = true;
  } else if (def.Sound1.empty() && def.Sound2.empty()) {
    PlaySound("801201");
    FrameSoundPlayed = true;
  }
}

bool TVW_KFHandle::DrawAt(int32_t X, int32_t Y, int32_t LightX, int32_t LightY, bool Plain) {
  return Plain ? DrawFramePlain(X, Y) : DrawFrame(X, Y, LightX, LightY);
}

namespace {

// Places the current frame's records as both variants do: stops at a record
// whose picture index lies beyond the pictures, skips pictures not found,
// and draws those whose corner lies within (-200..800, -200..600) through
// Draw; false when one lay outside. A picture the cache cannot give is
// left out without touching the frame's sounds.
template <typename DrawPicture>
bool PlaceRecords(const TPageData* Page, const std::vector<TKFPicture>& Pictures, int32_t X,
                  int32_t Y, DrawPicture Draw) {
  // Stays true for a missing page and for skipped pictures; only a corner out of bounds turns it
  // false.
  bool drawn = true;
  if (!Page) return drawn;
  for (const TKFPictureRecord& r : Page->PictureRecords) {
    if (r.PictureIndex >= Pictures.size()) break;
    const TKFPicture& d = Pictures[r.PictureIndex];
    if (d.Number == 0) continue;
    // Halves as the unsigned shift of the 32-bit values.
    const int64_t x = int64_t(X) + r.OffsetX - int64_t(uint32_t(d.Width) >> 1);
    // With Y 300, OffsetY 10 and a source height of 81, y is 310 - 40 = 270. A negative height
    // turns into a huge half under the unsigned shift, so the record falls out of bounds below.
    const int64_t y = int64_t(Y) + r.OffsetY -
                      int64_t(uint32_t(r.SourceRect.Bottom - r.SourceRect.Top) >> 1);
    // The bounds themselves still count as inside. Testing in 64 bits first means the casts to
    // int32_t below cannot lose anything.
    if (x < -200 || x > 800 || y < -200 || y > 600) {
      drawn = false;
      continue;
    }
    Draw(d, int32_t(x), int32_t(y), r.SourceRect);
  }
  return drawn;
}

}  // namespace

bool TVW_KFHandle::DrawFrame(int32_t X, int32_t Y, int32_t LightX, int32_t LightY) {
  if (CooperateLight && CooperateLight->Active) {
    CooperateLight->LightX = LightX;
    CooperateLight->LightY = LightY;
  }
  // Remains true when effects are hidden, so the frame's sounds still play without its pictures.
  bool drawn = true;
  const TPageData* page = CurrentPage();
  // A page whose first picture is named "160" is drawn even with effects switched off.
  const bool first160 =
      page && !page->PictureRecords.empty() && page->PictureRecords[0].PictureName == "160";
  if (KFEffectsShown() || first160)
    drawn = PlaceRecords(page, Pictures, X, Y,
                         [](const TKFPicture& D, int32_t PX, int32_t PY, const TRect& Rect) {
                           Twb_Mem8bit* pic = CachePictures ? CachePictures->GetPicture(
                                                                  const_cast<TKFPicture&>(D))
                                                            : nullptr;
                           if (pic && BackBuffer) BackBuffer->DrawAdditiveRect(PX, PY, *pic, Rect, true);
                         });
  // The sounds must come before StepFrame, which may change Frame and clear PassSoundPlayed; they
  // belong to the frame just drawn.
  PlayFrameSounds(drawn);
  return StepFrame();
}

// Draws colour-keyed instead of additive, ignores the effects switch and the light, and plays the
// two sounds by frame number alone, even if a picture lay out of bounds.
bool TVW_KFHandle::DrawFramePlain(int32_t X, int32_t Y) {
  PlaceRecords(CurrentPage(), Pictures, X, Y,
               [](const TKFPicture& D, int32_t PX, int32_t PY, const TRect& Rect) {
                 Twb_Mem8bit* pic =
                     CachePictures ? CachePictures->GetPicture(const_cast<TKFPicture&>(D)) : nullptr;
                 if (!pic) return;
                 pic->SetColorKeyed(true);
                 if (BackBuffer) BackBuffer->DrawRect(PX, PY, *pic, Rect, true);
               });
  if (Frame == Definition.SoundFrame1) PlaySound(Definition.Sound1);
  if (Frame == Definition.SoundFrame2) PlaySound(Definition.Sound2);
  return StepFrame();
}

// Moves PosX and PosY to the next point, as offsets from the user. Straight kinds go 70 towards
// the target; mirror kinds do so on every fourth call and flip one sign on the other three.
void TVW_KFHandle::StepPath(int32_t DX, int32_t DY) {
  const int32_t kind = Definition.PathKind;
  auto straight = [this](int32_t AimX, int32_t AimY) {
    const int64_t ex = int64_t(AimX) - PosX, ey = int64_t(AimY) - PosY;
    Distance = std::sqrt(float(ex * ex + ey * ey));
    // Avoids a division by zero when the point is already on the aim; both differences are 0 then,
    // so it stays put.
    if (Distance == 0.0f) Distance = 1.0f;
    PointCount = int32_t(Distance) / 70;
    // From (0, 0) to (300, 400) the distance is 500, PointCount 7 and the new point (42, 56). The
    // step is not shortened near the aim, so it can pass it.
    PosX = int32_t(std::trunc(float(PosX) + 70.0f * float(ex) / Distance));
    PosY = int32_t(std::trunc(float(PosY) + 70.0f * float(ey) / Distance));
  };
  if (kind == 1 || kind == 2 || kind == 9) {
    straight(DX, DY);
  } else if (IsMirrorKind(kind)) {
    switch (MirrorStep) {
      case 0: {
        // Undoes the flip of step 2, so the next ring continues from the previous first corner.
        // For a target at (300, 400) the first ring is (42, -56), (42, 56), (-42, 56), (-42, -56),
        // and the next starts at (84, -112).
        PosX = -PosX;
        const int32_t aimX = PosX > DX ? -DX : DX;
        const int32_t aimY = PosY < DY ? -DY : DY;
        straight(aimX, aimY);
        PointCount = int32_t(Distance) / 70 * 4;
        if (PointCount == 0) PointCount = 4;
        break;
      }
      case 1: PosY = -PosY; break;
      case 2: PosX = -PosX; break;
      default: PosY = -PosY; break;
    }
    MirrorStep = (MirrorStep + 1) % 4;
  }
}

void TVW_KFHandle::BuildPath(int32_t DX, int32_t DY, bool /*Plain*/) {
  const int32_t kind = Definition.PathKind;
  PosX = PosY = 0;
  PathIndex = 0;
  StepPath(DX, DY);
  // Kept now because the StepPath calls below change Distance; AddSidePoints needs the full
  // length.
  DistanceInt = int32_t(Distance);
  int32_t n = 0;
  if (kind == 1) {
    if (PointCount == 0) PointCount = 1;
    // The count is fixed before the loop, since StepPath rewrites PointCount. Distance 500 gives 7
    // + 2 = 9 points; Fly ends at the last index without drawing it.
    n = PointCount <= 1 ? PointCount + 1 : PointCount + 2;
  } else if (kind == 2 || kind == 3 || kind == 4) {
    n = PointCount <= 4 ? PointCount : PointCount + 4;
  } else if (kind == 5 || kind == 9 || kind == 10) {
    n = PointCount;
    if (DZ_Fight) {
      const int32_t art = DZ_Fight->FFighters1[0].FArtCode / 100;
      // Leaves a single point at the user, too few for AddSidePoints to extend.
      if (art >= 5523 && art <= 5526) n = 0;
    }
  } else {
    return;
  }
  PathX.assign(size_t(std::max(n, 1)), 0);
  PathY.assign(size_t(std::max(n, 1)), 0);
  for (int32_t i = 0; i < n; ++i) {
    PathX[size_t(i)] = PosX;
    PathY[size_t(i)] = PosY;
    StepPath(DX, DY);
  }
  if (kind == 5 || kind == 9 || kind == 10) AddSidePoints();
}

// Rearranges the path into groups of six, four path points followed by one above and one below the
// user, which is the stride Fly uses for kinds 5, 9 and 10.
void TVW_KFHandle::AddSidePoints() {
  const int32_t l = int32_t(PathX.size());
  // Fewer than two points leave no spacing to space the side points by.
  if (l < 2) return;
  const int32_t q = l / 4;
  // For kind 5 at distance 500 there are 28 points, so q = 7 and b = 650 / 14 = 46. The side
  // points lie at 46, 92 and so on above and below, and the path grows to 42 points.
  const int32_t b = (DistanceInt + 150) / (l / 2);
  const size_t sides = size_t(std::max(q, 1));
  UpX.assign(sides, 0);
  UpY.assign(sides, 0);
  DownX.assign(sides, 0);
  DownY.assign(sides, 0);
  for (int32_t i = 0; i < q; ++i) {
    UpY[size_t(i)] = -b * (i + 1);
    DownY[size_t(i)] = b * (i + 1);
  }
  std::vector<int32_t> x, y;
  x.reserve(size_t(l + 2 * q));
  y.reserve(size_t(l + 2 * q));
  int32_t old = 0;
  for (int32_t c = 0; c < q; ++c) {
    for (int k = 0; k < 4; ++k, ++old) {
      x.push_back(PathX[size_t(old)]);
      y.push_back(PathY[size_t(old)]);
    }
    x.push_back(UpX[size_t(c)]);
    y.push_back(UpY[size_t(c)]);
    x.push_back(DownX[size_t(c)]);
    y.push_back(DownY[size_t(c)]);
  }
  // Points left over when the length is no multiple of four follow without side points.
  for (; old < l; ++old) {
    x.push_back(PathX[size_t(old)]);
    y.push_back(PathY[size_t(old)]);
  }
  PathX = std::move(x);
  PathY = std::move(y);
}

void TVW_KFHandle::Fly(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, bool Plain,
                       bool& Finished) {
  const int32_t kind = Definition.PathKind;
  const int32_t len = int32_t(PathX.size());
  // An index outside the path draws nothing and reports no finished pass, so a partly filled last
  // group needs no special case.
  auto drawPoint = [&](int32_t I) {
    return I >= 0 && I < len && DrawAt(X1 + PathX[size_t(I)], Y1 + PathY[size_t(I)], X2, Y2, Plain);
  };
  switch (kind) {
    case 0:
    case 8:
      Finished = DrawAt(X1, Y1, X2, Y2, Plain);
      return;
    case 1:
      if (drawPoint(PathIndex)) {
        ++PathIndex;
        Finished = PathIndex >= len - 1;
      }
      return;
    case 2:
    case 4:
      // The whole path shows at once; the first point whose draw ends a pass finishes the effect.
      for (int32_t i = 0; i < len && !Finished; ++i) Finished = drawPoint(i);
      return;
    case 3:
      for (int32_t i = 0; i < 4 && !Finished; ++i)
        if (drawPoint(PathIndex * 4 + i)) {
          // The index moves on inside the loop, so the remaining points of this call already come
          // from the next ring.
          ++PathIndex;
          Finished = PathIndex * 4 + i >= len - 1;
        }
      return;
    case 5:
    case 9:
    case 10: {
      const int32_t m = Plain || len > 4 ? 6 : 4;
      for (int32_t i = 0; i < m && !Finished; ++i)
        if (drawPoint(PathIndex * 6 + i)) {
          ++PathIndex;
          Finished = PathIndex * 6 + i >= len - 1;
        }
      return;
    }
    case 6:
    case 11:
      Finished = DrawAt(X2, Y2, X2, Y2, Plain);
      return;
    default:
      return;  // 7, 12, 13, 98, 99: nothing is drawn in flight
  }
}

bool TVW_KFHandle::Play(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
  const int32_t kind = Definition.PathKind;
  // A null page still goes through DrawFrame, because StepFrame has to move the frame on. Kinds 98
  // and 99 open at the target, and an effect whose last frame lies within the opening can report
  // its end here.
  if (Opening && Frame <= Definition.OpeningFrames) {
    const TPageData* page = CurrentPage();
    if (!page || page->PictureRecords.empty() || page->PictureRecords[0].PictureName != "160") {
      const bool self = kind == 98 || kind == 99;
      const int32_t ax = self ? X2 : X1, ay = self ? Y2 : Y1;
      return DrawFrame(ax, ay, ax, ay);
    }
  }
  Opening = false;
  // Built once per flight: the offsets stay as first worked out, while X1 and Y1 are added anew at
  // every draw.
  if (NeedPath && kind != 0 && kind != 6) BuildPath(X2 - X1, Y2 - Y1, false);
  NeedPath = false;
  bool finished = false;
  Fly(X1, Y1, X2, Y2, false, finished);
  if (!finished) return false;
  NeedPath = true;
  // Setting Opening does not replay the opening by itself, as Frame stands past it after the last
  // pass; Rewind brings it back to 0.
  Opening = true;
  // Building a mirror path leaves MirrorStep at 1, and a new path has to start at step 0.
  if ((kind >= 1 && kind <= 5) || kind == 9 || kind == 10) MirrorStep = 0;
  return true;
}

// Runs the same course as Play through DrawFramePlain, but its opening is always at the user,
// ignores the "160" page and never reports the end.
bool TVW_KFHandle::PlayPlain(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
  const int32_t kind = Definition.PathKind;
  if (Opening && Frame <= Definition.OpeningFrames) {
    DrawFramePlain(X1, Y1);
    return false;
  }
  Opening = false;
  if (NeedPath && kind != 0 && kind != 6 && kind != 8) BuildPath(X2 - X1, Y2 - Y1, true);
  NeedPath = false;
  bool finished = false;
  Fly(X1, Y1, X2, Y2, true, finished);
  if (!finished) return false;
  NeedPath = true;
  Opening = true;
  if ((kind >= 1 && kind <= 5) || kind == 9 || kind == 10) MirrorStep = 0;
  return true;
}
