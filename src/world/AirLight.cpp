/*
 * Runs the wish lights from the server's announcement to their expiry. ShowWishLight decodes a
 * payload, settles the name, map and position, and hands them to the manager, which keeps the
 * lantern in a slot. The manager's Tick moves the lanterns, draws sprite and glow and frees the
 * dead ones; DrawEffects and DrawTexts then work from the screen positions that Tick stored. Tick
 * therefore has to run first in a frame, or those two use positions of the previous camera.
 */
#include "world/AirLight.h"

#include <algorithm>

#include "engine/groleuse.h"
#include "engine/mmxutil.h"
#include "engine/wb_bounded.h"
#include "engine/wb_db.h"
#include "engine/wb_graph.h"
#include "platform/ascii_text.h"
#include "platform/record_bytes.h"
#include "platform/tick_clock.h"
#include "scene/game_input.h"
#include "scene/wb_scene.h"
#include "shell/wb_gameset.h"
#include "text/wb_tpu_chin.h"
#include "world/vehicle_state.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

std::unique_ptr<Ttul_AirLightManager> AirLightManager;

namespace {

bool EffectsOn() { return GameSet && GameSet->ShowWishLights() != 0; }

// Without a scene the answer is true, so the open-map life, sprite size and text offsets apply.
bool GroundMap() { return !SceneCtrl || SceneCtrl->FSceneMode == TSceneMode::OpenMap; }

bool OnOwnMap(uint16_t Map) {
  const Twb_Man* own = OwnMan();
  return own && own->NowMap == Map;
}

}  // namespace

int32_t Ttul_AirLight::SpriteOfKind(uint16_t Kind) {
  switch (Kind) {
    case 40497: return 42006;
    case 40498: return 42005;
    case 40499: return 42004;
    // With 0 DrawSprite returns early, but the lantern still ticks, and the glow, the effect and
    // the texts do not test for it.
    default: return 0;
  }
}

void Ttul_AirLight::Setup(uint16_t Kind, uint16_t MapId, int32_t Y, int32_t X, uint32_t StartTime,
                          int32_t NameColor, const std::string& Name, int32_t TextColor,
                          const std::string& Text) {
  FAlive = 1;
  FX = X, FY = Y;
  FName = GbPrefix(Name, NameBytes), FNameColor = NameColor;
  FText = Text, FTextColor = TextColor;
  FState = 1, FRise = 0;
  FDrawParam1 = 1, FFrame = 0, FDrawParam2 = 0;
  FStartTime = StartTime;
  FFrameTime = TickClock;
  FHoverDuration = 10000;
  // Fixed at the release: a later change of scene mode alters the drawing but not the life.
  FLifeTime = GroundMap() ? 50000 : 60000;
  FFrameInterval = 160;
  FPicKind = SpriteOfKind(Kind);
  FMapId = MapId;
  FGroundOffset = 90;
  FRiseLimit = 250;
  FGlowKind = 1;
}

void Ttul_AirLight::Tick(int32_t CameraX, int32_t CameraY) {
  if (!FAlive) return;
  const uint32_t now = TickClock;
  if (FState == 1) {
    // The rise counts ticks, not milliseconds. With the limit 250 the state changes on tick 251,
    // which leaves FRise at 251 for the whole hover.
    if (++FRise > FRiseLimit) {
      FState = 2;
      FHoverTime = now;
    }
  } else if (FState == 2) {
    // Unsigned subtraction keeps the elapsed time right even when the tick counter wraps past
    // zero.
    if (now - FHoverTime > FHoverDuration) FState = 3;
  } else if (FState == 3) {
    ++FRise;
  }
  // The hover height 251 still belongs to 66003; the first tick of state 3 makes it 252 and
  // switches to 66004.
  FEffectPic = FRise < 150 ? 66002 : FRise <= 251 ? 66003 : 66004;
  // The rise is subtracted from the lantern's screen y, while the ground point below leaves it out
  // and stays at the release spot.
  FScreenX = FX - CameraX, FScreenY = FY - CameraY - FRise;
  FGroundX = FX - CameraX, FGroundY = FY - CameraY + FGroundOffset;
  FGlowX = FScreenX, FGlowY = FScreenY - (FPicKind == 42005 ? 86 : 70);
  if (EffectsOn()) {
    DrawSprite();
    DrawGlow();
  }
  // Life runs from the release whatever the state, so a lantern can die while still rising if
  // frames are slow.
  if (now - FStartTime > FLifeTime) {
    FAlive = 0;
  } else if (now - FFrameTime > FFrameInterval) {
    // Frames run 0 to 6 and wrap, advancing at most one per tick, so a long pause skips no frame.
    FFrame = FFrame >= 6 ? 0 : uint8_t(FFrame + 1);
    FFrameTime = now;
  }
}

