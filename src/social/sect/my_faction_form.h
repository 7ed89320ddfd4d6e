#pragma once
// The sect command menu of player-founded sects (TDorv_MyFactionForm): three
// pages (掌门 master, 师兄姊 officer, 门派人员 member) of sect commands, a
// command code being page x 100 + entry number. The menu checks who may use
// a command, then sends its request (family 0xA1, or 0x99 and 0x9E 0x3C),
// asks a question first or founds a sect after the founding conditions.
// Made by the command menu's sect command; modal while open; the page it was
// on survives closing in the command menu.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/rect.h"
#include "social/sect/my_faction_member.h"
#include "ui/wb_menu.h"

class TDorv_MyFactionForm : public Twb_Form {
public:
  static constexpr int32_t Pages = 3;
  static constexpr uint32_t FoundingMoney = 5000000;

  // At (275, 65), 300 x 400; page 1, no merge check.
  TDorv_MyFactionForm();
  ~TDorv_MyFactionForm() override;

  // The page the command menu keeps; focused and modal.
  void Open();
  // The page back into the command menu, the modal state left, the window
  // unregistered and given up.
  void Close();
  // The command code of the shown page's entry under the screen point, 0
  // none; Button gets the entry's button frame position.
  int32_t HitEntry(int32_t X, int32_t Y, TPoint* Button = nullptr) const;
  // Runs a command after its checks; a refusal leaves the menu open.
  void RunCommand(int32_t Code);

  // The answers of the questions the commands ask; each closes the menu.
  void OnDonateAmount(bool OK, int32_t Amount);
  void OnNomineeName(bool OK, const std::string& Name);
  void OnFormalJoinAnswer(bool OK);
  void OnMergeVoteAnswer(bool OK);

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;

  uint8_t FPage = 1;        // 1 master, 2 officer, 3 member page
  uint8_t FMergeCheck = 0;  // 1 while the merge status of "确定并派" is awaited
  TSectStatusRecord FMergeStatus;

private:
  // The first failing check's notice, or empty when the command may run.
  std::string Refusal(int32_t Code) const;
  // Founding (101): the conditions in order, each with its notice.
  void Found();
  // Closes, then sends sub-code Sub without payload.
  void CloseAndSend(uint8_t Sub);
  // The tab (1-3) under the screen point, 0 none.
  int32_t TabAt(int32_t X, int32_t Y) const;
  void DrawEntry(int32_t Index, bool Hovered) const;
  void DrawTabCaption(int32_t Tab, TColor565 Colour, TColor565 Back) const;
};

// While the menu exists.
extern std::unique_ptr<TDorv_MyFactionForm> Dorv_MyFactionForm;

// The founding conditions of a sect met by the own character, or the notice
// (GB) of the first that fails.
std::string SectFoundingRefusal();
