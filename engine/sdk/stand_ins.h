#pragma once
// Wires the outside-SDK stand-ins into an engine for a real run, each kept as an engine
// service (engine.service<sdk::AdMediation>() and so on), with its files in the data folder:
//   analytics.jsonl        analytics events, one JSON line each
//   remote_config.json     optional: the values a remote-config fetch finds
//   store/pending.json     purchases accepted and not yet confirmed by the game
//   store/receipt-key      the per-installation receipt signing key (owner-only)
// With no data folder everything stays in memory. The HTTP client (net::HttpClient, libcurl)
// and the reachability flag (net::Reachability) are installed beside them.
namespace engine {
class Engine;
class Script;
}  // namespace engine

namespace engine::sdk {

void installStandIns(Engine& engine);

/// "ad close", "ad click", "purchase buy", "purchase decline": answer the overlay showing now.
void registerStandInScriptCommands(Script& script);

}  // namespace engine::sdk
