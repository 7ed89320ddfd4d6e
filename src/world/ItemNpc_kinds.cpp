// The rules of campfires, the wish tree and sand castles, and the drawing
// operations the kinds share.
#include <algorithm>
#include <cmath>

#include "chat/notice.h"
#include "chat/wb_noteform.h"
#include "engine/SarnSound.h"
#include "engine/mmxutil.h"
#include "engine/wb_db.h"
#include "engine/wb_graph.h"
#include "frame/wb_commandform.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "platform/surface.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/game_input.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "text/wb_tpu_chin.h"
#include "ui/wb_cursor.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"
#include "world/Barbecue.h"
#include "world/ItemNpc.h"
#include "world/man_helpers.h"
#include "world/wb_man.h"
#include "world/wb_org.h"
#include "world/wb_player.h"
#include "world/world_colours.h"

namespace {

using WorldColour::Cyan;
using WorldColour::Green;
using WorldColour::Magenta;
using WorldColour::Red;
using WorldColour::Yellow;
constexpr int32_t ScreenW = 800, ScreenH = 600;

// Without a message sender the request is dropped silently.
void SendActivity(uint8_t Sub, const std::string& Payload) {
  if (MsgSender) MsgSender->SendActivityCommand(Sub, Payload);
}

// Text drawn onto the screen surface, transparent, background 0.
void Text(int32_t X, int32_t Y, uint16_t Colour, const std::string& S, bool Large = false,
          int32_t LineHeight = 20, int32_t Wrap = 200) {
  if (!ChineseRenderer || !BackSurface) return;
  if (Large)
    ChineseRenderer->DrawTextLarge(X, Y, 0, Colour, 0, Wrap, LineHeight, S, *BackSurface, true);
  else
    ChineseRenderer->DrawText(X, Y, 0, Colour, 0, Wrap, LineHeight, S, *BackSurface, true);
}

// An unknown player gives an empty name, so chat lines are still put together without one.
std::string PlayerName(int32_t Id) {
  if (!PlayerManager) return "";
  const Twb_Player* p = PlayerManager->GetPlayer(PlayerManager->IndexOf(Id));
  return p ? p->GetName() : "";
}

// Clips SourceRect of a W x H picture placed at (X, Y) to the area
// (0, 0)-(AreaW, AreaH); false when nothing is left.
bool ClipToSurface(int32_t W, int32_t H, TRect& Source, int32_t& X, int32_t& Y, int32_t AreaW,
                int32_t AreaH) {
  // Works on both the source rectangle and the target point, which come back changed. A 96 wide
  // picture at X = -20 keeps source columns 20-95 and is drawn at 0; at X = 760 of 800 it keeps
  // columns 0-39. The left and top cuts must come first, because the right and bottom limits are
  // measured from the moved point. A picture wholly outside ends up with an empty rectangle.
  Source.Left = std::max(Source.Left, 0), Source.Top = std::max(Source.Top, 0);
  Source.Right = std::min(Source.Right, W), Source.Bottom = std::min(Source.Bottom, H);
  if (X < 0) Source.Left -= X, X = 0;
  if (Y < 0) Source.Top -= Y, Y = 0;
  Source.Right = std::min(Source.Right, Source.Left + (AreaW - X));
  Source.Bottom = std::min(Source.Bottom, Source.Top + (AreaH - Y));
  return !Source.IsEmpty();
}

}  // namespace

// Answers from the directories as they stand at the moment of the call. Callers that keep the
// text, such as AddItem for castles, do not see later changes.
std::string OrganisationNameOf(int32_t PlayerId) {
  if (!PlayerManager || !OrgManager) return "";
  const Twb_Player* p = PlayerManager->GetPlayer(PlayerManager->IndexOf(PlayerId));
  if (!p) return "";
  const Twb_Organization* org = OrgManager->GetOrg(OrgManager->IndexOf(p->FOrgId));
  return org ? org->FName : "";
}

// --- Shared drawing ----------------------------------------------------------------------

