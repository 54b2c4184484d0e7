/*
 * Gathers the animation clips under an asset folder and draws each one as a block of posed stick
 * figures above a strip of its curves and events. Control runs from writePoseSheet, which clamps
 * the options, asks listClips for the entries and sizes one Raster for the whole grid, to
 * sampleTimes, drawCell and drawStrip for each block. All drawing goes into that one Raster, and
 * the PNG is written only after the last block. A clip that fails to load still takes its place in
 * the grid, with its error as text.
 */
#include "platform/anim/sheet/PoseSheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>

#include "platform/anim/ClipLibrary.h"
#include "platform/anim/ControllerLoader.h"
#include "platform/anim/sheet/Raster.h"
#include "platform/anim/sheet/StickFigure.h"

namespace rh::anim {

namespace {

namespace fs = std::filesystem;
using sheet::Raster;
using sheet::Rgb;
using sheet::SheetCamera;

constexpr Rgb kBackground{252, 252, 250};
constexpr Rgb kInk{30, 30, 35};
constexpr Rgb kFaint{215, 215, 210};
constexpr Rgb kImpact{230, 40, 40};
// A block stacks a title, the cells and a curve strip, so with the default cell height it is 18 +
// 190 + 30 = 238 pixels tall.
constexpr int kLabelHeight = 18;
constexpr int kStripHeight = 30;
constexpr int kMargin = 10;

struct Entry {
    std::string clip;
    std::string state;  // first controller state that plays it, may be empty
    // Null when the clip could not be loaded; the sheet then prints error in the block instead of
    // poses.
    std::shared_ptr<const Clip> loaded;
    std::string error;
};

// Clips in the order the controllers play them (fighter first), then any
// clip file that no controller names.
std::vector<Entry> listClips(const std::string& assetDir, const std::vector<std::string>& only) {
    const fs::path clipDir = fs::path(assetDir) / "animation" / "clips";
    const fs::path ctrlDir = fs::path(assetDir) / "animation" / "controllers";
    ClipLibrary library(clipDir.string());
    std::vector<Entry> out;
    std::set<std::string> seen;
    auto push = [&](const std::string& clip, const std::string& state) {
        // The first mention of a clip fixes both its place and its state: a later state, a later
        // controller or the pass over the files below finds the name in seen and adds nothing. A
        // name in only that matches no clip is ignored without a message.
        if (!seen.insert(clip).second) return;
        if (!only.empty() && std::find(only.begin(), only.end(), clip) == only.end()) return;
        out.push_back({clip, state, nullptr, {}});
    };

    std::vector<fs::path> controllers;
    std::error_code ec;
    // With ec passed in, a missing controllers folder gives an empty loop instead of an exception,
    // and the clips are then listed by file alone.
    for (const auto& f : fs::directory_iterator(ctrlDir, ec))
        if (f.path().extension() == ".json") controllers.push_back(f.path());
    // Directory order is unspecified, so the paths are sorted to keep the layout the same from run
    // to run. When exactly one of the two is the fighter it goes first, otherwise the paths
    // decide.
    std::sort(controllers.begin(), controllers.end(), [](const fs::path& a, const fs::path& b) {
        const bool fa = a.stem() == "fighter", fb = b.stem() == "fighter";
        return fa != fb ? fa : a < b;
    });
    for (const fs::path& c : controllers) {
        ControllerResult def = loadController(c.string(), library);
        if (!def) continue;  // its clips still appear below, by file
        for (const StateDef& s : def.value()->states)
            for (const MotionDef& m : s.motions)
                if (m.clip) push(m.clip->name, s.name);
    }
    std::vector<fs::path> files;
    for (const auto& f : fs::directory_iterator(clipDir, ec))
        if (f.path().extension() == ".json") files.push_back(f.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) push(f.stem().string(), "");

    // Loading waits until the filter has run, so get is called here once for each entry that will
    // be drawn.
    for (Entry& e : out) e.loaded = library.get(e.clip, &e.error);
    return out;
}

Pose poseAt(const Clip& clip, const Skeleton& skeleton, float t) {
    // Starting from the bind pose matters because a clip may key only some bones: those without a
    // track keep their bind rotation, and without hips keys the hips stay at the skeleton's own
    // height. Keyed hips are scaled from the 1.80 m reference, so a 0.90 m skeleton would halve
    // them.
    Pose p = bindPose(skeleton);
    for (int b = 0; b < kBoneCount; ++b)
        if (!clip.bones[b].empty()) p.local[b] = clip.sampleBone(b, t);
    if (!clip.hips.empty()) p.hips = clip.sampleHips(t) * (skeleton.height / kReferenceHeight);
    return p;
}

// Returns at least two times from 0 to the clip's length, and sets impactIndex to the sample moved
// onto the first HitReact event, or to -1. With a length of 1 s and n = 5 the times are 0, 0.25,
// 0.5, 0.75 and 1; an event at 0.6 is nearest to 0.5, so that sample becomes 0.6 and the index is
// 2.
std::vector<float> sampleTimes(const Clip& clip, int n, int* impactIndex) {
    std::vector<float> ts;
    n = std::max(2, n);
    for (int i = 0; i < n; ++i) ts.push_back(clip.length * static_cast<float>(i) / static_cast<float>(n - 1));
    *impactIndex = -1;
    for (const AnimEvent& e : clip.events) {
        if (e.function != "HitReact") continue;
        int best = 1;
        // The search covers the inner samples only, so the first and last cells keep showing the
        // start and end of the clip. With n = 2 there is no inner sample and nothing snaps.
        for (int i = 1; i + 1 < n; ++i)
            if (std::abs(ts[i] - e.time) < std::abs(ts[best] - e.time)) best = i;
        if (n > 2) {
            ts[best] = e.time;
            *impactIndex = best;
        }
        break;
    }
    return ts;
}

Rgb curveColor(const std::string& name) {
    if (name == "Attacking") return {220, 40, 40};
    if (name == "Busy") return {240, 150, 20};
    if (name == "Grounded") return {130, 80, 40};
    return {60, 60, 160};
}

std::string fmt(const char* f, double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, f, v);
    return buf;
}

void drawStrip(Raster& r, int x, int y, int w, const Clip& clip) {
    r.fillRect(x, y, w, kStripHeight - 4, Rgb{244, 244, 240});
    // Pixels per second: the strip spans the full block, so a 1.3 s clip over 650 pixels gets 500
    // pixels for each second.
    const float sx = static_cast<float>(w) / clip.length;
    const float top = static_cast<float>(y + 3), bottom = static_cast<float>(y + kStripHeight - 8);
    for (const FloatCurve& c : clip.curves) {
        const Rgb col = curveColor(c.name);
        // Testing i + 1 against the size keeps an empty curve from wrapping the unsigned count; a
        // curve with one key draws nothing.
        for (std::size_t i = 0; i + 1 < c.times.size(); ++i) {
            // Values outside 0 to 1 are pinned to the strip's edges. Screen y grows downward, so 0
            // sits at bottom and 1 at top; 0.5 lands halfway, 9.5 pixels above bottom.
            auto py = [&](float v) { return bottom - std::clamp(v, 0.0f, 1.0f) * (bottom - top); };
            r.line(static_cast<float>(x) + c.times[i] * sx, py(c.values[i]),
                   static_cast<float>(x) + c.times[i + 1] * sx, py(c.values[i + 1]), 1.5f, col);
        }
    }
    for (const AnimEvent& e : clip.events) {
        const float ex = static_cast<float>(x) + e.time * sx;
        const bool impact = e.function == "HitReact";
        r.line(ex, top - 2, ex, bottom + 2, impact ? 2.0f : 1.0f, impact ? kImpact : kInk);
        std::string tag = e.function.substr(0, std::min<std::size_t>(e.function.size(), 8));
        if (e.hasArgument()) tag.append(" ").append(fmt("%g", static_cast<double>(e.floatArgument())));
        r.text(ex + 2, top - 1, tag, kInk);
    }
}

void drawCell(Raster& r, int x, int y, const PoseSheetOptions& o, const Skeleton& skeleton, const Clip& clip,
              float t, bool impact) {
    const SheetCamera main = SheetCamera::orbit(o.azimuthDeg, o.elevationDeg);
    const SheetCamera top = SheetCamera::top();
    const int mainH = o.cellHeight * 3 / 4;
    // The main view takes three quarters of the cell and covers 2.25 m. A 190 pixel cell gives 142
    // pixels, about 63 per metre, and the floor origin sits 0.2 m above the view's lower edge to
    // leave room for the feet.
    const float scale = static_cast<float>(mainH) / 2.25f;
    const glm::vec2 origin(static_cast<float>(x) + static_cast<float>(o.cellWidth) * 0.40f,
                           static_cast<float>(y + mainH) - scale * 0.2f);

    // Floor, the spot where an opponent 0.8 m ahead would stand, root motion.
    const glm::vec2 f0 = project(main, origin, scale, {-0.5f, 0, 0}),
                    f1 = project(main, origin, scale, {0.5f, 0, 0});
    const glm::vec2 b0 = project(main, origin, scale, {0, 0, -0.6f}),
                    b1 = project(main, origin, scale, {0, 0, 1.0f});
    r.line(f0.x, f0.y, f1.x, f1.y, 1.0f, kFaint);
    r.line(b0.x, b0.y, b1.x, b1.y, 1.0f, kFaint);
    const glm::vec2 o0 = project(main, origin, scale, {0, 0, 0.8f}),
                    o1 = project(main, origin, scale, {0, 1.55f, 0.8f});
    r.line(o0.x, o0.y, o1.x, o1.y, 2.0f, kFaint);
    r.circle(o1.x, o1.y - scale * 0.08f, scale * 0.09f, 2.0f, kFaint);
    const RootSample root = clip.root.empty() ? RootSample{} : clip.sampleRoot(t);
    glm::vec3 shown = root.position;
    // Long root motion is shortened to 0.7 m in the same direction so the green line stays near
    // the figure. The label further down prints the unshortened x and z.
    if (glm::length(shown) > 0.7f) shown *= 0.7f / glm::length(shown);
    if (glm::length(shown) > 0.005f) {
        const glm::vec2 a = project(main, origin, scale, {0, 0, 0}), b = project(main, origin, scale, shown);
        r.line(a.x, a.y, b.x, b.y, 2.5f, Rgb{40, 170, 60});
    }

    std::array<glm::mat4, kBoneCount> model;
    // Root motion is not applied to the joints: the figure stays on the origin in every cell, and
    // both views share these matrices.
    computeModelSpace(skeleton, poseAt(clip, skeleton, t), model);
    sheet::drawStickFigure(r, main, origin, scale, skeleton, model);

    // The top view has only the last quarter of the cell, so it is drawn at 45 percent of the main
    // scale, about 28 pixels per metre by default.
    const float topScale = scale * 0.45f;
    const glm::vec2 topOrigin(
        static_cast<float>(x + o.cellWidth / 2),
        static_cast<float>(y + mainH) + static_cast<float>(o.cellHeight - mainH) * 0.62f);
    const glm::vec2 t0 = project(top, topOrigin, topScale, {0, 0, 0.8f});
    r.disc(t0.x, t0.y, 3.0f, kFaint);
    sheet::drawStickFigure(r, top, topOrigin, topScale, skeleton, model);

    std::string label = fmt("%.2fs", static_cast<double>(t));
    if (std::abs(root.position.z) > 0.005f || std::abs(root.position.x) > 0.005f)
        label += fmt(" z%+.2f", static_cast<double>(root.position.z)) +
                 fmt(" x%+.2f", static_cast<double>(root.position.x));
    r.text(static_cast<float>(x + 3), static_cast<float>(y + 2), label,
           impact ? kImpact : Rgb{110, 110, 110});
    if (impact) r.strokeRect(x + 1, y + 1, o.cellWidth - 2, o.cellHeight - 2, kImpact);
}

}  // namespace

