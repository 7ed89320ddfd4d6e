// The sample pictures of the board, tile and card games, drawn to be read
// as the games they are: each function gives the entries of one game for
// the archive it names, which make_sample_table_games writes whole.
#pragma once

#include <string>
#include <utility>
#include <vector>

using TPictureEntries = std::vector<std::pair<std::string, std::string>>;

// pic\DorvGame4.mrg: the mahjong table (tiles of the characters, bamboos,
// dots, winds, dragons and flowers; backs, buttons, dice, avatars); its
// turn arrows "QKOarr"/"QKBarr" are the quick-blade duel's arrows.
TPictureEntries MahjongTableEntries();
// pic\DorvGame4.mrg: find-the-cake's cakes, token and signs; and its
// background for pic\DorvGB3.mrg.
TPictureEntries CakeGameEntries();
std::string CakeGameBackground();
// pic\DorvGame4.mrg: the Chinese chess board, the fourteen pieces with
// their characters, the mark and the river's sign.
TPictureEntries ChessBoardEntries();
// pic\DorvGame4.mrg: the Go and five-in-a-row boards, the stones, the
// marker and the tables' button strips (the chess table's among them).
TPictureEntries GoTableEntries();
// pic\GorpGame.mrg: the players' portraits and the status strip the two-seat
// tables show; the chess-mahjong and card tables' felt, pieces, cards,
// backs, buttons, animations, emotes, countdown digits and panels.
TPictureEntries FourSeatTableEntries();
// The dice tables' archives: pic\Gamble1.mrg, pic\Gamble2.mrg and the
// backgrounds pic\GambleBG.mrg, pic\GambleB2.mrg.
TPictureEntries HouseDiceEntries();
TPictureEntries TeamDiceEntries();
TPictureEntries HouseDiceBackgrounds();
TPictureEntries TeamDiceBackgrounds();
