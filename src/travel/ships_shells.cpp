// The shells of the sea's guns, the effects of their hits and the time bar;
// the ship manager's lists of both.
#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/SarnSound.h"
#include "engine/rounding.h"
#include "engine/wb_db.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "net/wb_msgsender.h"
#include "platform/random.h"
#include "platform/tick_clock.h"
#include "scene/wb_mapctrl.h"
#include "engine/iso_projection.h"
#include "travel/ships.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"
#include "world/man_helpers.h"
#include "world/wb_man.h"

namespace {

// The cached interface picture of a name, -1 without the cache.
int32_t CachedPicture(const char* Name) { return CachePicDB ? MenuPictureNumber(Name) : -1; }

// These kinds are taken off the list by tag as soon as they land; UpdateProjectiles clears the
// others on its next pass. Draw uses the same test to choose the shadow.
bool HitsOnTheShipList(uint8_t Kind) { return Kind >= 1 && Kind <= 6; }

}  // namespace

// ---------------------------------------------------------------------------
// A shell
// ---------------------------------------------------------------------------

TDorv_Ammunition::TDorv_Ammunition(uint8_t NewKind, int32_t Angle, int32_t FromX, int32_t FromY, int32_t ToX,
                                   int32_t ToY, uint8_t ShooterClass)
    : StartX(FromX), StartY(FromY), TargetX(ToX), TargetY(ToY), Kind(NewKind) {
  // HeavyGunSpeedTable has columns for 15 to 45 degrees, so a class 4 angle outside them is
  // refused before anything is computed. AddProjectile turns the throw into -1.
  if (ShooterClass == 4 && (Angle < 15 || Angle > 45))
    throw std::invalid_argument("heavy gun angle " + std::to_string(Angle));
  SetFrameRows();
  Direction = DirectionToPoint(StartX, StartY, TargetX, TargetY);
  // Moves the start of a class 4 shot away from the given point, towards the side it fires to:
  // direction 2 moves it 30 left and 25 up. The direction is then worked out again from the moved
  // point, this time as the sector that picks a row of HeavyGunSpeedTable, so the move has to come
  // first.
  if (ShooterClass == 4 && AmmuManager) {
    if (Direction == 0) {
      StartY -= 50;
    } else if (Direction <= 3) {
      StartX -= 30;
      StartY -= 25;
    } else if (Direction == 4) {
      StartY += 10;
    } else {
      StartX += 30;
      StartY -= 25;
    }
    Direction = TDorv_AmmuManager::BearingSector(
        TDorv_AmmuManager::BearingOf(DirectionToPoint(StartX, StartY, TargetX, TargetY), StartX, StartY, TargetX, TargetY));
  }
  // Fallback speeds. The ballistics calls below replace them except for classes 1 to 3 at angles
  // outside 15 to 44: class 2 at 45 degrees in direction 4 keeps 530.
  if (ShooterClass >= 1 && ShooterClass <= 4) {
    static const int16_t speeds[4][4] = {
        {500, 570, 640, 740},  // directions 1 and 7
        {480, 540, 610, 710},  // 3 and 5
        {500, 530, 600, 700},  // 4
        {480, 550, 620, 720},  // any other
    };
    const int row = Direction == 1 || Direction == 7 ? 0 : Direction == 3 || Direction == 5 ? 1 : Direction == 4 ? 2 : 3;
    Speed = speeds[row][ShooterClass - 1];
  }
  // The line runs to the target as given, before TargetY is corrected below. StartSide is the side
  // of a point 10 above the target, the side the arc flies on, and Update sees a landing when the
  // shell's side changes. For a line from (0, 0) to (100, 0) the point (100, -10) gives 1, and a
  // shell below the line gives -1.
  SetReferenceLine(StartX, StartY, TargetX, TargetY);
  StartSide = SideOfLine(TargetX, TargetY - 10);
  if (ShooterClass == 4)
    SetHeavyGunBallistics(Angle);
  else
    SetBallistics(Angle, ShooterClass);
  const double a = Angle * M_PI / 180.0;
  HorizontalSpeed = Speed * double(float(std::cos(a)));
  VerticalSpeed = Speed * double(float(std::fabs(std::sin(a))));
  // Kept apart because class 5 sets Speed to 250 further down, while Update computes the lift from
  // the launch value.
  LaunchSpeed = Speed;
  float gx = 0, gy = 0;
  UnprojectIsoPoint(float(StartX), float(StartY), gx, gy);
  GroundStartX = SaturatingTrunc(gx);
  GroundStartY = SaturatingTrunc(gy);
  // Straight up or down the screen the shell falls at its range.
  const double range = Gravity != 0 ? HorizontalSpeed * VerticalSpeed * 2 / Gravity : 0;
  if (Kind >= 1 && Kind <= 10 && Direction == 4)
    TargetY = StartY + int32_t(0.6 * range);
  else if (Kind == 11 && Direction == 6)
    TargetY = StartY + int32_t(1.1 * range);
  else if (Kind >= 1 && Kind <= 11 && Direction == 0)
    TargetY = StartY - int32_t(0.7 * range);
  // Unprojected after the correction above, so that the ground path in Update leads to the
  // corrected TargetY.
  UnprojectIsoPoint(float(TargetX), float(TargetY), gx, gy);
  GroundTargetX = SaturatingTrunc(gx);
  GroundTargetY = SaturatingTrunc(gy);
  LaunchTime = FrameTime = TickClock;
  // Values for the Mode 4 branch of Update: 250 points a second straight to the target, under an
  // arc two thirds as high as the distance. 300 points give a height of 200.
  if (ShooterClass == 5) {
    Speed = 250;
    const double dx = double(TargetX) - StartX, dy = double(TargetY) - StartY;
    Distance = float(std::sqrt(dx * dx + dy * dy));
    ArcHeight = std::clamp<int32_t>(int32_t(std::lround(Distance * 2.0 / 3.0)), 0, 65535);
  }
}

