// The own character's and the players' values among message 50's rows: the
// art lists, counters, partner slots and flags, the control panel's values,
// the players' event states, the game points, the arts gained, the deletion
// date and the light effects players wear.
#include <algorithm>
#include <cstring>
#include <string>

#include "chat/notice.h"
#include "frame/dorv_form.h"
#include "events/msg50_rows.h"
#include "scene/scene_effect_choices.h"
#include "events/service_windows.h"
#include "engine/wb_util_bytes.h"
#include "frame/wb_commandform.h"
#include "frame/wb_controlform.h"
#include "net/wb_msgsender.h"
#include "net/wb_netcommon.h"
#include "platform/date_time_text.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/FlashPic.h"
#include "scene/wb_scene.h"
#include "shell/wb_stage.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "skills/kungfu/art_name.h"
#include "skills/windows/ZovDrillWugon.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

// Flag 1, level 2, experience 4 and id 2 bytes.
constexpr size_t ArtEntryBytes = 9;
constexpr uint8_t PointsLineKind = 12;
// The flag needs more than this: 1199 is refused, 1200 is enough.
constexpr int32_t OnlineTimeForEffects = 1199;  // ke

// Low byte first, so E8 03 gives 1000. The casts keep a signed char from spreading its sign over
// the high byte. The caller must make sure that At + 1 lies inside the string.
uint16_t WordAt(const std::string& Bytes, size_t At) {
  return uint16_t(uint8_t(Bytes[At]) | uint16_t(uint8_t(Bytes[At + 1])) << 8);
}


// The light effect's name, empty for an effect the table does not know.
std::string LightName(int32_t Effect) {
  const TFlashPicRecord* record = FlashPicManager ? FlashPicManager->FindDefinition(Effect) : nullptr;
  return record ? record->DisplayName : std::string();
}

void SetEventState(int32_t Player, uint8_t State) {
  if (!PlayerManager) return;
  // The state is kept in the player's record; a player without one is passed over.
  if (Twb_Player* player = PlayerManager->GetPlayer(PlayerManager->IndexOf(Player))) player->FEventState = State;
}

}  // namespace

void TrainingArtList(Twb_StageCtrl&, TMsg50Body& Body) {
  // Only one window takes the list, and the point window comes first when both exist.
  if (ZovDrillWugon) {
    // The point window keeps them as its cap table.
    ZovDrillWugon->StoreCaps(Body.UpTo(8 * Tzov_DrillWugon::ArtRows));
  } else if (Gorp_LogoutStudy) {
    for (TWugonSlot& entry : Gorp_LogoutStudy->FArtBlock) {
      // A shorter list ends here and leaves the later entries as they were.
      if (Body.AtEnd()) return;
      entry.Id = Body.Word();
      entry.Level = Body.Word();
      entry.Exp = Body.Int32();
    }
  } else {
    // With no window the body stays unread, so it must not reach the check below, which would
    // throw.
    return;
  }
  // By now the first fifty arts are already stored; the throw does not undo them.
  if (!Body.AtEnd()) throw ERangeError("more than 50 arts listed");
}

void LearnedArts(Twb_StageCtrl&, TMsg50Body& Body) {
  std::string block = Body.UpTo(ArtEntryBytes * Twb_Role::ArtCount);
  block.resize(ArtEntryBytes * Twb_Role::ArtCount, '\0');
  if (!OwnRole) return;
  for (int32_t i = 0; i < Twb_Role::ArtCount; ++i) {
    const size_t at = ArtEntryBytes * size_t(i);
    TWugonSlot& art = OwnRole->FArts[i];
    art.Flag = uint8_t(block[at]);
    art.Level = WordAt(block, at + 1);
    // Two words, low one first: 70000 arrives as 4464 and 1, and 4464 + 65536 is 70000.
    art.Exp = int32_t(uint32_t(WordAt(block, at + 3)) | uint32_t(WordAt(block, at + 5)) << 16);
    art.Id = WordAt(block, at + 7);
  }
}

void BattleTally(Twb_StageCtrl&, TMsg50Body& Body) {
  // Read before the role is looked at, so a short body throws with or without a role and leaves
  // the old tally alone.
  const uint16_t value = Body.Word();
  if (OwnRole) OwnRole->FBattleTally = value;
}

