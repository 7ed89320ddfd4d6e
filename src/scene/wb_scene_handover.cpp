// The map-script effects that hand the player over to another part of the
// game: a scripted battle (type 2), an NPC shop (10), the study window (15),
// a mini-game (18, 26), a timed practice (20) and the dice game (25). All but
// the study keep the queue busy until that part calls EndEffect.
#include <initializer_list>

#include "chat/notice.h"
#include "chat/wb_noteform.h"
#include "scene/Mirt_EventClass.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/effect_services.h"
#include "scene/service_table.h"
#include "scene/wb_scene.h"
#include "shell/tables/npc_table.h"
#include "shell/tables/sect_constants.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "skills/kungfu/art_name.h"
#include "skills/windows/StudyWugon.h"
#include "ui/wb_cursor.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_npc.h"
#include "world/wb_party.h"

namespace {


// "你不是" + the sects' names joined by "或" + "弟子".
void NotOfSects(std::initializer_list<int> Sects) {
  std::string names;
  for (const int sect : Sects) names += (names.empty() ? "" : GB("或")) + GetSectName(sect);
  Notice(GB("你不是") + names + GB("弟子"));
}

// True when the own character knows Art; otherwise the notice.
bool KnowsArt(int16_t Art) {
  if (GetLearnedArtLevel(Art) >= 0) return true;
  Notice(GB("你没有") + ArtName(Art) + GB("武功"));
  return false;
}

}  // namespace

// The mini-game kind a type 18 or 26 effect's number starts; -1 for none
// (after the refusal notice, if any).
int32_t MiniGameKindOfEffect(int32_t Number, uint8_t Type) {
  const uint16_t sect = OwnSectId();
  switch (Number) {
    case 0: return 1;
    case 2: return 3;
    case 4:
      if (sect == 19) return KnowsArt(1904) ? 2 : -1;
      if (sect == 25 || sect == 36) return 2;
      NotOfSects({19, 25, 36});
      return -1;
    case 5: {
      if (Type == 26) return 4;
      static constexpr struct {
        uint16_t Sect;
        int16_t Art;
      } NeedArt[] = {{11, 1103}, {12, 1208}, {15, 1509}, {32, 3204}, {36, 3604}};
      for (const auto& need : NeedArt)
        if (sect == need.Sect) return KnowsArt(need.Art) ? 4 : -1;
      if (sect == 19 || sect == 26 || sect == 33) return 4;
      // The refusal names every sect that may play: all eight, so that no
      // player of a sect left out is sent away by a notice that never
      // names his own.
      NotOfSects({11, 12, 15, 32, 36, 19, 26, 33});
      return -1;
    }
    case 6:
      if (sect == 25) return KnowsArt(2503) ? 5 : -1;
      NotOfSects({25});
      return -1;
    case 7: {
      if (sect != 32) {
        NotOfSects({32});
        return -1;
      }
      const int32_t level = GetLearnedArtLevel(3202);
      if (level < 0) {
        KnowsArt(3202);
        return -1;
      }
      if (level >= 1 && level <= 39) {
        Notice(ArtName(3202) + GB("等级不足"));
        return -1;
      }
      if ((level >= 51 && level <= 80) || level > 90) {
        Notice(ArtName(3202) + GB("等级不符"));
        return -1;
      }
      return 6;
    }
    case 8:
      if (sect == 33) return 7;
      NotOfSects({33});
      return -1;
    case 9: return 8;
    case 10: return 9;
    case 18: return OwnRole && OwnRole->CompareItemCount(50660, 2, 1) ? -1 : 18;
    default: break;
  }
  if ((Number >= 11 && Number <= 35) || (Number >= 46 && Number <= 49) ||
      (Number >= 52 && Number <= 54) || Number == 60)
    return Number;
  return -1;
}

