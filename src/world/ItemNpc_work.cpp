// The rules of work areas and stall places.
#include <algorithm>
#include <unordered_set>
#include <vector>

#include "chat/notice.h"
#include "engine/wb_db.h"
#include "engine/wb_graph.h"
#include "frame/wb_commandform.h"
#include "frame/wb_controlform.h"
#include "net/wb_msgsender.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "platform/record_bytes.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/ground_items.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "shell/tables/item_table.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "skills/advanced/HighLevelSkill.h"
#include "skills/advanced/PermitWorkerForm.h"
#include "skills/advanced/Radar.h"
#include "text/wb_tpu_chin.h"
#include "ui/wb_cursor.h"
#include "ui/wb_menu_type.h"
#include "world/ItemNpc.h"
#include "world/man_helpers.h"
#include "world/wb_man.h"

namespace {

// Keeps work areas and player stalls in step with the server and draws both. UpdateWorkAreas turns
// packed records into WorkAreaKind objects or removes them; TickWorkArea and DrawWorkArea animate
// them, and ClickWorkArea decides whether a click starts work. A stall is three linked things: an
// object stored under its owner's id, ground items tagged with that id, and bit 8 in the owner's
// FEffectFlags. Adding and removing therefore have to touch all three. The own character's
// FBusyMode, FWorkAreaId and the skill's FWorkArea are shared state that ties a running job to its
// area.
int32_t CursorShape() { return MouseCursor ? MouseCursor->FShape : 0; }

// The own character's automatic advanced-skill work is under way.
bool OwnWorkInProgress() { return OwnRole && OwnRole->FBusyMode == 2; }

// The picture number of the item that made a work area; 1 outside the ranges.
int WorkPictureNumber(uint16_t Code) {
  // The ranges do not overlap, so their order is free, but a code in a gap, such as 59031, falls
  // through to 1. Numbers 5 and 7 are skipped on purpose: UpdateWorkAreas spreads 4, 6 and 8 over
  // pairs of pictures.
  static const struct {
    uint16_t First, Last;
    int N;
  } Ranges[] = {{59001, 59030, 1},  {59034, 59063, 2},  {59067, 59096, 3},  {59301, 59330, 4},
                {59334, 59363, 6},  {59367, 59396, 8},  {59501, 59510, 9},  {59511, 59520, 10},
                {59521, 59530, 11}, {59601, 59630, 12}, {59634, 59663, 13}, {59667, 59696, 14}};
  for (const auto& r : Ranges)
    if (Code >= r.First && Code <= r.Last) return r.N;
  return 1;
}

// The name of a known item code; empty for a code the map does not know.
std::string KnownItemName(uint16_t Code) {
  // GetItemRecord reports the row through this variable; a row that is not positive marks the code
  // as unknown, and its record is then not used.
  int row = 0;
  const TItemRecord& rec = GetItemRecord(Code, row);
  return row > 0 ? rec.Name.Text() : std::string();
}

// The goods row of a stall style, 0 for none.
int GoodsRow(uint8_t Style) {
  // Styles without a case give 0, which makes PlaceStallGoods lay out nothing. The result counts
  // from 1, so callers subtract 1 before indexing GoodsPositions.
  switch (Style) {
    case 1: return 1;
    case 2: return 2;
    case 5: return 4;
    case 9: return 5;
    case 10: return 6;
    case 3: case 4: case 6: case 7: case 8: return 3;
    default: return 0;
  }
}

// Indexed by goods row minus 1, then by the entry's place in the goods string, giving an x and y
// offset. Ten places per row is why PlaceStallGoods stops at ten entries. The largest offsets, 230
// and 94, matter for the coordinate limits in AddStall.
constexpr int16_t GoodsPositions[6][10][2] = {
    {{47, 13}, {28, 47}, {87, 21}, {135, 4}, {73, 63}, {127, 44}, {182, 22}, {128, 83}, {176, 63}, {221, 45}},
    {{40, 31}, {87, 14}, {122, 0}, {95, 40}, {134, 19}, {134, 53}, {171, 39}, {140, 75}, {192, 62}, {219, 35}},
    {{21, 34}, {67, 9}, {109, 3}, {151, 3}, {191, 16}, {230, 36}, {188, 57}, {145, 72}, {102, 66}, {61, 54}},
    {{35, 53}, {76, 34}, {118, 24}, {160, 6}, {203, 0}, {106, 74}, {146, 63}, {183, 47}, {222, 37}, {208, 88}},
    {{37, 35}, {81, 19}, {121, 8}, {74, 56}, {118, 46}, {162, 28}, {123, 85}, {164, 67}, {203, 34}, {207, 72}},
    {{89, 0}, {140, 0}, {188, 4}, {228, 28}, {217, 74}, {173, 91}, {125, 94}, {75, 87}, {32, 61}, {42, 15}}};

}  // namespace