void TDorv_ItemNpc::DrawPicture(int32_t P, int32_t CameraX, int32_t CameraY, int32_t X, int32_t Y,
                                const TRect* SourceRect, bool HitTest) {
  const Twb_Mem8bit* pic = ItemNpcManager ? ItemNpcManager->Picture(P) : nullptr;
  if (!pic || !BackBuffer) return;
  // X and Y are offsets from the object's origin, so the screen point is origin minus camera plus
  // offset.
  const int32_t sx = Left - CameraX + X, sy = Top - CameraY + Y;
  const int32_t mx = MenuHandler ? MenuHandler->FMouseX : -1, my = MenuHandler ? MenuHandler->FMouseY : -1;
  // Passing the object as target lets the drawing call report it as lying under the mouse; null
  // draws the picture without that. Without a menu handler the mouse point is (-1, -1), which is
  // off the screen.
  THitTarget* target = HitTest ? this : nullptr;
  if (SourceRect)
    BackBuffer->DrawRectAndHitTest(target, mx, my, sx, sy, *pic, *SourceRect, true);
  else
    BackBuffer->DrawAndHitTest(target, mx, my, sx, sy, *pic, true);
}

void TDorv_ItemNpc::DrawGlow(int32_t GlowKind, int32_t X, int32_t Y) {
  if (GlowKind < 1 || GlowKind > 4 || !LightMap || !SceneCtrl) return;
  const Twb_Man* own = OwnMan();
  if (!own || SceneCtrl->FMapNo != own->NowMap) return;
  // The low bit of the animation frame picks one of two masks, so the glow flickers in time with
  // the object's own animation.
  const Twb_PlainPic* glow = MaskPictures(GlowKind, FrameA % 2);
  if (!glow || !glow->Bits || glow->Width <= 0 || glow->Height <= 0) return;
  int32_t x = X - glow->Width / 2, y = Y - glow->Height / 2;
  // Clipped to the smaller of the screen and the light map, so the blit stays within the map
  // whatever its size.
  TRect source = glow->Bounds();
  if (!ClipToSurface(glow->Width, glow->Height, source, x, y, std::min(ScreenW, LightMap->Width),
                  std::min(ScreenH, LightMap->Height)))
    return;
  BlitMax(glow->Bits, LightMap->Bits, source, x, y, glow->Pitch, LightMap->Pitch);
}

void TDorv_ItemNpc::BlendEffect(const Twb_MemSur& Picture, int32_t X, int32_t Y, TRect SourceRect) {
  AddToSceneArea(Picture, SourceRect, X, Y, Picture.KeyColor);
}

void TDorv_ItemNpc::BlitLight(const Twb_MemSur& Picture, int32_t X, int32_t Y) {
  if (!BackSurface || !Picture.Bits) return;
  TRect source = Picture.Bounds();
  const int32_t w = std::min(ScreenW, BackSurface->Width()), h = std::min(ScreenH, BackSurface->Height());
  if (!ClipToSurface(Picture.Width, Picture.Height, source, X, Y, w, h)) return;
  const SurfaceLock lock = BackSurface->Lock();
  if (lock.Bits) {
    if (Picture.ColorKeyed) {
      BlitKeyed565(Picture.Bits, lock.Bits, source, X, Y, Picture.KeyColor, Picture.Pitch, lock.Pitch);
    } else {
      // The row offset is added before the cast, so the pitch counts in the units of lock.Bits
      // while X counts 16-bit pixels.
      for (int32_t r = source.Top; r < source.Bottom; ++r)
        std::copy_n(Picture.ScanLine(r) + source.Left, source.Width(),
                    reinterpret_cast<uint16_t*>(lock.Bits + intptr_t(Y + r - source.Top) * lock.Pitch) + X);
    }
  }
  BackSurface->Unlock();
}

// --- Dispatch by kind ----------------------------------------------------------------------

void TDorv_ItemNpc::Tick() {
  // Stalls have no step here. Each step method compares this time with the object's own last tick
  // by unsigned subtraction, which stays right when the clock wraps round to 0.
  const uint32_t now = TickClock;
  switch (Kind) {
    case CampfireKind: TickCampfire(now); break;
    case WishTreeKind: TickWishTree(now); break;
    case SandCastleKind: TickSandCastle(now); break;
    case WorkAreaKind: TickWorkArea(now); break;
    default: break;
  }
}

