/*
 * Lets the player drag four light pieces into slots, choose a sound and send the result to the
 * server. OpenLightBuilder makes two globals that work as a pair: BuildLight holds the pictures,
 * slots and page, LightForm the buttons, the sound and the number of the dragged tile. The caller
 * then sets mode and art, and the limits must be known before FillSoundList, which reads the sound
 * count. Mouse calls fill the slots, and the form reads them for a preview or a finish.
 * CloseLightBuilder ends both.
 */
#include "skills/created/BuildLight.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "chat/notice.h"
#include "engine/SarnSound.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "frame/wb_commandform.h"
#include "net/wb_msgsender.h"
#include "net/wb_netcommon.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "platform/tick_clock.h"
#include "role/wb_role_type.h"
#include "scene/wb_scene.h"
#include "skills/created/KFDemo.h"
#include "skills/created/MainWugon.h"
#include "skills/created/created_art_messages.h"
#include "skills/created/light_sounds.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "skills/skill_colours.h"
#include "text/ChineseCharactersConvert.h"
#include "ui/wb_dialogs.h"

std::unique_ptr<TDorv_BuildLight> BuildLight;
std::unique_ptr<TDorv_LightForm> LightForm;

namespace {

using SkillColour::Blue, SkillColour::Yellow, SkillColour::Dark;
constexpr uint32_t FrameStepMs = 200;
// Basic skill 6 (基本内功) is entry 5.
constexpr int InnerForceSkill = 5;

constexpr const char* SoundLabels[] = {
#define LIGHT_SOUND_LABEL(Number, Label) Label,
#include "skills/created/light_sound_labels.def"
#undef LIGHT_SOUND_LABEL
};
// LightSoundLabel reads entry n - 1 for sound n, so a short list would be read past its end. The
// macro drops Number: the order of the lines alone ties a label to its sound.
static_assert(sizeof SoundLabels / sizeof SoundLabels[0] == LightSoundCount, "a label a sound");

std::string TileName(int32_t Light) {
  char name[16];
  std::snprintf(name, sizeof name, "L%.2d", int(Light));
  return name;
}

TRect FrameRect(int32_t Frame) {
  return TRect{0, TDorv_BuildLight::PieceSize * (Frame - 1), TDorv_BuildLight::PieceSize,
               TDorv_BuildLight::PieceSize * Frame};
}

std::unique_ptr<Twb_Mem8bit> KeyedPicture() {
  auto picture = std::make_unique<Twb_Mem8bit>();
  picture->SetColorKeyed(true);
  return picture;
}

}  // namespace

std::string LightSoundLabel(int32_t Number) {
  if (Number < 1 || Number > LightSoundCount) return std::string();
  return GB(SoundLabels[Number - 1]);
}

// Level 60 is above 59, the limit of k = 6, and stops at k = 7 with 34 + 30 = 64, giving 14 pages
// and 90 sounds. The sounds reach their cap at k = 10, one step before the pages reach 18.
void LightLimitsForLevel(int32_t Level, int32_t& Pages, int32_t& Sounds) {
  for (int32_t k = 1; k <= 11; ++k)
    if (Level <= 34 + 5 * (k - 1)) {
      Pages = 7 + k;
      Sounds = std::min(20 + 10 * k, LightSoundCount);
      return;
    }
  Pages = 18;
  Sounds = LightSoundCount;
}

// --- The builder ---------------------------------------------------------------

TDorv_BuildLight::TDorv_BuildLight() {
  FArchive = Twb_MrgFile::OpenOptional("pic\\DorvGame4.mrg");
  FBackground = std::make_unique<Twb_Mem8bit>();
  FTitle = KeyedPicture();
  LoadEntry(FBackground, "cwugon");
  LoadEntry(FTitle, "cwtitle");
  FDragPicture = KeyedPicture();
  // Slots and tiles start as empty keyed pictures, since Draw reads their Width without a null
  // check and LoadEntry takes the colour key from them.
  for (auto& slot : FSlotPictures) slot = KeyedPicture();
  for (auto& tile : FTiles) tile = KeyedPicture();
  FPage = 1;
  FDragFrame = 0;
  FFirstLight = 1;
  LoadTiles();
}

TDorv_BuildLight::~TDorv_BuildLight() = default;

