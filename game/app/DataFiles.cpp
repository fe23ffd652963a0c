/*
 * Finds each data file in Binary_2 first, then Binary, and passes its stream to the matching table
 * reader. A false answer means the file could not be opened or its contents were refused, and the
 * reason is logged.
 */
#include "game/app/DataFiles.h"

#include "engine/Hge.h"
#include "framework/core/DataStreams.h"
#include "game/app/GameData.h"
#include "game/app/LevelsData.h"
#include "game/app/LibData.h"

namespace {

bool ReadDataFile(const std::string& fileName, bool (*reader)(GF::THolder<GF::IDataInputStream>)) {
    GF::THolder<GF::IDataInputStream> stream = OpenDataFile(fileName);
    if (!stream) {
        // A file that is there but was refused for its size is named by the engine already.
        const CEngineRef hge;
        bool present = false;
        // The absence is logged only when neither folder holds the file at all.
        for (const char* folder : {"Binary_2\\", "Binary\\"})
            present = present || hge->Resource_Exists((folder + fileName).c_str());
        if (!present) hgeLog("%s is in neither Binary_2 nor Binary", fileName.c_str());
        return false;
    }
    // This failure is the reader refusing the contents, unlike the open failure above.
    if (!reader(std::move(stream))) {
        hgeLog("%s was refused: the tables keep what they held", fileName.c_str());
        return false;
    }
    return true;
}

}  // namespace

GF::THolder<GF::IDataInputStream> OpenDataFile(const std::string& fileName) {
    // Binary_2 is tried first, so a file in both folders is read from Binary_2. Each folder gets a
    // new reader.
    for (const char* folder : {"Binary_2\\", "Binary\\"}) {
        GF::THolder<GF::IDataInputStream> stream = GF::CreateBlobReader();
        if (stream->Open((folder + fileName).c_str())) return stream;
    }
    return {};
}

bool OpenGameDataFile(const std::string& fileName) {
    return ReadDataFile(fileName, &ReadGameData);
}

bool OpenLevelsDataFile(const std::string& fileName) {
    return ReadDataFile(fileName, &ReadLevelsData);
}

bool OpenLibDataFile(const std::string& fileName) {
    return ReadDataFile(fileName, &ReadLibData);
}
