#pragma once
// The table of receive handlers: one entry per message code (0..255), each a
// handler and its name. Every subsystem registers the handlers of its own
// codes (RegisterHandlers in receive_handlers.h); the stage controller's
// dispatch looks the code up here.
//
// An entry is empty (the code has no handler: ignored), a placeholder (the
// code has a handler whose owner is not built yet: named, ignores the
// message) or a handler. Registering a handler over a placeholder replaces
// it; registering anything over a handler, or a placeholder twice, is an
// error. A code split by the first body byte (the sub-code) has a sub-code
// table of its own, filled the same way by ranges of sub-codes; a sub-code
// whose handlers are told apart by the second body byte has a second-level
// table below it.
//
// Every entry records the folder that registered it (the table's owner at
// the time, set by the composition point), so the tables can be listed.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class Twb_StageCtrl;

// A receive handler: the stage controller, the message code and the body
// (the bytes after the code; a sub-coded handler's body starts with its
// sub-code). An exception it raises is dropped by the drain.
using ReceiveHandler =
    std::function<void(Twb_StageCtrl& Stage, uint8_t Code, const std::string& Body)>;

enum class ReceiveEntryKind : uint8_t { Empty, Placeholder, Handler };

struct ReceiveEntry {
  ReceiveEntryKind Kind = ReceiveEntryKind::Empty;
  std::string Name;
  std::string Owner;  // the registering folder; empty when none was set
  ReceiveHandler Handler;
};

// The handlers of one sub-coded message, indexed by the first body byte (or,
// in a second-level table, by the second).
class SubcodeTable {
public:
  // Owner points at the owning receive table's current owner (may be null);
  // Level is the index of the body byte this table goes by.
  explicit SubcodeTable(const std::string* Owner = nullptr, uint8_t Level = 0);
  ~SubcodeTable();
  SubcodeTable(const SubcodeTable&) = delete;
  SubcodeTable& operator=(const SubcodeTable&) = delete;

  // Handler for the sub-codes First..Last; raises Exception when one of them
  // already has a handler.
  void Register(uint8_t First, uint8_t Last, const std::string& Name, ReceiveHandler Handler);
  // A named placeholder for First..Last; raises Exception when one of them
  // is already taken.
  void Placeholder(uint8_t First, uint8_t Last, const std::string& Name);
  // First..Last carry nothing for the client: a handler named "Ignored"
  // that drops the message. Raises Exception like Register.
  void Ignore(uint8_t First, uint8_t Last);
  // Makes SubCode a sub-code named Name whose handlers are told apart by
  // the next body byte, and answers that second-level table. Counts as
  // registering a handler for SubCode.
  SubcodeTable& Split(uint8_t SubCode, const std::string& Name);
  // The second-level table of a split sub-code; raises Exception for any
  // other sub-code.
  SubcodeTable& Subcodes(uint8_t SubCode);
  // The second-level table of SubCode, or null.
  const SubcodeTable* Below(uint8_t SubCode) const { return FBelow[SubCode].get(); }
  // Runs the handler of the body's byte at Level(). A body too short to hold
  // it is a range error; a sub-code without a handler does nothing.
  void Dispatch(Twb_StageCtrl& Stage, uint8_t Code, const std::string& Body) const;
  const ReceiveEntry& Entry(uint8_t SubCode) const { return FEntries[SubCode]; }
  uint8_t Level() const { return FLevel; }

private:
  std::array<ReceiveEntry, 256> FEntries;
  std::array<std::unique_ptr<SubcodeTable>, 256> FBelow;
  const std::string* FOwner;
  uint8_t FLevel;
};

class ReceiveTable {
public:
  ReceiveTable();
  ~ReceiveTable();
  ReceiveTable(const ReceiveTable&) = delete;
  ReceiveTable& operator=(const ReceiveTable&) = delete;

  // Handler for Code, or for every code of First..Last; raises Exception
  // when a code already has a handler.
  void Register(uint8_t Code, const std::string& Name, ReceiveHandler Handler);
  void Register(uint8_t First, uint8_t Last, const std::string& Name,
                const ReceiveHandler& Handler);
  // A named placeholder; raises Exception when the code is already taken.
  void Placeholder(uint8_t Code, const std::string& Name);
  // Makes Code a sub-coded message named Name whose handler dispatches by
  // the first body byte, and answers its sub-code table. Counts as
  // registering a handler for Code.
  SubcodeTable& Split(uint8_t Code, const std::string& Name);
  // The sub-code table of a split code; raises Exception for any other code.
  SubcodeTable& Subcodes(uint8_t Code);

  // The folder recorded with every entry registered from now on.
  void SetOwner(const std::string& Folder) { FOwner = Folder; }
  const std::string& Owner() const { return FOwner; }

  // Runs the handler of Code with Body; an empty entry or a placeholder does
  // nothing. Codes outside 0..255 are ignored.
  void Dispatch(Twb_StageCtrl& Stage, int32_t Code, const std::string& Body) const;
  const ReceiveEntry& Entry(uint8_t Code) const { return FEntries[Code]; }
  // The sub-code table of Code, or null.
  const SubcodeTable* Below(uint8_t Code) const { return FSubcodes[Code].get(); }
  // Which handler Body of Code reaches: "code 93, sub-code 2/1, handler
  // RecvEffectList" (the sub-codes as far as the tables split it). For the
  // line the dispatcher logs when a handler fails.
  std::string Describe(int32_t Code, const std::string& Body) const;

private:
  std::string FOwner;
  std::array<ReceiveEntry, 256> FEntries;
  std::array<std::unique_ptr<SubcodeTable>, 256> FSubcodes;
};
