/*
 * Gates, draws and runs the window for spending internal force. OpenInnerForceWindow checks the
 * preconditions and fills the UseForce slot, Open counts the rows, and MouseDown finds the pressed
 * row through RowAt and runs its action. An action normally ends with MouseDown closing the
 * window; the light-foot teleport closes it by itself, and acupoint healing hides it until
 * PickHealTarget has run. Paint and RowAt rely on the same row geometry, so they must change
 * together.
 */
#include "skills/windows/UseForce.h"

#include <string>

#include "chat/notice.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "skills/kungfu/art_name.h"
#include "skills/windows/window_layout.h"
#include "ui/form_slot.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

std::unique_ptr<TDorv_UseForce> UseForce;

namespace {

// Rows are 20 apart but only 16 high, so a press in the 4 pixels between two rows hits nothing.
constexpr int32_t kForceFirstRowY = 80, kForceRowStep = 20, kForceRowHeight = 16;
constexpr int32_t kForceRowLeft = 116, kForceRowRight = 204;
constexpr int kInternalForceSlot = 5;  // basic skill 6
constexpr int kStabSlot = 6;           // basic skill 7
constexpr int kLightnessSkill = 7;     // basic skill 8, 基本身法
constexpr int32_t kClassicArt = 1002;
constexpr int32_t kLightFootArt = 1305;
constexpr int32_t kAcupointArts[2] = {3803, 3843};
constexpr int32_t kCompanionArt = 2708;
constexpr int32_t kTargetCursor = 6;
constexpr uint8_t kLightFootTeleport = 43;

// X places the text only; the range that takes presses is the same for every row.
struct TForceRow {
  const char* Text;
  int32_t X;
};
// Rows 0 to 7; the two extra rows follow by what the character knows.
constexpr TForceRow kRows[8] = {{"恢复精", 124},   {"恢复气", 124},   {"恢复神", 124},
                                {"治内伤", 124},   {"施展轻功", 116}, {"内力冲穴", 116},
                                {"内力逼毒", 116}, {"施展医术", 116}};

void Send(uint8_t Kind, int32_t Target = 0) {
  if (MsgSender) MsgSender->SendUseInnerForce(Kind, Target);
}

// The share of internal force one action costs: ratio x maximum div 300.
int64_t NeiliShare() {
  // Widened before multiplying so that the product cannot overflow 32 bits. The division rounds
  // down: ratio 50 with a maximum of 1000 gives 166.
  return int64_t(OwnRole->FNeiliRatio) * OwnRole->FMaxNeili / 300;
}

int32_t ReadiedInternalForce() { return OwnRole->FReadiedArts[kInternalForceSlot]; }

// The internal force the classic's healing needs at its level.
int32_t ClassicHealingCost(int32_t Level) {
  // The cost falls by 10 per ten levels: 60 at level 50, 40 at 75, 20 at 99. Outside 50 to 100 it
  // is 0.
  if (Level >= 50 && Level <= 99) return 60 - 10 * ((Level - 50) / 10);
  return Level == 100 ? 10 : 0;
}

bool OwnManHasHorse() {
  // With no own man on the map the answer is false, which counts as not riding.
  return wb_Mans && wb_Mans->MyRole && wb_Mans->MyRole->FHorse != nullptr;
}

}  // namespace

TDorv_UseForce::TDorv_UseForce() {
  SetLeft(300);
  SetTop(95);
  SetWidth(295);
  SetHeight(326);
  SetBorderWidth(kSkillWindowBorder);
  FPicture = MenuPictureNumber("cwugon2");
  // Children stand relative to the client area, inside the border.
  auto* close = new Twb_CloseButton(this);
  close->FPicture = MenuPictureNumber("cls002");
  close->SetBounds(250 - kSkillWindowBorder, 13 - kSkillWindowBorder, 16, 16);
  close->OnMouseDown = [this] { Close(); };
}

void OpenInnerForceWindow() {
  if (!OwnRole) return;
  if (OwnRole->FNeili < 20) {
    Notice("内力需20点以上");
    return;
  }
  if (ReadiedInternalForce() == 0) {
    Notice("请在武功灯笼先指定使用内功");
    return;
  }
  // A window hidden for a target pick still fills the slot and is reused, so it is registered with
  // the handler only once.
  if (!UseForce) {
    UseForce = std::make_unique<TDorv_UseForce>();
    if (MenuHandler) MenuHandler->AddForm(UseForce.get());
  }
  UseForce->Open();
}

