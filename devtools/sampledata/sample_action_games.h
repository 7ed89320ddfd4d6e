#pragma once
// The sample pictures of the action mini-games, each drawing what it is: a
// scene for every backdrop, the people, creatures and objects as figures.
// The sheets keep the frame layouts the games cut them by.
#include <string>
#include <utility>
#include <vector>

class MrgWriter;

namespace sample_games {

using Entries = std::vector<std::pair<std::string, std::string>>;

// pic\DorvGame.mrg and pic\DorvGB.mrg: the drinking duel, the acupoint
// trials, dodging, light-foot jumping, grab the birds, the number board and
// frame strips, the poisonous creatures and paper cutting.
void AddCourtyardGames(MrgWriter& Sheets, MrgWriter& Backgrounds);
// The catching and searching games' own archives under Folder (with its
// trailing delimiter): the falling people, fishing's backdrop, the fire
// toad, the fruit and the bees with the bees' hand cursors.
void WriteCatchGames(const std::string& Folder);
// Fishing's pictures of pic\CatchPic.mrg.
void AddFishing(MrgWriter& CatchPic);
// The falling people's figures in the archives they share with the map's
// decorations ("ItemNpc1", "ItemNpc2", "KongFu9").
void AddFallingFigures(MrgWriter& Archive, const std::string& ArchiveName);
// The needle tattoo's, the eagle flight's and the healer's pictures in the
// archives they name (pic\DorvGB2.mrg, pic\DorvGame2.mrg, pic\CatchPic.mrg,
// pic\DorvGame3.mrg), and the magic-ball duel's balls and explosions.
void AddNeedleEagleHealer(MrgWriter& Gb2, MrgWriter& Game2, MrgWriter& CatchPic, MrgWriter& Game3);

// The entries the action games keep in the two archives the board games
// share (pic\DorvGB3.mrg backgrounds, pic\DorvGame4.mrg sheets): spot the
// differences, the river crossing, the assassins, the mud dolls, the inner
// force circles, the magic-ball duel's background and stone, the jigsaw,
// the healer's room, fly stabbing and the quick-blade duel.
struct SharedEntries {
  Entries DorvGB3, DorvGame4;
};
SharedEntries ActionGameSharedEntries();

}  // namespace sample_games
