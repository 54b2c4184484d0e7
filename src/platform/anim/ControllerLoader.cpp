/*
 * Builds a ControllerDef from JSON, replacing the names that link parameters, states and
 * transitions with indices. A Reader fills one definition section by section, each step resolving
 * names against what earlier steps stored, and takes clips from the ClipLibrary passed in. Curve
 * bindings come last, as they need both the parameters and the clips. The public functions end in
 * parseDocument, which reads a file or a given text, runs the Reader and turns exceptions into a
 * failure result.
 */
#include "platform/anim/ControllerLoader.h"

#include <algorithm>

#include "platform/anim/JsonFields.h"

namespace rh::anim {

using namespace json_fields;

namespace {

// Good for one document: read moves def_ out at the end. It holds only a reference to the library,
// which must outlive it.
class Reader {
public:
    explicit Reader(ClipLibrary& clips) : clips_(clips) {}

    // The order of the steps matters. Blends look up parameters, transitions look up both
    // parameters and states, and bindCurves walks the finished lists. Only "states" is required.
    ControllerDef read(const Json& doc) {
        object(doc, "");
        if (const Json* v = find(doc, "name")) def_.name = string(*v, "name");
        if (const Json* v = find(doc, "parameters")) readParameters(*v, "parameters");
        readStates(require(doc, "states", ""), "states");
        // Without this field defaultState stays 0, the first state in the file.
        if (const Json* v = find(doc, "default_state")) {
            def_.defaultState = stateRef(*v, "default_state");
        }
        if (const Json* v = find(doc, "transitions")) readTransitions(*v, "transitions");
        bindCurves();
        // def_ is a member, so a plain return would copy it.
        return std::move(def_);
    }

private:
    void readParameters(const Json& list, const std::string& path) {
        array(list, path);
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string p = element(path, i);
            const Json& item = object(list[i], p);
            ParamDef param;
            param.name = string(require(item, "name", p), member(p, "name"));
            // Checked before the parameter is stored, so it compares against earlier entries only.
            // Lookups return the first match, which would leave a second parameter of the same
            // name out of reach.
            if (def_.parameterIndex(param.name) >= 0)
                fail(member(p, "name"), "duplicate parameter \"" + param.name + "\"");
            const std::string type = string(require(item, "type", p), member(p, "type"));
            const Json* def = find(item, "default");
            const std::string defPath = member(p, "default");
            if (type == "float") {
                param.type = ParamType::Float;
                if (def) param.defaultValue = number(*def, defPath);
            } else if (type == "bool") {
                param.type = ParamType::Bool;
                // Bools and triggers share the float storage: true becomes 1 and false becomes 0.
                if (def) param.defaultValue = boolean(*def, defPath) ? 1.0f : 0.0f;
            } else if (type == "trigger") {
                param.type = ParamType::Trigger;
                if (def) param.defaultValue = boolean(*def, defPath) ? 1.0f : 0.0f;
            } else {
                fail(member(p, "type"), "unknown parameter type \"" + type + "\" (float, bool or trigger)");
            }
            def_.parameters.push_back(std::move(param));
        }
    }

    // The returned index is always valid for def_.parameters. Checking the type here means a blend
    // can't be driven by a bool, nor a "greater" condition test a trigger.
    int paramRef(const Json& value, const std::string& path, ParamType expected) {
        const std::string name = string(value, path);
        const int index = def_.parameterIndex(name);
        if (index < 0) fail(path, "unknown parameter \"" + name + "\"");
        if (def_.parameters[static_cast<std::size_t>(index)].type != expected)
            fail(path, "parameter \"" + name + "\" has the wrong type");
        return index;
    }

    int stateRef(const Json& value, const std::string& path) {
        const std::string name = string(value, path);
        const int index = def_.stateIndex(name);
        if (index < 0) fail(path, "unknown state \"" + name + "\"");
        return index;
    }

    // Never returns null, so bindCurves can use the clip without a check. States that name the
    // same clip share it through the library, and the loader's message is passed on to show why a
    // clip failed.
    std::shared_ptr<const Clip> clipRef(const Json& value, const std::string& path) {
        const std::string name = string(value, path);
        std::string error;
        auto clip = clips_.get(name, &error);
        if (!clip) fail(path, "clip \"" + name + "\" could not be loaded: " + error);
        return clip;
    }

