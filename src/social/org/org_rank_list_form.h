#pragma once
// The rank list of the own organisation (message 88): its name, three
// figures, the ranked members in their places (one of rank 1, two of rank
// 2, four of rank 3, eight of rank 4) with their titles as hints, and the
// buttons to the rules and to the rank window. Exists only while open.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/wb_menu.h"

class Twb_Button;
class Twb_FixedLabel;
class TDorv_Label;

class Twb_ViewOrgRankForm : public TSolidForm {
public:
  using TAnswer = std::function<void(bool OK, const std::string& Text)>;
  static constexpr size_t MostEntries = 15;
  struct TEntry {
    std::string Name;  // GB, with the blanks that centre it in its label
    uint8_t Rank = 0;
    std::string Title;
  };

  // 65, 37, 692 x 500, picture "org004"; "org005" (to the rules) at
  // 183, 426, "org006" (change a rank) at 353, 426, close at 640, 28. A
  // window of an organisation that holds the sea headquarters asks for its
  // feeding amount when none is known; one that holds a land headquarters
  // asks once for its holy beast's and shows the amount.
  Twb_ViewOrgRankForm();
  // Entries [name length][name][rank][title length][title], at most 15,
  // while data remains (an entry cut short ends them, the whole ones before
  // it stay); focused and modal.
  void Open(const std::string& Data, TAnswer Callback);
  // "ViewRule": the rules are asked for; no option switch.
  void OnViewRule();
  // "ChangeRank" for the leader; anybody else is told and answered no.
  void OnChangeRank();
  void OnClose();
  // Empties the rank labels and fills them from the entries: each rank in
  // the first empty label of its group; other ranks and a full group drop.
  void FillRankLabels();
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;

  uint16_t FFigure1 = 0;
  int64_t FFigure2 = 0;
  uint16_t FFigure3 = 0;
  std::vector<TEntry> FEntries;
  uint8_t FShowFeeding = 0;
  TAnswer FCallback;
  Twb_FixedLabel* FNameLabel;
  Twb_FixedLabel* FFigureLabels[3];
  TDorv_Label* FRankLabels[MostEntries];
  Twb_Button* FViewRuleButton;
  Twb_Button* FChangeRankButton;

private:
  // Leaves the modal state, answers, gives the window up and, unless the
  // rules follow, tells the server the player is available again.
  void Finish(bool OK, const std::string& Text, bool Available);
};
extern std::unique_ptr<Twb_ViewOrgRankForm> ViewOrgRankForm;

// The x at which a text of Bytes bytes (8 pixels each) stands centred in a
// box Width wide from Left; Left when it does not fit.
int32_t CentredInBox(int32_t Left, int32_t Width, size_t Bytes);
