// Receive handlers of houses, land and headquarters: the land and house
// transactions and reminders of messages 187 and 188, the plot lists, and
// the 188 sub-codes of the services that share the family: storage and
// delivery, the owl, life-skill training and servants, marks of players and
// characters, sect merging, the wish lanterns, the weather and the timed
// effects.
#include <algorithm>
#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "battle/DZ_Fight_Unit.h"
#include "housing/KDraw.h"
#include "housing/home_furniture.h"
#include "housing/home_work_form.h"
#include "housing/home_handle.h"
#include "housing/home_storage.h"
#include "housing/hq_layout_handlers.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "housing/house_windows.h"
#include "housing/plot_lists.h"
#include "platform/errors.h"
#include "role/wb_role.h"
#include "scene/effect_services.h"
#include "ui/form_slot.h"
#include "ui/wb_dialogs.h"
#include "world/wb_player.h"

#include "chat/notice.h"
#include "chat/wb_noteform.h"
#include "engine/SarnSound.h"
#include "items/command_choices.h"
#include "scene/Mirt_EventClass.h"
#include "scene/Mirt_EventObj.h"
#include "frame/dorv_form.h"
#include "scene/map_shows_api.h"
#include "net/wb_msgsender.h"
#include "platform/clock.h"
#include "platform/date_time.h"
#include "shell/wb_gameset.h"
#include "skills/advanced/GoldStoveForm.h"
#include "skills/advanced/HighLevelSkill.h"
#include "skills/advanced/PracticeSKillForm.h"
#include "skills/advanced/StoneMaker.h"
#include "skills/windows/DrillWugon.h"
#include "social/org/npc_talk.h"
#include "text/ChineseCharactersConvert.h"
#include "ui/dorv_textinput.h"
#include "ui/server_lists.h"
#include "ui/ui_colours.h"
#include "ui/wb_cursor.h"
#include "world/wb_faction.h"
#include "platform/gb_text.h"
#include "platform/record_bytes.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/B_Weather.h"
#include "scene/WishLight.h"
#include "scene/wb_scene.h"
#include "shell/message_body.h"
#include "shell/inn_rest.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "items/trade_state.h"
#include "world/wb_man.h"
#include "world/wb_man_type.h"

