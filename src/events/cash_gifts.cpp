// The scattered coins show: money and items raining or leaping onto
// their landing points, each becoming a ground item.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/wb_db.h"
#include "engine/wb_graph.h"
#include "events/map_shows.h"
#include "platform/random.h"
#include "platform/record_bytes.h"
#include "platform/tick_clock.h"
#include "scene/ground_items.h"
#include "ui/wb_menu_type.h"

// Turns a body of 16-bit item code, X and Y records into moving pieces that end as ground items.
// Start builds one piece per record, and each Tick of the launcher moves the pieces by elapsed
// TickClock time. A piece travels in phase 0, may leap in phase 2 and reports its landing with
// phase 1, upon which the launcher puts the item down and frees the piece. Draw also ends the
// show: once FDone is set it resets LetCashGift, which owns the launcher.
std::unique_ptr<TDorv_LetCashGift> LetCashGift;

namespace {

// Indexed by FKind from 1 to 7; entry 0 is a placeholder. Speed counts pixels per 2000 ms, so 70
// moves a piece 35 pixels a second.
struct TPieceKind {
  const char* Picture;
  int32_t Width, Height;  // 0: the whole picture
  int32_t Speed;
};
constexpr TPieceKind PieceKinds[8] = {
    {"", 0, 0, 0},          {"rmo001", 35, 25, 70},  {"rmo003", 75, 30, 70},  {"rmo002", 100, 65, 70},
    {"wpa001", 20, 24, 300}, {"wpa002", 23, 20, 300}, {"wpa003", 23, 20, 300}, {"ThreeF", 0, 0, 150},
};
constexpr int32_t SpeedRange = 50;
constexpr int32_t FallHeight = 600;
constexpr double Gravity = 0.00003;  // height units per ms squared
constexpr double LeapLift = 0.05;
constexpr double ViewSlant = 3.7418, ViewRise = 3.94;
constexpr uint8_t GroundItemKind = 200;
constexpr int32_t CoinNear = 100;

int32_t Picture(const char* Name) { return CachePicDB ? CachePicDB->GetPicture(Name) : -1; }

// Whether Bound lies between From and To (both ends included).
bool Passed(int32_t From, int32_t To, int32_t Bound) {
  // Serves to stop a step at its target: moving from 100 to 130 with the bound at 120 gives true,
  // and the caller snaps to 120.
  return (From <= Bound && Bound <= To) || (To <= Bound && Bound <= From);
}

void PutOnGround(const TDorv_CashGift& Piece, int32_t X, int32_t Y) {
  if (GdItemManager)
    GdItemManager->AddItem(uint16_t(Piece.FItemCode), 0, uint16_t(X), uint16_t(Y), GroundItemKind);
}

}  // namespace

// Height is left out because it shifts a point up the screen, not sideways: a height of 20 changes
// ProjectY by -79 and ProjectX by 0.
int32_t ProjectX(double X, double Y, double) { return int32_t(std::nearbyint(ViewSlant * X - ViewSlant * Y)); }

int32_t ProjectY(double X, double Y, double Z) {
  return int32_t(std::nearbyint(ViewSlant * X + ViewSlant * Y - ViewRise * Z));
}

// --- A piece -----------------------------------------------------------------------

TDorv_CashGift::TDorv_CashGift(uint8_t Kind) : FKind(Kind >= 1 && Kind <= 7 ? Kind : 1) {
  // Looked up for every kind because Tick may turn kinds 2 and 3 into the small coin in mid-fall.
  FCoinPicture = Picture(PieceKinds[1].Picture);
  FPicture = Picture(PieceKinds[FKind].Picture);
  FSpeed = PieceKinds[FKind].Speed + Random(SpeedRange);
  const double theta = Random(360) * std::numbers::pi / 180.0;
  FVX = std::cos(theta) * 0.01;
  FVY = std::sin(theta) * 0.01;
  FVZ = LeapLift;
}

