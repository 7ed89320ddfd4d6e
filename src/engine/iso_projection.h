#pragma once
// The fixed projection of the map's view: a point of the ground plane with
// a height (negative upwards) seen as a map point, and the ground point
// under a map point.

// A rotation of 60 degrees about the x axis, by rows.
inline constexpr float SeaProjectionMatrix[3][3] = {{1, 0, 0}, {0, 0.5f, 0.866f}, {0, -0.866f, 0.5f}};

// (X, Y, Z) -> (X, 0.5 Y + 0.866 Z), and the depth -0.866 Y + 0.5 Z.
inline void ProjectIsoPoint(float X, float Y, float Z, float& MapX, float& MapY, float& Depth) {
  const float(&m)[3][3] = SeaProjectionMatrix;
  MapX = m[0][0] * X + m[0][1] * Y + m[0][2] * Z;
  MapY = m[1][0] * X + m[1][1] * Y + m[1][2] * Z;
  Depth = m[2][0] * X + m[2][1] * Y + m[2][2] * Z;
}

// The ground point of a map point at height 0: the upper-left 2 x 2 part of
// the matrix solved, (X, 2 Y).
inline void UnprojectIsoPoint(float MapX, float MapY, float& X, float& Y) {
  const float(&m)[3][3] = SeaProjectionMatrix;
  const float det = m[1][1] * m[0][0] - m[0][1] * m[1][0];
  X = (MapX * m[1][1] - MapY * m[0][1]) / det;
  Y = (MapY * m[0][0] - MapX * m[1][0]) / det;
}
