#include "scene/wb_scene.h"

#include "engine/SarnSound.h"
#include "role/wb_role.h"
#include "scene/b_MusicCtrl.h"
#include "scene/game_input.h"

std::unique_ptr<Twb_SceneCtrl> SceneCtrl;
std::unique_ptr<Twb_MapCtrl> MapCtrl;
std::unique_ptr<Twb_GdItemManager> GdItemManager;

std::string SceneMusicPiece(int32_t Kind) {
  static const char* const pieces[5] = {"", "BAK001", "SCENE1", "sea", "SCENE2"};
  return Kind >= 1 && Kind <= 4 ? pieces[Kind] : "";
}

void Twb_SceneCtrl::LoadScene(uint16_t Map) {
  FMap = Map;
  FMapChanging = 1;
  const int32_t kind = GetMusicKind();
  if (MusicChoiceSet)
    PlayMusic(MusicChoiceName);
  else if (kind != MusicKind && !SceneMusicPiece(kind).empty())
    PlayMusic(SceneMusicPiece(kind));
  MusicKind = kind;
}

namespace {

// Ground items and bodies stay where they are while the own character is
// unconscious, except in a battle.
bool RefusedWhileUnconscious() {
  if (OwnUnconscious() <= 30 || SceneMode() == 2) return false;
  ShowRoutingNotice("昏迷中......");
  return true;
}

}  // namespace

void Twb_GroundItem::MapPress(int32_t, int32_t Y) {
  if (!RefusedWhileUnconscious() && OwnRole) OwnRole->PickUpGroundItem(this, Y);
}

bool Twb_GroundItem::MapDrop(uint8_t Shift, int32_t X, int32_t Y) {
  if (OwnRole) OwnRole->DropCarriedItem(this, Shift, X, Y);
  return true;
}

void Twb_Body::MapPress(int32_t, int32_t Y) {
  if (!RefusedWhileUnconscious()) Press(Y);
}

bool Twb_Body::MapDrop(uint8_t Shift, int32_t X, int32_t Y) {
  Drop(Shift, X, Y);
  return true;
}
