// Battle start and duel messages: message 209 stops what the own character
// does, closes what must not stay open and lets the scene build the battle;
// message 50 carries duel challenges and battle-side values.
#include <cstring>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "battle/battle_modes.h"
#include "chat/gift_windows.h"
#include "chat/notice.h"
#include "frame/wb_commandform.h"
#include "frame/wb_controlform.h"
#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "platform/app.h"
#include "platform/clock.h"
#include "platform/date_time.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "role/face_off.h"
#include "role/pill_timers.h"
#include "role/wb_role.h"
#include "scene/B_Weather.h"
#include "scene/MovingPic.h"
#include "scene/wb_scene.h"
#include "shell/message_body.h"
#include "platform/tick_clock.h"
#include "shell/wb_game.h"
#include "shell/wb_stage.h"
#include "skills/advanced/HighLevelSkill.h"
#include "skills/created/BuildLight.h"
#include "skills/created/MainWugon.h"
#include "skills/rules/battle_skill_rules.h"
#include "skills/windows/DrillWugon.h"
#include "social/org/holy_beast.h"
#include "social/services/mercenary_form.h"
#include "social/services/jail_list.h"
#include "social/service_windows.h"
#include "ui/dorv_textinput.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_party.h"

namespace {
// Hides a window that must not stay open in a battle; the window manager
// also lets go of its focus and of a modal wait it holds.
void HideAtBattleStart(Twb_GrBasic* Window) {
  if (!Window) return;
  if (MenuHandler && MenuHandler->IsRegistered(Window))
    MenuHandler->SetFormVisible(Window, false);
  else
    Window->SetVisible(false);
}
}  // namespace

void Twb_StageCtrl::OnBattleStart(const std::string& Body) {
  // 1-3: the own activities stop; the own man stops walking unless a team
  // member follows its leader.
  if (HighLevelSkill && HighLevelSkill->FWorkTimer &&
      (HighLevelSkill->FTimerState == 0 || HighLevelSkill->FTimerState == 2))
    HighLevelSkill->StopWorkTimer();
  if (OwnRole && OwnRole->FBookBoyHired && MsgSender) MsgSender->SendHireBookBoy(2);
  App::Guarded([] {
    if (NewHoly) NewHoly->Close();
  });
  BattleModes().RunStart(TBattleStartPoint::AfterHolyBeast);
  if (OwnRole) {
    std::memset(OwnRole->FContestGrid, 0, sizeof OwnRole->FContestGrid);
    // The book being read on the practice cursor counts as in use, so the
    // server's count of it takes that piece first.
    if (MouseCursor && MouseCursor->FShape == 47 && CommandForm)
      OwnRole->HoldItem(uint16_t(CommandForm->FUseItemCode), uint16_t(CommandForm->FUseItemDurability),
                        CommandForm->FUseItemCharges, 17);
  }
  Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr;
  const Twb_Group* team = own && GroupManager ? GroupManager->FOwnGroup : nullptr;
  const uint16_t sceneMap = SceneCtrl ? SceneCtrl->FMapNo : 0;
  if (own && (!team || team->FLeaderId == own->FId) && sceneMap != 64 && sceneMap != 1744 &&
      sceneMap != 1755)
    own->StopMove();

  // 4: the fields.
  const uint16_t ground = BodyWord(Body, 0);
  const int32_t battleId = BodyInt32(Body, 2);
  const uint8_t flag = BodyByte(Body, 6) != 0;
  const uint8_t g = BodyByte(Body, 7), h = BodyByte(Body, 8), kind = BodyByte(Body, 9);
  const uint8_t m = BodyByte(Body, 10), o = BodyByte(Body, 11);
  const int32_t v = BodyInt32(Body, 12), w = BodyInt32(Body, 16);
  const uint16_t x = BodyWord(Body, 20), y = BodyWord(Body, 22);
  // The group-battle flag holds for this battle only, unless a kind-10
  // battle fixed it.
  if (OwnRole && !OwnRole->FBattleKindFixed)
    OwnRole->FBattleKind =
        (kind == 3 && v >= 5609 && v <= 5708) || kind == 5 || kind == 15 || kind == 19 ? 1 : 0;
  if (DZ) {
    DZ->FBattleId = ground;
    DZ->FBattleKind = kind;
    DZ->FBattleNumber = v;
  }
  // 5-8: the battle kinds' own preparations; the event battle of 211200
  // counts its kills afresh.
  if (kind == 14 && v == 211200 && ControlForm) ControlForm->ClearEventBattleScores();
  BattleModes().For(kind).OnMessageStart();
  if (const int32_t weather = GetBattleStartWeather(); weather != 0 && SceneCtrl) {
    SceneCtrl->FWeatherRestore = SceneCtrl->FWeatherSeason ? 1 : 2;  // given back at the battle's end
    if (!WeatherManager) WeatherManager = std::make_unique<TB_WeatherManager>();
    WeatherManager->SetWeather(1, uint8_t(weather));  // snow of that density
  }
  if (kind == 8 && MouseCursor) MouseCursor->SetShape(11);
  // 9: the windows that must not stay open, each on its own: one that
  // fails keeps neither the others open nor the battle from starting.
  for (Twb_GrBasic* window :
       {static_cast<Twb_GrBasic*>(GiveFlowerForm.get()), static_cast<Twb_GrBasic*>(PureListForm.get()),
        static_cast<Twb_GrBasic*>(FaceOffForm.get()), static_cast<Twb_GrBasic*>(MercenaryForm.get()),
        static_cast<Twb_GrBasic*>(AirLightForm.get())})
    App::Guarded([window] { HideAtBattleStart(window); });
  App::Guarded([] {
    if (Dorv_NpcTalk && Dorv_NpcTalk->FVisible) HideAtBattleStart(Dorv_NpcTalk.get());
  });
  App::Guarded([] { ClosePracticeWindow(); });
  BattleModes().RunStart(TBattleStartPoint::AfterPractice);
  // The name input with suggestions is answered Cancel, so a request it
  // would send cannot go out mid-battle.
  App::Guarded([] {
    if (Dorv_TextInputForm) Dorv_TextInputForm->Cancel();
  });
  BattleModes().RunStart(TBattleStartPoint::AfterTextInput);
  // 10-13.
  if (CommandForm && CommandForm->FPickingTarget) CommandForm->CancelCursorCommand();
  if (kind == 8 && MsgSender) MsgSender->SendShipCommand(40, std::string(1, '\x02'));
  // 12: the own art creation stops for any battle but kind 9; the light
  // builder gives the scene back before the battle takes it.
  if (kind != 9 && MainWugon) App::Guarded([] { MainWugon->Close(); });
  if (SceneCtrl && SceneCtrl->FSceneMode == TSceneMode::LightBuilder)
    App::Guarded([] { CloseLightBuilder(); });
  if (DZ) DZ->StartBattle();
  // 14-16: the scene starts the battle.
  if (SceneCtrl) {
    if (x == 0)
      SceneCtrl->SetupBattleState(battleId, flag, g, h, kind, m, o, v, w, y);
    else
      SceneCtrl->SetupEventBattle(battleId, x, w, g, BodyByte(Body, 6), v, kind, m, o, h);
    SceneCtrl->FSceneMode = TSceneMode::Battle;
  }
  if (DZ) {
    DZ->FStartReceived = 1;
    DZ->FFogOn = 0;
    // The one battle fought in drifting fog; its banks last until the
    // battle ends.
    if (kind == 14 && v == 645600) {
      if (!MovingPic) MovingPic = std::make_unique<Tpelk_MovingPic>();
      DZ->FFogOn = 1;
    }
  }
}

