// The captain's ship panel: its construction, the part table, heading and
// wind, the power of sails, rowers and hull, the cannon, the eight command
// buttons, the chat input, the animation, the drawing and the keys.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "battle/DZ_Unit.h"
#include "chat/notice.h"
#include "chat/wb_noteform.h"
#include "engine/wb_file.h"
#include "frame/wb_commandform.h"
#include "frame/wb_controlform.h"
#include "net/wb_msgsender.h"
#include "platform/app.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "role/wb_role_type.h"
#include "scene/Mirt_Draw.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "social/family/children.h"
#include "text/ChineseCharactersConvert.h"
#include "travel/ship_windows.h"
#include "travel/ships.h"
#include "travel/shipyard.h"
#include "ui/picture_button.h"
#include "ui/toolkit_game.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"
#include "world/man_helpers.h"
#include "world/wb_man.h"
#include "world/wb_man_type.h"
#include "world/wb_player.h"

namespace {

// The panel is 158 high and ends at 600. The hover tests further down use absolute screen
// positions derived from this, such as 477 = 442 + 35, and must move with it.
constexpr int32_t PanelTop = 442;
constexpr int32_t BaseSpeeds[8] = {50, 55, 60, 70, 80, 90, 55, 50};
// Sine of 0..90 degrees in hundredths, as the panel has always used them.
constexpr uint8_t SailSineTable[91] = {
    0,  2,  3,  5,  7,  9,  10, 12, 14, 16, 17, 19, 21, 22, 24, 26, 28, 29, 31, 33, 34, 36, 37,
    39, 41, 42, 44, 45, 47, 48, 50, 52, 53, 54, 56, 57, 59, 60, 62, 63, 64, 66, 67, 68, 69, 71,
    72, 73, 74, 75, 77, 78, 79, 80, 81, 82, 83, 84, 85, 86, 87, 87, 88, 89, 90, 91, 91, 92, 93,
    93, 94, 96, 96, 96, 96, 97, 97, 97, 98, 98, 98, 99, 99, 99, 99, 99, 99, 99, 99, 99, 100};
// Entry 0 is unused, so that stations can be numbered from 1 as in the pop-up's modes. The values
// are screen positions, not offsets within the panel.
constexpr int32_t StationLabelX[6] = {0, 244, 267, 291, 480, 504};
constexpr int32_t StationIconX[6] = {0, 245, 267, 289, 480, 502};
constexpr const char* ButtonPictures[9] = {"",       "seaf61", "seaf62", "seaf60", "seaf59",
                                           "seaf58", "seaf57", "seaf73", "seaf70"};
constexpr const char* ButtonHintTexts[9] = {"", "肉搏", "起锚", "扬帆", "援助", "分配", "用水手划", "修复", "登岸"};
constexpr const char* ShellNames[6] = {"雷火弹", "迅雷弹", "火鸟弹", "天弓弹", "火炎弹", "霹雳弹"};
// Shell icon rectangles of "seaf45" by kind 1..6.
constexpr int32_t ShellIconLeft[7] = {0, 70, 96, 70, 122, 122, 143};
constexpr int32_t ShellIconTop[7] = {0, 0, 26, 26, 26, 0, 0};
constexpr uint16_t PanelYellow = 0xFFE0, PanelHintBack = 0xFFE0, PanelHintFont = 2113;

// These values index FPictures. Their order must match the list of picture names in the
// constructor one for one.
enum PanelPicture {
  PicBackground, PicSail, PicFacing, PicHeading, PicPending, PicWind, PicFlash, PicLabels, PicBars,
  PicSailFrames, PicStations, PicPosition, PicTurnCover, PicConfirmCover, PicBlink1, PicBlink2
};

void PanelNotice(const char* Utf8) {
  if (ToolkitGame) ToolkitGame->Notice(GB(Utf8));
}

// In the default rounding mode halves go to the even neighbour, so 27.5 becomes 28 and 2.5 becomes
// 2.
int32_t PanelRound(long double Value) { return int32_t(std::nearbyint(Value)); }

bool AtSeaNow() { return BoatManager && BoatManager->AtSea; }

// The own player's crew slot job (0 when he is not aboard).
uint8_t OwnCrewJob() {
  if (!CtrlBoat) return 0;
  const int32_t slot = CtrlBoat->CrewSlotOf(OwnPlayerId());
  return slot > 0 ? CtrlBoat->FCrew[slot].Job : 0;
}

void EndPanelPick() {
  if (MouseCursor) MouseCursor->CancelMode();
}

// The ship actor under the mouse, nullptr for anything else.
TSeaShip* PickedShip() {
  return MenuHandler ? dynamic_cast<TSeaShip*>(MenuHandler->FHovered.MapObject()) : nullptr;
}

// Cuts one cell out of a sheet of equal cells; column and row count from 0, so callers with
// numbers from 1 subtract first.
void DrawCell(int32_t Picture, int32_t X, int32_t Y, int32_t Column, int32_t Row, int32_t W, int32_t H) {
  DrawMenuPictureRect(Picture, X, Y, TRect{Column * W, Row * H, Column * W + W, Row * H + H}, true);
}

}  // namespace

Twb_Button* ShipCommandButton(Twb_Form* Panel, int32_t N) {
  // The buttons stand in three groups: 1 to 3 start at x 137, 177, 217, buttons 4 to 6 at 539,
  // 579, 619, and the smaller 7 and 8 at 182 and 212 in a higher row.
  const int32_t left = N <= 3 ? 97 + 40 * N : N <= 6 ? 379 + 40 * N : 30 * N - 28;
  const int32_t top = N <= 6 ? 78 : 36, size = N <= 6 ? 36 : 25;
  return PictureButton(Panel, left, top, size, size, ButtonPictures[N]);
}

std::string ShipCommandHint(int32_t N) { return N >= 1 && N <= 8 ? GB(ButtonHintTexts[N]) : std::string(); }

std::string JobEntriesBytes(const std::vector<TJobEntry>& Entries) {
  std::string bytes;
  // Each entry takes five bytes, the id with its low byte first and then the job. Id 258 with job
  // 12 becomes 2, 1, 0, 0, 12.
  for (const TJobEntry& e : Entries) bytes += Twb_MsgSender::IntToLEBytes4(e.Id) + char(e.Job);
  return bytes;
}

