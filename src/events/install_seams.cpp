// What the events answer in the game's seams: the pass form's pictures of
// the picture cache, the daily login window the notice opens and the
// confession board the confession letters ask about.
#include "engine/wb_db.h"
#include "chat/mirt_editmailform.h"
#include "events/Gorp_PassForm.h"
#include "events/confession.h"
#include "events/day_login_messages.h"
#include "events/map_shows.h"
#include "scene/map_shows_api.h"
#include "shell/game_seams.h"

void Events::InstallSeams() {
  RegisterCachePicProvider(PassFormCachePictures());
  DayLoginOpener = &OpenDayLogin;
  ConfessionBoardListsPair = &ConfessionBoardLists;
  ForgetConfessionList = [] { ConfessionListCount = 0; };
}

void Events::InstallMapShows(TMapShowsApi& Api) {
  Api.StartCharFirework = &StartCharFirework;
  Api.EndRiddleLanterns = [] {
    if (!GuessLightHandler) return;
    GuessLightHandler->FreeAll();
    GuessLightHandler.reset();
  };
}
