// The command user interface of the own fighter's turn, drawn onto the
// screen surface after the windows: the bar of command icons with the tool
// tip of the command under the mouse, the kill list of the arena maps, and
// the list of the open command beside its button.
#include <string>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "battle/MyImage.h"
#include "engine/wb_db.h"
#include "frame/wb_commandform.h"
#include "platform/gb_text.h"
#include "platform/surface.h"
#include "role/wb_role.h"
#include "skills/group_battle.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "text/ChineseCharactersConvert.h"
#include "text/wb_tpu_chin.h"
#include "ui/wb_menu_type.h"

namespace {

// The 50 x 48 cell of column 0 and Row at origin (X0, Y0).
TRect IconCell(int32_t X0, int32_t Row, int32_t Y0) {
  // Each cell is 50 wide although columns are spaced 48 apart. Row 2 with Y0 1 gives top 97 and
  // bottom 145.
  return TRect{X0, Row * 48 + Y0, X0 + 50, Row * 48 + Y0 + 48};
}

// The order texts of the internal-force list (command 17, its extended
// list adds two orders before the cancel) and of the companion's list
// (command 21); every caption is 14 bytes, its blanks included.
const char* const kForceOrders[6] = {"   内力逼毒   ", "   内力冲穴   ", "    传内力    ",
                                     "   内力攻击   ", "   吸取内力   ", "   化去内力   "};
const char* const kForceExtra[2] = {"   菩提结界   ", "   大地之力   "};
const char* const kCompanionOrders[10] = {"   主动攻击   ", "   弱点攻击   ", "   台柱攻击   ",
                                          "   回避攻击   ", "   完全防御   ", "   保护雇主   ",
                                          "   退后防御   ", "   走为上策   ", "   玩家控制   ",
                                          "     取消     "};
const char* const kCancel = "     取消     ";

// Nothing is drawn while the picture, its number, the picture cache or the back surface is
// missing, so callers need no checks of their own.
void DrawWhole(const TMyImage* Picture, int32_t X, int32_t Y) {
  if (Picture && Picture->FPicNo >= 0 && CachePicDB && BackSurface)
    CachePicDB->Draw(Picture->FPicNo, *BackSurface, X, Y, true);
}

void DrawPart(TMyImage* Picture, const TRect& Src, int32_t X, int32_t Y) {
  if (!Picture) return;
  // The source rectangle is stored in the shared picture object even when the draw below is
  // skipped, and it stays there until the next caller sets it.
  Picture->FSrcRect = Src;
  if (Picture->FPicNo >= 0 && CachePicDB && BackSurface)
    CachePicDB->DrawRect(Picture->FPicNo, *BackSurface, X, Y, Src, true);
}

// The picture of a table number of CommandIconPicture.
TMyImage* IconPicture(TDZ& Dz, int32_t Table) {
  switch (Table) {
    case 2: return Dz.FPicTable2.get();
    case 4: return Dz.FPicTable4.get();
    case 7: return Dz.FPicTable7.get();
    case 8: return Dz.FPicTable8.get();
    case 9: return Dz.FPicTable9.get();
    case 10: return Dz.FPicTable10.get();
    case 30: return Dz.FPicTable30s.get();
    case 34: return Dz.FPicM9_004.get();
    default: return nullptr;
  }
}

void DrawToolTip(const TableStructure& Button, int32_t Command) {
  if (!ChineseRenderer || !BackSurface) return;
  const std::string caption = Button.FCaption.Str();
  const int32_t len = int32_t(caption.size());
  // Longer captions start further left, by 2 pixels per byte: 8 bytes give FLeft - 1. The top
  // offset of 48 puts the text just under an icon cell.
  int32_t x = Button.FLeft + 15 - 2 * len, y = Button.FTop + 48, wrap = 100;
  uint16_t font = 0xFFE0, back = 0;
  // These commands show their tip above the button, in their own colours.
  if ((Command >= 22 && Command <= 25) || Command == 28) {
    y = Button.FTop - 15;
    font = 0xFFFF;
    back = 0x0540;
  } else if (Command == 26) {
    x = Button.FLeft + 40 - 2 * len;
    y = Button.FTop + 30;
    wrap = 220;
  }
  ChineseRenderer->DrawText(x, y, 0, font, back, wrap, 15, caption, *BackSurface, false);
}

void DrawKillList(int32_t X28, int32_t Y28) {
  TMyImage::DrawBattleText(2, X28 + 50, Y28 + 30, GB("玩家名称:"), 150, 0xFC00);
  TMyImage::DrawBattleText(2, X28 + 140, Y28 + 30, GB("人斩:"), 150, 0xFC00);
  if (!OwnRole) return;
  int32_t row = 0;
  for (int32_t k = 1; k <= 8; ++k) {
    const Twb_Role::TKillRecord& r = OwnRole->FKillRecords[k];
    // Empty records take no line, because row only advances after a drawn one. With records 1 and
    // 3 filled, record 3 lands on the second line, at Y28 + 80.
    if (r.Name.empty()) continue;
    TMyImage::DrawBattleText(2, X28 + 10, Y28 + 60 + 20 * row, r.Name, 150, 0x0015);
    TMyImage::DrawBattleText(2, X28 + 153, Y28 + 60 + 20 * row, std::to_string(r.Kills), 150, 0xF800);
    ++row;
  }
  // Eight filled records end with a line at Y28 + 200, so the total at 236 stays clear of them.
  TMyImage::DrawBattleText(2, X28 + 40, Y28 + 236,
                           GB("战利金:") + std::to_string(OwnRole->FBattleGold) + GB("金"), 150, 0xF800);
}

}  // namespace