bool writePoseSheet(const std::string& pngPath, const std::string& assetDir, std::string* error) {
    return writePoseSheet(pngPath, assetDir, PoseSheetOptions{}, error);
}

bool writePoseSheet(const std::string& pngPath, const std::string& assetDir, const PoseSheetOptions& options,
                    std::string* error) {
    PoseSheetOptions o = options;
    // These limits also protect the arithmetic below: clipsPerRow is used as a divisor, and the
    // cell sizes and sample count set the canvas size.
    o.samplesPerClip = std::clamp(o.samplesPerClip, 2, 24);
    o.cellWidth = std::clamp(o.cellWidth, 60, 600);
    o.cellHeight = std::clamp(o.cellHeight, 80, 900);
    o.clipsPerRow = std::clamp(o.clipsPerRow, 1, 16);

    const std::vector<Entry> entries = listClips(assetDir, o.onlyClips);
    if (entries.empty()) {
        if (error) *error = "no clips found under " + assetDir + "/animation/clips";
        return false;
    }
    const Skeleton skeleton = makeHumanSkeleton(BodyProportions{});
    const int blockW = o.samplesPerClip * o.cellWidth;
    const int blockH = kLabelHeight + o.cellHeight + kStripHeight;
    // Rounds up so a part-filled last row gets its space: 5 clips at 2 per row give (5 + 2 - 1) /
    // 2 = 3 rows.
    const int rows = (static_cast<int>(entries.size()) + o.clipsPerRow - 1) / o.clipsPerRow;
    Raster r(kMargin * 2 + o.clipsPerRow * blockW + (o.clipsPerRow - 1) * kMargin,
             kMargin * 2 + 14 + rows * (blockH + kMargin), kBackground);
    r.text(kMargin, kMargin,
           "roundhouse pose sheet: " + std::to_string(entries.size()) + " clips from " + assetDir, kInk);

    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        const int col = static_cast<int>(i) % o.clipsPerRow, row = static_cast<int>(i) / o.clipsPerRow;
        // The 14 pixels leave room for the heading, as in the canvas height above. With default
        // options, entry 3 is in column 1, row 1, at x = 10 + 660 = 670 and y = 24 + 248 = 272.
        const int x = kMargin + col * (blockW + kMargin), y = kMargin + 14 + row * (blockH + kMargin);
        r.strokeRect(x - 1, y - 1, blockW + 2, blockH + 2, kFaint);
        if (!e.loaded) {
            r.text(static_cast<float>(x + 4), static_cast<float>(y + 4), e.clip + ": " + e.error, kImpact, 1);
            continue;
        }
        const Clip& clip = *e.loaded;
        std::string title = e.clip;
        if (!e.state.empty() && e.state != e.clip) title += "  [" + e.state + "]";
        title += fmt("  %.2fs", static_cast<double>(clip.length)) + (clip.loop ? " loop" : "");
        r.text(static_cast<float>(x + 3), static_cast<float>(y + 2), title, kInk, 2);
        const bool posed =
            !clip.hips.empty() || std::any_of(clip.bones.begin(), clip.bones.end(),
                                              [](const RotationTrack& t) { return !t.empty(); });
        if (!posed) {  // a clip that only drives parameters (the cinematic bars)
            r.text(static_cast<float>(x + 8), static_cast<float>(y + kLabelHeight + o.cellHeight / 2),
                   "no bone keys: drives parameters only", Rgb{110, 110, 110}, 2);
            drawStrip(r, x, y + kLabelHeight + o.cellHeight + 2, blockW, clip);
            continue;
        }
        int impact = -1;
        const std::vector<float> ts = sampleTimes(clip, o.samplesPerClip, &impact);
        // When nothing snapped, impact is still -1 and matches no cell, so no frame is
        // highlighted.
        for (int s = 0; s < static_cast<int>(ts.size()); ++s)
            drawCell(r, x + s * o.cellWidth, y + kLabelHeight, o, skeleton, clip,
                     ts[static_cast<std::size_t>(s)], s == impact);
        drawStrip(r, x, y + kLabelHeight + o.cellHeight + 2, blockW, clip);
    }
    return r.writePng(pngPath, error);
}

}  // namespace rh::anim
