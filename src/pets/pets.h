#pragma once
// Followers, pets and horses on the map, at their least: the presses the
// input routing hands them. Their menus, commands and riding belong to their
// own work.
#include "ui/map_object.h"

// An escort cart, bodyguard or mercenary.
class Twb_Car : public TMapObject {
public:
  Twb_Car() = default;
  virtual void PaintChatter() {}
  void Press() {}
  void MapPress(int32_t, int32_t) override { Press(); }
  // A double click on a scene object: the mercenary command.
  static void DblClick(TMapObject*) {}
};

class Ttul_Pet : public TMapObject {
public:
  Ttul_Pet() = default;
  // Its mood face and speech.
  virtual void PaintMood() {}
  void Press() {}
  void MapPress(int32_t, int32_t) override { Press(); }
};

class Twb_Horse : public TMapObject {
public:
  Twb_Horse() = default;
  // Mounts or dismounts the own character.
  void ToggleRide() {}
  void RightPress() {}
  // Both presses are held back while the scene is busy, an event runs or a
  // window is modal.
  void MapPress(int32_t X, int32_t Y) override;
  void MapRightPress() override;
};
