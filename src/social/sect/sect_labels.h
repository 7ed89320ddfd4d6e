#pragma once
// The fixed texts of player-founded sects that several windows share: the
// sect menu's 33 labels (13 master commands, the 4 officer commands, which
// also name the posts, 11 member commands, 5 rule items) and the ten sect
// features.
#include <cstdint>
#include <string>

constexpr int32_t SectLabelCount = 33;
// Label 0-32 in GB; empty outside.
const std::string& SectLabel(int32_t Index);
// The delegable command 1-4 ("位阶封号", "门派发信", "门派特赦", "物品管理"),
// which posts 2n-1 and 2n hold; empty outside.
const std::string& SectCommandName(int32_t Command);
// The rule item 1-5 ("PK 值" ... "善恶值"); empty outside.
const std::string& SectRuleItemName(int32_t Item);

constexpr int32_t SectFeatureCount = 10;
// Feature 1-10 ("毒" ... "枪") in GB; empty outside.
const std::string& SectFeatureName(int32_t Feature);