TDorv_CtrlBoat::TDorv_CtrlBoat() {
  SetBounds(0, PanelTop, 800, 158);
  // Wraps a member function without arguments as a click handler, which saves a lambda for each of
  // the plain buttons.
  const auto button = [this](int32_t L, int32_t T, int32_t W, int32_t H, const char* Picture, void (TDorv_CtrlBoat::*Act)()) {
    Twb_Button* b = PictureButton(this, L, T, W, H, Picture);
    b->OnClick = [this, Act](int32_t) { (this->*Act)(); };
    return b;
  };
  for (int32_t n = 1; n <= 8; ++n) {
    FButtons[n] = ShipCommandButton(this, n);
    FButtons[n]->OnClick = [this, n](int32_t) { ButtonClick(n); };
    FButtonHints[n] = ShipCommandHint(n);
  }
  FChatEditor = new Twb_Editor(this);
  FChatEditor->SetBounds(232, 137, 336, 20);
  FChatEditor->SetMaxLength(84);
  FChatEditor->SetVisible(true);
  FChatEditor->OnEnter = [this](uint16_t&, uint8_t) { ChatEnter(); };
  FChatEditor->OnPageUp = [this](uint16_t&, uint8_t) { ChatHistoryUp(); };
  FChatEditor->OnPageDown = [this](uint16_t&, uint8_t) { ChatHistoryDown(); };
  FChannelButton = new TDorv_DlgButton(this);
  FChannelButton->SetBounds(158, 137, 76, 20);
  // Takes over the channel chosen in the control form, so that opening the panel does not change
  // where the player is talking.
  if (ControlForm && ControlForm->FChannelButton) {
    FChannelButton->FChannel = ControlForm->FChannelButton->FChannel;
    FChannelButton->SetCaption(ControlForm->FChannelButton->FCaption);
  }
  FChannelArrow = button(138, 136, 20, 20, "btn001", &TDorv_CtrlBoat::ShowChannelPop);
  FConfirmButton = button(284, 109, 19, 19, "seaf52", &TDorv_CtrlBoat::ConfirmHeading);
  FCancelButton = button(489, 112, 19, 19, "seaf54", &TDorv_CtrlBoat::CancelHeading);
  FTurnLeftButton = button(309, 88, 19, 19, "seaf50", &TDorv_CtrlBoat::TurnLeft);
  FTurnRightButton = button(463, 89, 19, 19, "seaf51", &TDorv_CtrlBoat::TurnRight);
  FFireButton = button(68, 69, 35, 17, IsSimplifiedChinese(false) ? "seaf47s" : "seaf47", &TDorv_CtrlBoat::AimCannon);
  FLoadButton = button(6, 69, 35, 17, "seaf76", &TDorv_CtrlBoat::LoadCannon);
  FPrevShellButton = button(8, 110, 20, 17, "seaf48", &TDorv_CtrlBoat::PreviousAmmunition);
  FNextShellButton = button(69, 110, 20, 17, "seaf49", &TDorv_CtrlBoat::NextAmmunition);
  FElevationEditor = new TDorv_Editor(this);
  FElevationEditor->SetBounds(81, 39, 40, 18);
  FElevationEditor->SetFontColor(PanelYellow);
  FElevationEditor->SetMaxLength(2);
  FElevationEditor->SetText("45");
  FElevationEditor->SetVisible(true);
  // Hidden at first; PaintAndHitTest shows them while the player serves on a gun deck.
  for (Twb_Button* b : {FFireButton, FLoadButton, FPrevShellButton, FNextShellButton}) b->SetVisible(false);
  const char* pictures[] = {"seaf37", "seaf38", "seaf39", "seaf40", "seaf41", "seaf42", "seaf43",
                            IsSimplifiedChinese(false) ? "seaf65" : "seaf44",
                            "seaf45", "seaf56", "seaf63", "seaf69", "seaf75", "seaf71", "seaf52", "seaf53"};
  for (size_t i = 0; i < std::size(pictures); ++i) FPictures[i] = MenuPictureNumber(pictures[i]);
  SetShellIcon();
  // All three headings start equal and none is pending, so the dial shows no proposed course until
  // the first turn.
  FWantedHeading = FCurrentHeading = FAdjustedHeading = InitialHeadings[FWindSector];
  if (const TDorv_Boat* own = OwnShipRecord()) FFacing = CompassDialIndex[own->Direction & 7];
  LoadShipItems();
  for (int32_t n = 1; n <= 5; ++n)
    FStationLabels[n] = GB(n == 1 ? "桅杆" : n == 2 ? "炮台" : n == 3 ? "修复室" : n == 4 ? "待命人员" : "位置");
  FChannelPop = std::make_unique<TDorv_ChannelPop>(2);
  FWorkerPop = std::make_unique<TDorv_WorkerPop>();
  // The two pop-ups are forms of their own beside the panel, which is why the destructor has to
  // take them out again.
  if (MenuHandler) {
    MenuHandler->AddForm(FChannelPop.get());
    MenuHandler->AddForm(FWorkerPop.get());
  }
  FAnimTime = FShotTime = FBlinkTime = TickClock;
}

TDorv_CtrlBoat::~TDorv_CtrlBoat() {
  // The handler must drop the pop-ups before the members that own them are destroyed.
  if (!MenuHandler) return;
  if (FChannelPop) MenuHandler->RemoveForm(FChannelPop.get());
  if (FWorkerPop) MenuHandler->RemoveForm(FWorkerPop.get());
}

// --- The ship's parts -----------------------------------------------------------

void TDorv_CtrlBoat::LoadShipItems() {
  const std::string file = DataFolder + "dat\\ShipItem.dat";
  // Without the file the table stays empty; part capacities then read 0 and part names are blank.
  if (Files::FileExists(file)) FShipItems = ReadShipItemTable(Files::ReadAll(file));
}

uint8_t TDorv_CtrlBoat::GetShipItemValue(uint8_t Id) const {
  for (const TShipItemRecord& r : FShipItems)
    if (r.Code == Id) return r.Capacity;
  return 0;
}

std::string TDorv_CtrlBoat::GetShipItemName(uint8_t Id) const {
  for (const TShipItemRecord& r : FShipItems)
    if (r.Code == Id) return r.Name;
  return std::string();
}

TDorv_Boat* TDorv_CtrlBoat::OwnShipRecord() {
  // Looked up afresh on each call instead of being kept. The result can be null, so callers test
  // it.
  return BoatManager ? BoatManager->GetBoat(BoatManager->IndexOfBoat(BoatManager->OwnShipId)) : nullptr;
}

int32_t TDorv_CtrlBoat::OwnShipId() { return BoatManager ? BoatManager->OwnShipId : 0; }

// A ship carries the id of its captain. The test against 0 keeps a player without a ship from
// counting as captain when both ids are 0.
bool TDorv_CtrlBoat::IsCaptain() { return OwnShipId() != 0 && OwnShipId() == OwnPlayerId(); }

int32_t TDorv_CtrlBoat::CrewSlotOf(int32_t PlayerId) const {
  // Empty slots hold id 0, so searching for 0 would find the first empty one and report it as a
  // crew member.
  if (PlayerId == 0) return 0;
  for (int32_t i = 1; i <= Crew; ++i)
    if (FCrew[i].Id == PlayerId) return i;
  return 0;
}

// --- Heading and wind --------------------------------------------------------------

void TDorv_CtrlBoat::TurnLeft() {
  if (MenuHandler && MenuHandler->FFocused != this) {
    if (!FOnMast || !AtSeaNow()) return;
    if (FSailsFurled) return PanelNotice("现在是收帆状态");
  }
  // The 16 steps form a ring, so left of 1 comes 16. The turn is a proposal: nothing is sent until
  // ConfirmHeading.
  FWantedHeading = FWantedHeading == 1 ? 16 : FWantedHeading - 1;
  FAdjustedHeading = AdjustHeadingToWind(FWantedHeading);
  FHeadingPending = 1;
  // The focus matters for the keys, since KeyDown turns with A and D just while the panel holds
  // it.
  if (MenuHandler) MenuHandler->FocusControl(this);
}

