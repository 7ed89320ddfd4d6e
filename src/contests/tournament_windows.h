#pragma once
// The tournament windows: the match account shown after a registration,
// the five query windows of the martial-arts, sect and team tournaments
// (a menu of queries over the server's answer lines) and the prize form of
// the first three places. One global instance each, made on first use and
// reused.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "items/prize_image.h"
#include "ui/wb_menu.h"
#include "ui/wb_menu_controls.h"

class Twb_CloseButton;

// The match account and password of an accepted registration, modal, with
// one OK button.
class Twb_JoinRaceForm : public Twb_Form {
public:
  Twb_JoinRaceForm();
  // The texts' origin and their width in characters of 8 pixels.
  static constexpr int32_t FTextLeft = 50, FTextTop = 18, FTextWidth = 20;
  Twb_FixedLabel* FAccountLabel = nullptr;
  Twb_FixedLabel* FPasswordLabel = nullptr;
  Twb_DoCloseButton* FOKButton = nullptr;
  // Both captions; the window is queued to show, modal.
  void ShowAccount(const std::string& Account, const std::string& Password);
  // Hidden, no longer modal, and no control keeps the input focus.
  void OkClick();
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
};
extern std::unique_ptr<Twb_JoinRaceForm> JoinRaceForm;

// The height an answer line takes in the query windows and the pop-up's
// results page: a row of 18 pixels per 26 bytes begun (none when empty).
int32_t AnswerLineHeight(const std::string& Line);

// A query window: "ash004" with a heading, a menu of query items from
// FMenuTop down and the answer lines below. A press on an item runs it.
class TRaceQueryForm : public Twb_Form {
public:
  // The lines one answer can fill: a heading, a few lines and at most 255
  // names.
  static constexpr size_t MaxLines = 300;
  TRaceQueryForm(int32_t MenuTop, int32_t LinesTop, std::vector<std::string> Items);
  std::vector<std::string> FLines;
  std::vector<std::string> FItems;  // GB
  int32_t FMenuTop, FLinesTop;
  int32_t FBackground = -1;
  int32_t FHeadingLeft = 40;
  Twb_CloseButton* FCloseButton = nullptr;
  // A line at the end; past MaxLines nothing more is added.
  void AddLine(const std::string& Line);
  // The item under the screen point, -1 for none.
  int32_t ItemAt(int32_t X, int32_t Y) const;
  // Draws the background, the heading (Heading), the items and the lines.
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;

protected:
  virtual void DrawHeading();
  virtual void RunItem(int32_t Item) = 0;
  // The text prompt for a player's name; Send runs with a non-empty answer.
  void AskName(std::function<void(const std::string& Name)> Send);
  // The number prompt for an edition 1-65535.
  void AskEdition(std::function<void(uint16_t Edition)> Send);
};

// The martial-arts tournament of one group (1-3): own schedule, a player's
// next match, a player's results, the top eight.
class Twb_WugonRaceForm : public TRaceQueryForm {
public:
  Twb_WugonRaceForm();
  uint8_t FKind = 1;
  void Open(uint8_t Kind);
  void ShowOwnSchedule(const std::string& Body);
  void ShowPlayerSchedule(const std::string& Body);
  void ShowResults(const std::string& Body);
  void ShowTopEight(const std::string& Body);

protected:
  void RunItem(int32_t Item) override;
};
extern std::unique_ptr<Twb_WugonRaceForm> WugonRaceForm;

// The winners of a past martial-arts edition.
class Twb_WugonHistoryForm : public TRaceQueryForm {
public:
  Twb_WugonHistoryForm();
  void Show(uint16_t Held, uint16_t Asked, const std::string& Body);

protected:
  void RunItem(int32_t Item) override;
};
extern std::unique_ptr<Twb_WugonHistoryForm> WugonHistoryForm;

// The sects 10-41 of the sect tournament and their names (2 to 4
// characters, GB); empty outside.
std::string TournamentSectName(int32_t SectId);

// The sect tournament of one sect: own schedule, a player's next match, a
// player's results.
class Twb_FactionRaceForm : public TRaceQueryForm {
public:
  Twb_FactionRaceForm();
  uint16_t FSectId = 0;
  std::string FSectName;
  // Sects 10-41, named from their table, and the player-founded sects
  // above 100 (unnamed); any other is refused and nothing opens.
  void Open(int32_t SectId);
  void ShowOwnSchedule(const std::string& Body);
  void ShowPlayerSchedule(const std::string& Body);
  void ShowResults(const std::string& Body);

protected:
  void DrawHeading() override;
  void RunItem(int32_t Item) override;
};
extern std::unique_ptr<Twb_FactionRaceForm> FactionRaceForm;

// The heroes of a past edition of one sect's tournament: one name, seven
// for sect 23.
class Twb_FactionHistoryForm : public TRaceQueryForm {
public:
  Twb_FactionHistoryForm();
  uint16_t FSectId = 0;
  std::string FSectName;
  void Show(uint16_t SectId, uint16_t Held, const std::string& Body, uint16_t Asked);

protected:
  void DrawHeading() override;
  void RunItem(int32_t Item) override;
};
extern std::unique_ptr<Twb_FactionHistoryForm> FactionHistoryForm;

// The team tournament: the own or another team's members, and the lists
// the server sends. Modal from Open until hidden.
class Tzov_NpcRaceForm : public TRaceQueryForm {
public:
  Tzov_NpcRaceForm();
  void Open();
  void ShowOwnSchedule(const std::string& Body);
  void ShowOtherSchedule(const std::string& Body);
  void ShowResults(const std::string& Body);
  void ShowTopEight(const std::string& Body);
  void ShowTeamMembers(const std::string& Body);
  void ShowTeamList(const std::string& Body);

protected:
  void RunItem(int32_t Item) override;
};
extern std::unique_ptr<Tzov_NpcRaceForm> Zov_NpcRaceForm;

// The prize items of places 1-3, 30 item codes each (0 none); the prize
// form offers entries 0-14.
extern const uint16_t TournamentPrizeTable[3][30];

// The prizes of a place: fifteen candidates and three ordered choices,
// filled by dragging; the confirm button sends the three choices.
class Twb_PrizeForm : public Twb_Form {
public:
  Twb_PrizeForm();
  Twb_PrizeImage* FCandidates[18] = {};  // row r, column c at 6 r + c
  Twb_PrizeImage* FChoices[3] = {};
  Twb_ScrollButton* FThumb = nullptr;
  Twb_Button* FConfirmButton = nullptr;
  Twb_ModalButton* FCancelButton = nullptr;
  void Clear();
  // The choices made before (Codes, ChosenCount of them) and the place 1-3.
  void Load(int32_t ChosenCount, const uint16_t* Codes, uint8_t Place);
  void ConfirmClick();
  void PrizeDragDrop(Twb_GrBasic* Source, Twb_GrBasic* Target);
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
};
extern std::unique_ptr<Twb_PrizeForm> PrizeForm;
