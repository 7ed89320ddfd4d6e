// The own character's state messages: item counts and gifts, values and
// maxima, state bytes and flags, walking speed, and a few map-wide values
// (scene value, bounty list, map marks).
#include <algorithm>

#include "chat/notice.h"
#include "chat/wb_noteform.h"
#include "shell/world_stage_hooks.h"
#include "frame/wb_controlform.h"
#include "net/wb_msgsender.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "platform/record_bytes.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "scene/world_map.h"
#include "shell/tables/item_table.h"
#include "shell/message_body.h"
#include "platform/tick_clock.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "skills/advanced/HighLevelSkill.h"
#include "world/wb_man.h"
#include "world/wb_hunter.h"
#include "world/wb_party.h"
#include "world/wb_player.h"

namespace {

// Applies the server's messages about the own character, and a few about the whole map, to the
// objects that hold those values. A handler reads fixed offsets or walks records of a fixed size,
// with BodyRecords giving their number, and does without a role, man or form that does not exist.
// OnItemCount goes furthest: after removing used items it may refill the shortcut bar from the bag
// or ask the server for new supplies, by way of RefillBarOrAskSupply28007 and RefillShortcutBar.
uint8_t ItemKindOf(uint16_t Code) {
  int row = 0;
  return GetItemRecord(Code, row).Kind;
}

}  // namespace

void Twb_StageCtrl::OnItemCount(const std::string& Body) {
  const uint16_t item = BodyWord(Body, 0), value = BodyWord(Body, 2);
  const uint8_t charges = BodyByte(Body, 4), count = BodyByte(Body, 5);
  if (!OwnRole) return;
  const uint8_t kind = ItemKindOf(item);
  // For kind 18 a count of 0 means a piece to add; for other kinds a count of 0 removes nothing.
  if (kind == 18 && count == 0) OwnRole->AddItem(item, value, charges, 0);
  // Pieces in use go first.
  for (int i = 0; i < count; ++i)
    if (!OwnRole->RemoveItem(item, value, charges, 17)) OwnRole->RemoveItem(item, value, charges, 0);
  if (kind == 27)
    if (Twb_Man* own = OwnMan()) own->SetGlowByItem(item);
  Twb_Man* own = OwnMan();
  // Everything below is resupply, which runs only with FMode set. The range 3 to 5 also keeps the
  // index k within its tables.
  if (!own || own->FKindFlags < 3 || own->FKindFlags > 5 || !HighLevelSkill ||
      !HighLevelSkill->FMode)
    return;
  if (item == 28007) return RefillBarOrAskSupply28007();
  static const uint16_t Supplies[] = {45001, 45007, 45010, 45401, 45403, 45421, 45423};
  for (uint16_t supply : Supplies) {
    if (item != supply) continue;
    static const uint16_t Checked[3] = {45010, 45001, 45007};
    static const uint8_t Request[3] = {2, 3, 1};
    // The flags, not the item just used, choose what is checked: flags 3 check 45010 and send
    // request 2, flags 4 check 45001 and send 3, flags 5 check 45007 and send 1.
    const int k = own->FKindFlags - 3;
    if (!OwnRole->CompareItemCount(Checked[k], 0, 2) && MsgSender) MsgSender->SendFamily9E27(Request[k]);
  }
}

void Twb_StageCtrl::RefillBarOrAskSupply28007() {
  // Nothing happens while the shortcut bar still holds a piece.
  if (!OwnRole || OwnRole->CountShortcutItem(28007) != 0) return;
  if (OwnRole->CompareItemCount(28007, 0, 2))
    RefillShortcutBar(28007, 400);
  else if (MsgSender)
    MsgSender->SendFamily9E27(4);
}

void Twb_StageCtrl::RefillShortcutBar(uint16_t Item, int32_t Count) {
  if (Count < 1 || !OwnRole) return;
  // The page is noted before any item is placed and put back between saving and loading, so
  // LoadShortcutPage works on the page the player had.
  const int32_t page = GameSet ? GameSet->FShortcutPage : 0;
  const int bag = Twb_Role::BagOfItem(Item);
  const TBagSlot* slots = OwnRole->GetBag(bag);
  if (!slots) return;
  int placed = 0;
  for (int place = 0; place < OwnRole->FBagTop[bag - 1] && placed < Count; ++place) {
    const TBagSlot& slot = slots[place];
    const uint8_t state = slot.State & 0x7F;
    // The top bit of the state is ignored, so 0x80 counts as free like 0. The exception for bag 3
    // compares the whole byte: 4 is free there, 0x84 is not.
    const bool free = state == 0 || (bag == 3 && slot.State == 4);
    if (slot.ItemId != 0 && uint16_t(slot.ItemId) == Item && free) {
      OwnRole->AddToShortcutBar(bag, place);
      ++placed;
    }
  }
  // Without the form the items stay placed, but no page is saved or reloaded.
  if (!ControlForm) return;
  ControlForm->SaveShortcutPage();
  if (GameSet) GameSet->FShortcutPage = uint16_t(page);
  ControlForm->LoadShortcutPage();
}