// --- Work areas --------------------------------------------------------------------------

void TDorv_ItemNpcManager::UpdateWorkAreas(const std::string& Body) {
  // Each record takes 13 bytes: code 2, owner 4, area id 2, x 2, y 2, action 1. An incomplete
  // record at the end is ignored. The reads must stay in this order, and the size given to Has
  // must change with them.
  RecordReader r(Body);
  while (r.Has(13)) {
    const uint16_t itemCode = r.U16();
    const int32_t owner = r.I32();
    const uint16_t areaId = r.U16(), x = r.U16(), y = r.U16();
    const uint8_t action = r.U8();
    // A negative owner ends the whole message, not just this record; records already handled stay
    // applied.
    if (owner < 0) return;
    // Done before the action is looked at, so any record about the own area closes the radar open
    // on it.
    if (owner == OwnPlayerId() && Radar && Radar->FAreaId == areaId) Radar->CloseForm();
    const int n = WorkPictureNumber(itemCode);
    if (action == 1) {
      // Turns the picture number into the kind that DrawWorkArea and ClickWorkArea switch on as
      // Value, and a picture within that kind. For example code 59340 gives n = 6, so kind 1 with
      // base 3, and Random(2) varies the picture from there. Code 59640 gives n = 13, so kind 4,
      // sub 2. Kind 2 keeps n itself as sub, which its drawing does not use.
      uint8_t kind, sub;
      if (n <= 3) kind = 3, sub = uint8_t(n);
      else if (n <= 8) kind = 1, sub = uint8_t(n - 3 + Random(2));
      else if (n <= 11) kind = 2, sub = uint8_t(n);
      else kind = 4, sub = uint8_t(n - 11);
      EnsureLoaded(WorkAreaKind);
      // The slot may yield no object, so the owner and caption are set only when one is found.
      // ClickWorkArea later compares OwnerId with the own player to tell the owner from an
      // authorised worker.
      if (TDorv_ItemNpc* o = GetItem(AddItem(areaId, WorkAreaKind, x, y, sub, kind))) {
        o->OwnerId = owner;
        o->Caption = KnownItemName(itemCode);
      }
    } else if (action == 2) {
      // The area the own character is authorised in, or the one his work
      // under way runs in (his own area, usually without authorisation).
      const bool worked = HighLevelSkill && HighLevelSkill->FWorkArea == areaId && OwnWorkInProgress();
      if (OwnRole && (OwnRole->FWorkAreaId == areaId || worked)) {
        OwnRole->FWorkAreaId = 0;
        if (HighLevelSkill) HighLevelSkill->SetWorkMode(1);
        if (MouseCursor) {
          MouseCursor->SetShape(0);
          MouseCursor->FWorkState = 0;
        }
        if (SceneCtrl) SceneCtrl->FTimedAction = 0;
        Notice("你的工作区已被回收了");
        // Clearing the busy mode makes OwnWorkInProgress false, so ClickWorkArea can start a new
        // job. It has to come after the worked test above, which relies on the old value.
        OwnRole->FBusyMode = 0;
      }
      // Runs for every removal record, whether or not the own character was tied to the area.
      RemoveItem(areaId, WorkAreaKind);
    }
  }
}

void TDorv_ItemNpc::TickWorkArea(uint32_t Now) {
  // The unsigned subtraction gives the right elapsed time even when the tick counter wraps round.
  // FrameA stays within 0 to 4, the range that the source rows in DrawWorkArea are built on.
  if (Now - LastFrameTick > Interval) {
    FrameA = uint16_t((FrameA + 1) % 5);
    LastFrameTick = Now;
  }
}

