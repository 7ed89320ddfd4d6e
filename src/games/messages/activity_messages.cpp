// Message 184: the activity messages, told apart by their first byte. The
// scattered coins (4), the treasure map's prompt (11) and the festival
// quizzes (96, 174, 182, 184) are the events', the check-in code (13) the
// trade's and the snowballs' throws and bursts (160, 161) the travel's.
#include <algorithm>
#include <string>

#include "battle/DZ_Unit.h"
#include "chat/notice.h"
#include "chat/wb_noteform.h"
#include "engine/wb_file.h"
#include "scene/Mirt_EventClass.h"
#include "frame/dorv_form.h"
#include "frame/wb_commandform.h"
#include "games/messages/message_handlers.h"
#include "games/tables/ZOV_Mj.h"
#include "games/tables/b_TheGameOfGoBang.h"
#include "games/tables/table_games.h"
#include "items/dorv_superpili.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "platform/record_bytes.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/B_Weather.h"
#include "scene/wb_scene.h"
#include "shell/message_body.h"
#include "shell/receive_table.h"
#include "shell/tables/item_table.h"
#include "shell/tables/npc_table.h"
#include "shell/wb_stage.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "skills/windows/RecordWugon.h"
#include "skills/windows/StudyWugon.h"
#include "social/family/children.h"
#include "ui/form_slot.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "world/AirLight.h"
#include "world/Barbecue.h"
#include "world/ItemNpc.h"
#include "world/wb_man.h"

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

// The picture of a server shape code: the six merged codes become 41087
// first; a code up to 10000 goes through the figure table (codes it does not
// list stay), a code above is an NPC id whose row gives the picture. A row
// beyond the table ends the message.
uint16_t ShapePicture(uint16_t Code) {
  if (IsOneOf(Code, MergedPictures)) Code = MergedPicture;
  if (Code <= 10000) {
    static constexpr uint16_t Figures[14] = {0, 1, 2, 3, 4, 6, 7, 8, 128, 129, 130, 132, 133, 134};
    return Code < 14 ? Figures[Code] : Code;
  }
  const uint16_t row = NpcIdMap[Code];
  if (row > 10000) throw ERangeError("NPC row out of range");
  return NpcTableA[row].Figure;
}

// The own man takes the guessed picture when the guessing time runs out.
void GuessGameTimeout(Twb_StageCtrl& Stage) {
  Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr;
  if (own) {
    own->FSpecialPic = 1;
    own->FSpecialPicId = uint16_t(Stage.FPendingShape);
  }
  if (NoteForm) NoteForm->AddNotice(GB("猜错了"), 0);
}

// Sub-code 150: records [id:4][shape:2] of men taking a special picture
// (0 none). A single byte after a record is the guess flag: with it set on
// the own man's record, the own man guesses under a timed cursor instead.
void ApplyManShapes(Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
  const int32_t ownId = wb_Mans && wb_Mans->MyRole ? wb_Mans->MyRole->FId : 0;
  const size_t n = BodyRecords(Body, 1, PictureRecord);
  for (size_t i = 0; i < n; ++i) {
    const size_t at = 1 + PictureRecord * i;
    RecordReader r(Body, at);
    const int32_t id = r.I32();
    const uint16_t picture = ShapePicture(r.U16());
    const uint8_t guess = Body.size() - (at + PictureRecord) == 1 ? uint8_t(Body.back()) : 0;
    if (id == ownId && guess == 1) {
      if (!MouseCursor) return;
      MouseCursor->LoadDataCursor(103, "cursor\\cur40_02.ani");
      Stage.FPendingShape = picture;
      Twb_StageCtrl* stage = &Stage;
      MouseCursor->StartTimedAction(5000, [stage](uint32_t) { GuessGameTimeout(*stage); });
      return;
    }
    // The own man's picture is kept for the map entries that follow.
    if (CommandForm && id == ownId) {
      CommandForm->FOwnShape = picture;
    }
    Twb_Man* man = wb_Mans ? wb_Mans->FindMan(id) : nullptr;
    if (!man) continue;
    if (picture == 0) {
      const bool onPictureMap = SceneCtrl && SceneCtrl->FMapNo == PictureMap;
      man->FSpecialPic = onPictureMap ? 1 : 0;
      if (onPictureMap) man->FSpecialPicId = PictureOfMap;
      continue;
    }
    if (IsOneOf(picture, BlinkingPictures)) man->FSpecialPicTime = TickClock;
    man->FSpecialPic = 1;
    man->FSpecialPicId = picture;
  }
}

