// Entering the world and map changes: the world stage begins with the own
// character's records, the own man changes maps (the old map's state goes),
// any man is placed on a map, a team member follows the leader, and the
// arrival on a map is reported and resumes what the player was doing.
#include "battle/DZ_Fight_Unit_type.h"
#include "battle/DZ_Unit.h"
#include "chat/important_mes.h"
#include "chat/notice.h"
#include "chat/wb_noteform.h"
#include "battle/war_tables.h"
#include "frame/wb_commandform.h"
#include "frame/wb_controlform.h"
#include "frame/wb_sysform.h"
#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "role/wb_infoform.h"
#include "role/wb_infoform2.h"
#include "role/wb_role.h"
#include "scene/gush_items.h"
#include "scene/wb_scene.h"
#include "shell/message_body.h"
#include "platform/tick_clock.h"
#include "shell/wb_stage.h"
#include "shell/world_stage_hooks.h"
#include "items/ComPos.h"
#include "items/wb_itemform.h"
#include "skills/advanced/GoldStoveForm.h"
#include "skills/advanced/HighLevelSkill.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "skills/rules/skill_helpers.h"
#include "ui/wb_cursor.h"
#include "ui/wb_menu_type.h"
#include "world/ItemNpc.h"
#include "world/wb_man.h"
#include "world/pets.h"
#include "social/family/children.h"
#include "world/wb_party.h"

namespace {

// Maps where the battle-mode frame replaces the control panel.
bool IsWarMap(int32_t Map) {
  static const struct {
    int32_t First, Last;
  } Ranges[] = {{17001, 17005}, {17011, 17090}, {17128, 17129},
                                   {17164, 17172}, {17174, 17175}, {17316, 17333},
                                   {17339, 17341}};
  for (const auto& range : Ranges)
    if (Map >= range.First && Map <= range.Last) return true;
  return false;
}

// The start of the box that ends a session whose world could not be made.
constexpr const char* WorldUnmadeText = "cannot enter the world";

void ResetHover() {
  if (!MenuHandler) return;
  MenuHandler->FHovered = nullptr;
  MenuHandler->FLastMoveTime = TickClock;
}

// Hides a game window on a war map; the window manager lets go of its
// focus and hover with it.
void HideOnWarMap(Twb_GrBasic* Window) {
  if (!Window) return;
  if (MenuHandler && MenuHandler->IsRegistered(Window))
    MenuHandler->SetFormVisible(Window, false);
  else
    Window->SetVisible(false);
}

void ShowWarFrame(int32_t Map) {
  if (ControlForm) ControlForm->SetVisible(false);
  WorldStageHooks().Events.WarFrameShown.Run();
  HideOnWarMap(ImportantMes.get());
  if (ChannelPop) ChannelPop->FLeft = 510;
  if (NoteForm2) NoteForm2->SetVisible(false);
  if (Map >= 17011 && Map <= 17090) {
    // The war mode's frame is all the player commands with: the
    // information, command, system and item windows go.
    for (Twb_GrBasic* window :
         {static_cast<Twb_GrBasic*>(InfoForm.get()), static_cast<Twb_GrBasic*>(InfoForm2.get()),
          static_cast<Twb_GrBasic*>(CommandForm.get()), static_cast<Twb_GrBasic*>(SysForm.get()),
          static_cast<Twb_GrBasic*>(ItemForm.get())})
      HideOnWarMap(window);
    AbortPlayerActivities();
  }
}

void LeaveWarFrame() {
  ClearDotaHeroSlots();
  if (ControlForm) ControlForm->SetVisible(true);
  WorldStageHooks().Events.WarFrameLeft.Run();
  if (ImportantMes) ImportantMes->SetVisible(true);
  if (ChannelPop) ChannelPop->FLeft = 160;
  // The control panel may keep the second message window folded.
  const bool folded = ControlForm && (ControlForm->FNoteForm2State == 1 ||
                                      ControlForm->FNoteForm2State == 2);
  if (NoteForm2 && !folded) NoteForm2->SetVisible(true);
}

// The old map's objects go: teams, the men (the own man's display state is
// kept for the new map), flowing items, placed objects.
void ResetOldMap() {
  TGorp_GushItemMrg::FreeManager();
  FreeItemNpcManager();
  if (GroupManager) GroupManager->Clear();
  if (wb_Mans) wb_Mans->LeaveMap();
  WorldStageHooks().Events.OldMapReset.Run();
  if (SceneCtrl) SceneCtrl->ClearPendingActions();
}

}  // namespace