void TDorv_ItemNpc::DrawWorkArea(int32_t CameraX, int32_t CameraY) {
  // The row holds two x, y pairs, and the modulo keeps OffsetRow within six rows. Without a
  // manager nothing is drawn, not even kind 1, which needs no offsets.
  const int16_t* d = ItemNpcManager ? ItemNpcManager->WorkOffsets[OffsetRow % 6] : nullptr;
  if (!d) return;
  auto three = [&](int32_t P, const TRect* Source) {
    DrawPicture(P, CameraX, CameraY, 0, 0, Source, true);
    DrawPicture(P, CameraX, CameraY, d[0], d[1], Source, true);
    DrawPicture(P, CameraX, CameraY, d[2], d[3], Source, true);
  };
  switch (Value) {
    case 1:
      if (SubKind >= 1 && SubKind <= 6)
        DrawPicture(ItemNpcPics::TreeArea + SubKind - 1, CameraX, CameraY, 0, 0, nullptr, true);
      break;
    case 2: {
      static const int Fish[5] = {0, 1, 2, 0, 1};
      // The frame picks a strip 48 wide and 96 high: frame 3 reads rows 288 to 384. The Fish table
      // changes the picture along with the frame, so frame 3 goes back to the first picture but
      // uses its fourth strip.
      const TRect source{0, FrameA * 96, 48, FrameA * 96 + 96};
      three(ItemNpcPics::Fish + Fish[FrameA % 5], &source);
      break;
    }
    case 3: {
      if (SubKind < 1 || SubKind > 3) break;
      const TRect source{0, FrameA * 48, 96, FrameA * 48 + 48};
      three(ItemNpcPics::Ore + SubKind - 1, &source);
      break;
    }
    case 4:
      if (SubKind >= 1 && SubKind <= 3) three(ItemNpcPics::Seed + SubKind - 1, nullptr);
      break;
    default: break;
  }
}

void TDorv_ItemNpc::ClickWorkArea() {
  // The checks run from cheap refusals to the start of work. A worker must either own the area or
  // have its id in FWorkAreaId, and both paths meet at the common start at the end.
  if (!HighLevelSkill || !MenuHandler || !OwnRole) return;
  Tpelk_HighLevelSkill& skill = *HighLevelSkill;
  const int32_t mx = MenuHandler->FMouseX, my = MenuHandler->FMouseY;
  if (Value == 3) {
    const int32_t cx = MapCtrl ? MapCtrl->FViewLeft : 0, cy = MapCtrl ? MapCtrl->FViewTop : 0;
    // For kind 3 the mouse point, moved into map coordinates by the view origin, must be a blocked
    // point; other clicks inside the picture are dropped without a notice.
    if (!ItemNpcManager || !ItemNpcManager->IsPointBlocked(cx + mx, cy + my)) return;
  }
  const auto refuse = [](const char* Text) {
    Notice(Text);
    if (MouseCursor) MouseCursor->SetShape(0);
  };
  if (!skill.InWorkReach(mx, my)) return refuse("距离太远，无法工作或授权");
  if (!skill.HasWorkEnergy()) return refuse("(精力不足)无法工作");
  const bool owner = OwnerId == OwnPlayerId();
  if (Id == OwnRole->FWorkAreaId) {
    if (CursorShape() != 0 && skill.ToolMatchesKind(uint16_t(OwnRole->FWorkTool), Value)) skill.SetWorkMode(0);
  } else if (!owner) {
    Notice("你无法在此资源区工作");
    return;
  }
  if (owner) {
    if (CursorShape() != 0) {
      if (Value == 4) return;
      if (skill.ToolMatchesKind(uint16_t(OwnRole->FWorkTool), Value)) skill.SetWorkMode(0);
    } else {
      if (Value == 4) {
        // This does not return: control goes on to the OwnWorkInProgress test, which stops a
        // second start if the job has already set the busy mode.
        skill.StartAutoWork(4, Id, 0, 0, 0);
      } else if (Value == 2) {
        return;
      } else if (!PermitWorkerForm) {
        // The placed object id is stored before the message goes out, so it is already there when
        // a reply is handled.
        if (CommandForm) CommandForm->FPlacedObjectId = Id;
        if (MsgSender) MsgSender->SendWork07(uint16_t(Id));
      }
    }
  }
  // Work under way is not started again.
  if (OwnWorkInProgress()) return;
  if (SceneCtrl) {
    SceneCtrl->FTimedActionTime = TickClock;
    SceneCtrl->FTimedAction = 1;
  }
  skill.FResourceKind = Value;
  // UpdateWorkAreas compares this with the id of a removed area to stop an owner's job, since an
  // owner may work without FWorkAreaId being set.
  skill.FWorkArea = uint16_t(Id);
  skill.StartAutoWork(Value, Id, OwnRole->FWorkToolCharges, OwnRole->FWorkToolDurability,
                      int32_t(OwnRole->FWorkTool));
}

// --- Stall places ------------------------------------------------------------------------

