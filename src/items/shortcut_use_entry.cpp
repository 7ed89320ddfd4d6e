// The shortcut-bar item use: the entry checks in their order, the routing of
// the code to its family, the plain-use items and the ignored codes, and the
// steps on the bar entry that the families share.
#include <string>

#include "battle/DZ_Fight_Unit.h"
#include "engine/wb_range.h"
#include "frame/wb_commandform.h"
#include "chat/notice.h"
#include "engine/wb_file.h"
#include "items/code_ranges.h"
#include "items/item_preconditions.h"
#include "items/item_use_table.h"
#include "items/shortcut_use.h"
#include "items/tool_items.h"
#include "net/wb_commute.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/game_input.h"
#include "scene/wb_scene.h"
#include "shell/tables/item_table.h"
#include "skills/rules/battle_item_rules.h"
#include "skills/rules/battle_skill_rules.h"
#include "ui/wb_cursor.h"
#include "world/wb_man.h"

// --- Shared steps ------------------------------------------------------------------

void Remember(const TShortcutUse& U) {
  // Without a command form nothing is remembered. The code is narrowed to int16_t, so codes above
  // 32767 are stored negative (40386 becomes -25150); a reader has to cast back to uint16_t before
  // comparing it with an item code.
  if (!CommandForm) return;
  CommandForm->FUseItemCode = int16_t(U.Code);
  CommandForm->FUseItemDurability = U.Key;
  CommandForm->FUseItemCharges = U.Charges;
}

// False also when there is no own role. Callers rely on this: after a true result they use OwnRole
// without testing it again. Key and charges go into the search along with the code, because the
// code alone does not tell two pieces of the same item apart.
bool FindShortcutPiece(const TShortcutUse& U, int& Bag, int& Place) {
  return OwnRole &&
         OwnRole->FindShortcutItemSlot(U.Code, uint16_t(U.Key), U.Charges, Bag, Place);
}

// Of the three ways to empty an entry this is the one for a piece that was found, since it also
// releases the piece; the other two serve entries whose piece is gone. U itself is not changed, so
// code, key and charges can still be read from it afterwards.
void ClearShortcutEntry(const TShortcutUse& U) {
  if (OwnRole) OwnRole->ClearShortcut(U.Entry);
}

void BlankShortcutEntry(const TShortcutUse& U) {
  if (OwnRole) OwnRole->BlankShortcut(U.Entry);
}

void WipeShortcutEntry(const TShortcutUse& U) {
  if (OwnRole) OwnRole->WipeShortcut(U.Entry);
}

namespace {

// Found: clear the entry and use the piece where it lies; not found: wipe
// the entry whole or only blank it.
bool UseFoundPiece(const TShortcutUse& U, bool WipeWhenGone) {
  // The search has to come before the entry is emptied: its bag and slot are kept in these locals
  // and are what the use below works with.
  int bag = 0, place = 0;
  if (!FindShortcutPiece(U, bag, place)) {
    if (WipeWhenGone)
      WipeShortcutEntry(U);
    else
      BlankShortcutEntry(U);
    // The false result tells the caller that nothing was used; the stale entry has already been
    // dealt with by then.
    return false;
  }
  ClearShortcutEntry(U);
  // OwnRole needs no test here, because the search succeeds only with a role present.
  OwnRole->UseSlotItem(bag, place, 0);
  return true;
}

}  // namespace

bool UseShortcutPiece(const TShortcutUse& U) { return UseFoundPiece(U, false); }

bool UseShortcutPieceOrWipe(const TShortcutUse& U) { return UseFoundPiece(U, true); }

// The search only proves that the piece exists and gives its slot number; the bag it reports is
// not read, and the slot is applied to bag 3. Send only codes here whose pieces lie in bag 3.
bool UseShortcutPieceFromBag3(const TShortcutUse& U) {
  int bag = 0, place = 0;
  if (!FindShortcutPiece(U, bag, place)) {
    WipeShortcutEntry(U);
    return false;
  }
  ClearShortcutEntry(U);
  OwnRole->UseSlotItem(3, place, 0);
  return true;
}

