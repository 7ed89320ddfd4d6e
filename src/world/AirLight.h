#pragma once
// The wish lights shown on the map: lanterns that players release, rising
// from their spot for 250 ticks, hovering 10 s and rising away until they die
// 50 s (ground maps) or 60 s (other maps) after the release, with the sender's
// name and the wish text above them. Lanterns of other maps keep ticking and
// expire but are drawn only on their own map.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

class Ttul_AirLight {
public:
  // The reset state: not alive, state 1, life 60 s, hover 10 s, frame
  // interval 80 ms, rise limit 250, no picture.
  Ttul_AirLight() = default;

  int32_t FRise = 0;
  int32_t FGlowX = 0, FGlowY = 0;
  int32_t FScreenX = 0, FScreenY = 0;
  int32_t FGroundX = 0, FGroundY = 0;
  int32_t FEffectPic = 0;  // 66002-66004
  int32_t FX = 0, FY = 0;  // map position of the release
  uint8_t FState = 1;      // 1 rising, 2 hovering, 3 rising away
  uint8_t FGlowKind = 0;
  int32_t FGroundOffset = 0;
  int32_t FRiseLimit = 250;
  int32_t FPicKind = 0;    // sprite 42004-42006, 0: nothing drawn
  uint16_t FMapId = 0;
  uint8_t FAlive = 0;
  uint8_t FDrawParam1 = 0, FFrame = 0, FDrawParam2 = 0;
  std::string FText;       // GB, the 8 bytes of the wish
  // GB, the sender's name: at most NameBytes. A player's name is at most 16
  // bytes (the directory's field); a name the message brings for a sender
  // the directory lacks is its whole rest, so it is cut to twice that,
  // every one of the 2,000 lanterns keeping one.
  std::string FName;
  static constexpr size_t NameBytes = 32;
  int32_t FTextColor = 0, FNameColor = 0;
  uint32_t FStartTime = 0, FHoverTime = 0;
  uint32_t FHoverDuration = 10000;
  uint32_t FLifeTime = 60000;
  uint32_t FFrameTime = 0;
  uint32_t FFrameInterval = 80;

  // The sprite of a lantern item: 40497 -> 42006, 40498 -> 42005,
  // 40499 -> 42004; 0 for any other.
  static int32_t SpriteOfKind(uint16_t Kind);
  void Setup(uint16_t Kind, uint16_t MapId, int32_t Y, int32_t X, uint32_t StartTime,
             int32_t NameColor, const std::string& Name, int32_t TextColor, const std::string& Text);
  // One frame: rise, hover, positions, drawing (with the effects option),
  // death after the life time, the animation frame.
  void Tick(int32_t CameraX, int32_t CameraY);
  void DrawSprite();
  void DrawGlow();
  void DrawEffect(int32_t CameraX, int32_t CameraY);
  void DrawTexts();
  // Where the wish text and the name start (screen), by the scene mode.
  void TextPlace(int32_t& TextX, int32_t& TextY, int32_t& NameX, int32_t& NameY) const;
};

class Ttul_AirLightManager {
public:
  // Lanterns alive at once, each living a minute: when every slot holds one
  // (a server releasing them faster than they die) the lantern in slot 0
  // gives way to the new one.
  static constexpr int32_t Slots = 2000;
  int32_t FCount = 0;  // the operations walk slots 0 .. FCount inclusive
  std::array<std::unique_ptr<Ttul_AirLight>, Slots> FLights;

  // The lowest empty slot of 0 .. FCount (slot 0 when all hold lanterns)
  // gets a new lantern; the count grows when the slot was the count.
  void AddLight(const std::string& Name, uint16_t Kind, const std::string& Text, int32_t Y,
                int32_t X, uint32_t StartTime, uint16_t MapId);
  // Ticks every lantern and frees the dead ones; the count stays.
  void Tick(int32_t CameraX, int32_t CameraY);
  void DrawEffects(int32_t CameraX, int32_t CameraY);
  void DrawTexts();
};
// Made with the world; kept until the program ends.
extern std::unique_ptr<Ttul_AirLightManager> AirLightManager;

// Receive 184 sub-code 1 (Payload after the sub-code): a lantern released.
void ShowWishLight(const std::string& Payload);
