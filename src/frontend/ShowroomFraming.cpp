#include "frontend/ShowroomFraming.h"

#include <algorithm>
#include <cmath>

#include "platform/components/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/FrameView.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace rh::frontend {

RH_DEFINE_COMPONENT(ShowroomFraming)

namespace {
constexpr float kLeastPixels = 32.0f;
}  // namespace

void ShowroomFraming::describe(TypeBuilder<ShowroomFraming>& t) {
    t.field("camera", &ShowroomFraming::camera)
        .field("stages", &ShowroomFraming::stages)
        .field("spot", &ShowroomFraming::spot)
        .field("height", &ShowroomFraming::height)
        .field("width", &ShowroomFraming::width)
        .field("follow", &ShowroomFraming::follow);
}

// The camera's pose as the scene places it is the menu view, whatever a
// cutscene does with it later.
void ShowroomFraming::awake() {
    rigHome_ = transform().localPosition;
    if (Camera* cam = camera.get()) {
        viewPosition_ = cam->transform().position();
        viewRotation_ = cam->transform().rotation();
    }
}

void ShowroomFraming::start() { step(1.0f); }

void ShowroomFraming::update() { step(follow); }

bool ShowroomFraming::activeStage(glm::vec2& min, glm::vec2& max) const {
    for (const ObjectRef& s : stages) {
        GameObject* o = s.get();
        if (!o || !o->activeInHierarchy()) continue;
        auto* rect = o->getComponent<ui::RectTransform>();
        if (!rect) continue;
        const ui::Rect r = rect->screenRect();
        min = r.min;
        max = r.max;
        return true;
    }
    return false;
}

bool ShowroomFraming::framedPosition(glm::vec2 stageMin, glm::vec2 stageMax, glm::vec2 screen,
                                     glm::vec3& out) const {
    Camera* cam = camera.get();
    // A window that has not reported its size yet, or a stage not laid out
    // yet, frames nothing: the last framing holds.
    const glm::vec2 stage = stageMax - stageMin;
    if (!cam || screen.x < kLeastPixels || screen.y < kLeastPixels || stage.x < kLeastPixels ||
        stage.y < kLeastPixels)
        return false;
    render::CameraView view;
    view.position = viewPosition_;
    view.rotation = viewRotation_;
    const glm::mat4 toView = render::viewMatrix(view);
    // In view space the camera looks down -z, x to the right, y up.
    const glm::vec3 foot = glm::vec3(toView * glm::vec4(spot, 1.0f));
    const glm::vec3 head = glm::vec3(toView * glm::vec4(spot + glm::vec3(0.0f, height, 0.0f), 1.0f));
    const glm::vec3 middle = 0.5f * (foot + head);
    const float tanV = std::tan(glm::radians(cam->fieldOfView) * 0.5f);
    const float tanH = tanV * screen.x / screen.y;

    // The stage in normalised device units.
    const glm::vec2 lo = stageMin / screen * 2.0f - 1.0f, hi = stageMax / screen * 2.0f - 1.0f;
    const glm::vec2 centre = 0.5f * (lo + hi), half = 0.5f * (hi - lo);

    // Far enough back that the figure fits the stage both ways...
    const float tall = std::abs(head.y - foot.y);
    const float distance = std::max(tall / (2.0f * half.y * tanV), width / (2.0f * half.x * tanH));
    // ...and across and up so that it stands in the stage's middle.
    glm::vec3 move;
    move.x = middle.x - centre.x * distance * tanH;
    move.y = middle.y - centre.y * distance * tanV;
    move.z = distance + middle.z;  // the figure ends up `distance` in front
    const glm::mat3 viewToWorld = glm::transpose(glm::mat3(toView));
    out = rigHome_ + viewToWorld * move;
    return true;
}

void ShowroomFraming::step(float fraction) {
    auto* ui = engine().service<ui::UiSystem>();
    glm::vec2 min, max;
    if (!ui || !activeStage(min, max)) return;  // the last framing holds
    glm::vec3 target;
    if (!framedPosition(min, max, glm::vec2(ui->screenSize()), target)) return;
    Transform& t = transform();
    t.localPosition += (target - t.localPosition) * std::clamp(fraction, 0.0f, 1.0f);
}

}  // namespace rh::frontend
