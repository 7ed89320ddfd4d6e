// The ship captain's panel stands in for the control panel at sea while it is
// shown: the talk targets become its whisper targets, the channel commands
// and F1 to F8 are its own. The ship parts panel of a construction holds the
// chat input while it exists: a typed talk target and a channel chosen go to
// it (the staff channel stays the captain's or the control panel's).
#include "chat/wb_noteform.h"
#include "frame/panel_owner.h"
#include "travel/ship_windows.h"
#include "travel/shipyard.h"

namespace {

constexpr int32_t StaffChannel = 8;

bool CaptainPanelShown() { return CtrlBoat && CtrlBoat->FVisible; }

class TShipPanelOwner : public TPanelOwner {
public:
  bool TakeTalkTarget(int32_t PlayerId) override {
    if (!CaptainPanelShown()) return false;
    CtrlBoat->SetWhisperTarget(PlayerId);
    return true;
  }
  bool TakeTalkTargetByName(const std::string& Name) override {
    if (!CaptainPanelShown()) return false;
    CtrlBoat->SetWhisperTargetByName(Name);
    return true;
  }
  bool TakePressedMan(int32_t PlayerId) override { return TakeTalkTarget(PlayerId); }
  bool TakeChatLineSpeaker(int32_t PlayerId) override { return TakeTalkTarget(PlayerId); }
  bool TakeTypedTalker(const std::string& Name) override {
    if (BuildStock) {
      BuildStock->SetTalkTarget(Name);
      return true;
    }
    return TakeTalkTargetByName(Name);
  }
  bool TakeChannel(int32_t Channel) override {
    if (CaptainPanelShown()) {
      CtrlBoat->SelectChannel(Channel);
      return true;
    }
    if (Channel == StaffChannel || !BuildStock) return false;
    BuildStock->SelectChannel(Channel);
    return true;
  }
  // A channel of the cycle opens no talk-target input.
  bool TakeNextChannel() override {
    if (!CaptainPanelShown()) return false;
    const int32_t channel = NextTickedChannel(CtrlBoat->FChannelButton->FChannel);
    if (channel != CtrlBoat->FChannelButton->FChannel) CtrlBoat->SetChannel(channel);
    return true;
  }
  bool HoldsCommandKeys() override { return CaptainPanelShown(); }
};

}  // namespace

void Travel::RegisterPanelOwners(TPanelOwners& Owners) {
  Owners.Register("ship panel", std::make_unique<TShipPanelOwner>());
}
