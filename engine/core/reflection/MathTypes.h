#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Corvane::Engine {

// In content a vector is a list, or one number for every axis; a rotation is a list of three Euler angles; a colour is
// "#RRGGBB", "#RRGGBBAA", a list of three or four channels, or a list of such a text and an alpha.
void Reflect(TypeBuilder<Vector2>& type);
void Reflect(TypeBuilder<Vector3>& type);
void Reflect(TypeBuilder<Vector4>& type);
void Reflect(TypeBuilder<Vector2Int>& type);
void Reflect(TypeBuilder<Vector3Int>& type);
void Reflect(TypeBuilder<Quaternion>& type);
void Reflect(TypeBuilder<Color>& type);
void Reflect(TypeBuilder<Color32>& type);
void Reflect(TypeBuilder<Rect>& type);
void Reflect(TypeBuilder<Bounds>& type);

}
