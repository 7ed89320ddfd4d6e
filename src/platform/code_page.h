#pragma once
// Texts in the Windows code pages the client meets: 936 (GBK, simplified
// Chinese), 950 (BIG5, traditional Chinese) and 65001 (UTF-8, for the desktop).
// A character that the target code page lacks, or a byte sequence that the
// source code page does not define, becomes '?', as Windows does when it is
// given no default character.
#include <cstdint>
#include <string>

namespace CodePage {

constexpr int Gbk = 936;
constexpr int Big5 = 950;
constexpr int Utf8 = 65001;

// Decodes a text of one code page to code points.
std::u32string Decode(const std::string& text, int codePage);
// Encodes code points in one code page.
std::string Encode(const std::u32string& text, int codePage);
// Decode then Encode.
std::string Convert(const std::string& text, int fromCodePage, int toCodePage);
// A UTF-8 text typed on the desktop, in one code page: a character that the
// code page lacks is taken in its other form (traditional in BIG5, simplified
// in GBK) where the code page holds that one, so 张 typed for a BIG5 desktop
// arrives as 張, as a traditional input method would give it; else '?'.
std::string TypedText(const std::string& utf8, int codePage);
// A UTF-8 text as a desktop toolkit takes it: NUL bytes dropped, and each
// byte that begins no well-formed UTF-8 sequence (a stray continuation, a cut
// or overlong sequence, a surrogate, a code point above U+10FFFF) replaced by
// U+FFFD.
std::string ValidUtf8(const std::string& text);

// The one-to-one character mapping between simplified and traditional forms;
// a character without another form maps to itself.
char32_t ToTraditionalChar(char32_t c);
char32_t ToSimplifiedChar(char32_t c);
// The same mapping over a text of one code page, character for character, the
// text staying in that code page; a mapped character that the code page lacks
// keeps its original form.
std::string ToTraditional(const std::string& text, int codePage);
std::string ToSimplified(const std::string& text, int codePage);

}  // namespace CodePage

// The locale identifier of the main thread as Windows numbers it (2052 Chinese
// PRC, 1028 Chinese Taiwan, 1033 English US). Taken from the environment
// variable HOX_LCID when it holds a number, else from LANG (zh_CN 2052, zh_TW
// 1028, anything else 1033). Tests set it explicitly.
uint32_t ThreadLocaleId();
void SetThreadLocaleId(uint32_t id);
// The system locale is Simplified Chinese (language Chinese, sublanguage
// PRC: the locale 2052). Apart from the player's choice of the Chinese
// variant of fonts and texts, which IsSimplifiedChinese (text/) answers: a
// window's picture variant follows the player's choice, never this.
bool ThreadLocaleIsSimplified();
// The code page in which the desktop expects the client's texts: 936 for the
// locale 2052, 950 for every other (the client only ever hands it GB or BIG5).
int AnsiCodePage();
