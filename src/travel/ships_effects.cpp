// The sea scene's small effects: the flames of a damaged ship's deck with
// their glow, and the rain falling in 15 tiles over the screen.
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/mmxutil.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "platform/tick_clock.h"
#include "scene/wb_mapctrl.h"
#include "travel/ships.h"
#include "world/wb_man.h"

namespace {

// GlowPicture sizes the picture with these and DrawGlow clips with them, so the two must agree or
// the blit could read outside the picture.
constexpr int32_t GlowWidth = 270, GlowHeight = 224;

}  // namespace

// ---------------------------------------------------------------------------
// A deck flame
// ---------------------------------------------------------------------------

TDorv_BoatFire::TDorv_BoatFire(uint8_t NewKind, int32_t AtX, int32_t AtY) : Kind(NewKind), X(AtX), Y(AtY) {
  // AddDeckFire catches this throw and leaves its slot empty.
  if (Kind != 1 && Kind != 2) throw std::invalid_argument("deck flame kind " + std::to_string(Kind));
  FrameWidth = Kind == 1 ? 230 : 250;
  FrameHeight = 210;
  FrameCount = Kind == 1 ? 12 : 16;
  Frame = LoopFrame();
  // The frames are the big explosions' strips ("Ammu02", "Ammu03").
  if (BoatManager) Picture = BoatManager->EffectPicture(uint8_t(Kind + 1));
  FrameTime = GlowTime = TickClock;
}

// Takes at most one frame step per call, so a long pause between draws skips no frames. The
// unsigned differences stay right when the 32-bit clock wraps. Kind 1 runs from 4 to 12 and
// returns to 4, kind 2 from 8 to 16 and returns to 8.
void TDorv_BoatFire::Animate() {
  if (Finished) return;
  const uint32_t now = TickClock;
  if (now - FrameTime >= 100) {
    FrameTime = now;
    // The frame runs up to the frame count itself, one band past the
    // picture's last: the clipped blit draws nothing there.
    if (++Frame > FrameCount) Frame = LoopFrame();
  }
  if (now - GlowTime >= 250) {
    GlowTime = now;
    Glow ^= 1;
  }
}

void TDorv_BoatFire::Draw(int32_t CameraX, int32_t CameraY) {
  if (Finished) return;
  Animate();
  if (BackBuffer && Picture && Picture->Width > 0) {
    const TRect frame{0, Frame * FrameHeight, FrameWidth, (Frame + 1) * FrameHeight};
    BackBuffer->DrawAdditiveRect(X - CameraX, Y - CameraY, *Picture, frame, true);
  }
  // The glow takes its origin from the map view where there is one, while the flame uses the
  // camera passed in.
  DrawGlow(MapCtrl ? MapCtrl->FViewLeft : CameraX, MapCtrl ? MapCtrl->FViewTop : CameraY);
}

void TDorv_BoatFire::DrawGlow(int32_t CameraX, int32_t CameraY) {
  if (!LightMap || !LightMap->Bits || !BoatManager) return;
  // The glow starts 50 rows below the flame's top. A flame at Y 560 with the camera at 0 puts it
  // at row 610, so on a 600-row frame y0 is 610, y1 is 600 and nothing is lit.
  const int32_t left = X - CameraX, top = Y - CameraY + 50;
  const int32_t x0 = std::max(left, 0), y0 = std::max(top, 0);
  const int32_t x1 = std::min(left + GlowWidth, FramePictureWidth), y1 = std::min(top + GlowHeight, FramePictureHeight);
  if (x0 >= x1 || y0 >= y1) return;
  const Twb_PlainPic& glow = BoatManager->GlowPicture(Glow);
  // The source rectangle is the visible part moved back into picture points: with left at -30, x0
  // is 0 and the copy starts at picture column 30.
  BlitMax(glow.Bits, LightMap->Bits, TRect{x0 - left, y0 - top, x1 - left, y1 - top}, x0, y0, glow.Pitch,
          LightMap->Pitch);
}

