// Receive handlers of the lotteries and luck games. Not built yet: each code
// has its named placeholder, and so have the lotto range of message 151 and
// the sub-codes of messages 181 and 184 other than the organisation sieges
// (181 sub-codes 9-12 and 34), a player's new name (181 sub-code 30), the wish lights (184 sub-code 1), the martial-art records
// (184 sub-code 5), the waist bag and
// medicine chest replies, the placed objects and the grill window (184
// sub-codes 20-28, 90-95, 162 and 163), the special pictures of the
// characters (184 sub-code 150), the season switch of the map weather
// (184 sub-code 164), the storage bag's replies (184 sub-codes 177-180) and
// the end of a special cursor action (184 sub-code 210).
#include <string>

#include "chat/wb_noteform.h"
#include "events/Mirt_EventClass.h"
#include "events/dorv_form.h"
#include "frame/wb_commandform.h"
#include "games/luck/ball_cards.h"
#include "items/dorv_superpili.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "platform/record_bytes.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/B_Weather.h"
#include "scene/wb_scene.h"
#include "shell/message_body.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"
#include "skills/windows/DrillWugon.h"
#include "skills/windows/RecordWugon.h"
#include "skills/windows/StudyWugon.h"
#include "social/org/siege_windows.h"
#include "social/service_windows.h"
#include "trade/auction.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "travel/ships.h"
#include "world/AirLight.h"
#include "world/Barbecue.h"
#include "world/ItemNpc.h"
#include "world/wb_man.h"
#include "world/wb_npc.h"
#include "world/wb_org.h"
#include "world/wb_player.h"

