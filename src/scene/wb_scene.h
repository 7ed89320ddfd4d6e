#pragma once
// The scene controller of the game world stage.
//
// Least form until the scene subsystem is built: the music kind of the own
// man's map and the kind last recorded by the settings' music switch; the
// mode byte (2 battle, 3 mini-game with a kind number) that steers the main
// tick and the stage drawing; composing the frame picture, the light
// picture's tint and the overlay drawn after the copy.
#include <cstdint>
#include <memory>

class Surface;

class Twb_SceneCtrl {
public:
  // Scene music kind 1..4 of the own man's map: 1 "BAK001", 2 "SCENE1",
  // 3 "sea", 4 "SCENE2".
  int32_t GetMusicKind() const { return FMapMusicKind; }

  // The music kind last recorded (by a scene load or the music switch).
  int32_t MusicKind = 0;
  // The kind of the map the own man is on; set by the scene load.
  int32_t FMapMusicKind = 1;

  // 0 open map, 1 town or indoor map, 2 battle, 3 mini-game, 4 dice table,
  // 5 ship building, 6 headquarters map, 7 headquarters layout editing,
  // 8 home grounds, 9 home layout editing, 10 martial-art preview, 11 light
  // builder, 12 sea-zone editor.
  uint8_t FSceneMode = 0;
  // The running mini-game's kind while FSceneMode is 3.
  int32_t FMiniGameKind = 0;
  // Tint added to every pixel when the frame picture is copied through the
  // light picture.
  uint16_t FTintColor = 0;

  // Composes the scene into the frame picture (BackBuffer); nothing yet.
  void ComposeFrame() {}
  // Draws the overlay over the copied frame; nothing yet.
  void DrawOverlay(Surface& Target) { (void)Target; }
};

// Exists while the game world stage runs.
extern std::unique_ptr<Twb_SceneCtrl> SceneCtrl;

// The ground item table, as far as the game-master overlay reads it.
class Twb_GdItemManager {
public:
  int32_t Count() const { return FCount; }
  int32_t FCount = 0;
};
extern std::unique_ptr<Twb_GdItemManager> GdItemManager;
