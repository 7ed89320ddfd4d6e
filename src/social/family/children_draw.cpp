// Drawing the children: their entries in the map's draw list, the figure
// (small or full size, disguised, fading, on a deck or riding with the
// parent), the mode icon, the name, the fade frames, and the press on the
// own child.
#include "social/family/child_windows.h"
#include "social/family/children.h"

#include "chat/wb_noteform.h"
#include "engine/groleuse.h"
#include "engine/wb_db.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "role/wb_role_type.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "text/wb_tpu_chin.h"
#include "world/vehicle_state.h"
#include "ui/wb_menu_type.h"
#include "world/man_helpers.h"
#include "world/wb_man.h"
#include "world/wb_man_type.h"

namespace {

// Without a scene this gives 0, the same value as the open map, so callers that must tell the two
// apart test SceneCtrl themselves.
uint8_t ModeOfScene() { return SceneCtrl ? uint8_t(SceneCtrl->FSceneMode) : 0; }

bool IsSceneWithFigures(uint8_t Mode) { return Mode == 1 || Mode == 6 || Mode == 8; }

bool PlayerOnDeck() { return VehicleState().OnDeck(); }

// The maps 17011 to 17090 show no children.
bool OwnMapHidesChildren() {
  // With no manager or no own man the answer is false, so children are then shown.
  const Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr;
  return own && own->NowMap >= 17011 && own->NowMap <= 17090;
}

constexpr uint16_t NightClothes = 27068;
constexpr int32_t NameColour = 0xFFE0;

}  // namespace

// --- The draw list ---------------------------------------------------------------

void TDorv_ChildManager::AddToDrawList(int32_t ViewX, int32_t ViewY) {
  if (!MapCtrl || !SceneCtrl) return;
  const uint8_t mode = ModeOfScene();
  TRect accepted;
  // The child's point is at its feet and the figure rises above it, so the extra room is at the
  // sides and below, none on top. With ViewX 1000 in mode 0, X from 955 to 1845 is accepted, both
  // ends included.
  if (mode == 0)
    accepted = TRect{ViewX - 45, ViewY, ViewX + 845, ViewY + 630};
  else if (IsSceneWithFigures(mode))
    accepted = TRect{ViewX - 60, ViewY, ViewX + 860, ViewY + 660};
  else
    return;
  const uint16_t map = SceneCtrl->FMapNo;
  // Slots below FUsed can be empty, hence the null test in the loop.
  for (int32_t i = 0; i < FUsed; ++i) {
    TDorv_ChildMan* child = FSlots[i].get();
    if (!child || child->Map != map || !child->Visible) continue;
    if (child->X < accepted.Left || child->X > accepted.Right || child->Y < accepted.Top ||
        child->Y > accepted.Bottom)
      continue;
    MapCtrl->AddToDrawList(child, 0, child->X, child->Y);
  }
}

int32_t TDorv_ChildManager::AddBoatChildToDrawList(int32_t ManId) {
  const int32_t slot = IndexOfChild(TDorv_ChildMan::ChildIdOf(ManId));
  TDorv_ChildMan* child = GetChild(slot);
  if (!child) return -1;
  // A child in another mode is not added, yet its slot is still returned; only a missing child
  // gives -1.
  if (child->Mode == 0 && MapCtrl) MapCtrl->AddToDrawList(child, 0, child->DeckX, child->DeckY);
  return slot;
}

void TDorv_ChildManager::LoadFadePictures() {
  if (FFadeLoaded) return;
  // Set before the loading, so a picture that fails to load is not tried again on later calls.
  FFadeLoaded = true;
  // "207" from the martial-art picture archive kept open for the run
  // (pic\KongFu3.mrg), "wind" from an archive opened for the load only.
  FFadePics[0] = LoadKeyedPicture(KFPictureArchives[2].get(), "207");
  const auto archive = Twb_MrgFile::OpenOptional("pic\\ItemNpc2.mrg");
  FFadePics[1] = LoadKeyedPicture(archive.get(), "wind");
}

// --- The figure --------------------------------------------------------------------

TChildFigureCall TDorv_ChildMan::DisguiseCall(TChildFigureCall Call) const {
  if (!Disguised) return Call;
  const int32_t thousands = Figure / 1000;
  // A walking child keeps its own body under figures 41000-41999 and 43000-43999; for example
  // 41500 / 1000 is 41.
  if ((Call.Pose == 1 && (thousands == 41 || thousands == 43)) || Call.Pose == 8 || Call.Pose == 9)
    return Call;  // the child's own body
  // Figures above 10000 are drawn as sprites, whose standing pose is 2 instead of 7. Smaller ones
  // stay characters, with the figure number in place of the body.
  if (Figure > 10000) {
    if (Call.Pose == 7) Call.Pose = 2;
    Call.Kind = TChildFigureCall::Sprite;
  }
  Call.Picture = Figure;
  return Call;
}

