#pragma once
// The world map window and the maze map picture.
//
// The world map is one full-screen window of the game world stage, made
// hidden when the stage begins and freed when it ends. It shows one page of
// the world picture (nine map pictures), the names written over it, four
// spot symbols, the blinking own marker, up to ten place markers from the
// server and, for a minute, a traced player's mark; four arrows page it. On a
// map that the area map window covers, that window is shown instead. All its
// work happens in its once-a-frame paint, which the window manager calls
// whether it is visible or not.
#include <array>
#include <cstdint>
#include <memory>

#include "scene/world_map_points.h"
#include "ui/wb_menu.h"

class TMirt_MapForm : public Twb_Form {
public:
  TMirt_MapForm();

  int32_t FOwnMarkPic = -1;  // "inf005", the own-position marker strip
  int32_t FMarkerPic = -1;   // "inf006", the place-marker strip
  int32_t FTrackPic = -1;    // "fpoint", the traced-player marker
  int32_t FColumn = 0;       // page column, -1 to 3
  int32_t FRow = 0;          // page row, -2 to 1
  static constexpr int32_t StepX = 400;  // world-map pixels between columns
  static constexpr int32_t StepY = 300;  // world-map pixels between rows
  static constexpr int32_t ColumnCount = 4;
  static constexpr int32_t RowCount = 2;
  // The player has paged since the window was last hidden; while clear the
  // page follows the own position.
  uint8_t FManualPage = 0;
  uint8_t FBlink = 0;  // toggled every frame; the markers show on every second
  std::array<TWorldMapMarker, 10> FMarkers{};
  uint8_t FMarkerCount = 0;  // valid entries of FMarkers, 0 to 10
  // 0 not decided since the window was last hidden, 1 the world map is shown,
  // 2 the area map window is shown instead.
  uint8_t FAreaMapState = 0;
  // The arrows, children of the window and freed with it.
  Twb_Button* FLeftButton = nullptr;
  Twb_Button* FRightButton = nullptr;
  Twb_Button* FUpButton = nullptr;
  Twb_Button* FDownButton = nullptr;

  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  // The arrows' presses: a refused one changes nothing.
  void PageLeft();
  void PageRight();
  void PageUp();
  void PageDown();
  // The page that shows the own position.
  void FollowOwnPosition();
  void DrawBackground();
  void DrawLabels(int32_t ViewX, int32_t ViewY);
  void DrawPlaceMarkers();
  void DrawTrackedMark();
  // Decides, once after each opening, whether the area map window is shown
  // instead.
  void CheckAreaMap();
  // The world-map point at the window's top-left corner on the current page.
  TPoint ViewOrigin() const;
};

extern std::unique_ptr<TMirt_MapForm> MapForm;

// The world map of the game world stage: made hidden and registered with the
// window manager on entering the stage, unregistered and freed (with the area
// map window) on leaving it.
void CreateWorldMap();
void FreeWorldMap();