// Chooses the pictures and the band of rows that holds the frames. Kind 21 shares the band of kind
// 12; other kinds above 13 get the empty band of row 0. Without the picture cache the numbers are
// -1, which Draw skips.
void TDorv_Ammunition::SetFrameRows() {
  FrameCount = Kind == 12 || Kind == 21 ? 5 : 4;
  switch (Kind) {
    case 11:
      Picture = CachedPicture("snowball");
      Picture2 = CachedPicture("seaf64");
      break;
    case 12:
      Picture = CachedPicture("year9201");
      Picture2 = CachedPicture("year9202");
      break;
    case 21:
      Picture = CachedPicture("year_Thi");
      Picture2 = CachedPicture("year9202");
      break;
    default:
      Picture = CachedPicture("seaf64");
      break;
  }
  static const int16_t rows[14][2] = {{0, 0},   {85, 102}, {34, 51}, {102, 119}, {68, 85}, {0, 17}, {17, 34},
                                      {0, 0},   {0, 0},    {0, 0},   {0, 0},     {0, 17},  {0, 36}, {85, 102}};
  const int16_t* row = Kind == 21 ? rows[12] : Kind <= 13 ? rows[Kind] : rows[0];
  FrameRowTop = row[0];
  FrameRowBottom = row[1];
}

// Needs Direction to be set already. Class 2 at 32 degrees in direction 2 takes the horizontal
// group and the second band: speed 450, gravity 900. Below 15 or from 45 degrees on, the gravity
// alone changes.
void TDorv_Ammunition::SetBallistics(int32_t Angle, uint8_t ShooterClass) {
  if (Direction > 7) return;
  // By direction group (vertical, diagonal, horizontal) and angle band
  // (15-29, 30-34, 35-39, 40-44, any other): the speeds of classes 1..3
  // and the gravity; the last band keeps the speed.
  struct Cell {
    int16_t Speed[3];
    float Gravity;
  };
  static const Cell cells[3][5] = {
      {{{420, 410, 450}, 900}, {{440, 440, 500}, 800}, {{460, 470, 550}, 730}, {{480, 500, 600}, 720}, {{0, 0, 0}, 680.8f}},
      {{{390, 430, 430}, 900}, {{410, 450, 480}, 800}, {{430, 480, 530}, 730}, {{450, 510, 580}, 720}, {{0, 0, 0}, 660.8f}},
      {{{370, 430, 500}, 1000}, {{390, 450, 550}, 900}, {{420, 490, 580}, 800}, {{450, 520, 600}, 750}, {{0, 0, 0}, 720}},
  };
  const int group = Direction == 0 || Direction == 4 ? 0 : Direction == 2 || Direction == 6 ? 2 : 1;
  const int band = Angle >= 15 && Angle <= 29 ? 0 : Angle >= 30 && Angle <= 34 ? 1 : Angle >= 35 && Angle <= 39 ? 2
                 : Angle >= 40 && Angle <= 44 ? 3 : 4;
  const Cell& cell = cells[group][band];
  Gravity = cell.Gravity;
  if (band < 4 && ShooterClass >= 1 && ShooterClass <= 3) Speed = cell.Speed[ShooterClass - 1];
}

void TDorv_Ammunition::SetHeavyGunBallistics(int32_t Angle) {
  if (Direction > 11 || Angle < 15 || Angle > 45) throw std::invalid_argument("heavy gun shot");
  // Angle 15 reads column 0 and angle 45 column 30; the check above keeps both indices inside the
  // table.
  Speed = HeavyGunSpeedTable[Direction][size_t(Angle - 15)];
  Gravity = 1800;
}

void TDorv_Ammunition::SetReferenceLine(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
  LineX1 = X1;
  LineY1 = Y1;
  LineX2 = X2;
  LineY2 = Y2;
}

// The sign of the cross product of the line and the vector to the point. Differences of two int32
// values need 33 bits and their products can pass 64, hence the 128-bit sum. Update tests for -1
// alone, so the 7 of a point on the line goes with 1.
int32_t TDorv_Ammunition::SideOfLine(int32_t PX, int32_t PY) const {
  // Exact, so that a point far past the line (a flight the clock ran on
  // after a stall) is still seen beyond it; within the map's range this is
  // the 32-bit sum the peers compute. On the line counts as 7.
  const __int128 s = __int128(int64_t(LineY2) - LineY1) * (int64_t(PX) - LineX1) -
                     __int128(int64_t(LineX2) - LineX1) * (int64_t(PY) - LineY1);
  return s > 0 ? 1 : s < 0 ? -1 : 7;
}

