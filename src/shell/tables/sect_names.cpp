// The sect names, in the order of SectPostRows.
#include "shell/tables/sect_constants.h"

// Filler, generated: the real names are data of the game and come with it;
// replace these entries when they are supplied.
const char* const SectNames[SectCount] = {
    "门派一",   "门派二",   "门派三",   "门派四",   "门派五",   "门派六",
    "门派七",   "门派八",   "门派九",   "门派十",   "门派十一", "门派十二",
    "门派十三", "门派十四", "门派十五", "门派十六", "门派十七",
};
