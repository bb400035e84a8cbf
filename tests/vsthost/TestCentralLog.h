// What the tests' plug-in central records; read through its export GetTestCentralLog.
#pragma once

struct TestCentralLog {
    int creates = 0;
    int getEditors = 0;
    int releases = 0;
    int editorDeletes = 0;
    int editorParameterCalls = 0;
    int editorProgramCalls = 0;
    int lastEditorIndex = -1;
    char packName[64] = {};
    char hostProduct[64] = {};
    char modulePath[260] = {};  // where the central was loaded from
};

using GetTestCentralLogProc = TestCentralLog* (*)();
