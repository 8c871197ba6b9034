/*
 * Turns a camera's position, axes and clip distances into matrices, and tests boxes against the
 * same limits directly in world space.
 */
#include "engine/render/View.h"

namespace Corvane::Engine {

Matrix4 View::WorldToView() const {
    // The transpose undoes the rotation only while the three axes are of unit length and at right
    // angles.
    Matrix4 matrix(glm::transpose(glm::mat3(right, up, forward)));
    matrix[3] = Vector4(-TransformVector(matrix, position), 1);
    return matrix;
}

Matrix4 View::WorldToClip() const {
    const float range = std::max(farClip - nearClip, 1e-5f);
    Matrix4 projection(0);
    projection[0][0] = 1 / halfSize.x;
    projection[1][1] = 1 / halfSize.y;
    if (orthographic) {
        projection[2][2] = 2 / range;
        projection[3][2] = -(farClip + nearClip) / range;
        projection[3][3] = 1;
    } else {
        // Dividing by w, which is the depth, takes near to -1 and far to 1: with clips 1 and 3,
        // depth 3 gives (6 - 3) / 3.
        projection[2][2] = (farClip + nearClip) / range;
        projection[3][2] = -2 * farClip * nearClip / range;
        projection[2][3] = 1;
    }
    return projection * WorldToView();
}

bool View::Sees(const Bounds& bounds) const {
    const Vector3 offset = bounds.center - position;
    const auto reaches = [&](Vector3 outward, float limit) {
        return Dot(outward, offset) - Dot(glm::abs(outward), bounds.Extents()) <= limit;
    };
    const auto within = [&](Vector3 side, float half) {
        // Perspective side planes pass through the camera, hence the limit of 0.
        return orthographic ? reaches(side, half) && reaches(-side, half)
                            : reaches(side - forward * half, 0) && reaches(-side - forward * half, 0);
    };
    return within(right, halfSize.x) && within(up, halfSize.y) && reaches(forward, farClip) &&
           reaches(-forward, -nearClip);
}

}
