# The 34 effect libraries. Each row: display name | catalogue table suffix | bitness of the shipped
# library | the filter headers its chain needs. A library is built once all of its filters exist.
# The 64-bit libraries are built by the x86_64 configuration; the three 32-bit ones by the i686
# configuration, and as x86_64 twins with the same options (for tests) by the x86_64 one.
set(VST_EFFECTS
  "Tidemar Chorus|Chorus|64|Chorus"
  "Tidemar Delay|Delay|32|Echo"
  "Tidemar Distortion|Distortion|64|Clip"
  "Tidemar Echo|Echo|64|Echo"
  "Tidemar Flange|Flange|64|Chorus,BiQuadFilter,Gain"
  "Tidemar Phaser|Phaser|64|SteroidFilter,Compander"
  "Tidemar Reverb|Reverb|64|Echo,Reverb"
  "Tidemar Slap Back|SlapBack|64|Fade,BiQuadFilter,DelayFilter,Gain,Reverb"
  "Tidemar Adjust Highs|AdjustHighs|64|BiQuadFilter"
  "Tidemar Adjust Lows|AdjustLows|64|BiQuadFilter"
  "Tidemar Filter Sweep|FilterSweep|64|MultiFilter"
  "Tidemar Graphic EQ|GraphicEQ|64|BiQuadFilter"
  "Tidemar Parametric EQ|ParametricEQ|64|ToneRemove"
  "Tidemar Remove Highs|RemoveHighs|32|BiQuadFilter"
  "Tidemar Remove Lows|RemoveLows|64|BiQuadFilter"
  "Tidemar Swirl|Swirl|64|MultiFilter,Gain"
  "Tidemar Tone Eliminator|ToneEliminator|64|ToneRemove"
  "Tidemar Audio Polish|AudioPolish|64|NoiseReduction,Compander,BiQuadFilter,Reverb"
  "Tidemar Auto Mute|AutoMute|64|NoiseGate"
  "Tidemar Cleaner|Cleaner|64|NoiseReduction,Compander,ToneRemove"
  "Tidemar Hum Remover|HumRemover|64|ToneRemove"
  "Tidemar Noise Fader|NoiseFader|64|Compander"
  "Tidemar Noise Reducer|NoiseReducer|64|NoiseReduction"
  "Tidemar Compactor|Compactor|64|Compander"
  "Tidemar Dual Compressor|DualCompressor|64|BiQuadFilter,Compander"
  "Tidemar Dual Expander|DualExpander|64|BiQuadFilter,Compander"
  "Tidemar Expander|Expander|64|Compander"
  "Tidemar Tone Compressor|ToneCompressor|64|BiQuadFilter,Compander"
  "Tidemar Tone Expander|ToneExpander|64|BiQuadFilter,Compander"
  "Tidemar Bass Boost|BassBoost|64|BiQuadFilter,Compander"
  "Tidemar Crisper|Crisper|64|BiQuadFilter,Compander"
  "Tidemar Monofier|Monofier|64|MonoFilter"
  "Tidemar Sharpener|Sharpener|64|NoiseReduction,BiQuadFilter,Compander,Clip"
  "Tidemar Stereoizer|Stereoizer|32|BiQuadFilter,DelayFilter")

set(VST_PACK_OF_Mirelle Chorus Delay Distortion Echo Flange Phaser Reverb SlapBack)
set(VST_PACK_OF_Tonvale AdjustHighs AdjustLows FilterSweep GraphicEQ ParametricEQ RemoveHighs RemoveLows
  Swirl ToneEliminator)
set(VST_PACK_OF_Purlane AudioPolish AutoMute Cleaner HumRemover NoiseFader NoiseReducer)
set(VST_PACK_OF_Workhaven Compactor DualCompressor DualExpander Expander ToneCompressor ToneExpander
  BassBoost Crisper Monofier Sharpener Stereoizer)

