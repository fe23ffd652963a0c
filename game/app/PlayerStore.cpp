/*
 * Reads and writes player profiles and the player store through the shared record format. It also
 * frames the store inside the settings file as a four-byte version word followed by the store,
 * with a size check when writing and version, size and trailing-byte checks when reading.
 */
#include "game/app/PlayerStore.h"

#include "framework/core/MemoryStreams.h"
#include "game/app/DataFormat.h"

bool ReadPlayerProfile(GF::CInputStream& in, CPlayerProfile& profile) {
    std::string why;
    // The reason for a failure is dropped; only the answer reaches the caller.
    return ReadRecord(in, profile, why);
}

void WritePlayerProfile(GF::COutputStream& out, const CPlayerProfile& profile) {
    WriteRecord(out, profile);
}

bool LoadPlayerStore(GF::CInputStream& in, CPlayerStore& store, std::string& why) {
    return ReadRecord(in, store, why);
}

void SavePlayerStore(GF::COutputStream& out, const CPlayerStore& store) {
    WriteRecord(out, store);
}

bool SaveSettingsPart(GF::COutputStream& out, const CPlayerStore& store) {
    GF::CMemoryOutputStream part;
    // Written to memory first so its size is known before any byte reaches out.
    SavePlayerStore(part, store);
    if (part.data.size() > kMaxReadStoreBytes) {
        out.SetFailed();
        return false;
    }
    GF::WriteInt32BE(out, store.version);
    out.Write(part.data.data(), static_cast<unsigned>(part.data.size()));
    return true;
}

ESettingsPart LoadSettingsPart(GF::CInputStream& in, CPlayerStore& store, std::string& why) {
    int32_t version = 0;
    if (in.Remaining() < 4 || !GF::ReadInt32BE(in, version)) {
        why = "it ends before the game's version word";
        return ESettingsPart::OtherVersion;
    }
    if (version != store.version) {
        why = "version " + std::to_string(version) + ", the game data's is " + std::to_string(store.version);
        return ESettingsPart::OtherVersion;
    }
    // Checked before parsing, so an oversized store is never read.
    if (in.Remaining() > kMaxReadStoreBytes) {
        why = "its player store takes " + std::to_string(in.Remaining()) + " bytes, more than the " +
              std::to_string(kMaxReadStoreBytes) + " it may";
        return ESettingsPart::Damaged;
    }
    CPlayerStore saved;
    if (!LoadPlayerStore(in, saved, why)) return ESettingsPart::Damaged;
    if (saved.version != version) {
        why = "the store's version " + std::to_string(saved.version) + " differs from the leading " +
              std::to_string(version);
        return ESettingsPart::Damaged;
    }
    // The store is the file's last part: more after it is not a file the game wrote.
    if (in.Remaining() > 0) {
        why = std::to_string(in.Remaining()) + " bytes follow the player store";
        return ESettingsPart::Damaged;
    }
    // Replaced only after every check passed; on any earlier return store is left as it was.
    store = std::move(saved);
    return ESettingsPart::Loaded;
}
