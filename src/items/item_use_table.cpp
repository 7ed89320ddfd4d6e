/*
 * Keeps rows that tie ranges of item codes to a handler at a dispatcher stage, and finds them by
 * scanning in registration order. Register refuses a row that would share a code with another at
 * the same stage, so the lookups can return the first match.
 */
#include "items/item_use_table.h"

#include "platform/errors.h"

namespace {

// Both ends count: 100-102 and 102-110 meet, since 100 <= 110 and 102 <= 102.
bool Meets(const TItemUse& A, const TItemUse& B) { return A.First <= B.Last && B.First <= A.Last; }

const char* StageName(TItemUseStage Stage) {
  switch (Stage) {
    case TItemUseStage::None: return "-";
    case TItemUseStage::GuardianGods: return "guardian-gods";
    case TItemUseStage::BonusWindows: return "bonus-windows";
    case TItemUseStage::FeatureWindows: return "feature-windows";
    case TItemUseStage::Crafting: return "crafting";
  }
  return "?";
}

const char* BarStageName(TShortcutStage Stage) {
  return Stage == TShortcutStage::Windows ? "bar-windows" : "-";
}

}  // namespace

TItemUseTable& ItemUses() {
  // Filled once, on the first call. Registration must work on the table it is given, because
  // calling ItemUses() from inside it would re-enter this initialisation.
  static TItemUseTable table = [] {
    TItemUseTable filled;
    RegisterAllItemUses(filled);
    return filled;
  }();
  return table;
}

void TItemUseTable::Register(TItemUse Row) {
  const std::string what = "item use " + Row.Name;
  if (Row.First > Row.Last) throw Exception(what + " has no codes");
  // Stage and handler must be set together, so Use can call the handler of a row found at a real
  // stage without testing it.
  if ((Row.Stage == TItemUseStage::None) != !Row.Inventory ||
      (Row.BarStage == TShortcutStage::None) != !Row.Bar ||
      (!Row.Inventory && !Row.Bar))
    throw Exception(what + " has no use at its stage");
  for (const TItemUse& other : FRows) {
    if (other.Name == Row.Name) throw Exception(what + " registered twice");
    // None is not a shared place: two bar-only rows may overlap here and are compared by bar stage
    // instead.
    const bool sameStage = Row.Stage != TItemUseStage::None && other.Stage == Row.Stage;
    const bool sameBarStage = Row.BarStage != TShortcutStage::None && other.BarStage == Row.BarStage;
    if ((sameStage || sameBarStage) && Meets(other, Row))
      throw Exception(what + " takes codes of " + other.Name);
  }
  // Reached only after all checks, so a refused row leaves the table unchanged. Growth may move
  // the rows, so pointers from Find or FindOnBar must not be kept across a Register.
  FRows.push_back(std::move(Row));
}

const TItemUse* TItemUseTable::Find(TItemUseStage Stage, uint16_t Code) const {
  for (const TItemUse& row : FRows)
    if (row.Stage == Stage && Code >= row.First && Code <= row.Last) return &row;
  return nullptr;
}

const TItemUse* TItemUseTable::FindOnBar(TShortcutStage Stage, uint16_t Code) const {
  for (const TItemUse& row : FRows)
    if (row.BarStage == Stage && Code >= row.First && Code <= row.Last) return &row;
  return nullptr;
}

bool TItemUseTable::Use(TItemUseStage Stage, const TInventoryUse& Press) const {
  const TItemUse* row = Find(Stage, Press.Code);
  return row && row->Inventory(Press);
}

std::vector<std::string> TItemUseTable::List() const {
  std::vector<std::string> lines;
  for (const TItemUse& row : FRows) {
    std::string codes = std::to_string(row.First);
    if (row.Last != row.First) codes += "-" + std::to_string(row.Last);
    lines.push_back(row.Owner + " " + row.Name + " " + codes + " " + StageName(row.Stage) + " " +
                    BarStageName(row.BarStage));
  }
  return lines;
}
