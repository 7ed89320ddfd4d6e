#include "scene/wb_scene.h"

#include "engine/SarnSound.h"
#include "scene/b_MusicCtrl.h"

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
