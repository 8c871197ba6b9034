#pragma once

namespace Corvane::Bench {

/// A scene as any program on this driver would draw it, in OpenGL ES alone, with no engine: 150 lit meshes of 400
/// triangles each over a floor and a wall, all in the shadow of one light, and 100 blended panels over them, at
/// 540x960. The game's frames are judged against it, since both slow down alike as the machine gets busy.
struct Yardstick {
    /// The median wall time of a frame, in milliseconds.
    static double FrameMilliseconds();
    /// The processor time of all threads that a frame takes on average, in milliseconds.
    static double FrameProcessorMilliseconds();
};

}
