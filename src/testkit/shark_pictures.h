#pragma once
// The pictures of the shark screens, drawn plainly: the water scenes (three
// frames each), the screen frame with its open middle, the four shark
// colours (eight swimming frames) and their bite sheets (sixteen frames),
// the catcher, the bombs, the falling food, the gate, the buoys, the
// branches, the large bite and the end pictures. Added to an archive the
// caller writes as "pic\GorpGame.mrg".
class MrgWriter;

void AddSharkPictures(MrgWriter& Archive);
// The shark pictures with the four-seat tables' (the countdown's digits),
// written as "pic\GorpGame.mrg" under the data folder.
void WriteSharkPictures();
