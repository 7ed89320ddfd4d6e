#pragma once
// The numbered-choice dialogue: a character says one text and the player
// picks one of up to four numbered answers, or reads a story page by page.
// One window serves 40 kinds: the headquarters guard (1 the siege timetable,
// 2 the side of a headquarters battle), the scripted battlefield (3, 4), the
// travelling merchant (5), eleven road encounters (6-16) and twenty-four
// story scenes (17-40).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/wb_menu.h"

class TDorv_NpcTalk : public TSolidForm {
public:
  static constexpr uint32_t EncounterLimitMs = 300000, StoryLimitMs = 180000;

  explicit TDorv_NpcTalk(uint8_t Kind);
  uint8_t FKind;
  std::string FQuestion;             // GB
  std::string FData;                 // kind 1 hands it to the siege timetable
  std::vector<std::string> FLines;   // GB: the answers, or the story pages
  // The answer chosen last, 1-based; -1 before the first.
  int32_t FChoice = -1;
  int32_t FPortrait = -1;  // interface picture, -1 none
  int32_t FFigure = -1;    // drawn without a picture, -1 none
  std::string FSpeaker;    // GB
  int32_t FSpeakerX = 0, FSpeakerY = 0;
  // The outcome (kinds 6-16) or the page (kinds 17-40).
  uint8_t FValue = 0;
  uint32_t FOpenTick = 0;
  uint8_t FTimerOn = 0;
  Twb_Button* FNextButton = nullptr;

  // Fills question and lines for the kind, sets the portrait, focuses the
  // window and makes it modal.
  void Open(const std::string& Data, uint8_t Value);
  void Open() { Open(std::string(), 0); }
  // Ends the dialogue: the modal state ends, the window manager lets it go
  // and frees it after the event, and the global instance is cleared.
  void Close();
  void SetPortrait(uint16_t NpcId);
  void SetSpeaker(const std::string& Name);
  void MerchantAnswer(bool OK);
  void Next();
  // Encounter 1's fight: enemy group 14015 on the ground where the own man
  // stands, asked of the server.
  void StartEncounterBattle();

  // A press on answer line i (window x 203-551, y 230 + 18 i to 246 + 18 i)
  // chooses i + 1, a press elsewhere keeps the choice; then the kind acts on
  // the choice.
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  // Draws the dialogue and runs its countdown: past its limit the dialogue
  // ends (the story kinds send their timeout first).
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;

private:
  void AnswerTimetable();
  void AnswerGuard();
  void AnswerScriptedBattle();
  void AnswerMerchant();
  void AnswerEncounter();
  void EndByTimer(bool Story);
  // The speaker's figure in the portrait box, for a speaker without a
  // picture: a character or a creature by kind and figure.
  void DrawFigure() const;
};
extern std::unique_ptr<TDorv_NpcTalk> Dorv_NpcTalk;
// A new dialogue of the kind as the global instance, registered and opened
// with Data and Value.
void OpenNpcTalk(uint8_t Kind, const std::string& Data = std::string(), uint8_t Value = 0);
