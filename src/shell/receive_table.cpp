/*
 * Routes a received message by its code, and where a code is split by its leading body bytes, to
 * the function registered for it. Both tables claim their entries through Take, which holds the
 * replacement rules in one place. Splitting a code or sub-code registers a handler that forwards
 * to a nested table, so dispatch walks down one level per table while the body is passed on whole.
 * The tables hand down a pointer to one owner string, which is read at each registration.
 * Registration has to come before dispatch, since an unclaimed entry drops its message silently.
 */
#include "shell/receive_table.h"

#include "platform/errors.h"

namespace {

// Takes the entries First..Last of Entries for a handler (or, without one, a
// placeholder), all or none: a handler may replace only placeholders, a
// placeholder nothing.
void Take(std::array<ReceiveEntry, 256>& Entries, const char* What, int First, int Last,
          const std::string& Name, const ReceiveHandler& Handler, const std::string* Owner) {
  if (First > Last) throw ERangeError(std::string("empty range of ") + What + "s");
  const bool isPlaceholder = !Handler;
  // The whole range is checked before the first entry is written, so a refusal at 201 leaves 200
  // of a range 200..203 untouched. The int counter can pass 255, which a uint8_t one would never
  // do with Last at 255.
  for (int i = First; i <= Last; ++i) {
    const ReceiveEntry& entry = Entries[static_cast<size_t>(i)];
    if (entry.Kind == ReceiveEntryKind::Handler ||
        (isPlaceholder && entry.Kind == ReceiveEntryKind::Placeholder))
      throw Exception(std::string(What) + " " + std::to_string(i) + " registered twice (" +
                      entry.Name + ", " + Name + ")");
  }
  for (int i = First; i <= Last; ++i) {
    ReceiveEntry& entry = Entries[static_cast<size_t>(i)];
    entry.Kind = isPlaceholder ? ReceiveEntryKind::Placeholder : ReceiveEntryKind::Handler;
    entry.Name = Name;
    // The owner is copied here, so a later change of folder leaves entries already taken as they
    // are.
    entry.Owner = Owner ? *Owner : std::string();
    entry.Handler = Handler;
  }
}

}  // namespace

// --- SubcodeTable ------------------------------------------------------------

SubcodeTable::SubcodeTable(const std::string* Owner, uint8_t Level) : FOwner(Owner), FLevel(Level) {}
SubcodeTable::~SubcodeTable() = default;

void SubcodeTable::Register(uint8_t First, uint8_t Last, const std::string& Name,
                            ReceiveHandler Handler) {
  if (!Handler) throw Exception("sub-code handler " + Name + " is empty");
  Take(FEntries, "sub-code", First, Last, Name, Handler, FOwner);
}

void SubcodeTable::Placeholder(uint8_t First, uint8_t Last, const std::string& Name) {
  Take(FEntries, "sub-code", First, Last, Name, nullptr, FOwner);
}

void SubcodeTable::Ignore(uint8_t First, uint8_t Last) {
  Register(First, Last, "Ignored", [](Twb_StageCtrl&, uint8_t, const std::string&) {});
}

SubcodeTable& SubcodeTable::Split(uint8_t SubCode, const std::string& Name) {
  auto table = std::make_unique<SubcodeTable>(FOwner, uint8_t(FLevel + 1));
  SubcodeTable* below = table.get();
  // The handler keeps a bare pointer, which stays good because the table lives on the heap and
  // FBelow owns it. Registering comes first: when it throws, the new table is freed and a table
  // already below SubCode survives.
  Register(SubCode, SubCode, Name, [below](Twb_StageCtrl& Stage, uint8_t C, const std::string& Body) {
    below->Dispatch(Stage, C, Body);
  });
  FBelow[SubCode] = std::move(table);
  return *below;
}

SubcodeTable& SubcodeTable::Subcodes(uint8_t SubCode) {
  if (!FBelow[SubCode])
    throw Exception("sub-code " + std::to_string(SubCode) + " has no second-level table");
  return *FBelow[SubCode];
}

void SubcodeTable::Dispatch(Twb_StageCtrl& Stage, uint8_t Code, const std::string& Body) const {
  if (Body.size() <= FLevel) throw ERangeError("sub-coded message without its sub-code");
  // Where char is signed, byte 200 reads as -56, so the cast is what keeps the index within
  // 0..255.
  const ReceiveEntry& entry = FEntries[static_cast<uint8_t>(Body[FLevel])];
  if (entry.Handler) entry.Handler(Stage, Code, Body);
}

// --- ReceiveTable ------------------------------------------------------------

ReceiveTable::ReceiveTable() = default;
ReceiveTable::~ReceiveTable() = default;

void ReceiveTable::Register(uint8_t Code, const std::string& Name, ReceiveHandler Handler) {
  Register(Code, Code, Name, Handler);
}

void ReceiveTable::Register(uint8_t First, uint8_t Last, const std::string& Name,
                            const ReceiveHandler& Handler) {
  if (!Handler) throw Exception("receive handler " + Name + " is empty");
  Take(FEntries, "receive code", First, Last, Name, Handler, &FOwner);
}

void ReceiveTable::Placeholder(uint8_t Code, const std::string& Name) {
  Take(FEntries, "receive code", Code, Code, Name, nullptr, &FOwner);
}

SubcodeTable& ReceiveTable::Split(uint8_t Code, const std::string& Name) {
  // Passing the address of FOwner lets sub-codes registered after a later SetOwner carry that
  // newer folder.
  auto table = std::make_unique<SubcodeTable>(&FOwner);
  SubcodeTable* sub = table.get();
  Register(Code, Name, [sub](Twb_StageCtrl& Stage, uint8_t C, const std::string& Body) {
    sub->Dispatch(Stage, C, Body);
  });
  FSubcodes[Code] = std::move(table);
  return *sub;
}

SubcodeTable& ReceiveTable::Subcodes(uint8_t Code) {
  if (!FSubcodes[Code])
    throw Exception("receive code " + std::to_string(Code) + " has no sub-code table");
  return *FSubcodes[Code];
}

void ReceiveTable::Dispatch(Twb_StageCtrl& Stage, int32_t Code, const std::string& Body) const {
  if (Code < 0 || Code > 255) return;
  const ReceiveEntry& entry = FEntries[static_cast<size_t>(Code)];
  if (entry.Handler) entry.Handler(Stage, static_cast<uint8_t>(Code), Body);
}

std::string ReceiveTable::Describe(int32_t Code, const std::string& Body) const {
  std::string text = "code " + std::to_string(Code);
  if (Code < 0 || Code > 255) return text;
  const ReceiveEntry* entry = &FEntries[static_cast<size_t>(Code)];
  std::string subCodes;
  // Goes down by the same levels as dispatch but stops where the body or the tables end, so a
  // short body is described instead of throwing.
  for (const SubcodeTable* table = FSubcodes[static_cast<size_t>(Code)].get();
       table && Body.size() > table->Level();) {
    const uint8_t sub = static_cast<uint8_t>(Body[table->Level()]);
    subCodes += (subCodes.empty() ? "" : "/") + std::to_string(sub);
    entry = &table->Entry(sub);
    table = table->Below(sub);
  }
  if (!subCodes.empty()) text += ", sub-code " + subCodes;
  return text + ", handler " + (entry->Name.empty() ? std::string("(none)") : entry->Name);
}
