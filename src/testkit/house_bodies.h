#pragma once
// Bodies of the house and land messages 187 and 188: the 30-byte plot
// record of the plot lists and the sub-coded bodies built from it.
#include <cstdint>
#include <string>
#include <vector>

#include "testkit/le_fields.h"

// A plot record: owner, tenant 0, plot number, style, the two door bytes,
// the signboard kind and text. SignLength stands in the length byte when
// given (a damaged record), else the text's length.
std::string PlotRecord(uint32_t Owner, uint8_t Plot, uint8_t Style, uint8_t Door1 = 0, uint8_t Door2 = 0,
                       uint8_t SignKind = 0, const std::string& Sign = "", int SignLength = -1);
// 188/16: the plot list of map Map.
std::string PlotListBody(uint16_t Map, const std::vector<std::string>& Records);
// 188/34: one plot record of map Map.
std::string PlotRecordBody(uint16_t Map, const std::string& Record);
// A sub-code followed by the little-endian fields: bytes as given.
std::string HouseBody(uint8_t SubCode, const std::string& Fields);
// One whole body of each sub-code of the services that share message 188
// (44-99 but the chat's 66, the sea battle's 82-90 and the treasure box's
// contents 79), about the own character 1001, the character 7001 and the
// item 45001.
std::vector<std::string> HouseServiceBodies();