TChildFigureCall TDorv_ChildMan::PlanFigure(int32_t ViewX, int32_t ViewY) const {
  TChildFigureCall call;
  const bool riding = CartId != 0 || BoatId != 0;
  const bool cartScene = VehicleState().CartSceneShown();
  const bool onDeck = PlayerOnDeck();
  // A riding child can be seen only from inside a carriage or on deck; the empty call has kind
  // None, so Draw paints nothing.
  if (riding && !cartScene && !onDeck) return call;
  const uint8_t mode = ModeOfScene();
  // The pose.
  uint8_t pose = 7;
  // Later choices override earlier ones: a gesture replaces the walk or jump pose, and the deck
  // branch below sets the pose anew without the gesture.
  if (Action == Walk)
    pose = 1;
  else if (Action == Jump)
    pose = int32_t(uint32_t(TickClock.Peek() - MoveTime)) <= JumpPoseTime ? 1 : 7;
  if (Gesture) pose = 4;
  int32_t tint = Shown[1].Code == NightClothes && SceneCtrl && SceneCtrl->FDoubleHour < 3 ? 10 : 0;
  // The fade's tint replaces the one for night clothes; the two are not added.
  if (IsFading()) tint = Fade;
  call.Pose = pose;
  call.Tint = tint;
  call.Picture = Body;
  call.Kind = TChildFigureCall::Role;
  if (riding && !cartScene) {
    // On the deck of the player's ship.
    if (mode != 0) return TChildFigureCall{};
    // Here the child is drawn at full size from its deck point, with no gesture, disguise or fade
    // frame.
    call.Pose = Action == Walk ? 1 : 7;
    call.X = DeckX - ViewX;
    call.Y = DeckY - ViewY;
    return call;
  }
  call.X = X - ViewX;
  call.Y = Y - ViewY;
  if (mode == 0) {
    // Fading is tested before the disguise, so a disguised child fades in its own body.
    if (IsFading()) {
      call.Small = true;
      call.Fade = true;
    } else if (CartId == 0 || Mode != 0) {
      call.Small = true;
      call = DisguiseCall(call);
    } else {
      // With the parent on his cart: seen only from inside a carriage.
      if (!cartScene) return TChildFigureCall{};
      // Small stays false, so a child riding with its parent appears at full size, unlike the
      // children on the open map.
      call = DisguiseCall(call);
    }
    return call;
  }
  if (!IsSceneWithFigures(mode) || OwnMapHidesChildren()) return TChildFigureCall{};
  call.Small = SceneCtrl && SceneCtrl->FSmallFigures;
  if (IsFading())
    call.Fade = true;
  else
    call = DisguiseCall(call);
  return call;
}

void TDorv_ChildMan::Draw(int32_t ViewX, int32_t ViewY) {
  if (MenuHandler) {
    SpriteHitX = MenuHandler->FMouseX;
    SpriteHitY = MenuHandler->FMouseY;
  }
  // Done before PlanFigure, so the frame that ends the gesture already shows the ordinary pose.
  if (Gesture && Frame >= 7) Gesture = 0;
  if (Action == Stand) TickWork();
  const TChildFigureCall call = PlanFigure(ViewX, ViewY);
  if (call.Kind != TChildFigureCall::None && MainRole && BackBuffer) {
    uint16_t codes[3] = {Shown[0].Code, Shown[1].Code, Shown[2].Code};
    if (call.Kind == TChildFigureCall::Sprite) {
      if (call.Small)
        MainRole->DrawSpriteSmall(call.X, call.Y, this, call.Picture, call.Pose, Direction, Frame, *BackBuffer,
                                  0, false, 1, 1, 0, 0);
      else
        MainRole->DrawSprite(call.X, call.Y, this, call.Picture, call.Pose, Direction, Frame, *BackBuffer, 0,
                             false, 1, 1, 0, 0);
    } else if (call.Small) {
      MainRole->DrawRoleSmall(call.X, call.Y, this, uint8_t(call.Picture), call.Pose, Direction, Frame, codes,
                              *BackBuffer, call.Tint, false, true, true, 0, 0, 0);
    } else {
      MainRole->DrawRole(call.X, call.Y, this, uint8_t(call.Picture), call.Pose, Direction, Frame, codes,
                         *BackBuffer, call.Tint, false, true, true, 0, 0, 0);
    }
  }
  // Comes after the figure so that the light lies over it.
  if (call.Fade) DrawFade(ViewX, ViewY);
}

