#pragma once
// The names of the request codes and sub-codes, read from the protocol
// tables that the test gateway reads too. Request::Name.Head() is the
// leading bytes of that request: its code, then its sub-code where it has
// one. Included by the request builder and the connection's pump.
#include <cstdint>
#include <string>

// One byte of a request body.
inline std::string RequestByte(uint8_t Value) { return std::string(1, static_cast<char>(Value)); }

struct TRequestCode {
  uint8_t Code;
  std::string Head() const { return std::string(1, static_cast<char>(Code)); }
  // The code and a sub-code the caller chooses.
  std::string Head(uint8_t SubCode) const {
    return std::string{static_cast<char>(Code), static_cast<char>(SubCode)};
  }
};

struct TSubRequestCode {
  uint8_t Code;
  uint8_t SubCode;
  std::string Head() const {
    return std::string{static_cast<char>(Code), static_cast<char>(SubCode)};
  }
};

namespace Request {
#define NET_CODE(code, wire)
#define NET_MARKER(row, column, shortForm, longForm)
#define NET_REQUEST(name, code) inline constexpr TRequestCode name{code};
#define NET_SUBREQUEST(name, code, subCode) inline constexpr TSubRequestCode name{code, subCode};
#include "net/protocol_tables.def"
#undef NET_CODE
#undef NET_MARKER
#undef NET_REQUEST
#undef NET_SUBREQUEST
}  // namespace Request