// Takes the item off the bar without using it. The pill family calls this after it has sent its
// own request to the server, so a local use here would come on top of that request. The result
// says whether the piece was there.
bool ClearOrBlankShortcutEntry(const TShortcutUse& U) {
  int bag = 0, place = 0;
  if (FindShortcutPiece(U, bag, place)) {
    ClearShortcutEntry(U);
    return true;
  }
  BlankShortcutEntry(U);
  return false;
}

// The entry check resets this field to 255, meaning no entry, on each press that gets that far, so
// a family has to mark its entry after the checks. A target pick clears the mark too, which is why
// some cursor items set it again after starting the pick.
void MarkShortcutEntry(const TShortcutUse& U) {
  if (MouseCursor) MouseCursor->FShortcutSlot = uint8_t(U.Entry);
}

// The file is loaded under the shape number first and only then selected, so that the selected
// shape already has its picture.
void LoadItemCursor(int32_t Shape, const char* FileName) {
  if (!MouseCursor) return;
  MouseCursor->LoadDataCursor(Shape, FileName);
  MouseCursor->SetShape(Shape);
}

namespace {

// The own man's figure (not his drawn look, which scene's IsMerchantFigure()
// asks) is a merchant's.
bool OwnFigureIsMerchant() {
  // Without an own man the answer is false: the items barred to merchants are then let through,
  // while the items for merchants only are refused.
  const Twb_Man* own = OwnMan();
  return own && IsMerchantCode(own->GetFigure());
}

// --- The routing of the code branch ----------------------------------------------

enum class TFamily : uint8_t { None, Pill, Tool, Cursor, Window, Plain };

// Inclusive code ranges, in ascending order and without overlap; keep it so when adding a row, so
// that a code has one family. A code between two rows gets None and goes to the rules by item
// kind: 28171 is Plain and 28172 is Pill, but 28173 has no row. A row alone is not enough, because
// the family must know the code too: the cursor family hands an unknown code on to the kind rules,
// while the plain family ends the press silently.
constexpr TCodeRule<TFamily> kRouting[] = {
    {16121, 16125, TFamily::Tool},   {23045, 23046, TFamily::Plain},  {28011, 28011, TFamily::Plain},
    {28055, 28056, TFamily::Plain},  {28062, 28062, TFamily::Plain},  {28166, 28166, TFamily::Plain},
    {28169, 28169, TFamily::Plain},  {28171, 28171, TFamily::Plain},  {28172, 28172, TFamily::Pill},
    {28178, 28184, TFamily::Plain},  {28206, 28215, TFamily::Plain},  {28216, 28221, TFamily::Pill},
    {28249, 28251, TFamily::Pill},   {28254, 28254, TFamily::Pill},   {28256, 28256, TFamily::Pill},
    {28267, 28268, TFamily::Plain},  {28269, 28269, TFamily::Plain},  {28270, 28272, TFamily::Plain},
    {28273, 28273, TFamily::Plain},  {28276, 28277, TFamily::Plain},  {28282, 28282, TFamily::Pill},
    {28311, 28311, TFamily::Pill},   {28331, 28331, TFamily::Plain},  {28388, 28388, TFamily::Plain},
    {31062, 31062, TFamily::Window}, {31080, 31080, TFamily::Window}, {31082, 31082, TFamily::Plain},
    {31132, 31132, TFamily::Plain},  {31134, 31134, TFamily::Plain},  {31161, 31161, TFamily::Window},
    {33035, 33035, TFamily::Plain},  {33542, 33542, TFamily::Window}, {33617, 33619, TFamily::Window},
    {33781, 33784, TFamily::Window}, {35053, 35053, TFamily::Plain},  {37007, 37015, TFamily::Cursor},
    {37111, 37112, TFamily::Window}, {37113, 37113, TFamily::Plain},  {37114, 37116, TFamily::Window},
    {37117, 37121, TFamily::Plain},  {37125, 37125, TFamily::Window}, {37130, 37130, TFamily::Cursor},
    {37132, 37135, TFamily::Plain},  {37180, 37180, TFamily::Window}, {37268, 37268, TFamily::Window},
    {37309, 37313, TFamily::Window}, {37380, 37380, TFamily::Cursor}, {40145, 40145, TFamily::Tool},
    {40295, 40295, TFamily::Plain},  {40304, 40306, TFamily::Window}, {40331, 40333, TFamily::Plain},
    {40386, 40386, TFamily::Window}, {40420, 40420, TFamily::Window}, {40497, 40499, TFamily::Window},
    {40515, 40515, TFamily::Plain},  {40759, 40759, TFamily::Window}, {40774, 40774, TFamily::Window},
    {40781, 40781, TFamily::Plain},  {40787, 40787, TFamily::Window}, {40825, 40826, TFamily::Plain},
    {40840, 40840, TFamily::Plain},  {40917, 40917, TFamily::Window}, {40992, 40992, TFamily::Cursor},
    {41014, 41014, TFamily::Window}, {44048, 44050, TFamily::Window}, {44087, 44087, TFamily::Plain},
    {44097, 44097, TFamily::Window}, {44201, 44205, TFamily::Tool},   {44211, 44211, TFamily::Tool},
    {44218, 44222, TFamily::Tool},   {44226, 44229, TFamily::Tool},   {44231, 44231, TFamily::Tool},
    {44232, 44232, TFamily::Cursor}, {44234, 44234, TFamily::Cursor}, {45001, 45004, TFamily::Tool},
    {45006, 45007, TFamily::Tool},   {45009, 45014, TFamily::Tool},   {45016, 45016, TFamily::Window},
    {45017, 45026, TFamily::Tool},   {45028, 45029, TFamily::Cursor}, {45030, 45030, TFamily::Window},
    {45031, 45031, TFamily::Tool},   {45033, 45040, TFamily::Tool},   {45201, 45247, TFamily::Tool},
    {45251, 45306, TFamily::Tool},   {45308, 45358, TFamily::Tool},   {45401, 45440, TFamily::Tool},
    {48008, 48008, TFamily::Plain},  {48009, 48009, TFamily::Window}, {48013, 48014, TFamily::Window},
    {48017, 48017, TFamily::Plain},  {48020, 48020, TFamily::Plain},  {48022, 48022, TFamily::Window},
    {48024, 48024, TFamily::Plain},  {48026, 48027, TFamily::Pill},   {48028, 48028, TFamily::Plain},
    {48030, 48032, TFamily::Plain},  {48034, 48034, TFamily::Plain},  {48035, 48036, TFamily::Window},
    {48037, 48037, TFamily::Plain},  {48040, 48043, TFamily::Plain},  {55001, 55003, TFamily::Tool},
    {55028, 55048, TFamily::Tool},   {58005, 58006, TFamily::Window}, {58011, 58016, TFamily::Window},
    {58098, 58098, TFamily::Tool},   {58099, 58099, TFamily::Window}, {58106, 58107, TFamily::Cursor},
    {58108, 58108, TFamily::Window}, {58109, 58109, TFamily::Cursor}, {58110, 58110, TFamily::Window},
    {58117, 58118, TFamily::Window}, {58181, 58182, TFamily::Pill},   {58184, 58194, TFamily::Window},
    {58215, 58215, TFamily::Cursor}, {58241, 58242, TFamily::Plain},  {58256, 58257, TFamily::Window},
    {58264, 58265, TFamily::Pill},   {58399, 58400, TFamily::Pill},   {58414, 58414, TFamily::Plain},
    {58422, 58422, TFamily::Cursor}, {58423, 58423, TFamily::Window}, {58425, 58425, TFamily::Window},
    {58449, 58449, TFamily::Window}, {58465, 58465, TFamily::Cursor}, {58509, 58512, TFamily::Window},
    {58514, 58517, TFamily::Pill},   {58524, 58525, TFamily::Pill},   {58536, 58538, TFamily::Plain},
    {58589, 58589, TFamily::Plain},  {58590, 58590, TFamily::Cursor}, {58593, 58593, TFamily::Plain},
    {58596, 58603, TFamily::Plain},  {58604, 58642, TFamily::Plain},  {58643, 58643, TFamily::Cursor},
    {59601, 59630, TFamily::Tool},   {59634, 59663, TFamily::Tool},   {59667, 59696, TFamily::Tool},
    {63010, 63010, TFamily::Plain},  {63011, 63011, TFamily::Window}, {63012, 63012, TFamily::Cursor},
    {63018, 63022, TFamily::Window}, {63023, 63024, TFamily::Plain},  {63064, 63064, TFamily::Plain},
    {63522, 63522, TFamily::Plain},  {63523, 63524, TFamily::Pill},   {63533, 63533, TFamily::Plain},
    {63538, 63538, TFamily::Plain},  {63553, 63553, TFamily::Plain},  {63561, 63562, TFamily::Plain},
    {63575, 63575, TFamily::Plain},  {63583, 63585, TFamily::Plain},  {64806, 64807, TFamily::Window},
};

// --- The plain-use items ----------------------------------------------------------

enum class TBarPlain : uint8_t {
  // The answer for a code without a row in kBarPlain; it ends the press just as Ignored does.
  None,
  Ignored,        // nothing happens
  Use,            // use the piece
  UseNoBattle,    // 63585: refused in battle
  // 40825 and 40826: refused unless a horse follows the own man.
  NeedsHorse,
  NotMerchant,    // refused for merchant figures
  MerchantOnce,   // 58641
  MerchantItem,   // 58593
  // 58603 to 58635: in battle only, and one at a time, kept in the battle's FStudyPuppet.
  StudyPuppet,
  // The rules ending in ThenKind only decide whether the press may go on. When they pass, nothing
  // has been used yet, and the rules by item kind do the work.
  InBattleThenKind,       // 28270
  InBattleQuietThenKind,  // 28271, 28272
  NotInBattleThenKind,    // 28166, 28178-28184
  Affliction,             // 28169
  ContestThenKind,        // 28055, 28056, 28267, 28268, 28331
  RefuseKind1,            // 28011
  RefuseKind01,           // 28171
  RefuseKind2or0,         // 48017
  Bag3OrRefuseKind1,      // 48020
};

// Refines the Plain rows of kRouting, so each code that is Plain there needs a row here as well;
// one left out would do nothing, without a notice. The ranges need not match: the single routing
// row 58604 to 58642 is split here into study puppets up to 58635, the ignored 58636, the plain
// use of 58637 and the merchant rules from 58638 on.
constexpr TCodeRule<TBarPlain> kBarPlain[] = {
    {23045, 23046, TBarPlain::Ignored},
    {28011, 28011, TBarPlain::RefuseKind1},
    {28055, 28056, TBarPlain::ContestThenKind},
    {28062, 28062, TBarPlain::Use},
    {28166, 28166, TBarPlain::NotInBattleThenKind},
    {28169, 28169, TBarPlain::Affliction},
    {28171, 28171, TBarPlain::RefuseKind01},
    {28178, 28184, TBarPlain::NotInBattleThenKind},
    {28206, 28215, TBarPlain::Ignored},
    {28267, 28268, TBarPlain::ContestThenKind},
    {28269, 28269, TBarPlain::Use},
    {28270, 28270, TBarPlain::InBattleThenKind},
    {28271, 28272, TBarPlain::InBattleQuietThenKind},
    {28273, 28273, TBarPlain::Use},
    {28276, 28277, TBarPlain::Use},
    {28331, 28331, TBarPlain::ContestThenKind},
    {28388, 28388, TBarPlain::Use},
    {31082, 31082, TBarPlain::Use},
    {31132, 31132, TBarPlain::Ignored},
    {31134, 31134, TBarPlain::Ignored},
    {33035, 33035, TBarPlain::Use},
    {35053, 35053, TBarPlain::Use},
    {37113, 37113, TBarPlain::Use},
    {37117, 37121, TBarPlain::Use},
    {37132, 37135, TBarPlain::Use},
    {40295, 40295, TBarPlain::Use},
    {40331, 40331, TBarPlain::Ignored},
    {40332, 40332, TBarPlain::Use},
    {40333, 40333, TBarPlain::Ignored},
    {40515, 40515, TBarPlain::Ignored},
    {40781, 40781, TBarPlain::Use},
    {40825, 40826, TBarPlain::NeedsHorse},
    {40840, 40840, TBarPlain::Ignored},
    {44087, 44087, TBarPlain::Use},
    {48008, 48008, TBarPlain::Use},
    {48017, 48017, TBarPlain::RefuseKind2or0},
    {48020, 48020, TBarPlain::Bag3OrRefuseKind1},
    {48024, 48024, TBarPlain::Ignored},
    {48028, 48028, TBarPlain::Ignored},
    {48030, 48032, TBarPlain::Ignored},
    {48034, 48034, TBarPlain::Ignored},
    {48037, 48037, TBarPlain::Ignored},
    {48040, 48040, TBarPlain::Use},
    {48041, 48041, TBarPlain::Ignored},
    {48042, 48043, TBarPlain::Use},
    {58241, 58242, TBarPlain::Use},
    {58414, 58414, TBarPlain::Ignored},
    {58536, 58538, TBarPlain::Ignored},
    {58589, 58589, TBarPlain::Use},
    {58593, 58593, TBarPlain::MerchantItem},
    {58596, 58602, TBarPlain::Use},
    {58603, 58635, TBarPlain::StudyPuppet},
    {58636, 58636, TBarPlain::Ignored},
    {58637, 58637, TBarPlain::Use},
    {58638, 58640, TBarPlain::NotMerchant},
    {58641, 58641, TBarPlain::MerchantOnce},
    {58642, 58642, TBarPlain::NotMerchant},
    {63010, 63010, TBarPlain::Use},
    {63023, 63024, TBarPlain::NotMerchant},
    {63064, 63064, TBarPlain::Ignored},
    {63522, 63522, TBarPlain::NotMerchant},
    {63533, 63533, TBarPlain::NotMerchant},
    {63538, 63538, TBarPlain::Use},
    {63553, 63553, TBarPlain::Ignored},
    {63561, 63562, TBarPlain::Use},
    {63575, 63575, TBarPlain::Ignored},
    {63583, 63584, TBarPlain::NotMerchant},
    {63585, 63585, TBarPlain::UseNoBattle},
};

// Runs the rule of a plain code. Done means the press is finished, be it by a use, a refusal or
// silence; KindBranch means the checks passed and UseShortcutByKind has to carry the use out.
// OwnRole is read without a test, as the dispatcher returns early when there is none.
TShortcutEnd UsePlainItem(const TShortcutUse& U) {
  const uint16_t c = U.Code;
  const bool battle = DZ_Fight != nullptr;
  // Zero outside battle, so the comparisons with a battle kind below cannot read a missing battle.
  const uint8_t battleKind = battle ? DZ_Fight->FBattleKind : 0;
  switch (FindCodeRule(kBarPlain, c, TBarPlain::None)) {
    case TBarPlain::None:
    case TBarPlain::Ignored: return TShortcutEnd::Done;
    case TBarPlain::Use: UseShortcutPiece(U); return TShortcutEnd::Done;
    case TBarPlain::UseNoBattle:
      if (battle)
        Notice("战斗中不能使用此物品");
      else
        UseShortcutPiece(U);
      return TShortcutEnd::Done;
    case TBarPlain::NeedsHorse: {
      const Twb_Man* own = OwnMan();
      // A missing own man counts as having no horse, which also keeps the pointer from being read.
      if (!own || !own->FHorse)
        Notice("无马匹跟随");
      else
        UseShortcutPiece(U);
      return TShortcutEnd::Done;
    }
    case TBarPlain::NotMerchant:
      if (OwnFigureIsMerchant())
        Notice("此角色无法使用...");
      else
        UseShortcutPiece(U);
      return TShortcutEnd::Done;
    case TBarPlain::MerchantOnce:
      // The figure is asked before the running effect, so a figure that is no merchant gets the
      // refusal for its role even while FEffectInUse is set.
      if (!OwnFigureIsMerchant()) {
        Notice("此角色无法使用...");
      } else if (OwnRole->FEffectInUse != 0) {
        Notice("已经在使用中...");
      } else {
        UseShortcutPiece(U);
        OwnRole->FEffectInUse = 1;
      }
      return TShortcutEnd::Done;
    case TBarPlain::MerchantItem:
      // Shares FEffectInUse with 58641: while the flag is set, both items are refused. This rule
      // only reads the flag and does not set it. The order is the reverse of the one above, so the
      // running effect is reported first.
      if (OwnRole->FEffectInUse != 0)
        Notice("已经在使用中...");
      else if (!OwnFigureIsMerchant())
        Notice("非商人不能用...");
      else
        UseShortcutPiece(U);
      return TShortcutEnd::Done;
    case TBarPlain::StudyPuppet: {
      if (!battle) {
        Notice("非战斗中,无法使用");
        return TShortcutEnd::Done;
      }
      if (DZ_Fight->FStudyPuppet != 0) {
        Notice(ItemName(uint16_t(DZ_Fight->FStudyPuppet)) + GB("效用仍在"));
        return TShortcutEnd::Done;
      }
      // The check answers through the text: an empty string means the item may be used, and a
      // filled one is the notice to show.
      std::string refusal;
      CheckBattleArtItemUse(c, refusal);
      if (!refusal.empty()) {
        Notice(refusal);
        return TShortcutEnd::Done;
      }
      UseShortcutPiece(U);
      // From here on the entry checks refuse further bar presses in this battle for as long as the
      // field is not zero, and they name this item in their notice.
      DZ_Fight->FStudyPuppet = c;
      return TShortcutEnd::Done;
    }
    // Outside battle the press ends with a notice; in battle the kind rules take over, with no
    // limit on the battle kind here.
    case TBarPlain::InBattleThenKind:
      if (!battle) {
        Notice("非战斗中,无法使用");
        return TShortcutEnd::Done;
      }
      return TShortcutEnd::KindBranch;
    case TBarPlain::InBattleQuietThenKind:
      if (!battle) {
        Notice("非战斗中,无法使用");
        return TShortcutEnd::Done;
      }
      // The quiet part of the rule: 28272 ends without a notice in battle kinds 6, 10 and 32,
      // while 28271 goes on to the kind rules in these battles too.
      if (c == 28272 && (battleKind == 6 || battleKind == 10 || battleKind == 32))
        return TShortcutEnd::Done;
      return TShortcutEnd::KindBranch;
    case TBarPlain::NotInBattleThenKind:
      if (battle) {
        Notice("战斗中不能使用此物品");
        return TShortcutEnd::Done;
      }
      return TShortcutEnd::KindBranch;
    case TBarPlain::Affliction:
      // The item needs something to cure: with state 12 at zero the press ends before the piece is
      // touched.
      if (OwnRole->FStates[12] == 0) {
        Notice(NoPoisonMarkText(c));
        return TShortcutEnd::Done;
      }
      return TShortcutEnd::KindBranch;
    case TBarPlain::ContestThenKind:
      // Outside battle the five-odd codes of this rule pass freely. In battle kind 32 only 28268
      // is stopped, so 28055 goes on there; in kind 10 each code of the rule is stopped.
      if (battle && battleKind == 32 && c == 28268) {
        Notice("模拟比武,无法使用");
        return TShortcutEnd::Done;
      }
      if (battle && battleKind == 10) {
        Notice("门派竞技中无法使用此道具");
        return TShortcutEnd::Done;
      }
      return TShortcutEnd::KindBranch;
    case TBarPlain::RefuseKind1:
      // A true answer from the ban check means the item is refused, so it ends the press; false
      // hands the code to the kind rules.
      return CheckBattleModeItemBan(1) ? TShortcutEnd::Done : TShortcutEnd::KindBranch;
    case TBarPlain::RefuseKind01:
      // The second mode is asked only when the first does not ban the item, so a press that mode 0
      // refuses does not run the check for mode 1.
      return CheckBattleModeItemBan(0) || CheckBattleModeItemBan(1) ? TShortcutEnd::Done
                                                                      : TShortcutEnd::KindBranch;
    case TBarPlain::RefuseKind2or0:
      // The mode depends on where the press happens: 2 in battle, 0 outside.
      return CheckBattleModeItemBan(battle ? 2 : 0) ? TShortcutEnd::Done : TShortcutEnd::KindBranch;
    case TBarPlain::Bag3OrRefuseKind1:
      // Outside battle the piece is used right here from bag 3 and the kind rules are not reached.
      // In battle the ban check comes first, and an allowed item is left to the kind rules.
      if (!battle) {
        UseShortcutPieceFromBag3(U);
        return TShortcutEnd::Done;
      }
      return CheckBattleModeItemBan(1) ? TShortcutEnd::Done : TShortcutEnd::KindBranch;
  }
  return TShortcutEnd::Done;
}

// Steps 1 to 17: true when the press goes on to the code branch.
bool PassesEntryChecks(const TShortcutUse& U) {
  // The order matters in two ways. The first failing check decides which notice appears, and the
  // cursor's marked entry is reset only partway down, so a refusal above that point leaves an
  // earlier mark as it was. Several checks end the press without a notice. The caller guarantees
  // OwnRole.
  const uint16_t c = U.Code;
  if (SceneCtrl && SceneCtrl->FSceneMode == TSceneMode::MiniGame) return false;
  if (DZ_Fight) {
    if (DZ_Fight->FOwnRoleByte != 0) return false;
    if (DZ_Fight->FStudyPuppet != 0) {
      Notice(ItemName(uint16_t(DZ_Fight->FStudyPuppet)) + GB("效用仍在,不得使用此指令"));
      return false;
    }
  }
  if (ItemUses().Hooks.InExclusiveMode()) return false;
  // Without a scene the map number is 0, which matches none of the maps tested below. These tests
  // use the scene's map, whereas the prison test and the special-scene test further down ask
  // OwnManMap().
  const int32_t sceneMap = SceneCtrl ? SceneCtrl->FMapNo : 0;
  // The quiz maps are barred only while the role's quiz flag is 1; otherwise items work there as
  // usual.
  if ((sceneMap == 1300 || sceneMap == 2800 || sceneMap == 3300 || sceneMap == 8100) &&
      OwnRole->FInQuizEvent == 1) {
    Notice("「智力大挑战活动尚未结束」");
    return false;
  }
  if ((sceneMap >= 1741 && sceneMap <= 1743) || sceneMap == 6457) {
    Notice("特殊场景不能使用此指令");
    return false;
  }
  // An empty entry ends here in silence. As the map tests stand above, pressing an empty entry on
  // a barred map still shows their notice.
  if (c == 0) return false;
  if (!MeetsItemRequirements(c)) {
    Notice("使用条件不符");
    return false;
  }
  if (OwnManMap() == 1802) {
    Notice("狱中不能使用任何物品");
    return false;
  }
  // These codes are stopped before the routing, so a merchant does not reach a family with them
  // even where kRouting has a row: 35053 is Plain and 40787 is Window, and both are refused here.
  static constexpr TCodeRange kMerchantRefused[] = {
      {28285, 28310}, {35001, 35054}, {40787, 40787}, {44001, 44400}, {45001, 45360},
      {56001, 57999}, {58494, 58495}, {63554, 63554}, {63576, 63576}};
  if (OwnFigureIsMerchant() && InCodeRanges(kMerchantRefused, c)) {
    Notice("商人,不能使用此指令");
    return false;
  }
  // Manuals that cannot be used from the bar (57000 is stopped later).
  static constexpr TCodeRange kNotFromBar[] = {
      {33553, 33557}, {33624, 33635}, {56001, 56999}, {57001, 57499}, {57701, 57860}};
  // Ends without a notice, and before the unconscious test, so these codes stay silent in that
  // state too.
  if (InCodeRanges(kNotFromBar, c)) return false;
  // State 9 blocks items only above 30; a value of exactly 30 still lets the press through.
  if (OwnRole->FStates[9] > 30) {
    Notice("昏迷状态下无法使用");
    return false;
  }
  if (Commute && Commute->FContestMode && (InRange(c, 37122, 37124) || c == 37162 || c == 37163))
    return false;
  static constexpr TCodeRange kStatusTen[] = {
      {28046, 28046}, {28094, 28095}, {28143, 28143}, {28172, 28172}, {58084, 58085}};
  // Applies only in battle: outside it, a state 10 that is not zero does not stop these codes.
  if (InCodeRanges(kStatusTen, c) && DZ_Fight && OwnRole->FStates[10] != 0) return false;
  if (c == 48013 || c == 48014) {
    const Twb_Man* own = OwnMan();
    // A group's id is the id of its leader. With FId 7, a group id of 0 (no group) or 7 (own
    // group) passes, while 9 marks a member of someone else's group and is refused.
    if (own && own->FGroupId != 0 && own->FGroupId != own->FId) {
      Notice("队员无法使用此物品");
      return false;
    }
  }
  // 58521 is left out of this silent refusal on purpose of the ranges: only 58518 to 58520 and
  // 58522 end here.
  if (InRange(c, 58518, 58520) || c == 58522) return false;
  // Forgets the entry of an earlier press, so that a pending cursor use is not tied to the wrong
  // entry. It has to run before the families, which mark the current entry where they need it.
  if (MouseCursor) MouseCursor->FShortcutSlot = 255;
  static constexpr TCodeRange kSpecialScene[] = {
      {28055, 28056}, {28168, 28168}, {28173, 28173}, {28205, 28205},
      {28267, 28268}, {28331, 28331}, {48016, 48016}};
  // Two separate bars for these codes: the two maps hold in and out of battle, the special battles
  // only while a battle runs.
  if (InCodeRanges(kSpecialScene, c)) {
    const int32_t map = OwnManMap();
    if (map == 1744 || map == 1755) {
      Notice("特殊场景,不能使用此物品");
      return false;
    }
    if (DZ_Fight && IsSpecialBattle()) {
      Notice("特殊战役不能使用此物品");
      return false;
    }
  }
  if (RefuseToolUse(c)) return false;
  // Two groups of codes with a condition each: 31701 to 31705 need FTransmigrated, and 31706 to
  // 31708 need FVeinsFreed. Having one flag does not open the other group.
  if ((InRange(c, 31701, 31705) && !OwnRole->FTransmigrated) ||
      (InRange(c, 31706, 31708) && !OwnRole->FVeinsFreed)) {
    Notice("使用条件不符");
    return false;
  }
  // The last gate covers the whole block from 56001 to 57999. Codes in it that kNotFromBar does
  // not list, such as 57600, get this far and can still show the notices of the checks above
  // before they stop here.
  return !InRange(c, 56001, 57999);
}

}  // namespace

