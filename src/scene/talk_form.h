#pragma once
// The NPC dialogue window: a portrait on the left, the speaker's name under
// it, the NPC's text in the upper area and the own character's in the lower
// one, up to 64 pages turned by two arrows, and an optional question with
// up to six numbered answers whose choice goes to a callback. Pages
// alternate between the two speakers (even pages the own character's), or
// in speaker mode each page names its speaker. Closing it clears the event
// pack's talk flag and ends the effect that opened it.
//
// One window, made when the world stage is entered; never freed before the
// world is left, its content replaced by the next ClearTalk.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/rect.h"
#include "scene/Mirt_Effect.h"
#include "ui/wb_menu.h"

class Twb_Button;

class Twb_TalkForm : public Twb_Form {
public:
  static constexpr int32_t MaxPages = 64;
  static constexpr int32_t MaxAnswers = 6;
  static constexpr TColor565 AnswerColour = 0xFFFF, HoveredAnswerColour = 0xF800;

  Twb_TalkForm();

  void Paint() override;
  // Hover colours of the answers, the window, the name, the page and the
  // answers, then the arrows.
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  // In a choice: the answer under (X, Y) is handed to the callback and the
  // window closes; a press outside every answer does nothing.
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;

  // Empties the answers, the speaker name and the pages; no choice.
  void ClearTalk();
  // The NPC's name, centred under the portrait.
  void SetSpeaker(const std::string& Name);
  // The speaking character: an NPC shows its portrait (or its sprite when
  // it has none), another source the own portrait. Kept by its number and
  // found when drawn: one that left shows none.
  void SetNpc(const TEffectSource& Source);
  // The portrait and sprite of an NPC table row.
  void SetNpcById(int32_t Id);
  // At most 64 pages of at most 250 characters; shows the window, modal.
  void ShowPages(const std::vector<std::string>& Texts);
  // A conversation of several speakers (SpeakerMode set by the caller):
  // Speakers[i] speaks page i (0 the own character). Without any speaker
  // the window does not open and the effect ends at once.
  void ShowConversation(const std::vector<int16_t>& Speakers, const std::vector<std::string>& Texts);
  // Answer Index (0..5) and the answer count Index + 1; its rectangle
  // follows the one before it, 15 pixels a line of 40 bytes.
  void SetAnswer(int32_t Index, const std::string& Text);
  void SetAnswerCount(int32_t Count);
  // The first six texts as answers.
  void SetAnswers(const std::vector<std::string>& Texts);
  // Page 0: the question.
  void SetQuestion(const std::string& Text);
  // Opens the question, modal; Callback gets the chosen answer's index.
  void OpenChoice(std::function<bool(int32_t)> Callback);
  // Both arrows: the next page that is not empty; after the last, closes.
  void NextPage();
  // Hides the window after its last page or answer: the modal state
  // released, the talk flag cleared and the effect that opened the window
  // ended (nothing of a later effect when the queue was emptied meanwhile).
  void Close();

  // Page 0 (the question while a choice shows).
  std::string FirstPage() const;
  // The own character speaks the current page.
  bool OwnSpeaks() const;
  // The answer whose rectangle holds the screen point; -1 none.
  int32_t AnswerAt(int32_t X, int32_t Y) const;

  // The speaking character (SetNpc), found when drawn.
  TEffectSource Npc;
  // Picture of the portrait; -1 the sprite SpriteId, -2 the own portrait.
  int32_t Portrait = -1;
  int32_t SpriteId = -1;
  bool NeedsLayout = false;
  bool ChoiceMode = false;
  std::string SpeakerName;  // GB
  std::array<std::string, MaxAnswers> Answers;
  std::array<TRect, MaxAnswers> AnswerRects{};
  std::array<TColor565, MaxAnswers> AnswerColours{};
  int32_t AnswerCount = 0;
  int32_t CurrentPage = 0;
  int32_t PageCount = 0;
  std::function<bool(int32_t)> OnAnswer;
  int32_t NameX = 0, NameY = 0;
  std::array<std::string, MaxPages> Pages;
  Twb_Button* UpperArrow = nullptr;
  Twb_Button* LowerArrow = nullptr;
  int32_t HoveredAnswer = -1;
  uint8_t SpeakerMode = 0;
  // The speaker of each page in speaker mode.
  std::vector<int16_t> PageSpeakers;
  // The scene's effect generation when the window was shown.
  uint32_t FEffectGeneration = 0;

private:
  void Show();
  // The first page that is not empty, and the arrow of whose turn it is.
  void LayoutArrows();
  void SetArrows();
  // Portrait and SpriteId of the speaking character as it stands now.
  void FindNpcPortrait();
  // The speaker of the current page in speaker mode: its portrait and name.
  void TakePageSpeaker();
  void DrawOwnPortrait(int32_t X, int32_t Y) const;
};
// Made when the world stage is entered.
extern std::unique_ptr<Twb_TalkForm> TalkForm;