// Computes the place from the time since launch instead of adding steps, so late or uneven updates
// do not bend the path. Mode 1 is the ballistic flight, Mode 4 the straight path with a sine arc,
// and Mode 0 a shell that has come down.
void TDorv_Ammunition::Update() {
  const uint32_t now = TickClock;
  const uint32_t elapsed = now - LaunchTime;
  if (elapsed == 0) return;
  if (Mode == 1) {
    const int32_t prevX = X, prevY = Y, prevShadowX = ShadowX, prevShadowY = ShadowY;
    const double dx = double(GroundTargetX) - GroundStartX, dy = double(GroundTargetY) - GroundStartY;
    // With no ground distance there is no direction to fly in and d would divide by zero, so the
    // shell ends here, without a report.
    if (dx == 0 && dy == 0) {
      Mode = 0;
      return;
    }
    const double d = std::sqrt(dx * dx + dy * dy);
    const double gx = GroundStartX + dx * HorizontalSpeed * elapsed / (d * 2000);
    const double gy = GroundStartY + dy * VerticalSpeed * elapsed / (d * 2000);
    const float lift = float(double(elapsed) * LaunchSpeed / 2000);
    // A flight the clock ran on far past its landing (the client stalled,
    // a machine woke from sleep) falls beyond every point: the points are
    // held to the int32 range rather than left undefined.
    int32_t ix = SaturatingTrunc(gx);
    const int32_t iy = SaturatingTrunc(gy);
    // Makes ix + iy even before the projection: 101 and 200 become 102 and 200. The largest int32
    // is left alone because adding 1 would overflow.
    if (((int64_t(ix) + iy) & 1) != 0 && ix < std::numeric_limits<int32_t>::max()) ix += 1;
    const float t = float(elapsed) / 1000.0f;
    // With a vertical speed of 220 and gravity 800 the shell is 30 up after 0.25 s and back at 0
    // after 0.55 s.
    Altitude = float(VerticalSpeed * t - Gravity * t * t / 2);
    const int32_t sy = SaturatingTrunc(float(iy) - Altitude);
    // Fixes the landing row the first time the shell is below its starting height; a LandingY of 0
    // stands for not yet set. It lies half the distance found here from the start, on the target's
    // side: with the start at 1000, sy at 900 and a smaller target row, the distance is 100 and
    // LandingY becomes 950. With equal ground rows it stays the bare distance.
    if (Altitude < 0 && LandingY == 0) {
      LandingY = ClampToInt32(std::abs(int64_t(sy) - GroundStartY));
      if (GroundStartY > GroundTargetY)
        LandingY = ClampToInt32(int64_t(GroundStartY) - LandingY / 2);
      else if (GroundStartY < GroundTargetY)
        LandingY = ClampToInt32(int64_t(GroundStartY) + LandingY / 2);
      Falling = 1;
    }
    float mx = 0, my = 0, depth = 0;
    ProjectIsoPoint(float(ix), float(sy), -lift, mx, my, depth);
    X = SaturatingTrunc(mx);
    Y = SaturatingTrunc(my);
    ShadowX = X;
    // The share of the way covered in X puts the shadow on the straight line from start to target;
    // at 0.5 it is midway. When TargetX equals StartX there is no width to divide by, and the
    // plain difference is used.
    const double f = TargetX != StartX ? (double(X) - StartX) / (double(TargetX) - StartX) : double(X) - StartX;
    ShadowY = SaturatingTrunc(StartY + (double(TargetY) - StartY) * f);
    bool landed = false;
    // A shot straight up or down the screen flies along its own line, so the side test cannot show
    // it coming down; rows are compared instead. Kind 11 uses direction 6 where kinds 1 to 10 use
    // 4.
    const bool upright = (Kind >= 1 && Kind <= 10 && (Direction == 0 || Direction == 4)) ||
                         (Kind == 11 && (Direction == 0 || Direction == 6));
    if (upright) {
      const uint8_t down = Kind == 11 ? 6 : 4;
      if (TargetY >= StartY)
        landed = Direction == down ? (Y >= LandingY && Falling) : Y >= TargetY;
      else if (Falling)
        landed = Direction == 0 ? Y >= LandingY : Y >= TargetY;
    } else {
      // A change of side means the arc has come down through the line. The shell is put back to
      // its previous place, so the report and the search for hits use the last point before the
      // crossing.
      const int32_t side = SideOfLine(X, Y);
      const bool nowPositive = side != -1, startPositive = StartSide != -1;
      if (nowPositive != startPositive) {
        landed = true;
        X = prevX;
        Y = prevY;
        ShadowX = prevShadowX;
        ShadowY = prevShadowY;
      }
    }
    if (landed) {
      // Leaving Mode 1 keeps the next update out of this branch, so the landing is reported once.
      Mode = 0;
      SendLandingReport();
      Reported = 1;
    }
  } else if (Mode == 4) {
    // Widened because the product can pass 32 bits. A Distance of 0 meets the test below at once,
    // so f does not divide by zero. With a distance of 500 and speed 250, after 1000 ms f is 0.5,
    // table entry 90 is -1 and Height is -333, which is 333 rows up. This branch sends no report.
    const float travelled = float(int64_t(elapsed) * Speed / 1000);
    if (travelled >= 0) {
      if (travelled >= Distance) {
        X = TargetX;
        Y = TargetY;
        Height = 0;
        Mode = 0;
      } else {
        const double f = travelled / Distance;
        X = StartX + int32_t(std::lround((TargetX - StartX) * f));
        Y = StartY + int32_t(std::lround((TargetY - StartY) * f));
        Height = int32_t(std::lround(SeaSineTable[size_t(std::lround(f * 180))] * ArcHeight));
      }
    }
  }
  if (now - FrameTime > uint32_t(FrameInterval)) {
    FrameTime = now;
    if (++Frame >= FrameCount) Frame = 0;
  }
}

void TDorv_Ammunition::SendLandingReport() const {
  if (!MsgSender) return;
  // The tag and both coordinates are cut to their low 16 bits, in this order, and the list of hits
  // follows them.
  const std::string where = Twb_MsgSender::WordToLEBytes2(uint16_t(Tag)) +
                            Twb_MsgSender::WordToLEBytes2(uint16_t(X)) + Twb_MsgSender::WordToLEBytes2(uint16_t(Y));
  if (Report) {
    // A computer ship's shell is reported as 64 with the player ships it hit, another shell as 32
    // with what CollectHitShips finds. Inside a harbour rectangle the report still goes out, with
    // an empty list.
    const uint8_t sub = NpcShooter ? 64 : 32;
    // A harbour is safe: nobody there is hit.
    std::string hits;
    if (!IsInSeaSafeZone(X, Y) && BoatManager)
      hits = NpcShooter ? BoatManager->CollectHitPlayerShips(X, Y) : BoatManager->CollectHitShips(X, Y);
    MsgSender->SendShipCommand(sub, where + hits);
  } else if (ManHitMode >= 1 && ManHitMode <= 3) {
    MsgSender->SendActivityCommand(161, where + TDorv_AmmuManager::FindTargetNear(X, Y));
  }
}

