// The sample figures: people drawn from a few shapes (a head, a torso, arms
// and legs that swing through the frames, a shadow), in the eight directions
// and in every action the figure readers ask for, each look its own in
// colour, size and outline. Used by make_sample_sprites, and drawn at other
// sizes into the mini-games' pictures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "testkit/sprite_writer.h"

namespace sample_figures {

uint16_t Rgb(int R, int G, int B);

// What makes one look recognisably its own.
struct FigureLook {
  uint16_t Skin = 0, Hair = 0, Outline = 0, Under = 0;  // colours
  int32_t Height = 64;  // feet to crown, in pixels
  double Build = 1.0;   // torso width against the usual
  bool Female = false;
  int32_t HairStyle = 0;  // 0 top knot, 1 long, 2 short, 3 buns, 4 shaven, 5 hat and beard
  bool Robe = false;      // a coat down to the shins
  uint16_t Cloth = 0;     // a creature picture's clothes colour (0: from Under)
  // Riding, the figure's own picture holds its horse (the riding looks);
  // the other figures sit on the horse the client draws under them.
  bool OwnHorse = false;
};

// The look of a man figure number (1..9, 20..25, 128..135, 146..151): each
// number gets its own height, build, skin, hair and outline colour.
FigureLook LookOfFigure(int32_t Figure);

// Frames per direction of a man figure's action: the world loops its
// walking, standing and riding through 8 frames; a battle's swing counts 12;
// the creation preview's gestures count up to 15 for bodies 1, 2 and 128
// and up to 7 for the others.
int32_t FigureFrames(int32_t Figure, int32_t Action);

// The actions of the man figures: 1 walking, 2 battle stance, 3 attacking,
// 4 working (a big swing), 5 hit, 6 falling, 7 standing, 8 riding at a walk,
// 9 riding at rest. Riding actions sit the figure on a saddle: on a horse
// drawn with it for the riding looks (OwnHorse), else on the mount the
// client draws under it (MountEntry).
std::string FigureBodyEntry(const FigureLook& Look, int32_t Action, int32_t Frames);
// The default clothes layer over the same frames: its indexes 1..4 take the
// colours of a role palette record (FigureClothesPalette).
std::string FigureClothesEntry(const FigureLook& Look, int32_t Action, int32_t Frames);
std::string FigureShadowEntry(bool Riding);
RolePaletteFixture FigureClothesPalette(const std::string& Name, int32_t Seed);

// How a figure holds itself in one frame of an action.
struct FigurePose {
  double LegSwing = 0, ArmSwing = 0;  // -1 .. 1
  double Spread = 0;                  // legs apart, 0 .. 1
  double Reach = 0;                   // 0 .. 1: the leading arm thrust forward
  double Raise = 0;                   // 0 .. 1: both arms up over the head
  double Tilt = 0;                    // leaning forward (+) or back (-), radians
  int32_t Bob = 0;                    // pixels up
  bool Riding = false;
  double HorseStep = 0;  // -1 .. 1
};
// The pose of frame F of N of an action (the actions of FigureBodyEntry).
FigurePose PoseOf(int32_t Action, int32_t F, int32_t N);

// A dressed person's frame as colours: each pixel 0 (clear) or 0x10000 |
// its 5-6-5 colour, on the working canvas with the ground point at
// (GroundX, GroundY).
struct FigureColours {
  int32_t Width = 0, Height = 0, GroundX = 0, GroundY = 0;
  std::vector<uint32_t> Pixels;
};
FigureColours PersonColours(const FigureLook& Look, int32_t Direction, const FigurePose& Pose);

// A person drawn as a creature picture (the merchant figures and the NPCs
// that are people): motion 1 walking, 2 standing, 3 attacking, 5 and 6 the
// walking and standing of the other stance; drawn on the creature drawing
// point.
std::string PersonCreatureEntry(const FigureLook& Look, int32_t Motion, int32_t Frames);

// Creature pictures drawn on the creature drawing point in motions 1
// walking (a horse: running), 2 standing and 3 attacking: a wildcat of Fur
// with Stripes, and a saddled horse of CoatColour with its ManeColour.
std::string CatCreatureEntry(uint16_t Fur, uint16_t Stripes, int32_t Motion, int32_t Frames);
std::string HorseCreatureEntry(uint16_t CoatColour, uint16_t ManeColour, int32_t Motion, int32_t Frames);
// A mount of the horse kinds, drawn by the client under its rider at
// three-quarter size: motions 1 running and 2 standing, 5 and 6 their
// shadows.
std::string MountEntry(uint16_t CoatColour, uint16_t ManeColour, int32_t Motion, int32_t Frames);

}  // namespace sample_figures
