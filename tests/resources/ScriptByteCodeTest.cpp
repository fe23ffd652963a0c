/*
 * Checks when the resource script's byte code file is reused and when it is compiled again and
 * rewritten. It also covers a data folder reached through a link, an unwritable data folder, a
 * missing script, the bounded reads of the binary stream helper, the "/cr" compile mode and
 * building an empty block. Each start goes through RunStart, which serves the given files from a
 * recording engine and runs LoadResourceScript on a fresh CResource. RunStart returns the filled
 * tables as text from Describe together with the engine's log, so two starts compare by plain
 * string equality. Byte code is written into a temporary folder named by QUINDLE_DATA_DIR.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "framework/core/MemoryStreams.h"
#include "framework/resources/BuildIdentity.h"
#include "framework/resources/Resource.h"
#include "framework/resources/ResourceCache.h"
#include "framework/resources/ResourceReader.h"
#include "framework/resources/ScriptCompiler.h"
#include "framework/resources/ScriptEngine.h"
#include "tests/support/RecordingEngine.h"
#include "tests/support/TempFolder.h"

using namespace GF;
using namespace GF::HGENS;

namespace {

// Three parent_path steps climb from this file's folder, tests/resources, to the folder holding
// tests, where the sample content lies.
const std::string kSampleScript = (std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() /
                                   "content/Animation/effects.as")
                                      .string();

// Writes the track name, then each key as mode/duration followed by a comma; the holder is
// dereferenced, so the track must exist.
template <class List>
void DescribeKeys(std::ostream& out, const char* track, const THolder<List>& list) {
    out << " " << track << ":";
    for (const auto& key : *list) out << key.mode << "/" << key.duration << ",";
}

// Everything the script put into the tables, as text, to compare two runs.
std::string Describe(CResource& resource) {
    std::ostringstream out;
    out << "sprite infos " << resource.GetSpriteInfoCount() << "\n";
    // The loop ends at the first index whose holder is empty, so text descriptions are taken as
    // numbered without gaps from 0.
    for (int i = 0; THolder<ITextDescrition> text = resource.GetTextDescription(i); ++i)
        out << "text " << text->GetName() << " " << text->GetFontNumber() << "\n";
    for (const std::string& module : resource.GetModuleNames()) {
        for (const std::string& name : resource.GetAnimationDataNames(module)) {
            THolder<IAnimationData> animation = resource.GetAnimationData(module, name);
            out << module << "." << name << "\n";
            for (int i = 0; i < animation->GetObjectDataCount(); ++i) {
                THolder<IObjectData> object = animation->GetObjectData(i);
                out << "  " << object->GetName();
                DescribeKeys(out, "id", object->GetIDResource());
                // Only drawable objects carry colour, offset and opaque tracks and substitute
                // animations; any other object is described by its id track alone.
                if (auto* drawable = dynamic_cast<IDrawableObjectData*>(object.Get())) {
                    DescribeKeys(out, "color", drawable->GetColor());
                    DescribeKeys(out, "offset", drawable->GetOffset());
                    DescribeKeys(out, "opaque", drawable->GetOpaque());
                    out << " subst " << drawable->GetSubstAnimationCount();
                }
                out << "\n";
            }
        }
    }
    return out.str();
}

// Starts of the program, each with its own engine serving the given files and a fresh resource
// manager; the data folder, where byte code is written, is a temporary one.
class ScriptByteCodeTest : public ::testing::Test {
protected:
    // Starting and ending with an empty resource cache keeps one test's loaded resources out of
    // the next.
    void SetUp() override { GetResourceCache()->Clear(); }
    void TearDown() override { GetResourceCache()->Clear(); }

    struct Start {
        std::string tables;
        std::vector<std::string> log;
    };
    // The engine is declared first so that it serves the files for the whole load; its log is
    // copied into the result before it is destroyed.
    Start RunStart(const std::map<std::string, std::string>& files) {
        CRecordingEngine engine;
        for (const auto& [name, bytes] : files) engine.AddResource(name, bytes);
        THolder<CResource> resource(new CResource);
        LoadResourceScript(*resource);
        // Clearing after the load makes a later RunStart in the same test run the script again
        // instead of finding this start's cached entries.
        GetResourceCache()->Clear();
        return {Describe(*resource), engine.log};
    }

    // The byte code for Animation\effects.as is expected as Animation/effects.bs under the
    // temporary data folder.
    std::string ByteCodeFile() const { return data / "Animation/effects.bs"; }

    // data must stay declared before dataFolder, whose initializer reads data.Path().
    CTempFolder data;
    CScopedEnv dataFolder{"QUINDLE_DATA_DIR", data.Path()};
    const std::string source = ReadWholeFile(kSampleScript);
};

// The string is taken by value, so the caller's copy is untouched; XOR with a nonzero constant
// always alters the byte at `at`, which must be below the size.
std::string Changed(std::string bytes, std::size_t at) {
    bytes[at] = static_cast<char>(bytes[at] ^ 0x5A);
    return bytes;
}

// What a build of other sources writes for the script: this very program under another identity,
// in its compile mode.
std::string OtherBuildsByteCode(const std::filesystem::path& folder, const std::string& source) {
    // Returns an empty string when the identity is not found in the program file or the copy's
    // compile fails; the test then stops on its size check.
    std::string program = ReadWholeFile(QUINDLE_PROGRAM);
    const std::size_t at = program.find(kBuildIdentity);
    if (at == std::string::npos) return {};
    // A '0' becomes '1' and any other byte becomes '0', so the copy's identity always differs from
    // this build's.
    program[at] = program[at] == '0' ? '1' : '0';
    WriteWholeFile(folder / "other", program);
    WriteWholeFile(folder / "other.as", source);
    // The copy is written as a plain file and needs the owner's execute bit before it can be run.
    std::filesystem::permissions(folder / "other", std::filesystem::perms::owner_exec,
                                 std::filesystem::perm_options::add);
    // The sanitizer's leak check is off so that leaks at exit cannot make the exit status nonzero;
    // each path is single-quoted for the shell.
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 '" + (folder / "other").string() + "' /cr '" +
                                (folder / "other.as").string() + "' '" + (folder / "other.bs").string() + "'";
    return std::system(command.c_str()) == 0 ? ReadWholeFile(folder / "other.bs") : std::string();
}

// Byte code is loaded only when this very build wrote it for this very script; any other file is
// never handed to the script library, which trusts what it loads: the start compiles the source beside
// it, as when there is none, and the fresh byte code replaces the file.
TEST_F(ScriptByteCodeTest, ByteCodeIsUsedOnlyWhenThisBuildWroteItForThisScript) {
    ASSERT_FALSE(source.empty()) << kSampleScript;
    // A different script gives byte code that is valid but was written for other source; its file
    // is removed so the next start has to compile.
    const std::string older = "void FillResource(CResourceReader@ r) { r.CreateModule(\"old\"); }\n";
    RunStart({{"Animation\\effects.as", older}});
    const std::string olderByteCode = ReadWholeFile(ByteCodeFile());
    std::filesystem::remove(ByteCodeFile());

    const Start compiled = RunStart({{"Animation\\effects.as", source}});
    // Compiling when no .bs file is served logs nothing; the "Can't load" line appears only when a
    // .bs file was offered and refused.
    EXPECT_EQ(compiled.log, std::vector<std::string>{});
    EXPECT_NE(compiled.tables.find("interfaces.publisher"), std::string::npos) << compiled.tables;
    const std::string own = ReadWholeFile(ByteCodeFile());
    // More than 24 bytes are needed so that the trailer cases below, such as size - 18 and size -
    // 24, index inside the file.
    ASSERT_GT(own.size(), 24u);
    ASSERT_NE(olderByteCode, own);
    const std::string otherBuilds = OtherBuildsByteCode(data.Path(), source);
    ASSERT_NE(otherBuilds.size(), 0u) << "the program under another identity wrote nothing";

    struct Case {
        const char* what;
        std::string byteCode;
        bool withSource;
        bool loaded;
    };
    // Every case must reach the same tables as the compiling start. A loaded case leaves the data
    // folder empty, while a refused one logs the fallback and rewrites exactly `own`.
    const Case cases[] = {
        {"own", own, true, true},
        {"own, the only form there is", own, false, true},
        {"own for an older script", olderByteCode, true, false},
        {"another build's", otherBuilds, true, false},
        {"its check changed", Changed(own, own.size() - 1), true, false},
        {"a byte changed inside", Changed(own, own.size() / 3), true, false},
        {"a byte changed in the trailer's length", Changed(own, own.size() - 18), true, false},
        {"truncated", own.substr(0, own.size() / 2), true, false},
        {"one byte short", own.substr(0, own.size() - 1), true, false},
        {"without its trailer", own.substr(0, own.size() - 24), true, false},
        {"a byte more", own + '\0', true, false},
        {"empty", "", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removing the file first means the checks below see only what this case's start wrote.
        std::filesystem::remove(ByteCodeFile());
        std::map<std::string, std::string> files{{"Animation\\effects.bs", c.byteCode}};
        if (c.withSource) files["Animation\\effects.as"] = source;
        const Start start = RunStart(files);
        EXPECT_EQ(start.tables, compiled.tables);
        if (c.loaded) {
            EXPECT_EQ(start.log, std::vector<std::string>{});
            // Byte code that was loaded is not written back to the data folder.
            EXPECT_FALSE(std::filesystem::exists(ByteCodeFile()));
        } else {
            EXPECT_EQ(start.log,
                      std::vector<std::string>{"Can't load the script byte code Animation\\effects.bs, "
                                               "compiling Animation\\effects.as"});
            EXPECT_EQ(ReadWholeFile(ByteCodeFile()), own);
        }
    }
}

// The byte code is written as the save files are: never through a link standing for its folder.
TEST_F(ScriptByteCodeTest, ByteCodeIsNotWrittenThroughALinkedFolder) {
    // Animation inside the data folder is a link to elsewhere, so a write through it would land in
    // elsewhere.
    std::filesystem::create_directory(data / "elsewhere");
    std::filesystem::create_directory_symlink(data / "elsewhere", data / "Animation");
    const Start start = RunStart({{"Animation\\effects.as", source}});
    EXPECT_NE(start.tables.find("interfaces.publisher"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_empty(data / "elsewhere"));
    EXPECT_EQ(start.log, std::vector<std::string>{"Can't save the script byte code " + ByteCodeFile() + ": " +
                                                  (data / "Animation") + " is not a folder of its own"});
}

// CResource::Load runs the same script path as LoadResourceScript, including writing the byte
// code.
TEST_F(ScriptByteCodeTest, ResourceManagerLoadRunsTheResourceScript) {
    CRecordingEngine engine;
    engine.AddResource("Animation\\effects.as", source);
    THolder<CResource> resource(new CResource);
    EXPECT_TRUE(resource->Load());
    EXPECT_TRUE(resource->GetAnimationDataByPath("interfaces.publisher"));
    EXPECT_TRUE(std::filesystem::exists(ByteCodeFile()));
}

// QUINDLE_DATA_DIR now names a regular file, so no folder can be made under it. Even so, the
// tables fill and, unlike the linked-folder case, nothing is logged.
TEST_F(ScriptByteCodeTest, UnwritableDataFolderStillFillsTheTables) {
    WriteWholeFile(data / "not-a-folder", "x");
    CScopedEnv file("QUINDLE_DATA_DIR", data / "not-a-folder");
    const Start start = RunStart({{"Animation\\effects.as", source}});
    EXPECT_NE(start.tables.find("interfaces.publisher"), std::string::npos);
    EXPECT_EQ(start.log, std::vector<std::string>{});
}

// With no files served, Describe yields only the sprite count line.
TEST_F(ScriptByteCodeTest, NoScriptAtAllLeavesTheTablesEmpty) {
    const Start start = RunStart({});
    EXPECT_EQ(start.tables, "sprite infos 0\n");
    EXPECT_EQ(start.log, std::vector<std::string>{"Can't find the resource script Animation\\effects.as"});
}

// Walks a five-byte stream. Reading 2 leaves 3, and a read of 4 is refused without moving the
// position. The next 3 bytes end with the value 5, after which the stream is empty and reading 1
// fails.
TEST(BinaryStreamHelp, NeverReadsPastTheBytesLeft) {
    CMemoryInputStream in({1, 2, 3, 4, 5});
    CBinaryStreamHelp stream(&in);
    unsigned char buffer[8] = {9, 9, 9, 9, 9, 9, 9, 9};
    EXPECT_EQ(stream.Read(buffer, 2), 0);
    EXPECT_EQ(buffer[1], 2);
    EXPECT_LT(stream.Read(buffer, 4), 0);  // three left
    EXPECT_EQ(in.position, 2u);
    EXPECT_EQ(buffer[0], 0);  // a refused read hands back zeros, not stale bytes
    EXPECT_EQ(stream.Read(buffer, 3), 0);
    EXPECT_EQ(buffer[2], 5);
    EXPECT_LT(stream.Read(buffer, 1), 0);

    // With a null input, reads and writes both fail; a helper given only an output can write.
    CBinaryStreamHelp nothing(nullptr);
    EXPECT_LT(nothing.Read(buffer, 1), 0);
    EXPECT_LT(nothing.Write(buffer, 1), 0);
    CMemoryOutputStream out;
    CBinaryStreamHelp writer(nullptr, &out);
    EXPECT_EQ(writer.Write(buffer, 3), 0);
    EXPECT_EQ(out.data.size(), 3u);
}

// "/cr SOURCE DEST": what the compile mode prints and writes.
TEST_F(ScriptByteCodeTest, CompileModeWritesByteCodeOnlyForAScriptThatBuilds) {
    WriteWholeFile(data / "good.as", source);
    // The missing semicolon keeps this script from building.
    WriteWholeFile(data / "bad.as", "void FillResource(CResourceReader@ r) { r.AddFont(\"a\") }\n");
    struct Case {
        std::string source, destination;
        bool written;
        std::string printed;
    };
    const Case cases[] = {
        {data / "missing.as", data / "out1.bs", false,
         "ERROR can't open source file " + (data / "missing.as") + " for read \n"},
        {data / "good.as", data / "no/such/folder/out2.bs", false,
         "ERROR can't open destination file " + (data / "no/such/folder/out2.bs") + " for write \n"},
        {data / "bad.as", data / "out3.bs", false, ""},
        {data / "good.as", data / "out4.bs", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source + " " + c.destination);
        CRecordingEngine engine;
        testing::internal::CaptureStdout();
        // A destination is expected only when the function answers true, and stdout carries text
        // only for the two open failures.
        const bool ok = CompileResourceScript(c.source.c_str(), c.destination.c_str());
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.printed);
        EXPECT_EQ(ok, c.written);
        EXPECT_EQ(std::filesystem::exists(c.destination), c.written);
    }

    // What the compile mode writes is byte code the program loads, beside the same source, into the
    // same tables.
    const Start compiled = RunStart({{"Animation\\effects.as", source}});
    // Removing the compiling start's file lets the last check show that the loaded start wrote
    // nothing.
    std::filesystem::remove(ByteCodeFile());
    const Start loaded = RunStart(
        {{"Animation\\effects.bs", ReadWholeFile(data / "out4.bs")}, {"Animation\\effects.as", source}});
    EXPECT_EQ(loaded.log, std::vector<std::string>{});
    EXPECT_EQ(loaded.tables, compiled.tables);
    EXPECT_FALSE(std::filesystem::exists(ByteCodeFile()));
}

}  // namespace

// A size of 0 must build from a block with no terminator, and a null block with a nonzero size
// must build as well.
TEST(ScriptEngine, AnEmptyLoadedBlockBuildsWithoutReadingPastIt) {
    // A block as the resource loader hands it over: no terminator after its last byte.
    std::unique_ptr<char[]> block(new char[1]{'x'});
    CScriptEngine engine;
    EXPECT_TRUE(engine.Build(block.get(), 0));
    EXPECT_TRUE(engine.Build(nullptr, 5));
}