// The shadow is painted before the shell, so the shell covers it where they meet. The kinds drawn
// differ by mode: 21 appears in Mode 1 but not in Mode 4, 13 the other way round, and the early
// returns leave out the rest.
void TDorv_Ammunition::Draw(int32_t CameraX, int32_t CameraY) const {
  if (!CachePicDB || !BackBuffer || Mode == 0) return;
  const int32_t w = Kind == 12 || Kind == 21 ? 36 : 21;
  const TRect frame{Frame * w, FrameRowTop, (Frame + 1) * w, FrameRowBottom};
  const TRect shadow{0, 119, 21, 136};
  // A flight held at the ends of the int32 range is drawn far off the view.
  auto onView = [](int32_t P, int32_t Camera) { return ClampToInt32(int64_t(P) - Camera); };
  auto rect = [&](int32_t Pic, int32_t PX, int32_t PY, const TRect& R) {
    if (Pic >= 0) CachePicDB->DrawRectToPic(Pic, *BackBuffer, onView(PX, CameraX), onView(PY, CameraY), R, true);
  };
  auto whole = [&](int32_t Pic, int32_t PX, int32_t PY) {
    if (Pic >= 0) CachePicDB->DrawToPic(Pic, *BackBuffer, onView(PX, CameraX), onView(PY, CameraY), true);
  };
  if (Mode == 1) {
    if (HitsOnTheShipList(Kind) || Kind == 11)
      rect(Kind == 11 ? Picture2 : Picture, ShadowX, ShadowY, shadow);
    else if (Kind == 12 || Kind == 21)
      whole(Picture2, ShadowX, ShadowY);
    else
      return;
    rect(Picture, X, Y, frame);
  } else if (Mode == 4) {
    if (HitsOnTheShipList(Kind) || Kind == 13)
      rect(Picture, X, Y, shadow);
    else if (Kind == 11)
      rect(Picture2, X, Y, shadow);
    else if (Kind == 12)
      whole(Picture2, X, Y);
    else
      return;
    // Height comes from the negative sine, so adding it lifts the shell above its shadow.
    rect(Picture, X, Y + Height, frame);
  }
}

// ---------------------------------------------------------------------------
// An effect
// ---------------------------------------------------------------------------

const TDorv_AmmuFire::TKindRow& TDorv_AmmuFire::Row(uint8_t Kind) {
  // The row number is the effect kind, so the order must stay. After the entry name come the
  // frame's width and height and the number of the last frame, counted from 0: the 8 of "Ammu01"
  // means nine frames.
  static const TKindRow rows[22] = {
      {"", 0, 0, 0, ""},
      {"Ammu01", 70, 50, 8, "pic\\DorvShip.mrg"},
      {"Ammu02", 230, 210, 14, "pic\\DorvShip.mrg"},
      {"Ammu03", 250, 210, 17, "pic\\DorvShip.mrg"},
      {"BigW", 78, 105, 5, "pic\\DorvShip.mrg"},
      {"MinW", 58, 85, 5, "pic\\DorvShip.mrg"},
      {"SmlW", 23, 48, 5, "pic\\DorvShip.mrg"},
      {"mwood", 248, 247, 5, "pic\\DorvShip01.mrg"},
      {"bwood", 320, 320, 7, "pic\\DorvShip01.mrg"},
      {"bfire3", 120, 180, 10, "pic\\DorvShip01.mrg"},
      {"bfire5", 110, 110, 10, "pic\\DorvShip01.mrg"},
      {"sdrop", 100, 100, 6, "pic\\ItemNpc1.mrg"},
      {"sdman", 60, 60, 3, "pic\\ItemNpc1.mrg"},
      {"year9203", 80, 80, 14, "pic\\ItemNpc1.mrg"},
      {"torpedo1", 48, 48, 9, "pic\\DorvShip.mrg"},
      {"torpedo2", 96, 96, 9, "pic\\DorvShip.mrg"},
      {"torpedo3", 144, 144, 9, "pic\\DorvShip.mrg"},
      {"", 0, 0, 0, ""},
      {"", 0, 0, 0, ""},
      {"", 0, 0, 0, ""},
      {"", 0, 0, 0, ""},
      {"950", 100, 100, 5, "pic\\KongFu9.mrg"},
  };
  return rows[Kind <= 21 ? Kind : 0];
}

// Returns null for the two ship archives, because EffectPicture loads those through archives the
// manager keeps open. Another archive is opened for this one load and closed on return.
std::shared_ptr<const Twb_Mem8bit> TDorv_AmmuFire::PictureOfOwnArchive(uint8_t Kind) {
  const TKindRow& row = Row(Kind);
  const std::string archive = row.Archive;
  if (archive == "pic\\DorvShip.mrg" || archive == "pic\\DorvShip01.mrg") return nullptr;
  if (archive.empty()) return LoadKeyedPicture(nullptr, "");
  std::unique_ptr<Twb_MrgFile> opened = Twb_MrgFile::OpenOptional(archive);
  return LoadKeyedPicture(opened.get(), row.Entry);
}

TDorv_AmmuFire::TDorv_AmmuFire(uint8_t NewKind, std::shared_ptr<const Twb_Mem8bit> NewPicture)
    : Kind(NewKind), Picture(std::move(NewPicture)) {
  if (Kind < 1 || Kind > 21) throw std::invalid_argument("effect kind " + std::to_string(Kind));
  const TKindRow& row = Row(Kind);
  FrameWidth = row.Width;
  FrameHeight = row.Height;
  LastFrame = row.LastFrame;
  FrameTime = CycleTime = TickClock;
}

