#include "platform/ui/Layout.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace rh::ui {

namespace {

bool hasCanvasAncestor(const GameObject& o) {
    for (GameObject* p = o.parent(); p; p = p->parent())
        if (p->getComponent<Canvas>()) return true;
    return false;
}

Rect screenRectOf(const glm::mat4& world, const Rect& local) {
    glm::vec2 corners[4] = {local.min, {local.max.x, local.min.y}, local.max, {local.min.x, local.max.y}};
    Rect r{glm::vec2(1e30f), glm::vec2(-1e30f)};
    for (auto c : corners) {
        glm::vec2 p(world * glm::vec4(c, 0.0f, 1.0f));
        r.min = glm::min(r.min, p);
        r.max = glm::max(r.max, p);
    }
    return r;
}

void runLayoutHooks(GameObject& o) {
    for (auto& c : o.components())
        if (auto* u = componentAs<UiComponent>(c.get()); u && !o.destroyed()) u->onLayout();
}

// `parentRect` is in the parent's local space; `parentWorld` maps that
// space to screen pixels.
void layoutNode(GameObject& o, const Rect& parentRect, const glm::mat4& parentWorld) {
    runLayoutHooks(o);
    Rect own = parentRect;
    glm::mat4 world = parentWorld;
    if (auto* rt = o.getComponent<RectTransform>()) {
        rt->place(parentRect);
        world = parentWorld * o.transform().localMatrix();
        own = rt->placedRect();
        rt->setScreenRect(screenRectOf(world, own));
    }
    // An object without a RectTransform passes its parent's rectangle on
    // (it is taken to sit at its parent's origin). Hidden objects wait until
    // they are shown: the pass that draws them lays them out first.
    for (GameObject* c : o.children())
        if (c->activeInHierarchy()) layoutNode(*c, own, world);
}

}  // namespace

void layoutCanvas(Canvas& canvas, glm::vec2 screen) {
    GameObject& o = canvas.gameObject();
    float s = canvas.scaleFor(screen);
    canvas.setLayoutResult(screen, s);
    glm::vec2 size = screen / s;
    Transform& t = o.transform();
    t.localPosition = {screen.x * 0.5f, screen.y * 0.5f, t.localPosition.z};
    t.localRotation = glm::quat(1, 0, 0, 0);
    t.localScale = {s, s, 1.0f};
    runLayoutHooks(o);
    Rect local{-size * 0.5f, size * 0.5f};
    glm::mat4 world = t.localMatrix();
    if (auto* rt = o.getComponent<RectTransform>()) {
        rt->anchorMin = {0, 0};
        rt->anchorMax = {0, 0};
        rt->pivot = {0.5f, 0.5f};
        rt->sizeDelta = size;
        rt->setCanvasRect(local, glm::vec2(t.localPosition));
        rt->setScreenRect({{0, 0}, screen});
    }
    for (GameObject* c : o.children())
        if (c->activeInHierarchy()) layoutNode(*c, local, world);
}

void layoutAll(Engine& engine, glm::vec2 screen) {
    // Reads of the rectangles during the pass see the pass's own results.
    if (auto* ui = engine.service<UiSystem>()) ui->markLaidOut();
    for (Canvas* c : engine.findObjectsOfType<Canvas>(true))
        if (!c->gameObject().destroyed() && c->gameObject().activeInHierarchy() &&
            !hasCanvasAncestor(c->gameObject()))
            layoutCanvas(*c, screen);
}

glm::vec2 currentScreenSize(const Engine& engine) {
    if (auto* ui = engine.service<UiSystem>()) return glm::vec2(ui->screenSize());
    return {1920.0f, 1080.0f};
}

void layoutNow(Engine& engine) { layoutAll(engine, currentScreenSize(engine)); }

void layoutIfStale(Engine& engine) {
    auto* ui = engine.service<UiSystem>();
    if (ui && ui->layoutStale()) layoutAll(engine, glm::vec2(ui->screenSize()));
}

}  // namespace rh::ui
