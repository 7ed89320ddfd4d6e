/*
 * Keeps received confession entries as raw bytes and decodes a field only when an accessor asks
 * for it. The two loaders fill fixed global arrays and set their counts, ConfessionBoardLists
 * searches the ranking, and ConfessionServiceAnswer tests the own character before it opens the
 * letter. Both loaders compare the entry count with the array size before they touch an array, so
 * a body that is too long leaves the old data whole.
 */
#include "events/confession.h"

#include <algorithm>
#include <cstring>

#include "chat/mirt_editmailform.h"
#include "chat/notice.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "role/wb_role_type.h"

TConfessionEntry ConfessionBoard[ConfessionBoardEntries];
int32_t ConfessionBoardCount = 0;
TConfessionListEntry ConfessionList[ConfessionListEntries];
int32_t ConfessionListCount = 0;

namespace {

// FlagAt and ReplyAt are the same byte: the reply's length byte doubles as the flag, so a non-zero
// flag means the entry carries a reply.
constexpr size_t PosterAt = 8, ContentAt = 17, AddressedAt = 272, FlagAt = 281, ReplyAt = 281, TitleAt = 532;
constexpr size_t ListConfessorAt = 4, ListTargetAt = 17, ListPopularityAt = 26;
constexpr uint16_t ConfessionItem = 37280, BarredItem = 64588;
constexpr uint32_t LeastMoney = 100000;

// A ShortString inside the entry, cut at the entry's end.
std::string ShortStringAt(const uint8_t* Bytes, size_t At, size_t Limit) {
  // Limit is the offset just past the field, and one byte of the field goes to the length. The
  // addressed name has 281 - 272 - 1 = 8 bytes, so a length byte of 200 is cut to 8.
  const size_t length = std::min<size_t>(Bytes[At], Limit - At - 1);
  return std::string(reinterpret_cast<const char*>(Bytes + At + 1), length);
}

int32_t Int32At(const uint8_t* Bytes, size_t At) {
  // Little-endian. The bytes are widened to unsigned first, because a top byte of 128 or more
  // shifted by 24 would not fit a signed int.
  return int32_t(uint32_t(Bytes[At]) | uint32_t(Bytes[At + 1]) << 8 | uint32_t(Bytes[At + 2]) << 16 |
                 uint32_t(Bytes[At + 3]) << 24);
}

}  // namespace

int32_t TConfessionEntry::Popularity() const { return Int32At(Bytes, 0); }
int32_t TConfessionEntry::Id() const { return Int32At(Bytes, 4); }
std::string TConfessionEntry::Content() const { return ShortStringAt(Bytes, ContentAt, AddressedAt); }
std::string TConfessionEntry::Reply() const { return ShortStringAt(Bytes, ReplyAt, TitleAt); }
std::string TConfessionEntry::Title() const { return ShortStringAt(Bytes, TitleAt, ConfessionEntrySize); }

int32_t TConfessionListEntry::Id() const { return Int32At(Bytes, 0); }
std::string TConfessionListEntry::Confessor() const {
  return ShortStringAt(Bytes, ListConfessorAt, ListTargetAt);
}
std::string TConfessionListEntry::Target() const { return ShortStringAt(Bytes, ListTargetAt, ListPopularityAt); }
uint16_t TConfessionListEntry::Popularity() const {
  return uint16_t(Bytes[ListPopularityAt] | Bytes[ListPopularityAt + 1] << 8);
}

std::string TConfessionEntry::PosterName() const { return ShortStringAt(Bytes, PosterAt, ContentAt); }

// The addressed name ends where the flag byte begins.
std::string TConfessionEntry::AddressedName() const { return ShortStringAt(Bytes, AddressedAt, FlagAt); }

void LoadConfessionBoard(const std::string& Body) {
  // The division drops a trailing partial entry: 1226 bytes give two entries of 563, and the last
  // 100 bytes are ignored.
  const size_t count = Body.size() / ConfessionEntrySize;
  if (count > ConfessionBoardEntries) throw ERangeError("confession ranking entries");
  // ConfessionBoardLists scans the whole array and not just the first ConfessionBoardCount
  // entries, so leftovers of a longer ranking would still match without this.
  for (TConfessionEntry& entry : ConfessionBoard) entry = TConfessionEntry();
  for (size_t i = 0; i < count; ++i)
    std::memcpy(ConfessionBoard[i].Bytes, Body.data() + i * ConfessionEntrySize, ConfessionEntrySize);
  ConfessionBoardCount = int32_t(count);
}

void LoadConfessionList(const std::string& Body) {
  const size_t count = Body.size() / ConfessionListEntrySize;
  if (count > ConfessionListEntries) throw ERangeError("confession list entries");
  for (TConfessionListEntry& entry : ConfessionList) entry = TConfessionListEntry();
  // With three entries received, the first goes to slot 2 and the last to slot 0.
  for (size_t i = 0; i < count; ++i)
    std::memcpy(ConfessionList[count - 1 - i].Bytes, Body.data() + i * ConfessionListEntrySize,
                ConfessionListEntrySize);
  ConfessionListCount = int32_t(count);
}

bool ConfessionBoardLists(const std::string& Poster, const std::string& Addressed) {
  // Unused slots are zeroed and so have flag 0, which keeps them from matching even when both
  // names are empty.
  return std::any_of(std::begin(ConfessionBoard), std::end(ConfessionBoard), [&](const TConfessionEntry& e) {
    return e.PosterName() == Poster && e.AddressedName() == Addressed && e.Flag() != 0;
  });
}

void ConfessionServiceAnswer() {
  const bool allowed = OwnRole && OwnRoleCompareItemCount(ConfessionItem, 0, 1) &&
                       !OwnRoleCompareItemCount(BarredItem, 0, 1) && OwnRoleMoney() >= LeastMoney;
  if (!allowed) {
    Notice(GB("您的条件不符合，请参考月老的刊登告白教学。"), 0);
    return;
  }
  OpenConfessionMail();
}
