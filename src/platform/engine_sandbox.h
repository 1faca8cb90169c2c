#pragma once

namespace cenzurka {

// The browser engine inside Qt WebEngine refuses to run its sandbox for root and ends the whole
// process. For root the sandbox is turned off (QTWEBENGINE_DISABLE_SANDBOX) unless the
// environment says otherwise; must run before the engine starts, its processes inherit it.
void allowEngineAsRoot();

}  // namespace cenzurka
