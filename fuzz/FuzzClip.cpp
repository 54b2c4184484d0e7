// A clip file: parsed, then sampled across and beyond its length, at a NaN
// time, and walked for root motion.
#include <cmath>
#include <limits>

#include "FuzzSupport.h"
#include "platform/anim/ClipLoader.h"
#include "platform/anim/HumanBones.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto r = rh::anim::parseClip(rh::fuzz::asText(data, size), "fuzz.json");
    if (!r.ok()) return 0;
    const rh::anim::Clip& c = r.value();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    volatile float sink = 0;
    for (float u : {-0.5f, 0.0f, 0.3f, 0.999f, 1.0f, 2.7f, nan}) {
        const float t = c.clipTime(u);
        for (int b = 0; b < int(c.bones.size()); ++b) sink = sink + c.sampleBone(b, t).w;
        sink = sink + c.sampleHips(t).y + c.sampleRoot(t).yaw;
        for (int k = 0; k < int(c.curves.size()); ++k) sink = sink + c.sampleCurve(k, t);
        sink = sink + c.rootDelta(0.0, double(u)).yaw;
    }
    return 0;
}
