#include "platform/ui/Layout.h"

#include <glm/gtc/matrix_transform.hpp>
#include <vector>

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

// A laid-out object's rectangle in its own local space and the matrix from
// that space to screen pixels: what its children are placed in.
struct Placed {
    Rect rect;
    glm::mat4 world;
};

// `parent` is the parent's placement. An object without a RectTransform
// passes its parent's rectangle on (it is taken to sit at its parent's
// origin).
Placed placeNode(GameObject& o, const Placed& parent) {
    runLayoutHooks(o);
    Placed own = parent;
    if (auto* rt = o.getComponent<RectTransform>()) {
        rt->place(parent.rect);
        own.world = parent.world * o.transform().localMatrix();
        own.rect = rt->placedRect();
        rt->setScreenRect(screenRectOf(own.world, own.rect));
    }
    return own;
}

// Hidden objects wait until they are shown: the pass that draws them lays
// them out first.
void layoutNode(GameObject& o, const Placed& parent) {
    const Placed own = placeNode(o, parent);
    for (GameObject* c : o.children())
        if (c->activeInHierarchy()) layoutNode(*c, own);
}

Placed placeCanvas(Canvas& canvas, glm::vec2 screen) {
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
    if (auto* rt = o.getComponent<RectTransform>()) {
        rt->anchorMin = {0, 0};
        rt->anchorMax = {0, 0};
        rt->pivot = {0.5f, 0.5f};
        rt->sizeDelta = size;
        rt->setCanvasRect(local, glm::vec2(t.localPosition));
        rt->setScreenRect({{0, 0}, screen});
    }
    return {local, t.localMatrix()};
}

}  // namespace

void layoutCanvas(Canvas& canvas, glm::vec2 screen) {
    const Placed own = placeCanvas(canvas, screen);
    for (GameObject* c : canvas.gameObject().children())
        if (c->activeInHierarchy()) layoutNode(*c, own);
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

void layoutIfStale(GameObject& object) {
    auto* ui = object.engine().service<UiSystem>();
    if (!ui || !ui->layoutStale()) return;
    // The objects from the outermost canvas down to this one: each is placed
    // in its parent alone, so laying out the line gives what a full pass
    // would give this object, with none of the rest of the screen.
    std::vector<GameObject*> line;
    Canvas* root = nullptr;
    std::size_t rootAt = 0;
    for (GameObject* o = &object; o; o = o->parent()) {
        line.push_back(o);
        if (auto* c = o->getComponent<Canvas>()) {
            root = c;
            rootAt = line.size() - 1;
        }
    }
    // Not on a canvas, or hidden: a full pass would leave it as it is.
    if (!root || object.destroyed() || !object.activeInHierarchy()) return;
    Placed placed = placeCanvas(*root, glm::vec2(ui->screenSize()));
    for (std::size_t i = rootAt; i-- > 0;) placed = placeNode(*line[i], placed);
}

void layoutIfStale(const RectTransform& rect) {
    auto* ui = rect.engine().service<UiSystem>();
    if (!ui || !ui->layoutStale() || rect.readLaidOutIn(ui->framePass())) return;
    layoutIfStale(rect.gameObject());
    rect.markReadLaidOut(ui->framePass());
}

}  // namespace rh::ui