// Returns the table number that IconPicture understands and fills Src with the cell to cut out.
// For a command without an icon, such as 22 or 29, it returns 0 and leaves Src untouched, so the
// caller must test the result first.
int32_t CommandIconPicture(int32_t Command, bool Current, bool Simplified, int32_t BattleSwitch,
                           TRect& Src) {
  const int32_t row = Current ? 2 : 1;
  // Tables 4 and 7-10 start their current row one pixel lower.
  const int32_t y0 = Current ? 1 : 0;
  // T is the left edge for traditional script and S the one for simplified; the row follows from
  // Current.
  auto pick = [&](int32_t Table, int32_t T, int32_t S, int32_t Y0) {
    Src = IconCell(Simplified ? S : T, row, Y0);
    return Table;
  };
  switch (Command) {
    case 1: case 2: case 3: case 4: case 5: case 7: case 9: case 10: case 11: case 12: case 13:
    case 14: case 26:
      // These icons serve both scripts, so both edges are equal: command 5 starts at 192. Commands
      // 6 and 8 differ by script and take their simplified cells from columns further right.
      return pick(2, (Command - 1) * 48, (Command - 1) * 48, 0);
    case 6: return pick(2, 240, 720, 0);
    case 8: return pick(2, 336, 672, 0);
    case 15: return pick(4, 0, 48, y0);
    case 16: return pick(4, 96, 144, y0);
    case 17: return pick(7, 0, 48, y0);
    case 18: return pick(7, 96, 144, y0);
    case 19: return pick(7, 192, 240, y0);
    case 20: return pick(8, 0, 48, y0);
    case 21: return pick(9, 0, 48, y0);
    case 27: return pick(10, 0, 48, y0);
    case 30: case 31: case 32: case 33: {
      // These cells are 44 wide and 48 high. Command 32 gets x 88 to 132, with y 48 to 96 normally
      // and 96 to 144 when current.
      const int32_t x = (Command - 30) * 44;
      Src = TRect{x, Current ? 96 : 48, x + 44, Current ? 144 : 96};
      return 30;
    }
    case 34: {
      // Each switch value has its own strip 33 high, with the current state in the right half.
      // Value 2 reads y 66 to 99; the caller keeps the value in range with a modulo.
      const int32_t y = 33 * BattleSwitch;
      Src = TRect{Current ? 82 : 0, y, Current ? 164 : 82, y + 33};
      return 34;
    }
    default: return 0;
  }
}

