/*
 * Turns the client's state into one line of player-facing text. update() fetches the client each
 * frame and hands it to lineFor(), which keeps no state and depends only on the client and the
 * mode.
 */
#include "online/NetStatusLine.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/net/NetClient.h"
#include "platform/ui/Text.h"

namespace rh {

RH_DEFINE_COMPONENT(NetStatusLine)

void NetStatusLine::describe(TypeBuilder<NetStatusLine>& t) {
    t.field("Label", &NetStatusLine::Label).field("Mode", &NetStatusLine::Mode);
}

std::string NetStatusLine::lineFor(const net::NetClient& c, int mode) {
    using net::ClientState;
    const std::string server = c.server().host + ":" + std::to_string(c.server().port);
    const std::string ping = "ping " + std::to_string(c.roundTripMs()) + " ms";
    // Each state but Joined returns its own text, whatever the mode. Joined falls out of the
    // switch because its text depends on the mode: with 1 of 2 players and 35 ms, mode 2 gives
    // "Online - ping 35 ms", the others "SecuredRoom42 - 1 of 2 players - ping 35 ms".
    switch (c.clientState()) {
        case ClientState::PeerCreated:
        case ClientState::ConnectingToServer:
        case ClientState::Handshaking:
            return "Connecting to " + server + "...";
        case ClientState::StartingLocalServer:
            return "No server answered: starting one on this machine...";
        case ClientState::Refused:
            return "Refused by " + server + ": " + c.lastError();
        case ClientState::Disconnected:
            return c.lastError().empty() ? "Not connected" : "Not connected: " + c.lastError();
        case ClientState::Disconnecting:
            return "Leaving...";
        case ClientState::Leaving:
            return "Leaving the room...";
        case ClientState::JoinedLobby:
        case ClientState::JoiningRoom:
        case ClientState::CreatingRoom:
            return "Searching for an opponent on " + server + "...";
        case ClientState::Joined:
            break;
    }
    if (mode == 2) return "Online - " + ping;
    return c.room().name + " - " + std::to_string(c.playerList().size()) + " of " +
           std::to_string(int(c.roomOptions().maxPlayers)) + " players - " + ping;
}

void NetStatusLine::update() {
    auto* c = engine().service<net::NetClient>();
    if (!c || !Label) return;
    // Checked before the text is written, so the search line never shows room details. Nothing in
    // this class activates the object again.
    if (Mode == 0 && c->inRoom()) {
        gameObject().setActive(false);
        return;
    }
    Label->setText(lineFor(*c, Mode));
}

}  // namespace rh
