#pragma once
// The small window in which the leader sets a member's rank (mode 2) or
// gives him a title (mode 1): a name editor, a value editor, OK and Cancel,
// and in mode 2 the drop-down of the ranks. Made anew each time it opens;
// OK of mode 2 leaves it open for further changes.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ui/wb_dialogs.h"
#include "ui/wb_menu.h"

class Twb_Button;
class Twb_Editor;

// The picture Name, or its "s" variant while the player shows simplified
// characters (the organisation windows' pictures come in both).
int32_t OrgPicture(const std::string& Name);

// The rank choice under the rank window's drop-down: "第二位阶" to
// "第五位阶", one a row; a row chosen writes its rank into the value editor
// of the open rank window.
class Twb_RankPop : public Twb_PopForm {
public:
  // 440, 280, 122 x 122, picture "org009".
  Twb_RankPop();
  // The row (1-4) whose hit box holds the screen point, 0 none: 64 wide and
  // 12 high from each row's top, so the lower part of a row chooses nothing.
  int32_t RowAt(int32_t X, int32_t Y) const;
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;

  int32_t FRank = 5;

private:
  int32_t FHoveredRow = 0;
};

class Twb_OrgRankForm : public Twb_Form {
public:
  using TAnswer = std::function<void(bool OK, const std::string& Text)>;
  // 200, 230, 300 x 450, no border, frame style 2; the value editor holds
  // "5"; the rank pop-up is made and registered with it.
  Twb_OrgRankForm();
  ~Twb_OrgRankForm() override;
  // Lays the window out for mode 1 (name and title: "org013", the title at
  // most 10 bytes; both editors cleared) or 2 (name and rank: "org012", the
  // rank one byte, the drop-down "org010"), at 220, 180, 352 x 160.
  void SetupMode(uint8_t Mode);
  // Clears both editors, focuses the name, modal; the answer goes to
  // Callback.
  void OpenWithCallback(TAnswer Callback);
  // Enter in the name editor moves on to the value.
  void OnNameEnter();
  void OnDropDown();
  // Mode 1: answers and gives the window up. Mode 2: answers; the window
  // stays for the next change.
  void OnGiveTitle();
  void OnSetRank();
  void OnCancel();
  // The answer's text: the trimmed name's length in decimal, "@#@", the
  // name, then the trimmed value.
  std::string AnswerText() const;
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;

  uint8_t FMode = 0;
  Twb_Editor* FNameEditor;
  Twb_Editor* FValueEditor;
  Twb_Button* FOKButton;
  Twb_Button* FCancelButton;
  Twb_Button* FDropButton;
  std::unique_ptr<Twb_RankPop> FRankPop;
  TAnswer FCallback;

private:
  // Leaves the modal state and gives the window up; the global forgets it.
  void Release();
};

// Made by the command menu's rank and title commands and by the rank list's
// change-rank answer.
extern std::unique_ptr<Twb_OrgRankForm> OrgRankForm;

// The window in which an officer expels a member of the own organisation by
// name, or asks for the member list to pick one from. One at a time, modal
// while open, freed when it closes.
class TZov_ExpelGang : public Twb_PromptForm {
public:
  // 300, 200, 238 x 200, picture "add003"; OK "flw002" at 30, 92 and Cancel
  // "flw003" at 112, 92 (their "s" pictures with simplified characters); the
  // name editor (at most 16 bytes, Enter is OK) at 30, 45.
  TZov_ExpelGang();
  // Focuses the editor, modal.
  void Open();
  // Leaves the modal state and gives the window up; the global forgets it.
  void Close();
  // An empty name only closes. A name the directory does not hold (letter
  // case aside) is sent with id 0 and kept for the server's notice; a player
  // of another organisation ("此人不是帮内人") or holding a ranked place
  // ("此人不是帮众") is refused with the window left open; any other member
  // is sent by id.
  void OnOk();
  // The link: the member list is asked for, to come back as a pick list.
  void PickFromList();
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  // The link's box on the screen (right and bottom outside).
  static constexpr TRect LinkBox{350, 350, 542, 362};

  Twb_Editor* FEditor;
  Twb_ModalButton* FOKButton;
  Twb_ModalButton* FCancelButton;
  bool FLinkHovered = false;
};
extern std::unique_ptr<TZov_ExpelGang> ExpelGang;