// Kinds 1 to 10 step after more than 100 ms and follow the ship they are anchored to; kinds 11 to
// 21 step after more than 60 ms. An effect tied to a man goes on following him even after its
// frames have ended.
void TDorv_AmmuFire::Animate() {
  const uint32_t now = TickClock;
  if (!Finished) {
    if (Kind <= 10) {
      if (now - FrameTime > 100) {
        if (++Frame > LastFrame) {
          Finished = 1;
          // The splashes go into empty slots, so this effect, which still holds its own, is not
          // replaced while its method runs. DrawFires reads FireHigh again on each turn, so
          // splashes in higher slots are drawn in the same pass.
          if ((Kind == 7 || Kind == 8) && BoatManager) {
            // The wreckage falls as eight splashes around it.
            for (int round = 0; round < 2; ++round) {
              const int32_t offsets[4][2] = {{60, 100}, {200, 240}, {200, 100}, {60, 240}};
              const int32_t signs[4][2] = {{-1, -1}, {1, 1}, {1, -1}, {-1, 1}};
              for (int k = 0; k < 4; ++k) {
                const int32_t rx = Random(100), ry = Random(100);
                // For the first corner, random values of 30 and 40 give X - 30 + 60 and Y - 40 +
                // 100, a splash at X + 30, Y + 60. Ship id 0 leaves the splash unanchored.
                BoatManager->AddFire(0, 6, X + signs[k][0] * rx + offsets[k][0], Y + signs[k][1] * ry + offsets[k][1], 0);
              }
            }
            BoatManager->TrimFireCount();
          }
        }
        FrameTime = now;
      }
      if (Anchor != -1 && BoatManager) {
        // AddFire stored ship minus effect, so ship minus offset gives the place back: a ship at
        // 500 and an effect at 395 give 105, and with the ship at 510 the effect moves to 405. If
        // the lookup finds no ship, the effect stays where it was.
        const TSeaShip* ship = OnNpcShip ? static_cast<const TSeaShip*>(BoatManager->GetNpcBoat(Anchor))
                                         : static_cast<const TSeaShip*>(BoatManager->GetBoat(Anchor));
        if (ship) {
          X = ship->X - OffsetX;
          Y = ship->Y - OffsetY;
        }
      }
    } else if (now - FrameTime > 60) {
      FrameTime = now;
      if (++Frame > LastFrame) {
        Frame = 0;
        Finished = 1;
      }
    }
  }
  if (ManId != 0 && wb_Mans)
    if (const Twb_Man* man = wb_Mans->GetMan(ManIndex())) {
      X = man->GetX() - OffsetX;
      Y = man->FPosY - OffsetY;
    }
  if (now - CycleTime > 250) {
    if (++Cycle > 4) Cycle = 0;
    CycleTime = now;
  }
}

int32_t TDorv_AmmuFire::ManIndex() const { return ManId != 0 && wb_Mans ? wb_Mans->IndexOf(ManId) : -1; }

// The frames are stacked from top to bottom: frame 2 of height 50 covers rows 100 to 150.
TRect TDorv_AmmuFire::FrameRect() const { return TRect{0, FrameHeight * Frame, FrameWidth, FrameHeight * (Frame + 1)}; }

void TDorv_AmmuFire::Draw(int32_t CameraX, int32_t CameraY) {
  // Stepping comes before the test, so an effect that ends in this call is not drawn with a frame
  // past its last.
  Animate();
  if (Finished || !Picture || !BackBuffer || Picture->Width <= 0) return;
  BackBuffer->DrawAdditiveRect(X - CameraX, Y - CameraY, *Picture, FrameRect(), true);
}

void TDorv_AmmuFire::DrawToSurface(int32_t CameraX, int32_t CameraY) {
  Animate();
  if (!Finished) BlitToSurface(X - CameraX, Y - CameraY);
}

void TDorv_AmmuFire::BlitToSurface(int32_t ScreenX, int32_t ScreenY) const {
  if (Picture) AddToSceneArea(*Picture, FrameRect(), ScreenX, ScreenY, 0);
}

// ---------------------------------------------------------------------------
// The time bar
// ---------------------------------------------------------------------------

void TDorv_TimeBar::Setup(uint8_t NewKind, const TRect& NewBarRect, const TRect& NewOuterRect,
                          uint16_t NewBackColor, uint16_t NewBarColor, int16_t Seconds) {
  Kind = NewKind;
  Duration = Seconds;
  BackColor = NewBackColor;
  BarColor = NewBarColor;
  BarRect = NewBarRect;
  OuterRect = NewOuterRect;
  // Taken before Right is pulled back to the left edge below, after which BarRect no longer holds
  // the full width.
  Width = BarRect.Right - BarRect.Left;
  // Update divides by 2000, so the factor 2 here cancels out: 100 points over 5 seconds give a
  // rate of 40, and after 2500 ms the bar shows 2500 * 40 / 2000 = 50.
  Rate = Duration > 0 ? double(Width) / Duration * 2 : 0;
  StartRight = BarRect.Left;
  BarRect.Right = StartRight;
  Full = 0;
  if (Kind == 3) {
    Picture = CachedPicture("tbr001");
    Picture2 = CachedPicture("tbr002");
  } else if (Kind == 4) {
    Picture = CachedPicture("seaf45");
  }
  StartTime = TickClock;
}

void TDorv_TimeBar::Update() {
  Elapsed = TickClock - StartTime;
  // A bar of no duration is full at once.
  if (Duration <= 0) {
    BarRect.Right = BarRect.Left + Width;
    Full = 1;
    return;
  }
  // The width comes from the whole time since Setup, so a bar that was not drawn for a while
  // catches up at once; the minimum stops it at the full width. Full then stays 1 until the next
  // Setup.
  if (BarRect.Right - BarRect.Left < Width) {
    Shown = int32_t(Elapsed * Rate / 2000);
    BarRect.Right = std::min(StartRight + Shown, BarRect.Left + Width);
  }
  if (BarRect.Right - BarRect.Left >= Width) Full = 1;
}

void TDorv_TimeBar::Draw() {
  Update();
  // The growing rectangle is the part of the bar's picture shown.
  if (Kind == 3) {
    DrawMenuPicture(Picture2, OuterRect.Left, OuterRect.Top, true);
    DrawMenuPictureRect(Picture, OuterRect.Left + 6, OuterRect.Top + 3, BarRect, true);
  } else if (Kind == 4) {
    DrawMenuPictureRect(Picture, OuterRect.Left, OuterRect.Top + 442, BarRect, true);
  }
}

// ---------------------------------------------------------------------------
// The manager's shells and effects
// ---------------------------------------------------------------------------