void Twb_StageCtrl::OnItemsGiven(const std::string& Body) {
  // Nine bytes precede the records of item, value and one more byte, so a body of 19 bytes gives
  // two items.
  const size_t n = BodyRecords(Body, 9, 5);
  for (size_t i = 0; i < n && OwnRole; ++i) {
    RecordReader r(Body, 9 + 5 * i);
    const uint16_t item = r.U16(), value = r.U16();
    // The last byte is the only read left among the arguments; a second one here could run in
    // either order.
    OwnRole->AddItem(item, value, r.U8(), 0);
  }
}

void Twb_StageCtrl::OnVitalMaxima(const std::string& Body) {
  const uint16_t jing = BodyWord(Body, 0);
  // BodyId throws on a negative number. As all four values are read before the first is stored,
  // such a message leaves the old maxima whole.
  const int32_t qi = BodyId(Body, 2);
  const uint16_t shen = BodyWord(Body, 6);
  const uint8_t state = BodyByte(Body, 8);
  if (!OwnRole) return;
  OwnRole->FMaxJing = jing;
  OwnRole->FMaxQi = qi;
  OwnRole->FMaxShen = shen;
  OwnRole->FVitalState = state;
}

void Twb_StageCtrl::OnRoleValues(const std::string& Body) {
  // Seven bytes a record: key, index and a five-byte number, which needs the 64-bit value below.
  const size_t n = BodyRecords(Body, 0, 7);
  for (size_t i = 0; i < n && OwnRole; ++i) {
    const uint8_t key = BodyByte(Body, 7 * i), index = BodyByte(Body, 7 * i + 1);
    const int64_t value = BodyNumber5(Body, 7 * i + 2);
    OwnRole->SetStatusValue(key, index, value);
  }
}

void Twb_StageCtrl::OnRoleValues3(const std::string& Body) {
  const size_t n = BodyRecords(Body, 0, 8);
  for (size_t i = 0; i < n && OwnRole; ++i) {
    RecordReader r(Body, 8 * i);
    const uint8_t table = r.U8(), index = r.U8(), part = r.U8();
    // The reader has taken three bytes, so the number starts at offset 3 of the record and fills
    // it up to 8.
    OwnRole->SetSkillValue(table, index, part, BodyNumber5(Body, 8 * i + 3));
  }
}

void Twb_StageCtrl::OnAttributes(const std::string& Body) {
  // Six bytes a record: one for the attribute and five for its number.
  const size_t n = BodyRecords(Body, 0, 6);
  for (size_t i = 0; i < n && OwnRole; ++i)
    OwnRole->UpdateAttribute(BodyByte(Body, 6 * i), BodyNumber5(Body, 6 * i + 1));
}

void Twb_StageCtrl::OnArtProgress(const std::string& Body) {
  const uint16_t art = BodyWord(Body, 0), level = BodyWord(Body, 2);
  const int32_t exp = BodyId(Body, 4);
  if (OwnRole) OwnRole->SetArt(art, level, exp);
}

void Twb_StageCtrl::OnItemState(const std::string& Body) {
  const uint16_t item = BodyWord(Body, 0), value = BodyWord(Body, 2);
  const uint8_t c = BodyByte(Body, 4), d = BodyByte(Body, 5);
  if (OwnRole) OwnRole->WearEquipment(item, value, c, d);
}

void Twb_StageCtrl::OnRoleRecord(const std::string& Body) {
  if (OwnRole) OwnRole->LoadNamedState(Body);
}

void Twb_StageCtrl::OnRoleNotice(const std::string& Body) {
  const uint8_t sub = BodyByte(Body, 0);
  // Subs 1 and 2 are bare signals without data; sub 3 brings a list of players with their maximal
  // qi.
  if (sub == 1 || sub == 2) {
    if (OwnRole && sub == 1) OwnRole->WearCarriedItems();
    if (OwnRole && sub == 2) OwnRole->RecoveryStep();
    return;
  }
  if (sub != 3) return;
  const size_t n = BodyRecords(Body, 1, 8);
  for (size_t i = 0; i < n; ++i) {
    const int32_t id = BodyInt32(Body, 1 + 8 * i), qi = BodyInt32(Body, 5 + 8 * i);
    // A player who is not known here is skipped and the rest of the list still counts.
    if (!PlayerManager) continue;
    if (Twb_Player* player = PlayerManager->GetPlayer(PlayerManager->IndexOf(id))) player->FMaxQi = qi;
  }
}