namespace {

// Sub-code 64: the server's weather. Its codes 0 to 7 give no weather, the
// server's snow (1; 7 the thickest), rain, blossoms, leaves, maple leaves
// and lightning (6), which flashes over the weather there is.
void OnWeather(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t code = BodyByte(Body, 1);
  const uint8_t strength = BodyByte(Body, 2);
  TAnnouncedWeather& w = AnnouncedWeather;
  if (strength >= 1 && strength <= 3) w.Density = uint8_t(4 - strength);
  static constexpr uint8_t KindOfCode[8] = {0, 2, 3, 5, 4, 6, 0, 2};
  if (code > 7) return;
  if (code == 6) {
    if (!MapAllowsWeatherKind(w.Kind)) return;
    PlaySoundEffect("lighten", true);
    if (SceneCtrl) {
      SceneCtrl->FThunder = 1;
      SceneCtrl->FThunderTime = TickClock;
    }
    return;
  }
  w.Kind = KindOfCode[code];
  if (code == 0) {
    w.Density = 0;
    if (SceneCtrl) {
      SceneCtrl->FThunder = 0;
      SceneCtrl->FThunderTime = 0;
    }
  }
  if (code == 7) w.Density = 3;
  if (!WeatherManager) WeatherManager = std::make_unique<TB_WeatherManager>();
  if (MapAllowsWeatherKind(w.Kind)) WeatherManager->SetWeather(w.Kind, w.Density);
}

// Sub-code 74: one wish, the text the rest of the body; nothing without
// the festival's lanterns.
void OnWish(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t id = BodyInt32(Body, 1);
  const uint8_t lantern = BodyByte(Body, 5);
  if (WishLightHandler) WishLightHandler->ApplyWish(id, lantern, BodyRest(Body, 6));
}

// Sub-code 75: every wish, records to the end of the body. A negative id, a
// lantern outside 1-36 or a text longer than the body ends the list there.
void OnAllWishes(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (!WishLightHandler) return;
  size_t at = 1;
  while (at < Body.size()) {
    const int32_t id = BodyInt32(Body, at);
    const uint8_t lantern = BodyByte(Body, at + 4);
    const uint8_t length = BodyByte(Body, at + 5);
    if (id < 0 || at + 6 + length > Body.size()) return;
    if (!WishLightHandler->ApplyWish(id, lantern, Body.substr(at + 6, length))) return;
    at += 6 + size_t(length);
  }
}

// Sub-code 76: the player may wish on this lantern (1-36); the writing
// window opens even before the festival's lanterns stand.
void OnMayWish(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t lantern = BodyByte(Body, 1);
  if (lantern < 1 || lantern > Tpelk_WhishLightHandler::LanternCount) throw ERangeError("lantern outside 1-36");
  if (WishLightHandler) WishLightHandler->FCurrentLantern = lantern;
  OpenEditWishMsg();
}

// Sub-code 77: the festival's switch: 1 the lanterns, 2 the riddle lanterns
// end, anything else empties the lanterns.
void OnLanternSwitch(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  switch (BodyByte(Body, 1)) {
    case 1:
      break;
    case 2:
      if (MapShows().EndRiddleLanterns) MapShows().EndRiddleLanterns();
      return;
    default:
      // Frees the lanterns with their handler.
      if (WishLightHandler) Tpelk_WhishLightHandler::FreeAll();
      break;
  }
  if (!WishLightHandler) WishLightHandler = std::make_unique<Tpelk_WhishLightHandler>();
}

constexpr size_t FollowerRecord = 8;

bool IsFourthFollowerKind(int32_t Kind) { return Kind >= 59000 && Kind <= 59999; }

// 62: records of an id and a follower kind (at most 65535): the fourth
// follower's kinds, the third's, or 0 for neither.
void OnMasterFollowers(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const size_t n = BodyRecords(Body, 1, FollowerRecord);
  for (size_t i = 0; i < n; ++i) {
    RecordReader r(Body, 1 + FollowerRecord * i);
    const int32_t id = r.I32();
    const uint32_t kind = r.U32();
    if (id < 0 || kind > 65535) throw ERangeError("follower id or kind out of range");
    Twb_Man* man = wb_Mans ? wb_Mans->FindMan(id) : nullptr;
    if (!man) continue;
    if (IsFourthFollowerKind(int32_t(kind))) {
      man->SetFollower4(int32_t(kind));
    } else if (kind > 0) {
      man->SetFollower3(int32_t(kind));
    } else {
      if (man->IsOwnMan() && NoteForm) NoteForm->AddNotice(GB("高手已离开, 从此要自食其力练功了"), 0);
      man->ClearFollower3();
      man->ClearFollower4();
    }
  }
}

Twb_Man* ManOnMap(int32_t Id) {
  if (!wb_Mans) return nullptr;
  return wb_Mans->GetMan(wb_Mans->IndexOf(Id));
}

// 58: the hired owl leaves the listed characters.
void OnOwlsGone(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const size_t n = BodyRecords(Body, 1, 4);
  for (size_t i = 0; i < n; ++i)
    if (Twb_Man* man = ManOnMap(BodyId(Body, 1 + 4 * i))) man->FEffectFlag = 0;
}

// 59: the hired owl shows with the listed characters; each one shown marks
// the owl as seen.
void OnOwlsShown(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const size_t n = BodyRecords(Body, 1, 4);
  for (size_t i = 0; i < n; ++i) {
    Twb_Man* man = ManOnMap(BodyId(Body, 1 + 4 * i));
    if (!man) continue;
    man->FEffectFlag = 1;
    if (OwnRole) OwnRole->FOwlFlag = 1;
  }
}

// 65: the aura of a character on the map starts.
void OnAura(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  Twb_Man* man = ManOnMap(BodyId(Body, 1));
  if (!man) return;
  man->FAuraOn = 1;
  man->LoadAuraEffect();
}

// 92: the own practice points, which a trade offers; 93: a trade offer's
// points, [owner:4][points:2].
void OnPracticePoints(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (OwnRole) OwnRole->FPracticePoints = BodyWord(Body, 1);
}
void OnTradePoints(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  TradeState().SetTradePoints(BodyId(Body, 1), BodyWord(Body, 5));
}

// --- Land and houses ---------------------------------------------------------

// A money value or price: a u32 that must stay below 2^31.
uint32_t BodyMoney(const std::string& Body, size_t Offset) {
  const int32_t value = BodyInt32(Body, Offset);
  if (value < 0) throw ERangeError("money value with its top bit set");
  return uint32_t(value);
}

void SetMoney(uint32_t Money) {
  if (OwnRole) OwnRole->FMoney = Money;
}

// The notice of a result: the text of row Result, or an empty line for a
// result the row does not list.
void ResultNotice(uint8_t Result, std::initializer_list<std::pair<uint8_t, const char*>> Rows) {
  for (const auto& [value, text] : Rows)
    if (value == Result) return Notice(text);
  Notice(std::string());
}

Tpelk_homeHandle& Home() { return CreateWhenMissing(HomeHandle); }

// --- The inside of a house (187/1-13) ---------------------------------------

uint16_t OwnMapNumber() {
  const Twb_Man* own = OwnMan();
  return own ? own->NowMap : 0;
}

// The furniture kind of slot byte Slot (1..120) of the floor shown.
int32_t SlotKind(uint8_t Slot) {
  if (Slot < 1 || Slot > TZOV_KDraw::MaxObjects) throw ERangeError("furniture slot");
  const int32_t kind = HomeLayout ? HomeLayout->FurnitureKind(Slot - 1) : 0;
  if (kind > 255) throw ERangeError("furniture kind");
  return kind;
}

// 187/1: arranging granted (kind 1), someone else arranging (2), refused (3).
void OnArrange(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (BodyWord(Body, 1) != OwnMapNumber()) return;
  const uint8_t kind = BodyByte(Body, 3);
  if (kind == 2) {
    const Twb_Player* player = FindPlayerById(BodyInt32(Body, 4));
    if (player) Notice(player->GetName() + GB("正在布置家"));
    if (SceneCtrl) SceneCtrl->FSceneMode = TSceneMode::HomeGrounds;
    return;
  }
  if (kind == 3) return Notice("您并非屋主及租主,无权布置");
  if (kind != 1 || !HomeLayout || !HomeBuildings) return;
  MadeAndRegistered(HomeWorkForm);
  HomeBuildings->CountPlaced();
  const uint8_t pairs = BodyByte(Body, 4);
  size_t at = 5;
  for (uint8_t i = 0; i < pairs; ++i, at += 3) HomeWorkForm->AddAvailable(BodyByte(Body, at), BodyWord(Body, at + 1));
  HomeWorkForm->Filled.clear();
  for (; at + 3 <= Body.size(); at += 3) {
    const int32_t furniture = SlotKind(BodyByte(Body, at));
    HomeWorkForm->AddFilledFurniture(uint8_t(furniture), BodyByte(Body, at + 1), BodyByte(Body, at + 2));
  }
  HomeBuildings->BeginEditing();
  if (SceneCtrl && SceneCtrl->FSceneMode == TSceneMode::HomeGrounds)
    SceneCtrl->FSceneMode = TSceneMode::HomeLayoutEditing;
  HomeLayout->SelectBuildingKind(0);
  HomeBuildings->SaveBackup();
  Notice("警告!重新布置或搬移,家俱授权使用名单需重新设定");
}

// 187/2: the server's answer to the sent arrangement.
void OnArrangeResult(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t result = BodyByte(Body, 1);
  if (result == 1) {
    Notice("布置玩家的家成功");
    if (HomeBuildings) HomeBuildings->CommitLayout();
  } else if (result == 2) {
    Notice("布置玩家的家失败");
  }
}

// The event map of a floor by style group and floor; 0 for style 0 and
// styles past 20.
int32_t HomeEventMapOf(uint8_t Style, uint8_t RoomKind, bool FirstFloor) {
  struct TGroup {
    uint8_t LastStyle;
    int32_t Plain, Wide, Upper;
  };
  static constexpr TGroup kGroups[] = {
      {6, 23001, 23004, 23002}, {11, 23037, 23006, 23038}, {16, 24001, 24003, 24002}, {20, 24025, 24007, 24026}};
  if (Style == 0) return 0;
  for (const TGroup& g : kGroups)
    if (Style <= g.LastStyle) return !FirstFloor ? g.Upper : (RoomKind == 4 || RoomKind == 7) ? g.Wide : g.Plain;
  return 0;
}

// 187/3: the stored layout of the floor being entered.
void OnStoredLayout(Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
  const uint8_t style = BodyByte(Body, 1);
  const uint8_t periods = BodyByte(Body, 2);
  if (HomeHandle) HomeHandle->FLoanLeft = periods;
  if (!HomeLayout || !HomeBuildings) return;
  const uint16_t map = OwnMapNumber();
  const int32_t layout = TZOV_KDraw::LayoutIndexOf(map);
  HomeBuildings->CurrentLayout = layout < 0 ? 0 : layout;
  HomeBuildings->ClearStored();
  for (size_t at = 3; at + 3 <= Body.size(); at += 3)
    HomeBuildings->PlaceStored(BodyByte(Body, at), BodyByte(Body, at + 1), BodyByte(Body, at + 2));
  HomeBuildings->UpdateModules();
  const uint8_t roomKind = TZOV_KDraw::RoomKindOfStyle(style);
  if (const int32_t eventMap = HomeEventMapOf(style, roomKind, map % 2 == 1)) {
    Stage.FHomeEventMap = eventMap;
    if (MirtObjArray) MirtObjArray->LoadMap(eventMap);
  }
  // The message's style chooses the room even before the plot records
  // name the house.
  if (roomKind != 0) HomeLayout->RoomKind = roomKind;
  HomeLayout->LoadHomeScene(map);
  HomeBuildings->SyncStoredCount();
  HomeLayout->RoomKind = roomKind;
  HomeLayout->RebuildBlockGridStored();
}

// 187/4: the pieces the house keeps in storage.
void OnHomeStorage(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (BodyWord(Body, 1) != OwnMapNumber()) return;
  if (!HomeStoreForm) {
    auto form = std::make_unique<TZOV_HomeStoreForm>();
    form->SetVisible(true);
    for (size_t at = 3; at + 3 <= Body.size(); at += 3) form->AddEntry(BodyByte(Body, at), BodyWord(Body, at + 1));
    HomeStoreForm = std::move(form);
    if (MenuHandler) MenuHandler->AddForm(HomeStoreForm.get());
  }
  HomeStoreForm->FillList();
}

bool IsCabinet(int32_t Kind) { return Kind >= 1 && Kind <= 8; }
bool IsBookcase(int32_t Kind) { return Kind >= 9 && Kind <= 16; }

// The names to the body's end appended to the permit list.
void AppendPermitNames(Tpelk_PermitFriListForm& List, const std::string& Body, size_t At) {
  while (At < Body.size()) {
    const uint8_t length = BodyByte(Body, At);
    std::string name = BodyBytes(Body, At + 1, length);
    if (List.FNames.size() < Tpelk_PermitFriListForm::MaxNames) List.FNames.push_back(std::move(name));
    At += 1 + size_t(length);
  }
}

// 187/5: a cabinet or a bookcase opened (1), in use by another (2), not
// allowed (3).
void OnStorageOpen(Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
  const uint8_t slot = BodyByte(Body, 1);
  const int32_t kind = SlotKind(slot);
  const uint8_t result = BodyByte(Body, 2);
  if (result == 1) {
    Stage.FStorageFurniture = slot;
    if (IsCabinet(kind)) PlayerBoxHandle = std::make_unique<ZOV_PlayerBoxHandle>();
    if (IsBookcase(kind)) PlayerBookHandle = std::make_unique<ZOV_PlayerBookHandle>();
  } else if (result == 2) {
    const Twb_Player* player = FindPlayerById(BodyInt32(Body, 3));
    Notice((player ? player->GetName() : std::string()) + GB("正在使用此家俱"));
  } else if (result == 3) {
    Notice("您无权使用此柜");
  }
}

// 187/6: what a cabinet or a bookcase holds, at most 40 entries of 5 bytes
// into its 5 x 8 grid.
void OnStorageContents(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t kind = SlotKind(BodyByte(Body, 1));
  auto fill = [&](auto& Handle) {
    int32_t k = 0;
    for (size_t at = 2; at < Body.size(); at += 5, ++k) {
      if (k >= 40) throw ERangeError("more than 40 stored items");
      Handle.Items[size_t(k / 5)][size_t(k % 5)] = {BodyWord(Body, at), BodyWord(Body, at + 2), BodyByte(Body, at + 4)};
      ++Handle.Count;
    }
  };
  if (IsCabinet(kind) && PlayerBoxHandle) {
    if (PlayerBoxItemForm) PlayerBoxItemForm->SetCapacity(kind <= 4 ? 2 : 1);
    fill(*PlayerBoxHandle);
  } else if (IsBookcase(kind) && PlayerBookHandle) {
    if (PlayerBookItemForm) PlayerBookItemForm->SetCapacity(kind <= 12 ? 2 : 1);
    fill(*PlayerBookHandle);
  }
}

// 187/7: an item stored into the bookcase; a slot alone is ignored.
void OnStoredIntoBookcase(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t slot = BodyByte(Body, 1);
  if (Body.size() <= 2) return;
  SlotKind(slot);
  const uint16_t code = BodyWord(Body, 2);
  BodyWord(Body, 4);
  Notice(GB("您已经成功存入") + StoredItemName(code));
}

// 187/8: an item taken out of a cabinet or a bookcase.
void OnTakenOut(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t kind = SlotKind(BodyByte(Body, 1));
  const uint16_t code = BodyWord(Body, 2), durability = BodyWord(Body, 4);
  const uint8_t charges = BodyByte(Body, 6);
  if (IsCabinet(kind) && PlayerBoxHandle && PlayerBoxHandle->Count > 0) --PlayerBoxHandle->Count;
  if (IsBookcase(kind) && PlayerBookHandle && PlayerBookHandle->Count > 0) {
    --PlayerBookHandle->Count;
    PlayerBookHandle->AddCandidate(code, durability, charges);
  }
  Notice(GB("您已经成功提出") + StoredItemName(code));
}

// 187/9: the players allowed to use a piece.
void OnFurniturePermits(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t kind = SlotKind(BodyByte(Body, 1));
  Tpelk_PermitFriListForm& form = MadeAndRegistered(PelkPermitFriListForm);
  if (BodyByte(Body, 2) == 1) form.OrgAuthorised = 1;
  AppendPermitNames(form, Body, 3);
  if (kind >= 1 && kind <= 24) form.ShowList();
}

// The names of 187/10 and 187/11 joined, at most 101.
std::string JoinedNames(const std::string& Body) {
  std::string names;
  size_t at = 3, count = 0;
  while (at < Body.size()) {
    if (++count > 101) throw ERangeError("more than 101 names");
    const uint8_t length = BodyByte(Body, at);
    names += BodyBytes(Body, at + 1, length);
    at += 1 + size_t(length);
  }
  return names;
}

void OnFurnitureRights(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t sub = BodyByte(Body, 0);
  if (sub == 12) {
    const uint8_t result = BodyByte(Body, 2);
    if (result == 1) Notice("授权给组织使用此家俱成功");
    if (result == 2) Notice("授权给组织使用此家俱失败");
    return;
  }
  // 10, 11 and 13 name the piece first.
  SlotKind(BodyByte(Body, 1));
  if (sub == 10) return Notice(GB("授权给") + JoinedNames(Body) + GB("成功"));
  if (sub == 11) return Notice(GB("取消授权给") + JoinedNames(Body) + GB("成功"));
  Notice("取消授权给组织使用此家俱成功");
}

// 187/14-19: the reminders of unpaid land tax, house tax and loan.
void OnReminder(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t sub = BodyByte(Body, 0);
  const uint16_t map = BodyWord(Body, 1);
  const uint8_t plot = BodyByte(Body, 3);
  std::string text;
  GetVillageTownName(map, text);
  text += std::to_string(plot);
  if (sub <= 16) {
    const uint8_t days = BodyByte(Body, 4);
    static const char* const What[3] = {"  此地请赶快缴交地税,", "  此屋请赶快缴交房税,", "  此屋请赶快缴交房贷,"};
    return Notice(text + GB(" 腹") + GB(What[sub - 14]) + GB(" 还剩") + std::to_string(days) + GB(" 天到期"));
  }
  if (sub == 17) return Notice(text + GB(" 腹") + GB("  因为地税没缴,地被没收"));
  Notice(text + GB(sub == 18 ? "  因为房税没缴,地和房子被没收" : "  因为房贷没缴,地和房子被没收"));
}

// 188/1: land purchase.
void OnLandBought(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (BodyByte(Body, 4) != 1) return Notice("买地失败");
  const uint32_t money = BodyMoney(Body, 5);
  Notice("此空地已经被你买起来了");
  SetMoney(money);
}

// 188/2: house building.
void OnHouseBuilt(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t result = BodyByte(Body, 5);
  if (result == 0) {
    const uint32_t money = BodyMoney(Body, 6);
    Notice("此空地已经被你建造房屋了");
    return SetMoney(money);
  }
  ResultNotice(result, {{1, "此空地不属于你的"},
                        {2, "此房屋款式不能在此空地建造 请注意家的种类及家的方向"},
                        {3, "你的金钱不足, 购买失败"},
                        {4, "房屋已经存在"}});
}

// 188/3: house sold to the system.
void OnHouseSold(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t result = BodyByte(Body, 3);
  if (result != 0) return ResultNotice(result, {{1, "你不是屋主 交易失败"}, {2, "此屋出租中...... 交易失败"}});
  const uint32_t a = BodyMoney(Body, 4), b = BodyMoney(Body, 8), money = BodyMoney(Body, 12);
  Notice(GB("你的房屋已成功卖给系统  ") + std::to_string(a) + GB("两加到你身上") + std::to_string(b) +
         GB("两加到钱庄"));
  SetMoney(money);
  if (HomeAttForm) HomeAttForm->Close();
}

// 188/4 and 5: a right given to or withdrawn from a player.
void OnRightOfPlayer(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const bool given = BodyByte(Body, 0) == 4;
  const uint8_t result = BodyByte(Body, 3);
  const std::string name = BodyRest(Body, 4);
  const std::string head = GB(given ? "授权给" : "取消授权给");
  if (result == 1) return Notice(head + name + GB("成功"));
  if (result == 2) return Notice(head + name + GB(given ? "失败(满额)" : "失败(此人未被授权)"));
  ResultNotice(result, {{3, "查无此人或此人不在线上"}});
}

void OnAllRightsWithdrawn(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  BodyWord(Body, 1);
  Notice("你已经取消授权给所有人");
}

// 188/7: the players holding rights, length-prefixed names to the end.
void OnPermitList(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  BodyWord(Body, 1);
  const uint8_t flag = BodyByte(Body, 3);
  Tpelk_PermitFriListForm& list = MadeAndRegistered(PelkPermitFriListForm);
  if (flag == 1) list.OrgAuthorised = 1;
  AppendPermitNames(list, Body, 4);
  list.ShowList();
}

void OnOrgRights(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  ResultNotice(BodyByte(Body, 3), {{1, "授权给组织成功"}, {2, "取消授权给组织成功"}});
}

// 188/9: the house's signboard.
void OnSignboard(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t kind = BodyByte(Body, 3);
  static const char* const Names[7] = {"", "门派招牌", "武器店招牌", "杂货店招牌", "防具店招牌", "木工所招牌", "食堂招牌"};
  if (kind == 0) return Notice("你的家目前没有放置招牌");
  if (kind > 6) return Notice(std::string());
  Notice(GB("招牌放置成功, 目前的招牌是") + GB(Names[kind]));
}

// 188/10: a door of the house in view opened or closed.
void OnDoor(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t state = BodyByte(Body, 3);
  Tpelk_homeHandle& home = Home();
  const bool first = SceneCtrl && SceneCtrl->FMapNo % 2 == 1;
  if (home.FCurrentIndex < home.FPlots.size()) {
    Rpelk_EmptySpace& house = home.FPlots[home.FCurrentIndex];
    (first ? house.DoorState1 : house.DoorState2) = state;
  }
  if (first)
    ResultNotice(state, {{1, "你已经把1楼房子的门打开"}, {2, "你已经把1楼房子的门关闭"}});
  else
    ResultNotice(state, {{1, "你已经把2楼房子的门打开"}, {2, "你已经把2楼房子的门关闭"}});
  home.LoadHouseForScene();
  if (HomeLayout) HomeLayout->DoorState = home.FDoorState2;
}

// 188/11 and 35: a rental or land sale offer; lost during a battle.
void OnOffer(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (DZ_Fight) return;
  const bool sale = BodyByte(Body, 0) == 35;
  const uint16_t map = BodyWord(Body, 1);
  const size_t at = sale ? 4 : 3;
  const uint8_t plot = sale ? BodyByte(Body, 3) : 0;
  const uint32_t player = uint32_t(BodyInt32(Body, at));
  const uint32_t price = BodyMoney(Body, at + 4);
  Home().FOfferKind = sale ? 1 : 0;
  MadeAndRegistered(PelkTradeAnsForm).Open(int16_t(map), int32_t(player), plot, int32_t(price));
}

// 188/12: the rental answer; the amount is added to the money.
void OnRentalAnswer(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint32_t amount = BodyMoney(Body, 5);
  if (BodyByte(Body, 9) != 1) return Notice("租贷人已拒绝 此房屋已租贷失败");
  const uint64_t sum = uint64_t(OwnRole ? OwnRole->FMoney : 0) + amount;
  if (sum > 0xFFFFFFFFu) throw ERangeError("money past 32 bits");
  Notice("租贷人已同意 此房屋已租贷成功");
  SetMoney(uint32_t(sum));
}

void OnRentalRefused(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  ResultNotice(BodyByte(Body, 3), {{1, "你不是屋主 无法出租此屋"},
                                   {2, "此屋已经出租 无法出租此屋"},
                                   {3, "屋主尚未清空家俱 无法出租此屋"},
                                   {4, "屋主尚未缴清房贷 无法出租此屋"}});
}

// 188/14: a loan instalment; the periods left are kept whatever the result.
void OnLoanPaid(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t result = BodyByte(Body, 3), periods = BodyByte(Body, 4);
  Home().FLoanLeft = periods;
  if (result == 0) return Notice(GB("你的房税贷已成功缴纳贷款期数剩") + std::to_string(periods) + GB("期"));
  ResultNotice(result, {{1, "你不是屋主 交易失败"},
                        {2, "你的金钱不足, 缴税失败"},
                        {3, " 无法提前付款 交易失败"},
                        {4, "已经付清"}});
}

// 188/15: house tax.
void OnHouseTaxPaid(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t result = BodyByte(Body, 3);
  if (result == 3) {
    const Twb_SceneCtrl* s = SceneCtrl.get();
    const auto n = [](int32_t v) { return std::to_string(v + 1); };
    return Notice(GB("今天日期: ") + n(s ? s->FYear : 0) + GB("年") + n(s ? s->FMonth : 0) + GB("月") +
                  n(s ? s->FDay : 0) + GB("日") + n(s ? s->FDoubleHour : 0) + GB("时") + n(s ? s->FKe : 0) +
                  GB("刻") + GB(" 无法提前付款 交易失败"));
  }
  ResultNotice(result, {{0, "你的房税贷已成功缴纳"},
                        {1, "你不是屋主 交易失败"},
                        {2, "你的金钱不足, 缴贷失败"},
                        {4, "房贷尚未缴完前 不用缴税"}});
}

void OnPlotList(Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
  ApplyPlotList(Body);
  BuildPlotElements(Stage, Body);
}

void OnPlotRecord(Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
  ApplyPlotRecord(Body);
  UpdatePlotElement(Stage, Body);
}

// 188/31: the owner's houses, at most six entries of map, plot and style.
void OnOwnHouses(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  Tpelk_homeHandle& home = Home();
  home.FOwnPlots.fill(Rpelk_EmptySpace());
  const size_t entries = BodyRecords(Body, 1, 4);
  for (size_t i = 0; i < entries; ++i) {
    if (i >= home.FOwnPlots.size()) throw ERangeError("more than six own plots");
    Rpelk_EmptySpace& own = home.FOwnPlots[i];
    own.TownMap = BodyWord(Body, 1 + 4 * i);
    own.PlotNo = BodyByte(Body, 3 + 4 * i);
    own.FloorMap[0] = Tpelk_homeHandle::HouseMapOf(own.TownMap, own.PlotNo);
    own.FloorMap[1] = uint16_t(own.FloorMap[0] + 1);
    own.Style = BodyByte(Body, 4 + 4 * i);
  }
  home.FMenuKind = 4;
  if (!PelkPickUpForm) PelkPickUpForm = std::make_unique<Tpelk_PickUpForm>();
  Tpelk_PickUpForm& menu = *PelkPickUpForm;
  menu.PlotCount = menu.HouseCount = 0;
  for (const Rpelk_EmptySpace& own : home.FOwnPlots) {
    if (own.PlotNo != 0) ++menu.PlotCount;
    if (own.Style != 0) ++menu.HouseCount;
  }
  if (menu.HouseCount == 0) {
    if (home.FTaxMenuPending) {
      if (ClearTaxItemFlag) ClearTaxItemFlag();
      Notice("目前你没有任何房子 无法使用此指令");
      home.FTaxMenuPending = 0;
    }
    if (MenuHandler) MenuHandler->RemoveForm(PelkPickUpForm.get());
    PelkPickUpForm.reset();
    return;
  }
  if (!home.FTaxMenuPending) return;
  if (MenuHandler && !MenuHandler->IsRegistered(&menu)) MenuHandler->AddForm(&menu);
  menu.Show();
  home.FTaxMenuPending = 0;
}

// 188/32: land sold to the system.
void OnLandSold(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t result = BodyByte(Body, 4);
  if (result != 1) return ResultNotice(result, {{2, "你的空地卖给系统失败"}});
  const uint32_t money = BodyMoney(Body, 5), a = BodyMoney(Body, 9), b = BodyMoney(Body, 13);
  Notice(GB("你的空地已成功卖给系统  ") + std::to_string(a) + GB("两加到你身上") + std::to_string(b) +
         GB("两加到钱庄"));
  SetMoney(money);
}

// 188/36: the land sale answer.
void OnLandSaleAnswer(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t player = BodyInt32(Body, 1);
  const uint32_t money = BodyMoney(Body, 5);
  const uint8_t result = BodyByte(Body, 9);
  const Twb_Player* p = PlayerManager ? PlayerManager->GetPlayer(PlayerManager->IndexOf(player)) : nullptr;
  const std::string name = p ? p->GetName() : std::string();
  if (result != 1) return Notice(name + GB("对方已拒绝 此空地卖出失败"));
  Notice(name + GB("已同意 此空地已成功卖出"));
  SetMoney(money);
}

void OnLandTaxPaid(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  ResultNotice(BodyByte(Body, 4), {{0, "你已成功缴纳地税"},
                                   {1, "非地主 缴纳地税失败"},
                                   {2, "你的金钱不足 缴纳地税失败"},
                                   {3, "无法提前预缴"}});
}

// 188/40 and 41: the usage price of the game board or the bed was set.
void OnUsagePriceSet(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const bool board = BodyByte(Body, 0) == 40;
  const uint32_t price = BodyMoney(Body, 1);
  const uint8_t result = BodyByte(Body, 5);
  if (result == 1)
    return Notice(GB(board ? "设定棋盘价格成功 一次" : "设定床的价格成功 一次") + std::to_string(price) + GB(" 两"));
  ResultNotice(result, {{2, board ? "设定棋盘价格失败" : "设定床的价格失败"}});
}

// 188/38 and 39: the fee of a visitor's game or rest on a piece of the
// house; OK pays it.
void OnPaidUse(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (!OKCancelForm) return;
  const std::string fee = std::to_string(BodyMoney(Body, 1));
  if (BodyByte(Body, 0) == 38)
    return OKCancelForm->ShowConfirm(0, GB("小游戏,需要要花银两 ") + fee + GB(" 两") + GB("是否要使用？"),
                                     [](bool Ok, int32_t) { TZOV_NPCModule::OnGamePaidAnswer(Ok); });
  OKCancelForm->ShowConfirm(0, GB("休息要花银两 ") + fee + GB(" 两") + GB("是否要休息？"),
                            [](bool Ok, int32_t) { TZOV_NPCModule::OnRestPaidAnswer(Ok); });
}

// 188/42: a night's rest in the house, paid; it starts as at an inn.
void OnHomeRest(Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
  const uint8_t result = BodyByte(Body, 1);
  if (result != 1 && result != 2) return Notice(std::string());
  SetMoney(BodyMoney(Body, 2));
  if (result == 2) return Notice("钱不够休息失败");
  Notice("过夜休息...");
  if (MsgSender) MsgSender->SendRest04();
  StartInnRest(Stage);
}

// 188/43: the game choice board opens.
void OnGameBoard(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t result = BodyByte(Body, 1);
  if (result != 1 && result != 2) return Notice(std::string());
  SetMoney(BodyMoney(Body, 2));
  if (result == 2) return Notice("钱不够,不能使用");
  OpenGameBoard();
}

// --- The stalls (188/17-30) ------------------------------------------------------

std::string PlayerNameOf(int32_t Id) {
  const Twb_Player* player = FindPlayerById(Id);
  return player ? player->GetName() : std::string();
}

// 188/17: the buying stall's slots, 9 bytes each, at most 12; a list
// replaces the slots the window held.
void OnBuyingStallList(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  Tpelk_RegraterForm& stall = MadeAndRegistered(PelkRegraterForm);
  for (Rpelk_RegraterSlot& slot : stall.Slots) slot = {};
  stall.SlotCount = 0;
  for (size_t at = 1; at < Body.size(); at += 9) {
    if (stall.SlotCount >= 12) throw ERangeError("a thirteenth buying-stall slot");
    Rpelk_RegraterSlot slot;
    slot.Position = BodyByte(Body, at);
    slot.ItemCode = BodyWord(Body, at + 1);
    slot.Quantity = BodyWord(Body, at + 3);
    slot.Amount = int32_t(BodyMoney(Body, at + 5));
    stall.Slots[stall.SlotCount++] = slot;
  }
  stall.ShowStall();
}

// 188/18: a wanted item added (operation 1) or refused.
void OnBuyingStallEntry(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t operation = BodyByte(Body, 1), position = BodyByte(Body, 2);
  const uint16_t code = BodyWord(Body, 3), quantity = BodyWord(Body, 5);
  const uint32_t money = BodyMoney(Body, 7);
  if (PelkRegraterForm) {
    Tpelk_RegraterForm& stall = *PelkRegraterForm;
    if (operation == 1) {
      if (stall.SlotCount >= 12) throw ERangeError("a thirteenth buying-stall slot");
      Rpelk_RegraterSlot& slot = stall.Slots[stall.SlotCount++];
      slot.Position = position;
      slot.ItemCode = code;
      slot.Quantity = quantity;
      for (const Rpelk_RegraterGoods& row : stall.Goods)
        if (row.ItemCode == code) {
          slot.Name = row.Name.substr(0, 10);
          slot.Durability = row.Durability;
          slot.Charges = row.Charges;
          slot.ItemPrice = row.ItemPrice;
        }
      // The picked row only when there is one: the answer may come after
      // the pick was dropped.
      if (stall.SelectedGoods >= 0 && stall.SelectedGoods < stall.GoodsCount) {
        Rpelk_RegraterGoods& row = stall.Goods[size_t(stall.SelectedGoods)];
        row.Quantity = quantity;
        row.Amount = int32_t(uint32_t(OwnRole ? OwnRole->FMoney : 0) - money);
        row.InStall = 1;
      }
    } else {
      if (position < 1 || position > 12) throw ERangeError("buying-stall position outside 1-12");
      stall.PositionUsed[position] = 0;
    }
  }
  SetMoney(money);
}

// 188/19: a wanted item cancelled: its slot emptied and the slots after it
// moved up; nothing moves when no slot holds the position.
void OnBuyingStallCancelled(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t position = BodyByte(Body, 1);
  const uint32_t money = BodyMoney(Body, 2);
  if (PelkRegraterForm) {
    Tpelk_RegraterForm& stall = *PelkRegraterForm;
    const int32_t count = std::min<int32_t>(stall.SlotCount, 12);
    for (int32_t k = 0; k < count; ++k) {
      if (stall.Slots[k].Position != position) continue;
      if (position < 1 || position > 12) throw ERangeError("buying-stall position outside 1-12");
      for (Rpelk_RegraterGoods& row : stall.Goods) {
        if (row.ItemCode == 0) break;
        if (row.ItemCode != uint16_t(Home().FWantedItem)) continue;
        row.Quantity = row.Amount = 0;
        row.InStall = 0;
        break;
      }
      for (int32_t m = k; m + 1 < count; ++m) stall.Slots[m] = stall.Slots[m + 1];
      stall.Slots[count - 1] = {};
      --stall.SlotCount;
      stall.PositionUsed[position] = 0;
      break;
    }
  }
  SetMoney(money);
}

// 188/20 and 25: someone else stands at the stall.
void OnStallInUse(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  Notice(PlayerNameOf(BodyInt32(Body, 1)) + GB("正在使用此摊位, 其他人不能使用"));
}

// 188/21: sold to someone's buying stall.
void OnSoldToBuyingStall(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  SetMoney(BodyMoney(Body, 1));
  Notice("被收购成功 收购总额已付款给你");
}

void OnBuyingStallSaleFailed(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  ResultNotice(BodyByte(Body, 1), {{1, "你的物品数量不足 交易失败"}, {2, "主人身上物品超过负重 交易失败"}});
}

// 188/23: the own buying stall bought from a seller.
void OnBuyingStallBought(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t seller = BodyInt32(Body, 1);
  const uint16_t code = BodyWord(Body, 5), quantity = BodyWord(Body, 7);
  const uint32_t amount = BodyMoney(Body, 9);
  Notice(GB("你要收购数量") + std::to_string(quantity) + GB("金额") + std::to_string(amount) + GB("两的") +
         StoredItemName(code) + GB("已成功向") + PlayerNameOf(seller) + GB("收购"));
}

// One goods record of a selling stall from the item table and the entry's
// fields, numbered Number.
Rpelk_ChandleryGoods SaleRecord(uint16_t Code, uint16_t Durability, uint8_t Charges, int32_t Price, uint8_t Number) {
  return {StoredItemName(Code).substr(0, 10), Code, Durability, Charges, Price, 1, 0, Number};
}

// 188/24: the selling stall's goods, 9 bytes each, at most 30, numbered
// from 1 in the order received: the keeper's window for its keeper, the
// visitor's for anyone else.
void OnSellingStallList(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  Tpelk_homeHandle& home = Home();
  const bool keeper = OwnCharacterKeepsStall();
  if (keeper && PelkChandleryForm && !PelkChandleryForm->FVisible) {
    // The hidden window a visitor's stall left: the keeper's own list
    // makes a registered one afresh.
    if (MenuHandler) MenuHandler->RemoveForm(PelkChandleryForm.get());
    PelkChandleryForm.reset();
  }
  Rpelk_ChandleryGoods* goods = keeper ? MadeAndRegistered(PelkChandleryForm).Goods
                                       : MadeAndRegistered(PelkChandleryBuyerForm).Goods;
  for (int32_t k = 0; k < Tpelk_ChandleryForm::MaxGoods; ++k) goods[k] = {};
  home.FSaleCount = 0;
  for (size_t at = 1; at < Body.size(); at += 9) {
    if (home.FSaleCount >= Tpelk_ChandleryForm::MaxGoods) throw ERangeError("a thirty-first selling-stall entry");
    const uint16_t code = BodyWord(Body, at), durability = BodyWord(Body, at + 2);
    const uint8_t charges = BodyByte(Body, at + 4);
    const int32_t price = int32_t(BodyMoney(Body, at + 5));
    goods[home.FSaleCount] = SaleRecord(code, durability, charges, price, uint8_t(home.FSaleCount + 1));
    ++home.FSaleCount;
  }
  if (keeper) return PelkChandleryForm->ShowStall();
  // A new list: the picks of an earlier one are gone with its goods.
  Tpelk_Chandlery_BuyerForm& visitor = *PelkChandleryBuyerForm;
  for (Rpelk_ChandleryPick& pick : visitor.Basket) pick = {};
  visitor.BasketCount = 0;
  visitor.RecountTotal();
  visitor.ShowStall();
}

// 188/26: goods put on the keeper's stall.
void OnSellingStallGoodsSet(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t result = BodyByte(Body, 1);
  BodyByte(Body, 2);
  const uint16_t code = BodyWord(Body, 3), durability = BodyWord(Body, 5);
  const uint8_t charges = BodyByte(Body, 7);
  const int32_t price = int32_t(BodyMoney(Body, 8));
  if (result != 1) return Notice("设置贩卖物品失败");
  if (!PelkChandleryForm) return;
  Tpelk_ChandleryForm& stall = *PelkChandleryForm;
  stall.AddGoods(StoredItemName(code), code, price, charges, durability);
  stall.GoodsCount = Home().FSaleCount;
  stall.CountRows(stall.GoodsCount);
  stall.SyncThumb();
}

// 188/27: the goods the keeper picked taken back: the records after it move
// up and are numbered again, the last place emptied.
void OnSellingStallGoodsRemoved(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  BodyByte(Body, 1);
  BodyWord(Body, 2);
  BodyWord(Body, 4);
  BodyByte(Body, 6);
  Tpelk_homeHandle& home = Home();
  if (home.FSaleSlot == 0 || home.FSaleCount == 0) return;
  if (home.FSaleSlot > Tpelk_ChandleryForm::MaxGoods) throw ERangeError("goods number outside 1-30");
  if (!PelkChandleryForm) return;
  Tpelk_ChandleryForm& stall = *PelkChandleryForm;
  for (int32_t k = home.FSaleSlot - 1; k + 1 < Tpelk_ChandleryForm::MaxGoods; ++k) {
    stall.Goods[k] = stall.Goods[k + 1];
    stall.Goods[k].Number = uint8_t(k + 1);
  }
  stall.Goods[Tpelk_ChandleryForm::MaxGoods - 1] = {};
  stall.Goods[Tpelk_ChandleryForm::MaxGoods - 1].Number = Tpelk_ChandleryForm::MaxGoods;
  --home.FSaleCount;
  if (stall.TopRow > 0) --stall.TopRow;
  stall.GoodsCount = home.FSaleCount;
  // The rows shown are the goods left while the list with the taken goods
  // would have fit the page.
  stall.VisibleRows = stall.GoodsCount + 1 < stall.TopRow + Tpelk_ChandleryForm::PageRows
                          ? stall.GoodsCount
                          : Tpelk_ChandleryForm::PageRows;
  stall.SyncThumb();
}

// 188/28: the visitor's purchase went through.
void OnSellingStallBought(Twb_StageCtrl&, uint8_t, const std::string&) {
  if (!PelkChandleryBuyerForm) return;
  PelkChandleryBuyerForm->CloseWindow();
  Notice("你已成功买入点选物品");
}

// 188/29: the visitor's purchase failed: the returned goods are picks no
// more, and the total is what the picks left still cost.
void OnSellingStallPurchaseFailed(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t result = BodyByte(Body, 1);
  for (size_t at = 2; at < Body.size(); at += 6) {
    const uint8_t number = BodyByte(Body, at);
    BodyWord(Body, at + 1);
    BodyWord(Body, at + 3);
    BodyByte(Body, at + 5);
    if (number < 1 || number > Tpelk_Chandlery_BuyerForm::MaxGoods) throw ERangeError("goods number outside 1-30");
    if (PelkChandleryBuyerForm) PelkChandleryBuyerForm->Goods[number - 1].Picked = 0;
  }
  if (result == 1) Notice("你的金钱不足, 购买失败");
  if (result == 2) Notice("你的物品太多放不下 交易失败");
  if (!PelkChandleryBuyerForm) return;
  Tpelk_Chandlery_BuyerForm& visitor = *PelkChandleryBuyerForm;
  for (Rpelk_ChandleryPick& pick : visitor.Basket) pick = {};
  visitor.BasketCount = 0;
  visitor.RecountTotal();
}

// 188/30: the own selling stall sold goods to a buyer.
void OnSellingStallSold(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t buyer = BodyInt32(Body, 1);
  const uint32_t money = BodyMoney(Body, 5);
  std::string names;
  int32_t count = 0;
  for (size_t at = 9; at < Body.size(); at += 5) {
    if (++count > 12) throw ERangeError("more than twelve goods sold");
    const uint16_t code = BodyWord(Body, at);
    BodyWord(Body, at + 2);
    BodyByte(Body, at + 4);
    names += StoredItemName(code) + " ";
  }
  Notice(PlayerNameOf(buyer) + GB("已成功向你买入") + names);
  SetMoney(money);
}

// --- Storage and delivery (188/45-53, 79-81) ---------------------------------

// The storage lists' bounds: the own logistics centre and another player's
// 500 entries, the bank's 100, 20 givers and 5 users.
constexpr uint16_t MaxLogisticsEntries = 500, MaxBankEntries = 100;
constexpr size_t StorageEntryBytes = 6, GiverNameBytes = 17;


// A list row: the name padded to 24, then "x " and the count.
std::string StorageRow(const std::string& Name, int32_t Count) {
  return PadRight(Name, 24) + GB("x ") + std::to_string(Count);
}

// The count of a storage list's entries; more than Most stops.
uint16_t StorageCount(const std::string& Body, size_t Offset, uint16_t Most) {
  const uint16_t n = BodyWord(Body, Offset);
  if (n > Most) throw ERangeError("more storage entries than the list holds");
  return n;
}

// 45: the porter brings items: five of 28007 (and the shortcut bar refilled
// with them), three of seven supplies, none of anything else.
void OnPorterDelivery(Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
  const uint16_t code = BodyWord(Body, 1);
  static constexpr uint16_t ThreeEach[] = {45001, 45007, 45010, 45401, 45403, 45421, 45423};
  int32_t count = code == 28007 ? 5 : 0;
  for (uint16_t c : ThreeEach)
    if (c == code) count = 3;
  Notice(GB("脚夫帮你送来") + std::to_string(count) + GB("个") + StoredItemName(code));
  if (count > 0 && OwnRole) OwnRole->AdjustItemCount(code, count, 0);
  if (code == 28007) Stage.RefillShortcutBar(28007, 400);
}

// The shared list set up for a storage list: picture, bounds, title, the
// style values, white rows indented so that the padded names line up, the
// item panel on hover.
TDorv_Form* StorageList(const char* Title) {
  if (!Dorv_Form) return nullptr;
  TDorv_Form& list = *Dorv_Form;
  list.SetBounds(280, 85, 324, 382);
  list.BackPicture = "get003";
  list.Title = GB(Title);
  list.TitleColor = 1397;
  list.LargeTitle = 1;
  list.TitleTop = 18;
  list.RowColor = UiColour::White;
  list.RowLeft = 45;
  list.OnHover = [](int32_t Row) {
    if (Dorv_Form) Dorv_Form->StoredItemHover(Row);
  };
  return &list;
}

// One storage entry at Offset: the item code, a word kept as the key, the
// count.
Tpelk_HighLevelSkill::TStorageEntry StorageEntry(const std::string& Body, size_t Offset) {
  Tpelk_HighLevelSkill::TStorageEntry g;
  g.ItemCode = BodyWord(Body, Offset);
  g.ItemKey = BodyWord(Body, Offset + 2);
  g.Count = BodyWord(Body, Offset + 4);
  g.Name = StoredItemName(g.ItemCode);
  return g;
}

// 46: the own logistics centre's goods, shown and not kept.
void OnLogisticsList(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint16_t n = StorageCount(Body, 1, MaxLogisticsEntries);
  if (n == 0) return Notice("物流中心没有任何物品");
  TDorv_Form* list = StorageList("物流中心所有物品");
  for (uint16_t i = 0; i < n; ++i) {
    const Tpelk_HighLevelSkill::TStorageEntry g = StorageEntry(Body, 3 + StorageEntryBytes * i);
    if (list && list->AddLine(StorageRow(g.Name, g.Count))) list->RowValues.push_back(g.ItemCode);
  }
  if (list) list->ShowList(2);
}

// 48 and 51: the goods to move kept in the advanced skills' list and
// shown; a row choice or a right click asks the quantity.
void ShowMoveList(std::vector<Tpelk_HighLevelSkill::TStorageEntry>& Goods, const std::string& Body, size_t Offset,
                  uint16_t Count, const char* Title, void (TDorv_Form::*Choice)(int32_t)) {
  for (uint16_t i = 0; i < Count; ++i) Goods.push_back(StorageEntry(Body, Offset + StorageEntryBytes * i));
  TDorv_Form* list = StorageList(Title);
  if (!list) return;
  list->CloseOnChoose = 0;
  list->CloseOnRightChoose = 0;
  list->OnChoose = list->OnRightChoose = [Choice](int32_t Row) {
    if (Dorv_Form) (Dorv_Form.get()->*Choice)(Row);
  };
  for (const Tpelk_HighLevelSkill::TStorageEntry& g : Goods)
    if (list->AddLine(StorageRow(g.Name, g.Count))) list->RowValues.push_back(g.ItemCode);
  list->ShowList(2);
}

// 48: the bank's goods that may go into the own logistics centre.
void OnBankGoods(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (!HighLevelSkill) return;
  HighLevelSkill->FBankItems.clear();
  const uint16_t n = StorageCount(Body, 1, MaxBankEntries);
  if (n == 0) return Notice("钱庄没有任何物品");
  ShowMoveList(HighLevelSkill->FBankItems, Body, 3, n, "请选择欲存放物品", &TDorv_Form::LogisticsDepositAmount);
}

// 51: another player's logistics centre to take from.
void OnOtherLogistics(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (!HighLevelSkill) return;
  HighLevelSkill->FOtherLogisticsItems.clear();
  HighLevelSkill->FLogisticsOwnerId = uint32_t(BodyInt32(Body, 1));
  const size_t nameLength = BodyByte(Body, 5);
  const size_t at = 6 + nameLength;
  const uint16_t n = StorageCount(Body, at, MaxLogisticsEntries);
  if (n == 0) return Notice("此人的物流中心没有任何物品");
  ShowMoveList(HighLevelSkill->FOtherLogisticsItems, Body, at + 2, n, "请选择欲提领物品", &TDorv_Form::LogisticsWithdrawAmount);
}

// 47 and 52: a move answered; on success the chosen row (1 to Rows) loses
// the quantity moved and its list row shows what is left.
void MoveAnswered(Twb_StageCtrl& Stage, std::vector<Tpelk_HighLevelSkill::TStorageEntry>& Goods, int32_t Rows,
                  bool Done, const char* DoneText, const char* FailedText) {
  if (!Done) return Notice(FailedText);
  Notice(DoneText);
  const int32_t row = Stage.StoredRow;
  if (row < 1 || row > Rows || size_t(row) > Goods.size()) throw ERangeError("chosen storage row out of range");
  Tpelk_HighLevelSkill::TStorageEntry& g = Goods[size_t(row - 1)];
  const int32_t left = g.Count - HighLevelSkill->FMoveQuantity;
  if (left < 0) throw ERangeError("more moved than the row held");
  g.Count = left;
  if (Dorv_Form && size_t(row) <= Dorv_Form->Rows.size())
    Dorv_Form->Rows[size_t(row - 1)] = StorageRow(g.Name, g.Count);
}

void OnLogisticsDeposited(Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
  if (!HighLevelSkill) return;
  MoveAnswered(Stage, HighLevelSkill->FBankItems, MaxBankEntries, BodyByte(Body, 1) == 1, "已成功把指定的物品放入物流中心",
               "把指定的物品放入物流中心失败");
}

void OnLogisticsWithdrawn(Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
  if (!HighLevelSkill) return;
  MoveAnswered(Stage, HighLevelSkill->FOtherLogisticsItems, MaxLogisticsEntries, BodyByte(Body, 1) == 1, "已成功把物品放入钱庄",
               "把指定的物品放入钱庄失败");
}

// 49: a grant or a revocation of the own logistics centre answered.
void OnLogisticsUserSet(Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
  if (BodyByte(Body, 1) != 1) return Notice("设定失败");
  Notice(Stage.FLogisticsUserMode == 1 ? "已成功授权物流中心使用人员" : "已成功取消授权物流中心使用人员");
}

// 50: the players who let the player into their logistics centres.
void OnAuthorisers(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (!HighLevelSkill) return;
  std::vector<std::string>& givers = HighLevelSkill->FAuthorisers;
  givers.clear();
  const uint16_t n = BodyWord(Body, 1);
  if (n == 0) return Notice("没有任何人授权给你");
  if (n > Tpelk_HighLevelSkill::MaxAuthorisers) throw ERangeError("more than twenty givers");
  for (uint16_t i = 0; i < n; ++i) {
    const size_t at = 3 + GiverNameBytes * i;
    const size_t length = std::min<size_t>(BodyByte(Body, at), GiverNameBytes - 1);
    BodyBytes(Body, at, GiverNameBytes);
    givers.push_back(Body.substr(at + 1, length));
  }
  if (!Dorv_Form) return;
  TDorv_Form& list = *Dorv_Form;
  list.SetBounds(280, 140, 326, 295);
  list.BackPicture = "cwugon2";
  list.Title = GB("玩家名单");
  list.TitleColor = 2113;
  list.TitleTop = 42;
  list.RowColor = 31;
  list.OnChoose = [](int32_t Row) {
    if (Dorv_Form) Dorv_Form->AccessGiverChoice(Row);
  };
  for (const std::string& name : givers) {
    if (name.empty()) break;
    list.AddLine(name);
  }
  list.ShowList(2);
  list.SetLineHeight(20);
  list.SetTextTop(58);
}

// 53: the five players let into the own logistics centre; then the name of
// one more to grant (mode 1, unless all five places are taken) or one to
// revoke (mode 2), or the list shown.
void OnLogisticsUsers(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (!HighLevelSkill) return;
  Tpelk_HighLevelSkill& skills = *HighLevelSkill;
  for (std::string& name : skills.FLogisticsUsers) name.clear();
  size_t count = 0;
  for (size_t at = 1; at < Body.size(); ++count) {
    if (count >= Tpelk_HighLevelSkill::LogisticsUserCount) throw ERangeError("more than five logistics users");
    const uint8_t length = BodyByte(Body, at);
    skills.FLogisticsUsers[count] = BodyBytes(Body, at + 1, length).substr(0, 16);
    at += 1 + size_t(length);
  }
  const uint8_t mode = skills.FDepositMode;
  if (mode == 1 || mode == 2) {
    if (mode == 1 && count == Tpelk_HighLevelSkill::LogisticsUserCount) return Notice("授权人数已达上限");
    if (Dorv_TextInputForm) return;
    MadeAndRegistered(Dorv_TextInputForm, uint8_t(6));
    if (mode == 1)
      Dorv_TextInputForm->ShowInput(GB("请输入对方姓名(授权)"), PorterGrantNameEntered);
    else
      Dorv_TextInputForm->ShowInput(GB("请输入对方姓名(取消授权)"), PorterWithdrawNameEntered);
    return;
  }
  if (!Dorv_Form) return;
  TDorv_Form& list = *Dorv_Form;
  list.SetBounds(300, 200, 195, 194);
  list.BackPicture = "add001";
  list.Title = GB("授权名单");
  list.TitleColor = 1397;
  list.LargeTitle = 1;
  list.TitleTop = 22;
  list.RowColor = 31;
  for (const std::string& name : skills.FLogisticsUsers) {
    list.AddLine(name);
    list.ShowList(1);
  }
  list.RowLeft = 15;
  list.SetLineHeight(26);
  list.SetTextTop(58);
}

// --- Marks, skills and servants (188/44, 54-57, 60, 61, 63, 94, 96) ---------

// 44: the safe-deposit box is rented.
void OnStrongBox(Twb_StageCtrl&, uint8_t, const std::string&) {
  if (HighLevelSkill) HighLevelSkill->FHasStrongBox = 1;
}

// 54: a step of life-skill training: the skill's level and experience and
// jing; the training stops past the level its kind allows, past the total
// of 400, or below 40 jing (two stops give two notices).
void OnLifeSkillTrained(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t index = BodyByte(Body, 1);
  if (index >= Twb_Role::LifeSkillCount) throw ERangeError("life skill index above 10");
  const uint8_t level = BodyByte(Body, 2);
  const int32_t experience = BodyInt32(Body, 3);
  const uint16_t jing = BodyWord(Body, 7);
  if (!HighLevelSkill || !OwnRole) return;
  Tpelk_HighLevelSkill& skills = *HighLevelSkill;
  OwnRole->FLifeSkills[index] = {level, experience};
  OwnRole->UpdateAttribute(22, jing);
  if (MouseCursor && MouseCursor->FShape != 0) Notice("生活技能 修练中...");
  // Stopping ends the practice that repeats the training.
  auto stop = [&](const char* Text) {
    skills.FPracticeTime = 0;
    Notice(Text);
  };
  if (OwnRole->GetLifeSkillTotal() < 400) {
    if (skills.FTrainHigh ? level > 99 : level > 70) stop("修练技能等级不符");
  } else {
    stop("已超过技能修练等级");
  }
  if (OwnRole->FJing < 40) stop("精不足 无法修炼");
}

// 55: the lasting item taken into use (0: none any more).
void OnItemInUse(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint16_t code = BodyWord(Body, 1);
  if (!HighLevelSkill) return;
  if (code == 0) {
    HighLevelSkill->FBuffItemOn = 0;
    HighLevelSkill->FBuffItemName.clear();
    return;
  }
  HighLevelSkill->FBuffItemName = StoredItemName(code);
  HighLevelSkill->FBuffItemOn = TickClock;
  Notice(HighLevelSkill->FBuffItemName + GB(" 使用中"));
}

// 56: the owl found items: [code:2][unused:2][unused:1][count:1][unused:1].
void OnOwlFound(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint16_t code = BodyWord(Body, 1);
  BodyBytes(Body, 3, 3);
  const uint8_t count = BodyByte(Body, 6);
  BodyByte(Body, 7);
  Notice(GB("你的枭找到了") + std::to_string(count) + GB("个") + StoredItemName(code));
}

// 57: the furnace servant could not be paid and is gone.
void OnServantDismissed(Twb_StageCtrl&, uint8_t, const std::string&) {
  Notice("钱不够 仆人已解雇, 需重设炼炉状态");
  if (HighLevelSkill) HighLevelSkill->FServantHired = 0;
  // The furnace stops its chain: no run shown, no finish request.
  if (GoldStoveForm) GoldStoveForm->FRunStart = 0;
  if (MouseCursor) {
    MouseCursor->SetShape(0);
    MouseCursor->SetLocked(false);
  }
}

// 60: the hired owl has flown off.
void OnOwlFlownOff(Twb_StageCtrl&, uint8_t, const std::string&) {
  Notice("你雇用的枭已经飞走了");
  if (OwnRole) OwnRole->FOwlFlag = 1;
}

// 61: a numbered-choice talk (kind at most 250), not while martial arts are
// practised.
void OnNpcTalk(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t kind = BodyByte(Body, 1);
  if (kind > 250) throw ERangeError("talk kind above 250");
  const uint8_t choice = BodyByte(Body, 2);
  if (DrillWugon) return;
  MadeAndRegistered(Dorv_NpcTalk, uint8_t(kind + 5)).Open(std::string(), choice);
}

// 63 and 96: the listed players have opened their meridians (the blue name
// plate) or been reborn the third time (purple); the own character too.
void MarkPlayers(const std::string& Body, uint8_t Twb_Player::*Mark, uint8_t Twb_Role::*Own) {
  const size_t n = BodyRecords(Body, 1, 4);
  for (size_t i = 0; i < n; ++i) {
    const int32_t id = BodyId(Body, 1 + 4 * i);
    Twb_Player* player = PlayerManager ? PlayerManager->GetPlayer(PlayerManager->IndexOf(id)) : nullptr;
    if (!player) continue;
    player->*Mark = 1;
    if (OwnRole && id == OwnRole->FId) (*OwnRole).*Own = 1;
  }
}
void OnMeridiansOpen(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  MarkPlayers(Body, &Twb_Player::FMarkA, &Twb_Role::FVeinsFreed);
}
void OnTransmigrated(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  MarkPlayers(Body, &Twb_Player::FMarkB, &Twb_Role::FTransmigrated);
}

// 94: crystal refining started: the window's clock and the locked wait
// cursor.
void OnRefiningStarted(Twb_StageCtrl& Stage, uint8_t, const std::string&) {
  if (!StoneMaker) return;
  StoneMaker->FRefineStart = StoneMaker->FLastFrame = TickClock;
  Stage.InstallScreenCursor(15, "cursor\\cur40_02.ani", true);
}

// --- Sect merging and the lotto draw (188/67-73, 78) --------------------------

std::string SectName(int32_t SectId) { return Twb_ManManager::GetSectName(SectId); }

// The own player record of the directory, nullptr when it holds none.
Twb_Player* OwnPlayerRecord() { return OwnRole ? FindPlayerById(OwnRole->FId) : nullptr; }

// The sect directory's name of Id; false when the directory does not hold it.
bool HeldSectName(uint16_t Id, std::string& Name) {
  const int32_t index = FactionManager ? FactionManager->IndexOf(int16_t(Id)) : -1;
  if (index < 0) return false;
  if (index >= Twb_FactionManager::kCapacity) throw ERangeError("sect index above 699");
  const Twb_Faction* sect = FactionManager->GetFaction(index);
  if (!sect) return false;
  Name = sect->FName;
  return true;
}

void ShowMessageText(const std::string& Text) {
  if (MessageForm) MessageForm->ShowText(Text);
}

// 67: another sect invites the own sect to merge; asked only while the
// setting allows it, else dropped unanswered.
void OnSectMergeInvite(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t id = BodyInt32(Body, 1);
  if (!GameSet || !GameSet->AllowSectMergeInvite()) return;
  const Twb_Player* player = FindPlayerById(id);
  if (!player || !OKCancelForm) return;
  OKCancelForm->ShowConfirm(0, player->GetName() + GB("邀你合并门派"), [](bool OK, int32_t) { SectMergeAnswer(OK); });
}

// 68: a sect agreed to merge.
void OnSectMergeAgreed(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  std::string name;
  if (HeldSectName(BodyWord(Body, 1), name)) ShowMessageText(name + GB("同意并派"));
}

// 70: the own sect was merged: the vote closes, the own record moves from
// the old sect to the new one and takes its sect's name, the old sect goes.
void OnSectMerged(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint16_t newId = BodyWord(Body, 1), oldId = BodyWord(Body, 3);
  if (OwnRole) OwnRole->FMergeVoteOpen = 0;
  if (Twb_Player* own = OwnPlayerRecord()) {
    if (own->FSectId == oldId) own->FSectId = newId;
    own->SetSectName(SectName(own->FSectId));
  }
  if (FactionManager) FactionManager->Remove(int16_t(oldId));
}

void OnSectStoreTooFull(Twb_StageCtrl&, uint8_t, const std::string&) { Notice("门派仓库的东西太多,无法被并"); }

// 72: a vote on merging the own sect into the target opens.
void OnSectMergeVote(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint16_t target = BodyWord(Body, 1);
  if (OwnRole) OwnRole->FMergeVoteOpen = 1;
  std::string name;
  if (!HeldSectName(target, name)) return;
  const Twb_Player* own = OwnPlayerRecord();
  ShowMessageText(SectName(own ? own->FSectId : 0) + GB("将并入") + name + GB(" 请去投票吧"));
}

void OnSectMergeAccepted(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  Notice(GB("门主同意将") + SectName(BodyWord(Body, 1)) + GB("并入"));
}

// 78: the lotto draw the results window shows.
void OnLottoDraw(Twb_StageCtrl& Stage, uint8_t, const std::string& Body) { Stage.FLottoDraw = BodyWord(Body, 1); }

// --- Timed effects (188/91, 95, 98, 99) -----------------------------------------

// 91: defence pill 1-4 on (1) or off; pills 1-3 raise the sun, moon and
// star defence by 200 while on.
void OnDefencePill(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t pill = BodyByte(Body, 1);
  if (pill < 1 || pill > 4) throw ERangeError("pill outside 1-4");
  const bool on = BodyByte(Body, 2) == 1;
  if (!HighLevelSkill) return;
  Tpelk_HighLevelSkill& skills = *HighLevelSkill;
  skills.FPillSlots[pill - 1] = on ? uint32_t(TickClock) : 0;
  Notice(Tpelk_HighLevelSkill::PillNotice(pill, on));
  static constexpr Tpelk_HighLevelSkill::TBonus Defences[3] = {
      Tpelk_HighLevelSkill::SunDefence, Tpelk_HighLevelSkill::MoonDefence, Tpelk_HighLevelSkill::StarDefence};
  if (pill <= 3) skills.FBonus[Defences[pill - 1]] += on ? 200 : -200;
}

// 95: timed effect 1-17 on (1) or off. Effects 2 to 5 exclude each other:
// one switched on ends the others without their notices.
void OnTimedEffect(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t effect = BodyByte(Body, 1);
  if (effect < 1 || effect > Tpelk_HighLevelSkill::EffectItemSlotCount) throw ERangeError("effect outside 1-17");
  const bool on = BodyByte(Body, 2) == 1;
  if (!HighLevelSkill) return;
  Tpelk_HighLevelSkill::TEffectItemSlot* slots = HighLevelSkill->FEffectItemSlots;
  if (on) {
    if (effect >= 2 && effect <= 5)
      for (int r = 2; r <= 5; ++r) slots[r - 1].StartTick = 0;
    slots[effect - 1].StartTick = TickClock;
  } else {
    slots[effect - 1] = {};
  }
  Notice(Tpelk_HighLevelSkill::EffectNotice(effect, on));
}

// 98: the large double-study pill works for the given days from now; a
// value that gives no calendar date stops the handler.
void OnDoubleStudy(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const double days = std::bit_cast<double>(RecordReader(Body, 1).U64());
  const double until = EncodeDateTime(CurrentClock().Now()) + days;
  if (!std::isfinite(days) || !IsCalendarDateTime(until)) throw ERangeError("double-study end outside the calendar");
  if (!HighLevelSkill) return;
  HighLevelSkill->FEffectExpiry = until;
  HighLevelSkill->FEffectItemSlots[12].StartTick = TickClock;
  Notice(GB("自修加倍丹(大)期限至") + DateTimeToDisplayText(until));
}

// 99: the minutes token 1 or 2 still works; anything else is ignored.
void OnTokenTime(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (Body.size() < 2) return;
  const uint8_t token = BodyByte(Body, 1);
  if (token < 1 || token > 2) return;
  const uint16_t minutes = BodyWord(Body, 2);
  Notice(Tpelk_HighLevelSkill::TokenName(token) + GB("效果剩余约") + std::to_string(minutes / 60) + GB("小时") +
         std::to_string(minutes % 60) + GB("分"));
}

}  // namespace

