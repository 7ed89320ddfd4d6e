/*
 * Holds a dialogue's content and visible state. Texts are cut on entry, showing records the
 * scene's effect generation, and closing hands that number back to the scene. Content outlives
 * Close until ClearTalk or new values replace it.
 */
#include "events/talk_form.h"

#include "events/Mirt_EventClass.h"
#include "scene/wb_scene.h"

std::unique_ptr<Twb_TalkForm> TalkForm;

namespace {

// At most 250 characters: a double-byte character is not split.
std::string CutText(const std::string& Text) {
  size_t cut = 0;
  // The limit counts characters, not bytes: 300 double-byte characters are cut to 250, which is
  // 500 bytes. A lead byte ending the text counts as one.
  for (int chars = 0; cut < Text.size() && chars < 250; ++chars)
    cut += uint8_t(Text[cut]) >= 0x80 && cut + 1 < Text.size() ? 2 : 1;
  return Text.substr(0, cut);
}

}  // namespace

void Twb_TalkForm::ClearTalk() {
  FSpeaker.clear();
  FQuestion.clear();
  FPages.clear();
  FAnswers.clear();
  FNumberedIds.clear();
  FChoiceCallback = nullptr;
}

void Twb_TalkForm::Show() {
  FVisible = true;
  FEffectGeneration = SceneCtrl ? SceneCtrl->FEffectGeneration : 0;
}

void Twb_TalkForm::ShowPages(const std::vector<std::string>& Pages) {
  FPages.clear();
  for (size_t i = 0; i < Pages.size() && i < MaxPages; ++i) FPages.push_back(CutText(Pages[i]));
  Show();
}

void Twb_TalkForm::SetQuestion(const std::string& Text) { FQuestion = CutText(Text); }

void Twb_TalkForm::OpenChoice(std::function<bool(int32_t)> Callback) {
  FChoiceCallback = std::move(Callback);
  Show();
}

void Twb_TalkForm::ShowNumberedTalk(const std::vector<int16_t>& Ids,
                                    const std::vector<std::string>& Texts) {
  FNumberedIds = Ids;
  ShowPages(Texts);
}

std::string Twb_TalkForm::FirstPage() const {
  // A stored question hides the pages, and ShowPages does not empty it.
  if (!FQuestion.empty()) return FQuestion;
  return FPages.empty() ? std::string() : FPages.front();
}

void Twb_TalkForm::Answer(int32_t Index) {
  if (!FVisible) return;
  // The callback may queue effects; they run after the window has closed.
  auto callback = FChoiceCallback;
  // Runs on a copy, so the callback may replace or clear FChoiceCallback while running.
  if (callback) callback(Index);
  Close();
}

void Twb_TalkForm::Close() {
  // A repeated Close does nothing, so the effect is ended once per showing.
  if (!FVisible) return;
  FVisible = false;
  FNumbered = 0;
  if (EventPack) EventPack->CloseFight = 0;
  if (SceneCtrl) SceneCtrl->EndEffectOf(FEffectGeneration);
}
