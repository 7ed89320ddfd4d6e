/*
 * Turns the invitation text into a modal question and passes the reply to a callback. Open splits
 * the text, decodes the profile into FProfile and takes the focus; Paint then draws from those
 * fields each time, with FRuleIndex choosing the one rule on show. Both answer buttons end in
 * Answer, which gives the form up before it runs the callback, so the callback must rely on its
 * arguments and not on the form.
 */
#include "social/org/org_invite_form.h"

#include <algorithm>

#include "platform/ascii_text.h"
#include "platform/gb_text.h"
#include "social/org/wb_orgrankform.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_type.h"

std::unique_ptr<Twb_AskJoinOrgForm> AskJoinOrgForm;

namespace {

// The short string of Field bytes (after its length byte) at Offset of the
// zero-filled record.
std::string ProfileString(const std::string& Record, size_t Offset, size_t Field) {
  // Neither Offset nor the bytes behind it are checked here, so the record must already have its
  // full size; Read pads it before the first call.
  const size_t length = std::min<size_t>(uint8_t(Record[Offset]), Field);
  return Record.substr(Offset + 1, length);
}

int64_t ProfileNumber(const std::string& Record, size_t Offset, size_t Bytes) {
  uint64_t value = 0;
  // The lowest byte comes first: 10 27 00 00 in hex gives 0x2710, which is 10000.
  for (size_t i = 0; i < Bytes; ++i) value |= uint64_t(uint8_t(Record[Offset + i])) << (8 * i);
  // Four bytes pass through int32_t so that the sign survives the widening: FF FF FF FF gives -1,
  // not 4294967295.
  return Bytes == 4 ? int64_t(int32_t(uint32_t(value))) : int64_t(value);
}

// Where the ranked members' names stand: the leader, then two of rank 2,
// four of rank 3 and eight of rank 4, two a line.
constexpr int32_t MemberX[2] = {229, 365};
constexpr int32_t MemberY[TOrgProfileRecord::Ranked] = {145, 163, 163, 181, 181, 201, 201, 221,
                                                        221, 241, 241, 261, 261, 281, 281};

}  // namespace

TOrgProfileRecord TOrgProfileRecord::Read(const std::string& Text) {
  std::string record = Text.substr(0, Size);
  // The offsets below are fixed, and the last rule ends at 292 + 101 * 14 + 101 = 1807, exactly
  // Size, so after this padding no read leaves the record. A change to a field's length moves
  // every offset after it.
  record.resize(Size, '\0');
  TOrgProfileRecord profile;
  profile.Name = ProfileString(record, 0, 20);
  for (int i = 0; i < Ranked; ++i) profile.Members[i] = ProfileString(record, 21 + 17 * size_t(i), 16);
  // The stored order is not the numbered order: Figure3 lies between Figure1 and the eight-byte
  // Figure2.
  profile.Figure1 = int32_t(ProfileNumber(record, 276, 4));
  profile.Figure3 = int32_t(ProfileNumber(record, 280, 4));
  profile.Figure2 = ProfileNumber(record, 284, 8);
  for (int i = 0; i < Rules; ++i) profile.RuleTexts[i] = ProfileString(record, 292 + 101 * size_t(i), 100);
  return profile;
}

Twb_AskJoinOrgForm::Twb_AskJoinOrgForm() {
  SetBounds(109, 49, 610, 450);
  FPicture = OrgPicture("org017");
  const auto button = [this](const char* Picture, int32_t Left, int32_t Top, int32_t Width, int32_t Height,
                             std::function<void()> Press) {
    // The width picks the class: the two answer buttons, 59 wide, are modal buttons, the small
    // rule arrows plain ones. Another width for an answer button would change its class too.
    Twb_Button* b = Width == 59 ? static_cast<Twb_Button*>(new Twb_ModalButton(this)) : new Twb_Button(this);
    b->FPicture = OrgPicture(Picture);
    b->SetBounds(Left, Top, Width, Height);
    b->OnMouseDown = std::move(Press);
  };
  button("org018", 229, 383, 59, 28, [this] { OnAccept(); });
  button("org019", 330, 383, 59, 28, [this] { OnRefuse(); });
  button("org020", 556, 286, 12, 12, [this] { PrevRule(); });
  button("org021", 556, 320, 12, 12, [this] { NextRule(); });
  FNameLabel = new Twb_FixedLabel(this);
  FNameLabel->SetBounds(NameLabelLeft, 38, 144, 20);
  FNameLabel->SetFontColor(0xFFFF);
  FNameLabel->SetBackColor(0);
  FNameLabel->SetFontSize(0);
}