bool TDorv_BuildLight::LoadEntry(std::unique_ptr<Twb_Mem8bit>& Picture, const std::string& Name) {
  if (!FArchive) return false;
  const int32_t index = FArchive->IndexOf(Name);
  if (index < 0) return false;
  auto loaded = std::make_unique<Twb_Mem8bit>();
  FArchive->Seek(index, 0);
  loaded->LoadFromMrg(*FArchive, index);
  if (loaded->Width <= 0 || loaded->Height <= 0) return false;
  // The key settings move to the new picture, or a keyed one would lose its transparency at the
  // first load.
  if (Picture) {
    loaded->SetColorKeyed(Picture->ColorKeyed);
    loaded->SetKeyColor(Picture->KeyColor);
  }
  Picture = std::move(loaded);
  return true;
}

void TDorv_BuildLight::LoadTiles() {
  for (int32_t i = 1; i <= TileCount; ++i) LoadEntry(FTiles[i - 1], TileName(FFirstLight + i - 1));
}

// Needs FDraggedTile still set, so MouseUp calls it before clearing that. A release beside the
// slots arrives as slot 0 and is turned away.
void TDorv_BuildLight::LoadSlot(int32_t Slot) {
  if (Slot < 1 || Slot > 4 || !LightForm || LightForm->FDraggedTile == 0) return;
  const int32_t light = LightForm->FDraggedTile + FFirstLight - 1;
  LoadEntry(FSlotPictures[Slot - 1], TileName(light));
  // Stored whether or not the picture loaded, as this number is what gets sent. Tile 3 with
  // FFirstLight 9 stores light 11.
  FSlots[Slot - 1] = light;
}

// The weights add up to one half: weapon skill, inner skill and reference art all at 80 give 2 + 2
// + 36 = 40. Without an own role the inner skill counts as 0.
uint16_t TDorv_BuildLight::CreatedArtLevel() const {
  const int32_t inner = OwnRole ? OwnRoleBasicSkills()[InnerForceSkill].Level : 0;
  const double level = 0.025 * FSkillLevel + 0.025 * inner + 0.45 * FRefLevel;
  return uint16_t(std::nearbyint(level));
}

// The branch depends on FMode, so the mode and the levels or art it uses must be set before the
// call.
void TDorv_BuildLight::ComputeLimits() {
  if (FMode == ModifyMode)
    FArtLevel = uint16_t(OwnRole ? OwnRoleSkillLevel(FRefArt) : 0);
  else
    FArtLevel = CreatedArtLevel();
  LightLimitsForLevel(FArtLevel, FPages, FSounds);
}

void TDorv_BuildLight::StartModify() {
  FRefArt = CommandForm ? CommandForm->FArtToModify : 0;
  FArtName = KFManager ? KFManager->GetKFName(FRefArt) : std::string();
  FMode = ModifyMode;
  ComputeLimits();
}

// Two rows of eight, 84 pixels apart: tiles 1 and 9 start at x 66, tiles 8 and 16 at 654. Pieces
// are 80 wide, so the 4 pixels between neighbours belong to no tile.
TPoint TDorv_BuildLight::TilePos(int32_t Tile) {
  return Tile <= 8 ? TPoint{84 * Tile - 18, 204} : TPoint{84 * Tile - 690, 288};
}

TPoint TDorv_BuildLight::SlotPos(int32_t Slot) { return TPoint{160 * Slot - 40, 98}; }

int32_t TDorv_BuildLight::TileAt(int32_t X, int32_t Y) {
  for (int32_t i = 1; i <= TileCount; ++i) {
    const TPoint p = TilePos(i);
    if (X >= p.X && X < p.X + PieceSize && Y >= p.Y && Y < p.Y + PieceSize) return i;
  }
  return 0;
}

int32_t TDorv_BuildLight::SlotAt(int32_t X, int32_t Y) {
  for (int32_t i = 1; i <= 4; ++i) {
    const TPoint p = SlotPos(i);
    if (X >= p.X && X < p.X + PieceSize && Y >= p.Y && Y < p.Y + PieceSize) return i;
  }
  return 0;
}

bool TDorv_BuildLight::SlotsFull() const {
  return std::all_of(std::begin(FSlots), std::end(FSlots), [](int32_t s) { return s != 0; });
}

