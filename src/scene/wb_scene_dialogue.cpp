// The dialogue effects of the map scripts: talks, choices whose answers fire
// events, numbered choices answered to the server, and the question that the
// server collects from several events.
#include <algorithm>

#include "chat/notice.h"
#include "scene/Mirt_EventClass.h"
#include "scene/talk_form.h"
#include "platform/gb_text.h"
#include "scene/wb_scene.h"
#include "shell/tables/staff_ids.h"
#include "world/vehicle_state.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_npc.h"

namespace {

// The question that keeps the question of the dialogue open before it.
constexpr int32_t KeepQuestion = 54186;

// The choices a merchant never gets.
constexpr int32_t MerchantQuestions[] = {10053, 10235, 11001, 12021, 15004, 15112, 19004, 19098,
                                         23001, 23115, 25001, 25028, 26001, 32040, 33005, 33012,
                                         36007, 36152, 45383, 54225, 54267, 54274};

// The window is made when the world stage is entered; a scene run without
// the stage makes it on first use.
Twb_TalkForm& Talk() {
  // The form joins the menus only in the call that makes it. If MenuHandler is null at that
  // moment, later calls here return the form without adding it.
  if (!TalkForm) {
    TalkForm = std::make_unique<Twb_TalkForm>();
    if (MenuHandler) MenuHandler->AddForm(TalkForm.get());
  }
  return *TalkForm;
}

// Without an EventPack the text stays empty, so callers still get a page or an answer in its
// place.
std::string Text(int32_t TextId) {
  std::string text;
  if (EventPack) EventPack->GetText(TextId, text);
  return text;
}

// Null for a source of another kind or when there is no NPCManager, so callers test the result
// before using it.
const Twb_NPC* SourceNpc(const TEffectSource& Source) {
  if (Source.Kind != TEffectSource::Npc || !NPCManager) return nullptr;
  return NPCManager->FindByNumber(Source.Id);
}

std::string SourceName(const TEffectSource& Source) {
  const Twb_NPC* npc = SourceNpc(Source);
  return npc ? npc->FName : std::string();
}

// Both callbacks get only the index of the picked answer. The first looks it up in the effect at
// the head of the queue, the second in EventPack->Question, so each window must be opened with the
// one that matches where its answers came from.
bool AnswerToScene(int32_t Index) { return SceneCtrl && SceneCtrl->OnEffectAnswer(Index); }
bool AnswerCollected(int32_t Index) { return SceneCtrl && SceneCtrl->QuestionAnswered(Index); }

}  // namespace

// Goes by the look of the player's own figure; with no figure the answer is false.
bool IsMerchantFigure() {
  const Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr;
  return own && IsMerchantCode(own->GetLook());
}

bool OwnIdReserved() {
  const Twb_Man* own = OwnMan();
  return own && ReservedIdRange.Contains(own->FId);
}

// An id of -1 becomes an empty page and is not skipped: ids 7, -1, 9 give three pages with the
// middle one blank.
void Twb_SceneCtrl::RunTalk(const TMirt_Effect& Effect, const TEffectSource& Source) {
  if (EventPack) EventPack->CloseFight = 1;
  Twb_TalkForm& talk = Talk();
  talk.ClearTalk();
  std::vector<std::string> pages;
  for (const int32_t id : Effect.Numbers1) pages.push_back(id == -1 ? std::string() : Text(id));
  talk.SetNpc(Source);
  talk.SetSpeaker(SourceName(Source));
  talk.ShowPages(pages);
}

// The answers are shown in the order of Pairs, because OnEffectAnswer uses the picked index on the
// head effect's Pairs. This effect must therefore still be at the head when the player answers.
void Twb_SceneCtrl::RunChoice(const TMirt_Effect& Effect, const TEffectSource& Source) {
  if (IsMerchantFigure() &&
      std::find(std::begin(MerchantQuestions), std::end(MerchantQuestions), Effect.NumB) !=
          std::end(MerchantQuestions)) {
    // No window opens on this path, so no answer will come and the effect is ended here.
    EndEffect();
    return;
  }
  const Twb_NPC* npc = SourceNpc(Source);
  // On this map, this NPC's choice opens only while ships are present; otherwise the player is
  // told to take ships out to sea first.
  if (FMapNo == 9804 && npc && npc->FNpcId == 39025 && !VehicleState().ShipsPresent()) {
    Notice(GB("要先领船出海喔!"), 0);
    EndEffect();
    return;
  }
  if (EventPack) EventPack->CloseFight = 1;
  Twb_TalkForm& talk = Talk();
  // Read before ClearTalk, since KeepQuestion shows the first page of the previous dialogue again
  // as the question.
  std::string question = talk.FirstPage();
  talk.ClearTalk();
  if (Effect.NumB != KeepQuestion) question = Text(Effect.NumB);
  std::vector<std::string> answers;
  for (const TEffectAnswer& answer : Effect.Pairs) answers.push_back(Text(answer.TextId));
  talk.SetSpeaker(SourceName(Source));
  talk.SetQuestion(question);
  talk.SetNpc(Source);
  talk.SetAnswers(answers);
  talk.OpenChoice(AnswerToScene);
}

