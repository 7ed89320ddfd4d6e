#include "scene/wb_scene.h"

std::unique_ptr<Twb_SceneCtrl> SceneCtrl;
std::unique_ptr<Twb_MapCtrl> MapCtrl;
std::unique_ptr<Twb_GdItemManager> GdItemManager;
