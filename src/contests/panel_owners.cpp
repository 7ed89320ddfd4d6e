// The war display of battle kind 19 holds the chat input while the control
// panel is hidden: the chat window's talk targets and channel rows go to it,
// and while it exists the war's speakers talk with their camp's tag.
#include "contests/WCGForm.h"
#include "frame/panel_owner.h"
#include "frame/wb_controlform.h"

namespace {

bool ControlPanelShown() { return ControlForm && ControlForm->FVisible; }

bool WarDisplayShown() { return Warkind19Form && Warkind19Form->FVisible && !ControlPanelShown(); }

class TWarDisplayOwner : public TPanelOwner {
public:
  bool TakeChatLineSpeaker(int32_t PlayerId) override {
    if (!WarDisplayShown()) return false;
    Warkind19Form->SetTalkTarget(PlayerId);
    return true;
  }
  bool TakePressedMan(int32_t PlayerId) override { return TakeChatLineSpeaker(PlayerId); }
  bool TakeTypedTalker(const std::string& Name) override {
    if (!WarDisplayShown()) return false;
    Warkind19Form->OnTalkerName(true, Name);
    return true;
  }
  bool TakeChannelRow(int32_t Row) override {
    if (!Warkind19Form || ControlPanelShown()) return false;
    Warkind19Form->SelectChannel(Row);
    return true;
  }
  bool TagsWarChat() override { return Warkind19Form != nullptr; }
};

}  // namespace

void Contests::RegisterPanelOwners(TPanelOwners& Owners) {
  Owners.Register("war display", std::make_unique<TWarDisplayOwner>());
}