void Twb_StageCtrl::OnRoleEffect(const std::string& Body) {
  const uint8_t sub = BodyByte(Body, 0);
  // Cases that break go on to refresh the man's state flags at the end, unknown subs included;
  // cases that return leave them alone.
  switch (sub) {
    case 1:
      if (OwnRole) OwnRole->FGuardSmoke = 1;
      Notice(GB("使用守护者之烟"), 0);
      break;
    case 2:
      if (OwnRole) OwnRole->FGuardSmoke = 0;
      Notice(GB("守护者之烟失效了"), 0);
      break;
    case 3: FInContest = 1; break;
    case 4: return;
    case 5:
    case 6: {
      const int32_t id = BodyInt32(Body, 1);
      const uint8_t level = BodyByte(Body, 5);
      // Only sub 5 for the own man gives a notice: above 20 the effect begins, at exactly 20 it is
      // over, and below 20 nothing is said. The speed level is set for both subs and for any man
      // found.
      if (sub == 5 && id == FOwnId && NoteForm) {
        if (level > 20) NoteForm->AddNotice(GB("你感到身轻如燕..."), 1);
        if (level == 20) NoteForm->AddNotice(GB("轻功效果已结束"), 1);
      }
      if (Twb_Man* man = wb_Mans ? wb_Mans->FindMan(id) : nullptr) {
        // The move clock is brought up to date while the old speed level is still set, so keep
        // this order.
        man->UpdateMoveClock();
        man->SetSpeedLevel(level);
      }
      return;
    }
    default: break;
  }
  if (OwnRole) OwnRole->UpdateManStateFlags();
}

// The scene switch is the server's answer to a map script that waits for it:
// on (1) is the yes answer, off (2, 3) the no; the scene fires the script's
// event of that answer or just stops waiting.
void Twb_StageCtrl::OnSceneSwitch(const std::string& Body) {
  const uint8_t sub = BodyByte(Body, 0);
  if (!SceneCtrl || sub < 1 || sub > 3) return;
  SceneCtrl->OnServerEventAnswer(sub == 1);
}

void Twb_StageCtrl::OnClockValues(const std::string& Body) {
  const int32_t sceneValue = BodyInt32(Body, 0);
  // Read before anything is applied: a negative value throws and leaves the game clock unchanged
  // as well.
  const int32_t stageValue = BodyId(Body, 4);
  // The scene value is the game clock to the ke, counted from now on.
  if (SceneCtrl) SceneCtrl->SetGameClockExact(sceneValue);
  FOnlineTime = stageValue;
  if (HunterManager) HunterManager->ResetAll();
}

void Twb_StageCtrl::OnBountyStates(const std::string& Body) {
  const size_t n = BodyRecords(Body, 0, 7);
  for (size_t i = 0; i < n && HunterManager; ++i) {
    // Seven bytes a record: a two-byte id, the order and a four-byte number.
    RecordReader r(Body, 7 * i);
    const uint16_t id = r.U16();
    const uint8_t order = r.U8();
    // The whole id: ids above 65535 chase the man they name.
    HunterManager->ApplyOrder(id, order, r.I32());
  }
}

void Twb_StageCtrl::OnBountyTaken(const std::string& Body) {
  const size_t n = BodyRecords(Body, 0, 2);
  // Here the body holds bare ids, and each is applied as order 1 with the own character as the man
  // named.
  for (size_t i = 0; i < n && HunterManager; ++i)
    HunterManager->ApplyOrder(BodyWord(Body, 2 * i), 1, FOwnId);
}

void Twb_StageCtrl::OnMapMarks(const std::string& Body) {
  if (!MapForm) return;
  // Marks beyond the size of FMarkers are dropped, which keeps the writes below inside it. Entries
  // from an earlier message behind the new count stay but are no longer counted.
  const size_t n = std::min(BodyRecords(Body, 0, 6), MapForm->FMarkers.size());
  MapForm->FMarkerCount = static_cast<uint8_t>(n);
  for (size_t i = 0; i < n; ++i)
    MapForm->FMarkers[i] = {BodyWord(Body, 6 * i), BodyWord(Body, 6 * i + 2), BodyWord(Body, 6 * i + 4)};
  // Runs for an empty list too, after the count has been set to 0.
  WorldStageHooks().Events.AreaMapMarked.Run();
}