void SpoilsGold(Twb_StageCtrl&, TMsg50Body& Body) {
  const uint16_t value = Body.Word();
  if (OwnRole) OwnRole->FSpoils = value;
}

void SpecialSkillPointsLeft(Twb_StageCtrl&, TMsg50Body& Body) {
  const uint16_t value = Body.Word();
  if (OwnRole) OwnRole->FFreeResistPoints = value;
}

void ArtLimit(Twb_StageCtrl&, TMsg50Body& Body) {
  const uint16_t value = Body.Word();
  if (ControlForm) ControlForm->FEventCount = value;
}

void PartnerSlots(Twb_StageCtrl&, TMsg50Body& Body) {
  while (!Body.AtEnd()) {
    const int32_t id = Body.Int32();
    const uint16_t value = Body.Word();
    // Id and value are read before this check; skipping the reads would keep the loop from ever
    // reaching the end.
    if (!OwnRole) continue;
    auto* begin = std::begin(OwnRole->FPartners);
    auto* end = std::end(OwnRole->FPartners);
    // The search for the id must cover all slots before a free one is taken, or a partner behind a
    // free slot would get a second entry.
    auto* slot = std::find_if(begin, end, [id](const Twb_Role::TPartnerSlot& s) { return s.Id == id; });
    if (slot == end) slot = std::find_if(begin, end, [](const Twb_Role::TPartnerSlot& s) { return s.Id == 0; });
    if (slot == end) continue;  // eight partners already
    slot->Id = id;
    slot->Value = value;
    // The name changes only when the partner's man is found.
    if (const Twb_Man* man = wb_Mans ? wb_Mans->FindMan(id) : nullptr) slot->Name = man->GetName().substr(0, 30);
  }
}

void ContestFlagOn(Twb_StageCtrl&, TMsg50Body&) {
  if (OwnRole) OwnRole->FContestFlag = 1;
}

void SpecialSkillValues(Twb_StageCtrl&, TMsg50Body& Body) {
  // sizeof does not evaluate its operand, so the size is known even when there is no role; the
  // bytes are then used up either way.
  const std::string values = Body.Bytes(sizeof OwnRole->FResistPoints);
  if (OwnRole) std::memcpy(OwnRole->FResistPoints, values.data(), values.size());
}

void EffectInUseFlag(Twb_StageCtrl& Stage, TMsg50Body& Body) {
  const uint8_t kind = Body.Byte();
  if (kind == 2) return;
  if (kind == 1) {
    // Too short an online time leaves the flag as it is and does not clear it. Kinds other than 1
    // and 2 do clear it, below.
    if (Stage.FOnlineTime > OnlineTimeForEffects && OwnRole) OwnRole->FEffectInUse = 1;
    return;
  }
  if (OwnRole) OwnRole->FEffectInUse = 0;
  // As if the player pressed the right button at the screen's corner.
  if (MenuHandler) MenuHandler->MouseDown(1, 0, 0, 0);
}

// The panel's 80-byte block: the companion table's ten (owner id, life)
// pairs, whole; missing bytes read as 0.
void ServerBlock(Twb_StageCtrl&, TMsg50Body& Body) {
  if (!ControlForm) return;
  auto& table = ControlForm->FCompanionTable;
  std::string block = Body.UpTo(table.size() * 8);
  // The padding must come before the loop, as substr throws when it starts past the end.
  block.resize(table.size() * 8, '\0');
  for (size_t i = 0; i < table.size(); ++i)
    table[i] = {LEBytesToInt(block.substr(8 * i, 4)), LEBytesToInt(block.substr(8 * i + 4, 4))};
}

void PlayerEventStates(Twb_StageCtrl&, TMsg50Body& Body) {
  while (!Body.AtEnd()) {
    // The id gets a statement of its own because C++ does not fix the order in which arguments are
    // evaluated, and the state follows the id in the body.
    const int32_t player = Body.Int32();
    SetEventState(player, Body.Byte());
  }
}

void PlayerEventState(Twb_StageCtrl&, TMsg50Body& Body) {
  const int32_t player = Body.Int32();
  SetEventState(player, Body.Byte());
}