void Twb_StageCtrl::OnDuelMessage(const std::string& Body) {
  const uint8_t sub = BodyByte(Body, 0);
  const int32_t challenger = Body.size() < 3 ? 0 : BodyInt32(Body, 1);
  if (sub == 1) return;
  Twb_Man* man = wb_Mans ? wb_Mans->FindMan(challenger) : nullptr;
  Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr;
  if (!man || !own || !own->CanStartFight() || !OKCancelForm) return;
  OKCancelForm->ShowConfirm(challenger, man->GetName() + GB("想向你挑战，接战否？"),
                            [](bool OK, int32_t Tag) {
                              if (CommandForm) CommandForm->ChallengeAnswered(OK, Tag);
                            });
}

void Twb_StageCtrl::OnBattleSideValues(const std::string& Body) {
  const uint8_t sub = BodyByte(Body, 0);
  if (sub < 10 && !DZ_Fight) return;
  switch (sub) {
    case 3: DZ_Fight->FSideByte = BodyByte(Body, 1); break;
    case 4: {
      const int32_t id = BodyInt32(Body, 1);
      const uint8_t value = BodyByte(Body, 6);
      const int32_t index = DZ_Fight->FindCamp1Fighter(id);
      if (index >= 0) {
        // The fighter's sect-skill charge runs for Value seconds from now;
        // the drawing shows it and the own fighter reports its end.
        KTime*& timer = DZ_Fight->FFighters1[index].FChargeTimer;
        if (!timer) timer = new KTime;
        timer->FStamp = EncodeDateTime(CurrentClock().Now());
        timer->FSeconds = value;
        timer->FPeriodOn = 1;
      }
      break;
    }
    case 5: {
      const int32_t index = DZ_Fight->FindCamp1Fighter(BodyInt32(Body, 1));
      if (index >= 0) {
        Human& fighter = DZ_Fight->FFighters1[index];
        if (fighter.FChargeTimer) fighter.FChargeTimer->FPeriodOn = 0;
        Notice(fighter.FName.Str() + GB("门派技能结束"), 2);
      }
      break;
    }
    case 6:
      Notice(GB("门技自动集气(停止)"), 2);
      DZ_Fight->FAutoCharge = 0;
      break;
    case 7:
      if (!OwnRole) break;
      if (OwnRole->FTimer4) StartStopwatch(*OwnRole->FTimer4, 300);
      OwnRole->FChargeFlag = 1;
      OwnRole->FSavedMultiplier = DZ_Fight->FMultiplier;
      OwnRole->FSavedFactor1 = DZ_Fight->FFactor1;
      OwnRole->FSavedFactor2 = DZ_Fight->FFactor2;
      DZ_Fight->FMultiplier = 1;
      DZ_Fight->FFactor1 = DZ_Fight->FMultiplier + static_cast<long double>(Random(1000)) / 10000;
      break;
    case 8:
      if (!OwnRole) break;
      OwnRole->FChargeFlag = 0;
      DZ_Fight->FMultiplier = OwnRole->FSavedMultiplier;
      DZ_Fight->FFactor1 = OwnRole->FSavedFactor1;
      DZ_Fight->FFactor2 = OwnRole->FSavedFactor2;
      if (OwnRole->FTimer4) {
        OwnRole->FTimer4->FPeriodOn = 0;
        OwnRole->FTimer4->FStamp = 0;
        OwnRole->FTimer4->FSeconds = 0;
      }
      OwnRole->FSavedMultiplier = 1;
      break;
    case 10:
      if (OwnRole) OwnRole->FBattleKind = OwnRole->FBattleKindFixed = 1;
      break;
    case 11:
      if (Form1) Form1->FServerKind1 = 1;  // the server variant A
      break;
    default: break;
  }
}