void TDorv_CtrlBoat::TurnRight() {
  if (MenuHandler && MenuHandler->FFocused != this) {
    if (!FOnMast || !AtSeaNow()) return;
    if (FSailsFurled) return PanelNotice("现在是收帆状态");
  }
  // The steps run clockwise: a turn to the right is the next one.
  FWantedHeading = FWantedHeading == 16 ? 1 : FWantedHeading + 1;
  FAdjustedHeading = AdjustHeadingToWind(FWantedHeading);
  FHeadingPending = 1;
  if (MenuHandler) MenuHandler->FocusControl(this);
}

void TDorv_CtrlBoat::ConfirmHeading() {
  if (!FOnMast || !FHeadingPending || !AtSeaNow()) return;
  if (FSailsFurled) return PanelNotice("现在是收帆状态");
  // The course taken is the one corrected for the wind, not the one the player dialled.
  FCurrentHeading = FAdjustedHeading;
  FHeadingPending = 0;
  // Animate changes this picture while a heading is pending, so the blinking may stop on either
  // frame; this puts the resting one back.
  FConfirmButton->FPicture = FPictures[PicBlink1];
  const uint8_t job = OwnCrewJob();
  // Reduces a job code to the number within its kind: 12 becomes 3, 21 becomes 2, and no job gives
  // 0.
  const uint8_t station = job >= 1 && job <= 5 ? job : job >= 10 && job <= 16 ? job - 9 : job >= 20 && job <= 26 ? job - 19 : 0;
  if (MsgSender)
    MsgSender->SendShipCommand(17, Twb_MsgSender::IntToLEBytes4(OwnShipId()) + char(station) +
                                       Twb_MsgSender::WordToLEBytes2(HeadingAngles[FCurrentHeading]));
  // The Enter of a line being typed confirms as well; the editor keeps the
  // caret, so the same Enter goes on into it.
  if (MenuHandler && !TypingIntoAnEditor()) MenuHandler->FocusControl(this);
}

bool TDorv_CtrlBoat::TypingIntoAnEditor() const {
  // The elevation box is left out on purpose of the rule: while it has the focus, C and the space
  // bar still load and aim.
  if (!MenuHandler || !MenuHandler->FFocused || MenuHandler->FFocused == FElevationEditor) return false;
  return dynamic_cast<const Twb_Editor*>(MenuHandler->FFocused) != nullptr;
}

void TDorv_CtrlBoat::CancelHeading() {
  if (!FOnMast || !FHeadingPending || !AtSeaNow()) return;
  if (FSailsFurled) return PanelNotice("现在是收帆状态");
  // Puts the dial back on the course being sailed. Nothing has to be sent, because the proposal
  // never left the panel.
  FWantedHeading = FCurrentHeading;
  FHeadingPending = 0;
  FConfirmButton->FPicture = FPictures[PicBlink1];
  if (MenuHandler) MenuHandler->FocusControl(this);
}

void TDorv_CtrlBoat::SetWindSector() {
  const uint32_t d = FWindDirection;
  // Each sector spans about 45 degrees and the numbers fall as the angle grows: 50 gives 7, 180
  // gives 4. Sector 0 joins both ends of the circle, so 345 and 10 both belong to it. Values above
  // 360 give 8, for which no wind is drawn.
  FWindSector = d <= 23 || (d >= 339 && d <= 360) ? 0
                : d <= 68                          ? 7
                : d <= 113                         ? 6
                : d <= 158                         ? 5
                : d <= 203                         ? 4
                : d <= 248                         ? 3
                : d <= 293                         ? 2
                : d <= 338                         ? 1
                                                   : 8;
  // The corrected heading depends on the sector, so it has to follow each change of the wind.
  FAdjustedHeading = AdjustHeadingToWind(FWantedHeading);
}

// Headings the sector does not allow are turned to the opposite side, eight steps away. In sector
// 0 heading 7 becomes 15, 10 becomes 2 and 3 stays. Adding is used for 1 to 8 and subtracting for
// 9 to 16, so the result stays within 1 to 16.
uint8_t TDorv_CtrlBoat::AdjustHeadingToWind(uint8_t H) const {
  const auto in = [H](int32_t A, int32_t B) { return H >= A && H <= B; };
  const int32_t up = H + 8, down = H - 8;
  switch (FWindSector) {
    case 0: return uint8_t(in(6, 8) ? up : in(9, 13) ? down : H);
    case 1: return uint8_t(in(4, 8) ? up : in(9, 11) ? down : H);
    case 2: return uint8_t(in(1, 8) ? up : H);
    case 3: return uint8_t(in(1, 7) ? up : H == 16 ? 8 : H);
    case 4: return uint8_t(in(1, 4) ? up : in(13, 16) ? down : H);
    case 5: return uint8_t(in(1, 2) ? up : in(11, 16) ? down : H);
    case 6: return uint8_t(in(9, 16) ? down : H);
    case 7: return uint8_t(in(7, 8) ? up : in(9, 14) ? down : H);
    default: return H;
  }
}

uint8_t TDorv_CtrlBoat::HeadingIndexOfAngle(uint32_t Angle) {
  // Whole turns count for nothing.
  const uint32_t a = Angle % 360;
  // Headings 1 to 11 each reach from their own angle up to, but not including, the next one in the
  // table. What the loop leaves over lies around the zero point and is sorted out below by fixed
  // limits.
  for (uint8_t i = 1; i <= 11; ++i)
    if (HeadingAngles[i] <= a && a < HeadingAngles[i + 1]) return i;
  if (a >= 338) return 12;
  if (a <= 22) return 13;
  if (a <= 44) return 14;
  if (a <= 67) return 15;
  return 16;
}

// --- Power ----------------------------------------------------------------------------

long double TDorv_CtrlBoat::SailSine(int32_t D) {
  if (D == 360) D = 0;
  // One quarter of the circle is stored and the others are mirrored from it. 150 reads entry 30
  // and gives 0.5, 210 gives -0.5 and 300 reads entry 60 with a minus sign. Angles outside 0 to
  // 360 give 0.
  if (D >= 0 && D <= 90) return SailSineTable[D] / 100.0L;
  if (D >= 91 && D <= 180) return SailSineTable[180 - D] / 100.0L;
  if (D >= 181 && D <= 270) return -(SailSineTable[D - 180] / 100.0L);
  if (D >= 271 && D <= 359) return -(SailSineTable[360 - D] / 100.0L);
  return 0;
}

int32_t TDorv_CtrlBoat::BaseSpeed() const {
  // An unknown kind has no speed of its own; kind 6, for example, has 90.
  return FShipKind >= 1 && FShipKind <= 8 ? BaseSpeeds[FShipKind - 1] : 0;
}

