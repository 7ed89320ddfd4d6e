#pragma once
// Game texts written in the sources as UTF-8 and used at run time as GB bytes
// (code page 936). Each distinct text is converted once and kept, so callers
// may pass a literal on every call.
#include <string>

// The GB bytes of a UTF-8 text. Raises EConvertError for a text that is not
// valid UTF-8 or holds a character code page 936 lacks. The reference stays
// valid for the rest of the run.
const std::string& GB(const char* utf8);
