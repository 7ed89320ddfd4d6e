/*
 * Sets up and tears down the shell's shared objects, and turns a byte pair into two printable
 * symbols. InitGameUnit builds the filter, logs and ping object after the seams, texts and lists;
 * FinalizeGameUnit releases the ping object, logs, filter and texts in the reverse order.
 * PairToSymbols uses none of that state.
 */
#include "shell/wb_game.h"
#include "shell/game_seams.h"

#include "chat/notice_texts.h"
#include "engine/hox_log.h"
#include "engine/wb_file.h"
#include "text/_DGL_DirtyWord.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "shell/tables/sect_constants.h"

std::unique_ptr<DGL_DirtyWord> DirtyWordFilter;

namespace {
std::unique_ptr<TFileLog> MakeLog(const std::string& baseName) {
  auto log = std::make_unique<TFileLog>();
  log->SetFileName(baseName, "log");
  log->Open();
  return log;
}
}  // namespace

void InitShellLogs() {
  if (!Files::DirectoryExists("log")) Files::CreateDirectory("log");
  ErrorLog = MakeLog("log\\ErrorLog");
  WarningLog = MakeLog("log\\WarningLog");
  GeneralLog = MakeLog("log\\Log");
  // A spoiled file the game does without is named in the error log, once
  // in each log's run.
  ForgetToldSpoiledFiles();
  SpoiledFileLog = LogError;
}

void FreeShellLogs() {
  // Cleared before the logs go, so the hook cannot report a spoiled file once ErrorLog is gone.
  SpoiledFileLog = nullptr;
  ErrorLog.reset();
  WarningLog.reset();
  GeneralLog.reset();
}

void InitGameUnit() {
  InstallGameSeams();
  InitNoticeTexts();
  InitSectItemLists();
  DirtyWordFilter = std::make_unique<DGL_DirtyWord>();
  InitShellLogs();
  Ping = std::make_unique<TPing>();
}

void FinalizeGameUnit() {
  Ping.reset();
  FreeShellLogs();
  DirtyWordFilter.reset();
  DoneNoticeTexts();
}

namespace {

char LeadSymbol(uint8_t Lead) {
  static const struct {
    uint8_t Last;
    char Symbol;
  } Ranges[] = {{0x9F, '$'}, {0xA5, '!'}, {0xAA, '#'}, {0xAF, '$'}, {0xB4, '%'}, {0xB9, '&'},
                {0xBE, '('}, {0xC3, ')'}, {0xC8, '\\'}, {0xCD, '+'}, {0xD2, '<'}, {0xD7, '='},
                {0xDC, '>'}, {0xE1, '?'}, {0xE6, '/'}, {0xEB, '['}, {0xF0, ']'}, {0xF5, '{'},
                {0xFF, '}'}};
  // The first row whose Last reaches Lead wins, so rows must stay ascending: 0xB0 passes 0xAF and
  // stops at 0xB4, giving '%'.
  for (const auto& range : Ranges)
    if (Lead <= range.Last) return range.Symbol;
  return '}';
}

char TrailSymbol(uint8_t Trail) {
  static const char Symbols[] = {'#', '$', '%', '&', '(', ')', '\\', '+', '<', '=', '>', '?', '/', '[', ']'};
  if (Trail < 0x10) return '!';
  if (Trail >= 0xF1) return '{';
  // Trail is 0x10 to 0xF0 here, so the index stays within 0 to 14: 0xA1 gives 145 / 15 = 9, which
  // is '='.
  return Symbols[(Trail - 0x10) / 15];
}

}  // namespace

std::string PairToSymbols(uint8_t Lead, uint8_t Trail) {
  return std::string{LeadSymbol(Lead), TrailSymbol(Trail)};
}
