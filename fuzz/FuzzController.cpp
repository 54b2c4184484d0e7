// A controller file: parsed against the shipped clips, then run for a second
// of frames with every parameter set, so its states and transitions play.
#include "FuzzSupport.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ControllerLoader.h"
#include "platform/anim/Skeleton.h"

namespace {
rh::anim::ClipLibrary* clips = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    clips = new rh::anim::ClipLibrary(std::string(RH_ASSET_DIR) + "/animation/clips");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto r = rh::anim::parseController(rh::fuzz::asText(data, size), "fuzz.json", *clips);
    if (!r.ok()) return 0;
    static const rh::anim::Skeleton skeleton = rh::anim::makeHumanSkeleton({});
    rh::anim::Animator a(r.value(), skeleton);
    const auto& params = r.value()->parameters;
    for (int frame = 0; frame < 60; ++frame) {
        for (int p = 0; p < int(params.size()); ++p) {
            a.setFloat(p, float((frame * 7 + p) % 5) - 1.5f);
            a.setBool(p, (frame + p) % 3 == 0);
            if ((frame + p) % 11 == 0) a.setTrigger(p);
        }
        a.update(frame == 30 ? 0.5f : 1.0f / 60);
    }
    return 0;
}
