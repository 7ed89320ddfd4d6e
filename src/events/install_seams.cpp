// What the events answer in the game's seams: the pass form's pictures of
// the picture cache.
#include "engine/wb_db.h"
#include "events/Gorp_PassForm.h"
#include "shell/game_seams.h"

void Events::InstallSeams() { RegisterCachePicProvider(PassFormCachePictures()); }
