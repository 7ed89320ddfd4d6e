#include "skills/advanced/HighLevelSkill.h"

#include "chat/wb_noteform.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/Mirt_Draw.h"
#include "scene/wb_mapctrl.h"
#include "world/wb_man.h"

std::unique_ptr<Tpelk_HighLevelSkill> HighLevelSkill;
std::unique_ptr<Tpelk_GoldStoveForm> GoldStoveForm;
std::unique_ptr<TMirt_Work> MirtWork;
std::unique_ptr<Tpelk_Radar> Radar;
std::unique_ptr<Tpelk_ExplainForm> ExplainForm;
std::unique_ptr<Tpelk_PermitWorkerForm> PermitWorkerForm;

bool Tpelk_HighLevelSkill::HasWorkEnergy() const {
  if (!OwnRole) return false;
  const int32_t s = int32_t(OwnRole->FStrength) + int32_t(OwnRole->FConstitution);
  return int32_t(OwnRole->FJing) >= 30 - s / 8;
}

bool Tpelk_HighLevelSkill::InWorkReach(int32_t MouseX, int32_t MouseY) const {
  if (!OwnRole || OwnRole->FWorkTool == 0) return true;
  const Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr;
  if (!own) return false;
  const int64_t dx = int64_t(own->GetX()) - (MapCtrl ? MapCtrl->FViewLeft : 0) - MouseX;
  const int64_t dy = int64_t(own->GetY()) - (MapCtrl ? MapCtrl->FViewTop : 0) - MouseY;
  int64_t limit = 32800;
  switch (OwnRole->FWorkTool) {
    case 45204: case 45251: case 45259: case 45302: case 45311: case 45354: limit = 12800; break;
    case 45211: case 45266: case 45318: limit = 32400; break;
    default: break;
  }
  return dx * dx + dy * dy <= limit;
}

bool Tpelk_HighLevelSkill::ToolMatchesKind(uint16_t Tool, uint8_t Kind) {
  switch (Kind) {
    case 3: return Tool == 45204 || Tool == 45259 || Tool == 45311;
    case 1: return Tool == 45251 || Tool == 45302 || Tool == 45354;
    case 2: return Tool == 45211 || Tool == 45266 || Tool == 45318;
    default: return false;
  }
}

void Tpelk_HighLevelSkill::StartAutoWork(uint8_t Kind, int32_t AreaId, uint8_t ToolCharges,
                                         int16_t ToolDurability, int32_t Tool) {
  if (Kind != 4) {
    if (OwnRole) OwnRole->FBusyMode = 2;
    if (NoteForm) NoteForm->AddNotice(GB("工作中... 自动做进阶技能启动"), 0);
  }
  if (MsgSender)
    MsgSender->SendDoWork(1, Kind, uint16_t(AreaId), uint16_t(Tool), uint16_t(ToolDurability),
                          ToolCharges, 0);
}

void Tpelk_Radar::Close() {
  if (Radar.get() != this) return;
  if (!MenuHandler) {
    Radar.reset();
    return;
  }
  MenuHandler->SetModal(false, this);
  MenuHandler->DisposeForm(Radar.release());
}

int32_t TMirt_Work::FindWorkArea(int32_t X, int32_t Y, int32_t Kind) const {
  if (Kind == 4) {
    if (OwnRole && OwnRole->FAutoWorkMode == 1) return OwnRole->FWorkArea;
    return MirtDraw ? MirtDraw->FWorkSpotArea : 0;
  }
  int32_t number = 0;
  for (const TWorkArea& area : FAreas) {
    if (area.Kind != Kind) continue;
    ++number;
    if (area.Rect.Contains(X, Y)) return number;
  }
  return 0;
}

bool TMirt_Work::TryWorkAt(int32_t X, int32_t Y, uint16_t Tool, int16_t Durability,
                           uint8_t Charges) {
  (void)Tool;
  (void)Durability;
  (void)Charges;
  FTriedX = X;
  FTriedY = Y;
  ++FTries;
  return FWorkAllowed != 0;
}

uint8_t TMirt_Work::AreaState(int32_t Kind, int32_t Number) const {
  if (Kind < 1 || Kind > 3 || Number < 1 || Number > MaxAreas) return 0;
  return FAreaStates[Kind - 1][Number - 1];
}

int Tpelk_HighLevelSkill::LightBonusSlot(uint16_t Item) {
  switch (Item) {
    case 58396: return 0;
    case 58397: return 1;
    case 58398: return 2;
    case 37147: return 3;
    default: return -1;
  }
}

void Tpelk_GoldStoveForm::CloseForm() {
  if (GoldStoveForm.get() != this) return;
  if (MenuHandler)
    MenuHandler->DisposeForm(GoldStoveForm.release());
  else
    GoldStoveForm.reset();
}

bool Tpelk_HighLevelSkill::HasHighSkill(int32_t Tier, int32_t Id, int32_t Level) {
  if (!OwnRole) return false;
  const int32_t kind = Tier >= 21 && Tier <= 23 ? Tier - 20 : Tier;
  const bool anyKind = Tier == 20 || Tier == 24;
  for (const THighSkillSlot& s : OwnRole->FHighSkills)
    if (s.Id != 0 && s.Id == Id && (anyKind || s.Kind == kind) && s.Level >= Level) return true;
  return false;
}
