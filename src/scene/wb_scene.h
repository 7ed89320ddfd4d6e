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
#include <string>

#include "ui/map_object.h"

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

  // The game clock in ke, set by the world entry.
  int32_t FGameTime = 0;
  // The map the scene shows, and the map-change flag: set by loading a
  // scene, cleared by the arrival message.
  uint16_t FMap = 0;
  uint8_t FMapChanging = 0;
  // Loads the scene of Map: for now notes the map and the change, and starts
  // the map's music: the player's chosen piece on every load while one is
  // chosen, else the piece of the map's kind when the kind changed; the
  // kind is recorded either way.
  void LoadScene(uint16_t Map);

  // Composes the scene into the frame picture (BackBuffer); nothing yet.
  void ComposeFrame() {}
  // Draws the overlay over the copied frame; nothing yet.
  void DrawOverlay(Surface& Target) { (void)Target; }

  // --- What the input routing reads and calls ------------------------------
  uint8_t FSceneBusy = 0;  // a scene load or a map effect runs
  uint8_t FWorkBusy = 0;   // an action cursor of work mode runs
  uint32_t FBusyTime = 0;  // tick clock when FWorkBusy was set
  int32_t FSceneArea = 0;  // the scene area number (map code)
  // The mouse and keys of scene mode 3 go to the running mini-game and those
  // of scene mode 4 to the dice table; neither is built yet.
  void MiniGameMouseDown(int32_t, uint8_t, int32_t, int32_t) {}
  void MiniGameMouseUp(int32_t, uint8_t, int32_t, int32_t) {}
  void MiniGameMouseMove(uint8_t, int32_t, int32_t) {}
  void MiniGameKeyDown(uint16_t&, uint8_t) {}
  void MiniGameKeyUp(uint16_t&, uint8_t) {}
  void DiceMouseDown(int32_t, uint8_t, int32_t, int32_t) {}
  void DiceMouseUp(int32_t, uint8_t, int32_t, int32_t) {}
  void DiceMouseMove(uint8_t, int32_t, int32_t) {}
};

// The map view: the offset from frame points to map points and the scroll
// direction set by the arrow keys (0 none, 1 down, 2 right, 3 up, 4 left).
class Twb_MapCtrl {
public:
  int32_t FViewX = 0, FViewY = 0;
  int32_t FScrollDir = 0;
};
extern std::unique_ptr<Twb_MapCtrl> MapCtrl;

// An item lying on the ground, as the ground-item messages give it.
class Twb_GroundItem : public TMapObject {
public:
  Twb_GroundItem() = default;
  // Picked up, unless the own character is unconscious outside a battle.
  void MapPress(int32_t X, int32_t Y) override;
  // Dropped where the carried item is released.
  bool MapDrop(uint8_t Shift, int32_t X, int32_t Y) override;
  uint16_t FCode = 0;
  uint16_t FValue = 0;
  uint8_t FKind = 0;
  uint16_t FX = 0, FY = 0;
};

// A body or relic on the map: pressed to take it up, dropped where a
// carried one is released. Their handling is the scene's own work.
class Twb_Body : public TMapObject {
public:
  Twb_Body() = default;
  void Press(int32_t) {}
  void Drop(uint8_t, int32_t, int32_t) {}
  // Pressed, unless the own character is unconscious outside a battle.
  void MapPress(int32_t X, int32_t Y) override;
  bool MapDrop(uint8_t Shift, int32_t X, int32_t Y) override;
};

// A wish lantern; a press makes a wish (the scene's own work).
class Tpelk_WishLight : public TMapObject {
public:
  Tpelk_WishLight() = default;
  void Press() {}
  void MapPress(int32_t, int32_t) override { Press(); }
};

// The piece of scene music kind Kind: 1 "BAK001", 2 "SCENE1", 3 "sea",
// 4 "SCENE2"; empty (nothing to play) for any other kind.
std::string SceneMusicPiece(int32_t Kind);

// Exists while the game world stage runs.
extern std::unique_ptr<Twb_SceneCtrl> SceneCtrl;

// The ground item table, as far as the game-master overlay reads it.
class Twb_GdItemManager {
public:
  int32_t Count() const { return FCount; }
  int32_t FCount = 0;
};
extern std::unique_ptr<Twb_GdItemManager> GdItemManager;
