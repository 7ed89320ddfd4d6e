#pragma once
// Small services the whole client shares: timers and duration texts, text and
// number helpers, the identity number check and system information. Each group
// is implemented in its own CommonUtils_<topic>.cpp.
#include <cstdint>
#include <string>
#include <vector>

// ---------------------------------------------------------------------------
// Timers and clocks (CommonUtils_timers.cpp)
// ---------------------------------------------------------------------------

// Milliseconds since 30 December 1899 00:00 of the local wall clock.
int64_t LocalClockMs();
// LocalClockMs() - Start; negative when the wall clock was set back past Start.
int64_t MsSince(int64_t Start);

// A repeat gate: on each tick call Start, then HasElapsed(N); the work it
// guards runs at most once every N ms. Counts on the monotonic clock, so a
// change of the wall clock never stalls it.
class TvwTime {
public:
  TvwTime();
  // Milliseconds since construction, 32 bits (wraps after about 49.7 days).
  uint32_t Elapsed() const;
  // Begins an interval when the gate is ready; otherwise does nothing.
  void Start();
  // True once N ms have passed since the last effective Start (or since
  // construction); makes the gate ready for the next Start.
  bool HasElapsed(uint32_t N);

private:
  uint64_t FCreated;    // monotonic ms at construction
  uint64_t FStart = 0;  // ms after construction of the last effective Start
  bool FReady = true;
};

// A stopwatch on LocalClockMs, restarted explicitly. A fresh or reset one has
// start 0, so HasElapsed is true for any N until Restart.
class TvwTime_New {
public:
  TvwTime_New() { Reset(); }
  void Reset() { FStart = 0; }
  void Restart();
  int64_t Elapsed() const;
  bool HasElapsed(uint32_t N) const;

  // "1天1时1分1秒": the non-zero parts of a duration, milliseconds dropped; a
  // negative duration gives an empty text. ShowMs appends a milliseconds
  // part ("5毫秒") when Ms is not whole seconds. GB bytes.
  static std::string FormatDuration(bool ShowMs, int64_t Ms);
  // As FormatDuration, but minutes and seconds only when there are neither
  // days nor hours: "1天1时", "1分1秒".
  static std::string FormatDurationShort(bool ShowMs, int64_t Ms);

private:
  int64_t FStart;
};

// ---------------------------------------------------------------------------
// Text and number helpers (CommonUtils_text.cpp)
// ---------------------------------------------------------------------------

#include <span>

// Helpers on byte strings holding GB text (std::string of bytes; a
// double-byte character's first byte is above 127). Field indexes are 1-based.

// The platform's conversion of Text (leading blanks, an optional sign,
// digits); 0 for anything that does not convert or leaves the int32 range.
int32_t StrToIntOrZero(const std::string& Text);
// Text without blanks (0x20) and with 'A'..'Z' lowered; other bytes stay.
// Byte by byte, as the login has always sent its texts: a GB character's
// second byte in 'A'..'Z' is lowered too.
std::string RemoveBlanksLower(const std::string& Text);
// The case helpers of texts that hold GB characters: a byte from 0x81 on
// and the byte after it are one character and stay as they are, even when
// that second byte reads as a letter; only the ASCII letters change.
// RemoveBlanksLowerKeepingGbChars also drops the single-byte blanks.
std::string UpperKeepingGbChars(const std::string& Text);
std::string RemoveBlanksLowerKeepingGbChars(const std::string& Text);
// True when Text, without the bytes up to 0x20 at both ends, holds only
// '0'..'9'; an empty remainder counts.
bool IsTrimmedAllDigits(const std::string& Text);
// True when Text is not empty and holds only '0'..'9', whatever its length.
bool IsAllDigits(const std::string& Text);
// A number the player typed, read as a decimal: an optional '-' and then
// '0'..'9' only, nothing before or after (no blank, no '+', no "$1F" or
// "0x10" as the platform's conversion would take); false for anything
// else and for a value outside the int32 range, Value then unchanged.
bool TryDecimalToInt(const std::string& Text, int32_t& Value);
// The Index-th field of Text split at Sep: adjacent separators give empty
// fields, the last field needs no separator after it, and an Index outside
// the fields gives an empty text.
std::string ExtractField(const std::string& Text, int32_t Index, const std::string& Sep);
void AssignText(const std::string& Text, std::string& Result);
// Result := Prefix + Value zero-padded to Digits digits (5..10; 8 for any
// other Digits), unless Value >= 10^(Digits + 1), which leaves Result as it is.
void FormatPrefixedNumber(const std::string& Prefix, int32_t Value, int32_t Digits,
                          std::string& Result);
// The account name the login sends: a numeric account (blanks around it
// dropped) becomes Prefix and its number in eight digits; letters followed by
// digits (blanks dropped, letters lowered, under 10 bytes) become the letters
// and the number in eight digits; anything else stays as typed. Prefix is the
// shell's account prefix.
void NormalizeAccountName(const std::string& Account, const std::string& Prefix,
                          std::string& Result);
void ReverseText(const std::string& Text, std::string& Result);
// Inserts carriage returns so that a line holds at most Width - 1 columns,
// a double-byte character that starts on the last free column going whole
// onto that line; never splits a character. A carriage return in Text starts
// a new line and counts as its first column. Texts over 65535 bytes raise
// ERangeError.
void WrapByColumns(std::string& Text, uint8_t Width);
// Ascending, equal bytes keeping their order (insertion sort).
void SortBytes(std::span<uint8_t> A);



// ---------------------------------------------------------------------------
// Identity number check (CommonUtils_identity.cpp)
// ---------------------------------------------------------------------------

struct LocalTime;

// Checks an 18-byte resident identity number (bytes 7..14 the birth date
// YYYYMMDD, byte 18 the check character, 'x' taken as 'X') and gives the
// first failing test in this order: 1 not 18 bytes, 2 century not 18..20,
// 3 month not 1..12, 4 day outside a 31-day month, 5 day outside a 30-day
// month, 6 day outside February, 7 wrong check character, 8 the holder is
// not 18 years old before Today (the 18th birthday itself still counts as
// under age); 0 passes. Numbers are read with StrToInt, so a field that is
// not a number raises EConvertError. Without Today the local date of
// CurrentClock() is used.
int32_t CheckIdentityNumber(const std::string& Id);
int32_t CheckIdentityNumber(const std::string& Id, const LocalTime& Today);
// The ISO 7064 MOD 11-2 check character of bytes 1..17: '0'..'9' or 'X'.
// A byte that is not a digit raises EConvertError, a text shorter than 17
// bytes ERangeError.
char IdCheckChar(const std::string& Id);

// ---------------------------------------------------------------------------
// System information (CommonUtils_sysinfo.cpp)
// ---------------------------------------------------------------------------
// The Windows version code is in WindowsSysVersion.h.

struct VersionResource;

// The program's file version as the shell keeps it and the login sends it.
struct TFileVersion {
  std::string FileVersion;
};

// The "FileVersion" text of a program file's version resource, looked up
// under the file's first declared translation, or under 040904E4 when it
// declares none; empty for an empty name, a file without a version resource
// or a resource without the text.
void GetFileVersionText(const std::string& FileName, std::string& Result);
// The same look-up in a version resource already read.
std::string FileVersionFromResource(const VersionResource& Resource);
// The dotted IPv4 text of this machine: of the addresses its host name
// resolves to, the last of the first 11; empty when it does not resolve.
void GetLocalIpAddress(std::string& Result);
