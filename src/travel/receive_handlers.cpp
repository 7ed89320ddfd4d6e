// Receive handlers of travel by cart, ferry and ship.
#include <string>

#include "engine/SarnSound.h"
#include "frame/wb_commandform.h"
#include "frame/wb_controlform.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/record_bytes.h"
#include "role/role_helpers.h"
#include "role/wb_role.h"
#include "scene/Mirt_Draw.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "shell/message_body.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"
#include "social/family/children.h"
#include "travel/carts.h"
#include "travel/seazone.h"
#include "travel/ship_windows.h"
#include "travel/ships.h"
#include "travel/shipyard.h"
#include "travel/vehicle_answers.h"
#include "ui/server_lists.h"
#include "ui/toolkit_game.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "world/man_helpers.h"
#include "world/wb_man.h"
#include "world/wb_man_type.h"
#include "world/wb_player.h"

namespace {

// The shipyard's answers: the ship lists, the supply windows, the market
// and the results that set the money.
void RegisterShipyardMessages(SubcodeTable& Ships) {
  const auto list = [](uint8_t Mode) {
    return [Mode](Twb_StageCtrl&, uint8_t, const std::string& Body) { OpenShipList(Mode, Body.substr(1)); };
  };
  Ships.Register(14, 14, "OpenShipList", list(1));
  Ships.Register(15, 15, "OpenShipList", list(2));
  Ships.Register(44, 44, "OpenShipList", list(3));
  // Mode 4, or 7 while the consign choice waits for it.
  Ships.Register(47, 47, "OpenShipList", list(4));
  Ships.Register(49, 49, "OpenShipList", list(5));
  Ships.Register(83, 83, "OpenShipList", list(6));
  Ships.Register(45, 45, "OpenSeaSupply", [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
    OpenSeaSupply(2, Body.substr(1));
  });
  Ships.Register(42, 42, "ShipRepaired", [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
    const int64_t money = RecordReader(Body, 1).I32();
    const int64_t old = OwnMoney();
    ShipyardNotice(GB("整艘船已修复好") + std::to_string(old - money));
    if (OwnRole) OwnRole->UpdateAttribute(60, money);
  });
  Ships.Register(46, 46, "ShipSupplied", [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
    RecordReader r(Body, 1);
    const int32_t money = r.I32();
    const uint8_t result = r.U8();
    if (OwnRole) OwnRole->UpdateAttribute(60, money);
    ShipyardNotice(GB(result == 1 ? "补给成功" : "补给失败"));
  });
  Ships.Register(48, 48, "ShipSold", [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
    const int32_t money = RecordReader(Body, 1).I32();
    if (OwnRole) OwnRole->UpdateAttribute(60, money);
    ShipyardNotice(GB("卖船成功"));
  });
  Ships.Register(103, 103, "ShipConsigned", [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
    ShipyardNotice(GB(RecordReader(Body, 1).U8() == 1 ? "寄卖成功" : "寄卖失败"));
  });
  // The market replaces a menu that is still open (none is in the flows
  // that lead to it), which goes without a request.
  Ships.Register(104, 104, "OpenShipMarket", [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
    if (Dorv_MainSelForm && MenuHandler) {
      MenuHandler->SetModal(false, Dorv_MainSelForm.get());
      MenuHandler->DisposeForm(Dorv_MainSelForm.release());
    }
    Dorv_MainSelForm = std::make_unique<TDorv_MainSelForm>(3, 1);
    if (MenuHandler) MenuHandler->AddForm(Dorv_MainSelForm.get());
    Dorv_MainSelForm->Open(Body.substr(1));
  });
  Ships.Register(105, 106, "ChangeShipMarket", [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
    if (!Dorv_MainSelForm || Dorv_MainSelForm->FKind != 3) return;
    if (Body[0] == 105)
      Dorv_MainSelForm->AddShipRow(Body.substr(1));
    else
      Dorv_MainSelForm->RemoveShipRow(Body.substr(1));
  });
  Ships.Register(107, 107, "OpenServerListPopup", [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
    OpenServerListPopup(181, 107, Body.substr(1));
  });
}

// Fixed berths of the harbour maps whose ships the sea map does not show.
bool AtFixedBerth(uint16_t Map, int32_t X, int32_t Y) {
  if ((Map == 9853 || Map == 9854) && X == 980 && Y == 1127) return true;
  return (Map == 9855 || Map == 9856) && X == 1056 && Y == 1104;
}

std::string PlayerNameOf(int32_t Id) {
  const Twb_Player* p = PlayerManager ? PlayerManager->GetPlayer(PlayerManager->IndexOf(Id)) : nullptr;
  return p ? p->GetName() : std::string();
}

// Makes, registers and shows the ship panel when there is none.
TDorv_CtrlBoat& MakeShipPanel() {
  if (!CtrlBoat) {
    CtrlBoat = std::make_unique<TDorv_CtrlBoat>();
    if (MenuHandler) MenuHandler->AddForm(CtrlBoat.get());
    CtrlBoat->SetVisible(true);
    if (MenuHandler) MenuHandler->FocusControl(CtrlBoat.get());
  }
  return *CtrlBoat;
}

// Going aboard ship S (sub-code 30): where it lies, the sea it enters, the
// boat manager's record and the panel with the ship's parts.
void GoAboard(const std::string& Body) {
  RecordReader r(Body, 1);
  const int32_t ship = r.I32();
  const uint8_t kind = r.U8();
  const std::string name = r.Text(r.U8());
  const std::string parts = Body.substr(Body.size() - r.Remaining());
  const uint16_t map = SceneCtrl ? SceneCtrl->FMapNo : 0;
  const bool harbour = map >= 9853 && map <= 9856;
  const int32_t own = OwnPlayerId();
  int32_t x = 0, y = 0;
  uint32_t sea = 0;
  GetSeaEntryPoint(map, x, y, sea);
  if (!harbour && ship == own && SceneCtrl && SceneCtrl->FSceneMode == TSceneMode::OpenMap && MouseCursor) {
    x = uint16_t(MouseCursor->FAreaX);
    y = uint16_t(MouseCursor->FAreaY);
  }
  if (ship != own && SceneCtrl) {
    SceneCtrl->FSavedMode = SceneCtrl->FSceneMode;
    if (SceneCtrl->FSceneMode == TSceneMode::Town || harbour) {
      SceneCtrl->ClearPendingActions();
      // A map outside the harbour table has no sea to load.
      if (sea != 0) SceneCtrl->LoadScene(uint16_t(sea));
      if (MenuHandler) MenuHandler->FHovered = nullptr;
      if (MapCtrl) {
        MapCtrl->FViewLeft = x - 403;
        MapCtrl->FViewTop = y - 246;
      }
      if (Twb_Man* m = OwnMan()) m->FBoatId = ship;
      SceneCtrl->FSceneMode = TSceneMode::OpenMap;
      SceneCtrl->FEffectBusy = 0;
    }
  }
  if (!BoatManager) BoatManager = std::make_unique<TDorv_BoatManager>();
  BoatManager->OwnShipId = ship;
  if (x == 0 && y == 0)
    if (const Twb_Man* m = OwnMan()) {
      x = m->GetX();
      y = m->GetY();
    }
  BoatManager->AddBoat(ship, kind, name, x, y, 0, 0);
  if (OwnRole) OwnRole->FBoatId = ship;
  TDorv_CtrlBoat& panel = MakeShipPanel();
  panel.FShipKind = kind;
  panel.SetShipParts(parts);
  if (ship == own) {
    panel.SetVisible(false);
  } else {
    if (ControlForm) ControlForm->SetVisible(false);
    BoatManager->FOwnShip = 1;
    panel.SetVisible(true);
  }
  const std::string captain = PlayerNameOf(BoatManager->OwnShipId);
  if (!captain.empty()) BoatManager->CaptainName = captain;
}

// The ships of the sea map (sub-code 60): records of 14 bytes and a name.
void ShipsOnMap(const std::string& Body) {
  if (!BoatManager) BoatManager = std::make_unique<TDorv_BoatManager>();
  TDorv_BoatManager& m = *BoatManager;
  const uint16_t map = SceneCtrl ? SceneCtrl->FMapNo : 0;
  RecordReader r(Body, 1);
  int32_t last = 0;
  while (r.Remaining() > 0) {
    const int32_t id = r.I32();
    const uint8_t kind = r.U8();
    const std::string name = r.Text(r.U8());
    const uint16_t maxHull = r.U16(), hull = r.U16(), x = r.U16(), y = r.U16();
    last = id;
    if (AtFixedBerth(map, x, y)) continue;
    TDorv_Boat* known = m.GetBoat(m.IndexOfBoat(id));
    if (known) m.UpdateBoatPicture(*known, hull, maxHull);
    if (id == m.OwnShipId && known) {
      known->Hull = hull;
      known->MaxHull = maxHull;
    } else if (id != m.OwnShipId) {
      m.AddBoat(id, kind, name, x, y, hull, maxHull);
    }
  }
  if (!CtrlBoat) {
    m.AtSea = 0;
    TDorv_CtrlBoat& panel = MakeShipPanel();
    if (last == OwnPlayerId() || (SceneCtrl && SceneCtrl->FSceneMode == TSceneMode::OpenMap)) panel.SetVisible(false);
  }
  // On the sea headquarters' map the own ship's arrival shows the kept
  // facilities.
  if (map == 9857 && last == OwnPlayerId() && CommandForm && !CommandForm->FSeaZoneList.empty())
    LoadSeaZoneFacilities(CommandForm->FSeaZoneList);
}

// An invitation aboard: asked, or refused at once during a battle.
void InvitedAboard(Twb_StageCtrl& Stage, const std::string& Body) {
  RecordReader r(Body, 1);
  const int32_t inviter = r.I32();
  const std::string ship = Body.substr(5);
  if (InBattle()) {
    if (MsgSender) MsgSender->SendShipCommand(14, Twb_MsgSender::IntToLEBytes4(inviter) + char(2));
    return;
  }
  if (!OKCancelForm) return;
  Twb_StageCtrl* stage = &Stage;
  OKCancelForm->ShowConfirm(inviter,
                            PlayerNameOf(inviter) + GB("邀请你上「") + ship + GB("」号，你是否愿意跟他(她)一起冒险？"),
                            [stage](bool OK, int32_t Tag) {
                              if (StageCtrl.get() == stage) stage->AnswerShipQuestion(OK, Tag);
                            });
}

// The messages of the people aboard: the panel's share, the invitation,
// going aboard, the ships of the sea map, boarding fights and the marks of
// who is on a ship.
void RegisterAboardMessages(SubcodeTable& Ships) {
  const auto panel = [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
    if (CtrlBoat) CtrlBoat->ShipMessage(Body);
  };
  for (const auto& [first, last] : {std::pair{16, 16}, {18, 26}, {31, 33}, {41, 41}, {43, 43}, {50, 50},
                                    {54, 54}, {61, 61}, {70, 74}, {76, 76}, {81, 81}})
    Ships.Register(uint8_t(first), uint8_t(last), "ShipMessage", panel);
  Ships.Register(17, 17, "InvitedAboard",
                 [](Twb_StageCtrl& Stage, uint8_t, const std::string& Body) { InvitedAboard(Stage, Body); });
  Ships.Register(30, 30, "GoAboard", [](Twb_StageCtrl&, uint8_t, const std::string& Body) { GoAboard(Body); });
  Ships.Register(60, 60, "ShipsOnMap", [](Twb_StageCtrl&, uint8_t, const std::string& Body) { ShipsOnMap(Body); });
  Ships.Register(80, 80, "StartBoardingFight", [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
    RecordReader r(Body, 1);
    const int32_t a = r.I32(), b = r.I32();
    if (CtrlBoat && a == OwnPlayerId()) CtrlBoat->StartBoardingFight(a, b);
  });
  Ships.Register(82, 82, "MarkOnShip", [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
    RecordReader r(Body, 1);
    while (r.Remaining() >= 5) {
      const int32_t id = r.I32();
      const uint8_t value = r.U8() == 1 ? 1 : 0;
      Twb_Man* man = wb_Mans ? wb_Mans->GetMan(wb_Mans->IndexOf(id)) : nullptr;
      if (!man) continue;
      man->FShipId = int32_t((uint32_t(man->FShipId) & ~0xFFu) | value);
      if (man->FHasChild && ChildManager) ChildManager->SetOnBoat(id, value);
    }
  });
}

// The ship messages' sub-codes that feed the ship manager; the body keeps
// its sub-code byte. A record cut short ends the list (the reader raises).
void RegisterShipMessages(SubcodeTable& Ships) {
  Ships.Register(27, 27, "ApplyShipMove", [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
    if (BoatManager) BoatManager->ApplyShipMove(Body.substr(1));
  });
  // A ship fires: ship id, gun, shell tag, target, angle, shell kind, gun
  // class. Only the gunner's client reports where the shell lands, so the
  // server hears of each hit once however many are aboard.
  Ships.Register(51, 51, "FireFromShip", [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
    if (!BoatManager) return;
    RecordReader r(Body, 1);
    const int32_t ship = r.I32();
    const uint8_t gun = r.U8();
    const uint16_t tag = r.U16();
    const int32_t x = r.U16(), y = r.U16();
    const uint8_t angle = r.U8(), kind = r.U8(), shooterClass = r.U8();
    // The own ship's shot takes its shell; the own gun deck's shot flashes.
    uint8_t flashed = 0;
    if (ship == BoatManager->OwnShipId && CtrlBoat) {
      CtrlBoat->UseAmmunition(kind);
      if (CtrlBoat->FOwnGunDeckJob != 0 && CtrlBoat->FOwnGunDeckJob == gun + 9) {
        CtrlBoat->StartShotFlash();
        flashed = 1;
      }
    }
    BoatManager->FireFromShip(ship, x, y, tag, kind, angle, flashed, shooterClass);
    if (BoatManager->IsNearView(x, y)) PlaySoundEffect("Ammu09", true);
  });
  // A shell lands: on a ship its hit, else a splash or a blast on land.
  Ships.Register(52, 52, "ShowHitEffects", [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
    if (!BoatManager) return;
    RecordReader r(Body, 1);
    const uint16_t tag = r.U16();
    const int32_t x = int32_t(r.U16()) - 30000, y = int32_t(r.U16()) - 30000;
    const int32_t hit = r.I32();
    // The server names the hit ship's kind, which the blast is drawn by: the
    // ship need not be on this client's lists.
    const uint8_t shipKind = r.U8(), hitKind = r.U8();
    TDorv_BoatManager& m = *BoatManager;
    if (m.IsNearView(x, y)) {
      if (hit != 0) {
        m.ShowHitEffects(tag, shipKind, x, y, hit, hitKind);
      } else if (MirtDraw && MirtDraw->IsLandTile(x, y)) {
        m.AddFire(tag, 2, x - 105, y - 185, 0);
        PlaySoundEffect("Ammu01", true);
      } else {
        m.AddFire(tag, 4, x - 25, y - 80, 0);
        PlaySoundEffect("Ammu02", true);
      }
    }
    // The own ship hit while the crew is on deck shakes the view.
    if (hit != 0 && hit == m.OwnShipId && m.OnDeck) {
      m.Shaking = 1;
      PlaySoundEffect("Ammu01", true);
    }
  });
  Ships.Register(53, 53, "SetHull", [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
    if (!BoatManager) return;
    RecordReader r(Body, 1);
    const int32_t ship = r.I32();
    BoatManager->SetHull(ship, r.U16());
  });
  // Another's ship leaves the map; the own ship leaves only by the panel.
  Ships.Register(62, 62, "RemoveShip", [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
    if (!BoatManager) return;
    RecordReader r(Body, 1);
    const int32_t ship = r.I32();
    if (ship != BoatManager->OwnShipId) BoatManager->RemoveShip(ship);
  });
  Ships.Register(75, 75, "SetShipMoving", [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
    if (!BoatManager) return;
    RecordReader r(Body, 1);
    const int32_t ship = r.I32();
    const uint8_t moving = r.U8();
    if (ship != BoatManager->OwnShipId) BoatManager->SetShipMoving(ship, moving);
  });
  // Sinkings: id, a byte, the name, the point, a byte each.
  Ships.Register(77, 77, "SinkShip", [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
    if (!BoatManager) return;
    RecordReader r(Body, 1);
    while (r.Remaining() > 0) {
      const int32_t ship = r.I32();
      r.Skip(1);
      r.Skip(r.U8());
      const int32_t x = r.U16(), y = r.U16();
      r.Skip(1);
      // The own ship's view ends before it sinks.
      if (ship == BoatManager->OwnShipId && BoatManager->OnDeck && StageCtrl) StageCtrl->ToggleInsideView();
      BoatManager->SinkShip(ship, x, y);
      if (OwnRole && ship == BoatManager->OwnShipId) OwnRole->FBoatId = 0;
    }
  });
  // The ship construction: an accepted new ship (1 with result 1) and a
  // hire invitation (2) make the builder; 3-13 and 40 reach the one there
  // is. Its end (12 for the crew, 13) frees it.
  Ships.Register(1, 1, "HandleMessage", [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
    const uint8_t result = RecordReader(Body, 1).U8();
    if (result == 1) {
      if (!BuildShip) BuildShip = std::make_unique<TDorv_BuildShip>();
      BuildShip->HandleMessage(Body);
    }
    if (result == 2 && ToolkitGame) ToolkitGame->Notice(GB("造船厂已客满，请稍待！"));
    if (result == 3 && ToolkitGame) ToolkitGame->Notice(GB("每人最多只能拥有三艘船"));
  });
  const auto construction = [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
    if (Body[0] == 2 && !BuildShip) BuildShip = std::make_unique<TDorv_BuildShip>();
    if (BuildShip && BuildShip->HandleMessage(Body)) FreePictures();
  };
  Ships.Register(2, 13, "HandleMessage", construction);
  Ships.Register(40, 40, "HandleMessage", construction);
  RegisterShipyardMessages(Ships);
  RegisterAboardMessages(Ships);
  Ships.Register(100, 100, "AddNpcBoat", [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
    if (!BoatManager) BoatManager = std::make_unique<TDorv_BoatManager>();
    for (size_t at = 1; at + 14 <= Body.size(); at += 14) BoatManager->AddNpcBoat(Body.substr(at, 14));
  });
  Ships.Register(101, 101, "AddNpcBoatAtHome", [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
    if (!BoatManager) return;
    for (size_t at = 1; at + 4 <= Body.size(); at += 4) BoatManager->AddNpcBoatAtHome(Body.substr(at, 4));
  });
  Ships.Register(102, 102, "SetNpcTarget", [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
    if (!BoatManager) return;
    RecordReader r(Body, 1);
    const int32_t npc = r.I32();
    BoatManager->SetNpcTarget(npc, r.I32());
  });
}

}  // namespace

