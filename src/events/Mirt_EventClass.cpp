/*
 * Turns an event number into effects on the scene: the pack looks up the event's rows, and each
 * usable row becomes a scene effect filled from the table. A finished scripted battle re-enters
 * the same path through its won or lost event.
 */
#include "events/Mirt_EventClass.h"
#include "events/Mirt_EventObj.h"

#include "scene/wb_scene.h"

std::unique_ptr<TMirt_EventPack> EventPack;
std::unique_ptr<TMirt_objArray> MirtObjArray;

bool TMirt_EventPack::TriggerEvent(int32_t Event, const TEffectSource& Source) {
  if (Event < 0 || Event > MaxEvent || !SceneCtrl) return false;
  const auto rows = FEventRows.find(Event);
  if (rows == FEventRows.end() || rows->second.empty()) return false;
  for (const int32_t row : rows->second) {
    // A bad row number is skipped alone; the remaining rows still queue, and the call returns true
    // even when all were skipped.
    if (row < 0 || row >= int32_t(FEffectRows.size()) || row >= TMirt_Effect::MaxRows) continue;
    SceneCtrl->AddEffect(Source)->FillFromRow(FEffectRows[size_t(row)], Event);
  }
  return true;
}

bool TMirt_EventPack::GetText(int32_t TextId, std::string& Text) const {
  const auto text = FTexts.find(TextId);
  Text = text == FTexts.end() ? std::string() : text->second;
  return text != FTexts.end();
}

void TMirt_EventPack::ContinueEffect(int32_t Outcome, int32_t EffectNo) {
  if (EffectNo < 0 || EffectNo >= TMirt_Effect::MaxRows) return;
  const auto events = FOutcomeEvents.find(EffectNo);
  if (events == FOutcomeEvents.end()) return;
  int32_t event = -1;
  if (Outcome == 1) event = events->second.Won;
  if (Outcome == 0) event = events->second.Lost;
  if (event != -1) TriggerEvent(event, CurrentSource());
}
