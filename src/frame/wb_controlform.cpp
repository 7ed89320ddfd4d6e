#include "frame/wb_controlform.h"

#include "chat/wb_noteform.h"
#include "platform/gb_text.h"
#include "world/wb_player.h"

std::unique_ptr<Twb_ControlForm> ControlForm;
std::unique_ptr<Twb_SysButton> SysButtons[SysButtonCount];

void Twb_ControlForm::SetSkillSlot(int Slot, int32_t Code) {
  if (Slot >= 0 && Slot < SkillSlotCount) FSkillSlots[Slot] = Code;
}

Twb_ControlForm::Twb_ControlForm() {
  SetBounds(0, 536, 756, 64);
  FChatEditor = new Twb_Editor(this);
  FChatEditor->SetBounds(80, 36, 400, 19);
  FPracticeButton = new Twb_Button(this);
  FPracticeButton->SetBounds(700, 8, 40, 24);
}

void Twb_ControlForm::SetTalkTargetByName(bool OK, const std::string& Name) {
  if (!OK) return;
  const Twb_Player* player =
      PlayerManager ? PlayerManager->GetPlayer(PlayerManager->IndexOfName(Name)) : nullptr;
  if (!player) {
    if (NoteForm) NoteForm->AddNotice(Name + GB(" 不在游戏中"), 0);
    return;
  }
  SetTalkTarget(player->FId);
  if (NoteForm) NoteForm->AddChatLine(GB("交谈对象设为 ") + Name, 3, -1, true);
  SelectChannel(1);
}

#include "shell/wb_game.h"
#include "text/_DGL_DirtyWord.h"

namespace {
// Latin letters upper-cased; the bytes of double-byte characters untouched.
std::string UpperCopy(const std::string& Text) {
  std::string upper = Text;
  for (size_t i = 0; i < upper.size(); ++i) {
    const uint8_t c = uint8_t(upper[i]);
    if (c >= 0x80) {
      ++i;
      continue;
    }
    if (c >= 'a' && c <= 'z') upper[i] = char(c - 'a' + 'A');
  }
  return upper;
}
}  // namespace

std::string Twb_ControlForm::StripDirtyWords(const std::string& Text) {
  if (!DirtyWordFilter) return Text;
  std::string text = Text;
  std::string upper = UpperCopy(text);
  for (size_t w = 0; w < DirtyWordFilter->Count(); ++w) {
    const std::string word = UpperCopy(DirtyWordFilter->Item(w).Word);
    if (word.empty()) continue;
    for (size_t at = upper.find(word); at != std::string::npos; at = upper.find(word, at)) {
      upper.erase(at, word.size());
      text.erase(at, word.size());
    }
  }
  return text;
}