void TDorv_CtrlBoat::ComputePower() {
  int32_t a = 0;
  // Sails count while they are spread and there is wind; 0xFFFF stands for none. A sail more than
  // 180 degrees off the wind has a negative sine and takes power away.
  if (!FSailsFurled && FWindDirection != 0xFFFF)
    for (int32_t i = 1; i <= std::min<int32_t>(FSailCount, 3); ++i)
      a += PanelRound(SailSine(std::abs(int32_t(FWindDirection) - FSails[i].Angle)) * FSails[i].Power);
  const int32_t sailors = FSupplies[2];
  const int32_t b = FRowing ? PanelRound(sailors * 0.1L) : 0;
  // Without sailors half the base speed is left. For kind 6 with 40 sailors rowing, no sails and
  // no bonus, the power is 4 + 90 = 94; with no sailors at all it is 45.
  const int32_t power = sailors == 0 ? a + PanelRound(BaseSpeed() * 0.5L) + FSpeedBonus
                                     : a + b + BaseSpeed() + FSpeedBonus;
  // Sails set against the wind can outweigh the rest, and the power must not fall below zero.
  FPower = std::max(power, 0);
}

void TDorv_CtrlBoat::ComputeMaxPower() {
  int32_t sails = 0;
  for (int32_t i = 1; i <= std::min<int32_t>(FSailCount, 3); ++i) sails += FSails[i].Power;
  // The best case: each sail at full strength, the sailors rowing and the whole base speed. Paint
  // measures FPower against this stored value, so it must be worked out again when sails, sailors
  // or bonus change.
  FMaxPower = sails + PanelRound(FSupplies[2] * 0.1L) + BaseSpeed() + FSpeedBonus;
}

void TDorv_CtrlBoat::ComputeSailPower() {
  int32_t count = 0;
  for (int32_t i = 1; i <= Crew; ++i)
    if (FCrew[i].Job >= 1 && FCrew[i].Job <= 3) ++count;
  // A ship has at most three sails: the sail powers and states hold three.
  FSailCount = uint8_t(std::min(count, 3));
  for (int32_t n = 1; n <= FSailCount; ++n)
    for (int32_t i = 1; i <= Crew; ++i) {
      if (FCrew[i].Job != n) continue;
      // Chooses the entry of FSailPowers by ship kind. Kinds 2 and 7 use entry 2; kinds 4 and 6
      // use 1 for the first sail and 3 for the others; the remaining kinds use the sail's own
      // number.
      const int32_t m = FShipKind == 2 || FShipKind == 7                 ? 2
                        : (FShipKind == 4 || FShipKind == 6) && n == 1 ? 1
                        : FShipKind == 4 || FShipKind == 6             ? 3
                                                                       : n;
      // The stored power is a single byte, so larger values are cut to 255 rather than wrapping
      // round.
      FSails[n] = TSailState{FCrew[i].Id, HeadingAngles[FWantedHeading], uint8_t(std::min<int32_t>(FSailPowers[m], 255))};
    }
  ComputeMaxPower();
}

// --- Cannon --------------------------------------------------------------------------

void TDorv_CtrlBoat::SetShellIcon() {
  // A kind outside 1 to 6 falls back to the first icon, which keeps the index inside the tables.
  // Kind 4 gives the square from 122, 26 to 148, 52.
  const int32_t k = FShellKind >= 1 && FShellKind <= 6 ? FShellKind : 1;
  FShellIcon = TRect{ShellIconLeft[k], ShellIconTop[k], ShellIconLeft[k] + 26, ShellIconTop[k] + 26};
}

void TDorv_CtrlBoat::LoadCannon() {
  if (!FOnGunDeck || !AtSeaNow() || FLoading) return;
  if (FShells <= 0) return PanelNotice("弹药用尽了");
  if (const TDorv_Boat* own = OwnShipRecord(); own && IsInSeaSafeZone(own->X, own->Y))
    return PanelNotice("船只在安全区域不能发炮");
  // A reload bar means a shot is already being loaded or lies ready. AimCannon removes the bar,
  // and after that loading is possible again.
  if (FReloadBar) return;
  // The captain's gun deck is kept apart from his crew slot, since he can hold one job of each
  // kind. Job 12 means deck 3; masts and no job come out at zero or below and end here.
  const int32_t deck = IsCaptain() ? FOwnGunDeckJob - 9 : OwnCrewJob() - 9;
  if (deck <= 0) return;
  // This is a request: ship, deck and shell kind in six bytes. Neither the loading flag nor the
  // reload bar is changed here.
  if (MsgSender)
    MsgSender->SendShipCommand(30, Twb_MsgSender::IntToLEBytes4(OwnShipId()) + char(deck) + char(FShellKind));
}

void TDorv_CtrlBoat::AimCannon() {
  if (!FOnGunDeck || !AtSeaNow()) return;
  if (FShells <= 0) return PanelNotice("弹药用尽了");
  // Aiming needs a full reload bar, and cursor shape 46 shows that a target is already being
  // chosen. Both are tested before the bar is given up, so a repeated key press does not waste the
  // load.
  if (!MouseCursor || MouseCursor->FShape == 46 || !FReloadBar || !FReloadBar->Full) return;
  FReloadBar.reset();
  const int32_t value = FElevationEditor->FValue;
  // An elevation outside 15 to 85 is replaced by 45, in the box as well, so the player sees the
  // value that is used.
  if (value < 15 || value > 85) FElevationEditor->SetText("45");
  FElevation = value < 15 || value > 85 ? 45 : value;
  MouseCursor->LoadDataCursor(46, "cursor\\cur52_02.ani");
  MouseCursor->SetShape(46);
  // The pick gets an empty function, so this method leaves just the cursor shape and FElevation
  // behind for the shot.
  MouseCursor->BeginTargetPick([] {});
}

void TDorv_CtrlBoat::ChangeElevation(int32_t Delta) {
  // Stops at the ends instead of wrapping: a step up from 85 stays at 85. An emptied or too small
  // entry jumps to at least 15.
  const int32_t value = std::clamp(FElevationEditor->FValue + Delta, 15, 85);
  FElevationEditor->SetText(std::to_string(value));
}

void TDorv_CtrlBoat::PreviousAmmunition() {
  if (FLoading) return;
  if (FShells <= 0) return PanelNotice("弹药用尽了");
  if (FShellKind < 2) return;
  // Supplies 3 to 8 hold the shell kinds 1 to 6, hence k + 2. Kinds that are used up are passed
  // over; if none below has shells, the selection stays.
  for (int32_t k = FShellKind - 1; k >= 1; --k)
    if (FSupplies[k + 2] != 0) {
      FShellKind = uint8_t(k);
      break;
    }
  SetShellIcon();
}

void TDorv_CtrlBoat::NextAmmunition() {
  if (FLoading) return;
  if (FShells <= 0) return PanelNotice("弹药用尽了");
  if (FShellKind > 5) return;
  // With kind 2 selected and supplies 5 and 6 empty, kinds 3 and 4 are skipped and kind 5 is taken
  // if supply 7 holds any.
  for (int32_t k = FShellKind + 1; k <= 6; ++k)
    if (FSupplies[k + 2] != 0) {
      FShellKind = uint8_t(k);
      break;
    }
  SetShellIcon();
}

