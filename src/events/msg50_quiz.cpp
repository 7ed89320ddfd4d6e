// The quiz contest's rows of message 50: the question, the verdict, the
// results, the points, the sign-up reply and the event flag.
#include <string>

#include "chat/notice.h"
#include "events/StitchQA.h"
#include "events/msg50_rows.h"
#include "events/quiz_points.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "skills/rules/skill_helpers.h"
#include "world/wb_man.h"

namespace {

// The maps on which the quiz event runs.
bool IsQuizEventMap(int32_t Map) { return Map == 1300 || Map == 2800 || Map == 3300 || Map == 8100; }

}  // namespace

void QuizQuestion(Twb_StageCtrl&, TMsg50Body& Body) {
  if (!StitchQA) {
    StitchQA = std::make_unique<Tzov_StitchQA>();
    if (MenuHandler) MenuHandler->AddForm(StitchQA.get());
  }
  if (wb_Mans && wb_Mans->MyRole) wb_Mans->MyRole->StopMove();
  StitchQA->SetVisible(true);
  StitchQA->FQuestion = Body.LenText().substr(0, Tzov_StitchQA::QuestionBytes);
  for (std::string& line : StitchQA->FLines) line = Body.LenText().substr(0, Tzov_StitchQA::LineBytes);
}

void QuizVerdict(Twb_StageCtrl&, TMsg50Body& Body) {
  const uint8_t verdict = Body.Byte();
  if (verdict == 1) Notice("答对了");
  if (verdict == 2) Notice("答错了");
}

void QuizResults(Twb_StageCtrl&, TMsg50Body& Body) {
  if (!StitchQA) return;
  StitchQA->SetVisible(true);
  StitchQA->FEnded = 1;
  const uint16_t right = Body.Word(), wrong = Body.Word();
  const int32_t total = Body.Int32();
  Body.Bytes(4);  // not used
  // Two words never overflow; none answered divides by 1.
  const int32_t answered = right + wrong;
  const int32_t rate = right * 100 / (answered == 0 ? 1 : answered);
  StitchQA->FQuestion = GB("「智力大挑战活动结束」");
  const std::string lines[Tzov_StitchQA::LineCount] = {
      GB("累计答对") + std::to_string(total) + GB("题"), GB("本次活动一共答对") + std::to_string(right) + GB("题"),
      GB("本次活动一共答错") + std::to_string(wrong) + GB("题"),
      GB("本次活动答对率") + std::to_string(rate) + "_"};
  for (int32_t i = 0; i < Tzov_StitchQA::LineCount; ++i)
    StitchQA->FLines[i] = lines[i].substr(0, Tzov_StitchQA::LineBytes);
}

void QuizPoints(Twb_StageCtrl&, TMsg50Body& Body) {
  if (!Inquire_QA) return;
  Inquire_QA->FRightCount = Body.Int32();
  Inquire_QA->FPoints = Body.Int32();
}

void QuizSignUpReply(Twb_StageCtrl&, TMsg50Body& Body) {
  switch (Body.Byte()) {
    case 1: Notice("「智力大挑战活动」，报名成功"); break;
    case 2: Notice("非报名时间！"); break;
    case 3: Notice("已经报名..."); break;
    default: break;
  }
  // The money after the sign-up fee, in some replies only.
  if (Body.AtEnd()) return;
  const int32_t money = Body.Int32();
  if (OwnRole) OwnRole->FMoney = uint32_t(money);
}

void QuizEventFlag(Twb_StageCtrl&, TMsg50Body& Body) {
  const uint8_t state = Body.Byte();
  if (state == 2 && OwnRole) OwnRole->FInQuizEvent = 0;
  if (state != 1) return;
  const Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr;
  if (!own || !IsQuizEventMap(own->NowMap)) return;
  if (OwnRole) OwnRole->FInQuizEvent = 1;
  try {
    AbortPlayerActivities();
  } catch (const std::exception&) {
    // The event starts whatever an activity's ending raised.
  }
}
