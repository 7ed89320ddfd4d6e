// The drawing kit of the sample board, tile and card games' pictures: a
// picture of 5-6-5 colours (0 the clear key), the shapes the tiles, pieces,
// cards and boards are made of, and lettering from the CJK outline font the
// sample fonts are drawn from, through FreeType, smoothed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace table_drawing {

// The clear key of the 8-bit pictures; opaque black is drawn as Black.
constexpr uint16_t Clear = 0;
constexpr uint16_t Black = 0x0841;

// A 5-6-5 colour of 8-bit channels, each clamped; never the clear key.
uint16_t Colour(int32_t R, int32_t G, int32_t B);
// The colour Share (0 .. 1) of the way from colour A to colour B.
uint16_t Mix(uint16_t A, uint16_t B, double Share);
// A colour made lighter (Amount > 0) or darker (< 0), -1 .. 1.
uint16_t Shade(uint16_t C, double Amount);

class Picture {
public:
  Picture(int32_t Width, int32_t Height, uint16_t Fill = Clear);
  int32_t Width() const { return FWidth; }
  int32_t Height() const { return FHeight; }
  uint16_t At(int32_t X, int32_t Y) const;
  void Set(int32_t X, int32_t Y, uint16_t C);
  // C laid over the pixel by Share (0 .. 1); over a clear pixel it shows
  // from half on.
  void Blend(int32_t X, int32_t Y, uint16_t C, double Share);

  void Fill(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom, uint16_t C);
  // A one-pixel outline of the box.
  void Frame(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom, uint16_t C);
  // Light top and left, dark bottom and right, Width pixels thick.
  void Bevel(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom, uint16_t Light, uint16_t Dark,
             int32_t Thickness = 1);
  // A box with rounded corners of Radius, filled.
  void RoundBox(double Left, double Top, double Right, double Bottom, double Radius, uint16_t C);
  void Ellipse(double Cx, double Cy, double Rx, double Ry, uint16_t C);
  void Disc(double Cx, double Cy, double R, uint16_t C) { Ellipse(Cx, Cy, R, R, C); }
  // The band between radii R0 and R1.
  void Ring(double Cx, double Cy, double R0, double R1, uint16_t C);
  // A stroke of Width from one point to another, round ended.
  void Stroke(double X0, double Y0, double X1, double Y1, double Width, uint16_t C);
  // A filled polygon (its corners in order).
  void Polygon(const std::vector<std::pair<double, double>>& Corners, uint16_t C);
  // Every non-clear pixel of Other at (X, Y).
  void Paste(const Picture& Other, int32_t X, int32_t Y);
  // A quarter turn: Clockwise, the top goes to the right.
  Picture Turned(bool Clockwise) const;
  // Rows Top .. Bottom of the colours Gradient runs through, top to bottom.
  void Gradient(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom, uint16_t TopC, uint16_t BottomC,
                int32_t Steps);
  // A grain of Count faint lines in Shade's colour across the box.
  void Grain(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom, uint16_t Line, int32_t Seed);

  // The 8-bit run-length entry (the clear key at index 0); colours past the
  // palette's 255 are merged into their nearest neighbours.
  std::string Entry8() const;
  // The interface picture cache's raw 16-bit entry.
  std::string CacheEntry() const;
  // A JPEG entry of the opaque picture (clear shows black).
  std::string JpegEntry(int32_t Quality = 85) const;

private:
  int32_t FWidth, FHeight;
  std::vector<uint16_t> FPixels;
};

// Lettering with the outline fonts. The fonts are opened once, at the first
// text, from the files the sample fonts use; a missing font stops the tool.
enum class Face { Cjk, CjkBold };
struct TextStyle {
  int32_t Size = 16;      // pixel size of the em
  uint16_t Ink = Black;
  uint16_t Halo = Clear;  // an outline round the strokes, when not clear
  int32_t HaloWidth = 1;
  Face Font = Face::Cjk;
};
// Draws the UTF-8 Text with its inked box centred on (Cx, Cy).
void Letter(Picture& On, const std::string& Text, double Cx, double Cy, const TextStyle& Style);
// Several lines centred round (Cx, Cy), LineStep apart.
void LetterLines(Picture& On, const std::vector<std::string>& Lines, double Cx, double Cy, double LineStep,
                 const TextStyle& Style);
// The width and height of Text's inked box.
std::pair<int32_t, int32_t> LetterSize(const std::string& Text, const TextStyle& Style);
// Closes the fonts.
void CloseFonts();

// The head and shoulders of a man figure (the town's figure codes: 1-4,
// 11-14, 128-132, 138-142 ...) on a rounded ground of Ground, Size pixels
// square, in the figure's skin, hair and clothes; EyesShut blinks.
Picture Portrait(int32_t Figure, int32_t Size, uint16_t Ground, bool EyesShut = false);

// A button's look in one of its states, drawn on the box, with its caption.
enum class Press { Raised, Lit, Pressed, Greyed };
void ButtonFace(Picture& On, int32_t Left, int32_t Top, int32_t Width, int32_t Height, const std::string& Caption,
                Press State);
// A Chinese chess piece of Kind 1-14 on a disc filling W x H: 1-7 the red
// side's general, advisor, elephant, chariot, horse, cannon and soldier
// (帅仕相俥傌炮兵), 8-14 the black side's (将士象车马砲卒).
Picture ChessPiece(int32_t Width, int32_t Height, int32_t Kind);
// A piece lying face down.
Picture PieceBack(int32_t Width, int32_t Height);
// A die showing Face 1-6: red pips for one and four, black for the rest.
Picture DieFace(int32_t Width, int32_t Height, int32_t Face);

}  // namespace table_drawing