void Twb_SceneCtrl::RunScriptBattleEffect(const TMirt_Effect& Effect, const TEffectSource& Source) {
  Twb_Man* own = OwnMan();
  const int32_t battle = Effect.FBattle.FBattleId;
  if (!own || OwnIdReserved() || own->FId == 1066 || IsMerchantFigure()) {
    EndEffect();
    return;
  }
  std::string npcName;
  if (Source.Kind == TEffectSource::Npc && NPCManager)
    if (const Twb_NPC* npc = NPCManager->FindByNumber(Source.Id)) npcName = npc->FName;
  if (IsClosedSectBattle(battle) || IsClosedSectContestNpc(OwnSectId(), npcName)) {
    Notice(GB("目前非报名时间"));
    EndEffect();
    return;
  }
  const Twb_Group* team = GroupManager ? GroupManager->FOwnGroup : nullptr;
  if (team && team->FLeaderId == own->FId && battle == 46099) {
    Notice(GB("请解散队伍"));
    EndEffect();
    return;
  }
  if (team && team->FLeaderId != own->FId) {
    EndEffect();
    return;
  }
  if (MsgSender)
    MsgSender->SendEventEffect(own->NowMap, uint16_t(Effect.EventIndex), uint16_t(Effect.Index));
  own->StopMove();
  FBattlePending = 1;
  FBattlePendingTime = TickClock;
  // The creature object whose event started the battle, 0 for any other
  // source.
  const TEffectSource source = EventPack ? EventPack->CurrentSource() : TEffectSource();
  const int32_t object = EventPack && EventPack->FFromCreature && source.Kind == TEffectSource::EventObject
                             ? source.Id
                             : 0;
  StartScriptBattle(Effect.Index, own->GetX(), own->GetY(), own->FDirection, object);
}

void Twb_SceneCtrl::RunShopEffect(const TMirt_Effect& Effect) {
  if (OwnIdReserved()) {
    EndEffect();
    return;
  }
  // The shop's owner makes its window and asks for the list; the effect
  // waits for the list's answer.
  const TEffectSource none;
  if (FServices->Handover.Run(10, {*this, Effect, none}) == TEffectEnd::Now) EndEffect();
}

void Twb_SceneCtrl::RunStudyEffect(const TEffectSource& Source) {
  Twb_Man* own = OwnMan();
  if (OwnIdReserved() || IsMerchantFigure()) return EndEffect();
  if (own) own->StopMove();
  if (OwnRole && OwnRole->FStates[9] != 0) {
    Notice(GB("昏迷中......"));
    return EndEffect();
  }
  if (StudyWugon || (own && GroupManager && GroupManager->FOwnGroup)) return EndEffect();
  const Twb_NPC* npc =
      Source.Kind == TEffectSource::Npc && NPCManager ? NPCManager->FindByNumber(Source.Id) : nullptr;
  if (npc) {
    StudyWugon = std::make_unique<TDorv_StudyWugon>();
    if (MenuHandler) MenuHandler->AddForm(StudyWugon.get());
    if (npc->FNpcId == 39032) {
      StudyWugon->FTeachNames.push_back(GB("读书识字"));
      StudyWugon->FTeachIds.push_back(55555);
      StudyWugon->FTeachMaxLevels.push_back(100);
    } else {
      for (int i = 3; i <= 15; ++i)
        if (npc->FArts[i].Id != 0)
          StudyWugon->AddTeachArt(npc->FArts[i].Id, npc->FArts[i].Level);
    }
    StudyWugon->FTeacherId = uint32_t(npc->FNpcId);
    const int32_t masterRow = OwnRole && OwnRole->FMasterNpc > 0 && OwnRole->FMasterNpc < 65536
                                  ? FindNpcRecord(uint16_t(OwnRole->FMasterNpc))
                                  : 0;
    StudyWugon->FMasterName = masterRow > 0 ? NpcTableA[masterRow].Name.Text() : std::string();
    if (MsgSender) MsgSender->SendOptionSwitch(5, 2);
    StudyWugon->Open(0);
  }
  EndEffect();
}

void Twb_SceneCtrl::RunMiniGameEffect(const TMirt_Effect& Effect) {
  if (OwnIdReserved()) return EndEffect();
  const int32_t kind = MiniGameKindOfEffect(Effect.NumB, Effect.FType);
  if (kind < 0) return EndEffect();
  if (NoteForm) NoteForm->FDisplayMode = 3;
  if (MsgSender) MsgSender->SendOptionSwitch(5, 2);
  MiniGameWon = 0;
  StartMiniGame(kind);
  FMiniGameFromEffect = 1;
  FMiniGameEffect = FEffectGeneration;
}

void Twb_SceneCtrl::RunPracticeEffect(const TMirt_Effect& Effect) {
  if (MouseCursor) {
    MouseCursor->LoadEffectCursor(Effect.NumB);
    MouseCursor->SetShape(15);
    MouseCursor->SetLocked(true);
  }
  FTimedActionTime = TickClock;
  FTimedAction = 1;
  Notice(GB("修练中........"));
}

void Twb_SceneCtrl::RunDiceGameEffect() {
  if (OwnIdReserved()) return EndEffect();
  if (MsgSender) MsgSender->SendDiceGameMode(1);
}
