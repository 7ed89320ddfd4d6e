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
// table of its own, filled the same way by ranges of sub-codes.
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
  ReceiveHandler Handler;
};

// The handlers of one sub-coded message, indexed by the first body byte.
class SubcodeTable {
public:
  // Handler for the sub-codes First..Last; raises Exception when one of them
  // already has a handler.
  void Register(uint8_t First, uint8_t Last, const std::string& Name, ReceiveHandler Handler);
  // A named placeholder for First..Last; raises Exception when one of them
  // is already taken.
  void Placeholder(uint8_t First, uint8_t Last, const std::string& Name);
  // Runs the handler of the body's first byte. An empty body is a range
  // error; a sub-code without a handler does nothing.
  void Dispatch(Twb_StageCtrl& Stage, uint8_t Code, const std::string& Body) const;
  const ReceiveEntry& Entry(uint8_t SubCode) const { return FEntries[SubCode]; }

private:
  std::array<ReceiveEntry, 256> FEntries;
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

  // Runs the handler of Code with Body; an empty entry or a placeholder does
  // nothing. Codes outside 0..255 are ignored.
  void Dispatch(Twb_StageCtrl& Stage, int32_t Code, const std::string& Body) const;
  const ReceiveEntry& Entry(uint8_t Code) const { return FEntries[Code]; }

private:
  std::array<ReceiveEntry, 256> FEntries;
  std::array<std::unique_ptr<SubcodeTable>, 256> FSubcodes;
};
