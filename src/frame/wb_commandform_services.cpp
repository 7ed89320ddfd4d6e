// The services behind several commands of the command menu and a few
// receive handlers: the cursor targets of the public-enemy capture, of the
// two targeted martial-art commands and of the sea departure; the battles
// of a capture, a jail escape and a self-challenge; the auction lookup with
// its history file; the tips; the light and effect lists; and the tests of
// jail maps, weapon kinds, wedding invitations and art creation.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "chat/notice.h"
#include "engine/wb_file.h"
#include "scene/map_shows_api.h"
#include "shell/service_windows_api.h"
#include "frame/dorv_form.h"
#include "frame/wb_commandform.h"
#include "frame/wb_commandform_util.h"
#include "net/wb_msgsender.h"
#include "platform/ascii_text.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/Mirt_Draw.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_particles.h"
#include "scene/wb_scene.h"
#include "shell/tables/item_table.h"
#include "skills/created/MainWugon.h"
#include "skills/created/created_art_messages.h"
#include "items/item_transfer.h"
#include "ui/dorv_textinput.h"
#include "ui/wb_cursor.h"
#include "ui/wb_menu_controls.h"
#include "world/wb_man.h"
#include "world/wb_npc.h"
#include "world/wb_player.h"

using namespace CommandMenu;

namespace {

}  // namespace

void Twb_CommandForm::OnCaptureTarget() {
  if (MenuHandler && MenuHandler->FHovered.Empty()) return;
  Twb_Man* man = PickedMan();
  if (man && InRanges(InnScenes, SceneMap())) return Notice("客栈内无法攻击");
  if (!man || man == OwnMan()) return Notice("欲抓拿门派公敌请点选玩家");
  if (OwnSectId() == 0)
    return Notice("你目前未加入任何门派，不可使用抓拿公敌指令");
  if (man->FId == -1) return;
  FCaptureTarget = man->FId;
  if (MsgSender) MsgSender->SendJailValue(man->FId);
}

void Twb_CommandForm::StartCaptureBattle() {
  const Twb_Man* man = wb_Mans ? wb_Mans->FindMan(FCaptureTarget) : nullptr;
  if (!man) return;
  const int32_t target = man->GetFightTargetId();
  if (!wb_Mans->CanReach(man->FId)) return;
  StartPreparedBattle(target, 1, 7, 0, 1, 1);
}

namespace {
void ArtTarget(uint8_t SubCode) {
  Twb_Man* man = PickedMan();
  if (!man || !CommandForm) return;
  const int index = PlayerManager ? PlayerManager->IndexOf(man->FId) : -1;
  if (index >= 0) CommandForm->FTargetName = PlayerManager->GetPlayer(index)->GetName();
  if (MsgSender) MsgSender->SendFamily94(SubCode, man->FId, 0, std::string());
}
}  // namespace

void Twb_CommandForm::OnArtTargetA() { ArtTarget(12); }
void Twb_CommandForm::OnArtTargetB() { ArtTarget(23); }

// --- The tips ------------------------------------------------------------------

namespace {

constexpr size_t TipHeaderBytes = 4;
// A length byte and the field's bytes: the number, the title, the text (of
// whose 511 bytes at most 255 are read).
constexpr size_t TipNumberAt = 0, TipNumberBytes = 5;
constexpr size_t TipTitleAt = 6, TipTitleBytes = 40;
constexpr size_t TipTextAt = 47, TipTextBytes = 255;

std::string TipField(const std::string& Data, size_t At, size_t Most) {
  const size_t length = std::min<size_t>(uint8_t(Data[At]), Most);
  return Data.substr(At + 1, length);
}

}  // namespace

std::vector<TTipRecord> ReadTipRecords(const std::string& Data) {
  std::vector<TTipRecord> tips;
  if (Data.size() < TipHeaderBytes) return tips;
  const size_t count = uint8_t(Data[2]) | size_t(uint8_t(Data[3])) << 8;
  const size_t fit = (Data.size() - TipHeaderBytes) / TTipRecord::Size;
  for (size_t i = 0; i < std::min(count, fit); ++i) {
    const std::string record = Data.substr(TipHeaderBytes + i * TTipRecord::Size, TTipRecord::Size);
    tips.push_back({TipField(record, TipNumberAt, TipNumberBytes),
                    TipField(record, TipTitleAt, TipTitleBytes),
                    TipField(record, TipTextAt, TipTextBytes)});
  }
  return tips;
}

