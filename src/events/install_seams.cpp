// What the events answer in the game's seams: the pass form's pictures of
// the picture cache, the daily login window the notice opens and the
// confession board the confession letters ask about.
#include "engine/wb_db.h"
#include "chat/mirt_editmailform.h"
#include "events/Gorp_NormalForm.h"
#include "events/Gorp_PassForm.h"
#include "events/confession.h"
#include "events/day_login_messages.h"
#include "events/map_shows.h"
#include "events/service_windows.h"
#include "scene/map_shows_api.h"
#include "shell/service_windows_api.h"
#include "shell/game_seams.h"
#include "ui/form_slot.h"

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
  Api.StepCharFireworks = &StepCharFireworks;
}

void Events::InstallServiceWindows(TServiceWindowsApi& Api) {
  Api.OpenInlay = &TGorp_Inlay::OpenAfresh;
  Api.StartZodiacDraw = [](uint8_t Sign) { MadeAndRegistered(Gorp_BallForm).Start(Sign); };
  Api.VisaText = &VisaText;
  Api.ShowTip = &TGorp_NormalForm::ShowTip;
}
