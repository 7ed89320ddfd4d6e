#pragma once
// The error kinds that low-level code raises. Handlers higher up (the receive
// dispatcher, the start-up sequence) catch `Exception` and decide what to do.
#include <stdexcept>
#include <string>

class Exception : public std::runtime_error {
public:
  explicit Exception(const std::string& message) : std::runtime_error(message) {}
};

// A file could not be created, opened, written or closed.
class EInOutError : public Exception {
public:
  using Exception::Exception;
};

// A stream read reached past the end of its file or failed.
class EReadError : public Exception {
public:
  using Exception::Exception;
};

// A sorted list refused a duplicate, or a list index was out of range.
class EStringListError : public Exception {
public:
  using Exception::Exception;
};

// An index or position outside its table or string.
class ERangeError : public Exception {
public:
  using Exception::Exception;
};

// Checked integer arithmetic overflowed.
class EIntOverflow : public Exception {
public:
  using Exception::Exception;
};

// A text could not be converted to a number or date.
class EConvertError : public Exception {
public:
  using Exception::Exception;
};