namespace {

constexpr size_t PictureRecord = 6;
constexpr uint16_t PictureMap = Twb_Man::PictureMap, PictureOfMap = Twb_Man::PictureOfMap;
// The blinking pictures keep the tick of their last swap.
constexpr uint16_t BlinkingPictures[] = {41107, 41109, 41111};
// Pictures shown as one common picture.
constexpr uint16_t MergedPictures[] = {40022, 41011, 41012, 41028, 41038, 41051};
constexpr uint16_t MergedPicture = 41087;

template <size_t N>
bool IsOneOf(uint16_t Value, const uint16_t (&List)[N]) {
  for (const uint16_t listed : List)
    if (listed == Value) return true;
  return false;
}

// The name of a player of the directory; empty for one it does not hold.
std::string DirectoryName(int32_t Id) {
  const Twb_Player* player =
      PlayerManager ? PlayerManager->GetPlayer(PlayerManager->IndexOf(Id)) : nullptr;
  return player ? player->GetName() : std::string();
}

// A player of the directory invites the own character to practise their
// paired art (1) or refused to (3); the answer goes out through the
// command menu.
void OnPairPractice(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t id = BodyInt32(Body, 1);
  const std::string name = DirectoryName(id);
  if (name.empty()) return;
  if (Body[0] == 3) {
    if (NoteForm) NoteForm->AddNotice(name + GB("不愿意与你一起修练合体武功"), 0);
    return;
  }
  if (!CommandForm || !OKCancelForm) return;
  CommandForm->FTargetId = id;
  Twb_CommandForm* menu = CommandForm.get();
  OKCancelForm->ShowConfirm(
      id, name + GB("想与你一起修练合体武功，你愿意吗？"),
      [menu](bool OK, int32_t Inviter) { menu->PairPracticeAnswered(OK, Inviter); },
      TDialogOwner(*menu));
}

// The paired practice starts: a timed cursor action, whose end the scene
// tick reports to the server.
void OnPairPracticeCursor(Twb_StageCtrl&, uint8_t, const std::string&) {
  constexpr int32_t PracticeShape = 78;
  if (MouseCursor) MouseCursor->SetActionCursor(2, PracticeShape, "cursor\\cur31_02.ani");
}

// A player's new name; his character shows it too.
void OnPlayerRenamed(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t id = BodyInt32(Body, 1);
  if (!PlayerManager) return;
  if (Twb_Player* player = PlayerManager->GetPlayer(PlayerManager->IndexOf(id)))
    player->SetName(BodyRest(Body, 5));
}

// Records of an id and a picture shown in place of the figure (0 none);
// a single byte left at the end is not a record.
void OnSpecialPictures(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const size_t n = BodyRecords(Body, 1, PictureRecord);
  for (size_t i = 0; i < n; ++i) {
    RecordReader r(Body, 1 + PictureRecord * i);
    const int32_t id = r.I32();
    uint16_t picture = r.U16();
    if (id < 0) return;
    if (IsOneOf(picture, MergedPictures)) picture = MergedPicture;
    // The own man's picture is kept for the map entries that follow.
    if (CommandForm && wb_Mans && wb_Mans->MyRole && wb_Mans->MyRole->FId == id) {
      CommandForm->FOwnShape = picture;
      CommandForm->FOwnShapeSet = 1;
    }
    Twb_Man* man = wb_Mans ? wb_Mans->FindMan(id) : nullptr;
    if (!man) continue;
    if (picture == 0) {
      const bool onPictureMap = SceneCtrl && SceneCtrl->FMapNo == PictureMap;
      man->FSpecialPic = onPictureMap ? 1 : 0;
      if (onPictureMap) man->FSpecialPicId = PictureOfMap;
      continue;
    }
    man->FSpecialPic = 1;
    man->FSpecialPicId = picture;
    if (IsOneOf(picture, BlinkingPictures)) man->FSpecialPicTime = TickClock;
  }
}

// Sub-code 164: the seasonal snow is switched on; the weather's own frame
// starts it when the hour and the map allow.
void OnWeatherSeason(Twb_StageCtrl&, uint8_t, const std::string&) {
  if (!SceneCtrl) return;
  SceneCtrl->FWeatherSeason = 1;
  if (!WeatherManager) WeatherManager = std::make_unique<TB_WeatherManager>();
  WeatherManager->FMapHasWeather = MapHasWeather(SceneCtrl->FMapNo);
}

// Sub-codes 17-19: up to seven waist-bag records [id:2][durability:2]
// [charges:1] after the sub-code: the listing, the released places, the
// released pieces that came out.
void OnWaistBagReply(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (!OwnRole) return;
  const uint8_t subCode = BodyByte(Body, 0);
  const size_t n = BodyRecords(Body, 1, 5);
  for (size_t i = 0; i < n && i < size_t(Twb_Role::WaistBagPlaces); ++i) {
    const uint16_t id = BodyWord(Body, 1 + 5 * i), durability = BodyWord(Body, 3 + 5 * i);
    const uint8_t charges = BodyByte(Body, 5 + 5 * i);
    if (subCode == 17)
      OwnRole->SetWaistPlace(id, durability, charges, 0, int(i));
    else if (subCode == 18)
      OwnRole->ReleaseWaistPlace(id, durability, charges);
    else
      OwnRole->ReleaseSwappedItem(id, durability, charges);
  }
}

// Sub-codes 151-154: medicine-chest records [id:2][count:2]; 151 and 152 put
// in, 153 and 154 take out (153 into the bags).
void OnMedicineChestReply(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (!OwnRole) return;
  const uint8_t subCode = BodyByte(Body, 0);
  if (subCode == 151) OwnRole->FMedicineBoxLoaded = 1;
  const size_t n = BodyRecords(Body, 1, 4);
  for (size_t i = 0; i < n; ++i) {
    const uint16_t id = BodyWord(Body, 1 + 4 * i), count = BodyWord(Body, 3 + 4 * i);
    if (subCode <= 152) {
      OwnRole->AddToChest(id, count);
    } else {
      OwnRole->TakeFromChest(id, count);
      if (subCode == 153) OwnRole->AdjustItemCount(id, count, 0);
    }
  }
}

// The placed objects of the map and the grill window: the manager is made
// (with the family's pictures) by the messages that add objects; changes and
// removals need it.
void HandleActivityMessage(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t sub = BodyByte(Body, 0);
  const std::string payload = BodyRest(Body, 1);
  try {
    RecordReader r(payload);
    switch (sub) {
      case 20: PreparedItemNpcManager(CampfireKind).AddObjectList(payload, CampfireKind); break;
      case 21: {
        const int32_t id = r.I32();
        const uint16_t x = r.U16(), y = r.U16();
        TDorv_ItemNpcManager& m = PreparedItemNpcManager(CampfireKind);
        if (id >= 0 && m.IndexOf(id, CampfireKind) < 0) m.AddItem(id, CampfireKind, x, y, 255, 0);
        break;
      }
      case 22: case 23: case 24: case 25: {
        const int32_t id = r.I32();
        if (id < 0 || !ItemNpcManager) break;
        if (sub == 22) ItemNpcManager->SetCampfireGrill(id, 1);
        if (sub == 23) ItemNpcManager->SetCampfireFire(id, r.U8());
        if (sub == 24) ItemNpcManager->SetCampfireGrill(id, r.U8());
        if (sub == 25) ItemNpcManager->RemoveItem(id, CampfireKind);
        break;
      }
      case 26:
        if (Barbecue) {
          Barbecue->SetGrillList(payload);
        } else {
          Barbecue = std::make_unique<TDorv_Barbecue>();
          if (MenuHandler) MenuHandler->AddForm(Barbecue.get());
          Barbecue->Open(payload);
        }
        break;
      case 27:
        if (Barbecue) Barbecue->AddGrillItem(r.U16());
        break;
      case 28:
        if (Barbecue) Barbecue->RemoveGrillItem(r.U16());
        break;
      case 162: PreparedItemNpcManager(WishTreeKind).AddWishTree(payload); break;
      case 163:
        if (ItemNpcManager) ItemNpcManager->ShowWish(payload);
        break;
      default:
        if (sub >= 90 && sub <= 95)
          PreparedItemNpcManager(SandCastleKind).HandleSandCastle(char(sub), payload);
        break;
    }
  } catch (const EReadError&) {
    // A body cut short ends the message; what it added before stays.
  }
}

constexpr uint16_t StorageBag = 58276;
constexpr size_t StorageRecord = 5;  // code:2, durability:2, charges:1

bool CarriesStorageBag() { return OwnRole && OwnRole->CompareItemCount(StorageBag, 0, 1); }

void StorageNotice(const char* Text) {
  if (NoteForm) NoteForm->AddNotice(GB(Text), 0);
}

// Sub-code 177: the storage bag's contents open its window in the mode the
// storage bag menu remembered; taking out is refused first when the load
// or the bags are full.
void OnStorageBagContents(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (!CarriesStorageBag()) return;
  const uint8_t mode = Dorv_Form && Dorv_Form->FListTag == 1 ? 1 : 2;
  if (mode == 2) {
    if (OwnRole->GetMaxLoad() < OwnRole->FLoad) return StorageNotice("身上负重已满");
    if (OwnRole->CountUsedSlots(0) > 299) return StorageNotice("空间不足");
  }
  if (SuperPiLi) SuperPiLi->CloseClick();
  SuperPiLi = std::make_unique<TDorv_SuperPiLi>(mode);
  if (MenuHandler) MenuHandler->AddForm(SuperPiLi.get());
  SuperPiLi->Fill(BodyRest(Body, 1));
}

// Sub-codes 178 (stored: each piece leaves the bags, free first, else from
// the shortcut bar) and 179 (taken out: each piece comes back), whole
// 5-byte records.
void OnStorageBagMoved(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (!OwnRole) return;
  const uint8_t subCode = BodyByte(Body, 0);
  if (subCode == 178 && !CarriesStorageBag()) return;
  const size_t n = BodyRecords(Body, 1, StorageRecord);
  if (Body.size() > 1) {
    StorageNotice(subCode == 178 ? "放置物品成功" : "取出物品成功");
    if (subCode == 178) OwnRole->FStorageBagInUse = 1;
  }
  for (size_t i = 0; i < n; ++i) {
    const size_t at = 1 + StorageRecord * i;
    const uint16_t code = BodyWord(Body, at), durability = BodyWord(Body, at + 2);
    const uint8_t charges = BodyByte(Body, at + 4);
    if (subCode == 179)
      OwnRole->AddItem(code, durability, charges, 0);
    else if (!OwnRole->RemoveItem(code, durability, charges, 0))
      OwnRole->RemoveItem(code, durability, charges, 20);
  }
}

// Sub-code 180: whether the storage bag still holds pieces.
void OnStorageBagState(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (OwnRole) OwnRole->FStorageBagInUse = Body.size() > 1 && BodyByte(Body, 1) == 1 ? 1 : 0;
}

}  // namespace

