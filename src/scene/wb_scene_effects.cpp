// The map-script effect queue and its runner: one effect at a time, the head
// first; an effect that waits keeps the queue busy until whoever it waits for
// ends it. The types that only chain events, show a notice or report to the
// server are here; dialogues, the scene change and the rest have files of
// their own.
#include <exception>

#include "chat/notice.h"
#include "scene/Mirt_EventClass.h"
#include "net/wb_msgsender.h"
#include "platform/random.h"
#include "scene/wb_scene.h"
#include "world/wb_man.h"

void TMirt_Effect::Assign(const TMirt_Effect& Row, int32_t Event) {
  *this = Row;
  EventIndex = Event;
}

void TMirt_Effect::Clear() {
  const uint8_t b2 = B2;
  *this = TMirt_Effect();
  B2 = b2;
}

TMirt_Effect* Twb_SceneCtrl::AddEffect(const TEffectSource& Source) {
  FEffects.push_back(std::make_unique<TMirt_Effect>());
  FEffectSources.push_back(Source);
  FEffectCount = int32_t(FEffects.size());
  return FEffects.back().get();
}

void Twb_SceneCtrl::EndEffect() {
  FEffectBusy = 0;
  if (EventPack) EventPack->FWaitCheck = 0;
  if (FEffectCount > 0 && !FEffects.empty()) {
    FEffects.erase(FEffects.begin());
    FEffectSources.erase(FEffectSources.begin());
    ++FEffectGeneration;
  }
  FEffectCount = int32_t(FEffects.size());
}

void Twb_SceneCtrl::EndEffectOf(uint32_t Generation) {
  if (Generation == FEffectGeneration || FEffects.empty()) EndEffect();
}

void Twb_SceneCtrl::ClearEffects() {
  FEffects.clear();
  FEffectSources.clear();
  FEffectCount = 0;
  FEffectBusy = 0;
  ++FEffectGeneration;
}

void Twb_SceneCtrl::RunEffect() {
  FEffectBusy = 1;
  if (FEffects.empty()) {
    EndEffect();
    return;
  }
  const uint32_t generation = FEffectGeneration;
  // A copy: effects queued by the branch may move the sources.
  const TEffectSource source = FEffectSources.front();
  try {
    RunEffectOfType(*FEffects.front(), source);
  } catch (const std::exception&) {
    // A failed branch still ends its effect, so the queue never stays busy.
    if (FEffectGeneration == generation) EndEffect();
  }
}

void Twb_SceneCtrl::RunEffectOfType(TMirt_Effect& Effect, const TEffectSource& Source) {
  switch (Effect.FType) {
    // The types that wait end through the window or handler they wait for.
    case 1: RunTalk(Effect, Source); return;
    case 3: RunSceneChange(Effect); return;
    case 9: RunChoice(Effect, Source); return;
    case 28: RunNumberedChoice(Effect); return;
    case 32: RunCollectChoice(Effect, Source); return;
    // Battle, shop, study, mini-game, practice and dice: each ends its own
    // refusals (wb_scene_handover.cpp).
    case 2: RunScriptBattleEffect(Effect, Source); return;
    case 10: RunShopEffect(Effect); return;
    case 15: RunStudyEffect(Source); return;
    case 18: case 26: RunMiniGameEffect(Effect); return;
    case 20: RunPracticeEffect(Effect); return;
    case 25: RunDiceGameEffect(); return;
    case 34:
      if (EventPack && EventPack->Question.Pairs.size() < size_t(TMirt_Effect::MaxRows))
        EventPack->Question.Pairs.push_back({Effect.NumB, Effect.NumA});
      return;
    // The types done at once.
    case 11:
      if (EventPack) EventPack->TriggerEvent(Effect.NumA, Source);
      break;
    case 14: RunNotice(Effect); break;
    case 16: RunRandomEvent(Effect, Source); break;
    // NPC services and feature commands end by what each number does.
    case 19: RunNpcService(Effect, Source); return;
    case 27: RunFeatureCommand(Effect, Source); return;
    case 22: {
      const Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr;
      if (MsgSender)
        MsgSender->SendEventEffect(own ? own->NowMap : FMapNo, uint16_t(Effect.EventIndex),
                                   uint16_t(Effect.Index));
      break;
    }
    case 35: RunAura(Effect); break;
    // The other types have no client action.
    default: break;
  }
  EndEffect();
}

void Twb_SceneCtrl::RunNotice(const TMirt_Effect& Effect) {
  std::string text;
  if (EventPack) EventPack->GetText(Effect.NumB, text);
  if (!TickerHolds(text)) Notice(text);
}

void Twb_SceneCtrl::RunRandomEvent(const TMirt_Effect& Effect, const TEffectSource& Source) {
  // An empty list has nothing to draw from: the effect just ends.
  if (Effect.Numbers2.empty() || !EventPack) return;
  const int32_t k = Random(int32_t(Effect.Numbers2.size()));
  EventPack->TriggerEvent(Effect.Numbers2[size_t(k)], Source);
}

void Twb_SceneCtrl::RunAura(const TMirt_Effect& Effect) {
  Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr;
  if (Effect.NumA != 680 || !own) return;
  own->LoadAuraEffect();
  own->FAuraOn = 1;
}