// Uses the random FVX and FVY drawn by the constructor. FSX and FSY become the take-off point of
// the leap, while FTX and FTY keep the record's point, where Tick finally sets the piece.
void TDorv_CashGift::SetLanding(uint16_t X, uint16_t Y) {
  const double t = (-2 * FVZ) / -Gravity;
  FSX = X - ProjectX(FVX * t, FVY * t, 0);
  FSY = Y - ProjectY(FVX * t, FVY * t, 0);
  FTX = X;
  FTY = Y;
}

void TDorv_CashGift::Tick() {
  if (FPhase == 0) {
    const int32_t dx = FSX - FFromX, dy = FSY - FFromY;
    // Without this exit the division by dist below would be by zero.
    if (dx == 0 && dy == 0) {
      FPhase = 1;
      return;
    }
    const double e = double(TickClock - FStartTick);
    const double dist = std::sqrt(float(dx) * float(dx) + float(dy) * float(dy));
    int32_t x = FFromX + int32_t(std::trunc(dx * FSpeed * e / (dist * 2000)));
    int32_t y = FFromY + int32_t(std::trunc(dy * FSpeed * e / (dist * 2000)));
    if ((x + y) % 2 != 0) ++x;
    // Each axis stops by itself. With no sideways distance this holds at every step, which also
    // undoes the even-sum shift above.
    if (Passed(FFromX, x, FSX)) x = FSX;
    if (Passed(FFromY, y, FSY)) y = FSY;
    // Once the trip's time is over the piece is at its point: the step that
    // keeps x + y even could otherwise hold it a pixel beside it for good.
    if (FSpeed * e / 2000 >= dist) {
      x = FSX;
      y = FSY;
    }
    FX = x;
    FY = y;
    if (FX == FSX && FY == FSY) {
      if (FKind >= 4 && FKind <= 6) {
        FPhase = 2;
        FFlightTick = TickClock;
      } else {
        FPhase = 1;
      }
    }
  } else if (FPhase == 2) {
    const double l = double(TickClock - FFlightTick);
    // The height peaks after about 833 ms at some 21 units, or 82 pixels, and is back at zero
    // after about 1667 ms.
    const double x = l * FVX, y = l * FVY, z = l * FVZ - Gravity * l * l;
    FX = FSX + ProjectX(x, y, z);
    FY = FSY + ProjectY(x, y, z);
    if (z < 0) {
      FPhase = 1;
      FX = FTX;
      FY = FTY;
    }
  }
  // Larger money turns into the small coin near its end point.
  if (FSY - FY < CoinNear && FKind >= 1 && FKind <= 3) {
    // Kind and picture change together, before the source rectangle is computed, since the frame
    // size comes from the kind.
    FKind = 1;
    FPicture = FCoinPicture;
  }
  if (FFrameDelay > 0 && TickClock - FFrameTick > FFrameDelay) {
    FFrameTick = TickClock;
    if (++FFrame >= FFrameCount) FFrame = 0;
  }
  const TPieceKind& k = PieceKinds[FKind];
  FSrcRect = {FFrame * k.Width, 0, (FFrame + 1) * k.Width, k.Height};
}

void TDorv_CashGift::Draw(int32_t ViewLeft, int32_t ViewTop) const {
  if (!CachePicDB || !BackSurface || FPicture < 0) return;
  if (PieceKinds[FKind].Width == 0)
    CachePicDB->Draw(FPicture, *BackSurface, FX - ViewLeft, FY - ViewTop, true);
  else
    CachePicDB->DrawRect(FPicture, *BackSurface, FX - ViewLeft, FY - ViewTop, FSrcRect, true);
}

// --- The launcher ------------------------------------------------------------------