int32_t TDorv_BoatManager::FindFreeFireSlot() const {
  for (int32_t i = 0; i < MaxFires; ++i)
    if (!Fires[size_t(i)]) return i;
  return -1;
}

int32_t TDorv_BoatManager::FindFreeProjectileSlot() const {
  for (int32_t i = 0; i < MaxProjectiles; ++i)
    if (!Projectiles[size_t(i)]) return i;
  return -1;
}

// Keeps one picture per kind, shared by the effects and by the deck flames, which ask for kinds 2
// and 3. The second ship archive is opened when a kind first needs it and then stays open.
std::shared_ptr<const Twb_Mem8bit> TDorv_BoatManager::EffectPicture(uint8_t Kind) {
  if (Kind > 21) return nullptr;
  auto& cached = FEffectPictures[Kind];
  if (cached) return cached;
  const TDorv_AmmuFire::TKindRow& row = TDorv_AmmuFire::Row(Kind);
  const std::string archive = row.Archive;
  if (archive == "pic\\DorvShip.mrg") {
    cached = LoadKeyedPicture(ShipArchive(), row.Entry);
  } else if (archive == "pic\\DorvShip01.mrg") {
    if (!FShipArchive2) FShipArchive2 = Twb_MrgFile::OpenOptional(archive);
    cached = LoadKeyedPicture(FShipArchive2.get(), row.Entry);
  } else {
    cached = TDorv_AmmuFire::PictureOfOwnArchive(Kind);
  }
  return cached;
}

// Returns the slot, or -1 when the kind is out of range or no slot is free, in which case the
// effect is dropped. The kind is tested first because the constructor throws outside the same
// range.
int32_t TDorv_BoatManager::AddFire(uint32_t Id, uint8_t Kind, int32_t X, int32_t Y, int32_t ShipId) {
  if (Kind < 1 || Kind > 21) return -1;
  const int32_t slot = FindFreeFireSlot();
  if (slot < 0) return -1;
  auto fire = std::make_unique<TDorv_AmmuFire>(Kind, EffectPicture(Kind));
  fire->Tag = Id;
  fire->X = X;
  fire->Y = Y;
  if (ShipId != 0) {
    // Ids above 100000000 belong to computer ships: 100000013 is looked up in their list, 1000 in
    // the other. An effect whose ship is not found stays at the point given.
    const bool npc = ShipId > 100000000;
    const int32_t anchor = npc ? IndexOfNpcBoat(ShipId) : IndexOfBoat(ShipId);
    const TSeaShip* ship = npc ? static_cast<const TSeaShip*>(GetNpcBoat(anchor))
                               : static_cast<const TSeaShip*>(GetBoat(anchor));
    if (ship) {
      fire->Anchor = anchor;
      fire->OnNpcShip = npc ? 1 : 0;
      fire->OffsetX = ship->X - X;
      fire->OffsetY = ship->Y - Y;
    }
  }
  Fires[size_t(slot)] = std::move(fire);
  FiresActive = 1;
  ++FireCount;
  // One past the highest slot taken, where the loops over Fires stop: an effect put in slot 6
  // makes it at least 7.
  FireHigh = std::max(FireHigh, slot + 1);
  return slot;
}

int32_t TDorv_BoatManager::AddProjectile(uint32_t Id, uint8_t Kind, int32_t Angle, int32_t StartX, int32_t StartY,
                                         int32_t TargetX, int32_t TargetY, uint8_t Report, uint8_t NpcShooter,
                                         uint8_t ShooterClass) {
  const int32_t slot = FindFreeProjectileSlot();
  if (slot < 0) return -1;
  std::unique_ptr<TDorv_Ammunition> shell;
  // Nothing is stored or counted until the constructor has succeeded, so a refused shot takes no
  // slot.
  try {
    shell = std::make_unique<TDorv_Ammunition>(Kind, Angle, StartX, StartY, TargetX, TargetY, ShooterClass);
  } catch (const std::invalid_argument&) {
    return -1;
  }
  shell->Tag = Id;
  // Mode 1 starts the ballistic flight. The mode, tag and report flags are set before the shell
  // enters the list, since Update and its landing report read them.
  shell->Mode = 1;
  shell->Report = Report;
  shell->NpcShooter = NpcShooter;
  Projectiles[size_t(slot)] = std::move(shell);
  ++ProjectileCount;
  ProjectileHigh = std::max(ProjectileHigh, slot + 1);
  return slot;
}

void TDorv_BoatManager::RemoveProjectiles(uint32_t Id) {
  for (int32_t i = 0; i < ProjectileHigh; ++i) {
    auto& shell = Projectiles[size_t(i)];
    if (shell && shell->Tag == Id) {
      shell.reset();
      --ProjectileCount;
    }
  }
  // Lowers the bound to the highest shell left: with slots 0 and 2 taken it becomes 3. With no
  // shell left the bound stays as it was, and the loops pass over the empty slots.
  for (int32_t i = ProjectileHigh; i-- > 0;)
    if (Projectiles[size_t(i)]) {
      ProjectileHigh = i + 1;
      return;
    }
}

void TDorv_BoatManager::UpdateProjectiles() {
  for (int32_t i = 0; i < ProjectileHigh; ++i) {
    auto& shell = Projectiles[size_t(i)];
    if (!shell) continue;
    // A shell that landed on an earlier update and was not taken off by
    // its tag (the kinds without a list of their own) goes now, so long
    // play cannot fill every slot.
    if (shell->Mode == 0) {
      shell.reset();
      --ProjectileCount;
      continue;
    }
    // A throw from one shell leaves it in the list for the next pass and lets the others move on.
    try {
      shell->Update();
    } catch (const std::exception&) {
      continue;
    }
    // The landing report has already gone out inside Update. The removal empties this slot too, so
    // shell must not be used after this line.
    if (shell->Mode == 0 && HitsOnTheShipList(shell->Kind)) RemoveProjectiles(shell->Tag);
  }
}

