// Receive handlers of pets, mounts and followers: the mercenaries of the
// characters on the map and the face animation of the own man (message 183
// sub-codes 9 and 44); the rest of the family is not built yet and has its
// named placeholders.
#include <string>

#include "platform/record_bytes.h"
#include "shell/message_body.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "world/wb_man.h"

namespace {

constexpr size_t MercenaryRecord = 16;
constexpr size_t MercenaryNameBytes = 10;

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
  pets.Placeholder(0, 8, "OnCode183");
  pets.Register(9, 9, "OnMercenaries", OnMercenaries);
  pets.Placeholder(10, 43, "OnCode183");
  pets.Register(44, 44, "OnFaceAnimation", OnFaceAnimation);
  pets.Placeholder(45, 255, "OnCode183");
}