void TDorv_CtrlBoat::FirstAmmunitionKind() {
  // Stays 0 when all six kinds are empty, and Paint then leaves the shell icon out. The selected
  // kind itself is kept in that case.
  FHasShells = 0;
  for (int32_t k = 1; k <= 6; ++k)
    if (FSupplies[k + 2] != 0) {
      FShellKind = uint8_t(k);
      FHasShells = 1;
      break;
    }
  SetShellIcon();
}

void TDorv_CtrlBoat::UseAmmunition(uint8_t Kind) {
  // Only the six shell kinds are shells: a kind 0 would take a sailor.
  if (Kind < 1 || Kind > 6 || FSupplies[Kind + 2] == 0) return;
  --FSupplies[Kind + 2];
  if (FShells > 0) --FShells;
  // Once the last shell of a kind is gone, the selection moves to the lowest kind still in stock,
  // so the panel does not offer an empty one.
  if (FSupplies[Kind + 2] == 0) FirstAmmunitionKind();
}

void TDorv_CtrlBoat::StartShotFlash() {
  FShotFlashing = 1;
  // Frame 0 is not drawn; Animate moves on to frame 1 after the first delay.
  FShotFrame = 0;
  FShotDelay = 100;
  FShotTime = TickClock;
}

// --- Command buttons -------------------------------------------------------------------

void TDorv_CtrlBoat::ButtonClick(int32_t N) {
  // Repair is the one command open to the crew, because the repairer need not be the captain.
  if (N != 7 && !IsCaptain()) return PanelNotice("你不是船长，无法使用");
  TDorv_Boat* own = OwnShipRecord();
  switch (N) {
    case 1:
      if (SceneCtrl && SceneCtrl->FMapNo == 9857 && CommandForm && CommandForm->FSeaBattle)
        return PanelNotice("海上总坛无法战斗");
      if (FShipKind == 7) return PanelNotice("幽灵船不能肉搏");
      if (!MouseCursor) return;
      MouseCursor->SetShape(1);
      // The callback goes by the global pointer, since the panel may be gone by the time a ship is
      // picked.
      MouseCursor->BeginTargetPick([] {
        if (CtrlBoat) CtrlBoat->PickBoardingTarget();
      });
      return;
    case 2:
      if (!own || (own->DestX == 0 && own->DestY == 0)) return PanelNotice("请先点画面，启动行驶方向");
      // The flag changes at once, without waiting for a reply, and the new state is sent as 1 or
      // 2.
      FAnchored = FAnchored ? 0 : 1;
      if (MsgSender) MsgSender->SendShipCommand(40, std::string(1, char(FAnchored ? 1 : 2)));
      return;
    case 3:
      FSailsFurled = FSailsFurled ? 0 : 1;
      // The hint names what the next click will do, so furled sails offer to be spread. Here 2
      // stands for furled and 1 for spread.
      FButtonHints[3] = GB(FSailsFurled ? "扬帆" : "收帆");
      if (MsgSender) MsgSender->SendShipCommand(41, std::string(1, char(FSailsFurled ? 2 : 1)));
      return;
    case 4:
      if (own && own->VelocityX != 0 && own->VelocityY != 0) return PanelNotice("请先把船停泊");
      if (!MouseCursor) return;
      MouseCursor->SetShape(6);
      MouseCursor->BeginTargetPick([] {
        if (CtrlBoat) CtrlBoat->PickAidTarget();
      });
      return;
    case 5:
      // Slot 1 is not counted: there has to be someone else aboard before jobs can be shared out.
      for (int32_t i = 2; i <= Crew; ++i)
        if (FCrew[i].Id != 0) return OpenAllotWork(2);
      return PanelNotice("没有船员可以分配工作");
    case 6:
      FRowing = FRowing ? 0 : 1;
      // As with the sails, the hint names the next action. ComputePower reads the flag on the next
      // drawing, so the power bar follows at once.
      FButtonHints[6] = GB(FRowing ? "无水手划" : "用水手划");
      if (MsgSender) MsgSender->SendShipCommand(42, std::string(1, char(FRowing ? 1 : 2)));
      return;
    case 7:
      if (FOwnRepairJob >= 20 || (FInRepairRoom && OwnCrewJob() >= 20)) {
        // Job 21 is repair room 2. The number goes into the dialog as its tag and comes back as
        // Room, so the callback needs nothing from the panel.
        const uint8_t room = uint8_t((FOwnRepairJob >= 20 ? FOwnRepairJob : OwnCrewJob()) - 19);
        if (OKCancelForm)
          OKCancelForm->ShowConfirm(room, GB("你现在要修复船只吗？"), [](bool OK, int32_t Room) {
            if (OK && MsgSender)
              MsgSender->SendShipCommand(23, Twb_MsgSender::IntToLEBytes4(TDorv_CtrlBoat::OwnShipId()) + char(Room));
          });
        return;
      }
      return PanelNotice(IsCaptain() ? "船内没有修复室或修复室已满" : "你担任的工作不是修复师");
    case 8:
      if (SceneCtrl && SceneCtrl->FMapNo == 9857) return PanelNotice("特殊场景不能使用此指令");
      if (!MouseCursor) return;
      MouseCursor->LoadDataCursor(49, "cursor\\cur54_02.ani");
      MouseCursor->SetShape(49);
      MouseCursor->BeginTargetPick(nullptr);
      return;
    default:
      return;
  }
}

void TDorv_CtrlBoat::PickBoardingTarget() {
  const TSeaShip* ship = PickedShip();
  const TDorv_Boat* own = OwnShipRecord();
  if (!ship || !own) return;
  // The reach is a square, 100 to each side on either axis, so a ship 90 away on both is still
  // near enough.
  if (std::abs(ship->X - own->X) > 100 || std::abs(ship->Y - own->Y) > 100) return PanelNotice("船只太远，无法肉搏");
  // Kinds outside 1 to 6 and the own ship are passed over without a message.
  if (ship->Kind >= 1 && ship->Kind <= 6 && ship->Id != OwnShipId() && MsgSender)
    MsgSender->SendShipCommand(33, Twb_MsgSender::IntToLEBytes4(ship->Id));
}

void TDorv_CtrlBoat::PickAidTarget() {
  const TSeaShip* ship = PickedShip();
  if (!ship || ship->Id == OwnShipId() || !BoatManager) return;
  const TDorv_Boat* known = BoatManager->GetBoat(BoatManager->IndexOfBoat(ship->Id));
  if (known && known->VelocityX != 0 && known->VelocityY != 0) return PanelNotice("对方船要在停泊状态");
  if (known && MsgSender) MsgSender->SendShipCommand(43, Twb_MsgSender::IntToLEBytes4(ship->Id));
  if (CommandForm) CommandForm->FPendingValue = ship->Id;
}

