#pragma once
// The objects on the map that the mouse can point at: characters, creatures,
// ground items, bodies, vehicles, placed objects and the like. The scene
// draws each through a draw-and-hit-test with the object as its target, which
// makes it the window manager's hovered object; the game's input routing then
// hands it the presses through this interface. Each kind answers for itself,
// so a new kind needs no change in the toolkit.
#include <cstdint>
#include <memory>

#include "engine/hit_target.h"

class TMapObject : public THitTarget {
public:
  TMapObject() = default;
  // Drops the window manager's and the cursor's references to the object.
  ~TMapObject() override;
  TMapObject(const TMapObject&) = delete;
  TMapObject& operator=(const TMapObject&) = delete;

  // A left press on the object at the frame point (X, Y) that no control
  // took.
  virtual void MapPress(int32_t X, int32_t Y) {
    (void)X;
    (void)Y;
  }
  // A right press on the object.
  virtual void MapRightPress() {}
  // The left release while the cursor carries the object; true when the
  // object took it (a ground item or a body is dropped there).
  virtual bool MapDrop(uint8_t Shift, int32_t X, int32_t Y) {
    (void)Shift;
    (void)X;
    (void)Y;
    return false;
  }
  // A placed world object (work area, campfire, snowman): a press on it
  // keeps a work pick and a pending work spot going.
  virtual bool IsPlacedWorldObject() const { return false; }

  // Draws the object into the scene's colour buffer for the view whose
  // top-left map point is (ViewLeft, ViewTop), and makes it the hovered
  // object when the mouse lies on its picture. A kind not yet drawn draws
  // nothing.
  virtual void PaintOnMap(int32_t ViewLeft, int32_t ViewTop) {
    (void)ViewLeft;
    (void)ViewTop;
  }
  // Draws the label of the hovered object on the frame surface.
  virtual void PaintLabel() {}
  // The hovered object's label is its own to draw whatever the map view's
  // kinds say (the clickable buildings drawn by the layout editors).
  virtual bool LabelsItself() const { return false; }

  // The object's liveness token: it expires when the object is freed, so a
  // reference kept across frames (the hovered object) is checked before use.
  // Made on first use.
  std::weak_ptr<const void> LifeToken() const;

private:
  mutable std::shared_ptr<const void> FLifeToken;
};
