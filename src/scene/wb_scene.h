#pragma once
// The scene controller of the game world stage.
//
// Least form until the scene subsystem is built: the music kind of the own
// man's map and the kind last recorded by the settings' music switch.
#include <cstdint>
#include <memory>

class Twb_SceneCtrl {
public:
  // Scene music kind 1..4 of the own man's map: 1 "BAK001", 2 "SCENE1",
  // 3 "sea", 4 "SCENE2".
  int32_t GetMusicKind() const { return FMapMusicKind; }

  // The music kind last recorded (by a scene load or the music switch).
  int32_t MusicKind = 0;
  // The kind of the map the own man is on; set by the scene load.
  int32_t FMapMusicKind = 1;
};

// Exists while the game world stage runs.
extern std::unique_ptr<Twb_SceneCtrl> SceneCtrl;
