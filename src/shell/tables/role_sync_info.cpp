#include "shell/tables/role_sync_info.h"

#include <algorithm>

#include "net/wb_netcommon.h"

std::vector<TExchangeItem> ExchangeList;
std::vector<TGorp_Bracket> MallCatalogue;

namespace {

// The bytes the reader has not reached yet.
int32_t BytesLeft(const TNetCommon_Read& Reader) {
  return std::max<int32_t>(0, static_cast<int32_t>(Reader.FData.size()) - Reader.FPos + 1);
}

// A count from the body, cut to the entries of MinSize bytes the rest of the
// body can hold.
int32_t BoundCount(const TNetCommon_Read& Reader, int32_t Count, int32_t MinSize) {
  return std::min(Count, BytesLeft(Reader) / MinSize);
}

// A name field kept to its first 30 bytes.
void ReadName(TNetCommon_Read& Reader, TShortString<30>& Name) { Name.Assign(Reader.ReadString()); }

}  // namespace

void TRole_SyncInfo::Reset() {
  FExchangeListReceived = false;
  FMallCatalogueReceived = false;
}

void TRole_SyncInfo::ReadExchangeList(const std::string& Body) {
  if (Body.empty()) return;
  TNetCommon_Read reader;
  reader.SetBuffer(Body, 1);
  const int32_t count = BoundCount(reader, reader.ReadWord(), 4);
  std::vector<TExchangeItem> list(static_cast<size_t>(std::max(count, 0)));
  for (TExchangeItem& item : list) {
    item.Code = reader.ReadWord();
    item.Price = reader.ReadWord();
  }
  ExchangeList = std::move(list);
  FExchangeListReceived = true;
}

void TRole_SyncInfo::ReadMallCatalogue(const std::string& Body) {
  if (Body.empty()) return;
  TNetCommon_Read reader;
  reader.SetBuffer(Body, 1);
  // Every bracket and series needs at least its name length and its count,
  // every item its two fields: 4 bytes each. Reading stops where the body
  // cannot hold another one.
  std::vector<TGorp_Bracket> catalogue;
  const int32_t brackets = BoundCount(reader, reader.ReadByte(), 4);
  for (int32_t b = 0; b < brackets && BytesLeft(reader) >= 4; ++b) {
    TGorp_Bracket& bracket = catalogue.emplace_back();
    ReadName(reader, bracket.Name);
    const int32_t series = BoundCount(reader, reader.ReadWord(), 4);
    for (int32_t s = 0; s < series && BytesLeft(reader) >= 4; ++s) {
      TGorp_Series& entry = bracket.Series.emplace_back();
      ReadName(reader, entry.Name);
      const int32_t items = BoundCount(reader, reader.ReadWord(), 4);
      entry.Items.resize(static_cast<size_t>(std::max(items, 0)));
      for (TGorp_Item& item : entry.Items) {
        item.Code = reader.ReadWord();
        item.Value = reader.ReadWord();
      }
    }
  }
  MallCatalogue = std::move(catalogue);
  FMallCatalogueReceived = true;
}

void TRole_SyncInfo::BuildExchangeListRequest(std::string& Message) {
  TNetCommon_Write writer;
  writer.WriteCode(0xC1);
  writer.WriteByte(6);
  writer.WriteByte(1);
  Message = writer.GetData();
}

void TRole_SyncInfo::BuildMallCatalogueRequest(std::string& Message) {
  TNetCommon_Write writer;
  writer.WriteCode(0xC1);
  writer.WriteByte(6);
  writer.WriteByte(2);
  Message = writer.GetData();
}

int GetExchangeListCount() { return static_cast<int>(ExchangeList.size()); }
