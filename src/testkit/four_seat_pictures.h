#pragma once
// The pictures of the chess-mahjong and card tables, their panels and
// widgets, drawn plainly: felt and table tops, head frames and the 18 heads,
// the pieces (a disc per kind, red and black rows, with the kind's number of
// dots), card faces (a suit band and the rank as dots), backs, two-frame
// button strips, the animation strips, the emote panel and the countdown's
// digits (seven segments). Added to an archive the caller writes as
// "pic\GorpGame.mrg".
class MrgWriter;

void AddFourSeatPictures(MrgWriter& Archive);
// Only those pictures, written as "pic\GorpGame.mrg" under the data folder.
void WriteFourSeatPictures();
