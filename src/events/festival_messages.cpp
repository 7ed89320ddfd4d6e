// The events' sub-codes of messages 181 and 184: the timed festival
// quizzes, the riddle lanterns of the lantern festival, the coins the server
// scatters over the map and the treasure map's prompt.
#include "events/festival_messages.h"

#include <memory>
#include <string>

#include "chat/notice.h"
#include "events/StitchQA.h"
#include "events/map_shows.h"
#include "events/service_windows.h"
#include "scene/wb_mapctrl.h"
#include "shell/game_seams.h"
#include "shell/message_body.h"
#include "shell/receive_table.h"
#include "ui/wb_menu_type.h"

namespace {

// 181 sub-code 15: the festival quiz; one at a time.
void OnFirstFestivalQuiz(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (!DorvStitchQA) StartTimedQuiz(1, BodyRest(Body, 1));
}

// 181 sub-codes 17-25: the riddle lanterns of the lantern festival. 17
// makes them and 18 takes them away; the others need them.
void OnRiddleLanterns(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t sub = BodyByte(Body, 0);
  const std::string payload = BodyRest(Body, 1);
  if (sub == 17) {
    if (!GuessLightHandler) GuessLightHandler = std::make_unique<TDorv_GuessLightHandler>();
    return;
  }
  if (sub == 18) {
    if (DorvStitchQA) DorvStitchQA->Close();
    if (GuessLightHandler) TDorv_GuessLightHandler::FreeAll();
    return;
  }
  if (!GuessLightHandler) return;
  switch (sub) {
    case 19: case 25: GuessLightHandler->SetQuestions(payload); break;
    case 20:
      for (const char lantern : payload) GuessLightHandler->CloseLantern(uint8_t(lantern));
      break;
    case 21: GuessLightHandler->SetQuestion(payload); break;
    case 22: GuessLightHandler->OpenRiddle(payload); break;
    case 23: GuessLightHandler->SetAnswered(payload); break;
    default:  // 24: the riddle's answer
      if (BodyByte(Body, 1) != 1) return Notice("你猜错了！");
      if (MapCtrl) {
        constexpr int16_t ShortShow = 70;
        MapCtrl->FShowStep = ShortShow;
        MapCtrl->FShowOn = 1;
      }
      break;
  }
}

// 184 sub-code 4: the style byte and the pieces the server scatters; a
// second scattering while the first falls starts on the same launcher.
void OnScatteredCoins(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t style = BodyByte(Body, 1);
  if (!LetCashGift) LetCashGift = std::make_unique<TDorv_LetCashGift>();
  LetCashGift->Start(style, BodyRest(Body, 2));
}

// 184 sub-code 11: the treasure map's prompt.
void OnTreasurePrompt(Twb_StageCtrl&, uint8_t, const std::string& Body) { ShowTreasurePrompt(BodyRest(Body, 1), 0); }

// The festival quiz kind of each quiz sub-code of 184.
uint8_t QuizKindOf(uint8_t Sub) {
  switch (Sub) {
    case 96: return 3;
    case 174: return 5;
    case 182: return 6;
    default: return 7;
  }
}

// 184 sub-codes 96, 174, 182 and 184: a quiz of the festival banks. The
// pumpkin quiz (96) waits while a quiz is open; the others replace it.
void OnFestivalQuiz(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t sub = BodyByte(Body, 0);
  if (sub == 96 && DorvStitchQA) return;
  StartTimedQuiz(QuizKindOf(sub), BodyRest(Body, 1));
}

}  // namespace

void Events::RegisterFestivalMessages(ReceiveTable& Table) {
  // The map's quiz game ends with its window.
  TimedQuizDropper = [] {
    if (DorvStitchQA && MenuHandler) MenuHandler->RemoveForm(DorvStitchQA.get());
    DorvStitchQA.reset();
  };
  SubcodeTable& message181 = Table.Subcodes(181);
  message181.Register(15, 15, "TDorv_StitchQA.Open", OnFirstFestivalQuiz);
  message181.Register(17, 25, "TDorv_GuessLightHandler", OnRiddleLanterns);
  SubcodeTable& message184 = Table.Subcodes(184);
  message184.Register(4, 4, "TDorv_LetCashGift.Start", OnScatteredCoins);
  message184.Register(11, 11, "TDorv_Treasure.Open", OnTreasurePrompt);
  for (const uint8_t quiz : {96, 174, 182, 184}) message184.Register(quiz, quiz, "TDorv_StitchQA.Open", OnFestivalQuiz);
}