void TDorv_BuildLight::Draw() {
  if (!BackBuffer) return;
  Twb_PlainPic& target = *BackBuffer;
  if (FBackground && FBackground->Width > 0) target.Draw(0, 0, *FBackground, false);
  if (FTitle && FTitle->Width > 0)
    target.DrawRect(255, 27, *FTitle,
                    IsSimplifiedChinese(false) ? TRect{0, 60, 294, 120} : TRect{0, 0, 294, 60}, true);
  const TRect frame = FrameRect(FDragFrame);
  for (int32_t i = 1; i <= 4; ++i) {
    if (FSlots[i - 1] == 0 || FSlotPictures[i - 1]->Width <= 0) continue;
    const TPoint p = SlotPos(i);
    target.DrawRect(p.X, p.Y, *FSlotPictures[i - 1], frame, true);
  }
  for (int32_t i = 1; i <= TileCount; ++i) {
    if (FTiles[i - 1]->Width <= 0) continue;
    const TPoint p = TilePos(i);
    target.DrawRect(p.X, p.Y, *FTiles[i - 1], frame, true);
  }
  const bool dragging = LightForm && LightForm->FDraggedTile != 0;
  // Until the mouse first moves, both coordinates are 0 and the piece is not drawn. Afterwards it
  // is centred on the pointer, and comes last to lie over slots and tiles.
  if (dragging && (FDragX != 0 || FDragY != 0) && FDragPicture->Width > 0)
    target.DrawAdditiveRect(FDragX - PieceSize / 2, FDragY - PieceSize / 2, *FDragPicture, frame, true);
}

void TDorv_BuildLight::DrawTexts() {
  DrawControlText(0, 750, 263, 0, Dark, 0, 200, 20, std::to_string(FPage), true);
  DrawControlText(0, 750, 278, 0, Dark, 0, 200, 20, "/", true);
  DrawControlText(0, 750, 293, 0, Dark, 0, 200, 20, std::to_string(FPages), true);
}

// A step needs more than 200 ms. Timing restarts from the current clock, so a late call moves one
// frame and does not catch up on several. After frame 6 comes 1; the starting 0 does not return.
void TDorv_BuildLight::Tick() {
  if (TickClock - FFrameTime <= FrameStepMs) return;
  FDragFrame = uint8_t(FDragFrame >= FrameCount ? 1 : FDragFrame + 1);
  FFrameTime = TickClock;
}

void TDorv_BuildLight::MouseDown(int32_t Button, uint8_t, int32_t X, int32_t Y) {
  if (Button != 0 || !LightForm) return;  // the left button only
  const int32_t tile = TileAt(X, Y);
  if (tile == 0) return;
  LoadEntry(FDragPicture, TileName(FFirstLight + tile - 1));
  LightForm->FDraggedTile = tile;
}

void TDorv_BuildLight::MouseMove(uint8_t, int32_t X, int32_t Y) {
  if (!LightForm || LightForm->FDraggedTile == 0) return;
  FDragX = X;
  FDragY = Y;
}

// A release of the left button anywhere ends the drag. Zeroing the position keeps the next piece
// from appearing at the old spot before the mouse moves.
void TDorv_BuildLight::MouseUp(int32_t Button, uint8_t, int32_t X, int32_t Y) {
  if (Button != 0 || !LightForm) return;
  if (LightForm->FDraggedTile != 0) LoadSlot(SlotAt(X, Y));
  LightForm->FDraggedTile = 0;
  FDragX = FDragY = 0;
}

// --- The light choice window --------------------------------------------------

TDorv_LightForm::TDorv_LightForm() : FSavedMode(SceneCtrl ? SceneCtrl->FSceneMode : TSceneMode::OpenMap) {
  // The initialiser has saved the scene mode by now, so the window must be made before the scene
  // switches to the builder's mode.
  SetBorderWidth(0);
  SetBounds(0, 380, 800, 120);
  const bool simplified = IsSimplifiedChinese(false);
  auto button = [this](const char* Picture, int32_t L, int32_t T, int32_t W, int32_t H,
                       std::function<void()> Press) {
    auto* b = new Twb_Button(this);
    b->FPicture = MenuPictureNumber(Picture);
    b->SetBounds(L, T, W, H);
    b->OnMouseDown = std::move(Press);
    return b;
  };
  button("yes001", 302, 66, 48, 20, [this] { FinishClick(); });
  FCancelButton = button("yes002", 450, 66, 48, 20, [this] { CancelClick(); });
  button("ivt005", 332, 18, 17, 20, [this] { ShowSoundList(); });
  button(simplified ? "cwugon18" : "cwugon17", 435, 16, 90, 25, [this] { ListenClick(); });
  button(simplified ? "cwugon14" : "cwugon13", 575, 16, 90, 25, [this] { PreviewClick(); });
  button("cwugon8", 744, -147, 21, 31, [this] { ScrollUpClick(); });
  button("cwugon9", 744, -72, 21, 31, [this] { ScrollDownClick(); });
  FSoundFieldPicture = MenuPictureNumber("cwugon26");
  FTileFramePicture = MenuPictureNumber("cwugon28");
  FSoundPop = std::make_unique<TDorv_WugonPop>(2);
  // The handler gets the bare pointer while FSoundPop keeps ownership, so the destructor has to
  // unregister the list before it is freed.
  if (MenuHandler) MenuHandler->AddForm(FSoundPop.get());
  FDraggedTile = 0;
}

