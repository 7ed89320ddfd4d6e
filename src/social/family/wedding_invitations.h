#pragma once
// The wedding invitations: the send window (TDorv_SendInvitation, the
// command menu's send-invitation command) with its friend pop-up
// (TDorv_InvitPop), the result list of a sending (TDorv_RcvInvit, message
// 174/4) and the card itself (TDorv_ReadInvit, message 174/10).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/wb_menu.h"

class Twb_Button;
class Twb_Editor;
class Twb_ScrollButton;
class TDorv_SendInvitation;

// The friend names of the send window, one row each.
class TDorv_InvitPop : public TDorv_PopForm {
public:
  // 90, 50, 140 x 199, picture "hsu001", the rows of the friend list.
  explicit TDorv_InvitPop(TDorv_SendInvitation& Owner);
  // The shown row (0 the first shown) under a screen point, -1 none.
  int32_t ShownRowAt(int32_t X, int32_t Y, int32_t Right) const;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;

private:
  TDorv_SendInvitation& FOwner;
};

class TDorv_SendInvitation : public TSolidForm {
public:
  static constexpr uint8_t SendSubCode = 4;
  static constexpr size_t MostNames = 50, NameMost = 16;

  // 300, 170, 254 x 240, background "ash002": the editor (16 bytes), the
  // friend-list button "ivt005", OK "yes001", Cancel "yes002"; also makes
  // and registers the pop-up.
  TDorv_SendInvitation();
  ~TDorv_SendInvitation() override;
  // Focuses the editor; modal.
  void Open();
  // Gives up the pop-up and the window; the global forgets it.
  void Close();
  void OnOk();
  // The friend of the list at Index into the editor.
  void PickFriend(int32_t Index);
  // Bag-3 slots of the own character holding an invitation card.
  static int32_t CountCards();
  // The request to the friend list: as many usable names as cards, at most
  // 50; blank names and names over 16 bytes are skipped.
  void SendToFriendList();
  bool OverLink(int32_t X, int32_t Y) const;

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;

  Twb_Editor* FEditor;
  Twb_Button* FFriendButton;
  Twb_Button* FOkButton;
  Twb_Button* FCancelButton;
  std::unique_ptr<TDorv_InvitPop> FPopup;
  int32_t FFramePicture = -1;
  uint8_t FLinkHovered = 0;
};

// Who received a card ("成功") and who did not ("失败"), twelve rows shown.
class TDorv_RcvInvit : public Twb_Form {
public:
  static constexpr int32_t ShownMost = 12;
  // The names a list holds; a longer list is cut.
  static constexpr size_t MostRows = 1000;

  // 290, 85, 260 x 350, border 8, frame style 2, background "add010".
  TDorv_RcvInvit();
  // Body: ByteLenString names to the end (a cut name ends them). Load
  // replaces the list with successes, focused and modal; AddFailures
  // appends failures and leaves the focus.
  void Load(const std::string& Body);
  void AddFailures(const std::string& Body);
  void Close();
  void LineUp();
  void LineDown();
  void ThumbMoved();
  void PlaceThumb();
  // The shown row under a screen point, -1 none.
  int32_t ShownRowAt(int32_t X, int32_t Y) const;

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;

  std::vector<std::string> FNames, FResults;  // GB
  int32_t FCount = 0, FShownRows = 0, FTopRow = 0, FSelected = -1;
  int32_t FStripPicture = -1;
  Twb_Button* FCloseButton;
  Twb_Button* FUpButton;
  Twb_Button* FDownButton;
  Twb_ScrollButton* FThumb;

private:
  void AddNames(const std::string& Body, const std::string& Result);
};

// The invitation card of a wedding record.
class TDorv_ReadInvit : public TSolidForm {
public:
  // 150, 110, 504 x 261, background "mag011" ("mag011s" with simplified
  // characters).
  TDorv_ReadInvit();
  // Body: one wedding record. An empty card (time 0, no name) tells that the
  // wedding is over and gives the window up at once.
  void Load(const std::string& Body);
  void Close();
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  // Any press closes the card.
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;

  int32_t FNameOffset = 0;
  std::string FName;
  std::string FGiftNames[3];
  std::string FMonthText, FDayText, FFirstHour, FLastHour;
};

extern std::unique_ptr<TDorv_SendInvitation> Dorv_SendInvitation;
extern std::unique_ptr<TDorv_RcvInvit> Dorv_RcvInvit;
extern std::unique_ptr<TDorv_ReadInvit> Dorv_ReadInvit;
