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
constexpr float kWidestFov = 100.0f;  // degrees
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

bool ShowroomFraming::framedView(glm::vec2 stageMin, glm::vec2 stageMax, glm::vec2 screen,
                                 glm::vec3& position, float& fov) const {
    // A window that has not reported its size yet, or a stage not laid out
    // yet, frames nothing: the last framing holds.
    const glm::vec2 stage = stageMax - stageMin;
    if (!camera.get() || screen.x < kLeastPixels || screen.y < kLeastPixels || stage.x < kLeastPixels ||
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
    const float distance = -middle.z;
    const float aspect = screen.x / screen.y;
    if (distance <= 0.0f) return false;

    // The stage in normalised device units.
    const glm::vec2 lo = stageMin / screen * 2.0f - 1.0f, hi = stageMax / screen * 2.0f - 1.0f;
    const glm::vec2 centre = 0.5f * (lo + hi), half = 0.5f * (hi - lo);

    // A lens wide enough that the figure fits the stage both ways (the
    // camera keeps its distance: further back, the ring's near side would
    // come between)...
    const float tall = std::abs(head.y - foot.y);
    const float tanV =
        std::max(tall / (2.0f * half.y * distance), width / (2.0f * half.x * distance * aspect));
    const float tanH = tanV * aspect;
    fov = std::min(glm::degrees(2.0f * std::atan(tanV)), kWidestFov);
    // ...and a step across and up so that it stands in the stage's middle.
    const glm::vec3 move(middle.x - centre.x * distance * tanH, middle.y - centre.y * distance * tanV, 0.0f);
    position = rigHome_ + glm::transpose(glm::mat3(toView)) * move;
    return true;
}

void ShowroomFraming::step(float fraction) {
    auto* ui = engine().service<ui::UiSystem>();
    Camera* cam = camera.get();
    glm::vec2 min, max;
    if (!ui || !cam || !activeStage(min, max)) return;  // the last framing holds
    glm::vec3 position;
    float fov = 0.0f;
    if (!framedView(min, max, glm::vec2(ui->screenSize()), position, fov)) return;
    const float k = std::clamp(fraction, 0.0f, 1.0f);
    Transform& t = transform();
    t.localPosition += (position - t.localPosition) * k;
    cam->fieldOfView += (fov - cam->fieldOfView) * k;
}

}  // namespace rh::frontend