    void readChildren(const Json& blend, const std::string& path, StateDef& state, bool twoD) {
        const std::string listPath = member(path, "children");
        const Json& list = array(require(blend, "children", path), listPath);
        if (list.empty()) fail(listPath, "a blend needs at least one child");
        // stateMotionWeights gathers thresholds or positions into stack arrays of this size, so a
        // longer list would write past their end.
        if (list.size() > kMaxBlendChildren)
            fail(listPath, "a blend takes at most " + std::to_string(kMaxBlendChildren) + " children");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string p = element(listPath, i);
            const Json& item = object(list[i], p);
            MotionDef motion;
            motion.clip = clipRef(require(item, "clip", p), member(p, "clip"));
            if (twoD)
                motion.position = vec2(require(item, "pos", p), member(p, "pos"));
            else
                motion.threshold = number(require(item, "threshold", p), member(p, "threshold"));
            state.motions.push_back(std::move(motion));
        }
        // blend1DWeights searches the thresholds in ascending order. Whole MotionDefs are sorted,
        // so each clip stays with its threshold. Children of a 2D blend keep file order, which
        // decides who gets the weight when two share a position.
        if (!twoD)
            std::stable_sort(
                state.motions.begin(), state.motions.end(),
                [](const MotionDef& a, const MotionDef& b) { return a.threshold < b.threshold; });
    }

    void readStates(const Json& list, const std::string& path) {
        array(list, path);
        if (list.empty()) fail(path, "a controller needs at least one state");
        // Names first, so transitions and default_state can refer to any state.
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string p = element(path, i);
            const Json& item = object(list[i], p);
            StateDef state;
            state.name = string(require(item, "name", p), member(p, "name"));
            // As with parameters, only states already stored are compared, so the second use of a
            // name is the one reported.
            if (def_.stateIndex(state.name) >= 0)
                fail(member(p, "name"), "duplicate state \"" + state.name + "\"");
            if (const Json* v = find(item, "speed")) state.speed = number(*v, member(p, "speed"));
            const Json* clip = find(item, "clip");
            const Json* b1 = find(item, "blend1d");
            const Json* b2 = find(item, "blend2d");
            // Each comparison counts as 0 or 1. A state with both clip and blend1d adds up to 2
            // and one with none to 0; both are rejected, so the last branch below can rely on b2.
            if ((clip != nullptr) + (b1 != nullptr) + (b2 != nullptr) != 1)
                fail(p, "a state needs exactly one of clip, blend1d, blend2d");
            if (clip) {
                state.kind = StateKind::Clip;
                MotionDef motion;
                // A plain clip is stored as a single motion, so code that walks motions needs no
                // special case for it.
                motion.clip = clipRef(*clip, member(p, "clip"));
                state.motions.push_back(std::move(motion));
            } else if (b1) {
                const std::string bp = member(p, "blend1d");
                object(*b1, bp);
                state.kind = StateKind::Blend1D;
                state.paramX = paramRef(require(*b1, "param", bp), member(bp, "param"), ParamType::Float);
                readChildren(*b1, bp, state, false);
            } else {
                const std::string bp = member(p, "blend2d");
                object(*b2, bp);
                state.kind = StateKind::Blend2D;
                state.paramX = paramRef(require(*b2, "x", bp), member(bp, "x"), ParamType::Float);
                state.paramY = paramRef(require(*b2, "y", bp), member(bp, "y"), ParamType::Float);
                readChildren(*b2, bp, state, true);
            }
            // Tracks the largest motion count: states with 3, 1 and 5 motions give 5. A weight
            // buffer of that size fits any state of the controller.
            def_.maxMotionsPerState = std::max(def_.maxMotionsPerState, state.motions.size());
            def_.states.push_back(std::move(state));
        }
    }

    // The op decides which parameter type is accepted and whether "value" is read. It is required
    // for greater, less and equals; for the other ops value stays 0 and a "value" in the file is
    // ignored.
    ConditionDef readCondition(const Json& item, const std::string& p) {
        object(item, p);
        ConditionDef c;
        const Json& paramJson = require(item, "param", p);
        const std::string opPath = member(p, "op");
        const std::string op = string(require(item, "op", p), opPath);
        const std::string paramPath = member(p, "param");
        if (op == "true" || op == "false") {
            c.op = op == "true" ? ConditionOp::True : ConditionOp::False;
            c.param = paramRef(paramJson, paramPath, ParamType::Bool);
        } else if (op == "greater" || op == "less" || op == "equals") {
            c.op = op == "greater" ? ConditionOp::Greater
                   : op == "less"  ? ConditionOp::Less
                                   : ConditionOp::Equals;
            c.param = paramRef(paramJson, paramPath, ParamType::Float);
            c.value = number(require(item, "value", p), member(p, "value"));
        } else if (op == "trigger") {
            c.op = ConditionOp::Trigger;
            c.param = paramRef(paramJson, paramPath, ParamType::Trigger);
        } else {
            fail(opPath, "unknown condition op \"" + op + "\"");
        }
        return c;
    }

    // Needs the full state list, both to resolve names and to add each transition to its source
    // state.
    void readTransitions(const Json& list, const std::string& path) {
        array(list, path);
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string p = element(path, i);
            const Json& item = object(list[i], p);
            TransitionDef t;
            const Json& from = require(item, "from", p);
            // The type test comes first because get throws on a value that isn't a string, without
            // the field's path. Such a value goes to stateRef instead, which reports it with the
            // path. As "*" is taken here, a state of that name can't be given as a source.
            if (from.is_string() && from.get<std::string>() == "*")
                t.from = -1;
            else
                t.from = stateRef(from, member(p, "from"));
            t.to = stateRef(require(item, "to", p), member(p, "to"));
            if (const Json* v = find(item, "conditions")) {
                const std::string cp = member(p, "conditions");
                array(*v, cp);
                for (std::size_t c = 0; c < v->size(); ++c)
                    t.conditions.push_back(readCondition((*v)[c], element(cp, c)));
            }
            if (const Json* v = find(item, "exit_time")) {
                // Set by the presence of the field, so an exit_time of 0 still counts as one.
                t.hasExitTime = true;
                t.exitTime = number(*v, member(p, "exit_time"));
            }
            // With neither, nothing would say when to take the transition.
            if (t.conditions.empty() && !t.hasExitTime)
                fail(p, "a transition without conditions needs an exit_time");
            if (const Json* v = find(item, "duration")) {
                t.duration = number(*v, member(p, "duration"));
                if (t.duration < 0) fail(member(p, "duration"), "must not be negative");
            }
            if (const Json* v = find(item, "can_self")) t.canSelf = boolean(*v, member(p, "can_self"));
            // The size before the push is the index this transition will get: 2 for the third one.
            // The lists store indices, which stay valid when the vector reallocates.
            const int index = static_cast<int>(def_.transitions.size());
            if (t.from < 0)
                def_.anyStateTransitions.push_back(index);
            else
                def_.states[static_cast<std::size_t>(t.from)].transitions.push_back(index);
            def_.transitions.push_back(std::move(t));
        }
    }

    // A float parameter becomes curve-driven when any clip of the controller
    // carries a curve of its name.
    void bindCurves() {
        // Parameters are the outer loop, so curveDrivenParameters comes out ascending and without
        // duplicates.
        for (std::size_t p = 0; p < def_.parameters.size(); ++p) {
            ParamDef& param = def_.parameters[p];
            if (param.type != ParamType::Float) continue;
            for (StateDef& state : def_.states) {
                for (MotionDef& motion : state.motions) {
                    // Looked up per motion because clips may list their curves in different order.
                    // If parameter 2 matches curve 0 in one clip and curve 1 in another, their
                    // bindings are (0, 2) and (1, 2).
                    const int curve = motion.clip->curveIndex(param.name);
                    // A clip without the curve just gets no binding; the parameter can still be
                    // curve-driven through other clips.
                    if (curve < 0) continue;
                    motion.curveBindings.emplace_back(curve, static_cast<int>(p));
                    param.curveDriven = true;
                }
            }
            // Waits until all motions are seen, so a parameter is listed once however many clips
            // carry its curve.
            if (param.curveDriven) def_.curveDrivenParameters.push_back(static_cast<int>(p));
        }
    }

    ClipLibrary& clips_;
    ControllerDef def_;
};