// Entry counts from 1, since the caption tables are indexed with Entry - 1. The art name stays as
// the caption for all commands but 17 and 21, whose fixed texts replace it.
TCommandMenuEntry CommandMenuEntry(int32_t Command, int32_t Entry, int32_t EntryCount, int32_t Mask,
                                   bool Dimmed, bool Extended, const std::string& ArtName) {
  TCommandMenuEntry e;
  e.Caption = ArtName;
  if (Command == 17) {
    if (Entry <= 6) e.Caption = GB(kForceOrders[Entry - 1]);
    else if (Extended && Entry <= 8) e.Caption = GB(kForceExtra[Entry - 7]);
    else if (Entry == (Extended ? 9 : 7)) e.Caption = GB(kCancel);
    // The last entry, the cancel, is always allowed.
    if (Entry <= EntryCount - 1 && !TDZ_Fight::IsInternalForceOrderAllowed(Entry, Mask)) {
      e.Normal = e.Highlight = 0x001F;
      e.Enabled = false;
    }
    // Dimming changes the colours only and leaves Enabled alone; order 2 is exempt.
    if (Dimmed && (Entry == 1 || (Entry >= 3 && Entry <= 6))) e.Normal = e.Highlight = 0x001F;
  } else if (Command == 21 && Entry <= 10) {
    e.Caption = GB(kCompanionOrders[Entry - 1]);
  }
  return e;
}

bool TDZ_Fight::IsInternalForceOrderAllowed(int32_t Entry, int32_t Mask) {
  // Bit Entry - 1 of the mask stands for the order, so mask 5 allows orders 1 and 3. The range
  // check also keeps the shift from going negative.
  return Entry >= 1 && Entry <= 8 && (Mask >> (Entry - 1) & 1);
}

bool IsKillListMap() { return TDZ_Fight::IsArenaScene(); }

void TMyImage::DrawCommandUi() {
  if (!DZ_Fight) return;
  TDZ_Fight& fight = *DZ_Fight;
  // The ready flag is kept only in group battles (the ready message sets it
  // there alone); elsewhere it would hide the bar for the whole battle.
  if (IsRoleInBattle() && IsGroupBattle() && !fight.FFighters1[0].FReady) return;
  // FOwnTurn works as a one-time request: it is cleared once the menu opens, and stays set for a
  // later frame while the own state is not ready. Opening before the two draw calls makes the bar
  // appear in this same frame.
  if (fight.FOwnTurn && fight.IsOwnStateReady()) {
    fight.FCtrlHeld = 0;
    fight.FCmd.FMenuOpen = 1;
    fight.FCmd.FMenuLevel = 1;
    fight.FOwnTurn = 0;
  }
  DrawCommandBar();
  DrawCommandMenu();
}