void Games::RegisterHandlers(ReceiveTable& Table) {
  RegisterFamily190(Table.Subcodes(190));
  for (int code : {116, 154, 155, 164, 165, 166, 171, 177})
    Table.Placeholder(static_cast<uint8_t>(code), "OnCode" + std::to_string(code));
  // The server's answer to a map event sent for confirmation.
  Table.Register(125, "HandleEventPackReply", [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
    if (EventPack) EventPack->HandleConfirmation(Body);
  });
  SubcodeTable& message181 = Table.Split(181, "OnCode181");
  message181.Placeholder(0, 0, "OnCode181");
  message181.Register(1, 1, "OnPairPractice", OnPairPractice);
  message181.Register(2, 2, "OnPairPracticeCursor", OnPairPracticeCursor);
  message181.Register(3, 3, "OnPairPractice", OnPairPractice);
  // The joint-practice partner left: the practice window goes.
  message181.Register(4, 4, "OnCode181",
                      [](Twb_StageCtrl&, uint8_t, const std::string&) { ClosePracticeWindow(); });
  message181.Placeholder(5, 8, "OnCode181");
  // The organisation sieges: the guard's dialogue (kind 1 for the leader,
  // who may book; the timetable for the others; kind 2 asks which side to
  // join), the booking window and the booking's result.
  message181.Register(9, 9, "RecvEventReply", [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
    if (OrgManager && OrgManager->GetMyRank() == 1) {
      if (!Dorv_NpcTalk) OpenNpcTalk(1, BodyRest(Body, 1));
    } else {
      OpenSiegeTimetable(BodyRest(Body, 1), false);
    }
  });
  message181.Register(10, 10, "RecvEventReply", [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
    if (!Dorv_NpcTalk) OpenNpcTalk(2, BodyRest(Body, 1));
  });
  message181.Register(11, 11, "RecvEventReply",
                      [](Twb_StageCtrl&, uint8_t, const std::string& Body) { OpenSiegeBooking(BodyRest(Body, 1)); });
  message181.Register(12, 12, "RecvEventReply",
                      [](Twb_StageCtrl&, uint8_t, const std::string& Body) { ReportSiegeBooking(BodyRest(Body, 1)); });
  message181.Placeholder(13, 29, "OnCode181");
  message181.Register(30, 30, "OnPlayerRenamed", OnPlayerRenamed);
  message181.Placeholder(31, 31, "OnCode181");
  // The ranks of the own auction items in the channel queues.
  message181.Register(32, 32, "OnLuckGameMessage",
                      [](Twb_StageCtrl&, uint8_t, const std::string& Body) { ReadMyItemRanks(Body, 1); });
  message181.Placeholder(33, 33, "OnCode181");
  message181.Register(34, 34, "RecvEventReply",
                      [](Twb_StageCtrl&, uint8_t, const std::string& Body) { OpenSiegeRanking(BodyRest(Body, 1)); });
  // The tournament champion replaced: the union statue of the map follows.
  message181.Register(35, 35, "OnCode181",
                      [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
                        if (RankUnion) RankUnion->Read(BodyRest(Body, 1));
                        if (NPCManager) NPCManager->RefreshUnionStatue();
                      });
  message181.Placeholder(36, 255, "OnCode181");
  SubcodeTable& message184 = Table.Split(184, "OnCode184");
  message184.Placeholder(0, 0, "HandleActivityMessage");
  message184.Register(1, 1, "HandleActivityMessage",
                      [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
                        ShowWishLight(BodyRest(Body, 1));
                      });
  message184.Placeholder(2, 4, "HandleActivityMessage");
  message184.Register(5, 5, "HandleActivityMessage",
                      [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
                        OpenArtRecordList(Body.substr(1));
                      });
  message184.Placeholder(6, 16, "HandleActivityMessage");
  message184.Register(17, 19, "OnWaistBagReply", OnWaistBagReply);
  message184.Register(20, 28, "HandleActivityMessage", HandleActivityMessage);
  message184.Placeholder(29, 89, "HandleActivityMessage");
  message184.Register(90, 95, "HandleActivityMessage", HandleActivityMessage);
  message184.Placeholder(96, 149, "HandleActivityMessage");
  message184.Register(150, 150, "OnSpecialPictures", OnSpecialPictures);
  message184.Register(151, 154, "OnMedicineChestReply", OnMedicineChestReply);
  message184.Placeholder(155, 159, "HandleActivityMessage");
  // A snowball thrown, and where it burst.
  message184.Register(160, 160, "HandleActivityMessage", [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
    UsedAmmuManager().ThrowMessage(BodyRest(Body, 1));
  });
  message184.Register(161, 161, "HandleActivityMessage", [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
    UsedAmmuManager().BurstMessage(BodyRest(Body, 1));
  });
  message184.Register(162, 163, "HandleActivityMessage", HandleActivityMessage);
  message184.Register(164, 164, "OnWeatherSeason", OnWeatherSeason);
  message184.Placeholder(165, 169, "HandleActivityMessage");
  // Quick spending of learning points: the server ends it, or lets the
  // study window's waiting request go.
  message184.Register(170, 170, "EndPillState",
                      [](Twb_StageCtrl&, uint8_t, const std::string&) { EndQuickSpend(); });
  message184.Register(171, 171, "StartPillCursor",
                      [](Twb_StageCtrl&, uint8_t, const std::string&) { StartQuickSpendCursor(); });
  message184.Placeholder(172, 176, "HandleActivityMessage");
  message184.Register(177, 177, "OnStorageBagContents", OnStorageBagContents);
  message184.Register(178, 179, "OnStorageBagMoved", OnStorageBagMoved);
  message184.Register(180, 180, "OnStorageBagState", OnStorageBagState);
  message184.Placeholder(181, 255, "HandleActivityMessage");
  // The server's verdict on a special cursor action (a practice book in
  // the golden-fight hours, an item whose conditions failed) ends it.
  message184.Register(210, 210, "ActionResult",
                      [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
                        const uint8_t result = BodyByte(Body, 1);
                        if (MouseCursor) MouseCursor->ActionResult(result);
                      });
  SubcodeTable& message151 = Table.Subcodes(151);
  message151.Register(11, 30, "OnBallCardMessage",
                      [](Twb_StageCtrl&, uint8_t, const std::string& Body) { HandleBallCardMessage(Body); });
  message151.Placeholder(31, 50, "OnLottoMessage");     // lotto tickets and draws
}
