#include "app/OnlineSetup.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "RoomServer.h"
#include "app/EmbeddedRooms.h"
#include "online/NetRoomExit.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineInternal.h"
#include "platform/net/NetClient.h"
#include "platform/net/NetworkSystem.h"

namespace rh::app {

OnlineServices::OnlineServices() = default;
OnlineServices::~OnlineServices() = default;

bool installOnline(Engine& engine, const AppOptions& options, OnlineServices& out, std::string& err) {
    net::ServerSettings settings;
    std::string address = "127.0.0.1:27960";
    const std::string file = engine.assetDir() + "/settings/network.json";
    if (std::filesystem::exists(file)) {
        std::ifstream in(file);
        nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        if (j.is_discarded() || !j.is_object()) {
            err = file + ": not a JSON object";
            return false;
        }
        if (j.contains("server")) {
            if (!j["server"].is_string()) {
                err = file + ": \"server\" must be a HOST:PORT string";
                return false;
            }
            address = j["server"].get<std::string>();
        }
        if (j.contains("startLocalServer")) {
            if (!j["startLocalServer"].is_boolean()) {
                err = file + ": \"startLocalServer\" must be true or false";
                return false;
            }
            settings.startLocalServer = j["startLocalServer"].get<bool>();
        }
    }
    if (!options.server.empty()) address = options.server;
    if (!net::parseServerAddress(address, settings.host, settings.port)) {
        err = "room server address '" + address + "' is not HOST:PORT";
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
    EmbeddedRooms* embedded = out.embedded.get();
    out.client->setLocalServerStarter(
        [embedded](std::uint16_t port, const std::string& version, std::string& e) {
            return embedded->start(port, version, e);
        });
    engine.setService<net::NetClient>(out.client.get());
    out.system = std::make_unique<net::NetworkSystem>(engine, *out.client);
    EngineInternal::addSystem(engine, out.system.get());
    out.roomExit = std::make_unique<NetRoomExit>(*out.client);
    engine.setService<RoomExit>(out.roomExit.get());
    return true;
}

}  // namespace rh::app