void TMyImage::DrawCommandBar() {
  if (!DZ_Fight || !DZ) return;
  TDZ_Fight& fight = *DZ_Fight;
  TDZ& dz = *DZ;
  const TableStructure& cmd = fight.FCmd;
  // Level 1 belongs to the bar and level 2 to DrawCommandMenu, so the two are not drawn together.
  if (fight.FBattleKind == 19 || !cmd.FMenuOpen || cmd.FMenuLevel != 1 || fight.FCommandSubmitted ||
      fight.FCommandLocked || fight.FFighters1[0].FCommandBlock)
    return;
  const int32_t current = cmd.FHoverButton;
  const bool arena = IsKillListMap();
  const bool simplified = IsSimplifiedChinese(false);
  const int32_t battleSwitch = CommandForm ? CommandForm->FBattleSwitch % 3 : 0;
  const TableStructure& b28 = fight.FButtons[28];
  bool any = false;
  for (int32_t i = 1; i <= 34; ++i) {
    TableStructure& b = fight.FButtons[i];
    if (!b.FShown) continue;
    any = true;
    if (arena) {
      if (fight.FKillCountShown) DrawWhole(dz.FPicCwugon29.get(), b28.FLeft, b28.FTop + 20);
      DrawWhole(dz.FPicKBut28.get(), b28.FLeft, b28.FTop);
    }
    const bool isCurrent = i == current;
    // FPressed marks that the hover timer already runs. Starting it only on the first frame over
    // the button lets the elapsed time grow past the tool tip delay; leaving the button clears the
    // mark.
    if (isCurrent && !b.FPressed) {
      if (b.FTime) b.FTime->Start();
      b.FPressed = 1;
    }
    bool shown = true;
    if (i == 27) shown = fight.HasSpecialArt();
    // Commands 30 to 33 are asked for as special commands 1 to 4.
    if (i >= 30 && i <= 33) shown = fight.IsSpecialCommandUsable(i - 29);
    TRect src{};
    const int32_t table = CommandIconPicture(i, isCurrent, simplified, battleSwitch, src);
    if (shown && table) DrawPart(IconPicture(dz, table), src, b.FLeft, b.FTop);
    if (isCurrent) {
      if (b.FTime && b.FTime->ElapsedMs() > 500 && !fight.FDraggingButton) DrawToolTip(b, i);
    } else {
      b.FPressed = 0;
    }
  }
  // The list goes with its button: a bar without commands shows neither.
  if (any && arena && fight.FKillCountShown) DrawKillList(b28.FLeft, b28.FTop);
}

void TMyImage::DrawCommandMenu() {
  if (!DZ_Fight || !DZ) return;
  TDZ_Fight& fight = *DZ_Fight;
  TableStructure& cmd = fight.FCmd;
  if (!cmd.FMenuOpen || cmd.FMenuLevel != 2 || fight.FCommandSubmitted || fight.FCommandLocked) return;
  const int32_t c = cmd.FCommand;
  // The command indexes FButtons below, so values outside the button range must stop here.
  if (c < 1 || c > 34) return;
  // The hit test still uses the offsets of the last frame.
  cmd.FHoverChoice = uint8_t(fight.FindChoiceAt());
  // This must come before px and py are computed, so that panel and text use the offsets of this
  // frame.
  fight.PlaceChoiceList();
  const TableStructure& b = fight.FButtons[c];
  const int32_t px = b.FLeft + cmd.FListLeftOffset, py = b.FTop + cmd.FListTopOffset;
  TMyImage* panel = DZ->FPicTalkWin2.get();
  if (panel) {
    panel->SetFrame(0, 0, 0, 0, 178, 227);
    DrawPart(panel, TRect{0, 0, 178, 227}, px, py);
  }
  int32_t mask = 0;
  bool extended = false;
  const Human& own = fight.FFighters1[0];
  if (c == 17) {
    // Only command 17 reads the mask; for the others it stays 0 without effect.
    mask = fight.InnerArtOrderMask();
    extended = own.FId == OwnCharacterId() && own.FId == InnerArtStaffId;
  }
  for (int32_t i = 1; i <= 16 && i <= b.FChoiceCount; ++i) {
    const std::string name = KFManager ? KFManager->GetKFName(b.FChoices[i].FArtId, 0) : std::string();
    const TCommandMenuEntry e =
        CommandMenuEntry(c, i, b.FChoiceCount, mask, own.FOrdersDimmed != 0, extended, name);
    // Subtracting 4 pixels per byte centres the caption on px + 85 at 8 pixels per byte. A 14-byte
    // order starts at px + 29, and entry 3 sits at py + 55.
    const int32_t x = px + 85 - 4 * int32_t(e.Caption.size()), y = py + 15 + 20 * (i - 1);
    // A disabled entry keeps its normal look under the mouse.
    if (i == cmd.FHoverChoice && e.Enabled)
      DrawBattleText(3, x, y, e.Caption, 15, e.Highlight);
    else
      DrawBattleText(2, x, y, e.Caption, 15, e.Normal);
  }
}