# Names of the effects whose libraries this configuration builds (all filters present), for the
# test host and the demo; native builds use it for the benchmarks and the allocation test.
set(VST_AVAILABLE_EFFECTS "")
foreach(row ${VST_EFFECTS})
  string(REPLACE "|" ";" fields "${row}")
  list(GET fields 0 display)
  list(GET fields 1 id)
  list(GET fields 2 bits)
  list(GET fields 3 filters)
  string(REPLACE "," ";" filters "${filters}")
  set(complete TRUE)
  foreach(header ${filters})
    if(NOT EXISTS ${PROJECT_SOURCE_DIR}/dsp/filters/${header}.h)
      set(complete FALSE)
    endif()
  endforeach()
  if(NOT complete)
    continue()
  endif()
  list(APPEND VST_AVAILABLE_EFFECTS ${id})
  set(VST_DISPLAY_NAME_${id} "${display}" PARENT_SCOPE)
  set(VST_DISPLAY_NAME_${id} "${display}")
  set(VST_BITS_${id} ${bits} PARENT_SCOPE)

  if(NOT SUITE_WINDOWS)
    continue()
  endif()
  foreach(pack Mirelle Tonvale Purlane Workhaven)
    if(id IN_LIST VST_PACK_OF_${pack})
      set(pack_name ${pack})
    endif()
  endforeach()
  set(linked ${CMAKE_CURRENT_BINARY_DIR}/linked/${id}.cpp)
  file(CONFIGURE OUTPUT ${linked} CONTENT
"// The effect this library holds.
#include \"Catalogue.h\"

const EffectTable& LinkedEffectTable() { return kEffect${id}; }
" @ONLY)
  set(sources ${linked} ${VST_EFFECT_DIR}/LibraryPack.cpp)
  if(bits EQUAL SUITE_BITS)
    set(legacy "")
    if(bits EQUAL 32)
      set(legacy LEGACY)
    endif()
    add_vst_effect_library(vst_${id} NAME "${display}" OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/vst/${bits}
      ${legacy} SOURCES ${sources} LIBS effects_catalogue)
    if(bits EQUAL 32)
      set(arch x86)
    else()
      set(arch x64)
    endif()
    install(TARGETS vst_${id}
      RUNTIME DESTINATION "${pack_name}/${arch}"
      ARCHIVE DESTINATION lib COMPONENT import_libraries EXCLUDE_FROM_ALL)
    set_property(GLOBAL APPEND PROPERTY SUITE_VST_LIBRARIES vst_${id})
    if(bits EQUAL 32 AND SUITE_TESTS)
      # The shipped 32-bit library exports "main" without decoration.
      add_test(NAME vst_${id}_exports
        COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${SUITE_OBJDUMP} -DBINARY=$<TARGET_FILE:vst_${id}>
                -DFORMAT=pei-i386 -DEXPORTS=main -DSYSTEM_IMPORTS=ON
                -P ${PROJECT_SOURCE_DIR}/cmake/CheckBinary.cmake)
      set_tests_properties(vst_${id}_exports PROPERTIES LABELS vst)
    endif()
  elseif(bits EQUAL 32 AND SUITE_BITS EQUAL 64)
    add_vst_effect_library(vst_${id}_twin NAME "${display}" OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/vst/twins
      LEGACY SOURCES ${sources} LIBS effects_catalogue)
    set_property(GLOBAL APPEND PROPERTY SUITE_VST_TWINS vst_${id}_twin)
  endif()
endforeach()
set(VST_AVAILABLE_EFFECTS ${VST_AVAILABLE_EFFECTS} PARENT_SCOPE)

# Native: every available effect through CEffect, for the allocation test and the benchmarks.
if(NOT SUITE_WINDOWS)
  set(_tables "")
  foreach(id ${VST_AVAILABLE_EFFECTS})
    string(APPEND _tables "&kEffect${id}, ")
  endforeach()
  file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/generated/AvailableEffects.h CONTENT
"// Generated: the catalogue tables whose filters this build has.
#pragma once
#define AVAILABLE_EFFECT_TABLES ${_tables}
" @ONLY)
  add_library(vst_effect_native STATIC Effect.cpp EffectLibrary.cpp LibraryPack.cpp tests/SelectedEffect.cpp)
  target_include_directories(vst_effect_native PUBLIC ${VST_EFFECT_DIR} ${VST_EFFECT_DIR}/tests
    ${PROJECT_SOURCE_DIR}/editor ${CMAKE_CURRENT_BINARY_DIR}/generated)
  target_link_libraries(vst_effect_native PUBLIC vst2 effects_catalogue)
  suite_add_test(vst_steady_state_test SOURCES tests/steady_state_test.cpp
    ${PROJECT_SOURCE_DIR}/dsp/tests/support/AllocationCounter.cpp LIBS vst_effect_native LABELS vst)
  if(TARGET vst_steady_state_test)
    target_include_directories(vst_steady_state_test PRIVATE ${PROJECT_SOURCE_DIR}/dsp/tests/support)
  endif()
  suite_add_test(vst_all_effects_test SOURCES tests/all_effects_test.cpp LIBS vst_effect_native LABELS vst)
  suite_add_test(vst_sample_rates_test SOURCES tests/sample_rates_test.cpp
    ${PROJECT_SOURCE_DIR}/dsp/tests/support/FilterResponse.cpp LIBS vst_effect_native LABELS vst)
  if(TARGET vst_sample_rates_test)
    target_include_directories(vst_sample_rates_test PRIVATE ${PROJECT_SOURCE_DIR}/dsp/tests/support)
  endif()
  suite_add_test(vst_output_checksums_test SOURCES tests/output_checksums_test.cpp LIBS vst_effect_native LABELS vst)
  if(TARGET vst_output_checksums_test)
    target_compile_definitions(vst_output_checksums_test PRIVATE
      OUTPUT_CHECKSUMS_FILE="${VST_EFFECT_DIR}/tests/data/output_checksums.txt")
    if(SUITE_BITS EQUAL 32)
      # Under qemu-i386 the longest test by far (about a minute): started first, beside the others.
      set_tests_properties(vst_output_checksums_test PROPERTIES COST 1000)
    endif()
  endif()
  suite_add_test(vst_text_lengths_test SOURCES tests/text_lengths_test.cpp LIBS vst_effect_native LABELS vst)
  suite_add_benchmark(vst_effects_bench SOURCES bench/effects_bench.cpp LIBS vst_effect_native)
endif()
