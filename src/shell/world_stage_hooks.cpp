/*
 * Keeps tables of named make and free steps and runs each table in two independent orders. Making
 * sorts the rows by make order and freeing by free order at the time of the run, so registration
 * order matters only between equal keys. The make and free calls differ only in the range and kept
 * flag they hand to two private runners. One shared set of tables is filled on first use.
 */
#include "shell/world_stage_hooks.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace {

constexpr int32_t AnyOrder = std::numeric_limits<int32_t>::min();
constexpr int32_t AfterAnyOrder = std::numeric_limits<int32_t>::max();

// The pointers lead into Rows, so no row may be added while a run is going: a growing vector would
// leave them dangling.
std::vector<const TWorldObject*> InOrder(const std::vector<TWorldObject>& Rows,
                                         int32_t TWorldObject::*Order) {
  std::vector<const TWorldObject*> rows;
  for (const TWorldObject& row : Rows) rows.push_back(&row);
  std::stable_sort(rows.begin(), rows.end(), [Order](const TWorldObject* A, const TWorldObject* B) {
    return A->*Order < B->*Order;
  });
  return rows;
}

}  // namespace

void TWorldObjects::Add(TWorldObject Row) {
  for (const TWorldObject& row : FRows)
    if (row.Name == Row.Name) throw std::logic_error(FTitle + " " + Row.Name + " registered twice");
  FRows.push_back(std::move(Row));
}

void TWorldObjects::MakeRows(int32_t From, int32_t To, const TWorldTrace& Trace) const {
  for (const TWorldObject* row : InOrder(FRows, &TWorldObject::MakeOrder)) {
    if (!row->Make || row->MakeOrder < From || row->MakeOrder >= To) continue;
    // The trace line follows the call, so a step that throws is not reported.
    row->Make();
    if (Trace) Trace("+" + row->Name);
  }
}

void TWorldObjects::FreeRows(bool Kept, int32_t From, int32_t To, const TWorldTrace& Trace) const {
  // Free runs only once flag and range have passed, and Trace is tested last so that objects are
  // freed without one too.
  for (const TWorldObject* row : InOrder(FRows, &TWorldObject::FreeOrder))
    if (row->Kept == Kept && row->FreeOrder >= From && row->FreeOrder < To && row->Free && row->Free() && Trace)
      Trace("-" + row->Name);
}

void TWorldObjects::MakeAll(const TWorldTrace& Trace) const { MakeRows(AnyOrder, AfterAnyOrder, Trace); }

void TWorldObjects::FreeAll(const TWorldTrace& Trace) const { FreeRows(false, AnyOrder, AfterAnyOrder, Trace); }

void TWorldObjects::FreeKept(const TWorldTrace& Trace) const { FreeRows(true, AnyOrder, AfterAnyOrder, Trace); }

void TWorldObjects::MakeBetween(int32_t From, int32_t To) const { MakeRows(From, To, {}); }

void TWorldObjects::FreeBetween(int32_t From, int32_t To) const { FreeRows(false, From, To, {}); }

std::vector<std::string> TWorldObjects::List() const {
  std::vector<std::string> lines;
  for (const TWorldObject* row : InOrder(FRows, &TWorldObject::MakeOrder))
    lines.push_back(row->Name + " make " + (row->Make ? std::to_string(row->MakeOrder) : "-") + " free " +
                    (!row->Free ? "-" : row->Kept ? "kept" : std::to_string(row->FreeOrder)));
  return lines;
}

TWorldStageHooks& WorldStageHooks() {
  // Never destroyed: the world is freed by globals that go at the program's
  // end too, in no order known here, and their frees still read the rows.
  static TWorldStageHooks* const hooks = [] {
    auto* filled = new TWorldStageHooks;
    // Owners must use the table handed to them; calling WorldStageHooks from inside would re-enter
    // its unfinished initialisation.
    RegisterAllWorldStageHooks(*filled);
    return filled;
  }();
  return *hooks;
}
