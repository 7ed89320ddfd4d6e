// The place marker of the race course and the seven figures, drawn with the
// own man.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/wb_file.h"
#include "engine/groleuse.h"
#include "engine/wb_graph.h"
#include "net/race_routes.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"

namespace {

struct TFigurePoint {
  int32_t X, Y;
};

// The included list expands through FIGURE_POINT into these rows. More than seven would not
// compile, and missing ones would be filled with zeros.
const TFigurePoint kFigurePoints[7] = {
#define FIGURE_POINT(x, y) {x, y},
#include "role/figure_points.def"
#undef FIGURE_POINT
};

// Ids above this value stand for figures, with the sprite code as the remainder: 100000123 draws
// sprite 123. RaceEntryOf deals with the ids below it.
constexpr int32_t kFigureOffset = 100000000;

// A standing figure by the sprite composer.
void DrawFigure(int32_t Code, int32_t X, int32_t Y, uint8_t Facing) {
  if (MainRole && BackBuffer)
    MainRole->DrawSprite(X, Y, nullptr, Code, 2, Facing, 0, *BackBuffer, 0, false, 1, 1, 0, 0);
}

}  // namespace

void Twb_Role::LoadAspectPictures() {
  std::unique_ptr<Twb_MrgFile> archive;
  for (int n = 0; n < 13; ++n) {
    // Pictures already loaded are kept, and the archive is opened only when one is missing.
    if (FAspectPics[n]) continue;
    if (!archive) archive = Twb_MrgFile::OpenOptional("pic\\Aspect.mrg");
    auto picture = std::make_unique<Twb_Mem8bit>();
    picture->SetColorKeyed(true);
    if (archive) {
      const int32_t entry = archive->IndexOf("Aspect_" + std::to_string(n));
      if (entry >= 0) {
        archive->Seek(entry, 0);
        picture->LoadFromMrg(*archive, entry);
      }
    }
    // Stored even when nothing could be loaded, so the entry may be an empty picture;
    // DrawPlaceMarker checks Bits for that reason.
    FAspectPics[n] = std::move(picture);
  }
  FMarkerFrame1 = FMarkerFrame2 = 0;
  FFigureFlagByte = 1;
  FMarkerTick = TickClock;
}

void Twb_Role::DrawPlaceMarker(int32_t CameraX, int32_t CameraY) {
  // Both counters step together every 100 ticks, one through four frames and the other through
  // two.
  if (uint32_t(TickClock - FMarkerTick) >= 100) {
    FMarkerTick = TickClock;
    FMarkerFrame1 = uint8_t((FMarkerFrame1 + 1) % 4);
    FMarkerFrame2 = uint8_t((FMarkerFrame2 + 1) % 2);
  }
  // The marker stands on the race route's next point, the one the walk
  // request checks; the point's kind is its picture.
  const TRacePoint* m = FindRacePoint(FMarkerArea, FMarkerPlace);
  // A Kind above 12 would index past the thirteen pictures.
  if (!m || m->Kind > 12 || !BackBuffer) return;
  const int32_t x = m->X - CameraX, y = m->Y - CameraY;
  // Only the top left corner is tested, so a marker that starts left of or above the view
  // disappears whole.
  if (x < 0 || x >= 800 || y < 0 || y >= 540) return;
  const Twb_Mem8bit* picture = FAspectPics[m->Kind].get();
  if (!picture || !picture->Bits) return;
  const bool large = m->Kind == 0;
  const int32_t w = large ? 162 : 102, h = large ? 95 : 68;
  const int32_t k = large ? FMarkerFrame2 : FMarkerFrame1;
  // The frames lie one below the other: frame 3 of a small picture covers rows 204 to 272.
  BackBuffer->DrawRect(x, y, *picture, TRect{0, k * h, w, (k + 1) * h}, true);
}

void Twb_Role::DrawAspectFigures(int32_t CameraX, int32_t CameraY) {
  if (FFigureFlagByte > 1) return;
  // The first flag alone shows the figures standing still; the second one sends them apart.
  if (FFigureFlag1 && !FFigureFlag2) {
    for (int i = 0; i < 7; ++i)
      if (FRaceFigures[i].Id > kFigureOffset)
        DrawFigure(FRaceFigures[i].Id - kFigureOffset, kFigurePoints[i].X - CameraX,
                   kFigurePoints[i].Y - CameraY, 5);
    return;
  }
  if (!FFigureFlag2 || FFigureSpread > 230) return;
  for (int i = 0; i < 7; ++i) {
    if (FRaceFigures[i].Id <= kFigureOffset) continue;
    // Records 1, 3, 5 and 7 move right, 2, 4 and 6 left.
    const bool right = i % 2 == 0;
    DrawFigure(FRaceFigures[i].Id - kFigureOffset,
               kFigurePoints[i].X - CameraX + (right ? FFigureSpread : -FFigureSpread),
               kFigurePoints[i].Y - CameraY, right ? 6 : 2);
  }
  // Grows with each drawing call, not with time. Counted from 0, the last figures are drawn at
  // 220, and 240 exceeds the limit of 230.
  FFigureSpread += 20;
}

// Figure ids are refused, so a sprite entry is never returned. The pointer leads into FRaceFigures
// and stays the role's own.
const Twb_Role::TRaceFigure* Twb_Role::RaceEntryOf(int32_t Id) const {
  if (Id <= 0 || Id >= kFigureOffset) return nullptr;
  for (const TRaceFigure& entry : FRaceFigures)
    if (entry.Id == Id) return &entry;
  return nullptr;
}
