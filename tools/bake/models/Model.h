#pragma once

#include "engine/render/MeshData.h"
#include "tools/bake/models/Piece.h"

namespace Corvane::Bake {

/// The mesh of a `Model` entry, as docs/models.md describes it.
MeshData BuildModel(const Recipe& model, PieceContext context);

}
