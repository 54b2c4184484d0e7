/*
 * Builds the online services in the order they depend on one another: settings, embedded room
 * server, client, per-frame system, room exit. The server address starts from a built-in default,
 * which the settings file may replace and the command line overrides. Bad settings or rules stop
 * the setup with a message before the client exists, so the engine has been given nothing by then.
 */
#include "app/OnlineSetup.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "RoomServer.h"
#include "app/EmbeddedRooms.h"
#include "online/NetRoomExit.h"
#include "platform/core/DataFields.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineInternal.h"
#include "platform/core/JsonFile.h"
#include "platform/net/NetClient.h"
#include "platform/net/NetworkSystem.h"

namespace rh::app {

// Both are defined here because the unique_ptr members need the complete types to delete them, and
// the header only declares those types.
OnlineServices::OnlineServices() = default;
OnlineServices::~OnlineServices() = default;

bool installOnline(Engine& engine, const AppOptions& options, OnlineServices& out, std::string& err) {
    net::ServerSettings settings;
    std::string address = "127.0.0.1:27960";
    const std::string file = engine.assetDir() + "/settings/network.json";
    bool fromFile = false;
    // With an error code the check doesn't throw; a file that can't be looked up counts as absent,
    // and the defaults hold.
    if (std::error_code ec; std::filesystem::exists(file, ec)) {
        nlohmann::json j;
        if (!readBoundedJsonFile(file, j, err)) return false;
        DataFields f(file, j, err);
        if (!f.isObject("an object of network settings") || !f.onlyKnown({"server", "startLocalServer"}) ||
            !f.text("server", address) || !f.boolean("startLocalServer", settings.startLocalServer))
            return false;
        // Remembered for the message below, which names the file and its field only if the bad
        // address came from there.
        fromFile = j.contains("server");
    }
    if (!options.server.empty()) address = options.server;
    if (!net::parseServerAddress(address, settings.host, settings.port)) {
        const std::string what = "expected HOST:PORT, got " + quotePrefix(address);
        err = options.server.empty() && fromFile
                  ? fieldError(file, "", "server", what)
                  : "room server address " + quotePrefix(address) + " is not HOST:PORT";
        return false;
    }
    out.embedded = std::make_unique<EmbeddedRooms>(!options.quiet);
    // Without the game's room rules this copy joins servers but starts none.
    const std::string rulesFile = rooms::roomRulesPath(engine.assetDir());
    if (std::filesystem::exists(rulesFile)) {
        rooms::RoomRules rules;
        if (!rooms::RoomRules::load(rulesFile, rules, err)) return false;
        out.embedded->setRules(std::move(rules));
    }
    out.client = std::make_unique<net::NetClient>();
    out.client->setServer(settings);
    // The starter keeps this bare pointer for as long as the client has it. OnlineServices
    // declares embedded first, so it is destroyed last, after the client.
    EmbeddedRooms* embedded = out.embedded.get();
    out.client->setLocalServerStarter(
        [embedded](std::uint16_t port, const std::string& version, std::string& e) {
            return embedded->start(port, version, e);
        });
    // The engine gets plain pointers to the client, the system and the room exit, while ownership
    // stays with out. So out must live as long as the engine uses them.
    engine.setService<net::NetClient>(out.client.get());
    out.system = std::make_unique<net::NetworkSystem>(engine, *out.client);
    EngineInternal::addSystem(engine, out.system.get());
    out.roomExit = std::make_unique<NetRoomExit>(*out.client);
    engine.setService<RoomExit>(out.roomExit.get());
    return true;
}

}  // namespace rh::app
