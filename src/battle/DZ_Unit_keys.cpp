// The keys and the mouse of the battle scene: held keys, the command
// shortcuts, the art shortcuts, an observer's target id, the game masters'
// keys, and the presses, moves and releases on the battle map.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>

#include "battle/DZ_ConnectUnit.h"
#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "battle/battle_ids.h"
#include "chat/notice.h"
#include "battle/battle_modes.h"
#include "engine/wb_range.h"
#include "frame/wb_commandform.h"
#include "frame/wb_sysform.h"
#include "items/wb_itemform.h"
#include "net/wb_msgsender.h"
#include "platform/app.h"
#include "platform/gb_text.h"
#include "role/wb_infoform.h"
#include "role/wb_infoform2.h"
#include "role/wb_role_type.h"
#include "role/wb_wugonform.h"
#include "scene/wb_scene.h"
#include "shell/tables/staff_ids.h"
#include "shell/wb_stage.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "social/services/mercenary_form.h"
#include "ui/wb_dialogs.h"

namespace {

constexpr uint16_t kPauseKey = 0x13;

// The command of a shortcut letter (the letter of the command's caption).
int32_t HotkeyCommand(uint16_t Key) {
  switch (Key) {
    case 'W': return 1;
    case 'A': return 2;
    case 'S': return 3;
    case 'T': return 4;
    case 'P': return 5;
    case 'M': return 6;
    case 'G': return 7;
    case 'R': return 9;
    case 'E': return 10;
    case 'D': return 16;
    case 'I': return 17;
    case 'J': return 18;
    case 'H': return 19;
    case 'F': return 27;
    case 'Z': return 30;
    case 'X': return 31;
    case 'C': return 32;
    case 'V': return 33;
    case 'L': return 34;
    default: return 0;
  }
}

bool IsBattleGameMaster(int32_t Id) {
  for (int32_t gm : BattleGameMasterIds)
    if (gm == Id) return true;
  return OwnRole && OwnRoleGameMaster() && StageCtrl && StageCtrl->IsGmCharacter(Id);
}

// The shortcuts wait while the window commands 12-15 are chosen, while the
// own fighter acts, in kinds 9 and 19 and for a restricted fighter.
bool ArtHotkeysRefused(const TDZ_Fight& F) {
  const Human& own = F.FFighters1[0];
  return InRange(F.FCmd.FCommand, 12, 15) || own.FAction != 0 || F.FBattleKind == 9 ||
         F.FBattleKind == 19 || own.FSpecialRole == 1 || own.FSpecialRole == 2;
}

// A decimal number, with an optional sign, that fits in 32 bits.
bool ParseInt32(const std::string& Text, int32_t& Value) {
  size_t i = 0;
  bool negative = false;
  if (i < Text.size() && (Text[i] == '+' || Text[i] == '-')) negative = Text[i++] == '-';
  if (i >= Text.size()) return false;
  int64_t v = 0;
  for (; i < Text.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(Text[i]))) return false;
    v = v * 10 + (Text[i] - '0');
    if (v > int64_t(INT32_MAX) + 1) return false;
  }
  if (negative) v = -v;
  if (v > INT32_MAX || v < INT32_MIN) return false;
  Value = int32_t(v);
  return true;
}

}  // namespace

int32_t TDZ_Fight::GetUltimateArt(int32_t Slot) {
  if (!WugonForm || Slot < 0 || Slot >= Twb_WugonForm::ListCapacity) return 0;
  const int32_t art = WugonForm->FLists[Twb_WugonForm::UniqueList][Slot];
  if (art == 0) return 0;
  return ArtFitsWeapon(art) ? art : -1;
}

void TDZ::KeyDown(uint16_t Key) {
  if (!DZ_Fight) return;
  TDZ_Fight& f = *DZ_Fight;
  if (Key == VK_CONTROL) {
    // Held over a cell in attack range it arms the continuous action.
    f.FCtrlHeld = 1;
    if (!f.FRepeatArmed && f.FHoverCellX <= f.FGridMax && f.FHoverCellY <= f.FGridMax &&
        f.Cell(f.FHoverCellX, f.FHoverCellY).InAttackRange)
      f.FRepeatArmed = 1;
    // A gun never repeats; while its shot is armed Ctrl also drops the aim.
    const Human& own = f.FFighters1[0];
    if (own.FId == OwnCharacterId() && own.FId < kFirstCampTwoId && IsGun(own.FWeaponId) && own.FGunTimer) {
      f.FRepeatArmed = 0;
      if (own.FGunTimer->FIdle == 0) f.ClearAimMarks();
    }
  }
  switch (Key) {
    case VK_LEFT: f.FScrollLeft = 1; break;
    case VK_UP: f.FScrollUp = 1; break;
    case VK_RIGHT: f.FScrollRight = 1; break;
    case VK_DOWN: f.FScrollDown = 1; break;
    default: break;
  }
  if (!BattleModes().For(f.FBattleKind).Key(Key)) RunCommandHotkey(Key);
  if (!DZ_Fight) return;
  // A result waits for any key: it goes out a second after the result.
  if (f.FResultCode != 0 && f.FBattleKind != 14) {
    f.FLeaveRequested = 1;
    f.CheckBattleResult();
  }
  if (Key == VK_F11 && f.FSubKind == 6) {
    DZSetResultCode(f, 33);
    f.FCheckNow = 1;
    f.CheckBattleResult();
  }
  if (IsBattleGameMaster(f.FFighters1[0].FId)) {
    if (Key == VK_INSERT) DZSendRequest(245, 1, 0);
    if (Key == kPauseKey) f.FGmView = !f.FGmView;
  }
}