// Lowers FireHigh to one past the highest effect left; with none left it keeps its value.
void TDorv_BoatManager::TrimFireCount() {
  for (int32_t i = FireHigh; i-- > 0;)
    if (Fires[size_t(i)]) {
      FireHigh = i + 1;
      return;
    }
}

namespace {

// The offset of the gun that fires towards ShotDir on a medium (kinds 3,
// 4) or large (5, 6) ship heading ShipDir.
void AdjustGunPoint(uint8_t Kind, uint8_t ShipDir, uint8_t ShotDir, int32_t& X, int32_t& Y) {
  // Points added to the ship's position. A kind 3 ship heading 0 and firing towards 2 uses the
  // second column of vertical and fires from 20 left and 10 up.
  struct Offset {
    int8_t X, Y;
  };
  // Columns: shot 0, shots 1-3, shot 4, shots 5-7.
  auto four = [ShotDir](const Offset (&Row)[4]) {
    return Row[ShotDir == 0 ? 0 : ShotDir <= 3 ? 1 : ShotDir == 4 ? 2 : 3];
  };
  // Columns: shots 0, 1, 7; shots 2, 6; shots 3-5.
  auto three = [ShotDir](const Offset (&Row)[3]) {
    return Row[ShotDir == 0 || ShotDir == 1 || ShotDir == 7 ? 0 : ShotDir == 2 || ShotDir == 6 ? 1 : 2];
  };
  Offset o{0, 0};
  if (Kind == 3 || Kind == 4) {
    static const Offset vertical[4] = {{0, -10}, {-20, -10}, {0, -10}, {20, -10}};
    static const Offset dir1[4] = {{-10, -25}, {-25, 10}, {-25, 10}, {-10, -25}};
    static const Offset dir3[4] = {{-15, -10}, {-15, -10}, {10, 15}, {10, 15}};
    static const Offset dir5[4] = {{15, -10}, {-10, 15}, {-10, 15}, {15, -10}};
    static const Offset dir7[4] = {{0, -20}, {0, -20}, {25, 0}, {25, 0}};
    static const Offset dir2[3] = {{-25, -15}, {-25, 0}, {-25, 15}};
    static const Offset dir6[3] = {{10, -10}, {10, 0}, {10, 15}};
    switch (ShipDir) {
      case 0: case 4: o = four(vertical); break;
      case 1: o = four(dir1); break;
      case 3: o = four(dir3); break;
      case 5: o = four(dir5); break;
      case 7: o = four(dir7); break;
      case 2: o = three(dir2); break;
      default: o = three(dir6); break;
    }
  } else if (Kind == 5 || Kind == 6) {
    static const Offset vertical[4] = {{0, -10}, {-30, -10}, {0, -10}, {30, -10}};
    static const Offset dir15[4] = {{0, -10}, {-20, 15}, {0, -10}, {20, -15}};
    static const Offset dir37[4] = {{0, -10}, {-40, -10}, {0, -10}, {20, 15}};
    // For headings 2 and 6 of the large ships: a shot towards 4 takes the third column, 20 down.
    static const Offset side[3] = {{0, -20}, {0, 0}, {0, 20}};
    switch (ShipDir) {
      case 0: case 4: o = four(vertical); break;
      case 1: case 5: o = four(dir15); break;
      case 3: case 7: o = four(dir37); break;
      default: o = three(side); break;
    }
  } else {
    // Kinds 1 and 2, like others without a table, fire from the ship's own point.
    return;
  }
  X += o.X;
  Y += o.Y;
}

}  // namespace

void TDorv_BoatManager::FireFromShip(int32_t ShipId, int32_t TargetX, int32_t TargetY, uint32_t ProjectileId,
                                     uint8_t Kind, int32_t Angle, uint8_t Report, uint8_t ShooterClass) {
  const bool npc = ShipId > 100000000;
  const TSeaShip* ship = npc ? static_cast<const TSeaShip*>(GetNpcBoat(IndexOfNpcBoat(ShipId)))
                             : static_cast<const TSeaShip*>(GetBoat(IndexOfBoat(ShipId)));
  if (!ship) return;
  int32_t x = ship->X, y = ship->Y;
  // The shot's direction is an argument and so is worked out before the call moves x and y. The
  // mask keeps the ship's heading within the 0 to 7 the tables are written for.
  AdjustGunPoint(ship->Kind, ship->Direction & 7, DirectionToPoint(x, y, TargetX, TargetY), x, y);
  if (npc) {
    // The client that runs the attacking ship reports where it lands.
    const Twb_Man* own = OwnMan();
    // A computer ship aiming at another player leaves Report as the caller passed it.
    if (own && static_cast<const TDorv_NpcBoat*>(ship)->Target == own->FId) Report = 1;
  }
  AddProjectile(ProjectileId, Kind, Angle, x, y, TargetX, TargetY, Report, npc ? 1 : 0, ShooterClass);
  // The flash carries the shell's id as its tag and appears even when AddProjectile found no free
  // slot. With ship id 0 it stays where the gun fired instead of moving with the ship.
  AddFire(ProjectileId, 1, x - 32, y - 40, 0);
}

void TDorv_BoatManager::ShowHitEffects(uint32_t Id, uint8_t ShipKind, int32_t X, int32_t Y, int32_t ShipId,
                                       uint8_t HitKind) {
  // A ship kind without an explosion of its own gets the sound alone; a HitKind above 1 gets
  // neither picture nor sound.
  if (ShipKind < 1 || ShipKind > 6 || HitKind > 1) {
    if (HitKind <= 1 && IsNearView(X, Y)) PlaySoundEffect(HitKind == 0 ? "Ammu01" : "Ammu08", true);
    return;
  }
  if (HitKind == 1) {
    AddFire(Id, 10, X - 45, Y - 65, ShipId);
  } else if (ShipKind <= 2) {
    AddFire(Id, 2, X - 105, Y - 185, ShipId);
  } else if (ShipKind <= 4) {
    AddFire(Id, 3, X - 105, Y - 185, ShipId);
  } else {
    AddFire(Id, 9, X - 55, Y - 140, ShipId);
  }
  // These come on top of the explosion above, for both hit kinds: a kind 5 ship hit with HitKind 0
  // gets effects 9 and 8. When 7 or 8 ends, Animate adds its splashes.
  if (ShipKind == 3 || ShipKind == 4) AddFire(Id, 7, X - 135, Y - 170, ShipId);
  if (ShipKind == 5 || ShipKind == 6) AddFire(Id, 8, X - 155, Y - 170, ShipId);
  if (IsNearView(X, Y)) PlaySoundEffect(HitKind == 0 ? "Ammu01" : "Ammu08", true);
}

