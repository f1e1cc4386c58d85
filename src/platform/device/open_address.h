#pragma once
// Hands an address to the system's browser. Only web and store addresses are
// let through, so a bad setting cannot run a local file or a script; a store
// page (market:) goes as its https address, which a desktop can open. The
// opener is started directly, never through a shell.
#include "platform/device/log.h"

#include <chrono>
#include <string>
#include <string_view>

namespace tb {

enum class OpenResult {
    Opened,   // handed over (or the opener is still busy with it)
    Refused,  // not an address we open; nothing was started
    Failed,   // the opener could not be started or said it could not open it
};

// https:, http: and market: (the scheme in any case) with something after the colon.
bool isOpenableAddress(std::string_view address);
// The address a browser can show: a market: store page as its https page,
// anything else as it is.
std::string browserAddress(std::string_view address);

struct Opener {
    std::string program = "xdg-open";  // looked up on PATH unless it holds a '/'
    // How long to wait for the opener's verdict. One still running after this
    // is left to finish on its own (and reaped in the background), since
    // some openers only return when the browser they started closes.
    std::chrono::milliseconds patience{2000};
    // The opener's own output (and its browser's) is appended here, never to
    // the player's terminal; empty: it is thrown away.
    std::string outputPath;
};

// Never throws and never ends the game: every refusal or failure is one log
// line naming the address.
OpenResult openAddress(std::string_view address, Log& log);
OpenResult openAddress(std::string_view address, Log& log, const Opener& opener);
// For runs that must start nothing: the same refusals, and a line naming the
// address that would have been opened.
OpenResult logAddressInstead(std::string_view address, Log& log);

}  // namespace tb
