#pragma once

#include "engine/render/MeshData.h"
#include "tools/bake/models/Piece.h"

namespace Corvane::Bake {

/// The mesh of a `Model` entry, as docs/models.md describes it. With a `tolerance` above 0 it is made that fine, and
/// otherwise as fine as its budget allows, and the tolerance is set to the one used.
MeshData BuildModel(const Recipe& model, PieceContext context, float* tolerance = nullptr);

}
