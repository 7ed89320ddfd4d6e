#pragma once
// Where a map and a position on it lie on the world map picture, the page the
// world map opens on, and the names written over the picture.
//
// World-map space is measured in pixels of the world picture, x to the right
// and y downwards, (0, 0) at the top-left corner of its first map picture;
// points may be negative. A large ground map is scaled onto it, so the own
// marker moves as the player walks; every other map stands for one fixed
// point. A map number that no rule covers has no point: nothing is drawn for
// it.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/rect.h"

// A place marker the server sends: map number and position on that map.
struct TWorldMapMarker {
  uint16_t Map = 0;
  uint16_t X = 0;
  uint16_t Y = 0;
};

// The scale from ground-map pixels to world-map pixels. The figures depend on
// the 80-bit constant: trunc(30000 x 0.0313L) is 938 where a double gives 939.
constexpr long double WorldMapScale = 0.0313L;

// The point of the places the world map does not show; it lies off every
// page.
constexpr TPoint kOffWorldMap{-2000, -2000};

// The offset in map pixels added to a position on ground map Map before
// scaling; (0, 0) for maps it does not list.
TPoint GroundBase(uint16_t Map);
// The ground rule: (trunc((Bx + X) x scale) - 6, trunc((By + Y) x scale) - 6)
// with (Bx, By) = GroundBase(Map), trunc dropping the fraction towards zero.
TPoint GroundRulePoint(uint16_t Map, int32_t X, int32_t Y);
// The fixed point of scene map Map, when the scene table lists it.
std::optional<TPoint> SceneTablePoint(uint16_t Map);
// The point that overrides the tables for a few map numbers, minus the view
// origin; false with (0, 0) for every other map number.
bool WorldMapExtraPoint(int16_t MapNumber, int32_t ViewX, int32_t ViewY, TPoint& Point);

// The own marker on map Map at (X, Y): the ground rule and its fixed maps in
// the ground mode, the scene table otherwise.
std::optional<TPoint> OwnWorldPoint(bool GroundMode, uint16_t Map, int32_t X, int32_t Y);
// A place marker of the server.
std::optional<TPoint> PlaceMarkerPoint(const TWorldMapMarker& Marker);
// The traced player's mark on map Map at (X, Y).
std::optional<TPoint> TracedMarkPoint(uint16_t Map, int32_t X, int32_t Y);

// Sets Column and, unless the table keeps it, Row to the page the world map
// opens on for own map Map; a map the tables do not list changes nothing.
void OpeningPage(bool GroundMode, uint16_t Map, int32_t& Column, int32_t& Row);

// One name written over the world picture: which table and entry, where, and
// in which 5-6-5 colour.
enum class TWorldMapLabelTable : uint8_t { kRegion, kVillage, kPlace, kHiddenPlace };
struct TWorldMapLabel {
  TWorldMapLabelTable Table;
  uint16_t Entry;
  TPoint Point;
  uint16_t Colour;
};
extern const std::array<TWorldMapLabel, 76> WorldMapLabels;
// The GB text of a label's entry.
const std::string& WorldMapLabelText(const TWorldMapLabel& Label);
