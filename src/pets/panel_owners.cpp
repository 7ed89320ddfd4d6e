// The shark race menu refuses the chat window's spar invitations while it or
// its room window is shown.
#include "frame/panel_owner.h"
#include "pets/shark_rooms.h"

namespace {

class TSharkRaceOwner : public TPanelOwner {
public:
  bool BlocksSparInvite() override {
    return SharkRaceMenuShown();
  }
};

}  // namespace

void Pets::RegisterPanelOwners(TPanelOwners& Owners) {
  Owners.Register("shark race menu", std::make_unique<TSharkRaceOwner>());
}
