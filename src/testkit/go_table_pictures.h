#pragma once
// The pictures of the Go and five-in-a-row tables, drawn plainly: the two
// boards (a grid on wood), the stones (black and white side by side), the
// marker ring, the button strips and the panel pictures, written as
// "pic\DorvGame4.mrg" and "pic\GorpGame.mrg" under the data folder; the
// latter also holds the four-seat tables' and the shark screens' pictures (with
// the figures).
#include <string>
#include <utility>
#include <vector>

// More entries of other games may join "pic\DorvGame4.mrg".
void WriteGoTablePictures(const std::vector<std::pair<std::string, std::string>>& MoreGameEntries = {});