void Ttul_AirLight::DrawSprite() {
  if (!OnOwnMap(FMapId) || FPicKind == 0 || !MainRole || !BackBuffer) return;
  if (GroundMap())
    MainRole->DrawSpriteSmall(FScreenX, FScreenY, nullptr, FPicKind, FDrawParam1, FDrawParam2, FFrame,
                              *BackBuffer, 0, false, 1, 0, 0, 0);
  else
    MainRole->DrawSprite(FScreenX, FScreenY, nullptr, FPicKind, FDrawParam1, FDrawParam2, FFrame,
                         *BackBuffer, 0, false, 1, 0, 0, 0);
}

void Ttul_AirLight::DrawGlow() {
  if (!OnOwnMap(FMapId) || !LightMap) return;
  // The two glow pictures alternate with the frame's parity; frames 6 and 0 are both even, so the
  // first one shows twice in a row at the wrap.
  const Twb_PlainPic* glow = MaskPictures(FGlowKind, FFrame % 2);
  if (!glow || !glow->Bits || glow->Width <= 0 || glow->Height <= 0) return;
  const int32_t left = FGlowX - glow->Width / 2, top = FGlowY - glow->Height / 2;
  // Clips the centred glow to the light map and to 800 x 600. A picture 100 wide at FGlowX 20 has
  // left -30, so x0 is 0, x1 is 70 and the source columns are 30 to 70.
  const int32_t x0 = std::max(left, 0), y0 = std::max(top, 0);
  const int32_t x1 = std::min({left + glow->Width, LightMap->Width, 800});
  const int32_t y1 = std::min({top + glow->Height, LightMap->Height, 600});
  if (x0 >= x1 || y0 >= y1) return;
  BlitMax(glow->Bits, LightMap->Bits, TRect{x0 - left, y0 - top, x1 - left, y1 - top}, x0, y0,
          glow->Pitch, LightMap->Pitch);
}

void Ttul_AirLight::DrawEffect(int32_t, int32_t) {
  if (!OnOwnMap(FMapId) || !MainRole || !BackBuffer) return;
  MainRole->DrawSprite(FGroundX, FGroundY, nullptr, FEffectPic, FDrawParam1, FDrawParam2, FFrame,
                       *BackBuffer, 0, false, 1, 0, 0, 0);
}

void Ttul_AirLight::TextPlace(int32_t& TextX, int32_t& TextY, int32_t& NameX, int32_t& NameY) const {
  // Centred by 6 pixels a byte: at most 8 bytes of the wish, 10 of the name.
  const int32_t textLength = int32_t(std::min<size_t>(FText.size(), 8));
  const int32_t nameLength = int32_t(std::min<size_t>(FName.size(), 10));
  TextX = FScreenX - 30 + (48 - 6 * textLength) / 2;
  int32_t offset;
  if (GroundMap())
    offset = FPicKind == 42004 ? -100 : FPicKind == 42005 ? -113 : -108;
  else
    offset = FPicKind == 42005 || FPicKind == 42006 ? -128 : -118;
  TextY = FScreenY + offset;
  NameX = FScreenX - 35 + (60 - 6 * nameLength) / 2;
  NameY = FScreenY - (FPicKind == 42005 || FPicKind == 42006 ? 23 : 33);
}