void TDorv_CtrlBoat::PickLandingPoint() {
  // Ends the pick before anything is tested, so each return below leaves the cursor in its normal
  // state.
  EndPanelPick();
  const TDorv_Boat* own = OwnShipRecord();
  if (!MenuHandler || !own) return;
  // The mouse is in screen coordinates and the ship in map coordinates; the view's corner makes up
  // the difference. Mouse 300 with the view at 1000 is map position 1300.
  const int32_t x = MenuHandler->FMouseX + (MapCtrl ? MapCtrl->FViewLeft : 0);
  const int32_t y = MenuHandler->FMouseY + (MapCtrl ? MapCtrl->FViewTop : 0);
  if (std::abs(x - own->X) > 200 || std::abs(y - own->Y) > 200) return PanelNotice("距离太远，无法登陆");
  // The land test takes the map position itself, the block test a cell of 16 pixels: x 1000 lies
  // in cell 62.
  if (!MirtDraw || !MirtDraw->IsLandTile(x, y) || MirtDraw->IsCellBlocked(x / 16, y / 16)) return;
  if (MsgSender) MsgSender->SendShipCommand(52, Twb_MsgSender::WordToLEBytes2(x) + Twb_MsgSender::WordToLEBytes2(y));
  PanelNotice("登岸后，可利用〔指令〕->〔行动〕->〔出海〕按钮出海");
}

void TDorv_CtrlBoat::StartBoardingFight(int32_t ShipA, int32_t ShipB) {
  FAnchored = 1;
  FButtonHints[2] = GB("起锚");
  if (MsgSender) MsgSender->SendShipCommand(40, std::string(1, char(2)));
  EndPanelPick();
  FLoading = 0;
  if (!DZ || !BoatManager) return;
  // Either number can be the own ship, so the opponent is the one that is not.
  const int32_t other = ShipA == OwnShipId() ? ShipB : ShipA;
  const TDorv_Boat* theirs = BoatManager->GetBoat(BoatManager->IndexOfBoat(other));
  const int32_t own = FShipKind, their = theirs ? theirs->Kind : 0;
  const bool bigOwn = own >= 3 && own <= 6, smallOwn = own >= 1 && own <= 2;
  const bool bigTheirs = their >= 3 && their <= 4, smallTheirs = their >= 1 && their <= 2;
  // The starting value is used when no pair of sizes below fits, for example against a kind 7 ship
  // or one without a record. Number 123456 then gives map 1234 and is sent as 123400.
  int32_t map = DZ->FBattleNumber / 100;
  if (bigOwn && bigTheirs) map = 9900;
  else if ((bigOwn && smallTheirs) || (smallOwn && bigTheirs)) map = 9901;
  else if (smallOwn && smallTheirs) map = 9904;
  DZ->FReqFlag = 1;
  DZ->FReqSubKind = 1;
  DZ->FReqMode = 1;
  DZ->FBattleKind = 8;
  DZ->FBattleNumber = map * 100;
  DZ->FBattleSeed = Random(113465536);
  if (!MsgSender) return;
  // FReqOption and FReqTargetIsPlayer are sent with the values they already have; this method does
  // not set them.
  const uint8_t setUp[6] = {DZ->FReqFlag, DZ->FReqOption, DZ->FReqTargetIsPlayer, DZ->FBattleKind, DZ->FReqSubKind, DZ->FReqMode};
  MsgSender->SendStartBattle(ShipB, setUp, DZ->FBattleNumber, DZ->FBattleSeed, 0, 0);
}

void TDorv_CtrlBoat::PlaceCrewOnDeck() {
  int32_t x = 0, y = 0;
  // The spot depends on the size of the deck. For the remaining kinds nobody is moved.
  if (FShipKind == 1 || FShipKind == 2 || FShipKind == 7) {
    x = 790;
    y = 590;
  } else if (FShipKind >= 3 && FShipKind <= 6) {
    x = 560;
    y = 540;
  } else {
    return;
  }
  if (!wb_Mans) return;
  for (int32_t i = 1; i <= Crew; ++i) {
    Twb_Man* man = wb_Mans->GetMan(wb_Mans->IndexOf(FCrew[i].Id));
    // Whoever already has both coordinates stays where he is, so this can be called again when
    // someone new comes aboard.
    if (!man || (man->FLastDestX != 0 && man->FLastDestY != 0)) continue;
    man->FLastDestX = x;
    man->FLastDestY = y;
    // A child is kept apart from the man who has it and must be moved to the same spot with him.
    if (man->FHasChild && ChildManager) ChildManager->SetBoatPosition(man->FId, x, y);
  }
}

// Offers the captain the first station of each kind the ship has, with the codes 1, 10 and 20.
// Parts 11, 12 and 21 give the jobs 1 and 10 and no repair room.
std::vector<TJobEntry> TDorv_CtrlBoat::BuildDefaultJobs() const {
  std::vector<TJobEntry> entries;
  bool mast = false, gun = false, room = false;
  for (uint8_t part : FStationParts) {
    const int32_t c = part / 10;
    if (c == 1 && !mast) entries.push_back({OwnShipId(), 1}), mast = true;
    if (c == 2 && !gun) entries.push_back({OwnShipId(), 10}), gun = true;
    if (c == 5 && !room) entries.push_back({OwnShipId(), 20}), room = true;
  }
  return entries;
}

void TDorv_CtrlBoat::SendDefaultJobs() {
  const std::vector<TJobEntry> entries = BuildDefaultJobs();
  // Sent while slot 1 has no job yet, so jobs that were given earlier are not overwritten.
  if (FCrew[1].Job == 0 && !entries.empty() && MsgSender) MsgSender->SendShipCommand(15, JobEntriesBytes(entries));
}

// --- Chat ----------------------------------------------------------------------------

void ShipChatEnter(Twb_Editor& Editor) {
  if (!ControlForm || !ControlForm->FChatInput) return;
  const std::string text = Editor.FText;
  // The line is sent through the control form's own input, so the ship's chat and the normal chat
  // share one way of sending and one history.
  ControlForm->FChatInput->SetText(text);
  ControlForm->SendChatLine();
  // A changed input shows that the line was taken. If it is still the same, the text stays here
  // and can be sent again.
  if (ControlForm->FChatInput->FText != text) Editor.Clear();
}

void ShipChatHistory(Twb_Editor& Editor, bool Up) {
  if (!ControlForm || !ControlForm->FChatInput) return;
  // The control form moves through its history and puts the line into its own input, from where it
  // is copied here.
  if (Up)
    ControlForm->PreviousHistoryLine();
  else
    ControlForm->NextHistoryLine();
  Editor.SetText(ControlForm->FChatInput->FText);
}

void TDorv_CtrlBoat::ChatEnter() { ShipChatEnter(*FChatEditor); }

void TDorv_CtrlBoat::ChatHistoryUp() { ShipChatHistory(*FChatEditor, true); }

void TDorv_CtrlBoat::ChatHistoryDown() { ShipChatHistory(*FChatEditor, false); }

void TDorv_CtrlBoat::ShowChannelPop() {
  if (FChannelPop) FChannelPop->Popup(FChannelPop->FLeft, FChannelPop->FTop);
}

void TDorv_CtrlBoat::FocusChat() {
  if (MenuHandler) MenuHandler->FocusControl(FChatEditor);
}

