#pragma once
// The fixed notices the server names by number, and the parameters of the
// last numbered notice it sent.
#include <cstdint>
#include <string>

// One parameter of a numbered notice: a number and a text (GB).
struct TNetSimpleMessage {
  int32_t Value = 0;
  std::string Text;
};

constexpr int NoticeTextCount = 315;  // ids 0..314
constexpr int NoticeParamCount = 5;

// The parameters of the last numbered notice; they stay until the next one.
extern TNetSimpleMessage NoticeParams[NoticeParamCount];
void ClearNoticeParams();

// The table of the notice texts by id (GB). Program start-up fills it
// before any message can arrive; program end releases the texts and the
// kept parameters.
extern std::string NoticeTexts[NoticeTextCount];
void InitNoticeTexts();
void DoneNoticeTexts();

// The notice text of an id (GB); empty for an empty entry and for every id
// above 314. An empty text means no notice is shown.
const std::string& GetNoticeText(uint16_t Id);
