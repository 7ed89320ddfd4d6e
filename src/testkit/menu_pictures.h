#pragma once
// Which picture a window takes: interface pictures by name in a data folder
// of the test's own, and the player's choice of characters beside the
// system locale, each undone when the object goes.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "testkit/data_folder.h"

class Twb_CachePicDB;

// A menu archive of 1 x 1 pictures under Names, then the Shaped entries,
// and the interface picture cache on it (the cache there before comes back
// afterwards).
class ScopedMenuPictures {
public:
  explicit ScopedMenuPictures(const std::vector<std::string>& Names,
                              const std::vector<std::pair<std::string, std::string>>& Shaped = {});
  ~ScopedMenuPictures();
  ScopedMenuPictures(const ScopedMenuPictures&) = delete;
  ScopedMenuPictures& operator=(const ScopedMenuPictures&) = delete;

private:
  ScopedDataFolder FData;
  std::unique_ptr<Twb_CachePicDB> FPrevious;
};

// The player's variant (ChineseType: 0 simplified) and the system locale
// (2052 Simplified Chinese) set for a test.
class ScopedChineseChoice {
public:
  ScopedChineseChoice(int32_t Type, uint32_t Locale);
  ~ScopedChineseChoice();
  ScopedChineseChoice(const ScopedChineseChoice&) = delete;
  ScopedChineseChoice& operator=(const ScopedChineseChoice&) = delete;

private:
  int32_t FType;
  uint32_t FLocale;
};