TDorv_LightForm::~TDorv_LightForm() {
  if (FSoundPop && MenuHandler) MenuHandler->RemoveForm(FSoundPop.get());
}

TDorv_BuildLight& OpenLightBuilder() {
  LightForm = std::make_unique<TDorv_LightForm>();
  if (MenuHandler) MenuHandler->AddForm(LightForm.get());
  BuildLight = std::make_unique<TDorv_BuildLight>();
  return *BuildLight;
}

void CloseLightBuilder() {
  if (LightForm) LightForm->Close();
  BuildLight.reset();
}

// Can run from the window's own buttons. The scene mode is restored while FSavedMode is still
// readable; once LightForm is released or reset, no member may be touched.
void TDorv_LightForm::Close() {
  if (SceneCtrl) SceneCtrl->FSceneMode = FSavedMode;
  FSoundNumbers.clear();
  if (MenuHandler && FSoundPop) MenuHandler->DisposeForm(FSoundPop.release());
  if (LightForm.get() == this) {
    if (MenuHandler)
      MenuHandler->DisposeForm(LightForm.release());
    else
      LightForm.reset();
  } else if (MenuHandler) {
    // A window that LightForm does not hold is only unregistered; freeing it stays with its owner.
    MenuHandler->RemoveForm(this);
  }
}

// Draws random numbers until enough different ones are found. They are sorted as text: 2, 10 and
// 100 end up as 10, 100, 2. The number shown in front of a label is the row's, not the sound's.
void TDorv_LightForm::FillSoundList() {
  // Without the cap, asking for more sounds than exist would keep the loop below running for ever.
  const int32_t wanted = std::min(BuildLight ? BuildLight->FSounds : 30, LightSoundCount);
  FSoundNumbers.clear();
  while (int32_t(FSoundNumbers.size()) < wanted) {
    const std::string number = std::to_string(Random(LightSoundCount) + 1);
    const auto at = std::lower_bound(FSoundNumbers.begin(), FSoundNumbers.end(), number);
    if (at == FSoundNumbers.end() || *at != number) FSoundNumbers.insert(at, number);
  }
  if (FSoundPop) {
    FSoundPop->FRows.clear();
    for (size_t k = 0; k < FSoundNumbers.size(); ++k)
      FSoundPop->FRows.push_back(std::to_string(k + 1) + "." + LightSoundLabel(std::stoi(FSoundNumbers[k])));
    FSoundPop->SetRowCount(int32_t(FSoundPop->FRows.size()));
  }
  if (MenuHandler) MenuHandler->FocusControl(this);
}

// Row counts from 0 and indexes the row texts and the sound numbers alike, so both must keep the
// same order. A row outside either leaves the earlier choice standing.
void TDorv_LightForm::ChooseSound(int32_t Row) {
  if (!FSoundPop || Row < 0 || size_t(Row) >= FSoundPop->FRows.size() || size_t(Row) >= FSoundNumbers.size())
    return;
  FSoundRowText = FSoundPop->FRows[size_t(Row)];
  FSoundNumber = uint16_t(std::stoi(FSoundNumbers[size_t(Row)]));
  FSoundName = LightSoundName(FSoundNumber);
}

void TDorv_LightForm::ShowSoundList() {
  if (FSoundPop) FSoundPop->Popup(FLeft + 164, FTop + 37);
}

void TDorv_LightForm::ListenClick() {
  if (FSoundNumber != 0) PlaySoundEffect(FSoundName, true);
}

// Unfilled slots end it silently, a missing sound gives a notice. A joint technique is only sent
// to the server, as 4 bytes of partner id, four lights and the sound; other modes hide this window
// and preview locally.
void TDorv_LightForm::PreviewClick() {
  if (!BuildLight || !BuildLight->SlotsFull()) return;
  if (FSoundNumber == 0) return Notice("请选择音效");
  const int32_t* slots = BuildLight->FSlots;
  if (BuildLight->FMode == TDorv_BuildLight::JointMode) {
    std::string payload = IntToLEBytes4(CommandForm ? CommandForm->FArtPartnerId : 0);
    for (int k = 0; k < 4; ++k) payload += char(uint8_t(slots[k]));
    payload += char(uint8_t(FSoundNumber));
    SendCreateArt(8, payload);
    return;
  }
  if (MenuHandler) MenuHandler->SetFormVisible(this, false);
  if (EditLight) return;
  const uint8_t lights[4] = {uint8_t(slots[0]), uint8_t(slots[1]), uint8_t(slots[2]), uint8_t(slots[3])};
  OpenLightPreview(OwnRole ? OwnRoleId() : 0, 0, lights, FSoundName);
}

