// The board-game hall refuses the chat window's spar invitations while it is
// open.
#include "frame/panel_owner.h"
#include "games/tables/Dorv_Casino.h"

namespace {

class TGameHallOwner : public TPanelOwner {
public:
  bool BlocksSparInvite() override { return Dorv_Casino != nullptr; }
};

}  // namespace

void GameTables::RegisterPanelOwners(TPanelOwners& Owners) {
  Owners.Register("board-game hall", std::make_unique<TGameHallOwner>());
}