void Housing::RegisterHandlers(ReceiveTable& Table) {
  RegisterHeadquartersLayoutHandlers(Table);
  // Message 187: the inside of a house (1-13, their own work) and the
  // reminders of unpaid taxes and loans.
  SubcodeTable& message187 = Table.Subcodes(187);
  message187.Register(1, 1, "OnArrange", OnArrange);
  message187.Register(2, 2, "OnArrangeResult", OnArrangeResult);
  message187.Register(3, 3, "OnStoredLayout", OnStoredLayout);
  message187.Register(4, 4, "OnHomeStorage", OnHomeStorage);
  message187.Register(5, 5, "OnStorageOpen", OnStorageOpen);
  message187.Register(6, 6, "OnStorageContents", OnStorageContents);
  message187.Register(7, 7, "OnStoredIntoBookcase", OnStoredIntoBookcase);
  message187.Register(8, 8, "OnTakenOut", OnTakenOut);
  message187.Register(9, 9, "OnFurniturePermits", OnFurniturePermits);
  message187.Register(10, 13, "OnFurnitureRights", OnFurnitureRights);
  message187.Register(14, 19, "OnReminder", OnReminder);
  // Message 188 is split by its sub-code: the land and house transactions,
  // the plot lists and the stalls (1-43), then the services that share the
  // family: storage and delivery, marks and servants, sect merging, the
  // lanterns, the weather and the timed effects (44-99). 0, 33, 69, 97 and
  // those above 99 carry nothing for the client.
  SubcodeTable& message188 = Table.Subcodes(188);
  message188.Ignore(0, 0);
  message188.Register(1, 1, "OnLandBought", OnLandBought);
  message188.Register(2, 2, "OnHouseBuilt", OnHouseBuilt);
  message188.Register(3, 3, "OnHouseSold", OnHouseSold);
  message188.Register(4, 5, "OnRightOfPlayer", OnRightOfPlayer);
  message188.Register(6, 6, "OnAllRightsWithdrawn", OnAllRightsWithdrawn);
  message188.Register(7, 7, "OnPermitList", OnPermitList);
  message188.Register(8, 8, "OnOrgRights", OnOrgRights);
  message188.Register(9, 9, "OnSignboard", OnSignboard);
  message188.Register(10, 10, "OnDoor", OnDoor);
  message188.Register(11, 11, "OnOffer", OnOffer);
  message188.Register(12, 12, "OnRentalAnswer", OnRentalAnswer);
  message188.Register(13, 13, "OnRentalRefused", OnRentalRefused);
  message188.Register(14, 14, "OnLoanPaid", OnLoanPaid);
  message188.Register(15, 15, "OnHouseTaxPaid", OnHouseTaxPaid);
  message188.Register(16, 16, "OnPlotList", OnPlotList);
  message188.Register(17, 17, "OnBuyingStallList", OnBuyingStallList);
  message188.Register(18, 18, "OnBuyingStallEntry", OnBuyingStallEntry);
  message188.Register(19, 19, "OnBuyingStallCancelled", OnBuyingStallCancelled);
  message188.Register(20, 20, "OnStallInUse", OnStallInUse);
  message188.Register(21, 21, "OnSoldToBuyingStall", OnSoldToBuyingStall);
  message188.Register(22, 22, "OnBuyingStallSaleFailed", OnBuyingStallSaleFailed);
  message188.Register(23, 23, "OnBuyingStallBought", OnBuyingStallBought);
  message188.Register(24, 24, "OnSellingStallList", OnSellingStallList);
  message188.Register(25, 25, "OnStallInUse", OnStallInUse);
  message188.Register(26, 26, "OnSellingStallGoodsSet", OnSellingStallGoodsSet);
  message188.Register(27, 27, "OnSellingStallGoodsRemoved", OnSellingStallGoodsRemoved);
  message188.Register(28, 28, "OnSellingStallBought", OnSellingStallBought);
  message188.Register(29, 29, "OnSellingStallPurchaseFailed", OnSellingStallPurchaseFailed);
  message188.Register(30, 30, "OnSellingStallSold", OnSellingStallSold);
  message188.Register(31, 31, "OnOwnHouses", OnOwnHouses);
  message188.Register(32, 32, "OnLandSold", OnLandSold);
  message188.Ignore(33, 33);
  message188.Register(34, 34, "OnPlotRecord", OnPlotRecord);
  message188.Register(35, 35, "OnOffer", OnOffer);
  message188.Register(36, 36, "OnLandSaleAnswer", OnLandSaleAnswer);
  message188.Register(37, 37, "OnLandTaxPaid", OnLandTaxPaid);
  message188.Register(38, 39, "OnPaidUse", OnPaidUse);
  message188.Register(40, 41, "OnUsagePriceSet", OnUsagePriceSet);
  message188.Register(42, 42, "OnHomeRest", OnHomeRest);
  message188.Register(43, 43, "OnGameBoard", OnGameBoard);
  message188.Register(44, 44, "OnStrongBox", OnStrongBox);
  message188.Register(45, 45, "OnPorterDelivery", OnPorterDelivery);
  message188.Register(46, 46, "OnLogisticsList", OnLogisticsList);
  message188.Register(47, 47, "OnLogisticsDeposited", OnLogisticsDeposited);
  message188.Register(48, 48, "OnBankGoods", OnBankGoods);
  message188.Register(49, 49, "OnLogisticsUserSet", OnLogisticsUserSet);
  message188.Register(50, 50, "OnAuthorisers", OnAuthorisers);
  message188.Register(51, 51, "OnOtherLogistics", OnOtherLogistics);
  message188.Register(52, 52, "OnLogisticsWithdrawn", OnLogisticsWithdrawn);
  message188.Register(53, 53, "OnLogisticsUsers", OnLogisticsUsers);
  message188.Register(54, 54, "OnLifeSkillTrained", OnLifeSkillTrained);
  message188.Register(55, 55, "OnItemInUse", OnItemInUse);
  message188.Register(56, 56, "OnOwlFound", OnOwlFound);
  message188.Register(57, 57, "OnServantDismissed", OnServantDismissed);
  message188.Register(58, 58, "OnOwlsGone", OnOwlsGone);
  message188.Register(59, 59, "OnOwlsShown", OnOwlsShown);
  message188.Register(60, 60, "OnOwlFlownOff", OnOwlFlownOff);
  message188.Register(61, 61, "OnNpcTalk", OnNpcTalk);
  message188.Register(62, 62, "OnMasterFollowers", OnMasterFollowers);
  message188.Register(63, 63, "OnMeridiansOpen", OnMeridiansOpen);
  message188.Register(64, 64, "OnWeather", OnWeather);
  message188.Register(65, 65, "OnAura", OnAura);  // 66 ('B') is the chat's
  message188.Register(67, 67, "OnSectMergeInvite", OnSectMergeInvite);
  message188.Register(68, 68, "OnSectMergeAgreed", OnSectMergeAgreed);
  message188.Ignore(69, 69);
  message188.Register(70, 70, "OnSectMerged", OnSectMerged);
  message188.Register(71, 71, "OnSectStoreTooFull", OnSectStoreTooFull);
  message188.Register(72, 72, "OnSectMergeVote", OnSectMergeVote);
  message188.Register(73, 73, "OnSectMergeAccepted", OnSectMergeAccepted);
  message188.Register(74, 74, "OnWish", OnWish);
  message188.Register(75, 75, "OnAllWishes", OnAllWishes);
  message188.Register(76, 76, "OnMayWish", OnMayWish);
  message188.Register(77, 77, "OnLanternSwitch", OnLanternSwitch);
  message188.Register(78, 78, "OnLottoDraw", OnLottoDraw);
  // 82-90 are the sea battle's (travel).
  message188.Register(91, 91, "OnDefencePill", OnDefencePill);
  message188.Register(92, 92, "OnPracticePoints", OnPracticePoints);
  message188.Register(93, 93, "OnTradePoints", OnTradePoints);
  message188.Register(94, 94, "OnRefiningStarted", OnRefiningStarted);
  message188.Register(95, 95, "OnTimedEffect", OnTimedEffect);
  message188.Register(96, 96, "OnTransmigrated", OnTransmigrated);
  message188.Ignore(97, 97);
  message188.Register(98, 98, "OnDoubleStudy", OnDoubleStudy);
  message188.Register(99, 99, "OnTokenTime", OnTokenTime);
  message188.Ignore(100, 255);
}
