// The recursive folder search: ends-with and name matches ignoring case at any depth, the root
// never matching, links neither matched nor entered, and the path-length limit.
#include <gtest/gtest.h>

#include <algorithm>

#include "CPathFinder.h"
#include "ListMatchers.h"
#include "ScratchFolder.h"

namespace {

// Every test searches the same tree: two Plugins folders under Audio in different case (one with a
// deeper child), x\VST, y\MyVstFolder\vst3, y\Other, and a file named vst.txt.
class PathFinder : public testing::Test {
protected:
    void SetUp() override {
        for (const wchar_t* folder : {L"Audio\\Plugins", L"x\\audio\\plugins\\deeper", L"x\\VST",
                                      L"y\\MyVstFolder\\vst3", L"y\\Other"})
            ScratchFolder::MakeFolders(Child(folder));
        // A file whose name contains "vst" shows that only folders are listed.
        ScratchFolder::WriteBytes(Child(L"y\\vst.txt"), "a file is never a match");
    }

    std::wstring Child(const std::wstring& name) const { return root_ + L"\\" + name; }

    ScratchFolder scratch_{L"pathfinder"};
    std::wstring root_ = scratch_.Path();
};

// With true, any folder whose name contains "vst" ignoring case is found, so MyVstFolder and vst3
// match but vst.txt does not.
TEST_F(PathFinder, PartialNameMatchesAtAnyDepth) {
    const std::vector<std::wstring> found =
        Strings(CPathFinder().Search(Text(root_), Text(L"vst"), true));
    EXPECT_EQ(Sorted(found),
              Sorted({Child(L"x\\VST"), Child(L"y\\MyVstFolder"), Child(L"y\\MyVstFolder\\vst3")}));
    // Depth first: a folder comes before what lies below it.
    EXPECT_LT(
        std::find(found.begin(), found.end(), Child(L"y\\MyVstFolder")) - found.begin(),
        std::find(found.begin(), found.end(), Child(L"y\\MyVstFolder\\vst3")) - found.begin());
}

TEST_F(PathFinder, PathTailMatchesIgnoringCase) {
    EXPECT_EQ(Sorted(Strings(CPathFinder().Search(Text(root_), Text(L"\\Audio\\Plugins\\"), true))),
              Sorted({Child(L"Audio\\Plugins"), Child(L"x\\audio\\plugins")}));
    // With false, only a folder named exactly "vst" ignoring case matches, and a trailing
    // separator on the root is accepted.
    EXPECT_EQ(Strings(CPathFinder().Search(Text(root_ + L"\\"), Text(L"vst"), false)),
              (std::vector<std::wstring>{Child(L"x\\VST")}));
}

TEST_F(PathFinder, NothingForEmptyArgumentsOrTheRootItself) {
    EXPECT_TRUE(CPathFinder().Search(TDUnicodeString(), Text(L"vst"), true).IsEmpty());
    EXPECT_TRUE(CPathFinder().Search(Text(root_), Text(L"\\"), true).IsEmpty());
    // The root x\VST would match the pattern but is never listed itself, and it holds no
    // subfolders.
    EXPECT_TRUE(CPathFinder().Search(Text(Child(L"x\\VST")), Text(L"VST"), true).IsEmpty());
    EXPECT_TRUE(CPathFinder().Search(Text(Child(L"missing")), Text(L"vst"), true).IsEmpty());
}

TEST_F(PathFinder, LinksAreNeitherMatchedNorEntered) {
    const std::wstring outside = scratch_.Child(L"outside\\VstInside");
    ScratchFolder::MakeFolders(outside);
    const std::wstring link = Child(L"LinkToVst");
    // Creating a directory link can need privileges that the test lacks; without a real reparse
    // point there is nothing to check.
    if (!CreateSymbolicLinkW(link.c_str(), scratch_.Child(L"outside").c_str(),
                             SYMBOLIC_LINK_FLAG_DIRECTORY) ||
        !(GetFileAttributesW(link.c_str()) & FILE_ATTRIBUTE_REPARSE_POINT))
        GTEST_SKIP() << "no directory links here";
    const std::vector<std::wstring> found =
        Strings(CPathFinder().Search(Text(root_), Text(L"vst"), true));
    for (const std::wstring& folder : found)
        EXPECT_EQ(folder.find(L"LinkToVst"), std::wstring::npos) << folder;
}

TEST_F(PathFinder, StopsAtThePathLengthLimit) {
    // Nest folders until the system refuses; the search must neither fail nor list a folder whose
    // search pattern would not fit.
    std::wstring deep = Child(L"long");
    CreateDirectoryW(deep.c_str(), nullptr);
    while (deep.size() < MAX_PATH + 20) {
        const std::wstring next = deep + L"\\vstvstvstvstvstvst";
        if (!CreateDirectoryW((L"\\\\?\\" + next).c_str(), nullptr)) break;
        deep = next;
    }
    ASSERT_GT(deep.size(), static_cast<size_t>(MAX_PATH));
    for (const std::wstring& folder :
         Strings(CPathFinder().Search(Text(root_), Text(L"vst"), true)))
        EXPECT_LT(folder.size() + 5, static_cast<size_t>(MAX_PATH) + 1) << folder;
    // The prefixed form is needed because the deepest folders cannot be reached by an ordinary
    // path.
    ScratchFolder::RemoveTree(L"\\\\?\\" + Child(L"long"));
}

}  // namespace