void Twb_StageCtrl::OnEnterWorld(const std::string& Body) {
  // From the login or creation stage into the world; the world entry comes
  // once, and a repeated one must not leave the world. The own character
  // exists first: entering the world loads its settings by its id.
  if (!OwnRole) OwnRole = std::make_unique<Twb_Role>();
  OwnRole->FId = FOwnId;
  if (FStage == TStage::Login || FStage == TStage::Creation) LeaveStage();
  if (FStage != TStage::World) return;
  // A world that could not be made is never entered half: the player is told
  // why (the file at fault, when a file was) and the session ends, so that
  // neither side waits for an arrival that cannot come.
  if (!SceneCtrl || !SceneCtrl->WorldMade()) {
    const std::string why = SceneCtrl ? SceneCtrl->FWorldFailure : std::string();
    FSessionEnded = 1;
    ShowFatal(why.empty() ? std::string(WorldUnmadeText) : std::string(WorldUnmadeText) + ": " + why);
    return;
  }
  // A world entry while a battle is on ends the battle first: the scene it
  // loads waits for the map's arrival and steps no battle meanwhile.
  if (SceneCtrl) {
    SceneCtrl->LeaveBattleMode();
    if (DZ_Fight) SceneCtrl->EndBattleState();
  }
  const int32_t gameTime = BodyInt32(Body, 0);
  if (SceneCtrl) SceneCtrl->SetGameClock(uint32_t(gameTime));
  // The own character's state record: a 16-bit count N of 5-byte item
  // records, then nine equipment records, then the own man's basic record,
  // which is cut out before the rest goes to the state reader.
  std::string record = BodyRest(Body, 4);
  const size_t at = 47 + 5 * size_t(BodyWord(record, 0));
  const std::string basicRecord = BodyBytes(record, at, 50);
  record.erase(at, 50);
  wb_Mans->MyRole = wb_Mans->GetMan(wb_Mans->AddMan(FOwnId));
  wb_Mans->MyRole->ApplyBasicRecord(basicRecord);
  // A state record that ends early or holds a value out of range keeps
  // what was read before it; the scene is loaded all the same.
  try {
    OwnRole->LoadEnterState(record);
  } catch (const EReadError&) {
  } catch (const ERangeError&) {
  }
  if (SceneCtrl) SceneCtrl->LoadScene(wb_Mans->MyRole->NowMap);
  if (MenuHandler) MenuHandler->FHovered = nullptr;
}

void Twb_StageCtrl::OnOwnMapChange(const std::string& Body) {
  const uint16_t map = BodyWord(Body, 0);
  const uint16_t x = BodyWord(Body, 2), y = BodyWord(Body, 4);
  const uint8_t direction = BodyByte(Body, 6);
  Twb_Man* own = OwnMan();
  const uint16_t oldMap = SceneCtrl ? SceneCtrl->FMapNo : (own ? own->NowMap : 0);
  if (HighLevelSkill && HighLevelSkill->FWorkTimer) HighLevelSkill->StopWorkTimer();
  // The horse taken onto or off map 8119 is kept by the character manager
  // and given back when the own man enters the new map.
  if ((oldMap == 8119 || map == 8119) && own && own->FHorse && wb_Mans) wb_Mans->SaveOwnHorse();
  // Map 2496's arrival starts the control panel's timer (its guard shows
  // after a while); the war maps and 17347 let the character back in.
  if (ControlForm) ControlForm->FNpc60457Time = map == 2496 ? TickClock : 0;
  if (OwnRole && (map == 17347 || IsWarMap(map))) OwnRole->FWarOut = 0;
  if (IsWarMap(map))
    ShowWarFrame(map);
  else
    LeaveWarFrame();
  const TStageEvent<int32_t, int32_t>& mapChange = WorldStageHooks().Events.MapChange;
  mapChange.Run(MapChangeMark::WarFrameSet, MapChangeMark::SceneLoaded, oldMap, map);
  if (SceneCtrl) SceneCtrl->LeaveBattleMode();
  FRegroup = 1;
  const bool hadOwnMan = own != nullptr;
  ResetOldMap();
  own = nullptr;
  if (hadOwnMan) {
    wb_Mans->EnterMap(x, y);
    own = OwnMan();
  }
  if (own) {
    own->PlaceAt(x, y, direction);
    own->NowMap = map;
  }
  CancelPendingMove();
  if (own && OwnRole && OwnRole->FPregnantSince != 0 && wb_Mans) wb_Mans->MarkMan(own->FId);
  if (SceneCtrl) SceneCtrl->LoadScene(map);
  ResetHover();
  mapChange.Run(MapChangeMark::SceneLoaded, MapChangeMark::Done, oldMap, map);
  // The other children stay behind; the own child comes along at the
  // player's side and pace.
  if (ChildManager) {
    ChildManager->ClearOthers();
    if (own) ChildManager->PlaceOwnChildAt(x, y, map, own->FSpeed);
  }
  if (KidManager) KidManager->PlaceWalkersOnMap();
  if (map == 3345 && own) {
    own->FSpecialPic = 1;
    own->FSpecialPicId = 10102;
  }
  if (map == 66) {
    if (OwnRole) OwnRole->FStall = 0;
    if (GoldStoveForm) {
      GoldStoveForm->CloseForm();
      if (MouseCursor) {
        MouseCursor->SetShape(0);
        MouseCursor->SetLocked(false);
      }
    }
    if (MsgSender) MsgSender->SendStallCommand(25, std::string());
  }
  mapChange.Run(MapChangeMark::Done, MapChangeMark::End, oldMap, map);
}

