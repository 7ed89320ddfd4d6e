/*
 * Looks up the sect windows' fixed texts by number in tables built once, on first use. Commands
 * and rule items are slices of the one label table, features have a table of their own, and a
 * number out of range gives one shared empty string, so the returned reference stays valid.
 */
#include "social/sect/sect_labels.h"

#include <array>

#include "platform/gb_text.h"

namespace {

const std::string& NoSectText() {
  static const std::string empty;
  return empty;
}

}  // namespace

const std::string& SectLabel(int32_t Index) {
  // The order matters: SectCommandName counts from index 13 and SectRuleItemName from 28, so a
  // label inserted earlier shifts both.
  static const std::array<std::string, SectLabelCount> labels = {
      GB("开山立派"), GB("门派规范"), GB("清理门户"), GB("掌门让位"), GB("权责分配"),
      GB("门派点数"), GB("门派成员"), GB("寄警告函"), GB("取消警告"), GB("门派记事"),
      GB("门人师承"), GB("开除见习"), GB("确定并派"), GB("位阶封号"), GB("门派发信"),
      GB("门派特赦"), GB("物品管理"), GB("门派状况"), GB("门派规范"), GB("门派捐款"),
      GB("门派物品"), GB("掌门罢免"), GB("掌门推举"), GB("门派记事"), GB("查推举票"),
      GB("正式入派"), GB("警告名单"), GB("并派投票"), GB("PK 值"),   GB("同门相残"),
      GB("不准吃荤"), GB("煞气"),     GB("善恶值")};
  return Index >= 0 && Index < SectLabelCount ? labels[size_t(Index)] : NoSectText();
}

const std::string& SectCommandName(int32_t Command) {
  // Command 3 reads label 13 + 3 - 1 = 15, "门派特赦".
  return Command >= 1 && Command <= 4 ? SectLabel(13 + Command - 1) : NoSectText();
}

const std::string& SectRuleItemName(int32_t Item) {
  return Item >= 1 && Item <= 5 ? SectLabel(28 + Item - 1) : NoSectText();
}

const std::string& SectFeatureName(int32_t Feature) {
  // Feature 7 is "匆" in this table.
  static const std::array<std::string, SectFeatureCount> names = {
      GB("毒"), GB("医"), GB("刀"), GB("剑"), GB("拳掌"), GB("鞭"), GB("匆"), GB("刺术"), GB("暗器"), GB("枪")};
  return Feature >= 1 && Feature <= SectFeatureCount ? names[size_t(Feature - 1)] : NoSectText();
}
