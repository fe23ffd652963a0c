/*
 * Factories that give an ICurve its position, scale, rotation or opacity strategy for flying
 * objects. Each reads curve.GetDuration() at the moment it is called, so the curve's duration must
 * be set first. Two strategies live here too: a coin's parabolic scale pulse, and a spline drawn
 * in a frame stretched from the start point to the target. A countdown helper closes the file.
 */
#include "game/kitchen/FlyStrategies.h"

#include "engine/Hge.h"
#include "framework/core/Holder.h"
#include "game/app/GameData.h"

using GF::MakeHolder;
using GF::TPoint;

// The curvature is (peak - 1) / peakTime², so the scale starts at 1 and reaches peak at peakTime.
// Example: peak (2, 2) and peakTime 100 give curvature 0.0001, so the scale is 1 at t 0, 2 at t
// 100, 1 again at t 200, and falls below 1 after that.
CScaleCoin::CScaleCoin(const TPoint<float>& peakScale, float peakTimeMs)
    : peak(peakScale), peakTime(peakTimeMs) {
    if (peakTime > 0.0f) curvature = (peak - TPoint<float>(1.0f, 1.0f)) * (1.0f / (peakTime * peakTime));
}

void CScaleCoin::Calc(TPoint<float>& out, float t) {
    // The negated test also catches NaN, zero and negative peak times, so all of these keep a
    // constant scale of 1.
    if (!(peakTime > 0.0f)) {
        out = TPoint<float>(1.0f, 1.0f);
        return;
    }
    const float d = (t - peakTime) * (t - peakTime);
    out = TPoint<float>(peak.x - curvature.x * d, peak.y - curvature.y * d);
}

// The base spline yields a point in a frame where (0,0) is the start and (1,0) the target. Here
// ab.x is measured along axisU and ab.y along axisV, and the result is turned back into screen
// space.
void DoLineSplineMoveStrategy::Calc(TPoint<float>& out, float t) {
    TPoint<float> ab;
    DoSplineCalcStrategy::Calc(ab, t);
    out = origin + axisU * ab.x + axisV * ab.y;
}

void CreateCircleStrategy(GF::ICurve& curve, const TPoint<float>& centre, float radiusX, float radiusY,
                          float startAngle, float endAngle, bool eased) {
    auto circle = MakeHolder<GF::DoCircleCalcStrategy>();
    circle->centre = centre;
    circle->radiusX = radiusX;
    circle->radiusY = radiusY;
    circle->startAngle = startAngle;
    circle->endAngle = endAngle;
    circle->duration = curve.GetDuration();
    circle->smooth = eased;
    curve.SetPositionStrategy(circle);
}

void CreateParabolaStrategy(GF::ICurve& curve, const TPoint<float>& start, const TPoint<float>& through,
                            const TPoint<float>& end) {
    auto parabola = MakeHolder<GF::DoParabolaCalcStrategy>();
    parabola->Init(start, end, through);
    parabola->duration = curve.GetDuration();
    curve.SetPositionStrategy(parabola);
}

void CreateLineStrategy(GF::ICurve& curve, const TPoint<float>& from, const TPoint<float>& to, bool eased) {
    curve.SetPositionStrategy(
        MakeHolder<GF::DoLineCalcStrategy<TPoint<float>>>(from, to, curve.GetDuration(), eased));
}

// The scale overload moves x and y together, so the object scales evenly from 'from' to 'to'.
void CreateLineStrategy(GF::ICurve& curve, float from, float to, bool eased) {
    curve.SetScaleStrategy(MakeHolder<GF::DoLineCalcStrategy<TPoint<float>>>(
        TPoint<float>(from, from), TPoint<float>(to, to), curve.GetDuration(), eased));
}

void CreateFreeFallStrategy(GF::ICurve& curve, const TPoint<float>& start, const TPoint<float>& end,
                            const TPoint<float>& acceleration) {
    curve.SetPositionStrategy(
        MakeHolder<TFreeFall<TPoint<float>>>(start, end, acceleration, curve.GetDuration()));
}

// One float line serves two tracks; any track other than Rotation drives opacity.
void CreateLineFloatStrategy(GF::ICurve& curve, float from, float to, EFloatTrack track) {
    const auto line = MakeHolder<GF::DoLineCalcStrategy<float>>(from, to, curve.GetDuration());
    if (track == EFloatTrack::Rotation)
        curve.SetRotationStrategy(line);
    else
        curve.SetOpacityStrategy(line);
}

void CreateScaleCoinStrategy(GF::ICurve& curve, const TPoint<float>& peak, float peakTimeMs) {
    curve.SetScaleStrategy(MakeHolder<CScaleCoin>(peak, peakTimeMs));
}

void CreateSplineMoveStrategy(GF::ICurve& curve, const TPoint<float>& start, const TPoint<float>& target,
                              const std::vector<TPoint<float>>& path) {
    auto spline = MakeHolder<DoLineSplineMoveStrategy>();
    spline->origin = start;
    spline->axisU = target - start;
    // axisV is axisU turned a quarter turn and is just as long. Example: start (0,0) and target
    // (100,0) give axisU (100,0) and axisV (0,100), so path point (0.5, 0.2) lands at (50, 20).
    spline->axisV = TPoint<float>(-spline->axisU.y, spline->axisU.x);
    spline->points.reserve(path.size() + 2);
    // The fixed endpoints make every spline begin at the start and end at the target; an empty
    // path gives a straight flight.
    spline->points.push_back(TPoint<float>(0.0f, 0.0f));
    spline->points.insert(spline->points.end(), path.begin(), path.end());
    spline->points.push_back(TPoint<float>(1.0f, 0.0f));
    spline->SetDuration(curve.GetDuration());
    curve.SetPositionStrategy(spline);
}

void CreateSplineMoveStrategy(GF::ICurve& curve, const TPoint<float>& start, const TPoint<float>& target,
                              const std::string& pathName) {
    std::vector<TPoint<float>> path;
    const auto& paths = GetGameData().flyPaths;
    // An unknown path name is logged and flown as an empty path, which is the straight line.
    if (const auto it = paths.find(pathName); it != paths.end())
        path.assign(it->second.points.begin(), it->second.points.end());
    else
        hgeLog("No fly path \"%s\": the straight way", pathName.c_str());
    CreateSplineMoveStrategy(curve, start, target, path);
}

// Returns true once remaining has gone below zero; after that it returns true without subtracting.
// Example: remaining 100 with dt 60 leaves 40 and returns false; the next 60 leaves -20 and
// returns true. Landing exactly on 0 returns false, and the next call returns true.
bool CountDownTimer(float& remaining, const float& dt) {
    if (remaining <= 0.0f) return true;
    remaining -= dt;
    return remaining < 0.0f;
}