void TDorv_UseForce::Open() {
  // The window may still exist, hidden while acupoint healing waits for its
  // target, when the command opens it again: it counts its rows afresh and
  // shows itself, or it would grow blank rows and sit modal unseen.
  FLastRow = 7;
  FHealRow = NoRow;
  FAcupointRow = NoRow;
  SetVisible(true);
  if (OwnRole && OwnRole->CheckSkillLevel(kClassicArt, 50, 2)) {
    FHealRow = 8;
    ++FLastRow;
  }
  // Either of the two arts at level 10 is enough for the row.
  if (OwnRole && (OwnRole->CheckSkillLevel(kAcupointArts[0], 10, 2) ||
                  OwnRole->CheckSkillLevel(kAcupointArts[1], 10, 2))) {
    // Takes the first free index, so that no blank row is left between: 8 without the classic's
    // row, 9 after it.
    FAcupointRow = FHealRow == NoRow ? 8 : 9;
    ++FLastRow;
  }
  if (MenuHandler) {
    MenuHandler->FocusControl(this);
    MenuHandler->SetModal(true, this);
  }
}

void TDorv_UseForce::Close() {
  DisposeFormSlot(UseForce, this);
}

// Takes screen coordinates and answers -1 outside the rows. Upper bounds are exclusive: 105 below
// the window's top is row 1 (100 to 115), 118 is no row.
int32_t TDorv_UseForce::RowAt(int32_t X, int32_t Y) const {
  const int32_t x = X - FLeft, y = Y - FTop;
  if (x < kForceRowLeft || x >= kForceRowRight) return -1;
  for (int32_t i = 0; i <= FLastRow; ++i) {
    const int32_t top = kForceFirstRowY + kForceRowStep * i;
    if (y >= top && y < top + kForceRowHeight) return i;
  }
  return -1;
}

void TDorv_UseForce::MouseDown(uint8_t, int32_t X, int32_t Y) {
  const int32_t row = RowAt(X, Y);
  if (row < 0) return;
  // Released before the action, because acupoint healing only hides the window and a hidden form
  // must not stay modal. A press outside the rows has already returned, so it leaves the window
  // modal.
  if (MenuHandler) MenuHandler->SetModal(false, this);
  if (!OwnRole) return;
  bool settled = false;
  // NoRow is 100 and RowAt answers at most 9, so a row that is not shown can never match here.
  if (row == FHealRow) {
    HealWithClassic();
  } else if (row == FAcupointRow) {
    settled = StartAcupointHealing();
  } else {
    switch (row) {
      case 0: Send(2); break;
      case 1: Send(3); break;
      case 2: Send(4); break;
      case 3: HealInnerWounds(); break;
      case 4: settled = LightFoot(); break;
      case 5: SpendOnShare(7); break;
      case 6: SpendOnShare(8); break;
      case 7: OwnRole->StartHealing(); break;
      default: break;
    }
  }
  // A settled action has closed or hidden the window already; after the teleport the window must
  // not be touched again.
  if (!settled) Close();
}

bool TDorv_UseForce::HealInnerWounds() {
  if (ReadiedInternalForce() == 0) {
    Notice("请在武功灯笼先指定使用内功");
  } else if (OwnRole->FNeili < NeiliShare()) {
    Notice("内力不足");
  } else {
    Send(6);
  }
  return false;
}

// The order of the checks decides which notice appears when several conditions fail. Only the
// teleport branch answers true.
bool TDorv_UseForce::LightFoot() {
  if (OwnManHasHorse()) {
    Notice("带马时无法使用");
  } else if (OwnRole->FNeili == 0) {
    Notice("内力不足");
  } else if (OwnRole->FBasicSkills[kLightnessSkill].Level < 10) {
    Notice("轻功等级不足");
  } else if (OwnRole->FReadiedArts[kLightnessSkill] == kLightFootArt) {
    // The body technique carries the character itself: the window goes
    // first, then the teleport request.
    Close();
    // Uses nothing of the window, which Close has just given up.
    if (MsgSender) MsgSender->SendTeleportCommand(kLightFootTeleport, 0);
    return true;
  } else {
    Send(5);
  }
  return false;
}

