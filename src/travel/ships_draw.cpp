// The ships on the map: the draw list, the sprites, wakes and names, the
// press on the own ship, the explosive ship's blast and the headquarters'
// gates.
#include <algorithm>
#include <string>

#include "engine/groleuse.h"
#include "engine/mmxutil.h"
#include "engine/wb_db.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "frame/wb_commandform.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_wugonform.h"
#include "scene/Mirt_Draw.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "text/wb_tpu_chin.h"
#include "travel/seazone.h"
#include "travel/ship_windows.h"
#include "travel/ships.h"
#include "ui/toolkit_game.h"
#include "ui/wb_cursor.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"
#include "world/man_helpers.h"
#include "world/wb_man.h"

namespace {

// The two deck scenes: of the small ships and of the others.
constexpr uint16_t SmallDeckMap = 9903, LargeDeckMap = 9902;
// The sea map of the two-sided battle around the headquarters.
constexpr uint16_t SeaWarMap = 9857;

// The paint paths ask this first; a missing scene controller counts as not being on the open map,
// so nothing is drawn before one exists.
bool NormalMapMode() { return SceneCtrl && SceneCtrl->FSceneMode == TSceneMode::OpenMap; }

}  // namespace

// Ships and facilities are not painted here, only handed to the map control with their own map
// position, for it to paint later. The view is the 800 by 600 screen widened by 150 on the left
// and right and by 140 at the bottom, since a ship below the lower edge can still reach up into
// the picture: an NPC ship's flag, for one, is drawn 120 above its Y.
void TDorv_BoatManager::AddToDrawList(int32_t CameraX, int32_t CameraY) {
  if (!MapCtrl || !NormalMapMode()) return;
  const TRect view{CameraX - 150, CameraY, CameraX + 950, CameraY + 740};
  auto inView = [&view](int32_t X, int32_t Y) {
    // Left and top are inside, right and bottom outside: with CameraX 1000 an X from 850 to 1949
    // passes.
    return X >= view.Left && X < view.Right && Y >= view.Top && Y < view.Bottom;
  };
  for (int32_t i = 0; i < BoatHigh; ++i) {
    // Slots may be empty, so each pointer is tested. The Visible flag is asked of these ships
    // only, not of the NPC ships below.
    TDorv_Boat* ship = Ships[size_t(i)].get();
    if (ship && ship->Visible && inView(ship->X, ship->Y)) MapCtrl->AddToDrawList(ship, 0, ship->X, ship->Y);
  }
  for (int32_t i = 0; i < NpcBoatHigh; ++i) {
    TDorv_NpcBoat* ship = NpcShips[size_t(i)].get();
    if (ship && inView(ship->X, ship->Y)) MapCtrl->AddToDrawList(ship, 0, ship->X, ship->Y);
  }
  for (int32_t i = 0; i < FacilityCount; ++i) {
    Tpelk_SeaZoneEqu* facility = Facilities[size_t(i)].get();
    if (facility && inView(facility->FX, facility->FY)) MapCtrl->AddToDrawList(facility, 0, facility->FX, facility->FY);
  }
}

// Loads the six pictures on the first call and afterwards only picks one. The result may be null,
// so callers must test it.
std::shared_ptr<const Twb_PlainPic> TDorv_BoatManager::WakePicture(int SizeClass, uint8_t SubFrame) {
  if (!FWakesLoaded) {
    // Set before the archive is opened, so a missing archive or picture is not looked for again on
    // every frame.
    FWakesLoaded = true;
    std::unique_ptr<Twb_MrgFile> archive = Twb_MrgFile::OpenOptional("pic\\BWFire.mrg");
    static const char* names[6] = {"CFire1", "CFire2", "BFire1", "BFire2", "AFire1", "AFire2"};
    for (size_t k = 0; k < 6; ++k) {
      const int32_t index = archive ? archive->IndexOf(names[k]) : -1;
      if (index < 0) continue;
      auto picture = std::make_shared<Twb_PlainPic>();
      archive->Seek(index, 0);
      picture->LoadFromMrg(*archive, index);
      picture->SetColorKeyed(true);
      if (picture->Width > 0) FWakePictures[k] = std::move(picture);
    }
  }
  // Two pictures per size class, the second for any SubFrame other than zero: size class 1 with
  // SubFrame 3 gives 1 * 2 + 1 = 3, which is BFire2. The clamp keeps the index within 0 to 5.
  return FWakePictures[size_t(std::clamp(SizeClass, 0, 2) * 2 + (SubFrame ? 1 : 0))];
}