void TDZ::RunCommandHotkey(uint16_t Key) {
  if (!DZ_Fight) return;
  TDZ_Fight& f = *DZ_Fight;
  const Human& own = f.FFighters1[0];
  if (f.FSubKind != 6 && f.IsOwnStateReady() && own.FAction == 0 && f.FCtrlHeld &&
      f.FCmd.FMenuLevel == 1 && !InRange(f.FCmd.FCommand, 12, 15)) {
    int32_t command = HotkeyCommand(Key);
    const uint16_t map = SceneCtrl ? SceneCtrl->FMapNo : 0;
    if (map == 2807 && (InRange(command, 4, 6) || command == 9 || command == 10)) return;
    if (f.FBattleKind == 19 && command != 1 && command != 2) return;
    if (InRange(command, 30, 33) && !f.IsSpecialCommandUsable(command - 29)) command = 0;
    if (command == 27 && !f.HasSpecialArt()) command = 0;
    if (command != 0 && own.FHotkeyLock != 0) {
      Notice("此状态下无法使用热键");
      command = 0;
    }
    if (f.FBattleKind == 15 && !(InRange(command, 1, 4) || command == 10)) return;
    if ((own.FSpecialRole == 1 || own.FSpecialRole == 2) && command != 1 && command != 3 && command != 10)
      return;
    if (command != 0) {
      f.FCmd.FCommand = 0;
      MarkRangeCells(3, 0);
      f.FCmd.FHoverButton = f.FCmd.FCommand = uint8_t(command);
      f.RunCommand(true);
    }
  }
  PollTargetIdInput(Key);
}

void TDZ::PollTargetIdInput(uint16_t Key) {
  if (!DZ_Fight) return;
  TDZ_Fight& f = *DZ_Fight;
  if (!ObserverIdRange.Contains(f.FFighters1[0].FId)) return;
  if (f.FTargetIdInput == 1 && TextInputForm && TextInputForm->FEditor) {
    Twb_Editor& editor = *TextInputForm->FEditor;
    // One leading character that is no digit goes with each key.
    const std::string& text = editor.FText;
    if (!text.empty() && !std::isdigit(static_cast<unsigned char>(text[0]))) editor.SetText(text.substr(1));
    int32_t id = 0;
    if (ParseInt32(editor.FText, id))
      f.FTargetIdInput = id;
    else
      Notice("输入ID不正确");
  }
  if (f.FCtrlHeld && Key == 'Z' && TextInputForm) {
    // The answer belongs to the scene and does nothing during a battle.
    TextInputForm->ShowTextInput(GB("输入目标者ID"), [](bool, const std::string&) {});
    f.FTargetIdInput = 1;
    f.FCtrlHeld = 0;
  }
}

void TDZ::UseArtHotkey(uint16_t Key) {
  if (!DZ_Fight || ArtHotkeysRefused(*DZ_Fight)) return;
  const int32_t slot = int32_t(Key) - VK_F1;
  if (slot < 0 || slot > 11) return;
  const int32_t cls = TDZ_Fight::WeaponClass(OwnRole ? OwnRoleEquipment()[6].ItemId : 0);
  const int32_t art = WugonForm && InRange(cls, 0, 50) ? WugonForm->FLists[cls][slot] : 0;
  if (art == 0) {
    Notice("无此武功热键");
    return;
  }
  Notice(GB("选用") + (KFManager ? KFManager->GetKFName(art, 0) : ""));
  if (MsgSender) MsgSender->SendSelectMartialArt(uint8_t(cls), uint16_t(art));
  DZ_Fight->FSpecialAttackDue = 1;
}