void TDorv_UseForce::SpendOnShare(uint8_t Kind) {
  if (OwnRole->FNeili < NeiliShare())
    Notice("内力不足");
  else
    Send(Kind);
}

void TDorv_UseForce::HealWithClassic() {
  const int32_t cost = ClassicHealingCost(OwnRole->GetSkillLevel(kClassicArt));
  // Checked before the readied art, so a player short on both counts hears about the force first.
  if (OwnRole->FNeili < cost) {
    Notice(GB("内力需要 ") + std::to_string(cost) + " " + GB("以上"));
  } else if (ReadiedInternalForce() == kClassicArt) {
    Send(11);
    // The wording of these notices is ours; they name the art by its name.
    Notice(ArtName(kClassicArt) + GB("调理气血，治疗内伤"));
    // Lowered at once on this side, unlike the other rows, so the next check already counts with
    // the reduced force.
    OwnRole->FNeili -= cost;
  } else {
    Notice(GB("请先运用") + ArtName(kClassicArt));
  }
}

bool TDorv_UseForce::StartAcupointHealing() {
  const int32_t readied = ReadiedInternalForce();
  if (OwnRole->HasArt(kAcupointArts[0]) && OwnRole->GetSkillLevel(kAcupointArts[0]) < 10) {
    Notice("10级以上才能使用");
  } else if (!OwnRole->CheckSkillLevel(kCompanionArt, 10, 2)) {
    Notice(ArtName(kCompanionArt) + GB("需10级以上才能配合使用"));
  } else if (readied != kAcupointArts[0] && readied != kAcupointArts[1]) {
    Notice(GB("请先运用") + ArtName(kAcupointArts[0]) + GB("或") + ArtName(kAcupointArts[1]));
  } else if (OwnRole->FReadiedArts[kStabSlot] != kCompanionArt) {
    Notice(GB("请先运用") + ArtName(kCompanionArt));
  } else {
    if (MouseCursor) {
      MouseCursor->SetShape(kTargetCursor);
      // Looks the window up in the slot when the pick happens instead of holding on to this one,
      // which may be closed by then.
      MouseCursor->BeginTargetPick([] {
        if (UseForce) UseForce->PickHealTarget();
      });
    }
    Notice("选择需要医治内伤的人");
    // Hidden rather than closed, since the pick calls back into this window; the true below keeps
    // MouseDown from closing it.
    SetVisible(false);
    return true;
  }
  return false;
}

// The target is whatever map object is under the mouse at the moment of the pick. The cast gives
// null for anything that is not a man, and a man whose id PlayerManager does not hold gets no
// request either.
void TDorv_UseForce::PickHealTarget() {
  const auto* man =
      MenuHandler ? dynamic_cast<const Twb_Man*>(MenuHandler->FHovered.MapObject()) : nullptr;
  if (man && PlayerManager && PlayerManager->IndexOf(man->FId) >= 0) Send(10, man->FId);
  if (MouseCursor) MouseCursor->CancelMode();
  Close();
}

void TDorv_UseForce::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  DrawControlText(2, FLeft + 100, FTop + 35, 0, 0x0540, 0, 800, 24, GB("施展内功"), true);
  // Without a handler the mouse counts as -1, -1, which lies in no row, so nothing is highlighted.
  const int32_t mx = MenuHandler ? MenuHandler->FMouseX - FLeft : -1;
  const int32_t my = MenuHandler ? MenuHandler->FMouseY - FTop : -1;
  for (int32_t i = 0; i <= FLastRow; ++i) {
    std::string text;
    int32_t x = kForceRowLeft;
    if (i < 8) {
      text = GB(kRows[i].Text);
      x = kRows[i].X;
    } else if (i == FHealRow) {
      text = ArtName(kClassicArt);
      x = 124;
    } else if (i == FAcupointRow) {
      text = GB("点穴疗伤");
    }
    const int32_t y = kForceFirstRowY + kForceRowStep * i;
    // The same bounds as in RowAt, so the highlighted row is the one a press would run.
    const bool hovered = mx >= kForceRowLeft && mx < kForceRowRight && my >= y && my < y + kForceRowHeight;
    DrawControlText(0, FLeft + x, FTop + y, 0, hovered ? 0x07E0 : 0x001F, hovered ? 0xF800 : 0,
                    800, 15, text, !hovered);
  }
}
