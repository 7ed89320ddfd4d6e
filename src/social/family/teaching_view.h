#pragma once
// The apprentice's teaching view: what another master teaches, his sect
// traits and introduction, and which of his arts the viewer can learn now.
// Made for an offer to become his apprentice (with accept and refuse, the
// answer going to the server) or to look at his teaching. One at a time, in
// TeachingView while it exists.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/wb_menu.h"

class TDorv_ScrollBar;

struct Rpelk_LearnableTransWugon {
  std::string Name;  // GB
  uint16_t Level = 0;
};

class Tpelk_WuGonTrainInfo : public TSolidForm {
public:
  static constexpr size_t LearnableRows = 31;
  // The accept and refuse buttons only while an offer is pending.
  Tpelk_WuGonTrainInfo();

  // Fills the view from the master's record and the taught rows and goes
  // modal.
  void Open(const std::string& Intro);
  void Accept();
  void Refuse();
  void Close();

  // The texts of taught row Row (the master's teaching list) and of
  // learnable row Row.
  std::string TaughtRowText(int32_t Row) const;
  std::string LearnableRowText(int32_t Row) const;

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;

  std::vector<Rpelk_LearnableTransWugon> FLearnable;
  std::string FMasterName, FSectName, FIntro;  // GB
  uint8_t FAnswered = 0;
  // Made for a pending offer: only then does closing refuse it.
  uint8_t FForOffer = 0;
  TDorv_ScrollBar* FLeftBar = nullptr;
  TDorv_ScrollBar* FRightBar = nullptr;
  Twb_Button* FCloseButton = nullptr;
  Twb_Button* FAcceptButton = nullptr;
  Twb_Button* FRefuseButton = nullptr;
};

extern std::unique_ptr<Tpelk_WuGonTrainInfo> TeachingView;

// The view, made and registered when missing.
Tpelk_WuGonTrainInfo& EnsureTeachingView();
// The battle-experience test of an art of strength S: S below 21 passes;
// 21-25 needs more than 2,000,000, above 25 and below 31 more than
// 4,000,000, 31 and more more than 8,000,000.
bool BattleExpAllows(double Strength, uint32_t BattleExp);
