#pragma once
// The invitation to join an organisation (message 84): the inviting
// organisation's profile (name, ranked members, three figures, fifteen
// rules, one shown at a time) and the accept and refuse buttons. Exists only
// while open.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ui/wb_menu.h"

class Twb_Button;
class Twb_FixedLabel;

// The organisation profile the invitation carries: 1807 bytes, read from
// the front of the text; a short text reads as zero-filled, and a name or
// rule whose length byte exceeds its field is cut to the field.
struct TOrgProfileRecord {
  static constexpr size_t Size = 1807;
  static constexpr int Ranked = 15, Rules = 15;
  std::string Name;            // at most 20 bytes
  std::string Members[Ranked];  // the leader, 2 of rank 2, 4 of rank 3, 8 of rank 4; 16 bytes each
  int32_t Figure1 = 0, Figure3 = 0;
  int64_t Figure2 = 0;
  std::string RuleTexts[Rules];  // at most 100 bytes each
  static TOrgProfileRecord Read(const std::string& Text);
};

class Twb_AskJoinOrgForm : public TSolidForm {
public:
  using TAnswer = std::function<void(bool OK, const std::string& InviterName)>;
  // 109, 49, 610 x 450, picture "org017"; accept "org018" at 229, 383
  // (59 x 28), refuse "org019" at 330, 383, the rule buttons "org020" at
  // 556, 286 and "org021" at 556, 320 (12 x 12).
  Twb_AskJoinOrgForm();
  // Text: the inviter's name, "@#@", the profile; focused and modal.
  void Open(const std::string& Text, TAnswer Callback);
  void PrevRule();
  void NextRule();
  void OnAccept() { Answer(true); }
  void OnRefuse() { Answer(false); }
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;

  std::string FInviterName;  // GB
  std::string FProfileText;  // as received
  TOrgProfileRecord FProfile;
  uint8_t FRuleIndex = 1;  // 1-15
  TAnswer FCallback;
  // The organisation's name, white, 144 wide, centred over NameLabelLeft.
  Twb_FixedLabel* FNameLabel = nullptr;
  static constexpr int32_t NameLabelLeft = 237;

private:
  // Leaves the modal state, answers, and gives the window up.
  void Answer(bool OK);
};
extern std::unique_ptr<Twb_AskJoinOrgForm> AskJoinOrgForm;
