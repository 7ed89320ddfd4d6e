/*
 * Runs a column of six picture buttons that open the main windows and can fold away.
 * CreateSysButtons builds them from Places and registers them with MenuHandler; FTag, the index in
 * that table, decides how a button looks and acts. Drawing drives the animation: PaintAndHitTest
 * moves the slide, Paint steps the pressed and blinking frames, and the hit test uses the position
 * and frame just drawn. A press must pass PressAllowed before its window opens, and button 5 folds
 * or unfolds the whole set.
 */
#include "frame/wb_sysbutton.h"

#include <cmath>

#include "battle/DZ_Fight_Unit_type.h"
#include "chat/notice.h"
#include "frame/command_table.h"
#include "frame/wb_commandform.h"
#include "frame/wb_controlform.h"
#include "frame/wb_sysform.h"
#include "items/wb_itemform.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_infoform.h"
#include "role/wb_infoform2.h"
#include "role/wb_role.h"
#include "role/wb_wugonform.h"
#include "scene/wb_scene.h"
#include "skills/advanced/HighLevelSkill.h"
#include "text/ChineseCharactersConvert.h"
#include "world/wb_man.h"

std::unique_ptr<Twb_SysButton> SysButtons[SysButtonCount];

namespace {

struct TSysButtonPlace {
  int32_t Left, Top, Width, Height;
  const char* Picture;
  const char* Simplified;
};
constexpr TSysButtonPlace Places[SysButtonCount] = {
    {756, 0, 44, 61, "yu031", "yu036"},   {756, 61, 44, 61, "yu032", "yu037"},
    {756, 122, 44, 61, "yu033", "yu038"}, {756, 183, 44, 61, "yu034", "yu039"},
    {756, 244, 44, 65, "yu035", "yu040"}, {767, 315, 24, 24, "yu013", "yu013"},
};

constexpr uint32_t BlinkStep = 150;
constexpr long double SlideSpeed = 0.08L;  // pixels per ms since the toggle

bool OwnMerchant() {
  const Twb_Man* man = OwnMan();
  return man && IsMerchantCode(man->GetFigure());
}

bool OnGameTableMap(int32_t Map) { return Map >= 17011 && Map <= 17090; }

// The headquarters war maps give the screen to their work areas while those
// exist: the buttons are neither drawn nor pressed there.
bool WorkAreasHideButtons() {
  const Twb_Man* man = OwnMan();
  return MirtWork && man && man->NowMap >= 9606 && man->NowMap <= 9613;
}

void Hide(Twb_GrBasic* Window) {
  if (Window && MenuHandler) MenuHandler->SetFormVisible(Window, false);
}

// The checks every button up to 3 (and, by map, all) passes first; false
// stops the press.
bool PressAllowed(int32_t Index) {
  const bool quiz = OwnRole && OwnRole->FInQuizEvent == 1;
  if (Index <= 3) {
    if (Commands().Shown(TFeatureWindow::Quiz) || quiz) {
      Notice("「智力大挑战活动尚未结束」");
      return false;
    }
    if (Twb_ControlForm::FishFightMenuShown()) return false;
  }
  const int32_t map = SceneMap();
  // A running quiz has already stopped buttons 0 to 3, so this check matters for 4 and 5 on these
  // four maps.
  if ((map == 1300 || map == 2800 || map == 3300 || map == 8100) && quiz) {
    Notice("「智力大挑战活动尚未结束」");
    return false;
  }
  if (Index <= 3 && ((map >= 1741 && map <= 1743) || map == 6457)) {
    Notice("特殊场景不能使用此指令");
    return false;
  }
  // Refused without a notice. On the table maps the buttons are not drawn either; map 17004 blocks
  // only the press.
  return map != 17004 && !OnGameTableMap(map);
}

void OpenArts() {
  if (OwnMerchant()) {
    Notice("商人,不能使用此指令");
    return;
  }
  OpenWugonWindow();
  Hide(InfoForm.get());
  Hide(InfoForm2.get());
  Hide(CommandForm.get());
  Hide(SysForm.get());
  Hide(ItemForm.get());
}

void OpenCharacter() {
  OpenAttributeWindow();
  Hide(CommandForm.get());
  Hide(SysForm.get());
  Hide(WugonForm.get());
  Hide(ItemForm.get());
}

// The inventory: not while the own man's battle-entry animation runs, the
// command menu forbids actions, the scene is mode 9 or a high-level skill
// practice runs.
void OpenInventory() {
  const Twb_Man* man = OwnMan();
  // These refusals return before any window is hidden; a missing CommandForm refuses as well.
  if (man && man->FFightAnim != 0) return;
  if (!CommandForm || !CommandForm->FItemWindowAllowed) return;
  if (SceneCtrl && SceneCtrl->FSceneMode == TSceneMode::HomeLayoutEditing) return;
  if (HighLevelSkill && HighLevelSkill->FPracticeTime != 0) return;
  // The window compacts the bags, focuses itself and takes its layout.
  if (ItemForm)
    ItemForm->Open();
  else if (OwnRole)
    OwnRole->CompactBags();
  Hide(CommandForm.get());
  Hide(InfoForm.get());
  Hide(InfoForm2.get());
  Hide(SysForm.get());
  Hide(WugonForm.get());
  if (HighLevelSkill) {
    HighLevelSkill->SumEquipBonuses();
    HighLevelSkill->SumIceBonuses();
  }
}

void OpenCommandMenu() {
  if (CommandForm && MenuHandler) MenuHandler->FocusControl(CommandForm.get());
  Hide(InfoForm.get());
  Hide(InfoForm2.get());
  Hide(SysForm.get());
  Hide(WugonForm.get());
  Hide(ItemForm.get());
}

void OpenSystemMenu() {
  if (SysForm && MenuHandler) MenuHandler->FocusControl(SysForm.get());
  Hide(CommandForm.get());
  Hide(InfoForm.get());
  Hide(InfoForm2.get());
  Hide(WugonForm.get());
  Hide(ItemForm.get());
}

}  // namespace

