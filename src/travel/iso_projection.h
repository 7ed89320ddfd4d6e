#pragma once
// The fixed projection of the map's view: a point of the ground plane with
// a height (negative upwards) seen as a map point, and the ground point
// under a map point.

// (X, Y, Z) -> (X, 0.5 Y + 0.866 Z), and the depth -0.866 Y + 0.5 Z.
inline void ProjectIsoPoint(float X, float Y, float Z, float& MapX, float& MapY, float& Depth) {
  MapX = X;
  MapY = 0.5f * Y + 0.866f * Z;
  Depth = -0.866f * Y + 0.5f * Z;
}

// The ground point of a map point at height 0: (X, 2 Y).
inline void UnprojectIsoPoint(float MapX, float MapY, float& X, float& Y) {
  X = MapX;
  Y = 2 * MapY;
}