void TDorv_ChildMan::FadeFrame(int32_t ViewX, int32_t ViewY, int32_t& Picture, int32_t& Top, int32_t& Bottom,
                               int32_t& Width, int32_t& AtX, int32_t& AtY) const {
  const int32_t step = EffectStep;
  // Steps 0-14 show the 200 px frames; step 14 takes rows 2800 to 3000, the lower bound excluded.
  // The frame is centred on X and reaches from 150 px above the point to 50 px below.
  if (step < 15) {
    Picture = 0;
    Width = 200;
    Top = step * 200;
    Bottom = Top + 200;
    AtX = X - ViewX - 100;
    AtY = Y - ViewY - 150;
  } else {
    Picture = 1;
    Width = 120;
    // The 1800 is 15 * 120, which restarts the rows at the second picture: step 15 takes 0 to 120,
    // and step 23, the last of FadeSteps, 960 to 1080.
    Top = step * 120 - 1800;
    Bottom = step * 120 - 1680;
    AtX = X - ViewX - 60;
    AtY = Y - ViewY - 60;
  }
}

void TDorv_ChildMan::DrawFade(int32_t ViewX, int32_t ViewY) {
  int32_t which = 0, top = 0, bottom = 0, width = 0, x = 0, y = 0;
  FadeFrame(ViewX, ViewY, which, top, bottom, width, x, y);
  const Twb_Mem8bit* picture = ChildManager ? ChildManager->FadePicture(which) : nullptr;
  if (!picture || !BackBuffer) return;
  BackBuffer->DrawAdditiveRect(x, y, *picture, TRect{0, top, width, bottom}, true);
}

void TDorv_ChildMan::DrawModeIcon(int32_t ViewX, int32_t ViewY) {
  // This range also bounds the index into SharedPics below.
  if (Mode < 1 || Mode > 4) return;
  // The animation advances only when the icon is drawn, by at most one frame a call, cycling 0, 1,
  // 2 at 240 ms or more each.
  if (TickClock.Due(IconTime, 240)) {
    IconTime = TickClock;
    if (++IconFrame >= 3) IconFrame = 0;
  }
  const int32_t picture = wb_Mans ? wb_Mans->SharedPics[Mode] : -1;
  if (picture < 0 || !CachePicDB || !BackSurface) return;
  const int32_t sx = X - ViewX, sy = Y - ViewY;
  // The 64 px source frame is shrunk to 32 px on the open map and to 48 px in other scenes.
  const TRect dest = ModeOfScene() == 0 ? TRect{sx - 16, sy - 120, sx + 16, sy - 88}
                                        : TRect{sx - 24, sy - 150, sx + 24, sy - 102};
  CachePicDB->StretchDraw(picture, *BackSurface, dest, TRect{IconFrame * 64, 0, IconFrame * 64 + 64, 64}, true);
}

// --- The name --------------------------------------------------------------------------

void TDorv_ChildMan::DrawName() {
  if (CartId != 0 || OwnMapHidesChildren() || !ChineseRenderer || !BackSurface) return;
  const bool deck = PlayerOnDeck();
  const int32_t px = deck ? DeckX : X, py = deck ? DeckY : Y;
  const int32_t vx = MapCtrl ? MapCtrl->FViewLeft : 0, vy = MapCtrl ? MapCtrl->FViewTop : 0;
  ChineseRenderer->DrawText(px - vx - 40, py - vy - 90, 0, NameColour, 0, 200, 15, Name.Text(), *BackSurface,
                            true);
}

void TDorv_ChildMan::DrawNameOnScreen() {
  if (!ChineseRenderer || !BackSurface) return;
  int32_t x = X - 40, y = Y - 100;
  // The view's origin is subtracted only for cart ids from 501 up; otherwise X and Y are used
  // directly as screen coordinates.
  if (CartId >= 501 && MapCtrl) {
    x -= MapCtrl->FViewLeft;
    y -= MapCtrl->FViewTop;
  }
  ChineseRenderer->DrawText(x, y, 0, NameColour, 0, 200, 15, Name.Text(), *BackSurface, true);
}

// --- The press ----------------------------------------------------------------------

void TDorv_ChildMan::OpenMenuOnClick() {
  if (!MenuHandler || MenuHandler->FModal) return;
  // For man 7 the id must be 30000007. A KidsMenu that already exists blocks a second one.
  if (!OwnRole || Id != ChildIdOf(OwnRoleId()) || KidsMenu) return;
  KidsMenu = std::make_unique<TDorv_KidsMenu>();
  // The handler gets a plain pointer while KidsMenu keeps ownership; the form is registered before
  // it opens.
  MenuHandler->AddForm(KidsMenu.get());
  KidsMenu->Open();
  // The notice does not prevent the menu, which is already open by now.
  if (Mode == 7 && NoteForm) NoteForm->AddNotice(GB("请先停止小孩做技能状态"), 0);
}
