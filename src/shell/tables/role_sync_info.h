#pragma once
// Two lists the server sends on request, once per own character: the
// point-exchange list and the mall catalogue. TRole_SyncInfo, owned by the own
// character, remembers whether each has been received, parses them into the
// global lists and builds the requests that ask for them.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/record_bytes.h"

// One entry of the point-exchange list (27 bytes in the original layout;
// only these two fields are set).
struct TExchangeItem {
  uint16_t Code = 0;   // offset 2
  uint16_t Price = 0;  // offset 25, exchange points
};

// The mall catalogue: brackets of series of items.
struct TGorp_Item {
  uint16_t Code = 0;
  uint16_t Value = 0;  // read by the mall window
};
struct TGorp_Series {
  TShortString<30> Name;
  std::vector<TGorp_Item> Items;
};
struct TGorp_Bracket {
  TShortString<30> Name;
  std::vector<TGorp_Series> Series;
};

extern std::vector<TExchangeItem> ExchangeList;
extern std::vector<TGorp_Bracket> MallCatalogue;

class TRole_SyncInfo {
public:
  TRole_SyncInfo() { Reset(); }
  void Reset();

  // Parse a message body (code byte removed) into the global list and set
  // the received flag; an empty body does nothing. Counts that the body
  // cannot hold are cut to what it holds.
  void ReadExchangeList(const std::string& Body);
  void ReadMallCatalogue(const std::string& Body);

  // The requests 193 (0xC1) 6 1 and 193 6 2.
  static void BuildExchangeListRequest(std::string& Message);
  static void BuildMallCatalogueRequest(std::string& Message);

  bool FExchangeListReceived = false;
  bool FMallCatalogueReceived = false;
};

int GetExchangeListCount();