void TDorv_CtrlBoat::SetChannel(int32_t Channel) {
  // An unknown channel becomes 0, which keeps the index into the channel names valid.
  if (Channel < 0 || Channel >= Twb_DlgButton::ChannelCount) Channel = 0;
  FChannelButton->FChannel = Channel;
  FChannelButton->SetCaption(FChannelButton->FChannelNames[Channel]);
  // Both channel buttons are kept equal, because the line typed here is sent by the control form
  // under its own channel.
  if (ControlForm && ControlForm->FChannelButton) {
    ControlForm->FChannelButton->FChannel = Channel;
    ControlForm->FChannelButton->SetCaption(FChannelButton->FCaption);
  }
  FocusChat();
}

void TDorv_CtrlBoat::SelectChannel(int32_t Channel) {
  SetChannel(Channel);
  // Channel 1 needs a partner. The name is asked for last, since SetChannel ends by giving the
  // focus to the chat line.
  if (Channel == 1 && SelectTalkerForm) SelectTalkerForm->BeginInput();
}

void TDorv_CtrlBoat::SetWhisperTarget(int32_t PlayerId) {
  const Twb_Player* player = PlayerManager ? PlayerManager->GetPlayer(PlayerManager->IndexOf(PlayerId)) : nullptr;
  // An id that is not listed leaves the old partner and channel untouched.
  if (!player) return;
  FWhisperTarget = PlayerId;
  if (ControlForm) ControlForm->FTalkTargetId = PlayerId;
  ChatLine(GB("交谈对象设为 ") + player->GetName(), 3, -1, true);
  // Calls SetChannel and not SelectChannel, which would ask for a name although the partner is
  // already known.
  SetChannel(1);
}

void TDorv_CtrlBoat::SetWhisperTargetByName(const std::string& Name) {
  const Twb_Player* player = PlayerManager ? PlayerManager->GetPlayer(PlayerManager->IndexOfName(Name)) : nullptr;
  if (!player) {
    if (ToolkitGame) ToolkitGame->Notice(Name + GB(" 不在游戏中"));
    return;
  }
  SetWhisperTarget(player->FId);
}

// --- Animation, drawing and keys ----------------------------------------------------------

void TDorv_CtrlBoat::Animate() {
  const uint32_t now = TickClock;
  // The unsigned difference stays right when the tick counter wraps round. The sail runs through
  // frames 1 to 3 and the wind through 1 to 4.
  if (now - FAnimTime >= 350) {
    FSailFrame = FSailFrame >= 3 ? 1 : FSailFrame + 1;
    FWindFrame = FWindFrame >= 4 ? 1 : FWindFrame + 1;
    FAnimTime = now;
  }
  // Frames 1 and 2 last 100 ticks each, frame 3 lasts 150 and frame 4 lasts 250. With the 100
  // before the first one, the flash is over after about 700 ticks.
  if (FShotFlashing && now - FShotTime >= FShotDelay) {
    FShotTime = now;
    if (FShotFrame >= 4) {
      FShotFlashing = 0;
      FShotFrame = 0;
      FShotDelay = 100;
    } else {
      if (FShotFrame == 2) FShotDelay = 150;
      ++FShotFrame;
      if (FShotFrame == 4) FShotDelay = 250;
    }
  }
  if (FHeadingPending && now - FBlinkTime >= 200) {
    FBlinkTime = now;
    FBlinkFrame = FBlinkFrame == 1 ? 2 : 1;
    FConfirmButton->FPicture = FPictures[FBlinkFrame == 1 ? PicBlink1 : PicBlink2];
  }
}

namespace {
// The width of a bar of 69 pixels for Value of Maximum, within the bar.
int32_t PanelBarWidth(int64_t Value, int64_t Maximum) {
  // A maximum of 0 would divide by zero. Otherwise 50 of 100 gives 3450 / 100 = 34 pixels, and
  // values beyond the maximum stop at 69.
  if (Maximum <= 0) return 0;
  return int32_t(std::clamp<int64_t>(Value * 69 / Maximum, 0, 69));
}
}  // namespace

void TDorv_CtrlBoat::Paint() {
  Animate();
  const int32_t L = FLeft, T = FTop;
  DrawMenuPicture(FPictures[PicBackground], L, T, false);
  if (FOnMast) {
    // The frame may still be 0 before Animate first advances it; max makes that the first cell.
    // The layers that follow are drawn over the same spot, so their order decides what lies on
    // top.
    DrawCell(FPictures[PicSail], L + 358, T + 33, std::max(FSailFrame, uint8_t(1)) - 1, 0, 76, 76);
    DrawCell(FPictures[PicFacing], L + 358, T + 33, FFacing - 1, 0, 76, 76);
    if (!FSailsFurled) {
      // The 16 headings fill two rows of eight: heading 11 is column 2 in row 1.
      DrawCell(FPictures[PicHeading], L + 358, T + 33, (FCurrentHeading - 1) % 8, (FCurrentHeading - 1) / 8, 76, 76);
      if (FHeadingPending)
        DrawCell(FPictures[PicPending], L + 358, T + 33, (FAdjustedHeading - 1) % 8, (FAdjustedHeading - 1) / 8, 76, 76);
    }
    // Sector 8 means no wind and has no row on the sheet.
    if (FWindSector != 8)
      DrawCell(FPictures[PicWind], L + 358, T + 33, std::max(FWindFrame, uint8_t(1)) - 1, FWindSector, 76, 76);
  } else {
    DrawMenuPictureRect(FPictures[PicBars], L + 358, T + 33, TRect{0, 92, 75, 169}, true);
  }
  const int32_t rowX[4] = {680, 687, 695, 699}, rowY[4] = {45, 68, 91, 112};
  for (int32_t r = 0; r < 4; ++r)
    DrawMenuPictureRect(FPictures[PicLabels], L + rowX[r], T + rowY[r], TRect{0, 16 * r, 101, 16 * r + 14}, true);
  DrawMenuPictureRect(FPictures[PicLabels], L + 23, T + 39, TRect{0, 64, 102, 78}, true);
  for (int32_t n = 1; n <= 4; ++n)
    DrawMenuPictureRect(FPictures[PicStations], L + StationIconX[n] + (n == 3 ? 2 : 0), T + 35,
                        TRect{0, 18 * (n - 1), 18, 18 * n}, true);
  DrawMenuPicture(FPictures[PicPosition], L + 504, T + 35, true);
  if (FMaxDurability != 0)
    DrawMenuPictureRect(FPictures[PicBars], L + 712, T + 142,
                        TRect{74, 132, 74 + PanelBarWidth(FDurability, FMaxDurability), 139}, true);
  // Worked out on each drawing, because wind, sails and rowing can change between two frames.
  ComputePower();
  if (FMaxPower != 0)
    DrawMenuPictureRect(FPictures[PicBars], L + 592, T + 142, TRect{74, 126, 74 + PanelBarWidth(FPower, FMaxPower), 133}, true);
  if (FReloadBar) FReloadBar->Draw();
  if (FHasShells) DrawMenuPictureRect(FPictures[PicBars], L + 36, T + 109, FShellIcon, true);
  const int32_t mastX[5] = {0, 182, 213, 557, 588};
  for (int32_t m = 1; m <= 4; ++m) {
    // A mast needs both a man and a frame number from 1 to 16, or the cell would lie off the
    // sheet.
    if (FMasts[m].Id == 0 || FMasts[m].Job < 1 || FMasts[m].Job > 16) continue;
    DrawCell(FPictures[PicSailFrames], L + mastX[m], T + 37, (FMasts[m].Job - 1) % 8, (FMasts[m].Job - 1) / 8, 22, 23);
  }
  // Placed in screen coordinates above the panel, unlike the other pictures here, which follow its
  // corner.
  if (FShotFlashing && FShotFrame >= 1) DrawCell(FPictures[PicFlash], 120, 377, FShotFrame - 1, 0, 86, 83);
  const auto number = [&](int32_t X, int32_t Y, int32_t Value) {
    DrawControlText(0, L + X, T + Y, 0, PanelYellow, 0, 100, 15, std::to_string(Value), true);
  };
  number(723, 45, FFood);
  number(727, 68, FShells);
  number(736, 91, FSailors);
  number(740, 113, FFourth);
}

