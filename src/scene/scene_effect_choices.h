#pragma once
// The choices of the lists that map-script effects open in the shared list
// window: the tool groups exchanged at a stove (effect 33), the special
// weapons' forge (214), the five-element inner pills (215, 216) and the
// item-effect query (227). Each list's builder stores its handler in the
// window's OnChoose.
#include <cstdint>
#include <string>

// The 27 tool groups: a group's up to four item codes (0 none) and its name.
constexpr int32_t ToolGroupCount = 27;
const uint16_t* ToolGroupItems(int32_t Group);
const std::string& ToolGroupName(int32_t Group);

// The hovered row (0-based): the names of its group's items beside the list.
void ToolGroupHover(int32_t Row);
// A group (1-27) asks "确定要兑换" + its items' names joined by "," + "?"
// with the tag Row + 2; OK sends A3 12 with the token 58239, 0, 0xC8, tag.
void ToolGroupChoice(int32_t Row);
void ToolGroupConfirm(bool OK, int32_t Tag);

// The special weapons: 1 the composition window on category 201, 2 the
// inlay window's strengthening.
void ForgeChoice(int32_t Row);
// A pill 1-5 chosen: 31 AF 01 and the pill.
void InnerPillChoice(int32_t Row);
// The pill to convert to: the rows leave out the carried pill (the list's
// ListTag, 0 none), so a row from it on names the next pill; sent (31 AF 07)
// only when that pill is not carried.
void InnerPillConvertChoice(int32_t Row);
// The token whose effect is asked for: 31 BD and the row.
void ItemEffectQueryChoice(int32_t Row);

// The lists of server messages whose choices end here.
// The death notices (the server list pop-up 100): row 1 lists the killed-by
// lines, row 2 the kills, both kept by the per-character settings.
void DeathNoticeChoice(int32_t Row);
// The play-time queries (pop-up 138): 1 the anti-addiction time (31 85),
// 2 the offline practice time left (31 B5).
void PlayTimeQueryChoice(int32_t Row);
// The character deletion date (message 50): row 4 cancels the deletion.
void DeletionNoticeChoice(int32_t Row);
// The composition window's equipment list: the hovered piece's panel.
void ComposeEquipHover(int32_t Row);
