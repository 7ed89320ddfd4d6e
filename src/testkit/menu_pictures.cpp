/*
 * Replaces program-wide state for the life of an object: the constructor keeps the old value and
 * sets the test's, the destructor puts the old one back.
 */
#include "testkit/menu_pictures.h"

#include "engine/wb_db.h"
#include "engine/wb_file.h"
#include "platform/code_page.h"
#include "testkit/picture_cache_fixtures.h"
#include "text/CommonIni.h"

ScopedMenuPictures::ScopedMenuPictures(const std::vector<std::string>& Names, const ArchiveEntries& Shaped) {
  ArchiveEntries entries;
  uint16_t colour = 1;
  // Colours count up from 1 in the order of Names, so a drawn pixel tells which picture was taken.
  for (const std::string& name : Names) entries.emplace_back(name, BuildCachePicEntry(1, 1, {colour++}));
  entries.insert(entries.end(), Shaped.begin(), Shaped.end());
  WriteDataArchive("pic\\menu.mrg", entries);
  FPrevious = std::move(CachePicDB);
  CachePicDB = std::make_unique<Twb_CachePicDB>(DataFolder + "pic\\menu.mrg");
}

// The assignment frees the test's cache while FData, a member, still exists.
ScopedMenuPictures::~ScopedMenuPictures() { CachePicDB = std::move(FPrevious); }

ScopedChineseChoice::ScopedChineseChoice(int32_t Type, uint32_t Locale)
    : FType(ChineseType), FLocale(ThreadLocaleId()) {
  ChineseType = Type;
  SetThreadLocaleId(Locale);
}

ScopedChineseChoice::~ScopedChineseChoice() {
  ChineseType = FType;
  SetThreadLocaleId(FLocale);
}

