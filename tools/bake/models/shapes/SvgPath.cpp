/*
 * Turns the text of an SVG path into strokes of points whose y points up. Read takes the text one
 * command at a time and Run draws it, pulling its numbers off the front of the text as it goes.
 * Moves, lines, curves and arcs all end in LineTo, which stores a point and leaves the pen there
 * for the next command. Text that does not fit throws std::invalid_argument with the characters
 * where reading stopped.
 */
#include "tools/bake/models/shapes/Outlines.h"

#include <fmt/format.h>

#include <charconv>
#include <stdexcept>

namespace Corvane::Bake {
namespace {

/// Curves are cut finely here, before their size in the model is known, and thinned later.
constexpr int CurveSteps = 24;

class SvgPathReader {
public:
    explicit SvgPathReader(std::string_view data) : rest(data) {}

    std::vector<Stroke> Read() {
        char command = 0;
        while (SkipSeparators()) {
            if (std::isalpha(static_cast<unsigned char>(rest.front()))) {
                command = rest.front();
                rest.remove_prefix(1);
            } else if (std::toupper(command) == 'Z') {
                Fail("a command");
            } else if (std::toupper(command) == 'M') {
                // Further numbers after a move are lines: 'M0 0 4 0' draws from 0,0 to 4,0.
                command = command == 'M' ? 'L' : 'l';
            }
            Run(command);
        }
        // Z opens a new stroke at the start point in case drawing goes on from there. If a move or
        // the end of the text follows, that stroke has one point and is dropped here.
        std::erase_if(strokes, [](const Stroke& stroke) { return stroke.points.size() < 2; });
        if (strokes.empty()) Fail("something to draw");
        return std::move(strokes);
    }

private:
    [[noreturn]] void Fail(std::string_view expected) const {
        throw std::invalid_argument(fmt::format("bad path data: expected {} at '{}'", expected, rest.substr(0, 16)));
    }

    bool SkipSeparators() {
        rest.remove_prefix(std::min(rest.find_first_not_of(" ,\n\t"), rest.size()));
        return !rest.empty();
    }

    float Number() {
        // std::from_chars takes a leading minus but no plus.
        if (SkipSeparators() && rest.front() == '+') rest.remove_prefix(1);
        float value = 0;
        const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
        // The parser also accepts 'inf' and 'nan', which would spoil every later point.
        if (error != std::errc() || !std::isfinite(value)) Fail("a number");
        rest.remove_prefix(end - rest.data());
        return value;
    }

    /// An arc's flags are single digits that need no separator.
    bool Flag() {
        if (!SkipSeparators() || (rest.front() != '0' && rest.front() != '1')) Fail("0 or 1");
        return std::exchange(rest, rest.substr(1)).front() == '1';
    }

    void Run(char command) {
        const char kind = static_cast<char>(std::toupper(command));
        if (strokes.empty() && kind != 'M') Fail("M first");
        // Capitals count from zero, small letters from the pen as it was before the command, so
        // all points of a relative curve share one origin.
        const Vector2 origin = kind == command ? Vector2(0) : pen;
        // Braces guarantee that x is read before y; function arguments would not.
        const auto point = [&] { return origin + Vector2{Number(), Number()}; };
        // Reflects the last control point through the pen, but only after a curve of the same
        // family: pen 4 and control 3 give 5. After anything else the pen itself serves as the
        // control point.
        const auto mirrored = [&](std::string_view family) {
            return family.find(previousKind) != family.npos ? 2.0f * pen - control : pen;
        };
        if (kind == 'M') {
            strokes.emplace_back();
            LineTo(start = point());
        } else if (kind == 'Z') {
            strokes.back().closed = true;
            strokes.emplace_back();
            LineTo(start);
        } else if (kind == 'L') {
            LineTo(point());
        } else if (kind == 'H') {
            LineTo({origin.x + Number(), pen.y});
        } else if (kind == 'V') {
            LineTo({pen.x, origin.y + Number()});
        } else if (kind == 'C' || kind == 'S') {
            const Vector2 first = kind == 'C' ? point() : mirrored("CS");
            control = point();
            CurveTo(first, control, point());
        } else if (kind == 'Q' || kind == 'T') {
            control = kind == 'Q' ? point() : mirrored("QT");
            const Vector2 end = point();
            // The same curve as a cubic. With both ends at 0 and the control at 3, the cubic's
            // controls are 2 and 2, and both forms pass through 1.5 halfway.
            CurveTo(glm::mix(pen, control, 2 / 3.0f), glm::mix(end, control, 2 / 3.0f), end);
        } else if (kind == 'A') {
            const Vector2 radii{Number(), Number()};
            const float tilt = glm::radians(Number());
            const bool large = Flag(), clockwise = Flag();
            ArcTo(glm::abs(radii), tilt, large, clockwise, point());
        } else {
            Fail(fmt::format("a known command, not '{}',", command));
        }
        previousKind = kind;
    }

