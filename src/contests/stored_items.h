#pragma once
// The storage boxes and the reward lists of code 169 (after the sub-code,
// the payload): the box's records listed, taken out and removed from the
// bags; the list kinds of 151 with the flag sets and values they carry.
#include <string>

class SubcodeTable;
class Twb_StageCtrl;

// 177: [box kind 0-2] then 7-byte records (code, durability, charges,
// count): up to 100 records sorted by code (equal codes in arrival order),
// listed in the shared list window under the box's name; another kind
// stores the records and shows nothing.
void ShowStoredItemList(Twb_StageCtrl& Stage, const std::string& Payload);
// 178: [unused] then 7-byte records of the pieces taken out: into the bags,
// each told; the chosen record's row loses the last record's count.
void TakeOutStoredItems(Twb_StageCtrl& Stage, const std::string& Payload);
// 179: [unused] then 7-byte records of the pieces that leave the bags.
void RemoveStoredItems(Twb_StageCtrl& Stage, const std::string& Payload);
// 151: [list kind k] then the kind's fields: kinds 45-60 store what they
// carry (boost counts, flag sets, the 15- and 7-byte blocks, the server
// date) and open list kind k with what is left, unless the kind stops;
// another kind opens list kind k with the whole payload.
void HandleListKind(Twb_StageCtrl& Stage, const std::string& Payload);

// Sub-codes 97, 114, 151, 153, 154 and 177-179 into the table of 169.
void RegisterStoredItems(SubcodeTable& Table);