void TDorv_BoatManager::DrawProjectiles() {
  const int32_t cx = MapCtrl ? MapCtrl->FViewLeft : 0, cy = MapCtrl ? MapCtrl->FViewTop : 0;
  for (int32_t i = 0; i < ProjectileHigh; ++i)
    if (const TDorv_Ammunition* shell = Projectiles[size_t(i)].get()) shell->Draw(cx, cy);
  DrawFacilityShots();
}

void TDorv_BoatManager::DrawFires(int32_t CameraX, int32_t CameraY) {
  bool any = false;
  for (int32_t i = 0; i < FireHigh; ++i)
    if (TDorv_AmmuFire* fire = Fires[size_t(i)].get()) {
      any = true;
      fire->Draw(CameraX, CameraY);
    }
  // Cleared when no slot below FireHigh holds an effect; a finished one still in its slot keeps
  // the flag set. AddFire sets it again.
  if (!any) FiresActive = 0;
}

// The rain tiles take no camera because they stay fixed on the screen. The facility effects come
// last and so lie over both the fires and the rain.
void TDorv_BoatManager::DrawEffects(int32_t CameraX, int32_t CameraY) {
  if (FiresActive) DrawFires(CameraX, CameraY);
  if (Raining)
    for (auto& tile : Rain)
      if (tile) tile->Draw();
  DrawFacilityEffects(CameraX, CameraY);
}

// ---------------------------------------------------------------------------
// The deck
// ---------------------------------------------------------------------------

void TDorv_BoatManager::AddDeckFire(uint32_t Id, uint8_t Kind, int32_t X, int32_t Y) {
  // Takes the first empty slot; when the deck is full the flame is dropped. If the constructor
  // throws, the assignment does not happen and the slot stays empty.
  for (auto& slot : DeckFires)
    if (!slot) {
      try {
        slot = std::make_unique<TDorv_BoatFire>(Kind, X, Y);
      } catch (const std::invalid_argument&) {
        return;
      }
      slot->Tag = Id;
      return;
    }
}

// A point less a fixed shift gives the flame's top left corner: {223, 390} becomes (98, 195).
// Kinds 3 to 6 ask for 18 + 10 = 28 flames, kinds 1 and 2 for 14, as far as slots are free. They
// are added to those already there. DrawDeckFires shows them once OwnShipDamaged is set.
void TDorv_BoatManager::ShowDeckFires() {
  const uint8_t kind = OwnShip ? OwnShip->Kind : 0;
  struct Point {
    int16_t P, Q;
  };
  if (kind >= 3 && kind <= 6) {
    static const Point small[18] = {{223, 390},  {380, 330},  {169, 386}, {267, 450}, {313, 630},  {745, 655},
                                    {815, 686},  {825, 630},  {900, 650}, {907, 528}, {946, 466},  {688, 463},
                                    {752, 515},  {1414, 654}, {1235, 574}, {778, 825}, {1634, 750}, {787, 283}};
    static const Point large[10] = {{840, 530},  {988, 542},  {757, 444}, {385, 614},  {1173, 579},
                                    {1308, 603}, {551, 704},  {985, 855}, {1550, 627}, {1107, 480}};
    for (const Point& p : small) AddDeckFire(918, 1, p.P - 125, p.Q - 195);
    for (const Point& p : large) AddDeckFire(918, 2, p.P - 115, p.Q - 205);
  } else if (kind == 1 || kind == 2) {
    static const Point small[14] = {{784, 644},  {822, 667},  {880, 638},  {963, 697}, {1015, 677},
                                    {1055, 720}, {944, 554},  {1005, 558}, {1174, 652}, {1235, 660},
                                    {1350, 709}, {630, 615},  {586, 575},  {885, 372}};
    for (const Point& p : small) AddDeckFire(918, 1, p.P - 125, p.Q - 195);
  }
  DeckFiresShown = 1;
}

void TDorv_BoatManager::ClearDeckFires() {
  for (auto& fire : DeckFires) fire.reset();
}

bool TDorv_BoatManager::IsMouseOnDeckSpot() const {
  if (!OwnShip || !MenuHandler) return false;
  // Adding the view turns the mouse's screen point into a deck point: 100 with the view at 400 is
  // 500. The right and bottom edges do not count, so x 572 misses the first small rectangle.
  const int32_t x = MenuHandler->FMouseX + (MapCtrl ? MapCtrl->FViewLeft : 0);
  const int32_t y = MenuHandler->FMouseY + (MapCtrl ? MapCtrl->FViewTop : 0);
  static const TRect small[5] = {{423, 818, 572, 890},    {776, 935, 990, 1028}, {1046, 379, 1131, 451},
                                 {1296, 392, 1456, 473}, {1458, 566, 1490, 626}};
  static const TRect large[4] = {{1057, 351, 1100, 400}, {1372, 225, 1518, 301}, {1506, 400, 1593, 475},
                                 {1630, 485, 1770, 560}};
  auto on = [x, y](const TRect& R) { return x >= R.Left && x < R.Right && y >= R.Top && y < R.Bottom; };
  const uint8_t kind = OwnShip->Kind;
  // Kind 7 shares these spots, although ShowDeckFires gives it no flames.
  if (kind == 1 || kind == 2 || kind == 7) return std::any_of(std::begin(small), std::end(small), on);
  if (kind >= 3 && kind <= 6) return std::any_of(std::begin(large), std::end(large), on);
  return false;
}