void TSeaShip::PaintShip(int32_t CameraX, int32_t CameraY, int32_t Style) {
  if (!NormalMapMode()) return;
  // States 0 and 3 share action 2, state 1 has action 1, and all others fall to action 0.
  const uint8_t action = State == 0 || State == 3 ? 2 : State == 1 ? 1 : 0;
  // The sprite's hit test reads the mouse from here.
  if (MenuHandler) {
    SpriteHitX = MenuHandler->FMouseX;
    SpriteHitY = MenuHandler->FMouseY;
  }
  if (MainRole && BackBuffer)
    MainRole->DrawSprite(X - CameraX, Y - CameraY, this, int32_t(Picture), action, Direction, Frame, *BackBuffer,
                         Style, false, 1, 1, 0, 0);
  // The wake goes on after the sprite and so lies over it; a ship in state 3 has none.
  const uint8_t mode = SceneCtrl ? uint8_t(SceneCtrl->FSceneMode) : 0;
  if ((mode < 2 || mode == 11) && State != 3) DrawWake(CameraX, CameraY);
}

// Clips the wake to the screen by hand and shifts the source by the same amount. With left at -30
// and a WakeWidth of 100, x0 is 0 and x1 is 70, so the picture is read from column 30 up to column
// 100 or its own width, whichever is less.
void TSeaShip::DrawWake(int32_t CameraX, int32_t CameraY) const {
  if (!BackBuffer || !BoatManager) return;
  const int32_t left = X - CameraX - WakeOffsetX, top = Y - CameraY - WakeOffsetY;
  const int32_t x0 = std::max(left, 0), y0 = std::max(top, 0);
  const int32_t x1 = std::min(left + WakeWidth, 800), y1 = std::min(top + WakeHeight, 600);
  if (x0 >= x1 || y0 >= y1) return;
  const std::shared_ptr<const Twb_PlainPic> wake = BoatManager->WakePicture(SizeClass(), SubFrame);
  if (!wake || !wake->Bits) return;
  // The wake's part within both the clipped rectangle and its picture.
  const int32_t sx1 = std::min(x1 - left, wake->Width), sy1 = std::min(y1 - top, wake->Height);
  // A picture smaller than the wake's box may end before the visible part begins; then there is
  // nothing to copy.
  if (x0 - left >= sx1 || y0 - top >= sy1) return;
  BlitMax(wake->Bits, BackBuffer->Bits, TRect{x0 - left, y0 - top, sx1, sy1}, x0, y0, wake->Pitch, BackBuffer->Pitch);
}

void TSeaShip::DrawShipName(int32_t CameraX, int32_t CameraY, uint16_t Colour) const {
  if (!ChineseRenderer || !BackSurface || Name.empty()) return;
  // Centres the name on the ship, counting 8 pixels for each unit of its length: length 6 gives
  // -64 + (128 - 48) / 2, so the text starts 24 left of X. The cast to a signed type matters, as
  // names longer than 16 make the difference negative.
  const int32_t x = X - CameraX - 64 + (128 - 8 * int32_t(Name.size())) / 2;
  ChineseRenderer->DrawText(x, Y - CameraY - 20, 0, Colour, 0, 200, 15, Name, *BackSurface, true);
}

void TDorv_Boat::Paint(int32_t CameraX, int32_t CameraY) {
  if (Hidden) return;
  // Kind 8 is painted with style 10 in every state, kind 7 only until it reaches state 3.
  const int32_t style = Kind == 8 || (Kind == 7 && State != 3) ? 10 : 0;
  PaintShip(CameraX, CameraY, style);
}

