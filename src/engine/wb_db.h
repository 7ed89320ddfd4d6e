#pragma once
// The interface picture cache, as far as the program start and the main
// timer use it: made on "pic\menu.mrg" at every surface initialisation with
// the buffer size CachePicBudget set before, tuned right after by the video
// memory class, aged once per drawn frame and freed at every surface
// finalisation. Also the drag-icon surface of the item picture store and the
// scene picture cache with its byte limit.
#include <cstdint>
#include <memory>
#include <string>

class Surface;

// Buffer size of the interface picture cache in 16-bit pixels, set by the
// shell before it makes the cache.
extern int32_t CachePicBudget;

class Twb_CachePicDB {
public:
  explicit Twb_CachePicDB(const std::string& MainArchive);

  // Per-frame housekeeping: ages the pictures in use and frees unused ones.
  void AgePictures() { ++FAgeCount; }

  std::string FMainArchive;
  bool FDirectWhenFull = false;  // draw from memory when the surface budget is spent
  int32_t FSurfaceBudget = 0;    // bytes of picture surfaces allowed
  int32_t FBufferPixels = 0;     // CachePicBudget at creation
  uint32_t FAgeCount = 0;
};
extern std::unique_ptr<Twb_CachePicDB> CachePicDB;

// The 72 x 36 surface the dragged item icon is drawn from (colour key 0).
extern std::unique_ptr<Surface> DragSurface;

// The cache of other scene pictures, made once at the first display
// initialisation.
class Twb_CachePictures {
public:
  int32_t FByteLimit = 0;
};
extern std::unique_ptr<Twb_CachePictures> CachePictures;