void Twb_StageCtrl::OnManTeleport(const std::string& Body) {
  const int32_t id = BodyInt32(Body, 0);
  const uint16_t map = BodyWord(Body, 4);
  const uint16_t x = BodyWord(Body, 6), y = BodyWord(Body, 8);
  const uint8_t direction = BodyByte(Body, 10);
  if (SceneCtrl && SceneCtrl->FSceneMode == TSceneMode::Battle && id == FOwnId) SceneCtrl->LeaveBattleMode();
  Twb_Man* man = wb_Mans ? wb_Mans->FindMan(id) : nullptr;
  if (!man) return;
  man->PlaceAt(x, y, direction);
  man->NowMap = map;
  if (man != OwnMan()) return;
  CancelPendingMove();
  if (SceneCtrl) {
    SceneCtrl->ClearPendingActions();
    SceneCtrl->LoadScene(map);
  }
  ResetHover();
}

void Twb_StageCtrl::Sd_ChangeScene(int32_t Map, int32_t X, int32_t Y, uint8_t Direction) {
  if (MsgSender) MsgSender->SendSceneChange(Map, X, Y, Direction);
}

void Twb_StageCtrl::OnTeamFollow(const std::string& Body) {
  int32_t x = BodyWord(Body, 0);
  const int32_t y = BodyWord(Body, 2);
  if ((x + y) % 2 != 0) ++x;
  Twb_Man* own = OwnMan();
  if (!own || !SceneCtrl || !wb_Mans) return;
  // Only a member of a team follows its leader.
  if (!own->FGroup || own->FIsGroupLeader) return;
  switch (SceneCtrl->FSceneMode) {
    case TSceneMode::OpenMap: wb_Mans->FollowWalkGround(x, y); break;
    case TSceneMode::Town: wb_Mans->FollowWalkScene(x, y); break;
    case TSceneMode::HqMap:
    case TSceneMode::HomeGrounds: wb_Mans->PlanWalkBuilding(x, y); break;
    default: break;
  }
}

void Twb_StageCtrl::OnMapArrival(const std::string&) {
  if (Commute && Commute->FUseMatchSocket) {
    Commute->FMatchEntered = true;
    FMatchWait = 0;
  }
  if (!SceneCtrl || !SceneCtrl->FAwaitArrival) return;
  SceneCtrl->FAwaitArrival = 0;
  if (MouseCursor && MouseCursor->FShape == 11) MouseCursor->SetShape(0);
  if (MsgSender) MsgSender->SendAvailability(1);
  if (FRegroup) {
    if (GroupManager) GroupManager->RebuildGroups();
    FRegroup = 0;
  }
  if (OwnRole) {
    if (OwnRole->FAccumCapMode == 0 && OwnRole->FAccumValue > 750) OwnRole->FAccumValue = 750;
    if (OwnRole->FAccumCapMode == 1) OwnRole->FAccumValue = 0;
    OwnRole->UpdateManStateFlags();
    OwnRole->CheckMapArrival();
  }
  if (MsgSender) {
    MsgSender->ResetLastPosition();
    MsgSender->SendMapArrived();
    Twb_Man* own = OwnMan();
    if (own && own->FGroup && !own->FIsGroupLeader) {
      MsgSender->SendRelocate();
      MsgSender->SendPosition(own->GetX(), own->GetY(), own->FDirection);
    }
  }
  ResumeActivity();
}

