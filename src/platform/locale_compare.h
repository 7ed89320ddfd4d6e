#pragma once
// The locale-aware, case-insensitive string comparison that the original took
// from the operating system (a Chinese user locale). Texts are GB byte strings:
// a byte 0x81..0xFE and the byte after it form one double-byte character.
//
// Order, first level: each character has a weight, control characters lowest,
// then the punctuation in the system's order, then digits, then letters (case
// folded), then double-byte characters by their code. Hyphen and apostrophe are
// left out at this level (word sort), so "w-s" sorts next to "ws"; when two
// texts are equal that way, their hyphens and apostrophes decide: a text with
// none comes first, else the first that differs by position (earlier first)
// or by kind (apostrophe before hyphen). Two texts compare equal exactly when
// they are equal after LocaleFoldCase.
#include <string>
#include <vector>

// <0, 0 or >0 as a sorts before, with or after b.
int LocaleCompareIgnoreCase(const std::string& a, const std::string& b);

// The text with its single-byte letters in upper case; double-byte characters
// are left as they are (their second byte may be an ASCII letter).
std::string LocaleFoldCase(const std::string& text);

// Texts in the order above; texts that compare equal all stay, in the order
// they stood in.
void LocaleSort(std::vector<std::string>& Texts);

// The sorted text list: Texts in the order above, one of each group of texts
// that compare equal (the first in Texts) kept.
void LocaleSortUnique(std::vector<std::string>& Texts);
