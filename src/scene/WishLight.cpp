/*
 * Runs the wish lanterns of the festival map: their animation, glow and label, the click on one,
 * and the two windows for writing and reading a wish. The handler owns the lanterns and puts those
 * near the view on the map's draw list; painting a lantern also reports it as hit when the mouse
 * is over it. A click opens the reading window if the lantern holds a wish, and otherwise sends a
 * request. The writing window sends the text with the lantern's number, and ApplyWish stores a
 * wish on its lantern.
 */
#include "scene/WishLight.h"

#include <algorithm>

#include "chat/notice.h"
#include "engine/mmxutil.h"
#include "engine/wb_bounded.h"
#include "engine/wb_db.h"
#include "engine/wb_graph.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "scene/game_input.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "text/ChineseCharactersConvert.h"
#include "text/wb_tpu_chin.h"
#include "ui/wb_memo.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

std::unique_ptr<Tpelk_WhishLightHandler> WishLightHandler;
std::unique_ptr<Tpelk_EditWishMsg> EditWishMsg;
std::unique_ptr<Tpelk_ReadWishMsg> ReadWishMsg;

namespace {

constexpr uint32_t StepMs = 250;
constexpr int32_t GlowMaskKind = 1;

struct TPlace {
  int32_t X, Y;
};
// Map coordinates; entry n - 1 belongs to lantern n. Lanterns 21 to 36 repeat the places of 1 to
// 16, moved down by 180.
constexpr TPlace Places[Tpelk_WhishLightHandler::LanternCount] = {
    {103, 720},  {213, 683},  {323, 637},  {447, 593},  {551, 557},  {655, 522},
    {751, 488},  {843, 457},  {928, 429},  {1022, 401}, {1114, 378}, {1256, 365},
    {1326, 395}, {1405, 417}, {1487, 445}, {1582, 476}, {1902, 636}, {2326, 785},
    {2701, 913}, {2799, 945}, {103, 900},  {213, 863},  {323, 817},  {447, 773},
    {551, 737},  {655, 702},  {751, 668},  {843, 637},  {928, 609},  {1022, 581},
    {1114, 558}, {1256, 545}, {1326, 575}, {1405, 597}, {1487, 625}, {1582, 656},
};

bool OnFestivalMap() { return SceneCtrl && SceneCtrl->FMapNo == Tpelk_WhishLightHandler::FestivalMap; }

// Lets a window go from within its own handlers: it leaves its global at
// once and is freed at the window manager's next flush.
template <class T>
void DisposeWindow(std::unique_ptr<T>& Global) {
  if (!Global) return;
  T* window = Global.release();
  // With no window manager there is no later flush, so the window is deleted on the spot. Callers
  // must therefore not touch it after this function returns.
  if (!MenuHandler) {
    delete window;
    return;
  }
  // Modal state is lifted while the window is still whole, before it is handed over to be freed.
  MenuHandler->SetModal(false, window);
  MenuHandler->DisposeForm(window);
}

bool Simplified() { return IsSimplifiedChinese(false); }

}  // namespace

// --- A lantern -------------------------------------------------------------------

Tpelk_WishLight::Tpelk_WishLight(int32_t Number, int32_t X, int32_t Y, int32_t Picture)
    : FX(X), FY(Y), FNumber(Number), FPicture(Picture) {}

void Tpelk_WishLight::PaintOnMap(int32_t ViewLeft, int32_t ViewTop) {
  if (!OnFestivalMap()) return;
  const uint32_t now = TickClock;
  // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 10 is 26. A
  // long pause still advances by a single frame.
  if (now - FLastStep > StepMs) {
    FLastStep = now;
    FFrame = (FFrame + 1) % Frames;
    FBlink = 1 - FBlink;
  }
  const int32_t x = FX - ViewLeft, y = FY - ViewTop;
  // The frames stand one below the other in the picture: frame 2 is the strip from 2 * FrameHeight
  // to 3 * FrameHeight.
  if (CachePicDB && BackBuffer && FPicture >= 0)
    CachePicDB->DrawRectToPic(FPicture, *BackBuffer, x, y,
                              {0, FrameHeight * FFrame, FrameWidth, FrameHeight * (FFrame + 1)}, true);
  if (FHasWish) PaintGlow(x + 45, y + 90);
  if (!MenuHandler || !CachePicDB || FPicture < 0) return;
  const int32_t mx = MenuHandler->FMouseX, my = MenuHandler->FMouseY;
  // The rectangle is tested first, so IsOpaqueAt gets offsets within one frame. Over a transparent
  // pixel the lantern reports no hit.
  if (mx >= x && mx < x + FrameWidth && my >= y && my < y + FrameHeight &&
      CachePicDB->IsOpaqueAt(FPicture, mx - x, my - y))
    ReportHit(this);
}

void Tpelk_WishLight::PaintGlow(int32_t CentreX, int32_t CentreY) const {
  PaintLanternGlow(GlowMaskKind, FBlink, CentreX, CentreY);
}

