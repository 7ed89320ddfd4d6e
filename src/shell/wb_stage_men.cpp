// Characters on the map: who is there, where they stand and walk, how they
// look and what they wear, their directory records and a few shown marks.
#include "chat/notice.h"
#include "net/wb_msgsender.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "platform/record_bytes.h"
#include "role/wb_role.h"
#include "scene/wb_mapctrl.h"
#include "scene/ground_items.h"
#include "scene/wb_scene.h"
#include "shell/tables/item_table.h"
#include "shell/message_body.h"
#include "platform/tick_clock.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "skills/advanced/HighLevelSkill.h"
#include "text/ChineseCharactersConvert.h"
#include "world/vehicle_state.h"
#include "ui/wb_cursor.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/pets.h"
#include "world/wb_org.h"
#include "world/wb_faction.h"
#include "social/family/child_records.h"
#include "world/wb_party.h"
#include "world/wb_player.h"

namespace {

Twb_Man* FindMan(int32_t Id) { return wb_Mans ? wb_Mans->FindMan(Id) : nullptr; }

bool IsOwnMan(const Twb_Man* Man) { return Man && wb_Mans && Man == wb_Mans->MyRole; }

// Escort followers whose arrival shows an effect.
bool IsEscortFollower(uint16_t Kind) {
  static const struct {
    uint16_t First, Last;
  } Ranges[] = {{43001, 43010}, {47037, 47072}, {47085, 47090}, {47115, 47138},
                {47147, 47160}, {51019, 51054}, {51204, 51209}, {51283, 51320}};
  for (const auto& range : Ranges)
    if (Kind >= range.First && Kind <= range.Last) return true;
  return false;
}

// Repeated records of an id, a map and a record of RecordSize bytes the man
// reads: the man is found or made and reads his record. When the table has
// no room for him, his record is skipped and the next one read. Each record
// is read from a buffer of its own, so that a long message costs one pass
// over its bytes.
template <class Apply>
void ForEachManRecord(const std::string& Body, size_t RecordSize, Apply&& Read) {
  std::string record;
  for (size_t at = 0; at < Body.size();) {
    const int32_t id = BodyId(Body, at);
    const uint16_t map = BodyWord(Body, at + 4);
    at += 6;
    if (!wb_Mans) return;
    const bool known = wb_Mans->IndexOf(id) >= 0;
    const int index = wb_Mans->AddMan(id);
    if (index < 0) {
      BodyBytes(Body, at, RecordSize);  // a record cut short is still an error
      at += RecordSize;
      continue;
    }
    // The rest of the body when it is shorter than a record: the reader
    // refuses it as it would at the body's end.
    record.assign(Body, at, RecordSize);
    Read(*wb_Mans->GetMan(index), index, known, map, record);
    at += RecordSize;
  }
}

void SpecialPictureOn3345(Twb_Man& Man, uint16_t Map) {
  if (Map != 3345) return;
  Man.FSpecialPic = 1;
  Man.FSpecialPicId = 10102;
}

}  // namespace

void Twb_StageCtrl::OnMenAppear(const std::string& Body) {
  ForEachManRecord(Body, Twb_Man::AppearanceBytes, [](Twb_Man& man, int, bool, uint16_t map, std::string& rest) {
    man.ApplyAppearance(rest);
    man.NowMap = map;
    SpecialPictureOn3345(man, map);
  });
}

void Twb_StageCtrl::OnMenAppearance(const std::string& Body) {
  ForEachManRecord(Body, Twb_Man::AppearanceBytes, [](Twb_Man& man, int, bool, uint16_t map, std::string& rest) {
    man.ApplyAppearance(rest);
    man.NowMap = map;
  });
}

