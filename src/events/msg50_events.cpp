#include "events/msg50_events.h"

#include "engine/wb_util.h"
#include "net/wb_commute.h"
#include "platform/errors.h"
#include "shell/wb_game.h"
#include "shell/wb_stage.h"
#include "skills/windows/ZovDrillWugon.h"

namespace {
constexpr uint8_t ArtCaps = 23;
constexpr uint8_t MatchServerMove = 67;
constexpr uint8_t MatchServerWaitEnd = 69;
constexpr size_t MaxHostLength = 15;
}  // namespace

void HandleMsg50Events(Twb_StageCtrl& Stage, const std::string& Body) {
  if (Body.empty()) throw ERangeError("message 50 without its sub-code");
  switch (static_cast<uint8_t>(Body[0])) {
    case MatchServerMove: {
      if (Body.size() < 5) throw ERangeError("match-server move without its marker");
      const int32_t marker = ReadInt32(Body.substr(1, 4));
      // The marker goes back to the server with the next login's client
      // information, which refuses a negative one: such a move would stall
      // that login, so it is not taken.
      if (marker < 0) break;
      if (Form1) Form1->FMatchMarker = marker;
      Stage.FHost = Body.substr(5, MaxHostLength);
      Stage.FMatchWait = 1;
      if (Commute) {
        Commute->FMovePending = false;
        Commute->FGameSocket->Close();
      }
      break;
    }
    case ArtCaps:
      // Only the point window keeps the caps here; the offline self-study
      // window that also takes them does not exist yet.
      if (ZovDrillWugon) ZovDrillWugon->StoreCaps(Body.substr(1));
      break;
    case MatchServerWaitEnd:
      Stage.FMatchWait = 0;
      break;
    default:
      break;
  }
}
