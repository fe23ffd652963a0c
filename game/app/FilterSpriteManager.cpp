/*
 * Cuts single cells out of filter sheets as sprites, through one lazily created manager instance.
 * GetSprite checks the cell against the filter's frame grid from the lib data. GetFilterTexture
 * then finds the sheet's texture through the first object of the filter's "Devices" animation data
 * and its first sprite resource, caching it by filter name. The sprite gets the cell's rectangle
 * and a centred hot spot.
 */
#include "game/app/FilterSpriteManager.h"

#include "engine/Hge.h"
#include "framework/resources/AnimationData.h"
#include "framework/resources/Resource.h"
#include "framework/resources/ResourceCache.h"
#include "game/app/LibData.h"

using GF::THolder;
using GF::HGENS::CHGESprite;

namespace {

THolder<CFilterSpriteManager>& Instance() {
    static THolder<CFilterSpriteManager> instance;
    return instance;
}

}  // namespace

THolder<CFilterSpriteManager> CFilterSpriteManager::GetInstance() {
    THolder<CFilterSpriteManager>& instance = Instance();
    // Created on first request; after DropInstance the next request builds a fresh manager with an
    // empty texture cache.
    if (!instance) instance = THolder<CFilterSpriteManager>(new CFilterSpriteManager);
    return instance;
}

void CFilterSpriteManager::DropInstance() {
    Instance().Reset();
}

THolder<CHGESprite> CFilterSpriteManager::GetSprite(const std::string& filter, int cell) {
    const CFrameGridInfo* grid = GetLibData().FindFrameGrid(filter);
    if (!grid) return {};
    const int columns = grid->Columns(), rows = grid->Rows();
    if (columns <= 0 || rows <= 0) {
        hgeLog("Filter \"%s\": no whole cell of %d x %d in a sheet of %d x %d", filter.c_str(),
               grid->CellWidth, grid->CellHeight, grid->Width, grid->Height);
        return {};
    }
    if (cell < 0 || cell >= columns * rows) {
        hgeLog("Filter \"%s\": no cell %d in its %d x %d cells", filter.c_str(), cell, columns, rows);
        return {};
    }
    const HTEXTURE texture = GetFilterTexture(filter);
    if (!texture) return {};
    // Cells run row by row: with 4 columns, cell 6 is row 1, column 2, taken from (2 * width,
    // height).
    const int row = cell / columns, column = cell - row * columns;
    const auto width = static_cast<float>(grid->CellWidth), height = static_cast<float>(grid->CellHeight);
    THolder<CHGESprite> sprite = GF::MakeHolder<CHGESprite>(texture, width * static_cast<float>(column),
                                                            height * static_cast<float>(row), width, height);
    sprite->SetHotSpot(width * 0.5f, height * 0.5f);
    return sprite;
}

HTEXTURE CFilterSpriteManager::GetFilterTexture(const std::string& filter) {
    if (const auto it = m_textures.find(filter); it != m_textures.end()) return it->second;
    const THolder<GF::HGENS::CResource> resource = GF::GetResource();
    const THolder<GF::IAnimationData> data = resource->GetAnimationData("Devices", filter);
    if (!data || data->GetObjectDataCount() == 0) return 0;
    const THolder<GF::IObjectData> part = data->GetObjectData(0);
    const auto ids = part ? part->GetIDResource() : THolder<GF::TIDResourceList>();
    if (!ids || ids->empty()) return 0;
    const THolder<GF::HGENS::CHGESpriteInfo> info = resource->GetSpriteInfo(ids->front().value);
    if (!info) return 0;
    const HTEXTURE texture = GF::HGENS::GetResourceCache()->AcquireTexture(info->textureNumber);
    // Only a texture found is cached, so a failed lookup is tried again on the next call.
    if (texture) m_textures[filter] = texture;
    return texture;
}
