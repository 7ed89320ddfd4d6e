/*
 * Splits an identity number into its date fields by byte position, tests them in a fixed order and
 * returns at the first failure. The overload without a date takes today from the clock and hands
 * over to the other, so the rules stand in one place. The check character is compared only after
 * the date tests, and the age comes last.
 */
#include "engine/CommonUtils.h"
#include "platform/clock.h"
#include "platform/convert.h"
#include "platform/date_time.h"
#include "platform/errors.h"

namespace {
// Bytes From..From+Count-1 (1-based) of Id as a number.
int32_t NumberAt(const std::string& Id, size_t From, size_t Count) {
  return StrToInt(Id.substr(From - 1, Count));
}

// The years decide unless the 18th birthday falls in Today's year; then month and day must lie
// strictly before Today's.
bool IsAdultOn(int32_t Year, int32_t Month, int32_t Day, const LocalTime& Today) {
  if (Year + 18 != Today.Year) return Year + 18 < Today.Year;
  return Month < Today.Month || (Month == Today.Month && Day < Today.Day);
}
}  // namespace

char IdCheckChar(const std::string& Id) {
  static constexpr int kWeights[17] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
  static constexpr char kCheck[12] = "10X98765432";
  if (Id.size() < 17) throw ERangeError("Identity number shorter than 17 bytes");
  int32_t sum = 0;
  for (size_t i = 0; i < 17; ++i) sum += NumberAt(Id, i + 1, 1) * kWeights[i];
  // For 11010519491231002 the weighted sum is 167, and 167 % 11 = 2 picks 'X'.
  return kCheck[sum % 11];
}

int32_t CheckIdentityNumber(const std::string& Id) {
  return CheckIdentityNumber(Id, CurrentClock().Now());
}

int32_t CheckIdentityNumber(const std::string& Id, const LocalTime& Today) {
  if (Id.size() != 18) return 1;
  const int32_t century = NumberAt(Id, 7, 2);
  if (century < 18 || century > 20) return 2;
  // Month and day are both converted before either is tested, so a day that is not a number raises
  // even when the month is out of range.
  const int32_t month = NumberAt(Id, 11, 2);
  const int32_t day = NumberAt(Id, 13, 2);
  const char check = Id[17] == 'x' ? 'X' : Id[17];
  if (month < 1 || month > 12) return 3;
  const bool longMonth = month == 1 || month == 3 || month == 5 || month == 7 || month == 8 ||
                         month == 10 || month == 12;
  if (longMonth && (day < 1 || day > 31)) return 4;
  const bool shortMonth = month == 4 || month == 6 || month == 9 || month == 11;
  if (shortMonth && (day < 1 || day > 30)) return 5;
  // Bytes 9 and 10 are first read here; a month or long or short month's day out of range has
  // already returned.
  const int32_t year = NumberAt(Id, 7, 4);
  if (month == 2 && (day < 1 || day > (IsLeapYear(year) ? 29 : 28))) return 6;
  if (IdCheckChar(Id) != check) return 7;
  return IsAdultOn(year, month, day, Today) ? 0 : 8;
}
