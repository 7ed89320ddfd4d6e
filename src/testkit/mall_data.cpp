/*
 * Serialises the mall's catalogue as nested lists, each preceded by its count, and its bulletins
 * as tab-separated lines. Numbers in the catalogue go low byte first.
 */
#include "testkit/mall_data.h"

#include "platform/gb_text.h"

namespace MallData {
namespace {

std::string Word(uint16_t Value) { return {char(Value & 0xFF), char(Value >> 8)}; }
std::string Name(const std::string& Text) { return Word(uint16_t(Text.size())) + Text; }

}  // namespace

std::string CatalogueBody(const std::vector<TMallBracket>& Brackets) {
  // This count has one byte, so at most 255 brackets fit.
  std::string body(1, char(Brackets.size()));
  for (const TMallBracket& bracket : Brackets) {
    body += Name(bracket.Name) + Word(uint16_t(bracket.Series.size()));
    for (const TMallSeries& series : bracket.Series) {
      body += Name(series.Name) + Word(uint16_t(series.Goods.size()));
      for (const TMallGoods& goods : series.Goods) body += Word(goods.ItemId) + Word(goods.Price);
    }
  }
  return body;
}

std::string BulletinFile(const std::vector<TMallBulletin>& Bulletins, const std::string& Before) {
  // Before gets its line end here and should come without a final one.
  std::string text = Before.empty() ? std::string() : Before + "\r\n";
  text += GB("公告项目") + "\r\n";
  for (const TMallBulletin& b : Bulletins) {
    // A bulletin without pieces still gets its title line, with an empty text column.
    text += "1\t" + b.Title + "\t" + (b.Pieces.empty() ? std::string() : b.Pieces[0]) + "\r\n";
    for (size_t i = 1; i < b.Pieces.size(); ++i) text += "\t\t" + b.Pieces[i] + "\r\n";
  }
  return text;
}

}  // namespace MallData