void GamePointsReport(Twb_StageCtrl&, TMsg50Body& Body) {
  // Int32 throws on a negative count, so the cast below cannot turn -3 into a huge number and the
  // old points stay.
  const int32_t points = Body.Int32();
  if (OwnRole) OwnRole->FGamePoints = uint32_t(points);
  ChatLine(GB("系统讯息: 剩下点数:") + std::to_string(points) + GB("    可玩期限：永久免费"), PointsLineKind, -1);
}

void ArtGained(Twb_StageCtrl&, TMsg50Body& Body) { Notice(GB("获得武功:") + ArtName(Body.Word())); }

void ArtExperienceGained(Twb_StageCtrl&, TMsg50Body& Body) {
  const uint16_t art = Body.Word();
  const int32_t experience = Body.Int32();
  Notice(GB("得到:") + ArtName(art) + "  " + GB("经验值:") + std::to_string(experience));
}

void DeletionDate(Twb_StageCtrl&, TMsg50Body& Body) {
  const double when = Str8ToDouble(Body.Bytes(8));
  // Zero means there is no date to show. A NaN is not equal to 0, so it passes and ends as an
  // empty date.
  if (when == 0 || !Dorv_Form) return;
  TDorv_Form& list = *Dorv_Form;
  // The warning replaces whatever list is open: left open, that list would
  // keep its rows and its choices and the warning would never show.
  if (list.Shown) list.Close();
  list.SetBounds(280, 140, 326, 295);
  list.BackPicture = "cwugon2";
  list.Title = GB("您的角色将于下列时间被删除");
  // A value that is no calendar date shows an empty date.
  const std::string date = FormatDateTime(ShortDateFormat, when);
  list.Header = date;
  list.TitleColor = list.HeaderColor = 2113;
  // Centres the date at four pixels per half character: "2025/1/1" has 8 characters, so 163 - 32 =
  // 131.
  list.HeaderLeft = 326 / 2 - 4 * int32_t(date.size());
  list.RowLeft = 60;
  list.RowColor = 31;
  // Choices count rows from 1, blank ones included, so the cancelling line is choice 4. Adding or
  // dropping a blank row would shift it.
  for (const char* row : {"", "", "1.我已了解角色即将被删除", "2.我要取消删角设定", "", ""}) list.AddLine(GB(row));
  list.OnChoose = DeletionNoticeChoice;
  list.ShowList(1);
  list.SetTextTop(90);
}

void LightEffects(Twb_StageCtrl&, TMsg50Body& Body) {
  // Unlike Body, this reader gives 0 for missing fields and does not throw, so an empty body ends
  // as kind 0.
  TNetCommon_Read reader;
  reader.SetBuffer(Body.Rest(), 1);
  const uint8_t kind = reader.ReadByte();
  if (kind == 0) return;
  const int32_t id = int32_t(reader.ReadLongWord());
  Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr;
  Twb_Man* target = own && own->FId == id ? own : wb_Mans ? wb_Mans->FindMan(id) : nullptr;
  if (!target) return;
  const bool isOwn = target == own;
  // Reads the effect, then the duration, and returns the effect with whether it was started.
  auto add = [&reader, target] {
    const int32_t effect = reader.ReadWord();
    const int32_t duration = int32_t(reader.ReadLongWord());
    return std::pair<int32_t, bool>(effect, target->StartFlashPic(effect, duration));
  };
  switch (kind) {
    case 1:
      // Three fixed pairs; an effect of 0 is an empty place, but its duration is still read to
      // keep the next pair aligned.
      for (int i = 0; i < 3; ++i) {
        const int32_t effect = reader.ReadWord();
        const int32_t duration = int32_t(reader.ReadLongWord());
        if (effect != 0) target->StartFlashPic(effect, duration);
      }
      break;
    case 2: {
      const auto [effect, added] = add();
      if (isOwn && added) Notice(GB("恭喜你！获得光影[") + LightName(effect) + "]");
      break;
    }
    case 3: {
      const int32_t effect = reader.ReadWord();
      // StopFlashPic must stand first: after isOwn, the short circuit would leave other players'
      // lights burning.
      if (target->StopFlashPic(effect) && isOwn) Notice(GB("你已删除光影[") + LightName(effect) + "]");
      break;
    }
    // Starts the light as kind 2 does, but without a notice even for the own man.
    case 4: add(); break;
    default: break;
  }
}