void TDorv_CtrlBoat::DrawStationLabel(int32_t N) {
  if (N < 1 || N > 5) return;
  DrawControlText(0, StationLabelX[N], FTop + 55, 0, PanelHintFont, PanelHintBack, 148, 20, FStationLabels[N], false);
}

void TDorv_CtrlBoat::PaintAndHitTest(Twb_MenuHandler& Handler) {
  // The shells in flight are drawn by the map control over the sea.
  if (!FVisible) return;
  Paint();
  const int32_t mx = Handler.FMouseX, my = Handler.FMouseY;
  // Right and bottom edges do not belong to the area, so neighbouring areas share no pixel.
  const auto inside = [mx, my](int32_t L, int32_t T, int32_t R, int32_t B) { return mx >= L && mx < R && my >= T && my < B; };
  int32_t station = 0;
  for (int32_t n = 1; n <= 5; ++n)
    if (inside(StationIconX[n], 477, StationIconX[n] + 18, 495)) station = n;
  const uint32_t now = TickClock;
  if (station != 0) {
    // Notes when the mouse arrived. The pop-up opens after 400 ticks, so brushing over the icons
    // does not open it.
    if (!FStationHover) {
      FStationHover = 1;
      FHoverTime = now;
    }
    // Set on each drawing, so moving to another icon switches an open pop-up over without a new
    // wait.
    FWorkerPop->FMode = uint8_t(station);
    DrawStationLabel(station);
    if (now - FHoverTime >= 400 && !FWorkerPop->FVisible) FWorkerPop->Popup(0, 0);
  } else if (FStationHover && now - FHoverTime >= 400 && !FWorkerPop->FVisible) {
    // Cleared once the mouse is away, the 400 ticks are over and the pop-up is closed. Leaving the
    // icons for a moment does not restart the wait.
    FStationHover = 0;
  }
  if (inside(583, 581, 668, 594))
    DrawControlText(0, 572, 561, 0, PanelHintFont, PanelHintBack, 200, 20,
                    GB("动力值 ") + std::to_string(FPower) + "/" + std::to_string(FMaxPower), false);
  if (inside(703, 581, 787, 594))
    DrawControlText(0, 647, 561, 0, PanelHintFont, PanelHintBack, 200, 20,
                    GB("耐久度 ") + std::to_string(FDurability) + "/" + std::to_string(FMaxDurability), false);
  if (inside(37, 552, 60, 573) && FShellKind >= 1 && FShellKind <= 6)
    DrawControlText(0, 26, 532, 0, PanelHintFont, PanelHintBack, 100, 20, GB(ShellNames[FShellKind - 1]), false);
  // Follows the station on each drawing, so a new job shows or hides the cannon controls without
  // further calls.
  for (Twb_Button* b : {FFireButton, FLoadButton, FPrevShellButton, FNextShellButton}) b->SetVisible(FOnGunDeck != 0);
  if (!FOnGunDeck) DrawMenuPictureRect(FPictures[PicBars], FLeft, FTop + 65, TRect{0, 168, 103, 234}, true);
  if (!FOnMast) {
    DrawMenuPicture(FPictures[PicTurnCover], FLeft + 309, FTop + 88, true);
    DrawMenuPicture(FPictures[PicTurnCover], FLeft + 463, FTop + 89, true);
    DrawMenuPicture(FPictures[PicConfirmCover], FLeft + 284, FTop + 109, true);
    DrawMenuPicture(FPictures[PicConfirmCover], FLeft + 489, FTop + 112, true);
  }
  // The top 30 pixels are not claimed, so the mouse there still reaches what lies behind. The
  // stations pop-up ends at 470, just above this limit of 472.
  if (my >= FTop + 30 && inside(FLeft, FTop, FLeft + FWidth, FTop + FHeight)) Handler.FHovered = this;
  PaintChildren(Handler);
  // Hints are drawn after the children, or the buttons would cover them.
  for (int32_t n = 1; n <= 8; ++n)
    if (FButtons[n]->MouseInside(Handler))
      DrawControlText(0, FButtons[n]->FLeft, FTop + (n <= 6 ? 80 : 62), 0, PanelHintFont, PanelHintBack, 100, 20,
                      FButtonHints[n], false);
  const auto hint = [&](const Twb_GrBasic* Control, const char* Text) {
    if (Control->MouseInside(Handler))
      DrawControlText(0, Control->ScreenRect().Left, Control->ScreenRect().Top - 18, 0, PanelHintFont, PanelHintBack, 150, 20,
                      GB(Text), false);
  };
  if (FOnGunDeck) {
    hint(FElevationEditor, "按W→加,按S→减");
    hint(FLoadButton, "快键按'C'");
    hint(FFireButton, "快键按空白键");
  }
  if (FOnMast) {
    hint(FTurnLeftButton, "快键按'A'");
    hint(FTurnRightButton, "快键按'D'");
    hint(FConfirmButton, "快键按Enter");
  }
}

void TDorv_CtrlBoat::MouseDown(uint8_t, int32_t, int32_t) {}

void TDorv_CtrlBoat::KeyDown(uint16_t& Key, uint8_t) {
  const bool focused = MenuHandler && MenuHandler->FFocused == this;
  // A c or a space typed into the chat line or the whisper name is a letter
  // of it, not a shot.
  const bool typing = TypingIntoAnEditor();
  // A and D steer just while the panel itself has the focus; otherwise they remain letters.
  if (focused && (Key == 'A' || Key == 'D')) return Key == 'A' ? TurnLeft() : TurnRight();
  // F1 to F6 stand for buttons 1 to 6. Repair and landing have no key here.
  if (Key >= VK_F1 && Key < VK_F1 + 6) return ButtonClick(Key - VK_F1 + 1);
  switch (Key) {
    // Harmless when no turn is waiting, because ConfirmHeading then returns at once.
    case VK_RETURN: return ConfirmHeading();
    case VK_SPACE: return typing ? void() : AimCannon();
    case 'W': return ChangeElevation(1);
    case 'S': return ChangeElevation(-1);
    case 'C': return typing ? void() : LoadCannon();
    default: break;
  }
  // A key without a meaning here moves the focus to the chat line, so the player can start typing
  // straight from the panel.
  if (focused || (OwnRole && OwnRole->FAutoWorkMode == 2)) FocusChat();
}
