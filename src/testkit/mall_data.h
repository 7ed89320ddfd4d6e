#pragma once
// The mall's data for tests, fuzz seeds and the sample data: the catalogue
// as message 93 9/2 carries it after its sub-codes, and the bulletin file
// dat\GorpBulletin.dat.
#include <cstdint>
#include <string>
#include <vector>

namespace MallData {

struct TMallGoods {
  uint16_t ItemId, Price;
};
struct TMallSeries {
  std::string Name;  // GB
  std::vector<TMallGoods> Goods;
};
struct TMallBracket {
  std::string Name;  // GB
  std::vector<TMallSeries> Series;
};
// [brackets:1], per bracket a 16-bit-length name and [series:2], per series
// a name and [goods:2], per goods [id:2][price:2].
std::string CatalogueBody(const std::vector<TMallBracket>& Brackets);

struct TMallBulletin {
  std::string Title;                // GB
  std::vector<std::string> Pieces;  // GB; the first on the title's line
};
// The text file: Before (lines before the list), the "公告项目" line, then
// per bulletin "1\ttitle\ttext" and "\t\ttext" for each further piece, CR LF.
std::string BulletinFile(const std::vector<TMallBulletin>& Bulletins, const std::string& Before = {});

}  // namespace MallData