void TDorv_ItemNpc::Draw(int32_t CameraX, int32_t CameraY) {
  switch (Kind) {
    case CampfireKind: DrawCampfire(CameraX, CameraY); break;
    case WishTreeKind: DrawWishTree(CameraX, CameraY); break;
    case SandCastleKind: DrawSandCastle(CameraX, CameraY); break;
    case WorkAreaKind: DrawWorkArea(CameraX, CameraY); break;
    case StallKind: DrawStall(CameraX, CameraY); break;
    default: break;
  }
}

// Runs as a separate pass so that lights, numbers and adverts lie over the pictures. None of these
// takes part in the hit test.
void TDorv_ItemNpc::DrawOverlay(int32_t CameraX, int32_t CameraY) {
  if (Kind == WishTreeKind && Seconds < 300) DrawTreeLights(CameraX, CameraY);
  if (Kind == SandCastleKind) DrawValueText(CameraX, CameraY);
  if (Kind == StallKind) DrawStallAdverts(CameraX, CameraY);
}

void TDorv_ItemNpc::DrawHoverText() {
  const int32_t cx = MapCtrl ? MapCtrl->FViewLeft : 0, cy = MapCtrl ? MapCtrl->FViewTop : 0;
  const int32_t x = Left - cx, y = Top - cy;
  switch (Kind) {
    case CampfireKind:
      // Only cursor 51 changes, so other modes keep their shape. The manager's Tick restores 51
      // when the mouse leaves.
      if (MouseCursor && MouseCursor->FShape == 51) MouseCursor->SetShape(52);
      Text(x + 25, y + 90, Yellow, GB("营火堆"));
      break;
    case WishTreeKind: Text(x + 70, y + 330, Yellow, GB("圣诞许愿树")); break;
    case SandCastleKind:
      Text(x + 24, y + 85, Magenta, Caption);
      Text(x + 24, y + 105, Yellow, GB("完成度:") + std::to_string(Value) + "%");
      break;
    case WorkAreaKind: Text(x + 32, y + 25, Yellow, Caption); break;
    default: break;
  }
}

void TDorv_ItemNpc::Click() {
  switch (Kind) {
    case CampfireKind: ClickCampfire(); break;
    case WishTreeKind:
      // A wish is sent only while cursor 58 is active. The limit of 32 counts bytes, so text in a
      // two-byte encoding holds at most 16 such characters.
      if (MouseCursor && MouseCursor->FShape == 58 && CommandForm)
        SendActivity(162, CommandForm->FWishText.substr(0, 32));
      break;
    case SandCastleKind:
      if (!MouseCursor || MouseCursor->FShape != 102) break;
      // 255 means the cursor was not started from a shortcut slot. Otherwise that slot is emptied
      // before the request goes out.
      if (MouseCursor->FShortcutSlot != 255 && OwnRole) OwnRole->ClearShortcut(MouseCursor->FShortcutSlot);
      // The castle's value is not touched here; it changes when a '[' message reaches
      // HandleSandCastle.
      SendActivity(91, Twb_MsgSender::IntToLEBytes4(Id));
      break;
    case WorkAreaKind: ClickWorkArea(); break;
    default: break;
  }
}

// --- Campfire ----------------------------------------------------------------------------

void TDorv_ItemNpc::TickCampfire(uint32_t Now) {
  // Fire and grill share one timer but have 4 and 6 frames, so the pair repeats only after 12
  // steps.
  if (Now - LastFrameTick > Interval) {
    FrameA = uint16_t((FrameA + 1) % FramesA);
    FrameB = uint16_t((FrameB + 1) % FramesB);
    LastFrameTick = Now;
  }
  // The frames lie side by side, 96 pixels apart: frame 2 covers x 192-287. Fire 0 is 96 high,
  // fires 1 and 2 are 48. Value 255, no fire, leaves the rectangle alone because nothing draws it.
  if (Value <= 2) {
    const int32_t h = Value == 0 ? 96 : 48;
    FrameRectA = {FrameA * 96, 0, FrameA * 96 + 96, h};
  }
  FrameRectB = {FrameB * 144, 0, FrameB * 144 + 144, 144};
}

