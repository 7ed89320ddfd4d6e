// The fighter drawing services: the guard beasts' position by their size
// level, the hit numbers (number sheets or the font), the war-status test
// and the marked items.
#include <string>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "battle/war_tables.h"
#include "engine/wb_graph.h"
#include "frame/wb_controlform.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "text/wb_tpu_chin.h"
#include "world/wb_man.h"
#include "world/wb_npc.h"

namespace {

// Record is the index into the stage's FHqGuards, and the five offsets belong to levels 1 to 5.
struct TBeastRule {
  uint16_t Template;
  int32_t Record;
  int32_t Dx[5], Dy[5];
};

constexpr TBeastRule kBeastRules[] = {
    {44003, 1, {60, 60, 60, 60, 60}, {20, 20, 20, 20, 20}},
    {44004, 2, {60, 60, 60, 60, 60}, {20, 20, 20, 20, 20}},
    {44005, 3, {40, 40, 20, 20, 20}, {50, 50, 50, 50, 50}},
    {44007, 4, {20, 50, 50, 60, 80}, {70, 70, 60, 60, 40}},
    {44006, 5, {60, 60, 60, 60, 60}, {20, 20, 20, 20, 20}},
    {41391, 6, {60, 60, 60, 60, 60}, {20, 20, 20, 20, 20}},
    {41392, 7, {40, 40, 20, 20, 20}, {50, 50, 50, 50, 50}},
    {41393, 8, {20, 50, 50, 60, 80}, {70, 70, 60, 60, 40}},
};

// Shorter rows are filled up with zeros, which HasMarkItem has to skip.
constexpr uint16_t kMarkedItems[3][30] = {
    {12020, 11025, 12021, 14013, 15016, 12044, 11024, 12023, 27003, 18031, 13061, 11197, 11198, 18136, 18137},
    {12170, 11173, 12172, 14090, 15114, 12174, 11175, 12176, 27172, 18111, 13100, 11195, 11196, 18134, 18135},
    {12169, 11172, 12171, 14089, 15113, 12173, 11174, 12175, 27171, 18110, 13099, 11193, 11194, 18132, 18133,
     14830, 15830, 12844, 18836, 12845, 12846, 11835, 27845, 13830, 11836, 11837, 11838, 18837, 18838, 12847},
};

// Colours are 16-bit 5-6-5 values, such as 0xF800 for red. They reach only the font text; a number
// sheet is chosen by the style itself.
uint16_t HitColour(int32_t Style) {
  switch (Style) {
    case 3: case 9: return 0x07E0;
    case 4: case 7: case 14: return 0xF800;
    case 5: case 8: return 0xFFE0;
    case 6: case 10: return 0x001F;
    case 11: case 12: case 13: return 0xFFFF;
    default: return 0;
  }
}

// Gb holds GB-encoded bytes, not UTF-8. Without a renderer or back buffer nothing is drawn.
void FontText(int32_t X, int32_t Y, const std::string& Gb, uint16_t Colour) {
  if (ChineseRenderer && BackBuffer) ChineseRenderer->DrawTextToPic(X, Y, 0, Colour, 0, 468, 15, Gb, *BackBuffer, true);
}

// Cell Row (0 plus, 1 minus, 2 + d digit d) of number sheet Style (1-14);
// other styles and missing sheets draw nothing.
void SheetCell(int32_t Style, int32_t Row, int32_t X, int32_t Y) {
  if (Style < 1 || Style > 14 || !wb_Mans || !BackBuffer) return;
  Twb_Mem8bit* sheet = wb_Mans->EffectPic[Style - 1].get();
  if (!sheet) return;
  sheet->SetColorKeyed(true);
  sheet->SetKeyColor(0);
  BackBuffer->DrawRect(X, Y, *sheet, TRect{0, 15 * Row, 15, 15 * Row + 15}, true);
}

}  // namespace

// Adds to X and Y in place. Template 44007 at level 2 moves by (50, 70); an unknown template, a
// missing stage or a level outside 1 to 5 leaves the position as it was.
void TDZ::AdjustBeastOffset(uint16_t Template, int32_t& X, int32_t& Y) {
  for (const TBeastRule& rule : kBeastRules) {
    if (rule.Template != Template) continue;
    const int32_t level = StageCtrl ? StageCtrl->FHqGuards[rule.Record].Level : 0;
    if (level < 1 || level > 5) return;
    X += rule.Dx[level - 1];
    Y += rule.Dy[level - 1];
    return;
  }
}