void TDorv_LetCashGift::Start(uint8_t Style, const std::string& Data) {
  // Must run before FCoins is cleared, or items still in the air from an earlier start would never
  // reach the ground.
  LandInFlight();
  // A body of more than 60 records scatters the first 60.
  const size_t count = std::min(Data.size() / RecordBytes, MaxRecords);
  struct TRecord {
    uint16_t Code, X, Y;
  };
  std::vector<TRecord> records(count);
  RecordReader r(Data);
  for (TRecord& rec : records) {
    rec.Code = r.U16();
    rec.X = r.U16();
    rec.Y = r.U16();
  }
  FCount = int32_t(count);
  FDone = 0;
  FCoins.clear();
  FCoins.resize(count);
  std::vector<size_t> perm;
  std::vector<bool> drawn(count, false);
  // Draws a random permutation by skipping repeats; it ends only if Random can return every index
  // below count.
  while (perm.size() < count) {
    const size_t n = size_t(Random(int32_t(count)));
    if (drawn[n]) continue;
    drawn[n] = true;
    perm.push_back(n);
  }
  if (Style == 0 || Style > 3) Style = 1;
  static constexpr uint8_t FirstKind[4] = {0, 1, 4, 7};
  for (size_t i = 0; i < count; ++i) {
    // Styles 1 and 2 cycle through three kinds: in style 2, piece 4 gets 4 + 4 % 3 = 5.
    const uint8_t kind = Style == 3 ? 7 : uint8_t(FirstKind[Style] + i % 3);
    auto piece = std::make_unique<TDorv_CashGift>(kind);
    // The start lies above another record's point, so pieces cross the sky at a slant, yet code
    // and landing point stay those of record i. A start above the map is held at 0: Y 450 gives 0,
    // Y 900 gives 300.
    piece->FX = records[perm[i]].X;
    piece->FY = std::max(records[perm[i]].Y - FallHeight, 0);
    piece->FItemCode = int16_t(records[i].Code);
    if (Style == 2) {
      piece->SetLanding(records[i].X, records[i].Y);
    } else {
      piece->FSX = records[i].X;
      piece->FSY = records[i].Y;
    }
    piece->FPhase = 0;
    piece->FFromX = piece->FX;
    piece->FFromY = piece->FY;
    piece->FFrame = 0;
    piece->FFrameCount = 5;
    piece->FFrameDelay = 60;
    piece->FFrameTick = piece->FStartTick = TickClock;
    FCoins[i] = std::move(piece);
  }
}

void TDorv_LetCashGift::Tick() {
  // Slots freed in this pass are not counted until the next one, so FDone follows a tick after the
  // last landing. A body without records is done at its first tick.
  int32_t empty = 0;
  for (size_t j = 0; j < FCoins.size(); ++j) {
    TDorv_CashGift* piece = FCoins[j].get();
    if (!piece) {
      ++empty;
      continue;
    }
    piece->Tick();
    if (piece->FPhase != 1) continue;
    PutOnGround(*piece, piece->FX, piece->FY);
    FreeCoin(j);
  }
  if (empty == FCount) {
    FreeAll();
    FDone = 1;
  }
}

// The reset destroys this object, so nothing may touch a member after it.
void TDorv_LetCashGift::Draw(int32_t ViewLeft, int32_t ViewTop) {
  for (const auto& piece : FCoins)
    if (piece) piece->Draw(ViewLeft, ViewTop);
  // Done one frame after the last piece landed: the launcher lets itself go.
  if (FDone == 1 && LetCashGift.get() == this) LetCashGift.reset();
}

void TDorv_LetCashGift::LandInFlight() {
  for (auto& piece : FCoins) {
    if (!piece) continue;
    // For a leaping piece FSX and FSY are just the take-off point, so its item goes to FTX and
    // FTY.
    const bool leaping = piece->FKind >= 4 && piece->FKind <= 6;
    PutOnGround(*piece, leaping ? piece->FTX : piece->FSX, leaping ? piece->FTY : piece->FSY);
    piece.reset();
  }
}

void TDorv_LetCashGift::FreeAll() {
  for (auto& piece : FCoins) piece.reset();
}

void TDorv_LetCashGift::FreeCoin(size_t Index) {
  if (Index < FCoins.size()) FCoins[Index].reset();
}
