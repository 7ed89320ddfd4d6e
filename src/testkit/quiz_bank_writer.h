#pragma once
// Writer of the quiz bank files, the inverse of their reader: the record
// count (DeclaredCount when given), then each record's question and four
// answers as length byte and characters scrambled with the key.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "events/quiz_bank.h"

std::string QuizBankFileBytes(const std::vector<TQuizRecord>& Records, uint8_t Key,
                              std::optional<int32_t> DeclaredCount = {});
// The bank of quiz Kind written under Folder (the client's path, ending
// with '\') with the kind's key.
void WriteQuizBank(const std::string& Folder, uint8_t Kind, const std::vector<TQuizRecord>& Records);
