// The place names the text input offers by category (kind 5).
//
// GENERATED FILLER: the world's own town, sect seat, headquarters, practice
// cave and famous place names are game data that is not part of this
// repository. Until that data replaces this file, each table holds numbered
// stand-in names of the right count (22, 21, 8, 9, 15, and the 75 names of
// the unclassified list). Only the labels and the counts are the system's.
#include <algorithm>

#include "platform/gb_text.h"
#include "ui/dorv_textinput.h"

namespace {

constexpr const char* Labels[PlaceCategoryCount] = {"城镇", "门派", "总坛", "练功山洞",
                                                   "著名地点", "(不分类)"};
constexpr int32_t Counts[PlaceCategoryCount - 1] = {22, 21, 8, 9, 15};

std::vector<std::string> BuildTables(int32_t Category) {
  std::vector<std::string> names;
  if (Category < PlaceCategoryCount - 1) {
    for (int32_t i = 1; i <= Counts[Category]; ++i)
      names.push_back(GB(Labels[Category]) + std::to_string(i));
    return names;
  }
  for (int32_t c = 0; c < PlaceCategoryCount - 1; ++c) {
    const std::vector<std::string> part = BuildTables(c);
    names.insert(names.end(), part.begin(), part.end());
  }
  return names;
}

}  // namespace

const std::string& PlaceCategoryLabel(int32_t Category) {
  return GB(Labels[std::clamp(Category, 0, PlaceCategoryCount - 1)]);
}

const std::vector<std::string>& PlaceCategoryNames(int32_t Category) {
  static const std::vector<std::string> tables[PlaceCategoryCount] = {
      BuildTables(0), BuildTables(1), BuildTables(2), BuildTables(3), BuildTables(4), BuildTables(5)};
  return tables[std::clamp(Category, 0, PlaceCategoryCount - 1)];
}
