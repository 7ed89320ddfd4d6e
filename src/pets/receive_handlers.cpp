// Receive handlers of pets, mounts and followers: the new action mode of
// the own mercenary, the mercenaries of the characters on the map and the
// face animation of the own man (message 183 sub-codes 6, 9 and 44); the rest of the family is not built yet and has its
// named placeholders.
#include <string>

#include "battle/DZ_Unit.h"
#include "platform/gb_text.h"
#include "platform/record_bytes.h"
#include "role/wb_role.h"
#include "shell/message_body.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "ui/wb_dialogs.h"
#include "world/wb_man.h"

namespace {

constexpr size_t MercenaryRecord = 16;
constexpr size_t MercenaryNameBytes = 10;

// The answer to a new action mode of the current mercenary: the mode, then
// the result (1 done, 2 refused). A running battle gives the own mercenary
// fighter the mode at once.
void OnMercenaryModeResult(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t mode = BodyByte(Body, 1);
  const uint8_t result = BodyByte(Body, 2);
  std::string text;
  if (result == 1) {
    text = GB("更改佣兵属性成功");
    if (OwnRole) OwnRole->SetMercenaryMode(mode);
    if (DZ) DZ->SetMercenaryMode(mode);
  } else if (result == 2) {
    text = GB("更改佣兵属性失败");
  }
  if (MessageForm) MessageForm->ShowText(text);
}

// Records of an id, a mercenary kind (0 none) and a 10-byte name.
void OnMercenaries(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const size_t n = BodyRecords(Body, 1, MercenaryRecord);
  for (size_t i = 0; i < n; ++i) {
    RecordReader r(Body, 1 + MercenaryRecord * i);
    const int32_t id = r.I32();
    const uint16_t kind = r.U16();
    std::string name = r.Text(MercenaryNameBytes);
    if (id < 0) return;
    // The name's fixed space is filled with NUL bytes after it.
    name = name.substr(0, name.find('\0'));
    Twb_Man* man = wb_Mans ? wb_Mans->FindMan(id) : nullptr;
    if (!man) continue;
    if (kind == 0)
      man->ClearMercenary();
    else
      man->SetMercenary(kind, name);
  }
}

// Someone plays the face animation on the own man, whoever the id names.
void OnFaceAnimation(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  BodyBytes(Body, 1, 5);
  if (wb_Mans && wb_Mans->MyRole) wb_Mans->MyRole->FFaceTrigger = 1;
}

}  // namespace

void Pets::RegisterHandlers(ReceiveTable& Table) {
  SubcodeTable& pets = Table.Split(183, "OnCode183");
  pets.Placeholder(0, 5, "OnCode183");
  pets.Register(6, 6, "OnMercenaryModeResult", OnMercenaryModeResult);
  pets.Placeholder(7, 8, "OnCode183");
  pets.Register(9, 9, "OnMercenaries", OnMercenaries);
  pets.Placeholder(10, 43, "OnCode183");
  pets.Register(44, 44, "OnFaceAnimation", OnFaceAnimation);
  pets.Placeholder(45, 255, "OnCode183");
}
