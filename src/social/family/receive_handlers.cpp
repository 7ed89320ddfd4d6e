#include "social/family/receive_handlers.h"

#include "shell/message_body.h"
#include "shell/receive_table.h"
#include "social/family/children.h"
#include "world/wb_player.h"

namespace {

// 191/82: [82][count:2, not used][39-byte child records to the end].
void OnChildList(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (ChildManager && Body.size() > 3) ChildManager->LoadChildList(Body.substr(3));
}

// 191/101: [101][a word, not used][35-byte walker records to the end].
void OnWalkerList(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (KidManager && Body.size() > 3) KidManager->LoadWalkerList(Body.substr(3));
}

// 191/83: [83][child id:4][location code:2].
void OnWalkerLocation(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t id = BodyId(Body, 1);
  const uint16_t code = BodyWord(Body, 5);
  if (KidManager) KidManager->SetWalkerLocation(id, code);
}

// 191/78: [78][child id:4], the child left the map.
void OnChildRemoved(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t id = BodyId(Body, 1);
  if (ChildManager) ChildManager->RemoveChild(id);
  if (Twb_Player* parent = FindPlayerById(id - TDorv_ChildMan::IdOffset)) parent->FHasChild = 0;
}

}  // namespace

void Social::RegisterChildHandlers(SubcodeTable& Message191) {
  Message191.Register(78, 78, "OnChildRemoved", OnChildRemoved);
  Message191.Register(82, 82, "OnChildList", OnChildList);
  Message191.Register(83, 83, "OnWalkerLocation", OnWalkerLocation);
  Message191.Register(101, 101, "OnWalkerList", OnWalkerList);
}
