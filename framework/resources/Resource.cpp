/*
 * Provides the process-wide resource manager. GetResource reaches it and creates it on first use.
 * Load runs the installed script loader, which fills the manager through the Add and Create calls,
 * and then loads the text table. Animation data lives in named modules, each mapping names to
 * descriptions. Fonts are loaded on demand by number and cached. Sprites are built from stored
 * sprite infos over textures held by the resource cache. Clear releases fonts, sprite infos and
 * textures and drops the global holder.
 */
#include "framework/resources/Resource.h"

#include <cstdio>

#include "engine/Hge.h"
#include "framework/resources/ResourceCache.h"
#include "framework/resources/ResourceReader.h"
#include "framework/resources/TextTable.h"
#include "framework/scene/HgeSprite.h"

namespace GF {

namespace {

// Never destroyed: at exit the engine its fonts and sounds were made with may be gone already, so
// the manager is not torn down then (Clear is the way to let go of it).
THolder<HGENS::CResource>& GlobalResource() {
    static auto* resource = new THolder<HGENS::CResource>;
    return *resource;
}

}  // namespace

THolder<HGENS::CResource> GetResource() {
    THolder<HGENS::CResource>& resource = GlobalResource();
    // After Clear has reset the holder, the next call builds a new, empty manager.
    if (!resource) resource = new HGENS::CResource;
    return resource;
}

namespace HGENS {

CResource::TScriptLoader& CResource::ScriptLoader() {
    // This reference lets the loader be replaced before Load; a null loader makes Load skip the
    // script.
    static TScriptLoader loader = &LoadResourceScript;
    return loader;
}

void CResource::Clear() {
    m_fonts.clear();
    m_spriteInfos.clear();
    hgeLog("-------------------------------Texture--------------------------");
    GetResourceCache()->Clear();
    // This comes last: if the global holder held the only reference, this object may be destroyed
    // here.
    GlobalResource().Reset();
}

CResource::TModule* CResource::FindModule(const std::string& name, bool logMissing) {
    THolder<TModule>* module = m_modules.Find(name);
    // Only lookups that ask for it log a missing module.
    if (!module && logMissing) hgeLog("Module \"%s\" not found", name.c_str());
    return module ? module->Get() : nullptr;
}

THolder<IAnimationData> CResource::GetAnimationData(const std::string& module, const std::string& name) {
    // Without a module name, the first module that has the name.
    THolder<IAnimationData>* data = nullptr;
    if (module.empty()) {
        // Modules are searched in their stored order, and the search stops at the first hit.
        for (std::size_t i = 0; i < m_modules.size() && !data; ++i) data = m_modules.ValueAt(i)->Find(name);
    } else if (TModule* found = FindModule(module, true)) {
        data = found->Find(name);
    } else {
        return {};
    }
    if (data) return *data;
    hgeLog("AnimatioData \"%s\" not found", name.c_str());
    return {};
}

THolder<IAnimationData> CResource::GetAnimationDataByPath(const std::string& path) {
    const std::size_t dot = path.find('.');
    // "ui.button" gives module "ui" and name "button"; "a.b.c" gives "a" and "b.c". Without a dot,
    // all modules are searched.
    if (dot == std::string::npos) return GetAnimationData(std::string(), path);
    return GetAnimationData(path.substr(0, dot), path.substr(dot + 1));
}

THolder<IFont> CResource::GetFontByName(const std::string& name) {
    for (const TFontName& font : m_fontNames)
        if (font.name == name) return GetFont(font.number);
    hgeLog("Can't find font %s", name.c_str());
    return {};
}

THolder<IFont> CResource::GetFont(int number) {
    // Negative numbers return empty without a log line.
    if (number < 0) return {};
    // The number comes from the data (a text description); a wild one must not grow the cache.
    if (number > kMaxFontNumber) {
        hgeLog("Can't find font %d", number);
        return {};
    }
    // The cache grows to hold the slot; number 5 with two slots makes six.
    if (static_cast<int>(m_fonts.size()) <= number) m_fonts.resize(number + 1);
    THolder<IFont>& slot = m_fonts[number];
    if (!slot) {
        THolder<IFont> font = MakeHolder<CFont>();
        if (!font->Load(number)) {
            hgeLog("Can't find font %d", number);
            // On failure the slot stays empty, so a later call tries loading again.
            return {};
        }
        slot = font;
    }
    return slot;
}

THolder<IImage> CResource::CreateSpriteByName(const std::string& name) {
    for (std::size_t i = 0; i < m_spriteInfos.size(); ++i)
        if (m_spriteInfos[i]->name == name) return CreateSprite(static_cast<int>(i));
    return {};
}

THolder<IImage> CResource::CreateSprite(int number) {
    THolder<CHGESpriteInfo> info = GetSpriteInfo(number);
    if (!info) return {};
    const HTEXTURE texture = GetResourceCache()->AcquireTexture(info->textureNumber);
    // Each call makes a new image and sprite; only the texture is shared through the cache.
    THolder<IImage> image = MakeHolder<CImage>();
    image->SetSprite(MakeHolder<CHGESprite>(texture, info->x, info->y, info->width, info->height));
    return image;
}

THolder<ISnd> CResource::LoadSound(const std::string& name) {
    const HSTREAM stream = CEngineRef()->Stream_Load(("Sound\\" + name + ".ogg").c_str(), 0);
    if (stream) return MakeHolder<CSnd>(stream);
    std::size_t number = 0;
    while (number < m_soundNames.size() && m_soundNames[number] != name) ++number;
    return GetSound(static_cast<int>(number));
}

THolder<ISnd> CResource::GetSound(int number) {
    char name[32];
    // Number 12 gives "Sound\12".
    std::snprintf(name, sizeof name, "Sound\\%d", number);
    const CEngineRef hge;
    const HSTREAM stream = hge->Stream_Load(name, 0);
    // A sound that is there but was refused (too long, damaged) is named by the engine already.
    const bool missing = !stream && !hge->Resource_Exists(name);
    if (number >= 0 && missing) hgeLog("[W] SOUND %s NOT FOUND", name);
    // A sound object is always returned, even holding a null stream when nothing loaded.
    return MakeHolder<CSnd>(stream);
}

const WString* CResource::GetText(const std::string& key) {
    return CTextTable::Instance().Find(key);
}

THolder<ITextDescrition> CResource::GetTextDescription(int number) {
    if (number < 0 || number >= static_cast<int>(m_textDescriptions.size())) return {};
    return m_textDescriptions[number];
}

bool CResource::Load() {
    const TScriptLoader loader = ScriptLoader();
    // Loading counts as done when no loader is installed, and the text table loads whatever the
    // loader returned.
    const bool filled = !loader || loader(*this);
    CTextTable::Instance().Load();
    return filled;
}

void CResource::UnloadTextures() {
    GetResourceCache()->UnloadAll();
}

std::string CResource::GetModuleName(int index) {
    // Indices out of range give an empty name.
    if (index < 0 || index >= GetModuleCount()) return {};
    return m_modules.NameAt(index);
}

int CResource::GetAnimationDataCount(const std::string& module) {
    TModule* found = FindModule(module, true);
    return found ? static_cast<int>(found->size()) : 0;
}

std::string CResource::GetAnimationDataName(const std::string& module, int index) {
    TModule* found = FindModule(module, true);
    if (!found) return {};
    if (index < 0 || index >= static_cast<int>(found->size())) return {};
    return found->NameAt(index);
}

std::vector<std::string> CResource::GetModuleNames() {
    std::vector<std::string> names(m_modules.size());
    for (std::size_t i = 0; i < names.size(); ++i) names[i] = m_modules.NameAt(i);
    return names;
}

std::vector<std::string> CResource::GetAnimationDataNames(const std::string& module) {
    // Unlike the count and name lookups, this one does not log a missing module.
    TModule* found = FindModule(module);
    if (!found) return {};
    std::vector<std::string> names(found->size());
    for (std::size_t i = 0; i < names.size(); ++i) names[i] = found->NameAt(i);
    return names;
}

int CResource::AddFont(const std::string& name) {
    // Font numbers are registration positions, starting at 0.
    const int number = static_cast<int>(m_fontNames.size());
    m_fontNames.push_back({number, name});
    return number;
}

int CResource::AddHGESpriteInfo(const std::string& name, int texture, float x, float y, float width,
                                float height) {
    m_spriteInfos.push_back(MakeHolder<CHGESpriteInfo>(name, texture, x, y, width, height));
    // The returned number is what CreateSprite and GetSpriteInfo take.
    return static_cast<int>(m_spriteInfos.size()) - 1;
}

int CResource::AddTextInfo(const std::string& name, int font, int tracking, int lineSpacing, int alignment,
                           int text) {
    m_textDescriptions.push_back(
        MakeHolder<CTextDescription>(name, font, tracking, lineSpacing, alignment, text));
    return static_cast<int>(m_textDescriptions.size()) - 1;
}

int CResource::AddSoundInfo(const std::string& name) {
    m_soundNames.push_back(name);
    return static_cast<int>(m_soundNames.size()) - 1;
}

void CResource::CreateModule(const std::string& name) {
    // Creating a module that already exists keeps the old one and its data.
    if (!FindModule(name)) m_modules.Set(name, TModule::Create());
}

THolder<CAnimationData> CResource::CreateAnimationData(const std::string& module, const std::string& name) {
    TModule* found = FindModule(module, true);
    // The description is made only inside an existing module; otherwise the result is empty.
    if (!found) return {};
    THolder<CAnimationData> data = MakeHolder<CAnimationData>(name);
    found->Set(name, data);
    return data;
}

THolder<CHGESpriteInfo> CResource::GetSpriteInfo(int number) const {
    // Out-of-range numbers give an empty holder, which CreateSprite turns into an empty image.
    if (number < 0 || number >= GetSpriteInfoCount()) return {};
    return m_spriteInfos[number];
}

}  // namespace HGENS
}  // namespace GF