// Sub-code 181: the same records for children, by their owner's id.
void ApplyChildShapes(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t ownId = wb_Mans && wb_Mans->MyRole ? wb_Mans->MyRole->FId : 0;
  const size_t n = BodyRecords(Body, 1, PictureRecord);
  for (size_t i = 0; i < n; ++i) {
    RecordReader r(Body, 1 + PictureRecord * i);
    const int32_t owner = r.I32();
    const uint16_t picture = ShapePicture(r.U16());
    if (CommandForm && owner == ownId) {
      CommandForm->FOwnShape = picture;
    }
    TDorv_ChildMan* child =
        ChildManager ? ChildManager->GetChild(ChildManager->IndexOfChild(TDorv_ChildMan::ChildIdOf(owner)))
                     : nullptr;
    if (!child) continue;
    child->Disguised = picture != 0 ? 1 : 0;
    child->Figure = picture;
  }
}

// Sub-code 172: the learning points the pill in use consumed.
void ShowPillPoints(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t points = BodyInt32(Body, 1);
  if (points < 0) throw ERangeError("negative points");
  const uint16_t item = CommandForm ? uint16_t(CommandForm->FUseItemCode) : 0;
  const char* pill = item == 28165 ? "你的生生造化丹消了" : item == 28201 ? "你的神佑丹消了"
                   : item == 63555 ? "你的特级神佑丹消了" : nullptr;
  if (MessageForm) MessageForm->ShowText(pill ? GB(pill) + std::to_string(points) + GB("学点") : std::string());
}

// A note chosen by a result byte: 1 the success text, anything else the
// failure text.
void NoteResult(const std::string& Body, const char* Success, const char* Failure) {
  const uint8_t result = BodyByte(Body, 1);
  if (NoteForm) NoteForm->AddNotice(GB(result == 1 ? Success : Failure), 0);
}

void Ignored(Twb_StageCtrl&, uint8_t, const std::string&) {}

// Sub-code 164: the seasonal snow is switched on; the weather's own frame
// starts it when the hour and the map allow.
void OnWeatherSeason(Twb_StageCtrl&, uint8_t, const std::string&) {
  if (!SceneCtrl) return;
  SceneCtrl->FWeatherSeason = 1;
  if (!WeatherManager) WeatherManager = std::make_unique<TB_WeatherManager>();
  WeatherManager->FMapHasWeather = MapHasWeather(SceneCtrl->FMapNo);
}

