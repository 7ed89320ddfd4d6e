#pragma once
// The organisation member rank window: a name editor and a rank (mode 2) or
// title (mode 1) editor with OK and Cancel. At its least until the
// organisation windows are built: it keeps its mode and its call-back, and
// Answer gives the call-back the text the window would make.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ui/wb_dialogs.h"
#include "ui/wb_menu.h"

class Twb_OrgRankForm : public Twb_Form {
public:
  using TAnswer = std::function<void(bool OK, const std::string& Text)>;
  Twb_OrgRankForm();
  // Lays the window out for mode 1 (name and title) or 2 (name and rank).
  void SetupMode(uint8_t Mode) { FMode = Mode; }
  // Clears both editors, shows the window modally; its answer goes to
  // Callback.
  void OpenWithCallback(TAnswer Callback);
  // The answer of OK or Cancel: the name's length in decimal digits,
  // "@#@", the name and the second field.
  void Answer(bool OK, const std::string& Name, const std::string& Second);

  uint8_t FMode = 0;
  TAnswer FCallback;
};

// Made on demand by the organisation directory's rules button.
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