void Travel::RegisterHandlers(ReceiveTable& Table) {
  // The map, the men and the menus ask the boat and cart managers through
  // the vehicle state.
  InstallVehicleState();
  // Message 185 sub-codes 0-11, the carriages' and ferries' messages, with
  // the sub-code byte.
  Table.Subcodes(185).Register(0, 11, "HandleMessage", [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
    if (CartManager) CartManager->HandleMessage(Body);
  });
  RegisterShipMessages(Table.Split(186, "HandleShipMessage"));
  // Message 184 sub-codes 160 and 161: a snowball thrown, and where it
  // burst, for the projectile manager.
  SubcodeTable& message184 = Table.Subcodes(184);
  message184.Register(160, 160, "HandleActivityMessage", [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
    UsedAmmuManager().ThrowMessage(BodyRest(Body, 1));
  });
  message184.Register(161, 161, "HandleActivityMessage", [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
    UsedAmmuManager().BurstMessage(BodyRest(Body, 1));
  });
  Table.Register(194, "HandleSeaZoneMessage",
                 [](Twb_StageCtrl&, uint8_t, const std::string& Body) { HandleSeaZoneMessage(Body); });
  // Message 188 sub-codes 82-90: the battle around the sea headquarters;
  // the handlers take the body after the sub-code.
  static constexpr struct {
    uint8_t SubCode;
    const char* Name;
    void (*Handler)(const std::string&);
  } sea[] = {{82, "SeaBatteriesFire", SeaBatteriesFire},   {83, "SeaShellsLand", SeaShellsLand},
             {84, "SeaFacilityValues", SeaFacilityValues}, {85, "SeaFacilityDestroyed", SeaFacilityDestroyed},
             {86, "SeaShipSides", SeaShipSides},           {87, "SeaFortRefused", SeaFortRefused},
             {88, "SeaShipsInForts", SeaShipsInForts},     {89, "SeaExplosion", SeaExplosion},
             {90, "SeaMarkNumber", SeaMarkNumber}};
  SubcodeTable& message188 = Table.Subcodes(188);
  for (const auto& row : sea)
    message188.Register(row.SubCode, row.SubCode, row.Name,
                        [handler = row.Handler](Twb_StageCtrl&, uint8_t, const std::string& Body) {
                          handler(Body.substr(1));
                        });
}