void TDorv_ItemNpc::DrawCampfire(int32_t CameraX, int32_t CameraY) {
  if (Value <= 2) {
    // The half-height fires are moved down by 48, so their lower edge falls at 96 like that of the
    // full one.
    DrawPicture(ItemNpcPics::Fire + Value, CameraX, CameraY, 0, Value == 0 ? 0 : 48, &FrameRectA, true);
    const uint8_t hour = SceneCtrl ? SceneCtrl->FDoubleHour : 0;
    // The glow shows only for the values 0-2, 10 and 11 of FDoubleHour; during the rest the fire
    // is drawn without it.
    if (hour < 3 || hour == 10 || hour == 11) DrawGlow(Variant, Left - CameraX + 45, Top - CameraY + 60);
  }
  // Drawn after the fire, so the grill covers it. SubKind 255 fails the range test, which is how a
  // fire without a grill shows none.
  if (SubKind >= 1 && SubKind <= 5)
    DrawPicture(ItemNpcPics::Grill + SubKind - 1, CameraX, CameraY, -20, -30, &FrameRectB, true);
}

void TDorv_ItemNpc::ClickCampfire() {
  if (!MenuHandler || !MapCtrl) return;
  const int32_t sx = Left - MapCtrl->FViewLeft, sy = Top - MapCtrl->FViewTop;
  const int32_t mx = MenuHandler->FMouseX, my = MenuHandler->FMouseY;
  // The press must fall in the 96 x 96 box at the object's origin, although the grill picture
  // reaches outside it.
  if (mx < sx || mx >= sx + 96 || my < sy || my >= sy + 96) return;
  const Twb_Man* own = OwnMan();
  if (!own) return;
  // Left + 52 and Top + 76 undo the offsets of AddItem and give the point the campfire was
  // announced at.
  const double dx = double(own->GetX()) - (Left + 52), dy = double(own->GetY()) - (Top + 76);
  // The distance is cut to a whole number before the test: offsets of 60 and 80 give exactly 100
  // and pass, while 72 and 72 give 101.8, cut to 101, and are refused.
  if (int64_t(std::sqrt(dx * dx + dy * dy)) > 100) {
    Notice("距离太远");
    return;
  }
  // Nothing is asked while a barbecue is already open or when there is no grill on the fire.
  if (Barbecue || SubKind == 255 || SubKind == 0) return;
  SendActivity(18, Twb_MsgSender::IntToLEBytes4(Id));
  // Remembers which campfire the request was for, since the request itself changes nothing on the
  // object.
  if (CommandForm) CommandForm->FPlacedObjectId = Id;
}

// Works only on a campfire whose grill is still empty. A campfire's Id is its owner's player id,
// so comparing it with the own id is the ownership test.
void TDorv_ItemNpc::ApplyGrill() {
  if (Kind != CampfireKind || SubKind != 255) return;
  if (Id == OwnPlayerId())
    SendActivity(17, Twb_MsgSender::IntToLEBytes4(Id));
  else
    Notice("不是自个儿的营火堆");
}

// Both ends of each range count: 44067 can be grilled, 44068 cannot.
bool TDorv_ItemNpcManager::IsGrillable(uint16_t ItemCode) {
  return (ItemCode >= 44051 && ItemCode <= 44067) || (ItemCode >= 44252 && ItemCode <= 44269) ||
         ItemCode == 44212 || ItemCode == 44270 || ItemCode == 44354 || ItemCode == 44355;
}

void TDorv_ItemNpcManager::SendGrill(int32_t CampfireId, uint16_t ItemCode, uint16_t Durability,
                                     uint8_t Charges) {
  if (!IsGrillable(ItemCode)) {
    Notice("此物品不能烤");
    return;
  }
  // Nine bytes in fixed order: campfire id (4), item code (2), durability (2) and charges (1).
  SendActivity(20, Twb_MsgSender::IntToLEBytes4(CampfireId) + Twb_MsgSender::WordToLEBytes2(ItemCode) +
                       Twb_MsgSender::WordToLEBytes2(Durability) + char(Charges));
}

// --- Wish tree ----------------------------------------------------------------------------

