// Every effect library's output bits under Wine, against the checksums the native build stores:
// each program rendered through the library's record exactly as the native test renders it
// through CEffect (the Windows runtime's rand reseeded before each instance).
// Effects listed as "windows-differs|<effect>" in the stored file are known to give other bits
// here; for them the test checks only that they still do, so the list stays exact.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "LibraryPaths.h"
#include "OutputChecksums.h"
#include "OutputRender.h"
#include "TestHost.h"

namespace {

std::set<std::string> KnownWindowsDifferences(const std::map<std::string, std::string>& stored) {
    std::set<std::string> effects;
    for (const auto& entry : stored) {
        const std::string prefix = "windows-differs|";
        if (entry.first.compare(0, prefix.size(), prefix) == 0) {
            std::string effect = entry.first.substr(prefix.size());
            effects.insert(effect.substr(0, effect.find('|')));
        }
    }
    return effects;
}

TEST(OutputChecksums, EveryProgramOfEveryLibrary) {
    const auto stored = output_render::ReadStoredChecksums(OUTPUT_CHECKSUMS_FILE);
    EXPECT_FALSE(stored.empty()) << "cannot read " << OUTPUT_CHECKSUMS_FILE;
    const std::set<std::string> differing = KnownWindowsDifferences(stored);
    const bool print = std::getenv("TIDEMAR_PRINT_CHECKSUMS") != nullptr;
    for (const char* path : kLibraryPaths) {
        SCOPED_TRACE(path);
        CHostedLibrary library(path);
        ASSERT_TRUE(library.IsLoaded());
        AEffect* probe = library.Open();
        ASSERT_NE(probe, nullptr);
        const std::string name = TextOf(probe, effGetEffectName);
        const int programs = probe->numPrograms;
        Close(probe);
        const bool knownToDiffer = differing.count(name) != 0;
        int mismatches = 0;
        for (int program = 0; program < programs; ++program) {
            for (output_render::Blocks scheme : output_render::kBlockSchemes) {
                srand(1);
                AEffect* e = library.Open();
                const std::string line = output_render::Line(
                    name, program, scheme, output_render::Render(e, program, scheme));
                Close(e);
                if (print) std::printf("%s\n", line.c_str());
                const auto found = stored.find(output_render::KeyOf(line));
                if (found == stored.end()) {
                    ADD_FAILURE() << "no stored checksums for " << line;
                } else if (line != found->second) {
                    ++mismatches;
                    if (!knownToDiffer) EXPECT_EQ(line, found->second);
                }
            }
        }
        if (knownToDiffer)
            EXPECT_GT(mismatches, 0) << name << " is listed as differing here but matches";
    }
}

}  // namespace