void TDorv_Boat::DrawName(int32_t CameraX, int32_t CameraY) {
  if (Hidden) return;
  DrawShipName(CameraX, CameraY, Side > 1 ? 0xFC00 : 0xFFFF);
}

void TDorv_Boat::PaintLabel() {
  if (MapCtrl) DrawName(MapCtrl->FViewLeft, MapCtrl->FViewTop);
}

void TDorv_NpcBoat::Paint(int32_t CameraX, int32_t CameraY) {
  // A wreck is drawn for its last four seconds, then let go.
  if (State == 3 && TickClock - SinkTime > 4000) {
    // Only marks the ship; the object is not destroyed inside its own paint call.
    Remove = 1;
    return;
  }
  PaintShip(CameraX, CameraY, 0);
}

void TDorv_NpcBoat::DrawName(int32_t CameraX, int32_t CameraY) {
  // The picture number is looked up once and kept. While it is negative, for instance because
  // CachePicDB is not there yet, the next call tries again.
  if (FlagPicture < 0) FlagPicture = CachePicDB ? MenuPictureNumber("seaf78") : -1;
  if (FlagPicture >= 0) DrawMenuPicture(FlagPicture, X - CameraX - 14, Y - CameraY - 120, true);
  DrawShipName(CameraX, CameraY, 0xFFFF);
}

void TDorv_NpcBoat::PaintLabel() {
  if (MapCtrl) DrawName(MapCtrl->FViewLeft, MapCtrl->FViewTop);
}

// Only a press on the player's own ship at sea counts, and never on kind 8. During the sea battle
// on its map the press does nothing.
void TDorv_Boat::Click() {
  if (!BoatManager || Kind == 8 || !BoatManager->AtSea || Id != BoatManager->OwnShipId) return;
  if (SceneCtrl && SceneCtrl->FMapNo == SeaWarMap && CommandForm && CommandForm->FSeaBattle) return;
  // Crew at a mast, a gun deck or a repair room stays at work.
  if (OwnPlayerId() != Id && CtrlBoat && (CtrlBoat->FOnMast || CtrlBoat->FOnGunDeck || CtrlBoat->FInRepairRoom)) {
    if (ToolkitGame) ToolkitGame->Notice(GB("你不是待命人员，无法到甲板上"));
    return;
  }
  if (Kind >= 1 && Kind <= 7) BoatManager->EnterDeckView(Kind);
  // DeckFiresShown keeps the fires from being set up a second time when the deck is entered again.
  if (BoatManager->OwnShipDamaged && !BoatManager->DeckFiresShown) BoatManager->ShowDeckFires();
}

void TDorv_BoatManager::GoOnDeck() {
  if (OwnShip && OwnShip->Kind >= 1 && OwnShip->Kind <= 6) EnterDeckView(OwnShip->Kind);
  if (OwnShipDamaged && !DeckFiresShown) ShowDeckFires();
}

// Sets OnDeck, which LeaveDeckView relies on to know that there is a deck to leave.
void TDorv_BoatManager::EnterDeckView(uint8_t Kind) {
  if (MouseCursor) MouseCursor->SetShape(11);
  OnDeck = 1;
  if (CtrlBoat) CtrlBoat->PlaceCrewOnDeck();
  if (SceneCtrl) SceneCtrl->LoadBoatScene(Kind == 1 || Kind == 2 || Kind == 7 ? SmallDeckMap : LargeDeckMap);
  if (CartSwitchButton) CartSwitchButton->SetVisible(true);
}

