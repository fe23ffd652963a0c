/*
 * Tests the resource manager: finding animation descriptions by dotted or bare path across
 * modules, logging missing modules and names, module order and replacement, reading back object
 * data and their shared key tracks, loading fonts on demand with a bound on font numbers, building
 * sprites over one loaded texture, finding sounds by name or number, the order of work in Load,
 * and Clear. Each test fills a fresh manager through CResourceBuilder and reads it back through
 * the manager's getters. CRecordingEngine records the engine calls and log lines that the
 * expectations inspect. TearDown empties the process-wide texture cache, so a texture registered
 * by one test does not reach the next.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/resources/Resource.h"
#include "framework/resources/ResourceCache.h"
#include "framework/resources/TextTable.h"
#include "framework/scene/HgeSprite.h"
#include "tests/support/FontWriter.h"
#include "tests/support/RecordingEngine.h"
#include "tests/support/ResourceBuilder.h"
#include "tests/support/TextTableWriter.h"

namespace {

using namespace GF;
using namespace GF::HGENS;

// A fresh manager over the recording engine; the process-wide texture cache is dropped afterwards.
class Resource : public testing::Test {
protected:
    void TearDown() override { GetResourceCache()->Clear(); }

    // Members are built in declaration order and destroyed in reverse, so build and resource are
    // torn down before engine.
    CRecordingEngine engine;
    THolder<CResource> resource = MakeHolder<CResource>();
    // The builder is initialised from *resource, which works only because resource is declared,
    // and so built, above it.
    CResourceBuilder build{*resource};
};

TEST_F(Resource, DottedAndBareNamesFindDescriptionsAcrossModules) {
    build.Module("interfaces");
    auto nolla = build.Animation("nolla_text");
    auto interfacesDoor = build.Animation("door");
    auto nested = build.Animation("b.c");
    build.Module("kitchen");
    auto kitchenDoor = build.Animation("door");

    // Each row pairs a path with the description it must resolve to; a null pointer here would
    // mean the lookup is expected to fail.
    struct Case {
        const char* path;
        CAnimationData* found;
    } cases[] = {
        {"interfaces.nolla_text", nolla.Get()},
        {"nolla_text", nolla.Get()},          // a bare name: whichever module holds it
        {"kitchen.door", kitchenDoor.Get()},  // a name in two modules, each by its module
        {"interfaces.door", interfacesDoor.Get()},
        {"door", interfacesDoor.Get()},    // bare: the first module entered wins
        {"interfaces.b.c", nested.Get()},  // everything after the first dot is the name
    };
    for (const Case& c : cases) {
        EXPECT_EQ(resource->GetAnimationDataByPath(c.path).Get(), c.found) << c.path;
    }
    // An empty module name is treated like a bare path, so the first module holding "door"
    // answers.
    EXPECT_EQ(resource->GetAnimationData("", "door").Get(), interfacesDoor.Get());
    EXPECT_STREQ(nolla->GetName(), "nolla_text");
    // Every path above resolved, so no lookup may log a line.
    EXPECT_TRUE(engine.log.empty());
}

TEST_F(Resource, MissingModulesAndNamesAreLoggedOnce) {
    build.Module("kitchen");
    build.Animation("door");
    struct Case {
        const char* path;
        const char* line;
    } cases[] = {
        {"cellar.door", "Module \"cellar\" not found"},  // only the module line
        {"kitchen.window", "AnimatioData \"window\" not found"},
        {"window", "AnimatioData \"window\" not found"},
        {"kitchen.b.c", "AnimatioData \"b.c\" not found"},
    };
    for (const Case& c : cases) {
        // The record is cleared per case, so the single expected line proves that a missing module
        // logs only its own line and not the name as well.
        engine.ClearRecord();
        EXPECT_FALSE(resource->GetAnimationDataByPath(c.path)) << c.path;
        EXPECT_EQ(engine.log, std::vector<std::string>{c.line}) << c.path;
    }
}

TEST_F(Resource, ModulesKeepTheirPlaceDescriptionsOfOneNameAreReplacedAndListsEndEmpty) {
    build.Module("menu");
    auto first = build.Animation("title");
    build.Module("game");
    // Naming an existing module again reopens it instead of adding a duplicate, which keeps the
    // module list at menu, game.
    build.Module("menu");  // an existing module: later descriptions join it
    build.Animation("options");
    auto second = build.Animation("title");

    EXPECT_EQ(resource->GetModuleNames(), (std::vector<std::string>{"menu", "game"}));
    EXPECT_EQ(resource->GetAnimationDataNames("menu"), (std::vector<std::string>{"title", "options"}));
    EXPECT_EQ(resource->GetAnimationDataByPath("menu.title").Get(), second.Get());
    // A count of one shows that the second "title" dropped the manager's hold on the first.
    EXPECT_EQ(first->GetRefCount(), 1);  // only the test still holds the replaced one
    EXPECT_EQ(resource->GetModuleName(1), "game");
    // Two modules exist, so index 2 is past the end; both it and -1 give an empty name.
    EXPECT_EQ(resource->GetModuleName(2), "");
    EXPECT_EQ(resource->GetModuleName(-1), "");
    EXPECT_EQ(resource->GetAnimationDataCount("game"), 0);
    EXPECT_EQ(resource->GetAnimationDataName("menu", 1), "options");
    EXPECT_EQ(resource->GetAnimationDataName("menu", 2), "");
    EXPECT_TRUE(resource->GetAnimationDataNames("cellar").empty());
    EXPECT_TRUE(engine.log.empty());  // the list of an absent module says nothing

    EXPECT_EQ(resource->GetAnimationDataCount("cellar"), 0);
    EXPECT_EQ(resource->GetAnimationDataName("cellar", 0), "");
    EXPECT_FALSE(resource->CreateAnimationData("cellar", "rat"));
    // Count, name and create each log the missing module once, three lines in all, while the name
    // list above logged nothing.
    EXPECT_EQ(engine.log, std::vector<std::string>(3, "Module \"cellar\" not found"));
}

TEST_F(Resource, DescriptionsAndTheirSharedTracksComeBackFromTheTables) {
    build.Module("kitchen");
    build.Animation("stove");
    // Sprite, clipping and sound are added in that order and become object data 0, 1 and 2; only
    // the clipping has no name.
    build.Part("_work", 0, 600, -1);
    auto flame = build.Sprite("flame");
    auto clip = build.Clipping();
    auto hiss = build.Sound("hiss");
    // The offset track gets two keys; the second, at (30, 20) with duration 500, is checked below.
    AddKeys(flame->GetOffset(), {{{10, 20}, 1, 100}, {{30, 20}, 0, 500}});
    AddKeys(flame->GetParamModifiers(), {{1, 1, 2, -0.5f, 0.5f, 0.5f, 1.5f}});
    AddKeys(flame->GetCommandSubstAnimations(), {{250, "steam.puff"}});
    AddKeys(hiss->GetActionSound(), {{1, 0, 0}, {4, 0, 500}});

    THolder<IAnimationData> stove = resource->GetAnimationDataByPath("kitchen.stove");
    ASSERT_TRUE(stove);
    ASSERT_EQ(stove->GetObjectDataCount(), 3);
    EXPECT_EQ(stove->GetObjectData(0)->GetName(), "flame");
    EXPECT_EQ(stove->GetObjectData(1)->GetName(), "");
    EXPECT_EQ(stove->GetObjectData(2)->GetName(), "hiss");
    EXPECT_EQ(stove->GetNamedPart("_work")->GetPlayMode(), -1);

    auto drawable = HolderCast<IDrawableObjectData>(stove->GetObjectData(0));
    THolder<TOffsetList> offsets = drawable->GetOffset();
    // The same pointer comes back, so the description hands out its track rather than a copy.
    EXPECT_EQ(offsets.Get(), flame->GetOffset().Get());
    ASSERT_EQ(offsets->size(), 2u);
    EXPECT_EQ((*offsets)[1].value, TPoint<float>(30, 20));
    EXPECT_EQ((*offsets)[1].duration, 500.0f);
    EXPECT_EQ((*drawable->GetParamModifiers())[0].count, 2);
    EXPECT_EQ((*drawable->GetCommandSubstAnimations())[0].name, "steam.puff");
    EXPECT_EQ(HolderCast<ISoundObjectData>(stove->GetObjectData(2))->GetActionSound()->size(), 2u);
    EXPECT_EQ(clip.Get(), static_cast<CClippingObjectData*>(stove->GetObjectData(1).Get()));
}

TEST_F(Resource, FontsLoadOnFirstUseAndFailedLoadsAreTriedAgain) {
    TFontFile file;
    file.pageCount = 0;
    engine.AddResource("Font\\1.fnt", WriteFontFile(file));
    // Font numbers are handed out in order of registration: "small" is 0 and "large" is 1, and
    // only the file for font 1 exists.
    EXPECT_EQ(build.Font("small"), 0);
    EXPECT_EQ(build.Font("large"), 1);

    THolder<IFont> large = resource->GetFontByName("large");
    ASSERT_TRUE(large);
    EXPECT_EQ(resource->GetFont(1).Get(), large.Get());

    EXPECT_FALSE(resource->GetFont(7));
    // A failed load is not remembered, so the second call tries the file again and logs a second
    // line.
    EXPECT_FALSE(resource->GetFont(7));
    EXPECT_EQ(std::count(engine.log.begin(), engine.log.end(), "Can't find font 7"), 2);

    EXPECT_FALSE(resource->GetFontByName("huge"));
    EXPECT_TRUE(engine.HasLog("Can't find font huge"));
    engine.ClearRecord();
    // A negative number returns null without logging.
    EXPECT_FALSE(resource->GetFont(-1));
    EXPECT_TRUE(engine.log.empty());
}

TEST_F(Resource, AFontNumberFromTheDataIsBoundedBeforeTheCacheGrows) {
    // The font number comes in through a text description, as it would from loaded data.
    build.TextInfo("title", 2000000000, 0, 0, 0, 0);
    const int wild = resource->GetTextDescription(0)->GetFontNumber();
    EXPECT_FALSE(resource->GetFont(wild));
    // One past kMaxFontNumber is refused; at kMaxFontNumber itself the result is still null
    // because no font file was added.
    EXPECT_FALSE(resource->GetFont(CResource::kMaxFontNumber + 1));
    EXPECT_TRUE(engine.HasLog("Can't find font 2000000000"));
    EXPECT_FALSE(resource->GetFont(CResource::kMaxFontNumber));
}

TEST_F(Resource, EverySpriteIsNewButItsTextureIsLoadedOnce) {
    THolder<CResourceCache> cache = GetResourceCache();
    // Both sprite infos name texture 0, which is registered once with the cache and backed by
    // "Texture\\0.png".
    cache->RegisterTexture(MakeHolder<CTexture>("plates", "Texture\\0"));
    engine.AddResource("Texture\\0.png", "png");
    build.SpriteInfo("cup", 0, 8, 16, 64, 32);
    build.SpriteInfo("plate", 0, 0, 0, 32, 32);

    THolder<IImage> a = resource->CreateSprite(0);
    THolder<IImage> b = resource->CreateSpriteByName("cup");
    ASSERT_TRUE(a);
    ASSERT_TRUE(b);
    // Each call returns its own sprite, yet both point at one texture handle, loaded by a single
    // Texture_Load.
    EXPECT_NE(a->GetSprite().Get(), b->GetSprite().Get());
    EXPECT_EQ(a->GetSprite()->quad.tex, b->GetSprite()->quad.tex);
    EXPECT_NE(a->GetSprite()->quad.tex, 0u);
    EXPECT_EQ(engine.CountCalls("Texture_Load"), 1);
    EXPECT_EQ(a->GetWidth(), 64.0f);
    EXPECT_EQ(a->GetHeight(), 32.0f);
    // The sprite's texture origin is the info's 8, 16, and its size 64 by 32 comes from the same
    // info.
    EXPECT_EQ(a->GetSprite()->tx, 8.0f);
    EXPECT_EQ(a->GetSprite()->ty, 16.0f);
    EXPECT_EQ(resource->CreateSpriteByName("plate")->GetWidth(), 32.0f);

    // Two sprite infos exist, so -1 and 2 are both out of range.
    for (int number : {-1, 2}) EXPECT_FALSE(resource->CreateSprite(number)) << number;
    EXPECT_FALSE(resource->CreateSpriteByName("bowl"));
    EXPECT_FALSE(resource->GetSpriteInfo(2));
    EXPECT_EQ(resource->GetSpriteInfo(1)->name, "plate");
}

TEST_F(Resource, SoundsByNameFallBackToTheirNumber) {
    engine.AddResource("Sound\\theme.ogg", "ogg");
    engine.AddResource("Sound\\2", "wav");
    build.SoundName("click");
    build.SoundName("ding");
    build.SoundName("sizzle");

    THolder<ISnd> theme = resource->LoadSound("theme");
    EXPECT_NE(theme->GetHandle(), 0u);
    EXPECT_TRUE(engine.HasCall("Stream_Load Sound/theme.ogg"));

    // Without "sizzle.ogg" the name's place in the table, third and so index 2, picks "Sound\\2".
    THolder<ISnd> sizzle = resource->LoadSound("sizzle");  // no .ogg: the third name is sound 2
    EXPECT_NE(sizzle->GetHandle(), 0u);
    EXPECT_TRUE(engine.HasCall("Stream_Load Sound/2"));
    EXPECT_TRUE(engine.log.empty());

    // The table holds three names, so an unknown name falls to number 3, which has no file and
    // gives a sound with handle 0.
    THolder<ISnd> missing = resource->LoadSound("whistle");  // not a name: the number past the table
    EXPECT_EQ(missing->GetHandle(), 0u);
    EXPECT_EQ(engine.log, std::vector<std::string>{"[W] SOUND Sound\\3 NOT FOUND"});

    engine.ClearRecord();
    // A negative number gives an empty sound silently.
    EXPECT_EQ(resource->GetSound(-1)->GetHandle(), 0u);
    EXPECT_TRUE(engine.log.empty());

    const HSTREAM handle = sizzle->GetHandle();
    sizzle.Reset();
    EXPECT_TRUE(engine.HasCall("Stream_Free " + std::to_string(handle)));
    missing.Reset();
    // Releasing the sound that has a stream freed it; releasing the one without a stream added no
    // further free.
    EXPECT_EQ(engine.CountCalls("Stream_Free"), 1);  // a sound without a stream frees nothing
}

TEST_F(Resource, LoadRunsTheScriptLoaderThenLoadsTheTextTable) {
    // A static local lets the captureless loader record what it saw.
    static bool textsWhileTheScriptRan = true;
    CResource::TScriptLoader saved = CResource::ScriptLoader();
    CResource::ScriptLoader() = [](CResource& filled) {
        filled.CreateModule("interfaces");
        filled.CreateAnimationData("interfaces", "cursor");
        filled.AddTextInfo("caption", 1, 2, 3, 0x12, 0);
        // Find is asked while the script runs, before the text table is read; the expectation
        // below requires an empty answer then.
        textsWhileTheScriptRan = !CTextTable::Instance().Find("item_play")->empty();
        return true;
    };
    engine.AddResource("Binary\\textdata.txt", WriteTextTable({{"item_play", u"Play"}}));
    EXPECT_TRUE(resource->Load());
    // The previous loader is put back so later tests run with it.
    CResource::ScriptLoader() = saved;

    EXPECT_FALSE(textsWhileTheScriptRan);
    EXPECT_TRUE(resource->GetAnimationDataByPath("interfaces.cursor"));
    EXPECT_EQ(*resource->GetText("item_play"), u"Play");
    // An unknown key yields an empty string, not a null pointer.
    EXPECT_EQ(*resource->GetText("item_quit"), u"");
    ASSERT_TRUE(resource->GetTextDescription(0));
    EXPECT_EQ(resource->GetTextDescription(0)->GetText(), u"Play");
    // Only one text description was added, so -1 and 1 both give null.
    for (int number : {-1, 1}) EXPECT_FALSE(resource->GetTextDescription(number)) << number;

    // An empty table file is reloaded so the process-wide table holds no keys afterwards.
    engine.AddResource("Binary\\textdata.txt", std::vector<unsigned char>{});
    CTextTable::Instance().Load();  // leave the process-wide table empty for the other tests
}

TEST_F(Resource, ClearReleasesFontsSpritesAndTexturesAndTheNextManagerIsNew) {
    THolder<CResource> shared = GetResource();
    // GetResource keeps one shared manager and hands the same object out again.
    EXPECT_EQ(GetResource().Get(), shared.Get());
    CResourceBuilder fill(*shared);
    fill.Module("menu");
    fill.Animation("title");
    fill.SpriteInfo("cup", 0, 0, 0, 8, 8);
    TFontFile file;
    file.pageCount = 0;
    engine.AddResource("Font\\0.fnt", WriteFontFile(file));
    THolder<IFont> font = shared->GetFont(0);
    ASSERT_TRUE(font);
    // The count of two is the manager's hold plus the test's.
    EXPECT_EQ(font->GetRefCount(), 2);

    shared->Clear();
    EXPECT_TRUE(engine.HasLog("-------------------------------Texture--------------------------"));
    // Clear dropped the manager's hold on the font and emptied the sprite infos.
    EXPECT_EQ(font->GetRefCount(), 1);
    EXPECT_EQ(shared->GetSpriteInfoCount(), 0);
    EXPECT_TRUE(shared->GetAnimationDataByPath("menu.title"));  // modules stay with the old manager
    // A count of one shows that Clear also released the process-wide handle, so the next
    // GetResource builds a new, empty manager.
    EXPECT_EQ(shared->GetRefCount(), 1);
    THolder<CResource> next = GetResource();
    EXPECT_NE(next.Get(), shared.Get());
    EXPECT_EQ(next->GetModuleCount(), 0);
    // The new shared manager is cleared as well, as the old one was.
    next->Clear();
}

}  // namespace