void TDorv_ItemNpc::TickWishTree(uint32_t Now) {
  // From 300 on the tree is dark and its counter stands still, so a tree announced with 301 stays
  // dark until ShowWish sets the counter back.
  if (Seconds >= 300) return;
  if (Now - LastFrameTick > Interval) {
    // With two frames the lights change on every second step, roughly each 300 ms for random
    // patterns and each 80 ms during a chase. A chase that has just ended gets a new pattern at
    // the next change.
    if (++FrameA >= FramesA) {
      FrameA = 0;
      if (ItemNpcManager && ItemNpcManager->ChaseOn == 1) {
        ItemNpcManager->StepLightChase();
        Interval = 40;
      } else if (ItemNpcManager) {
        ItemNpcManager->NewLightPattern();
        Interval = 150;
      }
    }
    LastFrameTick = Now;
  }
  if (Now - LastSecondTick >= 1001) {
    ++Seconds;
    LastSecondTick = Now;
  }
}

void TDorv_ItemNpc::DrawWishTree(int32_t CameraX, int32_t CameraY) {
  DrawPicture(ItemNpcPics::Tree, CameraX, CameraY, 0, 0, nullptr, true);
  if (Seconds < 300) DrawGlow(3, Left - CameraX + 105, Top - CameraY + 310);
  // Two of the five snowman pictures stand beside the tree as part of it. They take part in the
  // hit test, so pointing at a snowman counts as pointing at the tree.
  DrawPicture(ItemNpcPics::Snowman + 4, CameraX, CameraY, -80, 210, nullptr, true);
  DrawPicture(ItemNpcPics::Snowman + 3, CameraX, CameraY, 160, 210, nullptr, true);
}

// Light 1 blinks with the frame and ignores the list. Lights 2-39 are copied only when their
// number is in it, so numbers such as 0 or 41, which a chase can produce, match nothing.
void TDorv_ItemNpc::DrawTreeLights(int32_t CameraX, int32_t CameraY) {
  if (!ItemNpcManager || ItemNpcManager->LightX.size() < 39) return;
  const TDorv_ItemNpcManager& m = *ItemNpcManager;
  const int32_t x0 = Left - CameraX, y0 = Top - CameraY;
  if (FrameA != 0)
    if (const Twb_Mem8bit* first = m.Picture(ItemNpcPics::Light))
      BlendEffect(*first, x0 + m.LightX[0], y0 + m.LightY[0], first->Bounds());
  for (int n = 2; n <= 39; ++n) {
    const std::string name = std::to_string(n);
    if (std::find(m.LightList.begin(), m.LightList.end(), name) == m.LightList.end()) continue;
    if (const Twb_Mem8bit* light = m.Picture(ItemNpcPics::Light + n - 1))
      BlitLight(*light, x0 + m.LightX[size_t(n - 1)], y0 + m.LightY[size_t(n - 1)]);
  }
}

// Three of the drawn numbers start a chase, from light 39 downwards or from light 1 upwards. Any
// other n puts n + 1 random numbers into the list; repeats are allowed, so fewer lights than that
// may be lit.
void TDorv_ItemNpcManager::NewLightPattern() {
  LightList.clear();
  const int32_t n = Random(39);
  if (n == 1 || n == 11 || n == 21) {
    if (Random(40) % 2 == 0) {
      LightList = {"39"};
      ChaseDir = 2;
    } else {
      LightList = {"1"};
      ChaseDir = 1;
    }
    ChaseOn = 1;
    return;
  }
  for (int32_t i = 0; i <= n; ++i) LightList.push_back(std::to_string(Random(39) + 1));
}

// The front entry is the chase's position. Upwards "1" becomes 2, 3, 4, then 3, 4, 5, until the
// front is 40; downwards "39" becomes 38, 39, 40, then 37, 38, 39, until the front is 1. The
// ending step leaves the last three numbers in the list until NewLightPattern replaces them.
void TDorv_ItemNpcManager::StepLightChase() {
  const int32_t f = LightList.empty() ? 0 : std::atoi(LightList.front().c_str());
  const auto end = [this] { ChaseOn = 0, ChaseDir = 0; };
  if (ChaseDir == 1) {
    if (f >= 40) return end();
    LightList = {std::to_string(f + 1), std::to_string(f + 2), std::to_string(f + 3)};
  } else if (ChaseDir == 2) {
    if (f < 2) return end();
    LightList = {std::to_string(f - 1), std::to_string(f), std::to_string(f + 1)};
  }
}

