#pragma once
// The chess table's pictures, drawn plainly, as entries for
// "pic\DorvGame4.mrg" (WriteGoTablePictures writes them with the Go
// table's): the board "ChessBg" (wood, the grid through the pieces' centres,
// the river), the fourteen pieces "chess001"-"chess014" (a disc per side with
// as many bars as the piece type's number), the mark "chess015" and the
// simplified-character sign "chess1". The button strips "chess2"/"chess3"
// and the status strip and figures of "pic\GorpGame.mrg" come with the Go
// table's pictures.
#include <string>
#include <utility>
#include <vector>

std::vector<std::pair<std::string, std::string>> ChessPictureEntries();