int32_t Twb_CommandForm::LoadTips() {
  // "\dat\tip.dat" appended to the data folder, whose own closing
  // backslash is not doubled.
  std::string path = DataFolder;
  if (!path.empty() && path.back() == '\\') path.pop_back();
  path += "\\dat\\tip.dat";
  if (FTips.empty() && Files::FileExists(path)) FTips = ReadTipRecords(Files::ReadAll(path));
  return int32_t(FTips.size());
}

void Twb_CommandForm::ShowTips() {
  LoadTips();
  TDorv_Form* list = BeginList(260, 150, 353, 217, "amuse21");
  if (!list) return;
  list->CloseButton->SetBounds(315, 20, 16, 16);  // on the cross of the picture
  list->Title = GB("贴心提醒");
  list->RowColor = 2113;
  // "%s.%-35s": the number, a dot, the title padded to 35 bytes.
  for (const TTipRecord& tip : FTips)
    list->AddLine(tip.Number + "." + tip.Title +
                  std::string(tip.Title.size() < 35 ? 35 - tip.Title.size() : 0, ' '));
  list->CloseOnChoose = 0;
  Twb_CommandForm* menu = this;
  list->OnChoose = [menu](int32_t Row) {
    if (CommandForm.get() == menu) menu->OnTipChosen(Row);
  };
  list->ShowList(2);
}

void Twb_CommandForm::OnTipChosen(int32_t Row) {
  if (Row < 1 || Row > int32_t(FTips.size())) return;
  if (ServiceWindows().ShowTip) ServiceWindows().ShowTip(FTips[size_t(Row - 1)].Text);
}

// --- The auction lookup ------------------------------------------------------

void Twb_CommandForm::OnLookupAnswer(bool OK, const std::string& Text) {
  if (!OK || Text.empty() || !MsgSender) return;
  if (Trim(Text) == "0") {
    MsgSender->SendFamily94(17, 0, 0, Twb_MsgSender::WordToLEBytes2(0));
    return;
  }
  const int row = FindFirstItemRowByName(Text);
  if (row < 0) return Notice("无此物品");
  const TItemRecord& record = ItemTable[row];
  if (!CanTransferItem(record.Code, 0)) return Notice("所查询的物品是不可拍卖的");
  FLookupName = Text;
  MsgSender->SendFamily94(17, 0, 0, Twb_MsgSender::WordToLEBytes2(record.Code));
  SaveLookupName();
}

void Twb_CommandForm::SaveLookupName() {
  const std::string folder = DataFolder + "prlfile";
  const std::string path = folder + "\\LookUpItem.txt";
  std::vector<std::string> lines;
  if (Files::FileExists(path)) lines = LookUpLines(Files::ReadAll(path));
  if (std::find(lines.begin(), lines.end(), FLookupName) != lines.end()) return;
  // The new name first, then as many older ones as the suggestions keep.
  if (lines.size() > MaxLookUpItems - 1) lines.resize(MaxLookUpItems - 1);
  std::string text = FLookupName + "\r\n";
  for (const std::string& line : lines) text += line + "\r\n";
  Files::ForceDirectories(folder);
  Files::WriteAllAtomic(path, text);
}

// --- The sea departure, the battles and the art creation ---------------------

void Twb_CommandForm::OnSeaTarget() {
  EndCursorMode();
  const Twb_Man* own = OwnMan();
  if (!own || !MenuHandler) return;
  const int32_t x = MenuHandler->FMouseX + (MapCtrl ? MapCtrl->FViewLeft : 0);
  const int32_t y = MenuHandler->FMouseY + (MapCtrl ? MapCtrl->FViewTop : 0);
  if (std::abs(x - own->GetX()) > 300 || std::abs(y - own->GetY()) > 300)
    return Notice("距离太远，无法出海");
  if (!MirtDraw || MirtDraw->IsLandTile(x, y) || !MirtDraw->IsCellBlocked(x / 16, y / 16)) return;
  if (MouseCursor) {
    MouseCursor->FAreaX = int16_t(x);
    MouseCursor->FAreaY = int16_t(y);
  }
  if (MsgSender)
    MsgSender->SendShipCommand(54, Twb_MsgSender::WordToLEBytes2(x) + Twb_MsgSender::WordToLEBytes2(y));
}

