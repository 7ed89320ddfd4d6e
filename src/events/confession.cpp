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

constexpr size_t PosterAt = 8, AddressedAt = 272, FlagAt = 281;
constexpr uint16_t ConfessionItem = 37280, BarredItem = 64588;
constexpr uint32_t LeastMoney = 100000;

// A ShortString inside the entry, cut at the entry's end.
std::string ShortStringAt(const uint8_t* Bytes, size_t At, size_t Limit) {
  const size_t length = std::min<size_t>(Bytes[At], Limit - At - 1);
  return std::string(reinterpret_cast<const char*>(Bytes + At + 1), length);
}

}  // namespace

std::string TConfessionEntry::PosterName() const { return ShortStringAt(Bytes, PosterAt, ConfessionEntrySize); }

// The addressed name ends where the flag byte begins.
std::string TConfessionEntry::AddressedName() const { return ShortStringAt(Bytes, AddressedAt, FlagAt); }

void LoadConfessionBoard(const std::string& Body) {
  const size_t count = Body.size() / ConfessionEntrySize;
  if (count > ConfessionBoardEntries) throw ERangeError("confession ranking entries");
  for (TConfessionEntry& entry : ConfessionBoard) entry = TConfessionEntry();
  for (size_t i = 0; i < count; ++i)
    std::memcpy(ConfessionBoard[i].Bytes, Body.data() + i * ConfessionEntrySize, ConfessionEntrySize);
  ConfessionBoardCount = int32_t(count);
}

void LoadConfessionList(const std::string& Body) {
  const size_t count = Body.size() / ConfessionListEntrySize;
  if (count > ConfessionListEntries) throw ERangeError("confession list entries");
  for (TConfessionListEntry& entry : ConfessionList) entry = TConfessionListEntry();
  for (size_t i = 0; i < count; ++i)
    std::memcpy(ConfessionList[count - 1 - i].Bytes, Body.data() + i * ConfessionListEntrySize,
                ConfessionListEntrySize);
  ConfessionListCount = int32_t(count);
}

bool ConfessionBoardLists(const std::string& Poster, const std::string& Addressed) {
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
