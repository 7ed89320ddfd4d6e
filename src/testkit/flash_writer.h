#pragma once
// Builds dat\SingleFlashPic.dat for tests and sample data: an int32 count,
// then the 283-byte records.
#include <optional>
#include <string>
#include <vector>

#include "scene/FlashPic.h"

// One record's 283 bytes.
std::string BuildFlashPicRecord(const TFlashPicRecord& Record);
// The file; Count, when given, is stored in place of the true number.
std::string BuildFlashPicFile(const std::vector<TFlashPicRecord>& Records,
                              std::optional<int32_t> Count = std::nullopt);