// With text set, source only labels errors; with a null text it is also the path to read.
ControllerResult parseDocument(const std::string& source, ClipLibrary& clips, const std::string* text) {
    try {
        const Json doc = text ? parseText(*text) : parseFile(source);
        // If reading throws, the half-built definition is discarded, but clips already loaded stay
        // in the library.
        auto def = std::make_shared<ControllerDef>(Reader(clips).read(doc));
        return ControllerResult::success(std::move(def));
    } catch (const FieldError& e) {
        return ControllerResult::failure(e.path.empty() ? source + ": " + e.problem
                                                        : source + ": " + e.path + ": " + e.problem);
    } catch (const std::exception& e) {
        return ControllerResult::failure(source + ": " + e.what());
    }
}

}  // namespace

std::string defaultControllerDirectory() { return std::string(RH_ASSET_DIR) + "/animation/controllers"; }

ControllerResult loadController(const std::string& filePath, ClipLibrary& clips) {
    return parseDocument(filePath, clips, nullptr);
}

ControllerResult loadControllerByName(const std::string& name, ClipLibrary& clips) {
    return loadController(defaultControllerDirectory() + "/" + name + ".json", clips);
}

// Only the controller itself comes from the text. Clips it names are still requested from the
// library, which may read them from disk.
ControllerResult parseController(const std::string& jsonText, const std::string& sourceName,
                                 ClipLibrary& clips) {
    return parseDocument(sourceName, clips, &jsonText);
}

}  // namespace rh::anim