// Lays out the characters without drawing them. Modes other than 0 and 100 give no glyphs, and
// only mode 0 drops a leading minus.
TDZ::THitGlyphs TDZ::HitNumberGlyphs(int32_t X, uint8_t Mode, const std::string& Text, int32_t Style,
                                      bool PictureDigits) {
  THitGlyphs glyphs;
  if (Mode != 0 && Mode != 100) return glyphs;
  std::string text = Text;
  if (Mode == 0 && !text.empty() && text[0] == '-') text.erase(0, 1);
  if (!PictureDigits) {
    // The length is that of the untrimmed Text, so a dropped minus still shifts the number. "-25"
    // in mode 0 with style 4 gives l = 2 and a shift of 13 - 8 = 5, placing the 2 at X + 15 and
    // the 5 at X + 25.
    const int32_t l = int32_t(Text.size()) - 1;
    X += (Style == 3 || Style == 9 ? 21 : 13) - 4 * l;
  }
  const int32_t step = PictureDigits ? 15 : 10;
  // The first glyph stands one step right of X, and characters after the sixteenth are dropped.
  for (size_t i = 0; i < text.size() && glyphs.Count < 16; ++i) {
    glyphs.X[glyphs.Count] = X + step * int32_t(i + 1);
    glyphs.Chars[glyphs.Count] = text[i];
    ++glyphs.Count;
  }
  return glyphs;
}

void TDZ::DrawHitNumber(int32_t X, int32_t Y, uint8_t Mode, const std::string& Text, int32_t Style) {
  // Without game settings the numbers are shown, and as pictures.
  if (GameSet && !GameSet->ShowHitNumbers()) return;
  const bool pictures = !GameSet || GameSet->PictureDigits();
  const uint16_t colour = HitColour(Style);
  switch (Mode) {
    case 0: case 100: {
      const THitGlyphs glyphs = HitNumberGlyphs(X, Mode, Text, Style, pictures);
      for (int32_t i = 0; i < glyphs.Count; ++i) {
        const char c = glyphs.Chars[i];
        if (pictures) {
          // '@' stands for the minus sign. A character with no cell in the sheet is not drawn, but
          // its place stays blank because the positions are already fixed.
          if (c == '@') SheetCell(Style, 1, glyphs.X[i], Y);
          else if (c >= '0' && c <= '9') SheetCell(Style, 2 + (c - '0'), glyphs.X[i], Y);
        } else {
          FontText(glyphs.X[i], Y, std::string(1, c == '@' ? '-' : c), colour);
        }
      }
      break;
    }
    case 1:
      // Here Text is only a switch: empty draws a plus, anything else a minus.
      if (pictures) SheetCell(Style, Text.empty() ? 0 : 1, X, Y);
      else FontText(Text.empty() ? X + 26 : X, Y, Text.empty() ? "+" : "-", colour);
      break;
    // The miss text uses the font even when picture digits are on.
    case 2: FontText(pictures ? X : X - 4, Y, GB("未命中"), colour); break;
    default: break;
  }
}

// Applies to battle kind 19 only. FHeroSlot picks the group, and values outside 1 to 14 are
// refused before they index the table.
bool TDZ::HasWarStatus(int32_t Index, int32_t StatusId) const {
  if (!DZ_Fight || DZ_Fight->FBattleKind != 19 || Index < 0 || Index >= 2 * TDZ_Fight::kCampSlots) return false;
  const int32_t group = DZ_Fight->FAllFighters[Index].FHeroSlot;
  if (group < 1 || group > 14) return false;
  for (const TDotaSlotEntry& entry : DotaHeroSlots[group].Entries)
    if (entry.EntryKind == 1 && entry.EntryCode == StatusId) return true;
  return false;
}