void TDorv_ItemNpcManager::ShowWish(const std::string& Body) {
  if (Body.size() < 4 || !SceneCtrl) return;
  // A tree's Id is its map number, so this finds the tree of the scene on display. Without one the
  // wish is not shown at all.
  TDorv_ItemNpc* tree = GetItem(IndexOf(SceneCtrl->FMapNo, WishTreeKind));
  if (!tree) return;
  // The id comes low byte first. Each byte goes through uint8_t, because a negative char would
  // otherwise spread its sign over the higher bytes.
  const int32_t id = int32_t(uint32_t(uint8_t(Body[0])) | uint32_t(uint8_t(Body[1])) << 8 |
                             uint32_t(uint8_t(Body[2])) << 16 | uint32_t(uint8_t(Body[3])) << 24);
  const std::string text = Body.substr(4);
  const std::string name = PlayerName(id);
  const int32_t x = tree->Left + 100 + Random(30) - 15;
  const int32_t y = tree->Top + 300 + Random(60) - 30;
  LaunchTextFirework(*SceneCtrl, x, y, text);
  // The wish item spent is the wisher's: another player's wish shown on
  // this map must not take one out of the own bags.
  if (OwnRole && id == OwnPlayerId()) OwnRole->RemoveItem(58108, 0, 200, 0);
  // Lights the tree again, also from the dark state, and starts the count towards 300 afresh.
  tree->Seconds = 1;
  ChatLine(GB("<圣诞心愿>") + name + ":" + text, 14, -1, true);
}

// --- Sand castle ---------------------------------------------------------------------------

void TDorv_ItemNpcManager::SetCastleStage(int32_t Slot, uint8_t Value) {
  TDorv_ItemNpc* o = GetItem(Slot);
  if (!o || Value > 120) return;
  o->Variant = Value <= 20 ? 1 : Value <= 40 ? 2 : Value <= 60 ? 3 : Value <= 80 ? 4 : Value <= 99 ? 5 : 6;
}

// Change keeps the signed difference that DrawValueText shows: from 15 to 35 gives +20. At the
// threshold another organisation's castle starts its completion effect, which ends in its removal.
// If the own organisation is unknown no castle starts it here, and the effect comes with the '_'
// message.
void TDorv_ItemNpcManager::UpdateValue(uint8_t Kind, int32_t Id, uint8_t NewValue, uint8_t Threshold) {
  const int32_t slot = IndexOf(Id, Kind);
  TDorv_ItemNpc* o = GetItem(slot);
  if (!o) return;
  o->Change = int16_t(int32_t(NewValue) - int32_t(o->Value));
  o->Value = NewValue;
  SetCastleStage(slot, NewValue);
  if (NewValue < Threshold) return;
  const std::string own = OrganisationNameOf(OwnPlayerId());
  // The own organisation's castles wait for the completion message.
  if (!own.empty() && o->Caption != own) o->Effect = 1;
}

// In each case all fields are read before anything is changed, so a body cut short within them has
// no effect. AddObjectList gets the whole body and reads it with a reader of its own.
void TDorv_ItemNpcManager::HandleSandCastle(char SubCode, const std::string& Body) {
  RecordReader r(Body);
  try {
    switch (SubCode) {
      case 'Z': AddObjectList(Body, SandCastleKind); break;
      case '[': {
        const int32_t id = r.I32();
        const uint8_t value = r.U8();
        if (id >= 0) UpdateValue(SandCastleKind, id, value, 100);
        break;
      }
      case '\\': {
        const int32_t id = r.I32();
        const uint16_t x = r.U16(), y = r.U16();
        const uint8_t sub = r.U8();
        if (id < 0) break;
        // A new castle starts at 15 percent, which is stage 1.
        AddItem(id, SandCastleKind, x, y, sub, 15);
        if (id == OwnPlayerId() && MouseCursor) MouseCursor->CancelMode();
        break;
      }
      case ']': {
        const int32_t id = r.I32();
        if (id >= 0) RemoveItem(id, SandCastleKind);
        break;
      }
      case '^':
        // 1 means the castle was accepted, and only then is the building item taken from the bags.
        if (r.U8() == 1) {
          if (OwnRole) OwnRole->RemoveItem(63012, 0, 200, 0);
        } else {
          Notice("堆沙堡失败");
        }
        break;
      case '_': {
        // Initialisers in one declaration run from left to right, so the id is read before the
        // total. As arguments of one call their order would not be fixed.
        const int32_t id = r.I32(), total = r.I32();
        if (id < 0 || total < 0) break;
        // The castle may be gone from this scene; the chat line below still appears if the player
        // is known. The total is divided by 100 and cut, so 250 is reported as 2.
        if (TDorv_ItemNpc* o = GetItem(IndexOf(id, SandCastleKind))) {
          o->Effect = 1;
          if (id == OwnPlayerId()) PlaySoundEffect("sg16", true);
        }
        if (PlayerManager && PlayerManager->IndexOf(id) >= 0 && NoteForm)
          NoteForm->AddChatLine(GB("<沙堡讯息>") + PlayerName(id) + GB("堆好沙堡，目前组织累计沙堡数为") +
                                    std::to_string(total / 100) + GB("个"),
                                14, -1, true);
        break;
      }
      default: break;
    }
  } catch (const EReadError&) {
    // A body cut short ends the message.
  }
}