// Two rows are visible and pages 1 and 2 show the same ones; each later page moves on by one row
// of 8. From page 2 the first light is 1 + 8 x (page - 2), so page 8 starts at 49.
void TDorv_LightForm::ScrollDownClick() {
  if (!BuildLight || BuildLight->FPage >= BuildLight->FPages) return;
  ++BuildLight->FPage;
  if (BuildLight->FPage >= 3) {
    BuildLight->FFirstLight += 8;
    BuildLight->LoadTiles();
  }
}

// Tests the page after the step to mirror ScrollDownClick: 3 to 2 takes 8 back, 2 to 1 moves
// nothing, and FFirstLight ends at 1 again.
void TDorv_LightForm::ScrollUpClick() {
  if (!BuildLight || BuildLight->FPage <= 1) return;
  --BuildLight->FPage;
  if (BuildLight->FPage >= 2) {
    BuildLight->FFirstLight -= 8;
    BuildLight->LoadTiles();
  }
}

void TDorv_LightForm::FinishClick() {
  if (!BuildLight) return;
  if (!BuildLight->SlotsFull()) return Notice("请挑选武功光影");
  if (FSoundNumber == 0 || !OKCancelForm) return;
  // The callback holds this, so the window has to exist until the answer arrives.
  OKCancelForm->ShowConfirm(0, GB("确定要完成此自创「") + BuildLight->FArtName + GB("」武功？"),
                            [this](bool OK, int32_t) { AnswerFinish(OK); }, TDialogOwner(*this));
}

// A refusal sends 10 in every mode and closes the builder too, unlike CancelClick, which sends
// nothing in mode 3.
void TDorv_LightForm::AnswerFinish(bool OK) {
  if (!OK) {
    SendCreateArt(10);
  } else if (BuildLight) {
    const TDorv_BuildLight& b = *BuildLight;
    std::string lights;
    for (int32_t slot : b.FSlots) lights += char(uint8_t(slot));
    const std::string sound(1, char(uint8_t(FSoundNumber)));
    // The name goes last and without a length. Art 1202, weapon skill 2, lights 1 to 4 and sound 7
    // become B2 04 02 01 02 03 04 07, then the name. An unknown mode sends nothing but still
    // closes.
    switch (b.FMode) {
      case TDorv_BuildLight::GeneralMode:
        SendCreateArt(4, WordToLEBytes2(b.FRefArt) + char(b.FWeaponSkill) + lights + sound + b.FArtName);
        break;
      case TDorv_BuildLight::JointMode:
        SendCreateArt(9, WordToLEBytes2(b.FRefArt) + WordToLEBytes2(b.FPartnerRefArt) + char(b.FWeaponSkill) +
                             lights + sound + b.FArtName);
        break;
      case TDorv_BuildLight::ModifyMode:
        SendCreateArt(12, WordToLEBytes2(b.FRefArt) + lights + sound);
        break;
      default:
        break;
    }
  }
  // Comes last because b refers into the builder that this frees.
  CloseLightBuilder();
}

void TDorv_LightForm::CancelClick() {
  if (BuildLight && BuildLight->FMode != TDorv_BuildLight::ModifyMode) SendCreateArt(10);
  CloseLightBuilder();
}

void TDorv_LightForm::DrawTileMark(int32_t Tile) {
  if (Tile < 1 || Tile > TDorv_BuildLight::TileCount) return;
  const TPoint p = TDorv_BuildLight::TilePos(Tile);
  DrawMenuPicture(FTileFramePicture, p.X - 1, p.Y - 1, true);
}

void TDorv_LightForm::Paint() {
  DrawMenuPicture(FSoundFieldPicture, FLeft + 157, FTop + 12, true);
  DrawControlText(0, FLeft + 85, FTop + 20, 0, Blue, 0, 200, 20, GB("音效挑选"), true);
  DrawControlText(0, FLeft + 170, FTop + 21, 0, Yellow, 0, 200, 20, FSoundRowText, true);
}

void TDorv_LightForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  // During a drag the mark stays on the tile of origin; otherwise it follows the pointer, and tile
  // 0 draws none.
  DrawTileMark(FDraggedTile != 0 ? FDraggedTile : TDorv_BuildLight::TileAt(Handler.FMouseX, Handler.FMouseY));
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}