void TDZ::DrawFighterFigure(int32_t X, int32_t Y, uint8_t Frame, uint8_t Direction, uint8_t Action, int32_t Index) {
  if (!DZ_Fight || Index < 0 || Index >= 2 * TDZ_Fight::kCampSlots) return;
  const Human& f = DZ_Fight->FAllFighters[Index];
  const uint8_t action = GetDrawAction(Action, Index);
  // A picture number of 0 draws nothing. The lambda takes the mapped action, so substitute figures
  // move like the fighter's own body.
  auto creature = [&](int32_t Picture, int32_t Tint) {
    if (Picture) DrawActorSprite(Picture, X, Y, action, Direction, Frame, Tint, 1, 1, 0);
  };
  auto aura = [&](int32_t Element) {
    DrawActorEffect(FPicTwelveN[Element].get(), FKind19FrameC * 290, 0, 290, 290, X - 150, Y - 190, true, true);
  };
  // 1. The war statuses of the fighter's group, in slot order.
  bool body = true, marker = false;
  if (f.FHeroSlot >= 1 && f.FHeroSlot <= DotaHeroSlotCount) {
    for (const TDotaSlotEntry& entry : DotaHeroSlots[f.FHeroSlot].Entries) {
      if (entry.EntryKind != 1) continue;
      switch (entry.EntryCode) {
        case 4082: case 4102: case 4111: case 4213: case 4228: aura(52); break;
        case 4087: case 4104: aura(53); break;
        case 4121: case 4123: aura(51); break;
        // The substitute figure is drawn here in place of the body, which step 2 then leaves out.
        case 4110: body = false; creature(10686, 0); break;
        case 4126: body = false; creature(10681, 0); break;
        case 4167: case 4222: body = false; break;
        case 4153: case 4159: case 4164: case 4171: case 4176: case 4177: case 4192: case 4201: case 4220:
        case 4221: case 4245: marker = true; break;
        default: break;
      }
    }
  }
  // 2. The body: the sect-war maps keep the fighter's tint and no marker;
  // elsewhere a hidden fighter shows only to its own player.
  const int32_t ownId = wb_Mans && wb_Mans->MyRole ? wb_Mans->MyRole->FId : 0;
  const int32_t map = OwnMapNo();
  if (map >= 17011 && map <= 17090) {
    if (body) creature(f.FLook, GetFighterTint(0, Index));
  } else if (body) {
    creature(f.FLook, 0);
    // The mark is tested first because its Width and Height are read for the call.
    if (marker && FPicWarMarks[1])
      DrawActorEffect(FPicWarMarks[1].get(), 0, 0, FPicWarMarks[1]->Width, FPicWarMarks[1]->Height, X - 162, Y - 240,
                      true, true);
  } else if (f.FCharId == ownId && ownId != 0) {
    creature(f.FLook, 10);
    TMyImage::DrawBattleText(1, X - 20, Y - 35, GB("隐身中"), 15, 0x001F);
  }
  // 3. The war-mode overlays.
  if (FKind19AnimA > 0)
    DrawActorEffect(FPicTwelveU[8].get(), (FKind19AnimA - 1) * 640, 0, 640, 480, 0, 0, false, true);
  if (FKind19LoopAnim > 0)
    DrawActorEffect(FPicTwelveN[62].get(), (FKind19LoopAnim - 1) * 500, 0, 500, 400, 210, 50, true, true);
  if (FKind19AnimB > 0 && f.FCharId == ownId && ownId != 0)
    DrawActorEffect(FPicTwelveU[9].get(), (FKind19AnimB - 1) * 250, 0, 250, 390, X - 130, Y - 330, true, true);
}

// The map decides which list of the control panel is searched; other maps have no lit cells, nor
// is any lit without a battle or panel.
bool TDZ::IsEventCellLit(uint8_t Row, uint8_t Column) const {
  if (!DZ_Fight || !ControlForm) return false;
  const Twb_ControlForm& panel = *ControlForm;
  auto litIn = [&](const Twb_ControlForm::TEventCell (&Cells)[15]) {
    for (const Twb_ControlForm::TEventCell& cell : Cells)
      if (cell.Column == Column && cell.Row == Row && cell.Lit) return true;
    return false;
  };
  switch (DZ_Fight->FMapId) {
    case 211200: return litIn(panel.FEventCellsA);
    case 211400:
      if (panel.FEventPhase == 0) return litIn(panel.FEventCellsB);
      if (panel.FEventPhase != 1) return false;
      // The second phase lights its cells for twelve whole seconds unless
      // it was opened without a limit.
      if (!panel.FEventPhaseOpen && (TickClock - panel.FEventPhaseStart) / 1000 >= 12) return false;
      return litIn(panel.FEventCellsC);
    case 1713300: return litIn(panel.FEventCellsD);
    default: return false;
  }
}

// True when at least one of the three items is in the table. The test for zero matters: an
// argument of 0 would otherwise match the padding of the shorter rows.
bool TDZ::HasMarkItem(uint16_t ItemA, uint16_t ItemB, uint16_t ItemC) {
  for (const auto& row : kMarkedItems)
    for (const uint16_t item : row)
      if (item && (item == ItemA || item == ItemB || item == ItemC)) return true;
  return false;
}