void Twb_StageCtrl::OnMenEnter(const std::string& Body) {
  ForEachManRecord(Body, Twb_Man::ShortAppearanceBytes, [](Twb_Man& man, int index, bool known,
                                                          uint16_t map, std::string& rest) {
    man.ApplyShortAppearance(rest);
    man.NowMap = map;
    if (!known && man.FFollower && IsEscortFollower(uint16_t(man.FFollower->FKind))) {
      man.FHoldOn = 1;
      man.FHoldTime = TickClock;
    }
    if (KidManager) KidManager->ShowChildOfMan(man.FId, index);
    // The man joins the team of his party's leader.
    const Twb_Player* player = FindPlayerById(man.FId);
    const int16_t partyId = player ? player->FPartyId : 0;
    if ((!SceneCtrl || !SceneCtrl->FAwaitArrival) && partyId != 0 && PartyManager && GroupManager) {
      const Twb_Party* party = PartyManager->GetParty(PartyManager->IndexOf(uint16_t(partyId)));
      if (party && party->FLeaderId != 0) {
        int32_t slot = GroupManager->IndexOfGroup(party->FLeaderId);
        if (slot < 0) slot = GroupManager->CreateGroup(party->FLeaderId, party->FName);
        Twb_Group* team = GroupManager->GetGroup(slot);
        if (team && man.FId != party->FLeaderId) team->AddMember(man);
      }
    }
    SpecialPictureOn3345(man, map);
  });
}

void Twb_StageCtrl::OnManLeave(const std::string& Body) {
  const int32_t id = BodyInt32(Body, 0);
  if (!FindMan(id)) return;
  if (GroupManager && GroupManager->FindGroup(id)) GroupManager->RemoveGroup(id);
  wb_Mans->RemoveMan(id);
}

void Twb_StageCtrl::OnMenWalk(const std::string& Body) {
  const size_t n = BodyRecords(Body, 0, 12);
  for (size_t i = 0; i < n; ++i) {
    RecordReader r(Body, 12 * i);
    const int32_t id = r.I32();
    const int32_t fromX = r.U16(), fromY = r.U16(), toX = r.U16(), toY = r.U16();
    // A negative id marks the end of the records the server meant.
    if (id < 0) return;
    Twb_Man* man = FindMan(id);
    if (man && !IsOwnMan(man)) man->MoveFromTo(fromX, fromY, toX, toY);
  }
}

void Twb_StageCtrl::OnManPlace(const std::string& Body) {
  const int32_t id = BodyInt32(Body, 0);
  const uint16_t x = BodyWord(Body, 4), y = BodyWord(Body, 6);
  const uint8_t direction = BodyByte(Body, 8);
  Twb_Man* man = FindMan(id);
  // Direction 10 is no placement: the facings are 0-7.
  if (!man || direction == 10) return;
  man->PlaceAt(x, y, direction);
  // In the two-sided sea battle the captain's ship stands where he does.
  if (SceneCtrl && SceneCtrl->FMapNo == 9857) VehicleState().PlaceShip(id, x, y);
  if (IsOwnMan(man)) {
    CancelPendingMove();
    if (MapCtrl) MapCtrl->SetCenter(x, y);
  }
}

void Twb_StageCtrl::OnManEmote(const std::string& Body) {
  const int32_t id = BodyInt32(Body, 0);
  const int32_t target = BodyId(Body, 4);
  const uint8_t emote = BodyByte(Body, 8);
  if (!GameSet || !GameSet->ShowEmotes()) return;
  if (Twb_Man* man = FindMan(id)) man->DoEmote(emote, target);
}

void Twb_StageCtrl::OnNickname(const std::string& Body) {
  const int32_t id = BodyInt32(Body, 0);
  const std::string nickname = BodyRest(Body, 4);
  if (Twb_Player* player = FindPlayerById(id)) player->SetNickname(nickname);
  if (id == FOwnId) Notice(GB("外号更改为 ") + nickname);
}

void Twb_StageCtrl::OnEquip(const std::string& Body) {
  const int32_t id = BodyInt32(Body, 0);
  Twb_Man* man = FindMan(id);
  const bool own = id == FOwnId;
  const size_t n = BodyRecords(Body, 4, 6);
  for (size_t i = 0; i < n; ++i) {
    RecordReader r(Body, 4 + 6 * i);
    const uint8_t slot = r.U8();
    const uint16_t item = r.U16(), durability = r.U16();
    const uint8_t charges = r.U8();
    if (own && OwnRole) {
      if (slot == 255) {
        OwnRole->ReturnPendingEquipment(item, durability, charges);
        continue;
      }
      if (Twb_Role::IsSectWeapon(item))
        OwnRole->ForceEquip(item, durability, slot, charges);
      else
        OwnRole->SettleEquip(slot, item, durability, charges);
      // An attribute weapon may still need its martial art.
      static const struct {
        uint16_t First, Last;
      } Attributed[] = {{11180, 11184}, {12181, 12185}, {13105, 13109},
                        {14095, 14099}, {15119, 15123}, {18120, 18124}};
      for (const auto& range : Attributed)
        if (item >= range.First && item <= range.Last) OwnRole->PromptWeaponArt();
    }
    if (slot == 255) continue;
    if (man) man->SetEquipment(slot, item, durability, charges);
  }
}