    void LineTo(Vector2 point) {
        pen = point;
        // The pen stays in SVG's downward y, which relative commands need; only the stored point
        // is flipped.
        strokes.back().points.emplace_back(point.x, -point.y);
    }

    void CurveTo(Vector2 b, Vector2 c, Vector2 d) {
        // A copy, because LineTo moves the pen at every step.
        const Vector2 a = pen;
        for (int step = 1; step <= CurveSteps; ++step) {
            const float t = float(step) / CurveSteps, s = 1 - t;
            LineTo(s * s * s * a + 3 * s * s * t * b + 3 * s * t * t * c + t * t * t * d);
        }
    }

    void ArcTo(Vector2 radii, float tilt, bool large, bool clockwise, Vector2 end) {
        // A flat ellipse has no inverse and an empty chord has no direction, so neither can go
        // through the steps below.
        if (radii.x == 0 || radii.y == 0 || end == pen) return LineTo(end);
        // Work where the ellipse is a circle.
        const glm::mat2 fromCircle(Vector2(std::cos(tilt), std::sin(tilt)) * radii.x,
                                   Vector2(-std::sin(tilt), std::cos(tilt)) * radii.y);
        const Vector2 from = glm::inverse(fromCircle) * pen, chord = glm::inverse(fromCircle) * end - from;
        // Radii too small to span the chord grow until they just do.
        const float halfChord = glm::length(chord) / 2, radius = std::max(halfChord, 1.0f);
        // A chord of 1 on the unit circle puts the centre 0.866 away, and the small arc sweeps 60
        // degrees, the large one 300. The two flags choose the side of the chord.
        const float toCentre = std::sqrt(radius * radius - halfChord * halfChord) * (large == clockwise ? -1 : 1);
        const Vector2 centre = from + chord / 2.0f + glm::normalize(Vector2(-chord.y, chord.x)) * toCentre;
        const float small = 2 * std::asin(halfChord / radius);
        const float sweep = (large ? glm::two_pi<float>() - small : small) * (clockwise ? 1 : -1);
        const float first = std::atan2(from.y - centre.y, from.x - centre.x);
        for (int step = 1; step < 2 * CurveSteps; ++step) {
            const float angle = first + sweep * step / (2 * CurveSteps);
            LineTo(fromCircle * (centre + radius * Vector2(std::cos(angle), std::sin(angle))));
        }
        // The given end is stored rather than a computed one, so that rounding cannot shift what
        // follows.
        LineTo(end);
    }

    // A view of the caller's text, which must outlive the reader.
    std::string_view rest;
    std::vector<Stroke> strokes;
    Vector2 pen{0}, start{0}, control{0};
    char previousKind = 'M';
};

}

std::vector<Stroke> ParseSvgPath(std::string_view data) {
    return SvgPathReader(data).Read();
}

}
