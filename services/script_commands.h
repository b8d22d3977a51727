#pragma once
// Script commands for the outside services of a headless run (registered by the runtime):
//   ads ready [SECONDS]      runs frames until both ad units hold an ad (default 10 s)
//   ads rewarded LOCATION    asks AdsManager for a rewarded video; the answer is kept
//   ads answer [SECONDS]     runs frames until that request is answered (default 30 s) and
//                            prints "rewarded LOCATION: true|false"
namespace engine {
class Script;
}

namespace services {

void registerScriptCommands(engine::Script& script);

}  // namespace services
