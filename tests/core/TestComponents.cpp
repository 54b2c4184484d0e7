/*
 * Supplies the shared hook log, the names under which data reaches the two test components, and a
 * ready engine. The log is one list for the whole process. makeTestEngine registers the components
 * before any scene can name them and then empties the log, so making a second engine also wipes
 * the first one's entries.
 */
#include "TestComponents.h"

#include "platform/core/EngineRunner.h"
#include "platform/core/TypeBuilder.h"

namespace rh::test {

std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

RH_DEFINE_COMPONENT(Recorder)
RH_DEFINE_COMPONENT(Counter)

void Recorder::describe(TypeBuilder<Recorder>& t) {
    t.field("label", &Recorder::label)
        .field("count", &Recorder::count)
        .field("other", &Recorder::other)
        .field("peer", &Recorder::peer)
        .field("names", &Recorder::names)
        .field("offset", &Recorder::offset)
        .field("onPoke", &Recorder::onPoke)
        .field("logFrames", &Recorder::logFrames);
    // These names are what invoke and the event lists look up.
    t.method("Ping", &Recorder::Ping)
        .method("Add", &Recorder::Add)
        .method("DestroyOther", &Recorder::DestroyOther);
}

void Counter::describe(TypeBuilder<Counter>& t) { t.field("updates", &Counter::updates); }

void registerTestComponents(ComponentRegistry& r) {
    r.add<Recorder>();
    r.add<Counter>();
}

std::unique_ptr<EngineRunner> makeTestEngine() {
    auto e = std::make_unique<EngineRunner>();
    e->setAssetDir(CORE_TEST_ASSETS);
    registerTestComponents(e->registry());
    journal().clear();
    return e;
}

}  // namespace rh::test