void TDZ::UseSkillHotkey(uint16_t Key, int32_t Source) {
  if (!DZ_Fight || ArtHotkeysRefused(*DZ_Fight) || !DZ_Fight->HasSpecialArt()) return;
  int32_t slot = 0;
  if (Source == 0) slot = int32_t(Key) - VK_F1;
  else if (InRange(Source, 1, 3)) slot = Source - 1;
  const int32_t art = TDZ_Fight::GetUltimateArt(slot);
  if (art == 0) {
    Notice("无此武功热键");
    return;
  }
  if (art < 0) {
    Notice("手上武器不符");
    return;
  }
  Notice(GB("选用") + (KFManager ? KFManager->GetKFName(art, 0) : ""));
  if (MsgSender) MsgSender->SendSelectMartialArt(uint8_t(Twb_WugonForm::UniqueList), uint16_t(art));
  DZ_Fight->FUniqueSkillDue = 1;
}

void TDZ::KeyUp(uint16_t Key) {
  if (!DZ_Fight) return;
  TDZ_Fight& f = *DZ_Fight;
  switch (Key) {
    case VK_LEFT: f.FScrollLeft = 0; break;
    case VK_UP: f.FScrollUp = 0; break;
    case VK_RIGHT: f.FScrollRight = 0; break;
    case VK_DOWN: f.FScrollDown = 0; break;
    case VK_CONTROL:
      f.FCtrlHeld = 0;
      f.FRepeatArmed = 0;
      break;
    default: break;
  }
}

void TDZ::MouseDown(int32_t X, int32_t Y, int32_t Button) {
  if (!DZ_Fight || (Button != mbLeft && Button != mbRight)) return;
  TDZ_Fight& f = *DZ_Fight;
  // The server has not applied the art a shortcut selected yet.
  if (f.FSpecialAttackDue || f.FUniqueSkillDue) return;
  f.FMouseX = X;
  f.FMouseY = Y;
  MarkRangeCells(0, 0);
  f.ClickMap(X, Y, Button == mbLeft ? 0 : 1);
}

// Every release ends a button drag, the right button's (which starts it)
// as well as the left one's.
void TDZ::MouseUp(int32_t, int32_t) {
  if (DZ_Fight) DZ_Fight->MouseUp();
}

void TDZ::MouseMove(int32_t X, int32_t Y) {
  if (DZ_Fight) DZ_Fight->MouseMove(X, Y);
}

void TDZ::DblClick() {
  if (!DZ_Fight) return;
  const TDZ_Fight& f = *DZ_Fight;
  const int32_t m = f.OwnMercenaryIndex();
  if (m < 0 || m >= TDZ_Fight::kCampSlots) return;
  const Human& merc = f.FFighters2[m];
  if (merc.FCellY != f.FHoverCellY || merc.FCellX != f.FHoverCellX) return;
  if (!MercenaryForm || !MercenaryForm->FModeList) return;
  MercenaryForm->FModeList->Open(0);
  if (MsgSender) MsgSender->RequestMercenaryInfo();
}

namespace {

// The window opened by a battle window command; the merchant figure's
// character window stands in for the usual one.
Twb_GrBasic* BattleWindowOf(int32_t Command) {
  switch (Command) {
    case 12: return ItemForm.get();
    case 13: return WugonForm.get();
    case 14: return SysForm.get();
    case 15:
      if (InfoForm2 && InfoForm2->FVisible) return InfoForm2.get();
      return InfoForm.get();
    default: return nullptr;
  }
}

}  // namespace

void TDZ::OpenBattleWindow(int32_t Command, int32_t X, int32_t Y) {
  if (Command < 12 || Command > 15 || !MenuHandler) return;
  Twb_GrBasic* const others[] = {ItemForm.get(), WugonForm.get(), SysForm.get(), InfoForm.get(),
                                 InfoForm2.get(), CommandForm.get()};
  for (Twb_GrBasic* w : others)
    if (w) MenuHandler->SetFormVisible(w, false);
  switch (Command) {
    case 12:
      if (ItemForm) ItemForm->Open();
      break;
    case 13: OpenWugonWindow(); break;
    case 14:
      if (SysForm) MenuHandler->FocusControl(SysForm.get());
      break;
    default: OpenAttributeWindow(); break;
  }
  Twb_GrBasic* w = BattleWindowOf(Command);
  if (!w || !w->FVisible) return;
  // The corner at the mouse, moved back where the window would leave the
  // 800 x 600 screen; a window wider or taller than it keeps the edge at 0.
  w->SetLeft(std::max(0, std::min(X, 800 - w->FWidth)));
  w->SetTop(std::max(0, std::min(Y, 600 - w->FHeight)));
}
