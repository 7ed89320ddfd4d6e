#pragma once
// Followers, pets and horses on the map, at their least: the presses the
// input routing hands them. Their menus, commands and riding belong to their
// own work.
#include "scene/map_object.h"

// An escort cart, bodyguard or mercenary.
class Twb_Car : public TMapObject {
public:
  Twb_Car() : TMapObject(TMapObjectKind::Follower) {}
  void Press() {}
  // A double click on a scene object: the mercenary command.
  static void DblClick(TMapObject*) {}
};

class Ttul_Pet : public TMapObject {
public:
  Ttul_Pet() : TMapObject(TMapObjectKind::Pet) {}
  void Press() {}
};

class Twb_Horse : public TMapObject {
public:
  Twb_Horse() : TMapObject(TMapObjectKind::Horse) {}
  // Mounts or dismounts the own character.
  void ToggleRide() {}
  void RightPress() {}
};
