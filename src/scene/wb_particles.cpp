#include "scene/wb_particles.h"

std::unique_ptr<TParticleSystem> ParticleSystem;