// Draws into the light map, not the back buffer, and only while the player's own map is the one
// shown. The lowest bit of Blink picks one of the two masks of the kind.
void PaintLanternGlow(int32_t Kind, int32_t Blink, int32_t CentreX, int32_t CentreY) {
  const Twb_Man* own = OwnMan();
  if (!own || !SceneCtrl || own->NowMap != SceneCtrl->FMapNo || !LightMap) return;
  const Twb_PlainPic* mask = MaskPictures(Kind, Blink & 1);
  if (!mask || !mask->Bits || mask->Width <= 0 || mask->Height <= 0) return;
  // Centred on the point, clipped to the light map.
  const int32_t left = CentreX - mask->Width / 2, top = CentreY - mask->Height / 2;
  // A mask 20 wide with left at -5 gives x0 = 0 and x1 = 15, and the source then runs from 5 to
  // 20: what is cut off the target is skipped in the mask too.
  const int32_t x0 = std::max(left, 0), y0 = std::max(top, 0);
  const int32_t x1 = std::min(left + mask->Width, LightMap->Width);
  const int32_t y1 = std::min(top + mask->Height, LightMap->Height);
  // Wholly outside the light map the rectangle is empty or reversed and must not reach the blit.
  if (x0 >= x1 || y0 >= y1) return;
  const TRect source{x0 - left, y0 - top, x1 - left, y1 - top};
  BlitMaxDoubled(mask->Bits, LightMap->Bits, source, x0, y0, mask->Pitch, LightMap->Pitch);
}

void Tpelk_WishLight::PaintLabel() {
  if (!FHasWish || !ChineseRenderer || !BackSurface) return;
  const int32_t left = MapCtrl ? MapCtrl->FViewLeft : 0, top = MapCtrl ? MapCtrl->FViewTop : 0;
  ChineseRenderer->DrawText(FX - left, FY - top + 60, 0, 0xFFFF, 31, 240, 18, GB("许愿者：") + FWisher,
                            *BackSurface, true);
}

void Tpelk_WishLight::Click() {
  if (FHasWish) {
    if (!ReadWishMsg) {
      ReadWishMsg = std::make_unique<Tpelk_ReadWishMsg>();
      if (MenuHandler) MenuHandler->AddForm(ReadWishMsg.get());
    }
    // Called for a window that is already open as well, which then switches to this lantern.
    ReadWishMsg->Open(FNumber);
    return;
  }
  if (WishLightHandler && WishLightHandler->FWishedToday) {
    Notice("你今天许过愿了");
    return;
  }
  // The number travels as a single byte, which is enough for the 36 lanterns.
  if (MsgSender) MsgSender->SendLifeSkill3F(std::string(1, char(FNumber)));
}

// --- The handler -----------------------------------------------------------------

Tpelk_WhishLightHandler::Tpelk_WhishLightHandler() {
  // Without the picture store the number is -1, which PaintOnMap takes as nothing to draw or hit.
  const int32_t picture1 = CachePicDB ? CachePicDB->GetPicture("glt001") : -1;
  const int32_t picture2 = CachePicDB ? CachePicDB->GetPicture("glt002") : -1;
  for (int32_t n = 1; n <= LanternCount; ++n) {
    const bool second = n <= 11 || (n >= 21 && n <= 31);
    const TPlace& p = Places[n - 1];
    // Slots are indexed by lantern number, so slot 0 stays empty and loops start at 1.
    FLights[size_t(n)] = std::make_unique<Tpelk_WishLight>(n, p.X, p.Y, second ? picture2 : picture1);
  }
}

Tpelk_WhishLightHandler::~Tpelk_WhishLightHandler() = default;

void Tpelk_WhishLightHandler::FreeAll() { WishLightHandler.reset(); }

// Returns null for a number outside 1 to LanternCount, so callers have to check the result.
Tpelk_WishLight* Tpelk_WhishLightHandler::Lantern(int32_t Number) const {
  if (Number < 1 || Number > LanternCount) return nullptr;
  return FLights[size_t(Number)].get();
}

void Tpelk_WhishLightHandler::CollectDrawList(int32_t ViewLeft, int32_t ViewTop) {
  if (!OnFestivalMap() || !MapCtrl) return;
  for (int32_t n = 1; n <= LanternCount; ++n) {
    Tpelk_WishLight& l = *FLights[size_t(n)];
    // Both ends count. The margin to the left and above is one frame, so a lantern that starts
    // outside the view but reaches into it is still listed.
    if (l.FX >= ViewLeft - Tpelk_WishLight::FrameWidth && l.FX <= ViewLeft + 895 &&
        l.FY >= ViewTop - Tpelk_WishLight::FrameHeight && l.FY <= ViewTop + 744)
      MapCtrl->AddToDrawList(&l, 0, l.FX, l.FY);
  }
}

