#include "scene/TVW_Scene.h"

std::unique_ptr<TVW_SceneHandle> SceneHandle;