// Sub-codes 17-19: waist-bag records [id:2][durability:2][charges:1] after
// the sub-code: the listing (one record a place, so seven at most), the
// released places, the released pieces that came out (every record).
void OnWaistBagReply(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (!OwnRole) return;
  const uint8_t subCode = BodyByte(Body, 0);
  size_t n = BodyRecords(Body, 1, 5);
  if (subCode == 17) n = std::min(n, size_t(Twb_Role::WaistBagPlaces));
  for (size_t i = 0; i < n; ++i) {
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
  const size_t n = BodyRecords(Body, 1, 4);
  for (size_t i = 0; i < n; ++i) {
    const uint16_t id = BodyWord(Body, 1 + 4 * i), count = BodyWord(Body, 3 + 4 * i);
    if (subCode <= 152) {
      // A sum beyond 16 bits is refused: the message ends there.
      for (const Twb_Role::TChestEntry& entry : OwnRole->FMedicineChest)
        if (entry.ItemId != 0 && uint16_t(entry.ItemId) == id && uint32_t(entry.Count) + count > 65535) return;
      OwnRole->AddToChest(id, count);
    } else {
      OwnRole->TakeFromChest(id, count);
      if (subCode == 153) OwnRole->AdjustItemCount(id, count, 0);
    }
  }
  // Only a list read to its end counts as loaded.
  if (subCode == 151) OwnRole->FMedicineBoxLoaded = 1;
}

// The placed objects of the map and the grill window: the manager is made
// (with the family's pictures) by the messages that add objects; changes and
// removals need it.
void HandlePlacedObjects(Twb_StageCtrl&, uint8_t, const std::string& Body) {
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

// One piece leaves the bags: a free one first, else one on the shortcut
// bar.
void RemoveFreeOrShortcutPiece(uint16_t Code, uint16_t Durability, uint8_t Charges) {
  if (OwnRole && !OwnRole->RemoveItem(Code, Durability, Charges, 0))
    OwnRole->RemoveItem(Code, Durability, Charges, 20);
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
  // The storage bag menu's row: 1 stores, 2 takes out; else only a view.
  const int32_t tag = Dorv_Form ? Dorv_Form->ListTag : 0;
  const uint8_t mode = tag == 1 || tag == 2 ? uint8_t(tag) : 0;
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
    if (subCode == 178) OwnRole->FSackNotEmpty = 1;
  }
  for (size_t i = 0; i < n; ++i) {
    const size_t at = 1 + StorageRecord * i;
    const uint16_t code = BodyWord(Body, at), durability = BodyWord(Body, at + 2);
    const uint8_t charges = BodyByte(Body, at + 4);
    if (subCode == 179)
      OwnRole->AddItem(code, durability, charges, 0);
    else
      RemoveFreeOrShortcutPiece(code, durability, charges);
  }
}

// Sub-code 180: whether the storage bag still holds pieces; a body without
// its flag ends at the missing byte.
void OnStorageBagState(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t flag = BodyByte(Body, 1);
  if (OwnRole) OwnRole->FSackNotEmpty = flag == 1 ? 1 : 0;
}


// Sub-code 3: [code:2][old durability:2][charges:1][2 unread][new
// durability:2]: the worn piece (the weapon first) takes its new durability.
void OnItemDurability(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  RecordReader r(Body, 1);
  const uint16_t code = r.U16(), old = r.U16();
  const uint8_t charges = r.U8();
  r.U16();
  const uint16_t durability = r.U16();
  if (OwnRole) OwnRole->SetPieceDurability(code, old, durability, charges);
}

constexpr int32_t PkShapes[] = {47, 65, 67};

bool IsPkShape(int32_t Shape) {
  for (const int32_t shape : PkShapes)
    if (shape == Shape) return true;
  return false;
}

// Sub-code 7: the server accepts a practice book's cursor in the golden
// fight hours; the cursor becomes a working one of the same shape.
void OnPkCursorConfirmed(Twb_StageCtrl&, uint8_t, const std::string&) {
  if (!MouseCursor) return;
  const int32_t shape = MouseCursor->FShape;
  // The third practice item's cursor works as the arrow.
  if (shape == 65) MouseCursor->FActionKind = 2;
  if (IsPkShape(shape)) MouseCursor->SetActionCursor(2, shape, "cursor\\cur50_02.ani");
  if (SceneCtrl) SceneCtrl->FTimedActionTime = TickClock;
  MouseCursor->FTimedStart = TickClock;
  if (CursorGame) CursorGame->FocusChatEditor();
}

// Sub-code 8: an attack broke the practice off.
void OnPracticeBroken(Twb_StageCtrl&, uint8_t, const std::string&) {
  Notice("修练武学秘笈时，被PK走火入魔");
  if (MouseCursor) MouseCursor->CancelMode();
  if (SceneCtrl) SceneCtrl->FTimedAction = 0;
}

// Sub-code 9: [art:2][level:2][proficiency:4] of a practised art.
void OnPracticeResult(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  RecordReader r(Body, 1);
  const uint16_t art = r.U16(), level = r.U16();
  const int32_t proficiency = r.I32();
  if (proficiency < 0) throw ERangeError("negative proficiency");
  if (OwnRole) OwnRole->SetArtProgress(art, level, proficiency);
  const std::string name = KFManager ? KFManager->GetKFName(art) : std::string();
  Notice(GB("修练「") + name + GB("」，等级：") + std::to_string(level) + GB("，熟练度：") +
         std::to_string(proficiency));
}

// Sub-codes 29 (food put on the grill) and 30 (grilled food received):
// [code:2][durability:2][charges:1]. The same food twice in a row is
// announced once.
void OnGrillFood(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t sub = BodyByte(Body, 0);
  RecordReader r(Body, 1);
  const uint16_t code = r.U16(), durability = r.U16();
  const uint8_t charges = r.U8();
  if (sub == 29) {
    Notice(ItemName(code) + GB("已经置入烤肉架"));
    RemoveFreeOrShortcutPiece(code, durability, charges);
    return;
  }
  if (CommandForm && code != uint16_t(CommandForm->FUseItemCode)) {
    Notice(GB("香喷喷，热腾腾的") + ItemName(code) + GB("，好烫哦！趁热吃吧！"));
    CommandForm->FUseItemCode = int16_t(code);
  }
  if (OwnRole) OwnRole->AddItem(code, durability, charges, 0);
}

// Sub-code 31: [kind:1][result:1] of placing a campfire (1) or a grill (2):
// the placed item leaves the bags, or the refusal is noted.
void OnCampfirePlaced(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t kind = BodyByte(Body, 1);
  if (kind != 1 && kind != 2) return;
  const uint8_t result = BodyByte(Body, 2);
  if (result == 1) return RemoveFreeOrShortcutPiece(kind == 1 ? 45028 : 45029, 0, 200);
  Notice(kind == 1 ? "造营火数量客满，请稍待..." : "放置烤肉架失败");
}

// Sub-code 43: a value the server keeps on the character, stored less
// 60000.
void OnActivityValue(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t value = BodyInt32(Body, 1);
  if (OwnRole) OwnRole->FActivityValue = int32_t(int64_t(value) - 60000);
}

// Sub-codes 97, 175, 183 and 185: the verdict on a quiz answer.
void OnQuizVerdict(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t sub = BodyByte(Body, 0);
  const uint8_t answer = BodyByte(Body, 1);
  const char* note = nullptr;
  if (answer == 1) note = "答对了";
  else if (answer == 2 || sub == 97) note = "答错了";
  else if (sub == 175 && answer == 3) note = "有默契喔";
  else if (sub == 175 && answer == 4) note = "默契有待加强";
  if (note) Notice(note);
}

// Sub-code 98: the organisation's count of sand castles.
void OnSandCastleCount(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t count = BodyInt32(Body, 1);
  if (count < 0) throw ERangeError("negative count");
  Notice(GB("目前组织沙堡总数量：") + std::to_string(count) + GB("个"));
}

// Sub-code 99: planting a pumpkin, a snowman or a sand castle refused.
void OnPlantingAnswer(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (BodyByte(Body, 1) != 1) return Notice("比赛未开始");
  const uint16_t item = CommandForm ? uint16_t(CommandForm->FUseItemCode) : 0;
  if (item == 44232) Notice("只能同时种一株南瓜");
  if (item == 58106) Notice("只能同时堆一雪人");
  if (item == 63012) Notice("只能同时堆一沙堡");
}

// Sub-code 173: [fighter:4][amount:2]: a rising "+amount" over the fighter.
void ShowBattleGain(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  RecordReader r(Body, 1);
  const int32_t fighter = r.I32();
  const uint16_t amount = r.U16();
  if (!DZ) return;
  DZ->FGainFighterId = fighter;
  DZ->FGainText = std::to_string(amount);
  DZ->FGainOn = 1;
  DZ->FGainStart = TickClock;
}

// Sub-code 176: the random draw the map events waited for is settled.
void OnRandomSettled(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (BodyByte(Body, 1) == 1 && EventPack) EventPack->FWaitRandom = 0;
}

}  // namespace

