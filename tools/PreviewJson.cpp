/*
 * Turns one preview's statistics into a JSON object: the map side, the terrain share, the lands
 * with their origins, the object counts overall and per owner, the player positions, and the land
 * mask when it is asked for.
 */
#include "tools/PreviewJson.h"

nlohmann::json PreviewJson::Of(const preview::PreviewStats &stats, LandMask mask)
{
    nlohmann::json json;
    json["side"] = stats.side;
    json["terrainShare"] = stats.terrainShare;
    nlohmann::json lands = nlohmann::json::array();
    for (const auto &land : stats.lands)
        lands.push_back({{"line", land.line},
                         {"player", land.player},
                         {"asked", land.asked},
                         {"tiles", land.tiles},
                         {"x", land.origin.x},
                         {"y", land.origin.y}});
    json["lands"] = lands;
    json["objects"] = stats.objectCounts;
    nlohmann::json byPlayer = nlohmann::json::object();
    for (const auto &[owner, counts] : stats.objectsByPlayer)
        byPlayer[owner == 0 ? std::string("gaia") : std::to_string(owner)] = counts;
    json["objectsByPlayer"] = byPlayer;
    nlohmann::json players = nlohmann::json::array();
    for (const auto &p : stats.players)
        players.push_back({{"player", p.player}, {"team", p.team}, {"x", p.pos.x}, {"y", p.pos.y}});
    json["players"] = players;
    // The land mask is the only optional field, and it is written only for LandMask::Include.
    if (mask == LandMask::Include)
        json["landMask"] = stats.landMask;
    return json;
}