// Unlike the other choices, this one passes the form answer ids and no callback. An entry with
// text id -1 becomes id 0 with an empty text, which keeps both lists the same length and in step.
void Twb_SceneCtrl::RunNumberedChoice(const TMirt_Effect& Effect) {
  if (EventPack) EventPack->CloseFight = 1;
  Twb_TalkForm& talk = Talk();
  talk.ClearTalk();
  talk.SpeakerMode = 1;
  std::vector<int16_t> ids;
  std::vector<std::string> texts;
  for (const TEffectChoice& choice : Effect.List2) {
    ids.push_back(choice.TextId == -1 ? int16_t(0) : choice.AnswerId);
    texts.push_back(choice.TextId == -1 ? std::string() : Text(choice.TextId));
  }
  talk.ShowConversation(ids, texts);
}

void Twb_SceneCtrl::RunCollectChoice(const TMirt_Effect& Effect, const TEffectSource& Source) {
  if (!EventPack) return;
  // Starting from a fresh effect empties Pairs, so answers of an earlier question cannot mix with
  // the new ones. Only the question's text id is carried over.
  EventPack->Question = TMirt_Effect();
  EventPack->Question.NumB = Effect.NumB;
  // The list is copied: the events may queue effects behind this one.
  const std::vector<int32_t> events = Effect.Numbers2;
  for (const int32_t event : events) EventPack->TriggerEvent(event, Source);
}

// With three answers, indexes 0 to 2 fire an event; -1 or 3 returns false, as does an empty queue.
// FEffectSources must be filled in step with FEffects, as only the latter is tested here.
bool Twb_SceneCtrl::OnEffectAnswer(int32_t Index) {
  if (FEffects.empty() || !EventPack) return false;
  const std::vector<TEffectAnswer>& answers = FEffects.front()->Pairs;
  if (Index < 0 || size_t(Index) >= answers.size()) return false;
  const int32_t event = answers[size_t(Index)].EventNo;
  // Copied, like the event number, so that both stay valid if the event changes the queue.
  const TEffectSource source = FEffectSources.front();
  return EventPack->TriggerEvent(event, source);
}

// Unlike OnEffectAnswer, this works with an empty queue: the event then fires with a default
// source.
bool Twb_SceneCtrl::QuestionAnswered(int32_t Index) {
  if (!EventPack) return false;
  const std::vector<TEffectAnswer>& answers = EventPack->Question.Pairs;
  if (Index < 0 || size_t(Index) >= answers.size()) return false;
  const int32_t event = answers[size_t(Index)].EventNo;
  const TEffectSource source = FEffectSources.empty() ? TEffectSource() : FEffectSources.front();
  return EventPack->TriggerEvent(event, source);
}

// Pairs is read here for the texts and again in QuestionAnswered for the event, so the collected
// question must stay unchanged while the window is open.
void Twb_SceneCtrl::ShowCollectedChoice() {
  if (!EventPack) return;
  EventPack->CloseFight = 1;
  Twb_TalkForm& talk = Talk();
  const TMirt_Effect& collected = EventPack->Question;
  std::string question = talk.FirstPage();
  talk.ClearTalk();
  if (collected.NumB != KeepQuestion) question = Text(collected.NumB);
  // With nothing queued there is no head effect, so no speaker.
  const TEffectSource source = FEffectSources.empty() ? TEffectSource() : FEffectSources.front();
  std::vector<std::string> answers;
  for (const TEffectAnswer& answer : collected.Pairs) answers.push_back(Text(answer.TextId));
  talk.SetSpeaker(SourceName(source));
  talk.SetNpc(source);
  talk.SetQuestion(question);
  talk.SetAnswers(answers);
  talk.SpeakerMode = 1;
  talk.OpenChoice(AnswerCollected);
}
