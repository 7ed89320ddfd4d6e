// Receive handlers of pets, mounts and followers: message 183, one handler
// per sub-code. This file holds the own mercenaries (1-9), the battle's
// poison mines (52-55) and the registration; the Q-pet rows are in
// pet_messages.cpp. A payload shorter than its layout ends the handling at
// the missing field (the body reads raise and the drain drops the message);
// what was stored before stays.
#include <algorithm>
#include <string>
#include <vector>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Fight_Unit_type.h"
#include "battle/DZ_Unit.h"
#include "chat/notice.h"
#include "pets/ghost_window.h"
#include "pets/horse_messages.h"
#include "shell/tables/mercenary_kinds.h"
#include "pets/pet_messages.h"
#include "pets/pet_status_window.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "platform/record_bytes.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/game_seams.h"
#include "shell/message_body.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "social/services/mercenary_form.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

constexpr size_t MercenaryRecord = 16;
constexpr size_t MercenaryNameBytes = 10;
constexpr uint8_t MercenarySlots = 4;

void Box(const std::string& Text) {
  if (MessageForm) MessageForm->ShowText(Text);
}

void EndSceneEffect() {
  if (SceneCtrl) SceneCtrl->EndEffect();
}

// 1: [not used][result][money:4][name...]. Results 1 and 2 store the money;
// 1 marks the first free slot taken.
void OnMercenaryHired(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  BodyByte(Body, 1);
  const uint8_t result = BodyByte(Body, 2);
  const uint32_t money = uint32_t(BodyInt32(Body, 3));
  const std::string name = BodyRest(Body, 7);
  if (result != 1 && result != 2) return Box(std::string());
  if (OwnRole) OwnRole->FMoney = money;
  if (result == 2) return Box(GB("雇用佣兵") + name + GB("失败") + "!");
  if (OwnRole)
    for (int slot = 1; slot <= MercenarySlots; ++slot)
      if (!OwnRole->FMercenaries[slot].InUse) {
        OwnRole->FMercenaries[slot].InUse = 1;
        break;
      }
  Box(GB("雇用佣兵") + name + GB("成功") + "," + GB("欲使用佣兵请至佣兵商人处领取"));
}

// 2: [result]; 1 puts the current mercenary away.
void OnMercenaryStored(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t result = BodyByte(Body, 1);
  if (result == 1 && OwnRole) OwnRole->FCurMercenary = 0;
  if (result == 2) Box(GB("存放佣兵失败"));
  EndSceneEffect();
}

Ttul_MercenaryForm& MercenaryWindow() {
  if (!MercenaryForm) {
    MercenaryForm = std::make_unique<Ttul_MercenaryForm>();
    if (MenuHandler) MenuHandler->AddForm(MercenaryForm.get());
  }
  return *MercenaryForm;
}

// One mercenary of the lists: [kind row][name length][name][level]
// [experience:4][qi:4][qi maximum:4][action mode]. A row outside the kind
// table is malformed.
Ttul_Mercenary ReadMercenary(RecordReader& R) {
  Ttul_Mercenary m;
  const uint8_t row = R.U8();
  if (row < 1 || row > MercenaryKindRows) throw ERangeError("mercenary kind row");
  m.Kind = Ttul_MercenaryKinds[row - 1].Kind;
  const uint8_t length = R.U8();
  m.Name = R.Text(length).substr(0, MercenaryNameBytes);
  m.Level = R.U8();
  m.Experience = int32_t(R.U32());
  m.Qi = int32_t(R.U32());
  m.MaxQi = int32_t(R.U32());
  m.Mode = R.U8();
  return m;
}

