#pragma once
// The two small modal windows of the compose window: the friend picker
// ("线上好友"), whose clicks build the recipients of a personal letter, and
// the archived-letters list ("存档信件"), whose clicks copy a letter sent
// before into the compose text. Each is made by its button in the compose
// window and freed by its close button.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "chat/mirt_editmailform.h"
#include "ui/dorv_menu.h"

// One mark per friend row (1 = picked); emptied when either window is made.
extern std::vector<uint8_t> FriendMarks;
// The text of the archived letter clicked last.
extern std::string ArchiveText;

class Tpelk_FriListForm : public TDorv_ScrollForm {
public:
  static constexpr int32_t PageRows = 12;

  Tpelk_FriListForm();

  int32_t FBackground = -1;  // "add010"
  std::vector<std::string> FNames;

  // The rows from the friend list, each friend already among the
  // recipients marked, and the window shown modal.
  void Fill();
  // Text without the first entry equal to Name (an entry starts the text or
  // follows a "," and ends with one); unchanged without such an entry.
  static std::string RemoveName(const std::string& Text, const std::string& Name);
  void Close() override;

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  // A row flips its friend's mark: marked, the name and "," join the
  // recipients; unmarked, its entry leaves them.
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;

private:
  TRect RowRect(int32_t Row) const;
};

class Tpelk_MailListForm : public TDorv_ScrollForm {
public:
  static constexpr int32_t PageRows = 12;

  Tpelk_MailListForm();

  int32_t FBackground = -1;  // "add010"
  TMailKind FKind = mkNone;
  int32_t FLastIndex = -1;   // the last archived letter

  // The letters archived by the compose window of Kind; shown modal.
  void Fill(TMailKind Kind);
  void Close() override;

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  // An archived subject puts its letter's text into the compose memo.
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;

private:
  // The compose window it serves while that window shows its archive.
  TMirt_EditMailForm* Owner() const;
  TRect SubjectRect(int32_t Index) const;
};

extern std::unique_ptr<Tpelk_FriListForm> FriListForm;
extern std::unique_ptr<Tpelk_MailListForm> MailListForm;
