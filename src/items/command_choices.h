#pragma once
// The choice handlers the command menu and the inventory open: the
// self-castration warning, the companion's feeding amount, the player the
// seeking item looks for, the book binding, composing and restoring lists,
// the doubling material, the ancient weapon's attribute and the special
// item box's pieces.
#include <cstdint>
#include <string>
#include <vector>

// The self-castration: refused to women ("女生无法使用此功能") and to the
// castrated ("你已自宫过了"); otherwise the warning window, made once and
// registered.
void ShowCastrateInfo();

// The number of companion food pieces (the command window's item in use) to
// feed: Cancel does nothing; above 250 or above the unlocked pieces like it
// "请输入正确数字"; otherwise 9B 40, the item code and the amount (2 bytes
// each).
void BeastFeedAmount(bool OK, int32_t Amount);

// The player the seeking item (48021) looks for: Cancel does nothing; a
// name not in the player directory "此人目前不在线上"; otherwise A3 0E, the
// player's id:4 and the item's charges, and one piece of 48021 leaves the
// bags.
void SeekPlayerAnswer(bool OK, const std::string& Name);

// The secret manual's question (items 58668-58678 and the other secret
// manuals) and the restoring doll's (37114) in the inventory, the tag the
// bag-3 slot: OK uses that slot.
void ManualUseConfirm(bool OK, int32_t Slot);
void RestoreDollConfirm(bool OK, int32_t Slot);

// The secret manuals (245) and the canons (243) of the book lists, in row
// order.
const std::vector<uint16_t>& SecretManualCodes();
const std::vector<uint16_t>& CanonCodes();

// The kind of book to bind (items 48024, 48028): the advanced-skill
// controller's book codes emptied and its book mode := Row; row 1 lists the
// secret manuals, row 2 the canons (names as rows, codes kept per row),
// answered by BookBindChoice. Other rows list nothing.
void BookKindChoice(int32_t Row);
// The book to bind (code 0 or no row: nothing). Secret manuals: an
// unbindable one does nothing, fewer than 20 fragments "你身上要有20本以上的
// 残章才能换秘本"; canons: no manual needed "无法合成此宝典", fewer than 15
// fragments "你身上要有15本以上的残章加相关秘本5本", at most 4 of the manual
// "需要5本以上的[name],才可以制作!". Otherwise A3 13, the kind (1 or 2) and
// the code:4.
void BookBindChoice(int32_t Row);
// The canon to compose with item 58520: code 0 nothing, a canon that needs
// no manual "无法合成此宝典"; else 9E 53, the canon, then the item in use
// (code:2, durability:2, charges:1).
void CanonComposeChoice(int32_t Row);
// The book to restore with item 58522: 9E 54, the row's code, then the
// item in use.
void BookRestoreChoice(int32_t Row);
// The material to double (item 58535): asked "确定要加倍吗?(name)" with the
// row as tag; OK sends 9E 4F and the row's code.
void DoublingMaterialChoice(int32_t Row);
void DoublingMaterialConfirm(bool OK, int32_t Row);
// The attribute (row 1 or 2) of the worn ancient weapon to raise: level 0
// "尚未设定武器属性", 10 or more "该属性等级已达上限"; else 31 72, the
// weapon's code, 44097 and the attribute's kind, and the list closes. No
// record of the weapon's code sends nothing.
void AncientWeaponChoice(int32_t Row);
// A piece of the special item box (item 37300): row 0 or a piece of
// durability 1000 nothing; else 9F 36, its code, durability and charges.
void ItemBoxChoice(int32_t Row);
// The hovered piece row (0-based) of that list: a new row starts the delay
// of its information panel, unless a panel already waits.
void ItemBoxHover(int32_t Row);

// The inlay menu of the command menu: row 1 the weapon and armour inlay
// (mode 3), row 2 the stone strengthening (mode 4), each in a new inlay
// window (one open is freed first); other rows nothing.
void InlayModeChoice(int32_t Row);
// The answer to another sect's merge invitation: 9E 3B, 1 for OK, 2 for
// Cancel.
void SectMergeAnswer(bool OK);
// The player-founded sect to merge with (the row's object the master's id):
// the own id "别闹了！"; else 9E 3A and the master's id:4.
void SectMergeChoice(int32_t Row);

// The hired owl's orders (item 58384's list): rows 1-3 send it out (refused
// while it is out: "你的枭已经在外面罗"), row 4 calls it back (refused while
// it is home: "你的枭又没有出去"); the order is kept and sent as 9E 33.
void OwlChoice(int32_t Row);
// Item 58384: the owl's four orders in the shared list.
void ShowOwlOrders();

// The item to remove for points (rows: RowValues the count carried,
// RowValues2 the code, RowTexts the name): a count of 1 or less "身上物品数量
// 不可小于1"; else the row is kept in ListTag and a number 1..count-1 is
// asked (three digits). The answer: Cancel nothing, outside 1..count-1 (or
// the row gone) "请输入正确数量"; else 31 5D, the code and the number, and
// the row lists are emptied.
void ItemRemovalChoice(int32_t Row);
void ItemRemovalAmount(bool OK, int32_t Amount);
