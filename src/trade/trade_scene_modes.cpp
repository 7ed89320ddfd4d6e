// The trade's say in the scene's input routing: a porter hired for the
// compose work is dismissed when a press breaks the work off.
#include <utility>

#include "net/wb_msgsender.h"
#include "scene/scene_modes.h"
#include "trade/bank.h"

namespace Trade {

void RegisterSceneModes(TSceneModeTable& Table) {
  TInputOwner porter;
  porter.ComposeBroken = [] {
    if (!PorterHired()) return;
    if (MsgSender) MsgSender->SendCancelPorter();
    DismissPorterState();
  };
  Table.RegisterInputOwner("bank porter", std::move(porter));
}

}  // namespace Trade
