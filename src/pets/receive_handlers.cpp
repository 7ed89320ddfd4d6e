// Receive handlers of pets, mounts and followers: the new action mode of
// the own mercenary, the mercenaries of the characters on the map and the
// face animation of the own man (message 183 sub-codes 6, 9 and 44), and the
// own mercenaries' lists and values (3, 7, 8) that fill the mercenary
// window; the rest of the family is not built yet and has its named
// placeholders.
#include <string>

#include "battle/DZ_Unit.h"
#include "chat/notice.h"
#include "pets/mercenary_kinds.h"
#include "platform/gb_text.h"
#include "platform/record_bytes.h"
#include "role/wb_role.h"
#include "shell/message_body.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "social/services/mercenary_form.h"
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

// One mercenary of the lists of 183/3 and 183/7: [kind row][name length]
// [name][level][experience:4][qi:4][qi maximum:4][action mode]; false when
// the body ends inside it.
bool ReadMercenary(const std::string& Body, size_t& At, Ttul_Mercenary& Out) {
  if (At + 2 > Body.size()) return false;
  const size_t row = uint8_t(Body[At]);
  const size_t nameLength = uint8_t(Body[At + 1]);
  const size_t end = At + 2 + nameLength + 14;
  if (end > Body.size()) return false;
  Out = Ttul_Mercenary();
  Out.Kind = row >= 1 && row <= MercenaryKindRows ? Ttul_MercenaryKinds[row - 1].Kind : 0;
  Out.Name = Body.substr(At + 2, nameLength);
  size_t at = At + 2 + nameLength;
  Out.Level = BodyByte(Body, at);
  Out.Experience = BodyInt32(Body, at + 1);
  Out.Qi = BodyInt32(Body, at + 5);
  Out.MaxQi = BodyInt32(Body, at + 9);
  Out.Mode = BodyByte(Body, at + 13);
  At = end;
  return true;
}

Ttul_MercenaryForm& MercenaryWindow() {
  if (!MercenaryForm) {
    MercenaryForm = std::make_unique<Ttul_MercenaryForm>();
    if (MenuHandler) MenuHandler->AddForm(MercenaryForm.get());
  }
  return *MercenaryForm;
}

// The server's mercenary list replaces the window's entries and the own
// mercenary slots (1-4; the slots past the list are emptied).
void StoreMercenaryList(const std::string& Body) {
  const size_t count = BodyByte(Body, 1);
  std::vector<Ttul_Mercenary> list;
  size_t at = 2;
  Ttul_Mercenary entry;
  while (list.size() < count && ReadMercenary(Body, at, entry)) list.push_back(entry);
  if (OwnRole) {
    for (size_t slot = 1; slot <= 4; ++slot) {
      TMercenarySlot& own = OwnRole->FMercenaries[slot];
      if (slot > list.size()) {
        own.InUse = 0;
        continue;
      }
      const Ttul_Mercenary& m = list[slot - 1];
      own.Kind = m.Kind;
      own.Name = m.Name;
      own.Level = m.Level;
      own.Exp = m.Experience;
      own.Qi = m.Qi;
      own.MaxQi = m.MaxQi;
      own.Mode = m.Mode;
      own.InUse = 1;
    }
  }
  MercenaryWindow().SetEntries(std::move(list));
}

// 183/3: the list the window asked for opens its requested page.
void OnMercenaryList(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  StoreMercenaryList(Body);
  Ttul_MercenaryForm& window = *MercenaryForm;
  if (window.FEntries.empty()) {
    if (window.FRequestedPage == 2) Notice("目前无多余佣兵可供领取...");
    return;
  }
  window.Open(window.FRequestedPage);
}

// 183/7: the list after a change the server made; the window closes.
void OnMercenaryListClosed(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  StoreMercenaryList(Body);
  MercenaryForm->CloseByServer();
}

// 183/8: [8][level][experience:4][qi:4][qi maximum:4] of the current
// mercenary, also shown by entry 0.
void OnMercenaryValues(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t level = BodyByte(Body, 1);
  const int32_t experience = BodyInt32(Body, 2), qi = BodyInt32(Body, 6), maxQi = BodyInt32(Body, 10);
  if (OwnRole) {
    OwnRole->SetMercenaryLevel(level);
    OwnRole->SetMercenaryExp(experience);
    OwnRole->SetMercenaryQi(qi);
    OwnRole->SetMercenaryMaxQi(maxQi);
  }
  if (MercenaryForm && !MercenaryForm->FEntries.empty()) {
    Ttul_Mercenary& first = MercenaryForm->FEntries.front();
    first.Level = level;
    first.Experience = experience;
    first.Qi = qi;
    first.MaxQi = maxQi;
  }
}

// Someone plays the face animation on the own man, whoever the id names.
void OnFaceAnimation(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  BodyBytes(Body, 1, 5);
  if (wb_Mans && wb_Mans->MyRole) wb_Mans->MyRole->FFaceTrigger = 1;
}

}  // namespace

void Pets::RegisterHandlers(ReceiveTable& Table) {
  SubcodeTable& pets = Table.Split(183, "HandleMsg183Pets");
  pets.Placeholder(0, 2, "HandleMsg183Pets");
  pets.Register(3, 3, "RecvFollowers", OnMercenaryList);
  pets.Placeholder(4, 5, "HandleMsg183Pets");
  pets.Register(6, 6, "OnMercenaryModeResult", OnMercenaryModeResult);
  pets.Register(7, 7, "RecvFollowers", OnMercenaryListClosed);
  pets.Register(8, 8, "RecvFollowers", OnMercenaryValues);
  pets.Register(9, 9, "OnMercenaries", OnMercenaries);
  pets.Placeholder(10, 43, "HandleMsg183Pets");
  pets.Register(44, 44, "OnFaceAnimation", OnFaceAnimation);
  pets.Placeholder(45, 255, "HandleMsg183Pets");
}