Twb_SysButton::Twb_SysButton(int32_t Index) : Twb_Button(nullptr) {
  const TSysButtonPlace& place = Places[Index];
  FTag = Index;
  SetBounds(place.Left, place.Top, place.Width, place.Height);
  FPicture = MenuPictureNumber(IsSimplifiedChinese(false) ? place.Simplified : place.Picture);
  if (Index == 5) FFoldPicture = MenuPictureNumber("yu012");
  FVisible = 1;
}

void CreateSysButtons() {
  for (int32_t i = 0; i < SysButtonCount; ++i) {
    // SysButtons owns the button and MenuHandler is handed the bare pointer, so the button must
    // outlive its registration.
    SysButtons[i] = std::make_unique<Twb_SysButton>(i);
    if (MenuHandler) MenuHandler->AddForm(SysButtons[i].get());
  }
}

void Twb_SysButton::ToggleFolded() {
  FFolded = !FFolded;
  // FSlideOffset is kept, so a toggle in mid-slide turns back from where the button stands, with
  // the speed starting again from zero.
  FFoldTick = TickClock;
}

void Twb_SysButton::Slide() {
  const bool sliding = (FFolded && FSlideOffset > FoldedOffset) || (!FFolded && FSlideOffset < 0);
  if (!sliding) return;  // at rest: the time does not matter
  // The step grows with the time since the toggle, so the slide speeds up.
  const long double step = SlideSpeed * (TickClock - FFoldTick);
  // Drawn every 50 ms, the steps are 4, 8 and 12 pixels, so folding goes from 0 to -4, -12 and -24
  // unless FoldedOffset stops it sooner. In the first 6 ms the step is under half a pixel and
  // rounds to no move.
  if (FFolded && FSlideOffset > FoldedOffset) {
    const int32_t next = int32_t(std::nearbyint(FSlideOffset - step));
    FSlideOffset = next < FoldedOffset ? FoldedOffset : next;
  } else if (!FFolded && FSlideOffset < 0) {
    const int32_t next = int32_t(std::nearbyint(FSlideOffset + step));
    FSlideOffset = next > 0 ? 0 : next;
  }
}

void Twb_SysButton::Paint() {
  // Two paints show the pressed frame; the third goes back to frame 1, or straight on to 3 while
  // blinking.
  if (FFrame == 2) {
    MarkFrameChanged();  // the pressed look lasts a few frames drawn
    if (FPressPaints >= 2) {
      FFrame = 1;
      FPressPaints = 0;
    } else {
      ++FPressPaints;
    }
  }
  if (FBlink) {
    // Blinking loops through frames 3 to 8, at least 150 ms each. Frame 2 matches neither branch,
    // which lets the pressed look finish first.
    if (FFrame < 2) {
      FFrame = 3;
      FBlinkTick = TickClock;
    } else if (FFrame > 2 && TickClock - FBlinkTick >= BlinkStep) {
      FFrame = FFrame >= 8 ? 3 : FFrame + 1;
      FBlinkTick = TickClock;
    }
  }
  // Drawn first so that the button lies over it.
  if (FTag == 5) DrawMenuPicture(FFoldPicture, FLeft - 9, FTop + FSlideOffset - 10, true);
  if (FPicture < 0) return;
  // Frames lie side by side in one picture: frame 3 of a 44 wide button is cut from x 132 to 176.
  DrawMenuPictureRect(FPicture, FLeft, FTop + FSlideOffset,
                      TRect{FFrame * FWidth, 0, FFrame * FWidth + FWidth, FHeight}, true);
}

void Twb_SysButton::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (DZ_Fight || WorkAreasHideButtons()) return;
  const int32_t map = SceneMap();
  if (OnGameTableMap(map)) return;
  // Runs even for an invisible button, so its offset keeps up with the fold state. After the
  // returns above the offset stands still while the clock runs on, so a pending slide resumes with
  // one large step.
  Slide();
  if (!FVisible) return;
  Paint();
  const int32_t top = FTop + FSlideOffset;
  const int32_t x = Handler.FMouseX - FLeft, y = Handler.FMouseY - top;
  // The opacity test looks at the frame being shown, hence the shift by FFrame * FWidth; clear
  // pixels leave FHovered as it was.
  if (x >= 0 && x < FWidth && y >= 0 && y < FHeight &&
      MenuPictureOpaqueAt(FPicture, x + FFrame * FWidth, y))
    Handler.FHovered = this;
}

void Twb_SysButton::MouseEnter() {
  Twb_Button::MouseEnter();
  if (FTag == 5)
    FFrame = 1;
  else
    FBlink = 1;
}

void Twb_SysButton::MouseLeave() {
  Twb_Button::MouseLeave();
  FBlink = 0;
  FFrame = 0;
}

void Twb_SysButton::MouseDown(uint8_t, int32_t, int32_t) {
  // Set before the checks, so a refused press still shows the pressed look.
  FFrame = 2;
  FPressPaints = 0;
  if (!PressAllowed(FTag)) return;
  switch (FTag) {
    case 0: OpenArts(); break;
    case 1: OpenCharacter(); break;
    case 2: OpenInventory(); break;
    case 3: OpenCommandMenu(); break;
    case 4: OpenSystemMenu(); break;
    case 5:
      for (auto& button : SysButtons)
        if (button) button->ToggleFolded();
      // Replaces the pressed frame, so an accepted press on button 5 does not show it.
      FFrame = 0;
      break;
    default: break;
  }
}