// The entry index is checked against the size of the bar before it is used, and a missing role
// ends the press, so the checks and families behind this point can read OwnRole directly.
void UseShortcutEntry(int32_t Entry) {
  if (!OwnRole || Entry < 0 || Entry >= Twb_Role::ShortcutSlots) return;
  const TShortcutSlot& slot = OwnRole->FShortcuts[Entry];
  TShortcutUse u;
  // The fields are copied because slot refers to the live bar entry: the families clear or blank
  // that entry and still need its code, key and charges afterwards.
  u.Entry = Entry;
  u.Code = uint16_t(slot.ItemId);
  u.Key = slot.Durability;
  u.Charges = slot.Charges;
  int row = 0;
  // Row is set for each press, even for an empty entry, so the kind rules can read it without a
  // null test.
  u.Row = &GetItemRecord(u.Code, row);
  if (!PassesEntryChecks(u)) return;
  // Starts as KindBranch so that a code without a family, which leaves the switch untouched,
  // reaches the kind rules below.
  TShortcutEnd end = TShortcutEnd::KindBranch;
  switch (FindCodeRule(kRouting, u.Code, TFamily::None)) {
    case TFamily::None: break;
    case TFamily::Pill: end = UseShortcutPill(u); break;
    case TFamily::Tool: end = UseShortcutTool(u); break;
    case TFamily::Cursor: end = UseShortcutCursorItem(u); break;
    case TFamily::Window: end = UseShortcutWindowItem(u); break;
    case TFamily::Plain: end = UsePlainItem(u); break;
  }
  // Reached in two ways: no family took the code, or a family ran its checks and handed the use
  // on. A family that has already used the piece must return Done, or the kind rules would run as
  // well.
  if (end == TShortcutEnd::KindBranch) UseShortcutByKind(u);
}