// Returns false and changes nothing when no deck is shown, so a caller can tell whether the call
// had an effect.
bool TDorv_BoatManager::LeaveDeckView() {
  if (!OnDeck) return false;
  Twb_Man* own = OwnMan();
  if (own) own->StopMove();
  // Back to the sea map's ground, centred on the own ship.
  if (MirtDraw && own) {
    // The ground is chosen by the player's NowMap, so that field must still name the sea map while
    // the deck is shown. The map control takes its size in pixels, hence the tiles times TileSize.
    MirtDraw->LoadMap(std::to_string(own->NowMap));
    if (MapCtrl) MapCtrl->SetMapSize(MirtDraw->Width() * TileSize, MirtDraw->Height() * TileSize);
  }
  if (MapCtrl && OwnShip) MapCtrl->CenterOn(OwnShip->X, OwnShip->Y);
  OnDeck = 0;
  if (MouseCursor) MouseCursor->SetShape(0);
  if (CtrlBoat) CtrlBoat->FLoading = 0;
  return true;
}

// Gives the number of the gate whose ground holds the map point, or 0 for neither: (5300, 5500)
// gives 1. The two outlines do not overlap, so the order of the tests does not affect the result.
int32_t TDorv_Boat::GateRegionAt(int32_t PX, int32_t PY) {
  static const int32_t gate1[4][2] = {{5250, 5340}, {5460, 5460}, {5460, 5710}, {5160, 5550}};
  static const int32_t gate2[4][2] = {{4720, 5730}, {4940, 5850}, {4940, 6110}, {4630, 5940}};
  if (InsidePolygon(gate1, PX, PY)) return 1;
  if (InsidePolygon(gate2, PX, PY)) return 2;
  return 0;
}

// Tests the point PX, PY for a cause to explode, and the first one found ends the check. Exploded
// makes it a one-time event for each ship.
void TDorv_Boat::CheckBlast(int32_t PX, int32_t PY) {
  if (Kind != 8 || !BoatManager || Exploded) return;
  // The reach is 60 to either side, 40 up and 50 down, with the right and bottom edges outside:
  // around (1000, 1000) it takes X 940 to 1059 and Y 960 to 1049.
  const TRect r{PX - 60, PY - 40, PX + 60, PY + 50};
  auto inR = [&r](int32_t X, int32_t Y) { return X >= r.Left && X < r.Right && Y >= r.Top && Y < r.Bottom; };
  auto report = [this](int32_t X, int32_t Y) {
    // The point travels as two 16-bit words, X first, low byte first. Nothing is damaged here; the
    // blast is only reported.
    if (MsgSender) MsgSender->SendFamily9E45(Twb_MsgSender::WordToLEBytes2(uint16_t(X)) + Twb_MsgSender::WordToLEBytes2(uint16_t(Y)));
    Exploded = 1;
  };
  // The other side's explosive ship reaches the headquarters or a standing
  // gate.
  if (Side == 2 && BoatManager->ZoneMark && BoatManager->ZoneMark->Contains(PX, PY)) return report(PX, PY);
  if (Side == 2)
    for (int32_t i = 0; i < BoatManager->FacilityCount; ++i) {
      const Tpelk_SeaZoneEqu* facility = BoatManager->Facilities[size_t(i)].get();
      // A gate whose FValue has come down to 0 no longer stops the ship.
      if (facility && facility->FKind == 20 && facility->FValue != 0 && facility->InGateRegion(PX, PY))
        return report(PX, PY);
    }
  // In the sea war a ship of the own side does not set it off.
  const bool seaWar = SceneCtrl && SceneCtrl->FMapNo == SeaWarMap && CommandForm && CommandForm->FSeaBattle;
  for (int32_t i = 0; i < BoatManager->BoatHigh; ++i) {
    const TDorv_Boat* ship = BoatManager->GetBoat(i);
    if (!ship || ship->Id == BoatManager->OwnShipId || (seaWar && ship->Side == Side)) continue;
    if (inR(ship->X, ship->Y)) return report(X, Y);
  }
  for (int32_t i = 0; i < BoatManager->NpcBoatHigh; ++i) {
    const TDorv_NpcBoat* ship = BoatManager->GetNpcBoat(i);
    if (ship && inR(ship->X, ship->Y)) return report(ship->X, ship->Y);
  }
}