void Twb_CommandForm::StartJailEscapeBattle() {
  // Only a non-player character under the cursor starts it. The reply
  // comes while the player may be carrying or picking: his cursor is left
  // as it is (the capture and the attack end the modes they began with).
  const Twb_NPC* npc = PickedNpc();
  if (!npc || npc->FNpcId < 10000) return;
  StartPreparedBattle(npc->FNpcId, 1, 1, 0, 0, 1, npc->FNumber, false);
}

int32_t Twb_CommandForm::CheckArtCreation(int32_t Grade) {
  static const uint32_t BattleExp[3] = {5000000, 10000000, 20000000};
  static const uint16_t InnerLevel[3] = {60, 80, 100};
  static const uint32_t Fame[3] = {2000, 5000, 10000};
  static const uint32_t WorldExp[3] = {2000, 5000, 10000};
  static const uint8_t Insight[3] = {45, 50, 55};
  if (Grade < 1 || Grade > 3) throw ERangeError("art creation grade " + std::to_string(Grade));
  if (!OwnRole) return 0;
  const int g = Grade - 1;
  // The low counter alone: the high one does not count here.
  if (OwnRole->FBattleExpLow < BattleExp[g]) return 1;
  if (OwnRole->FBasicSkills[5].Level < InnerLevel[g]) return 2;
  if (OwnRole->FFame < Fame[g]) return 3;
  if (OwnRole->FWorldExp < WorldExp[g]) return 4;
  if (OwnRole->FInsight < Insight[g]) return 5;
  if (OwnRole->FLearnPoints < 65200) return 6;
  return 0;
}

void Twb_CommandForm::OnRecordArtAnswer(bool OK, int32_t) {
  if (OK && MsgSender) MsgSender->SendActivityCommand(5, std::string());
}

void Twb_CommandForm::OnSelfChallengeAnswer(bool OK, int32_t Category) {
  if (!MsgSender) return;
  if (!OK) {
    MsgSender->SendCreateArtCommand(10, std::string());
    if (MainWugon) MainWugon->Close();
    return;
  }
  static const uint8_t Classes[5] = {11, 14, 12, 15, 13};
  FArtWeaponClass = Category >= 0 && Category <= 4 ? Classes[Category] : Category == 11 ? 18 : 0;
  MsgSender->SendCreateArtCommand(13, std::string(1, char(Category)));
  RequestSelfChallengeBattle(65536);
}

// --- The light and effect lists ------------------------------------------------

void Twb_CommandForm::ShowLights() {
  TDorv_Form* list = BeginList(290, 85, 260, 300, "add010");
  if (!list) return;
  list->Title = GB("显示光影信息");
  list->TitleColor = 2047;
  list->LargeTitle = 1;
  list->Header = GB("光影名称");
  list->HeaderColor = 0xFFE0;
  list->HeaderLeft = 64;
  list->RowColor = 0xFFFF;
  list->FillLights();
  list->OnChoose = [](int32_t Row) {
    if (Dorv_Form) Dorv_Form->OnLightChosen(Row);
  };
  list->ShowList(2);
}

void Twb_CommandForm::ShowEffects() {
  TDorv_Form* list = BeginList(290, 85, 290, 300, "add011");
  if (!list) return;
  list->Title = GB("效果");
  list->TitleColor = 2047;
  list->LargeTitle = 1;
  list->Header = GB("效果名称");
  list->HeaderColor = 0xFFE0;
  list->HeaderLeft = 30;
  list->Header2 = GB("剩余时间");
  list->Header2Color = 0xFFE0;
  list->Header2Left = 157;
  list->RowColor = 0xFFFF;
  list->FillEffects();
  list->ShowList(2);
}

bool Twb_CommandForm::StartCharacterFirework(uint8_t Shape, int32_t X, int32_t Y) {
  // The launch slots are shared with the wedding and scripted text
  // fireworks; a slot stays taken until the firework's flight ends.
  const TMapShowsApi& shows = MapShows();
  if (!shows.StartCharFirework || !shows.StartCharFirework(1, X, Y, Shape, FFireworkText)) return false;
  if (ParticleSystem) ParticleSystem->AddFireworkBurst(X, Y, 7, 0);
  return true;
}