// Fails only on an unknown lantern number. A wisher who cannot be found gets a fixed text for a
// name, and a new wish replaces the lantern's earlier one.
bool Tpelk_WhishLightHandler::ApplyWish(int32_t PlayerId, int32_t Number, const std::string& Text) {
  Tpelk_WishLight* lantern = Lantern(Number);
  if (!lantern) return false;
  const int index = PlayerManager ? PlayerManager->IndexOf(PlayerId) : -1;
  const Twb_Player* player = index >= 0 ? PlayerManager->GetPlayer(index) : nullptr;
  lantern->FWisher = player ? player->GetName() : GB("不在线上");
  lantern->FWish = GbPrefix(Text, Tpelk_WishLight::WishBytes);
  lantern->FHasWish = 1;
  const Twb_Man* own = OwnMan();
  // Only the player's own wish sets the flag, which makes Click refuse a further request.
  if (own && own->FId == PlayerId) FWishedToday = 1;
  return true;
}

// --- The writing window ----------------------------------------------------------

Tpelk_EditWishMsg::Tpelk_EditWishMsg() {
  SetLeft(214);
  SetTop(209);
  SetWidth(353);
  SetHeight(217);
  const bool simplified = Simplified();
  FPicture = MenuPictureNumber(simplified ? "org016s" : "org016");
  // The simplified version has no first title; -1 makes Paint leave it out.
  FTitle1 = simplified ? -1 : MenuPictureNumber("wish1");
  FTitle2 = MenuPictureNumber(simplified ? "wish3" : "wish2");
  FOkButton = new Twb_Button(this);
  FOkButton->SetBounds(154, 169, 48, 20);
  FOkButton->FPicture = MenuPictureNumber(simplified ? "org007s" : "org007");
  FOkButton->OnMouseDown = [this] { OkClick(); };
  FMemo = new TDorv_Memo(this);
  FMemo->SetBounds(49, 57, 252, 100);
  FMemo->SetMaxLength(100);
  // Six lines show, one more than the box's height gives at this font.
  FMemo->FLastRow = 5;
}

Tpelk_EditWishMsg::~Tpelk_EditWishMsg() = default;

void Tpelk_EditWishMsg::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  if (FTitle1 >= 0) DrawMenuPicture(FTitle1, FLeft + 18, FTop + 18, true);
  DrawMenuPicture(FTitle2, FLeft + 98, FTop + 17, true);
}

void Tpelk_EditWishMsg::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  // Set before the children are painted, so that a hover set by a child is not overwritten by the
  // window.
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

void Tpelk_EditWishMsg::Open() {
  if (!MenuHandler) return;
  MenuHandler->FocusControl(FMemo);
  MenuHandler->SetModal(true, this);
}

void Tpelk_EditWishMsg::OkClick() {
  std::string text;
  // The lines are joined with nothing between them, so line breaks are lost. If no text results,
  // the window stays open for another try.
  for (const std::string& line : FMemo->FLines) text += line;
  if (FMemo->FLines.empty() || text.empty()) {
    Notice("你还没许愿啊");
    return;
  }
  const uint8_t lantern = WishLightHandler ? WishLightHandler->FCurrentLantern : 0;
  // The lantern number goes in front as one byte: lantern 5 with the text "ab" sends the bytes 5,
  // a, b.
  if (MsgSender) MsgSender->SendFamily9E3E(char(lantern) + text);
  // Has to come last: without a window manager it deletes this object.
  Close();
}

void Tpelk_EditWishMsg::Close() { DisposeWindow(EditWishMsg); }

void OpenEditWishMsg() {
  if (!EditWishMsg) {
    EditWishMsg = std::make_unique<Tpelk_EditWishMsg>();
    if (MenuHandler) MenuHandler->AddForm(EditWishMsg.get());
  }
  EditWishMsg->Open();
}

// --- The reading window ----------------------------------------------------------

Tpelk_ReadWishMsg::Tpelk_ReadWishMsg() {
  SetLeft(250);
  SetTop(140);
  SetWidth(376);
  SetHeight(251);
  FPicture = MenuPictureNumber("Beatify");
}

void Tpelk_ReadWishMsg::Open(int32_t Lantern) {
  // Only the number is kept. Paint looks the lantern up each time, so it shows a wish that changed
  // meanwhile and survives the handler being freed.
  FLantern = Lantern;
  if (!MenuHandler) return;
  MenuHandler->FocusControl(this);
  MenuHandler->SetModal(true, this);
}

void Tpelk_ReadWishMsg::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  const Tpelk_WishLight* lantern = WishLightHandler ? WishLightHandler->Lantern(FLantern) : nullptr;
  if (lantern && ChineseRenderer && BackSurface)
    ChineseRenderer->DrawText(FLeft + 55, FTop + 40, 0, 0xFFF2, 0, 270, 20, lantern->FWish, *BackSurface,
                              true);
}

void Tpelk_ReadWishMsg::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

// A press of any button closes the window, wherever in it the mouse is.
void Tpelk_ReadWishMsg::MouseDown(uint8_t, int32_t, int32_t) { Close(); }

void Tpelk_ReadWishMsg::Close() { DisposeWindow(ReadWishMsg); }