void Twb_StageCtrl::OnUnequip(const std::string& Body) {
  const int32_t id = BodyInt32(Body, 0);
  Twb_Man* man = FindMan(id);
  const bool own = id == FOwnId;
  for (size_t i = 4; i < Body.size(); ++i) {
    const uint8_t slot = uint8_t(Body[i]);
    if (own) {
      if (!OwnRole) continue;
      if (slot < 10) {
        OwnRole->SettleUnequip(slot);
        if (man) man->ClearEquipment(slot);
      } else {
        OwnRole->ApplyUnequipOrder(slot);
      }
    } else if (man) {
      if (slot == 10)
        man->ClearAllEquipment();
      else
        man->ClearEquipment(slot < 21 ? slot : uint8_t(slot - 20));
    }
  }
}

void Twb_StageCtrl::OnManFallen(const std::string& Body) {
  const int32_t id = BodyInt32(Body, 0);
  const uint16_t keyA = BodyWord(Body, 4), keyB = BodyWord(Body, 6);
  const uint16_t x = BodyWord(Body, 8), y = BodyWord(Body, 10);
  if (keyA != 0 && BodyManager) BodyManager->AddRelic(id, keyA, keyB, x, y);
  // The revive record without its 50-byte block, which is not used.
  std::string revive = BodyRest(Body, 12);
  const size_t at = 2 + 5 * size_t(BodyWord(revive, 0));
  BodyBytes(revive, at, 50);
  revive.erase(at, 50);
  if (id == FOwnId) {
    if (OwnRole) {
      OwnRole->ClearAllItems();
      OwnRole->LoadFullState(revive);
    }
    if (Twb_Man* own = FindMan(id)) own->StopMove();
    if (MenuHandler) MenuHandler->FHovered = nullptr;
  } else if (wb_Mans) {
    wb_Mans->RemoveMan(id);
  }
}

namespace {
// Repeated directory entries: the player is found or added and reads his
// entry; Announce runs after each. A whole entry with its id is there before
// anything is added; an entry a full directory has no room for is skipped.
// The entries are read where they lie: taking each off the front of the
// body moved the rest of a 64 KB body once per entry.
template <class After>
void ReadPlayerEntries(const std::string& Body, After&& Announce) {
  for (size_t at = 0; at < Body.size() && PlayerManager;) {
    const int32_t id = BodyId(Body, at);
    const size_t name = BodyByte(Body, at + 4);
    const size_t nickname = BodyByte(Body, at + 5 + name);
    const size_t entry = 14 + name + nickname;
    std::string fields = BodyBytes(Body, at + 4, entry - 4);
    int index = PlayerManager->IndexOf(id);
    if (index < 0) index = PlayerManager->Add(id);
    if (index >= 0) PlayerManager->ReadEntry(index, fields);
    at += entry;
    Announce(id);
  }
}
}  // namespace

void Twb_StageCtrl::OnPlayerRecords(const std::string& Body) {
  ReadPlayerEntries(Body, [](int32_t) {});
}

void Twb_StageCtrl::OnPlayersOnline(const std::string& Body) {
  ReadPlayerEntries(Body, [](int32_t id) {
    NotifyFriendOnline(id, 1);
  });
}

void Twb_StageCtrl::OnSectRecord(const std::string& Body) {
  if (FactionManager) FactionManager->ReadSectRecords(BodyWord(Body, 0), BodyRest(Body, 2));
}

void Twb_StageCtrl::OnOrgRecords(const std::string& Body) {
  std::string rest = Body;
  while (!rest.empty() && OrgManager) {
    const uint16_t id = BodyWord(rest, 0);
    std::string entry = rest.substr(2);
    Twb_Organization read;
    read.ReadEntry(entry);  // a cut entry is a range error before anything is added
    Twb_Organization* org = OrgManager->GetOrg(OrgManager->Add(int16_t(id)));
    if (!org) throw ERangeError("organisation directory full");
    read.FId = id;
    *org = read;
    rest = std::move(entry);
  }
  if (wb_Mans) wb_Mans->RefreshOrgNames();
}