void Games::RegisterMessage184(SubcodeTable& message184) {
  // Sub-codes with no case of their own are taken and dropped.
  for (const auto& [first, last] : {std::pair{0, 0}, {12, 12}, {14, 15}, {34, 34}, {44, 50}, {66, 69}, {79, 89},
                                    {107, 109}, {115, 149}, {155, 159}, {165, 169}, {207, 209}, {211, 255}})
    message184.Register(uint8_t(first), uint8_t(last), "HandleActivityMessage", Ignored);
  message184.Register(1, 1, "ShowWishLight", [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
    ShowWishLight(BodyRest(Body, 1));
  });
  message184.Register(2, 2, "HandleActivityMessage", [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
    NoteResult(Body, "抹施毒成功", "抹施毒失败");
  });
  message184.Register(3, 3, "SetItemDurability", OnItemDurability);
  message184.Register(5, 5, "OpenArtRecordList", [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
    OpenArtRecordList(Body.substr(1));
  });
  message184.Register(6, 6, "HandleActivityMessage", [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
    NoteResult(Body, "武功记录成功", "武功记录失败");
  });
  message184.Register(7, 7, "HandleActivityMessage", OnPkCursorConfirmed);
  message184.Register(8, 8, "HandleActivityMessage", OnPracticeBroken);
  message184.Register(9, 9, "SetArtProgress", OnPracticeResult);
  // The map event's dialogue goes on with the choices it collected.
  message184.Register(10, 10, "ShowCollectedChoice", [](Twb_StageCtrl&, uint8_t, const std::string&) {
    if (SceneCtrl) SceneCtrl->ShowCollectedChoice();
  });
  message184.Register(16, 16, "HandleActivityMessage", [](Twb_StageCtrl&, uint8_t, const std::string&) {
    if (NoteForm) NoteForm->AddNotice(GB("自宫成功"), 0);
    if (OwnRole) OwnRole->FCastrated = 1;
  });
  message184.Register(17, 19, "OnWaistBagReply", OnWaistBagReply);
  message184.Register(20, 28, "HandlePlacedObjects", HandlePlacedObjects);
  message184.Register(29, 30, "HandleActivityMessage", OnGrillFood);
  message184.Register(31, 31, "HandleActivityMessage", OnCampfirePlaced);
  message184.Register(43, 43, "HandleActivityMessage", OnActivityValue);
  message184.Register(51, 65, "TZOV_Mj", [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
    HandleMahjongMessage(BodyByte(Body, 0), BodyRest(Body, 1));
  });
  message184.Register(90, 95, "HandlePlacedObjects", HandlePlacedObjects);
  message184.Register(97, 97, "HandleActivityMessage", OnQuizVerdict);
  message184.Register(98, 98, "HandleActivityMessage", OnSandCastleCount);
  message184.Register(99, 99, "HandleActivityMessage", OnPlantingAnswer);
  message184.Register(100, 106, "TB_GoGame", [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
    HandleGoMessage(BodyByte(Body, 0), BodyRest(Body, 1));
  });
  message184.Register(110, 114, "TB_GoBang", [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
    HandleGoBangMessage(BodyByte(Body, 0), BodyRest(Body, 1));
  });
  message184.Register(150, 150, "ApplyManShapes", ApplyManShapes);
  message184.Register(151, 154, "OnMedicineChestReply", OnMedicineChestReply);
  message184.Register(162, 163, "HandlePlacedObjects", HandlePlacedObjects);
  message184.Register(164, 164, "HandleActivityMessage", OnWeatherSeason);
  // Quick spending of learning points: the server ends it, or lets the
  // study window's waiting request go.
  message184.Register(170, 170, "EndPillState",
                      [](Twb_StageCtrl&, uint8_t, const std::string&) { EndQuickSpend(); });
  message184.Register(171, 171, "StartPillCursor",
                      [](Twb_StageCtrl&, uint8_t, const std::string&) { StartQuickSpendCursor(); });
  message184.Register(172, 172, "ShowPillPoints", ShowPillPoints);
  message184.Register(173, 173, "ShowBattleGain", ShowBattleGain);
  message184.Register(175, 175, "HandleActivityMessage", OnQuizVerdict);
  message184.Register(176, 176, "HandleActivityMessage", OnRandomSettled);
  message184.Register(177, 177, "OnStorageBagContents", OnStorageBagContents);
  message184.Register(178, 179, "OnStorageBagMoved", OnStorageBagMoved);
  message184.Register(180, 180, "OnStorageBagState", OnStorageBagState);
  message184.Register(181, 181, "ApplyChildShapes", ApplyChildShapes);
  message184.Register(183, 183, "HandleActivityMessage", OnQuizVerdict);
  message184.Register(185, 185, "HandleActivityMessage", OnQuizVerdict);
  message184.Register(186, 197, "TGorp_ChessMJ", [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
    HandleChessMjMessage(BodyByte(Body, 0), BodyRest(Body, 1));
  });
  // A player left a game table: the leave operation of the game the
  // selector names runs with or without its game.
  SubcodeTable& leaving = message184.Split(198, "HandleActivityMessage");
  leaving.Register(0, 0, "HandleActivityMessage", Ignored);
  leaving.Register(1, 1, "TB_GoGame.PlayerLeft", [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
    TB_GoGame::PlayerLeft(BodyRest(Body, 1));
  });
  leaving.Register(3, 3, "HandleActivityMessage", Ignored);
  leaving.Register(4, 4, "TB_GoBang.PlayerLeft", [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
    TB_GoBang::PlayerLeft(BodyRest(Body, 1));
  });
  leaving.Register(5, 5, "TGorp_ChessMJ.HandlePlayerNotice", [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
    TGorp_ChessMJ::HandlePlayerNotice(BodyRest(Body, 1));
  });
  leaving.Register(6, 6, "TGorp_Poker.HandlePlayerNotice", [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
    TGorp_Poker::HandlePlayerNotice(BodyRest(Body, 1));
  });
  leaving.Register(7, 255, "HandleActivityMessage", Ignored);
  message184.Register(199, 206, "TGorp_Poker", [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
    HandlePokerMessage(BodyByte(Body, 0), BodyRest(Body, 1));
  });
  // The board-game hall (32, 33, 35-42), the chess table (70-78, 198/2).
  RegisterHallMessages(message184);
  // The server's verdict on a special cursor action (a practice book in
  // the golden-fight hours, an item whose conditions failed) ends it.
  message184.Register(210, 210, "ActionResult", [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
    const uint8_t result = BodyByte(Body, 1);
    if (MouseCursor) MouseCursor->ActionResult(result);
  });
}
