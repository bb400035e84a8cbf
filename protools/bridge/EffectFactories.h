// The effect factories of the Pro Tools libraries: each makes a new AudioSuite process of the
// bridge around a new definition of its effect and answers it as the process types take it.
#pragma once

class IProcessInstance;

using EffectFactory = IProcessInstance* (*)();

// Mirelle
IProcessInstance* CreateDelayProcess();
IProcessInstance* CreateFlangeProcess();
IProcessInstance* CreateChorusProcess();
IProcessInstance* CreateDistortProcess();
IProcessInstance* CreateEchoProcess();
IProcessInstance* CreateReverbProcess();
IProcessInstance* CreatePhaserProcess();
IProcessInstance* CreateSlapProcess();
// Tonvale
IProcessInstance* CreateHighShelfProcess();
IProcessInstance* CreateLowShelfProcess();
IProcessInstance* CreateFilterSweepProcess();
IProcessInstance* CreateGraphicEQProcess();
IProcessInstance* CreateLowPassProcess();
IProcessInstance* CreateHighPassProcess();
IProcessInstance* CreateSwirlProcess();
IProcessInstance* CreateToneEliminatorProcess();
// Purlane
IProcessInstance* CreatePolishProcess();
IProcessInstance* CreateGateProcess();
IProcessInstance* CreateCleanerProcess();
IProcessInstance* CreateHumRemoverProcess();
IProcessInstance* CreateDynamicNoiseProcess();
IProcessInstance* CreateFFTNoiseProcess();
// Workhaven
IProcessInstance* CreateBassBoostProcess();
IProcessInstance* CreateCompacterProcess();
IProcessInstance* CreateCrispProcess();
IProcessInstance* CreateExpandProcess();
IProcessInstance* CreateSharpenerProcess();
IProcessInstance* CreateMonofierProcess();
IProcessInstance* CreateStereoProcess();
IProcessInstance* CreateDualCompressorProcess();
IProcessInstance* CreateDualExpandProcess();
IProcessInstance* CreateToneCompressorProcess();
IProcessInstance* CreateToneExpanderProcess();