void Twb_StageCtrl::ResumeActivity() {
  TResumeActivity& a = FResume;
  if (a.Kind == 0) return;
  bool bookCode = false;
  switch (a.Kind) {
    case 2:
    case 3:
    case 4:
    case 5: {
      // Fishing the player ended stays ended.
      if (a.Kind == 4 && a.Stopped) break;
      const char* file = "cursor\\cur12_02.ani";
      if (a.Kind == 2) file = "cursor\\cur08_03.ani";
      if (a.Kind == 3) file = "cursor\\cur01_03.ani";
      if (a.Kind == 4)
        file = a.Tool == 45002 || a.Tool == 45405 || a.Tool == 45425 ? "cursor\\cur14_02.ani"
                                                                     : "cursor\\cur43_01.ani";
      // The work cursor shows the tool again and the work goes on at the
      // remembered spot.
      if (a.Kind == 5 && HighLevelSkill) HighLevelSkill->FWorkMode = 1;
      InstallScreenCursor(22, file, false);
      if (MirtWork) MirtWork->FWorking = 1;
      if (OwnRole) OwnRole->ResumeAutoWork(a);
      break;
    }
    case 6:
    case 8: {
      if (MirtWork) MirtWork->FWorking = 1;
      if (HighLevelSkill) {
        HighLevelSkill->FPracticeTime = a.StartTime;
        HighLevelSkill->FPracticeItem = uint16_t(a.Item);
        HighLevelSkill->FTimerState = a.StateByte;
      }
      if (a.Kind == 8) {
        bookCode = a.PracticeValue >= 256;
        InstallScreenCursor(88, "cursor\\Cur29_02.ani", true);
        if (MsgSender) {
          if (bookCode)
            MsgSender->SendStartBookPractice(Twb_MsgSender::WordToLEBytes2(a.PracticeValue));
          else
            MsgSender->SendStartSkillPractice(
                std::string{char(a.PracticeValue), char(a.PracticeLevel)});
        }
      }
      // The book boy is hired again for the flags 2, 4 and 16.
      if (a.Flags & (2 | 4 | 16)) {
        if (OwnRole && OwnRole->FMoney >= 1000) {
          if (MsgSender) MsgSender->SendHireBookBoy(1);
        } else if (NoteForm) {
          NoteForm->AddNotice(GB("金钱不足 无法雇用书僮"), 0);
        }
      }
      break;
    }
    case 7: {
      if ((a.Flags & 4) && MsgSender) MsgSender->SendOwlQuery();
      // The chain the scene change interrupted goes on, without the load test.
      Tpelk_GoldStoveForm& stove = OpenGoldStove();
      stove.FProduct = a.StoveItem;
      if (HighLevelSkill) {
        HighLevelSkill->FStoveRemaining = a.StoveRuns;
        HighLevelSkill->FStoveProduct = a.StoveItem;
      }
      if (MsgSender) MsgSender->SendGoldStoveStart(EnsureComPos().IndexOf(a.StoveItem));
      InstallScreenCursor(89, "cursor\\Cur64_02.ani", true);
      break;
    }
    default: break;
  }
  if (a.Kind == 8 && bookCode) return;
  if ((a.Flags & 3) && HighLevelSkill) {
    HighLevelSkill->FMode = (a.Flags & 1) ? 1 : 2;
  }
  const uint8_t owl = HighLevelSkill ? HighLevelSkill->OwlOrder : 0;
  if ((a.Flags & 8) && owl != 0 && owl != 4) {
    if (MsgSender) MsgSender->SendOwlCommand(1);
    Notice(GB("枭出去罗"), 0);
  }
}