// ---------------------------------------------------------------------------
// A rain tile
// ---------------------------------------------------------------------------

TDorv_SeaRain::TDorv_SeaRain() {
  for (uint8_t i = 0; i < Pictures.size(); ++i)
    if (BoatManager) Pictures[i] = BoatManager->RainPicture(i);
  FrameTime = TickClock;
}

void TDorv_SeaRain::Animate() {
  const uint32_t now = TickClock;
  if (now - FrameTime < 60) return;
  FrameTime = now;
  Frame = Frame >= LastFrame ? 0 : uint8_t(Frame + 1);
}

void TDorv_SeaRain::Draw() {
  Animate();
  const std::shared_ptr<const Twb_Mem8bit>& picture = Pictures[Frame];
  if (BackBuffer && picture && picture->Width > 0) BackBuffer->DrawAdditive(X, Y, *picture, true);
}

// ---------------------------------------------------------------------------
// The manager's share
// ---------------------------------------------------------------------------

Twb_MrgFile* TDorv_BoatManager::ShipArchive() {
  // Opened on first request and owned by the manager; callers get a borrowed pointer. While
  // FShipArchive is empty, each call tries again.
  if (!FShipArchive) FShipArchive = Twb_MrgFile::OpenOptional("pic\\DorvShip.mrg");
  return FShipArchive.get();
}

std::shared_ptr<const Twb_Mem8bit> TDorv_BoatManager::RainPicture(uint8_t Index) {
  if (Index >= FRainPictures.size()) return nullptr;
  auto& cached = FRainPictures[Index];
  if (!cached) cached = LoadKeyedPicture(ShipArchive(), "rain0" + std::to_string(Index + 1));
  return cached;
}

const Twb_PlainPic& TDorv_BoatManager::GlowPicture(uint8_t Index) {
  auto& glow = FGlowPictures[Index & 1];
  if (!glow) {
    // A round light, brightest in the middle, the second a little dimmer so
    // that the flames flicker.
    glow = std::make_unique<Twb_PlainPic>();
    glow->SetSize(GlowWidth, GlowHeight);
    const double peak = (Index & 1) ? 112 : 128;
    for (int32_t y = 0; y < GlowHeight; ++y) {
      TColor565* row = glow->ScanLine(y);
      for (int32_t x = 0; x < GlowWidth; ++x) {
        const double dx = (x - GlowWidth / 2.0) / (GlowWidth / 2.0), dy = (y - GlowHeight / 2.0) / (GlowHeight / 2.0);
        const double r = std::sqrt(dx * dx + dy * dy);
        // The light falls off evenly from the peak to 0 at the rim: in row 112 the first picture
        // holds 128 at column 135, where r is 0, and 0 at column 0, where r is 1.
        row[x] = uint16_t(r >= 1 ? 0 : std::lround(peak * (1 - r)));
      }
    }
  }
  return *glow;
}

void TDorv_BoatManager::DrawDeckFires(int32_t CameraX, int32_t CameraY) {
  if (!OwnShipDamaged) return;
  for (auto& fire : DeckFires)
    if (fire) fire->Draw(CameraX, CameraY);
}

void TDorv_BoatManager::StartSeaRain() {
  // Without an own ship the earlier rectangle stays.
  if (OwnShip) RainRect = TRect{OwnShip->X - 1000, OwnShip->Y - 1000, OwnShip->X + 1000, OwnShip->Y + 1000};
  Raining = 1;
  for (int32_t r = 0; r < 3; ++r)
    for (int32_t c = 0; c < 5; ++c) {
      auto tile = std::make_unique<TDorv_SeaRain>();
      // These are screen points, which Draw uses without a camera. The last tile, r 2 and c 4,
      // goes to (600, 400) in slot 14. Starting again replaces tiles still there.
      tile->X = r * 300;
      tile->Y = c * 100;
      Rain[size_t(r * 5 + c)] = std::move(tile);
    }
}

void TDorv_BoatManager::StopSeaRain() {
  for (auto& tile : Rain) tile.reset();
  Raining = 0;
}