// The effect and the floating number share one timer. It is set only while one of them runs, so
// after a pause the first step comes without waiting.
void TDorv_ItemNpc::TickSandCastle(uint32_t Now) {
  if (Now - LastFrameTick < 81) return;
  if (Effect == 1) {
    if (++FrameA >= FramesA) FrameA = 0;
    // Counting from 13, the ninth step reaches 22 and ends the effect, after eight steps that each
    // chose a frame. The castle then removes itself; during the manager's Tick that is deferred,
    // so this object is still valid until the return.
    if (++FramesB > 21) {
      Effect = 0, FrameA = 0, FramesA = 15, FramesB = 0;
      // The object's own slot goes (a repeated id may hold another castle).
      if (ItemNpcManager) ItemNpcManager->RemoveSlot(ItemNpcManager->SlotOf(this));
      return;
    }
    // The effect frames lie one below the other, each 150 x 150: frame 3 covers y 450-599.
    FrameRectA = {0, FrameA * 150, 150, FrameA * 150 + 150};
    LastFrameTick = Now;
  }
  if (Change != 0 && FloatAge != 255) {
    // The number lives for 41 steps, a little over three seconds, and clearing Change is what
    // stops it being drawn.
    if (++FloatAge > 40) FloatAge = 0, Change = 0;
    LastFrameTick = Now;
  }
}

void TDorv_ItemNpc::DrawSandCastle(int32_t CameraX, int32_t CameraY) {
  if (SubKind < 1 || SubKind > 3 || Variant < 1 || Variant > 6) return;
  // Stages 1 and 2 share picture 1, and each later stage uses the picture one below its number.
  // Sub-kind 2 at stage 4 takes picture 3, slot 54 + 6 + 2 = 62.
  const int32_t picture = Variant == 1 ? 1 : Variant - 1;
  DrawPicture(ItemNpcPics::Castle + 6 * (SubKind - 1) + picture - 1, CameraX, CameraY, 0, 0, nullptr, true);
}

void TDorv_ItemNpc::DrawValueText(int32_t CameraX, int32_t CameraY) {
  // FloatAge is subtracted, so the number rises by one pixel per step, from 70 below the castle's
  // origin to 30.
  const int32_t x = Left - CameraX + 57, y = Top - CameraY + 70 - FloatAge;
  // Gains of 20 or more are drawn large. Negative numbers bring their own sign, so only gains get
  // one added.
  if (Change >= 20)
    Text(x, y, Cyan, "+" + std::to_string(Change), true);
  else if (Change > 0)
    Text(x, y, Green, "+" + std::to_string(Change));
  else if (Change < 0)
    Text(x, y, Red, std::to_string(Change));
  if (Effect != 1 || !ItemNpcManager) return;
  // The three effect pictures are added at the same point with the same source rectangle, so they
  // advance together. A missing one is skipped.
  for (int i = 0; i < 3; ++i)
    if (const Twb_Mem8bit* p = ItemNpcManager->Picture(ItemNpcPics::CastleEffect + i))
      BlendEffect(*p, Left - CameraX + 80, Top - CameraY + 40, FrameRectA);
}
