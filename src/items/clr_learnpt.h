#pragma once
// The conversion item 48035: checks that bag 3 holds one of the three
// convertible items and asks "确定要转换?"; on OK the server is asked to
// convert. It draws nothing and is never registered.
#include <cstdint>
#include <memory>

#include "ui/wb_menu.h"

class TClrLearnPt : public TSolidForm {
public:
  // The convertible pieces counted in bag 3 and the converted flag.
  int32_t FCounts[3] = {};
  uint8_t FConverted = 0;

  // Nothing while one exists; else made and checked.
  static void Open();
  // Counts the used bag-3 slots holding 58182, 58265 or 63524; with any,
  // the question; else "未持有该道具".
  void Check();
  // The dialog's answer. It comes after the dispatchers closed the object,
  // so it touches none: OK sends A5 01 and "开始转换", Cancel "取消转换".
  static void Answer(bool OK);
  static void Close();
};
extern std::unique_ptr<TClrLearnPt> ClrLearnPt;