void TDorv_ItemNpcManager::PlaceStallGoods(int32_t OwnerId, int32_t X, int32_t Y, uint8_t Style,
                                           const std::string& Goods) {
  const int row = GoodsRow(Style);
  // An entry is three bytes: goods byte, then the item code with its low byte first. Bytes 2, 16,
  // 39 mean goods 2 and code 10000. A leftover of one or two bytes is dropped.
  const size_t entries = std::min<size_t>(Goods.size() / 3, 10);
  for (size_t i = 0; i < entries && row > 0 && GdItemManager; ++i) {
    const uint8_t goods = uint8_t(Goods[3 * i]);
    // A goods byte past 235 would wrap its state into the pick-up range.
    if (goods > 235) continue;
    const uint16_t code = uint16_t(uint8_t(Goods[3 * i + 1]) | uint8_t(Goods[3 * i + 2]) << 8);
    // The place follows the entry's index, so a skipped entry leaves its spot empty instead of
    // moving the later goods. For style 1 the first entry lands at X - 68, Y + 38.
    const int16_t* p = GoodsPositions[row - 1][i];
    GdItemManager->AddOwnedItem(code, 0, uint16_t(X - 115 + p[0]), uint16_t(Y + 25 + p[1]), 200,
                                OwnerId, uint8_t(goods + Twb_GroundItem::StallGoodsState));
  }
}

void TDorv_ItemNpcManager::MarkStallOwner(int32_t OwnerId, bool Face) {
  Twb_Man* man = wb_Mans ? wb_Mans->FindMan(OwnerId) : nullptr;
  // Adding 8 sets the bit only because it is known to be clear here; a second addition would carry
  // into the next bit. An owner already marked is not turned either.
  if (!man || (man->FEffectFlags & 8)) return;
  man->FEffectFlags = uint8_t(man->FEffectFlags + 8);
  if (Face) man->FDirection = 4;
}

void TDorv_ItemNpcManager::AddStall(int32_t OwnerId, int32_t X, int32_t Y, uint8_t Style,
                                    uint8_t State, const std::string& Goods) {
  // Keeps the 16-bit item coordinates from overflowing at the top: X = 65395 with the largest
  // offset gives 65395 - 115 + 230 = 65510. It comes first, so a refused stall leaves no goods and
  // no owner mark.
  if (X > 65395 || Y > 65405) return;
  PlaceStallGoods(OwnerId, X, Y, Style, Goods);
  AddItem(OwnerId, StallKind, X, Y + 60, Style, State);
  MarkStallOwner(OwnerId, true);
}

int32_t TDorv_ItemNpcManager::CreateStallObject(int32_t OwnerId, int32_t X, int32_t Y,
                                                uint8_t Style, uint8_t State) {
  const int32_t slot = AddItem(OwnerId, StallKind, X, Y, Style, State);
  if (TDorv_ItemNpc* o = GetItem(slot)) {
    // The adverts, colour and owner name come from the Stage values, so these must be filled in
    // before the call. If no object was made, the slot is still returned as it is.
    o->Adverts = StageAdverts;
    o->AdvertCount = StageAdvertCount;
    // A new advert starts at its first line.
    o->AdvertIndex = 0;
    o->AdvertTick = 0;
    o->AdvertColour = StageColour;
    o->OwnerName = StageOwnerName;
  }
  return slot;
}

void TDorv_ItemNpcManager::AddStallWithAdverts(int32_t OwnerId, int32_t X, int32_t Y, uint8_t Style,
                                               uint8_t State, const std::string& Goods) {
  if (X > 65395 || Y > 65405) return;
  PlaceStallGoods(OwnerId, X, Y, Style, Goods);
  CreateStallObject(OwnerId, X, Y + 60, Style, State);
  // Unlike AddStall, the owner keeps his present direction.
  MarkStallOwner(OwnerId, false);
}

void TDorv_ItemNpcManager::RemoveStall(int32_t OwnerId) {
  RemoveItem(OwnerId, StallKind);
  if (GdItemManager) GdItemManager->RemoveOwnerItems(OwnerId, -1);
  Twb_Man* man = wb_Mans ? wb_Mans->FindMan(OwnerId) : nullptr;
  // Subtracting 8 is valid only while the bit is set. An absent or unmarked owner ends the call
  // here, after the stall and goods are gone but before FStallOpen is touched.
  if (!man || !(man->FEffectFlags & 8)) return;
  man->FEffectFlags = uint8_t(man->FEffectFlags - 8);
  if (OwnerId == OwnPlayerId() && ControlForm) ControlForm->FStallOpen = 0;
}

