/*
 * Keeps the single game database, built on first use, and fills it from gamedata.bin, logging why
 * a read failed.
 */
#include "engine/Hge.h"
#include "game/app/GameData.h"

CGameData& GetGameData() {
    static CGameData data;
    return data;
}

bool ReadGameData(GF::THolder<GF::IDataInputStream> stream) {
    std::string why = "no stream";
    if (stream && ParseGameData(*stream, GetGameData(), why)) return true;
    hgeLog("gamedata.bin: %s", why.c_str());
    return false;
}