void Twb_StageCtrl::OnPartyMembers(const std::string& Body) {
  for (size_t at = 0; at < Body.size() && PartyManager;) {
    const uint16_t id = BodyWord(Body, at);
    const int32_t leader = BodyId(Body, at + 2);
    const size_t n = BodyByte(Body, at + 6);
    const std::string name = BodyBytes(Body, at + 7, n);
    at += 7 + n;
    Twb_Party* party = PartyManager->GetParty(PartyManager->Add(id));
    if (!party) return;  // a full directory ends the message here
    party->SetLeaderAndName(FindPlayerById(leader), name);
  }
  if (GroupManager) GroupManager->RebuildGroups();
}

void Twb_StageCtrl::OnManFlash(const std::string& Body) {
  if (Twb_Man* man = FindMan(BodyInt32(Body, 0))) man->ShowDuelMarker();
}

void Twb_StageCtrl::OnManKind(const std::string& Body) {
  const int32_t id = BodyInt32(Body, 0);
  const uint8_t kind = BodyByte(Body, 4), state = BodyByte(Body, 5);
  Twb_Man* man = FindMan(id);
  if (!man) return;
  const uint8_t previous = man->FKindFlags;
  man->FKindFlags = kind;
  man->FStateFlags = state;
  if (!IsOwnMan(man) || !MouseCursor) return;
  if (kind >= 3 && kind <= 6 && MouseCursor->FWorkState == 1) MouseCursor->FWorkState = 2;
  const bool stall = OwnRole && OwnRole->FStall;
  // Back to standing after a step of repeating work: the next step.
  if (kind == 0 && !stall && MouseCursor->FWorkState == 2) MouseCursor->RepeatWork(0);
  if (kind == 0 && stall && previous != 6 && !(MirtWork && MirtWork->FWorking)) {
    if (MirtWork) MirtWork->StopWork();
    MouseCursor->SetShape(0);
    if (SceneCtrl) SceneCtrl->FTimedAction = 0;
    if (OwnRole) OwnRole->FWorkTargetKind = 0;
  }
  if (kind >= 3 && kind <= 5 && HighLevelSkill && HighLevelSkill->FMode && OwnRole) {
    RefillBarOrAskSupply28007();
    static const uint16_t Supply[3] = {45010, 45001, 45007};
    static const uint8_t Request[3] = {2, 3, 1};
    if (!OwnRole->CompareItemCount(Supply[kind - 3], 0, 2) && MsgSender)
      MsgSender->SendFamily9E27(Request[kind - 3]);
  }
}

void Twb_StageCtrl::OnManFollower(const std::string& Body) {
  const int32_t id = BodyInt32(Body, 0);
  const uint16_t kind = BodyWord(Body, 4);
  Twb_Man* man = FindMan(id);
  if (!man) return;
  if (kind == 0)
    man->ClearFollower();
  else
    man->SetFollower(kind);
}

void Twb_StageCtrl::OnManMarkLevel(const std::string& Body) {
  const int32_t id = BodyInt32(Body, 0);
  const uint8_t value = BodyByte(Body, 4);
  Twb_Man* man = FindMan(id);
  if (!man) return;
  if (value == 0)
    man->ClearGlow();
  else
    man->SetGlow(value);
}

void Twb_StageCtrl::OnPlayerSect(const std::string& Body) {
  const int32_t id = BodyInt32(Body, 0);
  const uint16_t sect = BodyWord(Body, 4);
  if (Twb_Player* player = FindPlayerById(id)) player->FSectId = sect;
}

void Twb_StageCtrl::OnManItemEffect(const std::string& Body) {
  const uint16_t item = BodyWord(Body, 0);
  const int32_t id = BodyInt32(Body, 5);
  if (Twb_Man* man = FindMan(id)) man->ShowSkillByItem(item);
}

void Twb_StageCtrl::OnManBadge(const std::string& Body) {
  const int32_t id = BodyInt32(Body, 0);
  const uint8_t which = BodyByte(Body, 4), value = BodyByte(Body, 5);
  Twb_Man* man = FindMan(id);
  if (!man) return;
  if (which == 1) man->FSide = value;
  if (which == 2) man->FCraftBadge = value;
}