void TDorv_ItemNpcManager::RemoveStalls(const std::vector<int32_t>& OwnerIds) {
  // Removing only ever takes stalls and items away, so what the scans find
  // before the first id holds for every later one.
  std::unordered_set<int32_t> stallOwners, itemOwners;
  // Slots below the high-water mark may be empty and are skipped. The sets spare the removal calls
  // for ids that own no stall or no goods.
  for (int32_t i = 0; i < HighWater; ++i)
    if (const TDorv_ItemNpc* o = Items[size_t(i)].get(); o && o->Kind == StallKind) stallOwners.insert(o->Id);
  if (GdItemManager)
    for (int32_t i = 0; i < GdItemManager->FHighWater; ++i)
      if (const Twb_GroundItem* item = GdItemManager->FItems[size_t(i)].get()) itemOwners.insert(item->FOwnerId);
  for (const int32_t owner : OwnerIds) {
    if (stallOwners.count(owner)) RemoveItem(owner, StallKind);
    if (GdItemManager && itemOwners.count(owner)) GdItemManager->RemoveOwnerItems(owner, -1);
    Twb_Man* man = wb_Mans ? wb_Mans->FindMan(owner) : nullptr;
    // A repeated id finds the bit already cleared and stops here, so the flags are not reduced
    // twice.
    if (!man || !(man->FEffectFlags & 8)) continue;
    man->FEffectFlags = uint8_t(man->FEffectFlags - 8);
    if (owner == OwnPlayerId() && ControlForm) ControlForm->FStallOpen = 0;
  }
}

void TDorv_ItemNpc::DrawStall(int32_t CameraX, int32_t CameraY) {
  int32_t p = -1;
  // Three style ranges map onto consecutive pictures: style 13 gives Goods + 2. Any other style
  // leaves p at -1.
  if (SubKind >= 1 && SubKind <= 10) p = ItemNpcPics::Vendor + SubKind - 1;
  else if (SubKind >= 11 && SubKind <= 20) p = ItemNpcPics::Goods + SubKind - 11;
  else if (SubKind == 21) p = ItemNpcPics::Sign;
  DrawPicture(p, CameraX, CameraY, 0, 0, nullptr, false);
  // SignX and SignY share the coordinates of Left and Top, so the difference is the sign's offset
  // within the stall.
  DrawPicture(ItemNpcPics::Sign, CameraX, CameraY, SignX - Left, SignY - Top, nullptr, false);
}

void TDorv_ItemNpc::DrawStallAdverts(int32_t CameraX, int32_t CameraY) {
  const int32_t sx = Left - CameraX, sy = Top - CameraY;
  const bool names = (GameSet && GameSet->ShowAllNames() == 1) || (ControlForm && ControlForm->FShowGaugeNumbers);
  if (names && ChineseRenderer && BackSurface)
    ChineseRenderer->DrawText(sx + 110, sy - 70, 0, 0xFFE0, 0, 200, 15, OwnerName + " " + GB("的摊位"),
                              *BackSurface, true);
  // Comes after the owner's name, so a stall without adverts can still show it. Returning here
  // also pauses the rotation while the stall is far off screen.
  if (AdvertCount == 0 || sx < -200 || sx > 1000 || sy < -120 || sy > 720) return;
  // A stall in the right part of the view gets its bubble to the left and the other way round: sx
  // = 500 puts the bubble at 490, sx = 100 puts it at 240.
  const bool right = sx > 399;
  const int32_t bubbleX = right ? sx - 10 : sx + 140, textX = right ? sx : sx + 162;
  const TSceneMode mode = SceneCtrl ? SceneCtrl->FSceneMode : TSceneMode::OpenMap;
  const int32_t bubbleY = mode == TSceneMode::OpenMap ? sy - 140 : mode == TSceneMode::Town ? sy - 155 : sy;
  if (CachePicDB && BackSurface && StageCtrl) {
    const int32_t picture = right ? StageCtrl->FStallBubbleRight : StageCtrl->FStallBubbleLeft;
    if (picture >= 0) CachePicDB->Draw(picture, *BackSurface, bubbleX, bubbleY, true);
  }
  if (TickClock - AdvertTick > 3000) {
    AdvertTick = TickClock;
    AdvertIndex = AdvertIndex > 3 ? 0 : uint8_t(AdvertIndex + 1);
    if (Adverts[AdvertIndex].empty()) {
      int next = -1;
      for (int i = AdvertIndex; i < 5 && next < 0; ++i)
        if (!Adverts[size_t(i)].empty()) next = i;
      for (int i = 0; i < 5 && next < 0; ++i)
        if (!Adverts[size_t(i)].empty()) next = i;
      if (next >= 0) AdvertIndex = uint8_t(next);
    }
  }
  if (ChineseRenderer && BackSurface)
    ChineseRenderer->DrawText(textX, bubbleY + 15, 0, AdvertColour, 0, 100, 25, Adverts[AdvertIndex % 5],
                              *BackSurface, true);
}
