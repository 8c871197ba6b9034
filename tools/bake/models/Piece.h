#pragma once

#include "tools/bake/Recipe.h"
#include "tools/bake/models/shapes/Outlines.h"
#include "tools/bake/models/surface/Refine.h"

namespace Corvane::Bake {

/// What a piece takes over from the group that it is in.
struct PieceContext {
    /// Gives the body of the model that the recipe names.
    std::function<Recipe(const Recipe& name)> findModel;
    /// The words of the term that a `label` names, in the language being made. Throws `std::invalid_argument` for an
    /// unknown term.
    std::function<std::string(const std::string& term)> translate;
    Coat coat;
    /// How far flat triangles may stray from the true curves, in the piece's units.
    float tolerance = 0.0013f;
    int slot = 0;
    int depth = 0;
};

/// Makes a piece: its shape, painted, deformed, placed and repeated. `earlier` are the pieces before it in its group,
/// the last `previousCount` solids being those of the one just before. A list is a group.
Solids BuildPiece(const Recipe& piece, PieceContext context, const Solids& earlier = {}, size_t previousCount = 0);
Solids BuildGroup(const Recipe& pieces, const PieceContext& context);

/// The piece's bare shape, in its own space.
Solids BuildShape(const Recipe& piece, const PieceContext& context);
/// The coat with the recipe's `finish`, `color`, `gloss`, `metal` and `crumb` applied.
Coat ReadCoat(const Recipe& recipe, Coat coat);
void ApplyPaint(const Recipe& paint, Solids& solids, float tolerance);
/// `taper`, `twist`, `bend`, `noise` and `wrap`, in that order, for a shape of this extent.
std::vector<Warp> ReadWarps(const Recipe& recipe, const Extent& extent);
/// `scale` and then `turn`.
Matrix4 ReadPose(const Recipe& recipe);
/// `at`, where a lone number is a height.
Vector3 ReadPlace(const Recipe& recipe);
/// Points of two or three numbers.
Path ReadPoints(const Recipe& points);
/// A named shape, SVG path data or a list of points, fitted to the `size` of `owner`.
std::vector<Stroke> ReadFigure(const Recipe& figure, const Recipe& owner);

/// Where each copy of a shape goes, in the space of its group.
std::vector<Matrix4> PlaceCopies(const Recipe& piece, const Solids& shape, const Solids& earlier, size_t previousCount);

}
