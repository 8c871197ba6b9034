#pragma once

#include "engine/render/MeshData.h"

namespace Corvane::Engine {

/// The stretch of a long mesh between two planes across its x axis, as a closed solid: what lies beyond either plane is
/// pressed onto it, into the shape of the mesh's cross-section there, and faces straight out. So a log of dough cut in
/// two keeps a flat, filled end on each piece. Works for meshes that are round or boxy about a centre line along x.
MeshData SlabAlongX(const MeshData& mesh, float from, float to);

}