void Ttul_AirLight::DrawTexts() {
  if (!FAlive || !OnOwnMap(FMapId) || !ChineseRenderer || !BackSurface) return;
  int32_t tx, ty, nx, ny;
  TextPlace(tx, ty, nx, ny);
  ChineseRenderer->DrawText(tx, ty, 0, FTextColor, 0, 128, 18, FText, *BackSurface, true);
  ChineseRenderer->DrawText(nx, ny, 0, FNameColor, 0, 128, 18, FName, *BackSurface, true);
}

// --- The manager -----------------------------------------------------------------------

void Ttul_AirLightManager::AddLight(const std::string& Name, uint16_t Kind, const std::string& Text,
                                    int32_t Y, int32_t X, uint32_t StartTime, uint16_t MapId) {
  int32_t slot = 0;
  while (slot <= FCount && slot < Slots && FLights[size_t(slot)]) ++slot;
  // While FCount is below Slots - 1 the slot at FCount is empty, so the search gets past it only
  // when all 2000 are held. Slot 0 is then overwritten, which frees its old lantern.
  if (slot > FCount || slot >= Slots) slot = 0;
  FLights[size_t(slot)] = std::make_unique<Ttul_AirLight>();
  FLights[size_t(slot)]->Setup(Kind, MapId, Y, X, StartTime, 0xFFE0, Name, 0xF800, Text);
  // Filling slot 2 while FCount is 2 makes it 3; refilling a gap below leaves it alone. It stops
  // at 1999, the last valid index.
  if (FCount < Slots - 1 && FCount == slot) ++FCount;
}

void Ttul_AirLightManager::Tick(int32_t CameraX, int32_t CameraY) {
  for (int32_t i = 0; i <= FCount && i < Slots; ++i) {
    auto& light = FLights[size_t(i)];
    if (!light) continue;
    light->Tick(CameraX, CameraY);
    // Freed here, after the lantern's own Tick has returned, so it never destroys itself while
    // running.
    if (!light->FAlive) light.reset();
  }
}

void Ttul_AirLightManager::DrawEffects(int32_t CameraX, int32_t CameraY) {
  for (int32_t i = 0; i <= FCount && i < Slots; ++i)
    if (FLights[size_t(i)]) FLights[size_t(i)]->DrawEffect(CameraX, CameraY);
}

void Ttul_AirLightManager::DrawTexts() {
  for (int32_t i = 0; i <= FCount && i < Slots; ++i)
    if (FLights[size_t(i)]) FLights[size_t(i)]->DrawTexts();
}

void ShowWishLight(const std::string& Payload) {
  // The fixed part is 2 + 2 + 4 + 4 + 4 + 8 = 24 bytes; the name is whatever follows and may be
  // empty.
  if (Payload.size() < 24) return;
  RecordReader r(Payload);
  const uint16_t kind = r.U16();
  uint16_t map = r.U16();
  const int32_t id = r.I32();
  int32_t x = r.I32(), y = r.I32();
  const std::string text = r.Text(8);
  std::string name = TrimBlanks(r.Rest());
  if (id < 0 || x < 0 || y < 0) return;
  const Twb_Player* player = PlayerManager ? PlayerManager->GetPlayer(PlayerManager->IndexOf(id)) : nullptr;
  // A sender in the player list is shown under that display name, and the name in the message is
  // dropped.
  if (player) {
    name = player->GetDisplayName();
    const Twb_Man* man = wb_Mans ? wb_Mans->FindMan(id) : nullptr;
    if (man && man->FCartId != 0) {
      map = man->NowMap;
      // The light rises where the ridden cart is now, not where he boarded.
      if (const std::optional<TPoint> cart = VehicleState().CartPosition(man->FCartId)) x = cart->X, y = cart->Y;
    }
  }
  if (!AirLightManager) AirLightManager = std::make_unique<Ttul_AirLightManager>();
  // AddLight takes Y before X, the reverse of the order in the message.
  AirLightManager->AddLight(name, kind, text, y, x, TickClock, map);
}