// 3 and 7: [count][mercenary entries]. Entry i fills own slot i + 1 (the
// slots past the list keep theirs) and window entry i; 3 opens the window on
// its requested page, 7 hides it.
void OnMercenaryList(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t sub = BodyByte(Body, 0);
  if (Body.size() > 1) MercenaryWindow();
  const uint8_t count = Body.size() > 1 ? BodyByte(Body, 1) : 0;
  if (count == 0) {
    if (sub != 3) return;
    if (MercenaryForm) {
      const uint8_t page = MercenaryForm->FRequestedPage;
      if (page == 2) Notice("目前无多余佣兵可供领取...");
      if (page == 3) Notice("目前无佣兵可解雇");
      // An open browsing page has nothing left to show.
      MercenaryForm->SetEntries({});
    }
    return EndSceneEffect();
  }
  std::vector<Ttul_Mercenary> list(count);
  RecordReader r(Body, 2);
  for (size_t i = 0; i < count; ++i) {
    // A fifth mercenary has no slot: the list is malformed there.
    if (i >= MercenarySlots) {
      MercenaryWindow().SetEntries(list);
      throw ERangeError("a fifth mercenary");
    }
    Ttul_Mercenary m;
    try {
      m = ReadMercenary(r);
    } catch (...) {
      MercenaryWindow().SetEntries(list);
      throw;
    }
    list[i] = m;
    if (OwnRole) {
      TMercenarySlot& own = OwnRole->FMercenaries[i + 1];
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
  Ttul_MercenaryForm& window = MercenaryWindow();
  window.SetEntries(std::move(list));
  if (sub == 3)
    window.Open(window.FRequestedPage);
  else
    window.CloseByServer();
}

// 4: [slot]; a slot above 4 is malformed.
void OnMercenaryCurrent(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t slot = BodyByte(Body, 1);
  if (slot > MercenarySlots) throw ERangeError("mercenary slot");
  if (OwnRole) OwnRole->FCurMercenary = slot;
}

// 5: [slot][result]; the later slots move down over a fired one.
void OnMercenaryFired(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t slot = BodyByte(Body, 1);
  const uint8_t result = BodyByte(Body, 2);
  if (result == 2) return Box(GB("解雇佣兵失败"));
  if (result != 1) return Box(std::string());
  Box(GB("解雇佣兵成功"));
  if (!OwnRole || slot < 1 || slot > MercenarySlots) return;
  int32_t& current = OwnRole->FCurMercenary;
  if (slot == current)
    current = 0;
  else if (slot < current)
    --current;
  OwnRole->RemoveMercenary(slot);
}

// 6: the action mode, then the result (1 done, 2 refused). A running battle
// gives the own mercenary fighter the mode at once.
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
  Box(text);
}

// 8: [level][experience:4][qi:4][qi maximum:4] of the current mercenary,
// also shown by entry 0.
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

// 9: records of an id, a mercenary kind (0 none) and a 10-byte name.
void OnMercenaries(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const size_t n = BodyRecords(Body, 1, MercenaryRecord);
  for (size_t i = 0; i < n; ++i) {
    RecordReader r(Body, 1 + MercenaryRecord * i);
    const int32_t id = r.I32();
    const uint16_t kind = r.U16();
    std::string name = r.Text(MercenaryNameBytes);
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

// --- Poison mines ---------------------------------------------------------------

constexpr int32_t LastMineCell = 250;

// 52, 53: records [code:2][x][y]; each cell takes the code and the own camp
// and joins the mined-cell list while it has room.
void OnMinesPlaced(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (!DZ_Fight) return;
  TDZ_Fight& fight = *DZ_Fight;
  const size_t n = BodyRecords(Body, 1, 4);
  for (size_t i = 0; i < n; ++i) {
    RecordReader r(Body, 1 + 4 * i);
    const uint16_t code = r.U16();
    const uint8_t x = r.U8(), y = r.U8();
    if (x > LastMineCell || y > LastMineCell) throw ERangeError("mine cell");
    TCellRd& cell = fight.Cell(x, y);
    cell.FMineCode = code;
    cell.FMineCamp = fight.FOwnCamp;
    if (fight.FMinedCount >= 0 && fight.FMinedCount < TDZ_Fight::kMinedCells)
      fight.FMinedCells[fight.FMinedCount++] = {x, y};
  }
  fight.FMinesChanged = 1;
}

// 54: the same records; the cells lose their mines.
void OnMinesRemoved(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (!DZ_Fight) return;
  TDZ_Fight& fight = *DZ_Fight;
  const size_t n = BodyRecords(Body, 1, 4);
  for (size_t i = 0; i < n; ++i) {
    RecordReader r(Body, 1 + 4 * i);
    r.U16();
    const uint8_t x = r.U8(), y = r.U8();
    if (x > LastMineCell || y > LastMineCell) throw ERangeError("mine cell");
    TCellRd& cell = fight.Cell(x, y);
    cell.FMineCode = cell.FMineCamp = 0;
    const int32_t used = std::min(fight.FMinedCount, TDZ_Fight::kMinedCells);
    for (int32_t k = 0; k < used; ++k)
      if (fight.FMinedCells[k].X == x && fight.FMinedCells[k].Y == y) {
        fight.FMinedCells[k] = {0, 0};
        break;
      }
  }
}

// 55: [player id]; a known player stepped on a mine.
void OnMineHit(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t id = BodyInt32(Body, 1);
  const int index = PlayerManager ? PlayerManager->IndexOf(id) : -1;
  const Twb_Player* player = PlayerManager ? PlayerManager->GetPlayer(index) : nullptr;
  if (!player) return;
  Notice(player->GetName() + GB("踩到蛊毒地雷"), 2);
  if (!DZ_Fight) return;
  for (int i = 0; i < TDZ_Fight::kCampSlots; ++i)
    if (DZ_Fight->FAllFighters[i].FId == id) {
      DZ_Fight->FAllFighters[i].FMineHit = 1;
      break;
    }
}

}  // namespace

void Pets::RegisterHandlers(ReceiveTable& Table) {
  // What the trade's jobs and player trade tell and ask of the pet windows.
  PetFodderChanged = [] {
    if (PetForm) PetForm->RefreshFodder();
  };
  NamedGhostRaised = [] { return B_DevilForm && B_DevilForm->FUnnamed == 0; };
  SubcodeTable& pets = Table.Split(183, "HandleMsg183Pets");
  pets.Ignore(0, 0);
  pets.Register(1, 1, "OnMercenaryHired", OnMercenaryHired);
  pets.Register(2, 2, "OnMercenaryStored", OnMercenaryStored);
  pets.Register(3, 3, "OnMercenaryList", OnMercenaryList);
  pets.Register(4, 4, "OnMercenaryCurrent", OnMercenaryCurrent);
  pets.Register(5, 5, "OnMercenaryFired", OnMercenaryFired);
  pets.Register(6, 6, "OnMercenaryModeResult", OnMercenaryModeResult);
  pets.Register(7, 7, "OnMercenaryList", OnMercenaryList);
  pets.Register(8, 8, "OnMercenaryValues", OnMercenaryValues);
  pets.Register(9, 9, "OnMercenaries", OnMercenaries);
  RegisterQPetHandlers(pets);
  pets.Ignore(45, 49);
  pets.Register(50, 51, "HandleGhostPetMessage", HandleGhostPetMessage);
  pets.Register(52, 53, "OnMinesPlaced", OnMinesPlaced);
  pets.Register(54, 54, "OnMinesRemoved", OnMinesRemoved);
  pets.Register(55, 55, "OnMineHit", OnMineHit);
  pets.Ignore(56, 255);
  RegisterHorseSharkHandlers(Table);
}