void Twb_AskJoinOrgForm::Open(const std::string& Text, TAnswer Callback) {
  const size_t separator = Text.find("@#@");
  // Without a separator the whole text becomes the inviter's name and the profile stays empty;
  // Paint then draws the picture alone.
  FInviterName = Text.substr(0, separator);
  FProfileText = separator == std::string::npos ? std::string() : Text.substr(separator + 3);
  FProfile = TOrgProfileRecord::Read(FProfileText);
  FRuleIndex = 1;
  FCallback = std::move(Callback);
  if (MenuHandler) {
    MenuHandler->FocusControl(this);
    MenuHandler->SetModal(true, this);
  }
}

void Twb_AskJoinOrgForm::PrevRule() {
  if (FRuleIndex > 1) --FRuleIndex;
}

void Twb_AskJoinOrgForm::NextRule() {
  if (FRuleIndex < TOrgProfileRecord::Rules) ++FRuleIndex;
}

void Twb_AskJoinOrgForm::Answer(bool OK) {
  if (MenuHandler) MenuHandler->SetModal(false, this);
  // Both values are copied out first because the form may be gone after the next block; from there
  // on only these locals are used.
  const TAnswer callback = FCallback;
  const std::string inviter = FInviterName;
  if (AskJoinOrgForm.get() == this) {
    if (MenuHandler)
      MenuHandler->DisposeForm(AskJoinOrgForm.release());
    else
      AskJoinOrgForm.reset();
  }
  if (callback) callback(OK, inviter);
}

void Twb_AskJoinOrgForm::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  FNameLabel->SetCaption(FProfileText.empty() ? std::string() : FProfile.Name);
  if (FProfileText.empty()) return;
  // Centred in the label by the name without its padding blanks.
  const int32_t spare = 144 - 8 * int32_t(Trim(FProfile.Name).size());
  // A name of 10 bytes leaves 144 - 80 = 64 spare pixels, so the label moves 32 to the right; a
  // name of 18 bytes or more stays at NameLabelLeft.
  FNameLabel->SetLeft(NameLabelLeft + (spare > 0 ? spare / 2 : 0));
  // After the leader, odd indexes take the left column and even ones the right: member 1 gives 2 %
  // 2 = 0, member 2 gives 3 % 2 = 1.
  for (int i = 0; i < TOrgProfileRecord::Ranked; ++i)
    DrawControlText(0, MemberX[i == 0 ? 0 : (i + 1) % 2], MemberY[i], 0, 0xFFFF, 0, 114, 20, FProfile.Members[i],
                    true);
  const std::string figures[3] = {std::to_string(FProfile.Figure1), std::to_string(FProfile.Figure2),
                                  std::to_string(FProfile.Figure3)};
  // Right-aligned at 652 with 8 pixels a digit: 1500 starts at 620.
  for (int i = 0; i < 3; ++i)
    DrawControlText(0, 652 - int32_t(figures[i].size()) * 8, 143 + 19 * i, 0, 0xFFFF, 0, 200, 20, figures[i], true);
  DrawControlText(0, 165, 335, 0, 0xFFFF, 0, 500, 20,
                  std::to_string(FRuleIndex) + "." + FProfile.RuleTexts[FRuleIndex - 1], true);
  DrawControlText(0, (620 - int32_t(FInviterName.size())) / 2, 395, 0, 0xFFFF, 0, 600, 20,
                  FInviterName + GB("邀请是否愿意加入组织？"), true);
}

void Twb_AskJoinOrgForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}
