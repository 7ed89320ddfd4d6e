#pragma once
// The drawing kit of the games' sample pictures: a picture of RGB pixels
// with a drawn flag (the clear ones are the sprites' key colour), shapes,
// soft grain, the sample figures drawn at any size, words drawn from the CJK
// outline font through FreeType, and the two entry formats the games read:
// 8-bit keyed sprites and JPEG backgrounds.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "figure_drawing.h"

namespace sample_art {

struct Colour {
  int R = 0, G = 0, B = 0;
};
constexpr Colour Rgb(int R, int G, int B) { return {R, G, B}; }
// A colour moved towards another by T (0 .. 1), or made lighter (Amount > 0)
// or darker.
Colour Mix(Colour A, Colour B, double T);
Colour Lighter(Colour C, int Amount);
// Deterministic grain in -1 .. 1 of a pixel and a seed.
double Grain(int32_t X, int32_t Y, uint32_t Seed);
// Smooth value noise in 0 .. 1 over cells of Scale pixels.
double Smooth(double X, double Y, double Scale, uint32_t Seed);

class Picture {
public:
  Picture(int32_t Width, int32_t Height);
  Picture(int32_t Width, int32_t Height, Colour Fill);

  int32_t Width() const { return W; }
  int32_t Height() const { return H; }
  bool Drawn(int32_t X, int32_t Y) const;
  Colour At(int32_t X, int32_t Y) const;
  void Set(int32_t X, int32_t Y, Colour C);
  // Set with Alpha (0 .. 1) over what is there (over a clear pixel: set).
  void Blend(int32_t X, int32_t Y, Colour C, double Alpha);
  void Clear(int32_t X, int32_t Y);

  void Fill(Colour C);
  void Rect(double L, double T, double R, double B, Colour C);
  // A vertical gradient from Top to Bottom over the rectangle.
  void Gradient(double L, double T, double R, double B, Colour Top, Colour Bottom);
  void Ellipse(double Cx, double Cy, double Rx, double Ry, Colour C);
  void Ring(double Cx, double Cy, double R, double Width, Colour C);
  // Every pixel within Radius of the segment.
  void Capsule(double X0, double Y0, double X1, double Y1, double Radius, Colour C);
  void Polygon(const std::vector<std::pair<double, double>>& Points, Colour C);
  // From a top edge (Y0, half width W0 round Cx0) to a bottom edge.
  void Trapezoid(double Cx0, double Y0, double W0, double Cx1, double Y1, double W1, Colour C);
  // A frame of Width pixels just inside the rectangle.
  void Border(double L, double T, double R, double B, double Width, Colour C);
  // Lightens or darkens the drawn pixels of the rectangle by the grain.
  void Speckle(double L, double T, double R, double B, int Amount, uint32_t Seed);
  // Every clear pixel beside a drawn one of the rectangle gets Colour.
  void Outline(Colour C, int32_t L = 0, int32_t T = 0, int32_t R = -1, int32_t B = -1);
  // The drawn pixels of Source with their top left at (X, Y); with Bright
  // other than 0 each lighter (or darker) by it.
  void Draw(const Picture& Source, int32_t X, int32_t Y, int Bright = 0);
  // Source mirrored left to right.
  Picture Mirrored() const;
  // The rectangle of this picture as a picture of its own.
  Picture Cut(int32_t L, int32_t T, int32_t Width, int32_t Height) const;

  // A sample figure whose feet stand at (GroundX, GroundY), Tall pixels
  // from feet to crown.
  void Person(const sample_figures::FigureLook& Look, int32_t Direction, const sample_figures::FigurePose& Pose,
              double GroundX, double GroundY, double Tall);
  // UTF-8 Words in the outline font, Size pixels high, their top left at
  // (X, Y) (Centre: X is the middle); Edge, when drawn, rings each stroke.
  void Words(const std::string& Utf8, double X, double Y, int32_t Size, Colour Ink, bool Centre = false,
             const Colour* Edge = nullptr);
  // The width the words take at Size.
  static int32_t WordsWidth(const std::string& Utf8, int32_t Size);

private:
  int32_t W, H;
  std::vector<uint32_t> P;  // 0 clear, else 0x1000000 | RGB
};

// The picture as an 8-bit entry keyed on colour 0: the clear pixels take
// the key, no drawn one does, and the colours are merged down to the 255
// the palette holds.
std::string Pic8(const Picture& Source);
// The picture as a JPEG entry (the clear pixels black).
std::string Jpeg(const Picture& Source, int32_t Quality = 82);
// The picture's pixels in 5-6-5 (for raw 16-bit entries), clear ones 0.
std::vector<uint16_t> Pixels565(const Picture& Source);

// The sample people of the games, each a figure of its own.
sample_figures::FigureLook Person(int32_t Number, Colour Cloth, bool Female = false);
// A pose: standing, walking (frame F of N), arms up, reaching, leaning.
sample_figures::FigurePose Stand();
sample_figures::FigurePose Walk(int32_t F, int32_t N);
sample_figures::FigurePose Raised(double Amount);
sample_figures::FigurePose Reaching(double Amount);
sample_figures::FigurePose Leaning(double Radians);

}  // namespace sample_art
