#pragma once
// The members of the own organisation online (message 92): name, rank and
// title, nine rows a page; a click on a member makes him the private-chat
// target and closes the window. Exists only while open.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/wb_menu.h"

class Twb_Button;

class Twb_OrgManOnLine : public TSolidForm {
public:
  static constexpr int16_t RowsPerPage = 9;
  // 230, 65, 469 x 370, picture "org031" ("add025s" with simplified
  // characters); the page buttons "org032" at 200, 300 (hidden at first) and
  // "org033" at 240, 300, the close button "cls002" at 425, 28.
  Twb_OrgManOnLine();
  // The entries [name length][name][rank][title length][title] until the
  // body ends (an entry cut short ends them; the whole ones before it stay);
  // the first page, focused and modal.
  void Open(const std::string& Data);
  void PrevPage();
  void NextPage();
  // Leaves the modal state and gives the window up; the global forgets it.
  void OnClose();
  // The row under the screen point on this page, -1 none.
  int32_t RowAt(int32_t X, int32_t Y) const;
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;

  // GB, one row each, at most Twb_Organization::kMostListedMembers.
  std::vector<std::string> FNames, FRanks, FTitles;
  int16_t FFirstRow = 0, FLastRow = 0, FPageCount = 0, FPage = 0;
  Twb_Button* FPrevButton;
  Twb_Button* FNextButton;
};
extern std::unique_ptr<Twb_OrgManOnLine> OrgManOnLine;
